// The selection of the comets of a list: the command line's limits, and
// whether the run can compute a comet over a span of dates before it would
// end at it with "FUERA DE LIMITE".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astro/calendario.h"
#include "astro/elementos.h"
#include "mpc/lista.h"

namespace mpc {

// The selection of comets by the command line. An unset limit is empty.
struct filtro_mpc {
  bool con_h_max = false;
  double h_max = 0;  // keep H <= h_max
  bool con_desde = false, con_hasta = false;
  astro::fecha_calendario desde, hasta;    // whole days; perihelion on or after / on or before
  std::vector<std::string> nombres;        // the name holds one of these, ignoring ASCII case
  std::vector<std::string> designaciones;  // the designation is one of these, exactly
  // Seen on some day of the span: more than `astro::elongacion_minima` from
  // the Sun and brighter than magnitud_max by the MPC's law.
  bool con_magnitud_max = false;
  double magnitud_max = 0;
  astro::fecha_calendario periodo_desde, periodo_hasta;  // whole days
};

// Whether the comet passes every limit of `filtro` (the costly one, the
// magnitude over the span, last). The perihelion limits
// take in whole days: `hasta` 2027-03-01 keeps 2027 March 1.99. An empty
// list of names or designations lets every comet through.
bool pasa_filtro_mpc(const cometa_mpc& cometa, const filtro_mpc& filtro);

// The comets of `cometas` that pass `filtro`'s brightness limit, in their
// order: with --osculacion, the limit held back as the list was read is
// judged on the orbits that will be written. All of them when `filtro` sets
// no such limit.
void seleccionar_por_brillo(std::vector<cometa_mpc>& cometas, const filtro_mpc& filtro);

// True when the program's orbit solver places the comet of the list at every
// date from `desde` to `hasta` (whole days), as the run would do it: the
// perihelion date turned into a Julian day, an eccentricity of exactly 1
// replaced by the single-precision 0.999999. Notes:
//  1. The span is taken from 0 h of the day before `desde` to 0 h of the day
//     after `hasta`. The margin takes in the light time, by which the run
//     asks for an instant up to 0.005775 day per AU of distance earlier
//     (under a day out to 170 AU), and a start date typed with a fraction of
//     a day.
//  2. The solver is asked at the span's two ends alone. It fails only where
//     its near-parabolic series leaves |x| <= 0.3 and the bisection is
//     refused (an eccentricity above 0.99999999), and |x| grows with the
//     time from perihelion: its reach is one stretch of time around
//     perihelion (one boundary on each side, measured at 0.05-day steps for
//     hyperbolas of e 1.0005 to 6.1), which holds the whole span when it
//     holds both ends. An error that does not depend on the time (q of 0)
//     comes at either end.
//  3. Any other run-time error of the solver counts as not computable.
bool cometa_calculable(const cometa_mpc& cometa, const astro::fecha_calendario& desde,
                       const astro::fecha_calendario& hasta);

// The comet's elements as the run reads them from the catalogue importar_mpc
// writes: the inclination single precision, an eccentricity of exactly 1
// replaced, the perihelion date as a Julian day.
astro::elementos_cometa elementos_de_calculo(const cometa_mpc& cometa);

// The slope K of the comet's magnitude law: the list's, or 4 (the run's law)
// when the list leaves it blank.
double pendiente_mpc(const cometa_mpc& cometa);

// True when, on some day from `desde` to `hasta` (0 h of each day, TT), the
// comet stands more than `astro::elongacion_minima` degrees from the Sun
// and its magnitude H + 5 log10 delta + 2.5 K log10 r is below
// `magnitud_max`. Notes:
//  1. The place is the run's (its Sun, light time, two-body orbit), the
//     elongation the angle Sun-Earth-comet of the run's observing quantities.
//  2. A day the solver cannot place the comet on is not a day it is seen.
bool visible_en_periodo(const cometa_mpc& cometa, const astro::fecha_calendario& desde,
                        const astro::fecha_calendario& hasta, double magnitud_max);

}  // namespace mpc
