#include "observador/salida.h"

#include <cmath>
#include <cstdio>

#include "astro/calendario.h"
#include "observador/constantes.h"
#include "observador/horizonte.h"
#include "sesion/texto.h"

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

std::string formato(const char* f, auto... valores) {
  char texto[128];
  std::snprintf(texto, sizeof texto, f, valores...);
  return texto;
}

std::string rellenar(const std::string& t, std::size_t ancho) {
  std::size_t a = ancho_utf8(t);
  return a >= ancho ? t : t + std::string(ancho - a, ' ');
}

// Hours and minutes of right ascension, "19h40.5m".
std::string texto_ar(double horas) {
  double minutos = std::round(horas * 600) / 10;
  if (minutos >= 1440) minutos -= 1440;
  return formato("%02dh%04.1fm", int(minutos / 60), std::fmod(minutos, 60));
}

// Degrees and minutes of declination, "+44°12'".
std::string texto_dec(double grados) {
  long minutos = std::lround(std::fabs(grados) * 60);
  return formato("%c%02ld\u00b0%02ld'", grados < 0 ? '-' : '+', minutos / 60, minutos % 60);
}

}  // namespace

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
  return formato("%04d-%02d-%02dT%02d:%02d:%02dZ", c.año, c.mes, c.dia, c.hora, c.minuto,
                 c.segundo);
}

std::string texto_hora(double dia_juliano) {
  instante_civil c = civil(dia_juliano, 60);
  return formato("%02d:%02d", c.hora, c.minuto);
}

std::string cabecera_csv() {
  return "noche,numero,cometa,inicio_utc,fin_utc,mejor_utc,altura,azimut,ar_h,dec_g,magnitud,"
         "delta,r,elongacion\n";
}

std::string linea_csv(const linea_visibilidad& l) {
  const ventana& v = l.v;
  const posicion_geocentrica& g = v.en_mejor.geocentrica;
  return texto_fecha(l.noche_0h) + "," + std::to_string(l.numero) + "," + campo_csv(l.nombre) +
         "," + texto_iso(v.inicio) + "," + texto_iso(v.fin) + "," + texto_iso(v.mejor) +
         formato(",%.3f,%.3f,%.5f,%.4f,%.2f,%.5f,%.5f,%.2f\n", v.altura,
                 v.en_mejor.horizontal.azimut, g.ascension_recta, g.declinacion,
                 v.cantidades.magnitud_calculada, g.delta, g.r, v.cantidades.elongacion);
}

std::string titulo_de_noche(double noche_0h, const noche& n, double crepusculo) {
  std::string t = "Noche del " + texto_fecha(noche_0h) + ": ";
  std::string sol = formato("%g\u00b0", crepusculo);
  switch (n.clase) {
    case clase_de_noche::sin_noche:
      return t + "no hay noche, el Sol no baja de " + sol + ".\n";
    case clase_de_noche::polar:
      return t + "noche polar, el Sol no sube de " + sol + " en todo el d\u00eda (de " +
             texto_iso(n.inicio) + " a " + texto_iso(n.fin) + ").\n";
    case clase_de_noche::normal:
      break;
  }
  return t + "Sol bajo " + sol + " de " + texto_iso(n.inicio) + " a " + texto_iso(n.fin) + ".\n";
}

std::string cabecera_tabla(std::size_t ancho_nombre) {
  return "   N\u00ba " + rellenar("Cometa", ancho_nombre) +
         " Inicio   Fin Mejor Altura Azimut   AR(2000) Dec(2000)  Mag   Delta       r Elong\n";
}

std::string linea_tabla(const linea_visibilidad& l, std::size_t ancho_nombre) {
  const ventana& v = l.v;
  const posicion_geocentrica& g = v.en_mejor.geocentrica;
  double az = v.en_mejor.horizontal.azimut;
  double az_redondo = std::fmod(std::round(az), 360);
  return formato("%5d ", l.numero) + rellenar(l.nombre, ancho_nombre) + "  " +
         texto_hora(v.inicio) + " " + texto_hora(v.fin) + " " + texto_hora(v.mejor) +
         formato(" %5.1f\u00b0 %3.0f\u00b0 %-2s ", v.altura, az_redondo, std::string(rumbo(az)).c_str()) +
         texto_ar(g.ascension_recta) + "  " + texto_dec(g.declinacion) +
         formato(" %4.1f %7.3f %7.3f %5.1f\n", v.cantidades.magnitud_calculada, g.delta, g.r,
                 v.cantidades.elongacion);
}

std::string sin_cometas(double altura_minima) {
  return formato("      Ning\u00fan cometa a %g\u00b0 de altura o m\u00e1s.\n", altura_minima);
}
