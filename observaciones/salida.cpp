#include "observaciones/salida.h"

#include <cmath>

#include "astro/calendario.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observaciones {

namespace {

std::string fecha(double dia_juliano) { return fecha_iso(juliana_a_fecha(dia_juliano)); }

// The side's name in the table, padded to one width (UTF-8 "después" is a
// byte longer than it shows).
std::string_view tramo_en_tabla(tramo_ajuste t) {
  switch (t) {
    case tramo_ajuste::antes:
      return "antes  ";
    case tramo_ajuste::despues:
      return "despu\u00e9s";
    case tramo_ajuste::todo:
      return "todo   ";
  }
  return "";
}

std::string linea_de_tramo(const ajuste_de_tramo& a) {
  std::string l = std::string(tramo_en_tabla(a.tramo)) + formato(" %6zu %7zu", a.leidas, a.valores);
  if (!a.ley) return l + "   (sin ajuste)\n";
  const cielo::ley_ajustada& y = *a.ley;
  const std::string n_error = y.n_fijo ? " fijo" : formato("%5.2f", y.n_error);
  return l +
         formato(" %6zu %5zu %6.2f %5.2f %6.2f %s %6.2f %5.2f %6.3f %6.3f  ", y.usados_cuantos,
                 a.valores - y.usados_cuantos, y.h, y.h_error, y.n, n_error.c_str(), y.n, y.rms,
                 a.r_min, a.r_max) +
         fecha(a.desde) + " " + fecha(a.hasta) + "\n";
}

std::string numero_csv(double v, int decimales) { return formato("%.*f", decimales, v); }

// The cells of a fit's row: a whole number, a number of the side's law, a
// date; a side without a law leaves the law's cells empty.
template <std::size_t ajuste_de_tramo::*cuenta>
void cuenta_csv(std::string& s, const fila_de_ajuste& f) {
  s += std::to_string(f.tramo.*cuenta);
}
template <double cielo::ley_ajustada::*valor, int decimales>
void de_ley(std::string& s, const fila_de_ajuste& f) {
  if (f.tramo.ley) s += numero_csv((*f.tramo.ley).*valor, decimales);
}
template <double ajuste_de_tramo::*valor, int decimales>
void de_tramo(std::string& s, const fila_de_ajuste& f) {
  if (f.tramo.ley) s += numero_csv(f.tramo.*valor, decimales);
}
template <double ajuste_de_tramo::*dia>
void fecha_de_tramo(std::string& s, const fila_de_ajuste& f) {
  if (f.tramo.ley) s += fecha(f.tramo.*dia);
}

// The cells of a residual's row: a number of the reduced observation, of
// its distances, of its record.
template <double cielo::distancias_cometa::*valor>
void distancia(std::string& s, const fila_de_residuo& f) {
  if (f.observacion.distancias) s += numero_csv((*f.observacion.distancias).*valor, 5);
}
const catalogo::observacion_brillo& registro_de(const fila_de_residuo& f) {
  return *f.observacion.registro;
}

std::string nota(const ajuste_de_cometa& c, const ajuste_de_tramo& a) {
  const std::string tramo = std::string(texto_de_tramo(a.tramo));
  if (!a.ley)
    return tramo + ": " + std::to_string(a.valores) + " valores (observador y noche) de " +
           std::to_string(a.leidas) + " registros, hacen falta " +
           std::to_string(cielo::minimo_de_puntos) + " para ajustar";
  if (!a.ley->n_fijo) return "";
  // The span of r is in the table's columns.
  return tramo + ": log r abarca " + formato("%.3f", a.ley->amplitud_log_r) + ", menos de " +
         formato("%.2f", cielo::amplitud_minima_log_r) +
         ": s\u00f3lo H, n fijo en la K del cat\u00e1logo, " + formato("%.2f", c.k_catalogo);
}

}  // namespace

std::string tabla_de_cometa(const ajuste_de_cometa& c) {
  std::string t = c.nombre + " (cometa " + std::to_string(c.numero) + ", perihelio " +
                  fecha(c.perihelio) + (c.bajo_planetas ? ", \u00f3rbita bajo los planetas" : "") +
                  ")\n";
  t += "Tramo   Le\u00eddas Valores Usados Rech.      H     \u00b1      n     \u00b1      K   rms  "
       "r m\u00edn  r m\u00e1x  Desde      Hasta\n";
  for (const ajuste_de_tramo& a : c.tramos) t += linea_de_tramo(a);
  for (const std::string& n : notas_de_cometa(c)) t += n + "\n";
  return t;
}

std::vector<std::string> notas_de_cometa(const ajuste_de_cometa& c) {
  std::vector<std::string> notas;
  for (const ajuste_de_tramo& a : c.tramos)
    if (std::string n = nota(c, a); !n.empty()) notas.push_back(n);
  return notas;
}

