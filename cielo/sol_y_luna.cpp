#include "cielo/sol_y_luna.h"

#include <cmath>
#include <functional>
#include <vector>

#include "astro/sol.h"
#include "cielo/astros.h"
#include "cielo/busqueda.h"
#include "cielo/constantes.h"
#include "cielo/luna.h"
#include "cielo/tiempo.h"

using namespace astro;

namespace cielo {

namespace {

// The Moon's upper limb changes its altitude by at most the Earth's turn
// and its own motion, under 16 degrees an hour.
constexpr double grados_por_dia_de_la_luna = 16 * 24;
// Sampling step of the Moon's altitude, days.
constexpr double paso_de_la_luna = 10.0 / minutos_por_dia;

// The upper limb's altitude over `horizonte_limbo_luna` at instant `i`, degrees.
double limbo_sobre_horizonte(const instante_del_cielo& i) {
  const vector3 topocentrica = topocentrico_de_fecha(luna_geocentrica(i.dia_juliano_tt), i);
  const double distancia_km =
      std::sqrt(escalar(topocentrica, topocentrica)) * unidad_astronomica_km;
  const double semidiametro = std::asin(radio_luna_km / distancia_km) * grados_por_radian_completo;
  return horizontal_de_fecha(topocentrica, i).altura + semidiametro - horizonte_limbo_luna;
}

// Of the instants `t`, the one nearest `medio`; none when there are none.
std::optional<double> mas_cercano(const std::vector<double>& t, double medio) {
  std::optional<double> elegido;
  for (double x : t)
    if (!elegido || std::fabs(x - medio) < std::fabs(*elegido - medio)) elegido = x;
  return elegido;
}

void salida_y_puesta_de_la_luna(double desde, const sitio& s, sol_y_luna& r) {
  const double hasta = desde + 1;
  const int pasos = int(std::ceil((hasta - desde) / paso_de_la_luna));
  const instante_del_cielo medio = instante_en(desde + 0.5, s);
  std::function<double(double)> g = [&](double t) {
    return limbo_sobre_horizonte(instante_cercano(t, medio));
  };
  std::vector<double> t = instantes_entre(desde, hasta, pasos), f(t.size());
  for (std::size_t k = 0; k < t.size(); ++k) f[k] = g(t[k]);
  std::vector<double> salidas, puestas;
  for (const tramo& a :
       tramos_no_negativos({t, f, g}, grados_por_dia_de_la_luna * paso_de_la_luna)) {
    if (a.inicio > desde) salidas.push_back(a.inicio);
    if (a.fin < hasta) puestas.push_back(a.fin);
  }
  r.luna_siempre_arriba = salidas.empty() && puestas.empty() && f.front() >= 0;
  r.luna_salida = mas_cercano(salidas, desde + 0.5);
  r.luna_puesta = mas_cercano(puestas, desde + 0.5);
}

// The Moon's geocentric ecliptic longitude less the Sun's, degrees in
// [0, 360), at the Julian day `t` (UT): both of J2000, the Sun the program's.
double elongacion_en_longitud(double t) {
  const double tt = dia_juliano_tt(t);
  const vector3 l = luna_geocentrica(tt);
  const lugar_sol sol_tt = coordenadas_del_sol(tt);
  static const double c = std::cos(oblicuidad_2000 * radianes_por_grado_completo);
  static const double e = std::sin(oblicuidad_2000 * radianes_por_grado_completo);
  const double luna = std::atan2(l.y * c + l.z * e, l.x);
  const double sol = std::atan2(sol_tt.y_ecliptica, sol_tt.x_ecliptica);
  return en_360((luna - sol) * grados_por_radian_completo);
}

fase_lunar fase_del_dia(double desde) {
  const double e0 = elongacion_en_longitud(desde);
  double e1 = elongacion_en_longitud(desde + 1);
  if (e1 < e0) e1 += 360;  // the difference grows some 12 degrees a day
  const double cuarto_siguiente = std::floor(e0 / 90) + 1;
  if (e1 >= cuarto_siguiente * 90)
    return fase_lunar(2 * (int(cuarto_siguiente) % 4));  // nueva, cuartos, llena
  const double a_medianoche = elongacion_en_longitud(desde + 0.5);
  return fase_lunar(2 * int(a_medianoche / 90) % 8 + 1);
}

}  // namespace

std::string_view nombre_de_fase(fase_lunar f) {
  static constexpr std::string_view nombres[] = {
      "nueva", "creciente",        "cuarto creciente", "gibosa creciente",
      "llena", "gibosa menguante", "cuarto menguante", "menguante"};
  return nombres[int(f)];
}

sol_y_luna sol_y_luna_de(double dia_juliano_0h, const sitio& s) {
  sol_y_luna r;
  r.sol = noche_de(dia_juliano_0h, s, horizonte_ocaso);
  r.astronomica = noche_de(dia_juliano_0h, s, crepusculo_astronomico);
  const double desde = mediodia_local(dia_juliano_0h, s);
  salida_y_puesta_de_la_luna(desde, s, r);
  r.fase = fase_del_dia(desde);
  return r;
}

}  // namespace cielo
