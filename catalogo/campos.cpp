// The lookup of one comet's value in an element field file.
#include "catalogo/campos.h"

#include "sesion/archivos.h"
#include "sesion/aritmetica.h"

namespace {

// Field files are read as file number 2; during a run number 1 is the log.
constexpr int archivo_campo = 2;

// Reads every value of `nombre_archivo` with `leer` and hands value number
// `numero_cometa` to `guardar`.
//
// 1. The counter is a double compared for exact equality, as the comet
//    number is; a fractional comet number matches no value.
// 2. The file is read to its end even after the match, and closed before
//    returning; at most one value matches, and nothing is stored without one.
template <class Leer, class Guardar>
void buscar_valor(std::string_view nombre_archivo, double numero_cometa, Leer leer,
                  Guardar guardar) {
  double contador = 1;
  abrir_archivo(nombre_archivo, archivo_campo, modo_apertura::lectura);
  while (!fin_de_archivo(archivo_campo)) {
    if (contador == numero_cometa)
      guardar(leer());
    else
      leer();
    contador = contador + 1;
  }
  cerrar_archivo(archivo_campo);
}

double leer_doble() { return leer_valor(archivo_campo, precision::doble); }

}  // namespace

void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo) {
  buscar_valor(
      nombre_archivo, numero_cometa, [] { return leer_valor_texto(archivo_campo); },
      [&](std::string valor) { campo = std::move(valor); });
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo) {
  buscar_valor(nombre_archivo, numero_cometa, leer_doble, [&](double valor) { campo = valor; });
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo) {
  // The value is read as a double and rounded to single precision when stored
  // (6 "Overflow" when it is too large for a single).
  buscar_valor(nombre_archivo, numero_cometa, leer_doble,
               [&](double valor) { campo = a_simple(valor); });
}
