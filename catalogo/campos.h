// The element field files: one file per element, one value per line; line N
// of every file belongs to comet number N.
#pragma once

#include <string>
#include <string_view>

// The field files' names (CP437).
inline constexpr std::string_view archivo_nombre = "nombre.txt";
inline constexpr std::string_view archivo_peri = "peri.txt";
inline constexpr std::string_view archivo_nodo = "nodo.txt";
inline constexpr std::string_view archivo_inclina = "inclina.txt";
inline constexpr std::string_view archivo_campo_e = "campo_e.txt";
inline constexpr std::string_view archivo_campo_q = "campo_q.txt";
inline constexpr std::string_view archivo_magnitud = "magnitud.txt";
inline constexpr std::string_view archivo_año = "a\xA4o.txt";
inline constexpr std::string_view archivo_mes = "mes.txt";
inline constexpr std::string_view archivo_dia = "dia.txt";
inline constexpr std::string_view archivo_tp = "tp.txt";

// Reads the whole file `nombre_archivo` (opened as file number 2) and stores
// its value number `numero_cometa` into `campo`; a file with no such value
// leaves `campo` as it was. A missing file stops with 53 "File not found".
// The float form rounds the value read to single precision.
void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo);