const std::vector<columna_csv<fila_de_ajuste>>& columnas_csv() {
  using f_a = const fila_de_ajuste&;
  static const std::vector<columna_csv<fila_de_ajuste>> c = {
      {"cometa", "", [](std::string& s, f_a f) { s += campo_csv(f.cometa.nombre); }},
      {"tramo", "", [](std::string& s, f_a f) { s += texto_de_tramo(f.tramo.tramo); }},
      {"observaciones", "", cuenta_csv<&ajuste_de_tramo::leidas>},
      {"valores", "", cuenta_csv<&ajuste_de_tramo::valores>},
      {"usadas", "",
       [](std::string& s, f_a f) {
         if (f.tramo.ley) s += std::to_string(f.tramo.ley->usados_cuantos);
       }},
      {"rechazadas", "",
       [](std::string& s, f_a f) {
         if (f.tramo.ley) s += std::to_string(f.tramo.valores - f.tramo.ley->usados_cuantos);
       }},
      {"h", "magnitudes", de_ley<&cielo::ley_ajustada::h, 3>},
      {"h_error", "magnitudes", de_ley<&cielo::ley_ajustada::h_error, 3>},
      {"n", "", de_ley<&cielo::ley_ajustada::n, 3>},
      {"n_error", "",
       [](std::string& s, f_a f) {
         if (f.tramo.ley && !f.tramo.ley->n_fijo) s += numero_csv(f.tramo.ley->n_error, 3);
       }},
      {"k", "", de_ley<&cielo::ley_ajustada::n, 3>},  // K is n
      {"rms", "magnitudes", de_ley<&cielo::ley_ajustada::rms, 3>},
      {"r_min", "UA", de_tramo<&ajuste_de_tramo::r_min, 4>},
      {"r_max", "UA", de_tramo<&ajuste_de_tramo::r_max, 4>},
      {"desde", "", fecha_de_tramo<&ajuste_de_tramo::desde>},
      {"hasta", "", fecha_de_tramo<&ajuste_de_tramo::hasta>},
      {"n_fijo", "",
       [](std::string& s, f_a f) {
         if (f.tramo.ley) s += f.tramo.ley->n_fijo ? "si" : "no";
       }},
  };
  return c;
}

std::string cabecera_csv() { return cabecera_de_columnas(columnas_csv()); }

std::string lineas_csv(const ajuste_de_cometa& c) {
  std::string t;
  for (const ajuste_de_tramo& a : c.tramos) agregar_fila(t, columnas_csv(), fila_de_ajuste{c, a});
  return t;
}

const std::vector<columna_csv<fila_de_residuo>>& columnas_residuos() {
  using f_r = const fila_de_residuo&;
  static const std::vector<columna_csv<fila_de_residuo>> c = {
      {"cometa", "", [](std::string& s, f_r f) { s += campo_csv(f.cometa.nombre); }},
      {"tramo", "", [](std::string& s, f_r f) { s += texto_de_tramo(f.observacion.tramo); }},
      {"linea", "", [](std::string& s, f_r f) { s += std::to_string(registro_de(f).linea); }},
      {"fecha", "", [](std::string& s, f_r f) { s += fecha(registro_de(f).dia_juliano); }},
      {"dia_juliano", "d\u00edas",
       [](std::string& s, f_r f) { s += numero_csv(registro_de(f).dia_juliano, 5); }},
      {"observador", "", [](std::string& s, f_r f) { s += campo_csv(registro_de(f).observador); }},
      {"metodo", "", [](std::string& s, f_r f) { s += registro_de(f).metodo; }},
      {"marca", "",
       [](std::string& s, f_r f) {
         s.append(registro_de(f).limite ? "[" : "").append(registro_de(f).incierta ? ":" : "");
       }},
      {"magnitud", "magnitudes",
       [](std::string& s, f_r f) { s += numero_csv(registro_de(f).magnitud, 2); }},
      {"delta", "UA", distancia<&cielo::distancias_cometa::delta>},
      {"r", "UA", distancia<&cielo::distancias_cometa::r>},
      {"magnitud_reducida", "magnitudes",
       [](std::string& s, f_r f) {
         if (f.observacion.distancias) s += numero_csv(f.observacion.reducida, 3);
       }},
      {"residuo", "magnitudes",
       [](std::string& s, f_r f) {
         if (f.observacion.residuo) s += numero_csv(*f.observacion.residuo, 3);
       }},
      {"usada", "", [](std::string& s, f_r f) { s += texto_de_uso(f.observacion.uso); }},
  };
  return c;
}

std::string cabecera_residuos() { return cabecera_de_columnas(columnas_residuos()); }

std::string lineas_residuos(const ajuste_de_cometa& c) {
  std::string t;
  for (const observacion_reducida& x : c.observaciones)
    agregar_fila(t, columnas_residuos(), fila_de_residuo{c, x});
  return t;
}

}  // namespace observaciones
