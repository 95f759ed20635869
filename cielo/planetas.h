// The eight planets that perturb a comet: their masses and their heliocentric
// places from ERFA's planetary theory (eraPlan94), directly or from a table
// of one span shared by every comet and thread.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cielo/conicas.h"

namespace cielo {

inline constexpr int numero_planetas = 8;  // Mercury ... Neptune, the Earth with the Moon

// Each planet's mass as the ratio Sun / planet (its system, satellites
// included; the third is the Earth and the Moon together): the IAU 2009
// System of Astronomical Constants (IAU 2009 Resolution B2; Luzum et al.,
// Celest. Mech. Dyn. Astr. 110, 293, 2011, Table 1), the IAU's current
// values.
inline constexpr std::array<double, numero_planetas> razon_masa_sol_planeta = {
    6023657.33,     // Mercury
    408523.719,     // Venus
    328900.559617,  // the Earth and the Moon (Sun / (Earth + Moon))
    3098703.59,     // Mars
    1047.348644,    // Jupiter
    3497.9018,      // Saturn
    22902.98,       // Uranus
    19412.26,       // Neptune
};

// The span eraPlan94's theory is valid for: J2000 plus or minus a Julian
// millennium (its status 1 beyond; about the years 1000 to 3000). Outside it
// no planet is placed.
extern const double jd_desde_teoria;  // JD 2086295.0 (TT)
extern const double jd_hasta_teoria;  // JD 2816795.0 (TT)

// The rotation from ERFA's equatorial J2000 axes to the ecliptic and equinox
// J2000 of the comets' elements, by the obliquity at J2000 of the IAU 1976
// model (eraObl80: 84381.448 arcseconds), and its inverse.
vector3 ecliptica_de_ecuatorial(const vector3& ecuatorial);
vector3 ecuatorial_de_ecliptica(const vector3& ecliptica);

// The heliocentric state of planet `n` (0 Mercury ... 7 Neptune; 2 the
// Earth-Moon barycentre) at `jd` (TT) by eraPlan94, ecliptic J2000. Notes:
//  1. `jd` within [jd_desde_teoria, jd_hasta_teoria]; the theory's accuracy
//     is that of eraPlan94 (its note 4: a few arcseconds for the inner
//     planets, tens for the outer ones at the ends of the range).
estado planeta_directo(int n, double jd);

// The Earth's own heliocentric state at `jd` (TT) by eraEpv00, equatorial
// J2000 (BCRS axes).
estado tierra_heliocentrica(double jd);

// The nodes of a table made on demand (`tabular_planetas_a_demanda`).
struct nodos_a_demanda;

// The eight planets tabulated from `desde` to `hasta` (TT), each at its own
// step (places and velocities), for cubic Hermite interpolation: built once
// per run and shared read-only by every comet and thread.
struct tabla_planetas {
  double desde = 0, hasta = 0;
  std::array<double, numero_planetas> paso{};              // days between nodes
  std::array<std::vector<estado>, numero_planetas> nodos;  // nodos[n][k] at desde + k paso[n]
  // A table made on demand keeps its nodes here instead (`nodos` empty).
  std::shared_ptr<nodos_a_demanda> a_demanda;
};

// Each planet's step: the largest at which cubic Hermite interpolation of
// its orbit stays within 1e-8 AU (the error is near (n h)^4 a / 384, n the
// planet's motion at perihelion, h the step, a its distance).
extern const std::array<double, numero_planetas> paso_tabla_dias;

// The table for [desde, hasta], widened to whole steps. Notes:
//  1. The span must lie within the theory's years (else the table is empty
//     and `en_tabla` is false for every date).
tabla_planetas tabular_planetas(double desde, double hasta);

// The same table, each node made the first time an interpolation needs it
// (on any thread; the others wait for that node): the same nodes at the same
// dates, so the same places, for a span of which its comets use little (a
// comet of an old epoch far from the others).
tabla_planetas tabular_planetas_a_demanda(double desde, double hasta);

// True when `jd` lies within the table.
bool en_tabla(const tabla_planetas& tabla, double jd);

// The eight heliocentric places (AU, ecliptic J2000) at `jd`, interpolated;
// `jd` must satisfy en_tabla. Within 1e-8 AU of planeta_directo.
void planetas_interpolados(const tabla_planetas& tabla, double jd,
                           std::array<vector3, numero_planetas>& lugares);

}  // namespace cielo
