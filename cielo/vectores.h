// Three-vectors and rotation matrices for the sky's frames, and the
// directions they give on the sphere.
#pragma once

#include <array>
#include <cmath>

struct vector3 {
  double x = 0, y = 0, z = 0;
};

// Rows of a 3 x 3 matrix.
using matriz3 = std::array<std::array<double, 3>, 3>;

inline vector3 operator-(const vector3& a, const vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The scalar product of two vectors.
inline double escalar(const vector3& a, const vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The matrix `m` applied to the vector `v`.
inline vector3 producto(const matriz3& m, const vector3& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The vector of length `distancia` towards longitude `lon` and latitude
// `lat` (radians) of its frame.
inline vector3 desde_esfericas(double lon, double lat, double distancia) {
  return {distancia * std::cos(lat) * std::cos(lon), distancia * std::cos(lat) * std::sin(lon),
          distancia * std::sin(lat)};
}

// The vector `v` (not zero) divided by its length.
vector3 unitario(const vector3& v);

// The angle between two places (right ascension and declination, or
// longitude and latitude, degrees), degrees in [0, 180], by the haversine
// form: exact for small separations; toward the antipode it loses digits,
// to some 2e-8 radian (4 milliarcseconds) there.
double separacion_grados(double ar1, double dec1, double ar2, double dec2);

// The same between two directions (vectors of one frame, any length, not
// zero).
double separacion_grados(const vector3& a, const vector3& b);

// The position angle, degrees from north through east in [0, 360), of the
// direction `d` (a vector of the same frame, any length) at the place of
// direction `lugar`; north is the pole of that frame.
//
// 1. `d` may be the second place itself: its part along `lugar` has no
//    north or east, so this is the angle of that place seen from `lugar`.
// 2. At a pole, north and east are those of longitude 0.
double angulo_de_posicion(const vector3& lugar, const vector3& d);
