#include "cielo/astrometrico.h"

#include "cielo/lugar_cometa.h"

namespace cielo {

lugar_geocentrico_j2000 lugar_astrometrico(const elementos_conica& c, double jd) {
  const lugar_cometa l = lugar_del_cometa(c, jd, movimiento_de_la_tierra(jd));
  const vector3& d = l.astrometrico;
  return {{d.x / l.delta, d.y / l.delta, d.z / l.delta}, l.delta};
}

}  // namespace cielo
