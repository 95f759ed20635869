#include "observador/cifras.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "sesion/texto.h"

using namespace sesion;
using namespace astro;

namespace observador {

namespace {

// The longest Spanish constellation name, in characters.
std::size_t ancho_constelacion() {
  static const std::size_t ancho = [] {
    std::size_t a = 0;
    for (const constelacion& c : constelaciones)
      a = std::max(a, ancho_utf8(std::string(c.espanol)));
    return a;
  }();
  return ancho;
}

}  // namespace

double angulo_redondo(double grados) { return std::fmod(std::round(grados), 360) + 0.0; }

double entero_redondo(double valor) {
  double r = std::round(valor);
  return r == 0 ? 0.0 : r;
}

std::string rellenar(const std::string& t, std::size_t ancho) {
  std::size_t a = ancho_utf8(t);
  return a >= ancho ? t : t + std::string(ancho - a, ' ');
}

std::string texto_ar(double horas) {
  double minutos = std::round(horas * 600) / 10;
  if (minutos >= 1440) minutos -= 1440;
  return formato("%02dh%04.1fm", int(minutos / 60), std::fmod(minutos, 60));
}

std::string texto_dec(double grados) {
  long minutos = std::lround(std::fabs(grados) * 60);
  return formato("%c%02ld\u00b0%02ld'", grados < 0 ? '-' : '+', minutos / 60, minutos % 60);
}

std::string nombre_constelacion(const constelacion* c) {
  return rellenar(c ? std::string(c->espanol) : "", ancho_constelacion());
}

std::size_t ancho_utf8(const std::string& texto) { return caracteres_utf8(texto); }

void anadir_fijo(std::string& t, double valor, int decimales) {
  char b[400];  // any double in fixed notation with a few decimals
  auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, decimales);
  t.append(b, r.ptr);
}

}  // namespace observador
