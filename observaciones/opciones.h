// The command line of `observaciones`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogo/observacion_brillo.h"
#include "sesion/orden.h"

namespace observaciones {

// Which side of perihelion a fit takes.
enum class tramo_ajuste { antes, despues, todo };

struct opciones_observaciones {
  std::string archivo;                              // the ICQ records ("-": standard input)
  std::optional<std::string> cometa;                // one comet: its number or (part of) its name
  std::string metodos{catalogo::metodos_visuales};  // the magnitude methods fitted
  bool inciertas = false;                           // ":" values fitted too
  std::optional<tramo_ajuste> tramo;                // none: before and after perihelion, each
  bool csv = false;
  std::optional<std::string> residuos;  // each observation's residual, written to this file
  bool escribir = false;                // the fitted H and K into the catalogue
};

struct lectura_de_opciones {
  opciones_observaciones opciones;
  sesion::linea_leida linea;  // its error (empty when the line is right), --help, --version
};

// The options of `argumentos` (without the program's name).
lectura_de_opciones leer_opciones(const std::vector<std::string>& argumentos);

// The command's table: its options and its help.
const sesion::orden& orden_observaciones();

}  // namespace observaciones
