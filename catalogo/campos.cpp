// The lookup of one comet's value in an element field file.
#include "catalogo/campos.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "sesion/archivos.h"
#include "sesion/aritmetica.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"

using namespace sesion;

namespace catalogo {

namespace {

// The values of `nombre_archivo` read as texts or as numbers, or null before
// its first lookup.
const valores_de_archivo* ya_leido(const campos_leidos& leidos, std::string_view nombre_archivo,
                                   bool de_texto) {
  for (const valores_de_archivo& a : leidos.archivos)
    if (a.nombre_archivo == nombre_archivo && a.de_texto == de_texto) return &a;
  return nullptr;
}

// Stores `valor`, value number `numero` of `nombre_archivo`, by `guardar`; a
// failure of the storing itself (a value too large for a single) names the
// file and the value.
template <class Valor, class Guardar>
void guardar_nombrado(std::string_view nombre_archivo, double numero, const Valor& valor,
                      Guardar guardar) {
  nombrando(
      [&] {
        return nombre_en_disco(nombre_archivo) + ", valor " +
               std::to_string(static_cast<long long>(numero));
      },
      [&] { guardar(valor); });
}

// Hands value number `numero_cometa` of `nombre_archivo` to `guardar`.
//
// 1. At the first lookup the file is read through the numbered files with
//    `leer`, value after value to its end, and closed; the counter is a
//    double compared for exact equality, as the comet number is, and the
//    match is stored when it is read. The values are then kept in `leidos`.
// 2. Later lookups take value N from what was kept: the same values, and
//    nothing to fail but the storing itself.
template <class Valor, class Leer, class Guardar>
bool buscar_valor(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                  std::vector<Valor> valores_de_archivo::*lista, Leer leer, Guardar guardar) {
  const bool de_texto = std::is_same_v<Valor, std::string>;
  if (const valores_de_archivo* a = ya_leido(leidos, nombre_archivo, de_texto)) {
    const std::vector<Valor>& valores = a->*lista;
    const bool hallado = numero_cometa >= 1 && numero_cometa <= double(valores.size()) &&
                         std::floor(numero_cometa) == numero_cometa;
    if (hallado)
      guardar_nombrado(nombre_archivo, numero_cometa,
                       valores[static_cast<std::size_t>(numero_cometa) - 1], guardar);
    return hallado;
  }
  valores_de_archivo nuevo;
  nuevo.nombre_archivo = nombre_archivo;
  nuevo.de_texto = de_texto;
  std::vector<Valor>& valores = nuevo.*lista;
  double contador = 1;
  bool hallado = false;
  abrir_archivo(nombre_archivo, numero_campo, modo_apertura::lectura);
  while (!fin_de_archivo(numero_campo)) {
    valores.push_back(leer());
    if (contador == numero_cometa) {
      guardar_nombrado(nombre_archivo, numero_cometa, valores.back(), guardar);
      hallado = true;
    }
    contador = contador + 1;
  }
  cerrar_archivo(numero_campo);
  valores.shrink_to_fit();
  leidos.archivos.push_back(std::move(nuevo));
  return hallado;
}

std::string leer_texto() { return leer_valor_texto(numero_campo); }
double leer_doble() { return leer_valor(numero_campo, precision::doble); }

}  // namespace

bool leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                std::string& campo) {
  return buscar_valor(leidos, nombre_archivo, numero_cometa, &valores_de_archivo::textos,
                      leer_texto, [&](const std::string& valor) { campo = valor; });
}

void leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                double& campo) {
  buscar_valor(leidos, nombre_archivo, numero_cometa, &valores_de_archivo::numeros, leer_doble,
               [&](double valor) { campo = valor; });
}

void leer_campo(campos_leidos& leidos, std::string_view nombre_archivo, double numero_cometa,
                float& campo) {
  // The value is kept as the double read and rounded to single precision
  // when stored, so a value too large for a single stops the lookup of its
  // own comet only.
  buscar_valor(leidos, nombre_archivo, numero_cometa, &valores_de_archivo::numeros, leer_doble,
               [&](double valor) { campo = a_simple(valor); });
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, std::string& campo) {
  campos_leidos solo_esta;
  leer_campo(solo_esta, nombre_archivo, numero_cometa, campo);
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, double& campo) {
  campos_leidos solo_esta;
  leer_campo(solo_esta, nombre_archivo, numero_cometa, campo);
}

void leer_campo(std::string_view nombre_archivo, double numero_cometa, float& campo) {
  campos_leidos solo_esta;
  leer_campo(solo_esta, nombre_archivo, numero_cometa, campo);
}

int valores_de_texto(std::string_view nombre_archivo) {
  int valores = 0;
  abrir_archivo(nombre_archivo, numero_campo, modo_apertura::lectura);
  while (!fin_de_archivo(numero_campo)) {
    saltar_valor_texto(numero_campo);
    ++valores;
  }
  cerrar_archivo(numero_campo);
  return valores;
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

std::vector<std::string> rutas_del_catalogo() {
  std::vector<std::string> rutas;
  for (const sesion::archivo_reemplazado& a : catalogo_mpc)
    rutas.push_back(cp437_a_utf8(a.nombre_archivo));
  return rutas;
}

}  // namespace catalogo
