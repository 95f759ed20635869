#include "observador/horizonte.h"

#include <algorithm>
#include <cmath>

#include "observador/constantes.h"
#include "observador/precesion.h"
#include "observador/tiempo.h"

instante_del_cielo instante_en(double dia_juliano_ut, const sitio& s) {
  instante_del_cielo i;
  i.dia_juliano_ut = dia_juliano_ut;
  i.dia_juliano_tt = dia_juliano_tt(dia_juliano_ut);
  i.precesion = matriz_precesion(i.dia_juliano_tt);
  i.tiempo_sidereo = (tiempo_sidereo_greenwich(dia_juliano_ut) + s.longitud) * radianes_por_grado;
  coordenadas_geocentricas_sitio g = coordenadas_geocentricas(s);
  i.observador = {g.rho_coseno_phi * std::cos(i.tiempo_sidereo) * radio_ecuatorial_ua,
                  g.rho_coseno_phi * std::sin(i.tiempo_sidereo) * radio_ecuatorial_ua,
                  g.rho_seno_phi * radio_ecuatorial_ua};
  i.seno_latitud = std::sin(s.latitud * radianes_por_grado);
  i.coseno_latitud = std::cos(s.latitud * radianes_por_grado);
  i.sol = coordenadas_del_sol(i.dia_juliano_tt);
  return i;
}

lugar_horizontal horizontal_de(const vector3& geocentrico_j2000, const instante_del_cielo& i) {
  vector3 v = producto(i.precesion, geocentrico_j2000) - i.observador;
  double rho = std::hypot(v.x, v.y);
  double ascension = std::atan2(v.y, v.x);
  double declinacion = std::atan2(v.z, rho);
  double h = i.tiempo_sidereo - ascension;  // hour angle
  double sd = std::sin(declinacion), cd = std::cos(declinacion);
  double sh = std::sin(h), ch = std::cos(h);
  double seno_altura = i.seno_latitud * sd + i.coseno_latitud * cd * ch;
  lugar_horizontal l;
  l.altura = std::asin(std::clamp(seno_altura, -1.0, 1.0)) * grados_por_radian;
  double az = std::atan2(-cd * sh, sd * i.coseno_latitud - cd * ch * i.seno_latitud);
  l.azimut = az * grados_por_radian;
  if (l.azimut < 0) l.azimut += 360;
  if (l.azimut >= 360) l.azimut -= 360;
  return l;
}

double refraccion_estandar(double altura) {
  double h = std::max(altura, -1.0);
  double minutos = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * radianes_por_grado);
  return minutos / 60;
}

std::string_view rumbo(double azimut) {
  static constexpr std::string_view nombres[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
  // Sectors are centred on their names: 350 / 45 + 0.5 = 8.28 gives 8, which wraps to 0, "N". A
  // negative azimuth gives a negative remainder, corrected below.
  int sector = int(std::floor(azimut / 45 + 0.5)) % 8;
  if (sector < 0) sector += 8;
  return nombres[sector];
}
