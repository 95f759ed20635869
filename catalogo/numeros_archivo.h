// The numbers under which the program opens its files, in one place.
#pragma once

namespace catalogo {

// During a run: the log `EFC2000.DAT`, open for appending from the set-up
// dialog to the end, and the field file of a lookup, one at a time.
inline constexpr int registro_efemerides = 1;
inline constexpr int numero_campo = 2;

// The catalogue tools: the source list, and each output by the value it
// receives. Menu choice 3 writes its side files under the numbers of the
// same values ("p8.txt" as 3, like "peri.txt"), and three more.
inline constexpr int numero_fuente = 2;
inline constexpr int numero_nombre = 1;
inline constexpr int numero_peri = 3;
inline constexpr int numero_nodo = 4;
inline constexpr int numero_inclina = 5;
inline constexpr int numero_campo_q = 6;
inline constexpr int numero_campo_e = 7;
inline constexpr int numero_año = 8;
inline constexpr int numero_mes = 9;
inline constexpr int numero_dia = 10;
inline constexpr int numero_magnitud = 11;
inline constexpr int numero_tp = 12;
inline constexpr int numero_y5 = 13;
inline constexpr int numero_s8 = 14;
inline constexpr int numero_g8 = 15;
// importar_mpc's two files that the run never reads.
inline constexpr int numero_pendiente = 16;
inline constexpr int numero_epoca = 17;

}  // namespace catalogo
