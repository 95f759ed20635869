#include "cielo/horizonte.h"

#include <algorithm>
#include <cmath>

#include "cielo/constantes.h"
#include "cielo/tiempo.h"

using namespace astro;

namespace cielo {

namespace {

// The Earth's turn to the local sidereal time `tiempo_sidereo` (radians):
// the site's vector and its horizon's axes; the site's own values are set.
void girar_tierra(instante_del_cielo& i, double tiempo_sidereo) {
  i.tiempo_sidereo = tiempo_sidereo;
  double c = std::cos(i.tiempo_sidereo), s = std::sin(i.tiempo_sidereo);
  const coordenadas_geocentricas_sitio& g = i.sitio_geocentrico;
  i.observador = {g.rho_coseno_phi * c * radio_ecuatorial_ua,
                  g.rho_coseno_phi * s * radio_ecuatorial_ua, g.rho_seno_phi * radio_ecuatorial_ua};
  i.cenit = {i.coseno_latitud * c, i.coseno_latitud * s, i.seno_latitud};
  i.norte = {-i.seno_latitud * c, -i.seno_latitud * s, i.coseno_latitud};
  i.este = {-s, c, 0};
}

// The Earth of the instant, and its vectors of date.
void poner_tierra(instante_del_cielo& i, const movimiento_tierra& t) {
  i.tierra = t;
  i.velocidad_de_fecha = producto(i.precesion_nutacion, t.velocidad);
  i.tierra_de_fecha = producto(i.precesion_nutacion, t.posicion);
}

}  // namespace

instante_del_cielo instante_en(double dia_juliano_ut, const sitio& s, const tabla_tierra* tierras) {
  instante_del_cielo i;
  i.tierras = tierras;
  i.longitud = s.longitud;
  i.sitio_geocentrico = coordenadas_geocentricas(s);
  i.seno_latitud = std::sin(s.latitud * radianes_por_grado_completo);
  i.coseno_latitud = std::cos(s.latitud * radianes_por_grado_completo);
  i.dia_juliano_ut = dia_juliano_ut;
  i.dia_juliano_tt = dia_juliano_tt(dia_juliano_ut);
  i.precesion_nutacion = matriz_precesion_nutacion(i.dia_juliano_tt);
  girar_tierra(i, (tiempo_sidereo_aparente(dia_juliano_ut, i.dia_juliano_tt, i.precesion_nutacion) +
                   i.longitud) *
                      radianes_por_grado_completo);
  poner_tierra(i, tierra_en(tierras, i.dia_juliano_tt));
  i.sol = coordenadas_del_sol(i.dia_juliano_tt);
  return i;
}

instante_del_cielo instante_cercano(double dia_juliano_ut, const instante_del_cielo& referencia) {
  instante_del_cielo i = referencia;
  double dias = dia_juliano_ut - referencia.dia_juliano_ut;
  i.dia_juliano_ut = dia_juliano_ut;
  girar_tierra(i, referencia.tiempo_sidereo + dias * vueltas_por_dia_ut * 2 * pi_completo);
  i.dia_juliano_tt = referencia.dia_juliano_tt + dias;
  i.sol = {};
  return i;
}

instante_del_cielo instante_con_sol(double dia_juliano_ut, const instante_del_cielo& referencia) {
  instante_del_cielo i = instante_cercano(dia_juliano_ut, referencia);
  i.sol = coordenadas_del_sol(i.dia_juliano_tt);
  return i;
}

instante_del_cielo instante_con_tierra(double dia_juliano_ut,
                                       const instante_del_cielo& referencia) {
  instante_del_cielo i = instante_con_sol(dia_juliano_ut, referencia);
  poner_tierra(i, tierra_en(i.tierras, i.dia_juliano_tt));
  return i;
}

vector3 topocentrico_de_fecha(const vector3& geocentrico_j2000, const instante_del_cielo& i) {
  const vector3 g = producto(i.precesion_nutacion, geocentrico_j2000);
  const vector3 e = i.tierra_de_fecha;
  const vector3 v =
      con_desviacion_solar(g - i.observador, {g.x + e.x, g.y + e.y, g.z + e.z},
                           {e.x + i.observador.x, e.y + i.observador.y, e.z + i.observador.z});
  return con_aberracion(v, i.velocidad_de_fecha, i.tierra);
}

lugar_horizontal horizontal_de(const vector3& geocentrico_j2000, const instante_del_cielo& i) {
  return horizontal_de_fecha(topocentrico_de_fecha(geocentrico_j2000, i), i);
}

double altura_de_aparente(const vector3& aparente_j2000, const instante_del_cielo& i) {
  const vector3 v = producto(i.precesion_nutacion, aparente_j2000) - i.observador;
  return std::asin(std::clamp(escalar(v, i.cenit) / std::sqrt(escalar(v, v)), -1.0, 1.0)) *
         grados_por_radian_completo;
}

lugar_ecuatorial ecuatorial_de(const vector3& v) {
  double ar = std::atan2(v.y, v.x) * grados_por_radian_completo / grados_por_hora;
  if (ar < 0) ar += 24;
  if (ar >= 24) ar -= 24;
  double r = std::sqrt(escalar(v, v));
  return {ar, std::asin(std::clamp(v.z / r, -1.0, 1.0)) * grados_por_radian_completo};
}

lugar_horizontal horizontal_de_fecha(const vector3& v, const instante_del_cielo& i) {
  double distancia = std::sqrt(escalar(v, v));
  lugar_horizontal l;
  l.altura = std::asin(std::clamp(escalar(v, i.cenit) / distancia, -1.0, 1.0)) *
             grados_por_radian_completo;
  l.azimut = std::atan2(escalar(v, i.este), escalar(v, i.norte)) * grados_por_radian_completo;
  if (l.azimut < 0) l.azimut += 360;
  if (l.azimut >= 360) l.azimut -= 360;
  return l;
}

double refraccion_estandar(double altura) {
  double h = std::max(altura, -1.0);
  double minutos = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * radianes_por_grado_completo);
  return minutos / 60;
}

std::string_view rumbo(double azimut) {
  static constexpr std::string_view nombres[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
  int sector = int(std::floor(azimut / 45 + 0.5)) % 8;
  if (sector < 0) sector += 8;
  return nombres[sector];
}

}  // namespace cielo
