// Three-vectors and rotation matrices for the sky's frames.
#pragma once

#include <array>
#include <cmath>

namespace cielo {

struct vector3 {
  double x = 0, y = 0, z = 0;
};

// Rows of a 3 x 3 matrix.
using matriz3 = std::array<std::array<double, 3>, 3>;

inline vector3 operator-(const vector3& a, const vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The scalar product of two vectors.
inline double escalar(const vector3& a, const vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The sum of two vectors.
inline vector3 suma(const vector3& a, const vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The vector `v` times `k`.
inline vector3 por(double k, const vector3& v) { return {k * v.x, k * v.y, k * v.z}; }

// The length of `v`.
inline double norma(const vector3& v) { return std::sqrt(escalar(v, v)); }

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

}  // namespace cielo
