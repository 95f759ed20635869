#include "observador/salida.h"

#include <cmath>
#include <charconv>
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
  long segundos = std::lround((dia_juliano + 0.5 - dia) * segundos_por_dia / segundos_paso) * segundos_paso;
  if (segundos >= segundos_por_dia) dia += 1, segundos -= long(segundos_por_dia);
  fecha_calendario f = juliana_a_fecha(dia);  // noon of that civil day
  return {int(f.año), int(f.mes), int(std::floor(f.dia)), int(segundos / 3600),
          int(segundos / 60 % 60), int(segundos % 60)};
}

// Seconds since 1970-01-01T00:00:00Z of a Julian day (UTC), rounded to
// `segundos_paso` seconds.
long long segundos_unix(double dia_juliano, long segundos_paso) {
  double segundos = (dia_juliano - 2440587.5) * segundos_por_dia;
  return std::llround(segundos / segundos_paso) * segundos_paso;
}

// The time of an instant of `texto_iso`'s empty fields: an absent time.
std::string tiempo_o_vacio(bool hay, double dia_juliano) { return hay ? texto_iso(dia_juliano) : ""; }

// The longest Spanish constellation name, in characters.
std::size_t ancho_constelacion() {
  static const std::size_t ancho = [] {
    std::size_t a = 0;
    for (const constelacion& c : constelaciones) a = std::max(a, ancho_utf8(std::string(c.espanol)));
    return a;
  }();
  return ancho;
}

// The table's rising, transit and setting, "HH:MM HH:MM HH:MM"; for a comet
// always up "circumpolar" and for one that never rises "no sale" in place of
// the rising and the setting.
std::string texto_paso(const paso_diario& p, const reloj_tabla& r) {
  std::string transito = texto_hora(p.transito, r);
  std::size_t ancho = transito.size();
  switch (p.clase) {
    case clase_de_paso::siempre_arriba:
      return rellenar("circumpolar", 2 * ancho + 1) + " " + transito;
    case clase_de_paso::nunca_sale:
      return rellenar("no sale", 2 * ancho + 1) + " " + transito;
    case clase_de_paso::sale_y_se_pone:
      break;
  }
  return texto_hora(p.salida, r) + " " + transito + " " + texto_hora(p.puesta, r);
}

}  // namespace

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

std::string texto_hora(double dia_juliano, const reloj_tabla& r) {
  if (!r.en_zona) return texto_hora(dia_juliano);
  hora_civil c = hora_en_zona(segundos_unix(dia_juliano, 60));
  return rellenar(formato("%02d:%02d %s", c.hora, c.minuto, c.abreviatura.c_str()), 11);
}

std::string texto_instante(double dia_juliano, const reloj_tabla& r) {
  if (!r.en_zona) return texto_iso(dia_juliano);
  hora_civil c = hora_en_zona(segundos_unix(dia_juliano, 60));
  return formato("%04d-%02d-%02d %02d:%02d %s", c.año, c.mes, c.dia, c.hora, c.minuto,
                 c.abreviatura.c_str());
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
         "transito_utc,puesta_utc,movimiento,angulo_movimiento,angulo_cola\n";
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

// The CSV's columns after the elongation, with the line's end.
void anadir_columnas_csv(std::string& t, const linea_visibilidad& l) {
  const detalles_ventana& d = l.d;
  bool cruza = l.paso.clase == clase_de_paso::sale_y_se_pone;
  t += ',';
  if (d.en_constelacion) t += d.en_constelacion->abreviatura;
  anadir_campos(t, {{d.luna_altura, 2}, {d.luna_iluminada, 3}, {d.luna_distancia, 2}});
  for (const std::string& hora : {tiempo_o_vacio(cruza, l.paso.salida), texto_iso(l.paso.transito),
                                   tiempo_o_vacio(cruza, l.paso.puesta)}) {
    t += ',';
    t += hora;
  }
  anadir_campos(t, {{d.movimiento.segundos_por_hora, 2}, {d.movimiento.angulo, 1}, {d.angulo_cola, 1}});
  t += '\n';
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

std::string titulo_de_noche(double noche_0h, const noche& n, double crepusculo,
                            const reloj_tabla& r) {
  std::string t = "Noche del " + texto_fecha(noche_0h) + ": ";
  std::string sol = formato("%g\u00b0", crepusculo);
  switch (n.clase) {
    case clase_de_noche::sin_noche:
      return t + "no hay noche, el Sol no baja de " + sol + ".\n";
    case clase_de_noche::polar:
      return t + "noche polar, el Sol no sube de " + sol + " en todo el d\u00eda (de " +
             texto_instante(n.inicio, r) + " a " + texto_instante(n.fin, r) + ").\n";
    case clase_de_noche::normal:
      break;
  }
  return t + "Sol bajo " + sol + " de " + texto_instante(n.inicio, r) + " a " +
         texto_instante(n.fin, r) + ".\n";
}

std::string cabecera_tabla(std::size_t ancho_nombre, const reloj_tabla& r) {
  // Each label ends where its column's values end (the times' and the
  // pass's labels start where theirs start when a zone widens them).
  std::string horas = r.en_zona ? "  " + rellenar("Inicio", 11) + " " + rellenar("Fin", 11) + " " +
                                      rellenar("Mejor", 11)
                                : " Inicio   Fin Mejor";
  std::size_t h = r.en_zona ? 11 : 5;  // the width of a time
  return "   N\u00ba " + rellenar("Cometa", ancho_nombre) + horas +
         " Altura Azimut  AR(2000) Dec(2000)  Mag   Delta       r Elong " +
         rellenar("Constelaci\u00f3n", ancho_constelacion()) + " Luna Ilum. Dist " +
         rellenar("Sale", h) + " " + rellenar("Culm.", h) + " " + rellenar("Pone", h) +
         " Mov\"/h  PAm  PAc\n";
}

std::string linea_tabla(const linea_visibilidad& l, std::size_t ancho_nombre,
                        const reloj_tabla& r) {
  const ventana& v = l.v;
  const posicion_geocentrica& g = v.en_mejor.geocentrica;
  double az = v.en_mejor.horizontal.azimut;
  double az_redondo = std::fmod(std::round(az), 360);
  const detalles_ventana& d = l.d;
  return formato("%5d ", l.numero) + rellenar(l.nombre, ancho_nombre) + "  " +
         texto_hora(v.inicio, r) + " " + texto_hora(v.fin, r) + " " + texto_hora(v.mejor, r) +
         formato(" %5.1f\u00b0 %3.0f\u00b0 %-2s ", v.altura, az_redondo, std::string(rumbo(az)).c_str()) +
         texto_ar(g.ascension_recta) + "   " + texto_dec(g.declinacion) +
         formato(" %4.1f %7.3f %7.3f %5.1f ", v.cantidades.magnitud_calculada, g.delta, g.r,
                 v.cantidades.elongacion) +
         nombre_constelacion(d.en_constelacion) +
         formato(" %3.0f\u00b0 %4.0f%% %3.0f\u00b0 ", entero_redondo(d.luna_altura),
                 100 * d.luna_iluminada, d.luna_distancia) +
         texto_paso(l.paso, r) +
         formato(" %6.1f %3.0f\u00b0 %3.0f\u00b0\n", d.movimiento.segundos_por_hora,
                 angulo_redondo(d.movimiento.angulo), angulo_redondo(d.angulo_cola));
}

std::string sin_cometas(double altura_minima) {
  return formato("      Ning\u00fan cometa a %g\u00b0 de altura o m\u00e1s.\n", altura_minima);
}

}  // namespace observador
