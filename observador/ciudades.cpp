#include "observador/ciudades.h"

#include <cctype>
#include <sstream>

#include "sesion/archivos_enteros.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace cielo;

namespace observador {

namespace {

// `t` in lower case (`minusculas`), with the zone names' "_" as blanks.
std::string minusculas_sin_rayas(const std::string& t) {
  std::string s = minusculas(t);
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

// One signed angle of `cifras_grados` digits of degrees, then two of minutes
// and maybe two of seconds, from `t` at `p`; advances `p`.
bool leer_angulo_iso(const std::string& t, std::size_t& p, int cifras_grados, double& grados) {
  if (p >= t.size() || (t[p] != '+' && t[p] != '-')) return false;
  const double signo = t[p] == '-' ? -1 : 1;
  std::size_t fin = p + 1;
  while (fin < t.size() && std::isdigit(static_cast<unsigned char>(t[fin]))) ++fin;
  const std::size_t n = fin - p - 1;
  if (n != std::size_t(cifras_grados) + 2 && n != std::size_t(cifras_grados) + 4) return false;
  const std::string c = t.substr(p + 1, n);
  double valor =
      std::stoi(c.substr(0, cifras_grados)) + std::stoi(c.substr(cifras_grados, 2)) / 60.0;
  if (n == std::size_t(cifras_grados) + 4)
    valor += std::stoi(c.substr(cifras_grados + 2, 2)) / 3600.0;
  grados = signo * valor;
  p = fin;
  return true;
}

}  // namespace

// The largest table of cities read, bytes: tzdata's is some 18 KB.
constexpr std::size_t bytes_maximos_de_ciudades = 1 << 20;

std::string ruta_de_ciudades() { return carpeta_de_zonas() + "/zone1970.tab"; }

bool leer_iso_6709(const std::string& texto, sitio& s) {
  std::size_t p = 0;
  sitio leido;
  if (!leer_angulo_iso(texto, p, 2, leido.latitud) ||
      !leer_angulo_iso(texto, p, 3, leido.longitud) || p != texto.size())
    return false;
  s = leido;
  return true;
}

std::optional<ciudad_de_zona> buscar_ciudad(const std::string& nombre, std::string* motivo) {
  std::string tabla;
  const std::string no_leida =
      leer_archivo_acotado(ruta_de_ciudades(), bytes_maximos_de_ciudades, tabla);
  if (motivo) *motivo = no_leida;
  std::istringstream f(tabla);
  const std::string buscado = minusculas_sin_rayas(nombre);
  for (std::string linea; std::getline(f, linea);) {
    if (linea.empty() || linea.front() == '#') continue;
    const std::size_t a = linea.find('\t'), b = linea.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    const std::string zona = linea.substr(b + 1, linea.find('\t', b + 1) - b - 1);
    const std::string ciudad = zona.substr(zona.rfind('/') + 1);
    if (minusculas_sin_rayas(zona) != buscado && minusculas_sin_rayas(ciudad) != buscado) continue;
    ciudad_de_zona c{zona, {}};
    if (leer_iso_6709(linea.substr(a + 1, b - a - 1), c.lugar)) return c;
  }
  return std::nullopt;
}

}  // namespace observador
