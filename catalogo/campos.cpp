// The lookup of one comet's value in an element field file.
#include "catalogo/campos.h"

#include "sesion/archivos.h"
#include "sesion/aritmetica.h"

namespace {

// Reads every value of `nombre_archivo` with `leer` and hands value number
// `numero_cometa` to `guardar`.
//
// 1. The counter is a double compared for exact equality, as the comet
//    number is; a fractional comet number matches no value.
// 2. The file is read to its end even after the match, and closed before
//    returning; at most one value matches, and nothing is stored without one.
// 3. The other values are read and dropped (`saltar`), with the same errors.
template <class Leer, class Saltar, class Guardar>
void buscar_valor(std::string_view nombre_archivo, double numero_cometa, Leer leer, Saltar saltar,
                  Guardar guardar) {
  double contador = 1;
  abrir_archivo(nombre_archivo, numero_campo, modo_apertura::lectura);
  while (!fin_de_archivo(numero_campo)) {
    if (contador == numero_cometa)
      guardar(leer());
    else
      saltar();
    contador = contador + 1;
  }
  cerrar_archivo(numero_campo);
}

double leer_doble() { return leer_valor(numero_campo, precision::doble); }
void saltar_doble() { saltar_valor(numero_campo, precision::doble); }

}  // namespace

void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo) {
  buscar_valor(
      nombre_archivo, numero_cometa, [] { return leer_valor_texto(numero_campo); },
      [] { saltar_valor_texto(numero_campo); },
      [&](std::string valor) { campo = std::move(valor); });
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo) {
  buscar_valor(nombre_archivo, numero_cometa, leer_doble, saltar_doble,
               [&](double valor) { campo = valor; });
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo) {
  // The value is read as a double and rounded to single precision when stored
  // (6 "Overflow" when it is too large for a single).
  buscar_valor(nombre_archivo, numero_cometa, leer_doble, saltar_doble,
               [&](double valor) { campo = a_simple(valor); });
}

std::string nombre_para_catalogo(std::string_view nombre) {
  std::string t(nombre);
  for (char& c : t) {
    if (c == ',') c = ';';
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return t;
}
