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

std::string linea_csv(const ajuste_de_cometa& c, const ajuste_de_tramo& a) {
  std::string l = campo_csv(c.nombre) + "," + std::string(texto_de_tramo(a.tramo)) + "," +
                  std::to_string(a.leidas) + "," + std::to_string(a.valores) + ",";
  if (!a.ley) return l + ",,,,,,,,,,,,\n";
  const cielo::ley_ajustada& y = *a.ley;
  return l + std::to_string(y.usados_cuantos) + "," + std::to_string(a.valores - y.usados_cuantos) +
         "," + numero_csv(y.h, 3) + "," + numero_csv(y.h_error, 3) + "," + numero_csv(y.n, 3) +
         "," + (y.n_fijo ? "" : numero_csv(y.n_error, 3)) + "," + numero_csv(y.n, 3) + "," +
         numero_csv(y.rms, 3) + "," + numero_csv(a.r_min, 4) + "," + numero_csv(a.r_max, 4) + "," +
         fecha(a.desde) + "," + fecha(a.hasta) + "," + (y.n_fijo ? "si" : "no") + "\n";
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

std::string cabecera_csv() {
  return "cometa,tramo,observaciones,valores,usadas,rechazadas,h,h_error,n,n_error,k,rms,r_min,"
         "r_max,desde,hasta,n_fijo\n";
}

std::string lineas_csv(const ajuste_de_cometa& c) {
  std::string t;
  for (const ajuste_de_tramo& a : c.tramos) t += linea_csv(c, a);
  return t;
}

std::string cabecera_residuos() {
  return "cometa,tramo,linea,fecha,dia_juliano,observador,metodo,marca,magnitud,delta,r,"
         "magnitud_reducida,residuo,usada\n";
}

std::string lineas_residuos(const ajuste_de_cometa& c) {
  std::string t;
  for (const observacion_reducida& x : c.observaciones) {
    const catalogo::registro_icq& r = *x.registro;
    t += campo_csv(c.nombre) + "," + std::string(texto_de_tramo(x.tramo)) + "," +
         std::to_string(r.linea) + "," + fecha(r.dia_juliano) + "," + numero_csv(r.dia_juliano, 5) +
         "," + campo_csv(r.observador) + "," + r.metodo + "," + (r.limite ? "[" : "") +
         (r.incierta ? ":" : "") + "," + numero_csv(r.magnitud, 2) + ",";
    if (x.distancias)
      t += numero_csv(x.distancias->delta, 5) + "," + numero_csv(x.distancias->r, 5) + "," +
           numero_csv(x.reducida, 3);
    else
      t += ",,";
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in "," + std::string.
    t.append(",").append(x.residuo ? numero_csv(*x.residuo, 3) : "").append(",");
    t.append(texto_de_uso(x.uso)).append("\n");
  }
  return t;
}

}  // namespace observaciones
