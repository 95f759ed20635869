// The finder charts' stars: datos/estrellas_tycho2.bin, every star of the
// Tycho-2 catalogue to V 11.00 (derived by scripts/derivar_tycho2.py), read
// by zones of about a square degree, so that a chart reads only the part of
// the sky it draws, and only the layer of the bright stars (to V 8) when it
// goes no deeper. The file's layout is in docs/formatos.md.
//
// Angles in degrees, J2000 on the ICRS: right ascension 0..360,
// declination -90..90.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "dibujo/cielo_datos.h"

namespace dibujo {

// The program's star file among its own files (sesion::ruta_propia).
inline constexpr const char* archivo_de_estrellas = "datos/estrellas_tycho2.bin";

// A star file that cannot be read, or whose bytes are not those written:
// what() says which file and why, in the user's words.
struct estrellas_ilegibles : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A star file's header and index, read and checked once.
struct indice_estrellas {
  std::string ruta;
  std::uint32_t estrellas = 0;
  double magnitud_maxima = 0;                // the file's faintest star, V
  std::vector<std::int32_t> topes_capas;     // each layer's faintest V, hundredths
  std::uint32_t celdas_total = 0;            // of the sky, in each layer
  std::vector<std::uint16_t> celdas;         // the cells of each band, south first
  std::vector<std::uint32_t> primera_celda;  // of each band, and the total after the last
  // Each zone's first star, and the total after the last; each zone's
  // records' CRC-32. A zone: the stars of one layer in one cell, zone
  // capa * celdas_total + celda.
  std::vector<std::uint32_t> inicios;
  std::vector<std::uint32_t> crc;
  std::uint64_t desde_registros = 0;  // the byte where the first star's record begins
};

// The header and index of the star file `ruta`, their CRC-32 checked.
// Throws estrellas_ilegibles.
indice_estrellas abrir_estrellas(const std::string& ruta);

// The program's star file, opened on first use (and again on each use
// while it fails). Throws estrellas_ilegibles.
const indice_estrellas& estrellas_del_programa();

// The program's star file opened: empty, else why it cannot be (the
// message of estrellas_ilegibles), for a command to say before it draws.
std::string error_de_estrellas();

// The stars within `radio` degrees of (ar0, dec0) to magnitude `limite`,
// at `anos` Julian years after J2000 (each moved by its proper motion
// along the sphere), by declination, south first. Notes:
//  1. Each cell read has its CRC-32 checked; a cell that fails, or a file
//     cut short, throws estrellas_ilegibles.
//  2. A star's place is within 0.03" of the catalogue's in each
//     coordinate, its V rounded to the hundredth.
std::vector<estrella_catalogo> estrellas_en_casquete(const indice_estrellas& indice, double ar0,
                                                     double dec0, double radio, double limite,
                                                     double anos);

// Julian years from J2000 to the Julian day `dia_juliano` (TT).
double anos_desde_j2000(double dia_juliano);

// The CRC-32 (ISO-HDLC, as zlib's crc32) of `n` bytes, continuing `crc`.
std::uint32_t crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t n);

}  // namespace dibujo
