#include "observador/salida.h"

#include <cmath>
#include <optional>

#include "cielo/constantes.h"
#include "cielo/horizonte.h"
#include "observador/cifras.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace observador {

namespace {

// An instant in the CSV: ISO 8601 to the second, or empty when there is none.
void anadir_instante(std::string& t, std::optional<double> dia_juliano) {
  if (dia_juliano) t += texto_iso(*dia_juliano);
}

// The end `cual` of the night `n` (its start or its finish), when it has ends.
std::optional<double> extremo(const noche& n, double noche::*cual) {
  return n.clase == clase_de_noche::normal ? std::optional<double>(n.*cual) : std::nullopt;
}

// The comet's rising or setting, when it rises and sets that day.
std::optional<double> cruce(const paso_diario& p, double paso_diario::*cual) {
  return p.clase == clase_de_paso::sale_y_se_pone ? std::optional<double>(p.*cual) : std::nullopt;
}

// The table's rising, transit and setting, "HH:MM HH:MM HH:MM"; for a comet
// always up "circumpolar" and for one that never rises "no sale" in place
// of the rising and the setting.
std::string texto_paso(const paso_diario& p, double paso_diario::*cual, const reloj_tabla& r) {
  if (p.clase == clase_de_paso::sale_y_se_pone || cual == &paso_diario::transito)
    return texto_hora(p.*cual, r);
  if (cual == &paso_diario::puesta) return "";
  return p.clase == clase_de_paso::siempre_arriba ? "circumpolar" : "no sale";
}

// A row of the CSV: a window of a comet in a night.
using linea = linea_visibilidad;

}  // namespace

const std::vector<columna_csv<linea_visibilidad>>& columnas_csv() {
  // Places and quantities at the window's highest moment (`v.en_mejor`),
  // then the night's Sun and Moon, repeated on each of its lines.
  static const std::vector<columna_csv<linea>> c = {
      {"noche", "", [](std::string& t, const linea& l) { t += texto_fecha(l.noche_0h); }},
      {"numero", "", [](std::string& t, const linea& l) { t += std::to_string(l.numero); }},
      {"cometa", "", [](std::string& t, const linea& l) { t += campo_csv(l.nombre); }},
      {"inicio_utc", "", [](std::string& t, const linea& l) { t += texto_iso(l.v.inicio); }},
      {"fin_utc", "", [](std::string& t, const linea& l) { t += texto_iso(l.v.fin); }},
      {"mejor_utc", "", [](std::string& t, const linea& l) { t += texto_iso(l.v.mejor); }},
      {"altura", "grados", [](std::string& t, const linea& l) { anadir_fijo(t, l.v.altura, 3); }},
      {"azimut", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.v.en_mejor.horizontal.azimut, 3); }},
      {"ar_h", "horas",
       [](std::string& t, const linea& l) {
         anadir_fijo(t, l.v.en_mejor.geocentrica.ascension_recta, 5);
       }},
      {"dec_g", "grados",
       [](std::string& t, const linea& l) {
         anadir_fijo(t, l.v.en_mejor.geocentrica.declinacion, 4);
       }},
      {"magnitud", "",
       [](std::string& t, const linea& l) {
         anadir_fijo(t, l.v.cantidades.magnitud_calculada, 2);
       }},
      {"delta", "UA",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.v.en_mejor.geocentrica.delta, 5); }},
      {"r", "UA",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.v.en_mejor.geocentrica.r, 5); }},
      {"elongacion", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.v.cantidades.elongacion, 2); }},
      {"constelacion", "",
       [](std::string& t, const linea& l) {
         if (l.d.en_constelacion) t += l.d.en_constelacion->abreviatura;
       }},
      {"luna_altura", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.luna_altura, 2); }},
      {"luna_iluminada", "fracci\u00f3n",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.luna_iluminada, 3); }},
      {"luna_distancia", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.luna_distancia, 2); }},
      {"salida_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, cruce(l.paso, &paso_diario::salida));
       }},
      {"transito_utc", "", [](std::string& t, const linea& l) { t += texto_iso(l.paso.transito); }},
      {"puesta_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, cruce(l.paso, &paso_diario::puesta));
       }},
      {"movimiento", "segundos de arco por hora",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.movimiento.segundos_por_hora, 2); }},
      {"angulo_movimiento", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.movimiento.angulo, 1); }},
      {"angulo_cola", "grados",
       [](std::string& t, const linea& l) { anadir_fijo(t, l.d.angulo_cola, 1); }},
      {"duracion_min", "minutos",
       [](std::string& t, const linea& l) {
         anadir_fijo(t, (l.v.fin - l.v.inicio) * minutos_por_dia, 1);
       }},
      {"ocaso_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, extremo(l.sol_luna.sol, &noche::inicio));
       }},
      {"orto_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, extremo(l.sol_luna.sol, &noche::fin));
       }},
      {"fin_crepusculo_astronomico_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, extremo(l.sol_luna.astronomica, &noche::inicio));
       }},
      {"inicio_crepusculo_astronomico_utc", "",
       [](std::string& t, const linea& l) {
         anadir_instante(t, extremo(l.sol_luna.astronomica, &noche::fin));
       }},
      {"luna_salida_utc", "",
       [](std::string& t, const linea& l) { anadir_instante(t, l.sol_luna.luna_salida); }},
      {"luna_puesta_utc", "",
       [](std::string& t, const linea& l) { anadir_instante(t, l.sol_luna.luna_puesta); }},
      {"fase_lunar", "",
       [](std::string& t, const linea& l) { t += nombre_de_fase(l.sol_luna.fase); }},
  };
  return c;
}

