// The command line of importar_mpc: its options, their reading and its help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/calendario.h"
#include "mpc/escritura.h"
#include "mpc/seleccion.h"
#include "sesion/orden.h"

namespace mpc {

// What the command line asks for.
struct opciones_importar {
  filtro_mpc filtro;
  bool con_calculable = false;
  astro::fecha_calendario calculable_desde, calculable_hasta;  // whole days
  std::optional<disposicion_elem4> elem4;                      // elem4.txt instead of the catalogue
  bool con_periodo = false;                                    // --periodo given
  bool descargar = false;                                      // fetch the list first
  std::string url;                                             // whence; empty: url_por_omision
  std::optional<double> espera;  // seconds to wait for the folder; none: for ever
  bool forzar = false;  // keep a downloaded list even if shorter or older than the stored one
  std::string lista;    // the list to read ("-": standard input); empty: the stored or bundled one
  bool con_osculacion = false;  // --osculacion given
  bool osculacion_hoy = false;  // --osculacion hoy: today's date, known when the command runs
  astro::fecha_calendario osculacion;  // the day to re-osculate to, 0 h TT (unless hoy)
};

// The options read, or `error` (one line, without the command's name) when
// the command line is wrong.
struct lectura_opciones_importar {
  opciones_importar opciones;
  sesion::linea_leida linea;  // its error (one line, without the command's name), --help, --version
};

// Reads the arguments after the command's name by the command kit's rules.
// Notes:
//  1. --nombre and --designacion may be given several times (a comet is
//     kept when any of them matches).
//  2. Each value is read by its row of the command's table, by the kit's
//     readers of its kind: --h-max and --magnitud-max a plain decimal
//     number; dates AAAA-MM-DD, days of the calendar (2027-02-31 is
//     refused).
//  3. --osculacion takes AAAA-MM-DD or "hoy".
//  4. --periodo goes only with --magnitud-max, --url and --forzar only with
//     --descargar,
//     and --descargar takes no LISTA: the list is the one fetched.
lectura_opciones_importar leer_opciones_importar(const std::vector<std::string>& argumentos);

// The command's table: its options, its help and its argument.
const sesion::orden& orden_importar_mpc();

// The MPC list shipped with the program: share/efemerides/datos/CometEls.txt
// when the running command is installed, else the source tree's
// datos/CometEls.txt (ruta_propia).
std::string lista_por_omision();

}  // namespace mpc
