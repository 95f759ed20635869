#include "cielo/astrometrico.h"

#include <erfam.h>

#include <cmath>

#include "cielo/planetas.h"

namespace cielo {

lugar_geocentrico_j2000 lugar_astrometrico(const elementos_conica& c, double jd) {
  constexpr double dias_luz_por_ua = ERFA_AULT / ERFA_DAYSEC;
  const vector3 tierra = tierra_heliocentrica(jd).r;
  double tau = 0;
  vector3 d{};
  double delta = 0;
  for (int n = 0; n < 4; ++n) {
    const vector3 r = ecuatorial_de_ecliptica(estado_de_elementos(c, jd - tau, mu_sol()).r);
    d = {r[0] - tierra[0], r[1] - tierra[1], r[2] - tierra[2]};
    delta = std::hypot(d[0], d[1], d[2]);
    tau = delta * dias_luz_por_ua;
  }
  return {{d[0] / delta, d[1] / delta, d[2] / delta}, delta};
}

double segundos_entre(const vector3& a, const vector3& b) {
  const double x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2],
               z = a[0] * b[1] - a[1] * b[0];
  return std::atan2(std::hypot(x, y, z), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / ERFA_DAS2R;
}

}  // namespace cielo