std::string cabecera_csv() { return cabecera_de_columnas(columnas_csv()); }

std::string linea_csv(const linea_visibilidad& l) {
  std::string t;
  agregar_fila(t, columnas_csv(), l);
  return t;
}

namespace {

// "de 19:16 a 07:32 (12 h 16 min)".
std::string de_a(const noche& n, const reloj_tabla& r) {
  return "de " + texto_hora(n.inicio, r) + " a " + texto_hora(n.fin, r) + " (" +
         texto_duracion(n.fin - n.inicio) + ")";
}

// The night's Sun and Moon, two lines.
std::string sol_y_luna_de_noche(const sol_y_luna& s, const reloj_tabla& r) {
  std::string t = "  Sol: ";
  switch (s.sol.clase) {
    case clase_de_noche::sin_noche:
      t += "no se pone";
      break;
    case clase_de_noche::polar:
      t += "no sale";
      break;
    case clase_de_noche::normal:
      t += "ocaso " + texto_hora(s.sol.inicio, r) + ", orto " + texto_hora(s.sol.fin, r);
  }
  const std::string astronomica = "noche astron\u00f3mica (Sol bajo -18\u00b0)";
  switch (s.astronomica.clase) {
    case clase_de_noche::sin_noche:
      t += "; sin " + astronomica;
      break;
    case clase_de_noche::polar:
      t += "; " + astronomica + " todo el d\u00eda";
      break;
    case clase_de_noche::normal:
      t += "; " + astronomica + " " + de_a(s.astronomica, r);
  }
  t += ".\n  Luna: " + std::string(nombre_de_fase(s.fase));
  if (!s.luna_salida && !s.luna_puesta)
    return t + (s.luna_siempre_arriba ? ", sobre el horizonte" : ", bajo el horizonte") +
           " todo el d\u00eda.\n";
  t += s.luna_salida ? ", sale " + texto_hora(*s.luna_salida, r) : ", no sale";
  t += s.luna_puesta ? ", se pone " + texto_hora(*s.luna_puesta, r) : ", no se pone";
  return t + ".\n";
}

}  // namespace

std::string titulo_de_noche(double noche_0h, const noche& n, double crepusculo,
                            const reloj_tabla& r, const sol_y_luna* sol_luna) {
  std::string t = "Noche del " + texto_fecha(noche_0h) + " (horas " + r.abreviatura + "): ";
  std::string sol = formato("%g\u00b0", crepusculo);
  switch (n.clase) {
    case clase_de_noche::sin_noche:
      t += "no hay noche, el Sol no baja de " + sol + ".\n";
      break;
    case clase_de_noche::polar:
      t += "noche polar, el Sol no sube de " + sol + " en todo el d\u00eda (" + de_a(n, r) + ").\n";
      break;
    case clase_de_noche::normal:
      t += "Sol bajo " + sol + " " + de_a(n, r) + ".\n";
  }
  return sol_luna ? t + sol_y_luna_de_noche(*sol_luna, r) : t;
}

