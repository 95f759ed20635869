#include "cielo/astrometrico.h"

#include <erfam.h>

#include <cmath>

#include "cielo/lugar_cometa.h"
#include "cielo/planetas.h"

namespace cielo {

namespace {

constexpr double dias_luz_por_ua = ERFA_AULT / ERFA_DAYSEC;

}  // namespace

lugar_geocentrico_j2000 lugar_astrometrico(const elementos_conica& c, double jd) {
  const lugar_cometa l = lugar_del_cometa(c, jd, movimiento_de_la_tierra(jd));
  const vector3& d = l.astrometrico;
  return {{d.x / l.delta, d.y / l.delta, d.z / l.delta}, l.delta};
}

std::optional<lugar_geocentrico_j2000> lugar_de_planeta(int n, double jd) {
  if (!(jd >= jd_desde_teoria && jd <= jd_hasta_teoria)) return std::nullopt;
  return lugar_de_planeta(n, jd, tierra_heliocentrica(jd).r);
}

std::optional<lugar_geocentrico_j2000> lugar_de_planeta(int n, double jd, const vector3& tierra) {
  if (!(jd >= jd_desde_teoria && jd <= jd_hasta_teoria)) return std::nullopt;
  double tau = 0;
  vector3 d{};
  double delta = 0;
  // Twice: the second light time is within 2 s of the converged one (a
  // planet's distance changes by at most 1e-4 of itself in its light time).
  for (int k = 0; k < 2; ++k) {
    d = ecuatorial_de_ecliptica(planeta_directo(n, jd - tau).r) - tierra;
    delta = std::sqrt(escalar(d, d));
    tau = delta * dias_luz_por_ua;
  }
  return lugar_geocentrico_j2000{{d.x / delta, d.y / delta, d.z / delta}, delta};
}

}  // namespace cielo
