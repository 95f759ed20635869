/*
 * Finds out whether a comet can be computed over a range of dates by trying its orbit day by day,
 * discarding the positions and turning the errors into false.
 */
#include "corrida/calculable.h"

#include "astro/calendario.h"
#include "astro/orbita.h"
#include "sesion/errores.h"

bool cometa_calculable(const cometa_mpc& cometa, const fecha_calendario& desde,
                       const fecha_calendario& hasta) {
  const double e = excentricidad_de_calculo(cometa.e.valor);
  const double perihelio = fecha_a_juliana(cometa.año.valor, cometa.mes.valor, cometa.dia.valor);
  // One day is added at each end: a range of 10 days is tried at 12 dates.
  const double primero = fecha_a_juliana(desde.año, desde.mes, desde.dia) - 1;
  const double ultimo = fecha_a_juliana(hasta.año, hasta.mes, hasta.dia) + 1;
  try {
    for (double t = primero; t <= ultimo; t += 1)
      posicion_en_orbita(t - perihelio, cometa.q.valor, e);
  } catch (const fuera_de_limite&) {
    return false;
  } catch (const error_de_ejecucion&) {
    return false;
  }
  return true;
}
