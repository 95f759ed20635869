// The observer's site on the Earth.
#pragma once

namespace cielo {

struct sitio {
  double latitud = 0;   // geodetic, degrees, north positive
  double longitud = 0;  // degrees, east positive
  double altura = 0;    // metres above the ellipsoid
};

// The site's geocentric place on the IAU 1976 ellipsoid: rho sin phi' and
// rho cos phi' in equatorial radii (Meeus, Astronomical Algorithms, ch. 11).
struct coordenadas_geocentricas_sitio {
  double rho_seno_phi = 0;
  double rho_coseno_phi = 0;
};

coordenadas_geocentricas_sitio coordenadas_geocentricas(const sitio& s);

}  // namespace cielo
