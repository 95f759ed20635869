// One comet's elements, as the run reads them from the element field files.
#pragma once

#include <string>

namespace astro {

// The perihelion date (year, month, day) is not held here: it lives in the
// run's one calendar-date record (`fecha_calendario`), which the start date
// and the date of every computed line share.
struct elementos_cometa {
  std::string nombre;
  double peri = 0;                   // argument of perihelion, degrees
  double nodo = 0;                   // longitude of the ascending node, degrees
  float inclina = 0;                 // inclination, degrees, single precision
  double campo_e = 0;                // eccentricity
  double campo_q = 0;                // perihelion distance, AU
  double magnitud = 0;               // absolute magnitude H
  double dia_juliano_perihelio = 0;  // Julian day of the perihelion passage
};

}  // namespace astro
