#include "observador/reloj_tabla.h"

#include <cmath>

#include "astro/calendario.h"
#include "cielo/constantes.h"
#include "sesion/texto.h"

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

// Whether a clock's date and hour lie in the evening of the night's date
// or the morning after.
bool de_la_noche(const hora_civil& c, double noche_0h) {
  instante_civil tarde = civil(noche_0h, 60), manana = civil(noche_0h + 1, 60);
  auto es = [&](const instante_civil& d) {
    return c.año == d.año && c.mes == d.mes && c.dia == d.dia;
  };
  return (es(tarde) && c.hora >= 12) || (es(manana) && c.hora < 12);
}

}  // namespace

hora_civil en_reloj(double dia_juliano, const reloj_tabla& r) {
  if (r.en_zona) return hora_en_zona(segundos_unix(dia_juliano, 60));
  instante_civil c = civil(dia_juliano, 60);
  return {c.año, c.mes, c.dia, c.hora, c.minuto, 0, "UTC"};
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

}  // namespace observador
