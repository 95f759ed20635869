// The command kit's readers of dates: an option's AAAA-MM-DD day and its
// DESDE:HASTA span, refused with the calendar's wording.
#pragma once

#include <optional>

#include "astro/calendario.h"
#include "sesion/orden.h"

namespace astro {

// A day AAAA-MM-DD (as `fecha_de_texto` reads it); `dada`, when given, is
// set too.
sesion::valor_opcion fecha(fecha_calendario& destino, bool* dada = nullptr);
sesion::valor_opcion fecha(std::optional<fecha_calendario>& destino);

// A span DESDE:HASTA of two such days, DESDE not after HASTA (as
// `intervalo_de_texto` reads it); `dado`, when given, is set too.
sesion::valor_opcion intervalo(fecha_calendario& desde, fecha_calendario& hasta,
                               bool* dado = nullptr);

}  // namespace astro
