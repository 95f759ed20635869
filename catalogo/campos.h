// The element field files: one file per element, one value per line; line N
// of every file belongs to comet number N.
#pragma once

#include <string>
#include <string_view>

#include "catalogo/numeros_archivo.h"
#include "sesion/reemplazo.h"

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

// The whole catalogue as one set that menu choice 1 and importar_mpc
// rewrite: the ten field files and "tp.txt", each under the number that menu
// choice 1 writes it with.
inline constexpr archivo_reemplazado catalogo_completo[] = {
    {numero_nombre, archivo_nombre},   {numero_peri, archivo_peri},
    {numero_nodo, archivo_nodo},       {numero_inclina, archivo_inclina},
    {numero_campo_q, archivo_campo_q}, {numero_campo_e, archivo_campo_e},
    {numero_año, archivo_año},         {numero_mes, archivo_mes},
    {numero_dia, archivo_dia},         {numero_magnitud, archivo_magnitud},
    {numero_tp, archivo_tp},
};

// `nombre` as "nombre.txt" holds it, so that the lookup reads it back as one
// value: each comma becomes ";" and each double quote "'" (a comma splits a
// line into two values, a leading quote joins lines), each CR or LF a blank
// (a CR ends a value, an LF before the line end joins the next line). Menu
// choice 1 and importar_mpc write every name this way.
std::string nombre_para_catalogo(std::string_view nombre);

// Reads the whole file `nombre_archivo` (opened as `numero_campo`) and stores
// its value number `numero_cometa` into `campo`; a file with no such value
// leaves `campo` as it was. A missing file stops with 53 "File not found".
// The float form rounds the value read to single precision.
void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo);
