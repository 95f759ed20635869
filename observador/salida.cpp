#include "observador/salida.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "astro/calendario.h"
#include "cielo/constantes.h"
#include "cielo/horizonte.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace observador {

namespace {

struct instante_civil {
  int año, mes, dia, hora, minuto, segundo;
};

// The instant rounded to `segundos_paso` seconds, as a civil date and time.
instante_civil civil(double dia_juliano, long segundos_paso) {
  double dia = std::floor(dia_juliano + 0.5);
  long segundos =
      std::lround((dia_juliano + 0.5 - dia) * segundos_por_dia / segundos_paso) * segundos_paso;
  if (segundos >= segundos_por_dia) dia += 1, segundos -= long(segundos_por_dia);
  fecha_calendario f = juliana_a_fecha_civil(dia);  // noon of that civil day
  return {int(f.año),
          int(f.mes),
          int(std::floor(f.dia)),
          int(segundos / 3600),
          int(segundos / 60 % 60),
          int(segundos % 60)};
}

// Seconds since 1970-01-01T00:00:00Z of a Julian day (UTC), rounded to
// `segundos_paso` seconds.
long long segundos_unix(double dia_juliano, long segundos_paso) {
  double segundos = (dia_juliano - 2440587.5) * segundos_por_dia;
  return std::llround(segundos / segundos_paso) * segundos_paso;
}

// The time of an instant of `texto_iso`'s empty fields: an absent time.
std::string tiempo_o_vacio(bool hay, double dia_juliano) {
  return hay ? texto_iso(dia_juliano) : "";
}

// The longest Spanish constellation name, in characters.
std::size_t ancho_constelacion() {
  static const std::size_t ancho = [] {
    std::size_t a = 0;
    for (const constelacion& c : constelaciones)
      a = std::max(a, ancho_utf8(std::string(c.espanol)));
    return a;
  }();
  return ancho;
}

// Whether a clock's date and hour lie in the evening of the night's date
// or the morning after.
bool de_la_noche(const hora_civil& c, double noche_0h) {
  instante_civil tarde = civil(noche_0h, 60), manana = civil(noche_0h + 1, 60);
  auto es = [&](const instante_civil& d) {
    return c.año == d.año && c.mes == d.mes && c.dia == d.dia;
  };
  return (es(tarde) && c.hora >= 12) || (es(manana) && c.hora < 12);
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

}  // namespace

hora_civil en_reloj(double dia_juliano, const reloj_tabla& r) {
  if (r.en_zona) return hora_en_zona(segundos_unix(dia_juliano, 60));
  instante_civil c = civil(dia_juliano, 60);
  return {c.año, c.mes, c.dia, c.hora, c.minuto, 0, "UTC"};
}

double angulo_redondo(double grados) { return std::fmod(std::round(grados), 360) + 0.0; }

double entero_redondo(double valor) {
  double r = std::round(valor);
  return r == 0 ? 0.0 : r;
}

std::string rellenar(const std::string& t, std::size_t ancho) {
  std::size_t a = ancho_utf8(t);
  return a >= ancho ? t : t + std::string(ancho - a, ' ');
}

std::string texto_ar(double horas) {
  double minutos = std::round(horas * 600) / 10;
  if (minutos >= 1440) minutos -= 1440;
  return formato("%02dh%04.1fm", int(minutos / 60), std::fmod(minutos, 60));
}

std::string texto_dec(double grados) {
  long minutos = std::lround(std::fabs(grados) * 60);
  return formato("%c%02ld\u00b0%02ld'", grados < 0 ? '-' : '+', minutos / 60, minutos % 60);
}

std::string nombre_constelacion(const constelacion* c) {
  return rellenar(c ? std::string(c->espanol) : "", ancho_constelacion());
}

reloj_tabla reloj_de_noche(bool en_zona, double noche_0h, double instante) {
  reloj_tabla r{en_zona, "UTC", noche_0h};
  if (en_zona) r.abreviatura = hora_en_zona(segundos_unix(instante, 60)).abreviatura;
  return r;
}

std::string texto_hora(double dia_juliano, const reloj_tabla& r) {
  hora_civil c = en_reloj(dia_juliano, r);
  std::string t = formato("%02d:%02d", c.hora, c.minuto);
  if (r.noche_0h != 0 && !de_la_noche(c, r.noche_0h)) t = formato("%02d-%02d ", c.mes, c.dia) + t;
  if (c.abreviatura != r.abreviatura) t += " " + c.abreviatura;
  return t;
}

std::string texto_duracion(double dias) {
  long minutos = std::lround(dias * minutos_por_dia);
  return formato("%ld h %02ld min", minutos / 60, minutos % 60);
}

std::size_t ancho_utf8(const std::string& texto) {
  std::size_t n = 0;
  for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
  return n;
}

std::string texto_fecha(double dia_juliano) {
  instante_civil c = civil(dia_juliano, 1);
  return fecha_iso(fecha_civil{c.año, c.mes, c.dia, 0});
}

std::string texto_iso(double dia_juliano) {
  instante_civil c = civil(dia_juliano, 1);
  if (c.año < 0 || c.año > 9999)
    return formato("%04d-%02d-%02dT%02d:%02d:%02dZ", c.año, c.mes, c.dia, c.hora, c.minuto,
                   c.segundo);
  // As "%04d-%02d-%02dT%02d:%02d:%02dZ" writes it, without the formatter's cost: the CSV
  // writes six a line.
  char t[] = "0000-00-00T00:00:00Z";
  auto cifras = [&](int desde, int valor, int n) {
    for (int k = desde + n - 1; k >= desde; --k, valor /= 10) t[k] = char('0' + valor % 10);
  };
  cifras(0, c.año, 4), cifras(5, c.mes, 2), cifras(8, c.dia, 2);
  cifras(11, c.hora, 2), cifras(14, c.minuto, 2), cifras(17, c.segundo, 2);
  return t;
}

std::string texto_hora(double dia_juliano) {
  instante_civil c = civil(dia_juliano, 60);
  return formato("%02d:%02d", c.hora, c.minuto);
}

std::string cabecera_csv() {
  return "noche,numero,cometa,inicio_utc,fin_utc,mejor_utc,altura,azimut,ar_h,dec_g,magnitud,"
         "delta,r,elongacion,constelacion,luna_altura,luna_iluminada,luna_distancia,salida_utc,"
         "transito_utc,puesta_utc,movimiento,angulo_movimiento,angulo_cola,duracion_min,"
         "ocaso_utc,orto_utc,fin_crepusculo_astronomico_utc,inicio_crepusculo_astronomico_utc,"
         "luna_salida_utc,luna_puesta_utc,fase_lunar\n";
}

void anadir_fijo(std::string& t, double valor, int decimales) {
  char b[400];  // any double in fixed notation with a few decimals
  auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, decimales);
  t.append(b, r.ptr);
}

