// The element field files: one file per element, one value per line; line N
// of every file belongs to comet number N.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogo/numeros_archivo.h"
#include "sesion/reemplazo.h"

namespace catalogo {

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
inline constexpr sesion::archivo_reemplazado catalogo_completo[] = {
    {numero_nombre, archivo_nombre},   {numero_peri, archivo_peri},
    {numero_nodo, archivo_nodo},       {numero_inclina, archivo_inclina},
    {numero_campo_q, archivo_campo_q}, {numero_campo_e, archivo_campo_e},
    {numero_año, archivo_año},         {numero_mes, archivo_mes},
    {numero_dia, archivo_dia},         {numero_magnitud, archivo_magnitud},
    {numero_tp, archivo_tp},
};

// What importar_mpc keeps beside the catalogue and the run never reads: the
// slope K of each comet's magnitude law as the list publishes it, and the
// epoch of its orbit (AAAAMMDD); one line per comet, an empty line where the
// list leaves the value blank. Menu choices 1 to 3 leave them alone.
inline constexpr std::string_view archivo_pendiente = "pendiente.txt";
inline constexpr std::string_view archivo_epoca = "epoca.txt";

// The set importar_mpc rewrites: the whole catalogue and those two files.
inline constexpr sesion::archivo_reemplazado catalogo_mpc[] = {
    {numero_nombre, archivo_nombre},   {numero_peri, archivo_peri},
    {numero_nodo, archivo_nodo},       {numero_inclina, archivo_inclina},
    {numero_campo_q, archivo_campo_q}, {numero_campo_e, archivo_campo_e},
    {numero_año, archivo_año},         {numero_mes, archivo_mes},
    {numero_dia, archivo_dia},         {numero_magnitud, archivo_magnitud},
    {numero_tp, archivo_tp},           {numero_pendiente, archivo_pendiente},
    {numero_epoca, archivo_epoca},
};

// The host names (UTF-8) of the files of `catalogo_mpc` in the current
// folder: what the companion commands read of the catalogue, and so never
// write over.
std::vector<std::string> rutas_del_catalogo();

// `nombre` as "nombre.txt" holds it, so that the lookup reads it back as one
// value: each comma becomes ";" and each double quote "'" (a comma splits a
// line into two values, a leading quote joins lines), each CR or LF a blank
// (a CR ends a value, an LF before the line end joins the next line). Menu
// choice 1 and importar_mpc write every name this way.
std::string nombre_para_catalogo(std::string_view nombre);

// The values of the field files that a run has looked up so far, each file
// read whole, and every value delimited and converted, at its first lookup.
// A run writes no field file, so what was read then is what every later
// lookup of the run would read; a file edited during the run is not seen by
// it. Only the values are kept (texts for "nombre.txt", doubles for the
// others), not the files' bytes.
struct valores_de_archivo {
  std::string nombre_archivo;
  bool de_texto = false;  // read as texts (`textos`) or as numbers (`numeros`)
  std::vector<double> numeros;
  std::vector<std::string> textos;
};
struct campos_leidos {
  std::vector<valores_de_archivo> archivos;
};

// The number of text values in `nombre_archivo`, read through `numero_campo`
// to its end: for "nombre.txt", the number of comets of the catalogue. Stops
// with the file layer's errors, naming the file.
int valores_de_texto(std::string_view nombre_archivo);

// Stores value number `numero_cometa` of the file `nombre_archivo` into
// `campo`; a file with no such value leaves `campo` as it was. The float form
// rounds the value to single precision when it stores it (6 "Overflow" when
// it is too large for a single).
//
// 1. The first lookup of a file in `leidos` opens it as `numero_campo`,
//    reads it to its end and closes it; the value is stored when it is read,
//    so a failure before it, at it or after it stops the program in file
//    order (53 "File not found" for a missing file, the value reader's
//    errors for a bad value), as a full pass over the file does.
// 2. Every later lookup in `leidos` takes the value from what was read, and
//    opens nothing.
// 3. The comet number is compared for exact equality with the value's
//    number: a fractional comet number matches no value.
// 4. The text form says whether the file has value number `numero_cometa`.
bool leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                std::string& campo);
void leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                double& campo);
void leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                float& campo);

// One lookup on its own: the file is read whole, as at a first lookup, and
// nothing is kept.
void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo);
void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo);

}  // namespace catalogo