namespace {

std::string hora_inicio(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_hora(l.v.inicio, r);
}
std::string hora_fin(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_hora(l.v.fin, r);
}
std::string hora_mejor(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_hora(l.v.mejor, r);
}
std::string duracion(const linea_visibilidad& l, const reloj_tabla&) {
  long minutos = std::lround((l.v.fin - l.v.inicio) * minutos_por_dia);
  return formato("%ld:%02ld", minutos / 60, minutos % 60);
}
std::string altura(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.1f\u00b0", l.v.altura);
}
std::string azimut(const linea_visibilidad& l, const reloj_tabla&) {
  double az = l.v.en_mejor.horizontal.azimut;
  return formato("%3.0f\u00b0 %-2s", angulo_redondo(az), std::string(rumbo(az)).c_str());
}
std::string ar(const linea_visibilidad& l, const reloj_tabla&) {
  return texto_ar(l.v.en_mejor.geocentrica.ascension_recta);
}
std::string dec(const linea_visibilidad& l, const reloj_tabla&) {
  return texto_dec(l.v.en_mejor.geocentrica.declinacion);
}
std::string magnitud(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.1f", l.v.cantidades.magnitud_calculada);
}
std::string delta(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.3f", l.v.en_mejor.geocentrica.delta);
}
std::string distancia_sol(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.3f", l.v.en_mejor.geocentrica.r);
}
std::string elongacion(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.1f", l.v.cantidades.elongacion);
}
std::string constelacion_de(const linea_visibilidad& l, const reloj_tabla&) {
  return l.d.en_constelacion ? std::string(l.d.en_constelacion->espanol) : "";
}
std::string luna_altura(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.0f\u00b0", entero_redondo(l.d.luna_altura));
}
std::string luna_iluminada(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.0f%%", 100 * l.d.luna_iluminada);
}
std::string luna_distancia(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.0f\u00b0", l.d.luna_distancia);
}
std::string sale(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_paso(l.paso, &paso_diario::salida, r);
}
std::string culmina(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_paso(l.paso, &paso_diario::transito, r);
}
std::string pone(const linea_visibilidad& l, const reloj_tabla& r) {
  return texto_paso(l.paso, &paso_diario::puesta, r);
}
std::string movimiento(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.1f", l.d.movimiento.segundos_por_hora);
}
std::string angulo_movimiento(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.0f\u00b0", angulo_redondo(l.d.movimiento.angulo));
}
std::string angulo_cola(const linea_visibilidad& l, const reloj_tabla&) {
  return formato("%.0f\u00b0", angulo_redondo(l.d.angulo_cola));
}

// A row of cells, each padded to its column's width (numbers to the right),
// one blank between columns, no blanks at the end.
std::string fila(const std::vector<std::string>& celdas, const std::vector<std::size_t>& anchos,
                 const std::vector<bool>& derecha) {
  std::string t;
  for (std::size_t k = 0; k < celdas.size(); ++k) {
    std::size_t falta = anchos[k] - std::min(anchos[k], ancho_utf8(celdas[k]));
    if (k) t += ' ';
    t += derecha[k] ? std::string(falta, ' ') + celdas[k] : celdas[k] + std::string(falta, ' ');
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t + "\n";
}

}  // namespace

const std::vector<columna_tabla>& columnas_de_tabla() {
  static const std::vector<columna_tabla> c = {
      {"inicio", "Inicio", false, true, hora_inicio},
      {"fin", "Fin", false, true, hora_fin},
      {"mejor", "Mejor", false, true, hora_mejor},
      {"duracion", "Dura.", true, true, duracion},
      {"altura", "Altura", true, true, altura},
      {"azimut", "Azimut", false, true, azimut},
      {"ar", "AR(2000)", false, false, ar},
      {"dec", "Dec(2000)", false, false, dec},
      {"magnitud", "Mag", true, true, magnitud},
      {"delta", "Delta", true, false, delta},
      {"r", "r", true, false, distancia_sol},
      {"elongacion", "Elong", true, false, elongacion},
      {"constelacion", "Constelaci\u00f3n", false, true, constelacion_de},
      {"luna_altura", "Luna", true, true, luna_altura},
      {"luna_iluminada", "Ilum.", true, true, luna_iluminada},
      {"luna_distancia", "Dist", true, true, luna_distancia},
      {"salida", "Sale", false, false, sale},
      {"transito", "Culm.", false, false, culmina},
      {"puesta", "Pone", false, false, pone},
      {"movimiento", "Mov\"/h", true, false, movimiento},
      {"angulo_movimiento", "APm", true, false, angulo_movimiento},
      {"angulo_cola", "APc", true, false, angulo_cola},
  };
  return c;
}

std::string tabla_de_noche(const std::vector<linea_visibilidad>& lineas,
                           const std::vector<std::size_t>& columnas, const reloj_tabla& r) {
  const std::vector<columna_tabla>& todas = columnas_de_tabla();
  std::vector<std::vector<std::string>> celdas(lineas.size() + 1);
  std::vector<bool> derecha{true, false};
  celdas[0] = {"N\u00ba", "Cometa"};
  for (std::size_t c : columnas) {
    celdas[0].emplace_back(todas[c].rotulo);
    derecha.push_back(todas[c].a_la_derecha);
  }
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    const linea_visibilidad& l = lineas[k];
    std::vector<std::string>& f = celdas[k + 1];
    f = {std::to_string(l.numero), l.nombre};
    for (std::size_t c : columnas) f.push_back(todas[c].valor(l, r));
  }
  std::vector<std::size_t> anchos(celdas[0].size(), 0);
  anchos[0] = 5;
  for (const std::vector<std::string>& f : celdas)
    for (std::size_t k = 0; k < f.size(); ++k) anchos[k] = std::max(anchos[k], ancho_utf8(f[k]));
  std::string t;
  for (const std::vector<std::string>& f : celdas) t += fila(f, anchos, derecha);
  return t;
}

std::string sin_cometas(double altura_minima, bool ninguno) {
  return formato(ninguno ? "      Ning\u00fan cometa a %g\u00b0 de altura o m\u00e1s.\n"
                         : "      El cometa no est\u00e1 a %g\u00b0 de altura o m\u00e1s.\n",
                 altura_minima);
}

}  // namespace observador
