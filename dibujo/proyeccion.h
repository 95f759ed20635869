// The projections of the finder charts: the sky about a centre onto the
// plane tangent there, north up and east to the left as the sky is seen, or
// east to the right as a star diagonal shows it.
#pragma once

#include "cielo/vectores.h"

namespace dibujo {

enum class tipo_proyeccion {
  gnomonica,      // great circles are straight lines; for fields up to some 70 degrees
  estereografica  // conformal; for longer tracks
};

// A place as a unit vector: x toward 0 h on the equator, y toward 6 h, z
// toward the north pole.
cielo::vector3 direccion_de(double ar_grados, double dec_grados);

struct proyeccion {
  tipo_proyeccion tipo = tipo_proyeccion::gnomonica;
  double ar0_grados = 0, dec0_grados = 0;  // the centre, J2000
  double escala = 1;      // pixels per unit of the tangent plane (radian at the centre)
  double cx = 0, cy = 0;  // the centre's pixel
  bool espejo = false;    // east to the right
  double seno_dec0 = 0, coseno_dec0 = 1;
  cielo::vector3 centro, este, norte;  // unit vectors: the centre and the plane's axes there
};

proyeccion hacer_proyeccion(tipo_proyeccion tipo, double ar0_grados, double dec0_grados,
                            double escala, double cx, double cy, bool espejo);

// The standard coordinates of a place (xi toward the east, eta toward the
// north, in units of the tangent plane), or false for a place too far from
// the centre to draw (90 degrees and more for the gnomonic projection, 150
// and more for the stereographic one).
bool al_plano(const proyeccion& p, double ar_grados, double dec_grados, double& xi, double& eta);

// The same for a direction (no trigonometry: the place's cosine from the
// centre and its two coordinates are products with the centre and the axes).
bool al_plano(const proyeccion& p, const cielo::vector3& d, double& xi, double& eta);
bool proyectar(const proyeccion& p, const cielo::vector3& d, double& x, double& y);

// The place of standard coordinates xi, eta (the inverse of al_plano).
void del_plano(const proyeccion& p, double xi, double eta, double& ar_grados, double& dec_grados);

// The pixel of a place: x = cx - escala * xi (cx + for a mirror), y = cy -
// escala * eta. False as for al_plano.
bool proyectar(const proyeccion& p, double ar_grados, double dec_grados, double& x, double& y);

// The place `distancia` degrees from (ar, dec) toward the position angle
// `angulo` (degrees from north through east).
void desplazar(double ar, double dec, double angulo, double distancia, double& ar2, double& dec2);

// The position angle (degrees from north through east, 0..360) of the
// second place seen from the first (`angulo_de_posicion` of their
// directions).
double angulo_de_posicion(double ar1, double dec1, double ar2, double dec2);

}  // namespace dibujo
