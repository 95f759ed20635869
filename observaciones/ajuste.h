// One comet's observations reduced and fitted: each record's distances and
// reduced magnitude, the values fitted (one per observer and night) and the
// law of each side of perihelion.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/elementos.h"
#include "catalogo/observacion_brillo.h"
#include "cielo/distancias.h"
#include "cielo/ley_fotometrica.h"
#include "observaciones/opciones.h"

namespace observaciones {

// What became of one record.
enum class uso_registro {
  ajuste,      // its value was fitted
  rechazada,   // its value was left out by the clipping
  metodo,      // a method not asked for (--metodos)
  limite,      // an upper limit "["
  incierta,    // ":" without --inciertas
  sin_lugar,   // the orbit solver cannot place the comet then
  otro_tramo,  // the side --tramo leaves out
  sin_ajuste,  // its side had too few values to fit
};

// The word the residuals' file writes for a use.
std::string_view texto_de_uso(uso_registro u);

struct observacion_reducida {
  const catalogo::observacion_brillo* registro = nullptr;
  tramo_ajuste tramo = tramo_ajuste::todo;  // its side
  std::optional<cielo::distancias_cometa> distancias;
  double reducida = 0;            // m - 5 log10 Delta
  std::optional<double> residuo;  // from its side's law
  uso_registro uso = uso_registro::sin_ajuste;
};

// One side's fit.
struct ajuste_de_tramo {
  tramo_ajuste tramo = tramo_ajuste::todo;
  std::size_t leidas = 0;                  // records of the comet on this side
  std::size_t valores = 0;                 // observer-night means offered to the fit
  std::optional<cielo::ley_ajustada> ley;  // none: fewer than 5 values
  double r_min = 0, r_max = 0;             // AU, of the values used
  double desde = 0, hasta = 0;             // Julian days (UT) of the first and last record used
  double ultima = 0;                       // Julian day of the side's latest record
};

struct ajuste_de_cometa {
  int numero = 0;                  // in the catalogue
  bool bajo_planetas = false;      // distances from the orbit carried under the planets
  std::string motivo_dos_cuerpos;  // why not, when the comet has an epoch; empty otherwise
  std::string nombre;              // UTF-8
  double perihelio = 0;            // Julian day
  double k_catalogo = 4;           // its slope K = n in the catalogue (pendiente.txt, or 4)
  std::vector<observacion_reducida> observaciones;
  std::vector<ajuste_de_tramo> tramos;  // in the order antes, despues (or the one asked)
};

// A comet's orbit: its catalogue elements and, when "epoca.txt" gives it,
// the epoch at which they osculate.
struct orbita_catalogo {
  astro::elementos_cometa elementos;
  std::optional<double> epoca;  // Julian day, TT; none: two-body places
};

// Reduces and fits the records `registros` of the comet with the orbit
// `orbita` (named `nombre`, numbered `numero`, slope `k` in the catalogue)
// by the options `o`.
//  1. A record's instant, UT, is taken for UTC and turned to TT as
//     visibilidad turns its instants (`dia_juliano_tt`).
//  2. With an epoch, each record's distances come from the elements carried
//     under the planets to its instant (`orbitas_perturbadas`, as
//     visibilidad's nights); without one, or where the carrying fails (said
//     in `motivo_dos_cuerpos`), from the catalogue's elements.
ajuste_de_cometa ajustar_cometa(const orbita_catalogo& orbita, int numero,
                                const std::string& nombre, double k,
                                const std::vector<const catalogo::observacion_brillo*>& registros,
                                const opciones_observaciones& o);

// The name of a side in the outputs: "antes", "despu\u00e9s", "todo" (UTF-8).
std::string_view texto_de_tramo(tramo_ajuste t);

}  // namespace observaciones
