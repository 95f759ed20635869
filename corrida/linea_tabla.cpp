// The listing condition of a table line.
#include "corrida/linea_tabla.h"

using namespace astro;
using namespace catalogo;

namespace corrida {

bool pasa_filtro(const observacion& obs, const lugar_gm& lugar,
                 const parametros_corrida& parametros) {
  // The right ascension limits must ascend: a sector from 23 to 1 hours admits nothing. A NaN
  // quantity fails its comparison, so that date goes unlisted.
  return obs.elongacion > elongacion_minima &&
         obs.magnitud_calculada < parametros.limite_magnitud &&
         parametros.ar_minima < lugar.ascension_recta &&
         lugar.ascension_recta < parametros.ar_maxima &&
         parametros.dec_minima < lugar.declinacion && lugar.declinacion < parametros.dec_maxima;
}

}  // namespace corrida