namespace {

// ",v1,v2,..." with each value's decimals.
void anadir_campos(std::string& t, std::initializer_list<std::pair<double, int>> campos) {
  for (const auto& [valor, decimales] : campos) {
    t += ',';
    anadir_fijo(t, valor, decimales);
  }
}

// ",v1,v2,..." of texts, appended piece by piece (g++ 12 at -O3 sees a
// false overlap in "," + std::string).
void anadir_textos(std::string& t, std::initializer_list<std::string> textos) {
  for (const std::string& x : textos) {
    t += ',';
    t += x;
  }
}

// The night's Sun and Moon, the CSV's last columns, with the line's end:
// the ends of the Sun's two nights (empty when a night has none), the
// Moon's rising and setting (empty when none) and its phase.
void anadir_sol_y_luna(std::string& t, const sol_y_luna& s) {
  const bool sol = s.sol.clase == clase_de_noche::normal;
  const bool astronomica = s.astronomica.clase == clase_de_noche::normal;
  anadir_textos(t, {tiempo_o_vacio(sol, s.sol.inicio), tiempo_o_vacio(sol, s.sol.fin),
                    tiempo_o_vacio(astronomica, s.astronomica.inicio),
                    tiempo_o_vacio(astronomica, s.astronomica.fin),
                    tiempo_o_vacio(s.luna_salida.has_value(), s.luna_salida.value_or(0)),
                    tiempo_o_vacio(s.luna_puesta.has_value(), s.luna_puesta.value_or(0)),
                    std::string(nombre_de_fase(s.fase))});
  t += '\n';
}

// The CSV's columns after the elongation.
void anadir_columnas_csv(std::string& t, const linea_visibilidad& l) {
  const detalles_ventana& d = l.d;
  bool cruza = l.paso.clase == clase_de_paso::sale_y_se_pone;
  t += ',';
  if (d.en_constelacion) t += d.en_constelacion->abreviatura;
  anadir_campos(t, {{d.luna_altura, 2}, {d.luna_iluminada, 3}, {d.luna_distancia, 2}});
  anadir_textos(t, {tiempo_o_vacio(cruza, l.paso.salida), texto_iso(l.paso.transito),
                    tiempo_o_vacio(cruza, l.paso.puesta)});
  anadir_campos(t, {{d.movimiento.segundos_por_hora, 2},
                    {d.movimiento.angulo, 1},
                    {d.angulo_cola, 1},
                    {(l.v.fin - l.v.inicio) * minutos_por_dia, 1}});
  anadir_sol_y_luna(t, l.sol_luna);
}

}  // namespace

std::string linea_csv(const linea_visibilidad& l) {
  const ventana& v = l.v;
  const posicion_geocentrica& g = v.en_mejor.geocentrica;
  std::string t = texto_fecha(l.noche_0h) + "," + std::to_string(l.numero) + "," +
                  campo_csv(l.nombre) + "," + texto_iso(v.inicio) + "," + texto_iso(v.fin) + "," +
                  texto_iso(v.mejor);
  anadir_campos(t, {{v.altura, 3},
                    {v.en_mejor.horizontal.azimut, 3},
                    {g.ascension_recta, 5},
                    {g.declinacion, 4},
                    {v.cantidades.magnitud_calculada, 2},
                    {g.delta, 5},
                    {g.r, 5},
                    {v.cantidades.elongacion, 2}});
  anadir_columnas_csv(t, l);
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
