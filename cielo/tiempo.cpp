#include "cielo/tiempo.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

namespace {

// One span of the polynomial expressions: from year `desde` (inclusive) the
// value is the polynomial in t = year - `origen`, coefficients by rising power.
struct tramo_delta_t {
  double desde;
  double origen;
  double c[8];
};

// Espenak and Meeus, "Polynomial expressions for Delta T" (NASA eclipse
// site, 2006), the spans from 1600 to 2050.
constexpr tramo_delta_t tramos[] = {
    {1600, 1600, {120, -0.9808, -0.01532, 1.0 / 7129}},
    {1700, 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000}},
    {1800,
     1800,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
      0.000000000875}},
    {1860, 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1900, 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1920, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1941, 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547}},
    {1961, 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718}},
    {1986, 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005, 2000, {62.92, 0.32217, 0.005589}},
};

double parabola_a_largo_plazo(double año) {
  double u = (año - 1820) / 100;
  return -20 + 32 * u * u;
}

double polinomio(const tramo_delta_t& t, double año) {
  double x = año - t.origen, suma = 0, potencia = 1;
  for (double c : t.c) {
    suma += c * potencia;
    potencia *= x;
  }
  return suma;
}

}  // namespace

double delta_t_segundos(double dia_juliano_ut) {
  // Decimal year, as the expressions take it.
  double año = 2000 + (dia_juliano_ut - dia_juliano_j2000) / 365.25;
  if (año < 1600 || año >= 2150) return parabola_a_largo_plazo(año);
  if (año >= 2050) return parabola_a_largo_plazo(año) - 0.5628 * (2150 - año);
  const tramo_delta_t* elegido = &tramos[0];
  for (const tramo_delta_t& t : tramos)
    if (año >= t.desde) elegido = &t;
  return polinomio(*elegido, año);
}

double tt_menos_utc_segundos(double dia_juliano_utc) {
  int año = 0, mes = 0, dia = 0;
  double fraccion = 0, tai_menos_utc = 0;
  if (eraJd2cal(dia_juliano_utc, 0, &año, &mes, &dia, &fraccion) != 0 || año < 1960 ||
      eraDat(año, mes, dia, fraccion, &tai_menos_utc) < 0)
    return delta_t_segundos(dia_juliano_utc);
  return ERFA_TTMTAI + tai_menos_utc;
}

double dia_juliano_tt(double dia_juliano_utc) {
  return dia_juliano_utc + tt_menos_utc_segundos(dia_juliano_utc) / segundos_por_dia;
}

double tiempo_sidereo_aparente(double dia_juliano_ut) {
  return eraGst06a(dia_juliano_ut, 0, dia_juliano_tt(dia_juliano_ut), 0) *
         grados_por_radian_completo;
}

double tiempo_sidereo_aparente(double dia_juliano_ut, double dia_juliano_tt,
                               const matriz3& precesion_nutacion) {
  double r[3][3];
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 3; ++c) r[f][c] = precesion_nutacion[f][c];
  return eraGst06(dia_juliano_ut, 0, dia_juliano_tt, 0, r) * grados_por_radian_completo;
}

}  // namespace cielo
