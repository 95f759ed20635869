#include "catalogo/nombres_cometas.h"

#include "sesion/texto.h"

using namespace sesion;

namespace catalogo {

namespace {

// Whether `b` names `nombre` whole (both in lower case): the name, its
// designation or its proper name: "2p/encke" is named by "2p" and "encke",
// "c/2024 j3 (atlas)" by "c/2024 j3" and "atlas".
bool nombrado_entero(const std::string& nombre, const std::string& b) {
  if (nombre == b) return true;
  const std::string_view designacion = designacion_del_nombre(nombre);
  if (designacion == b) return true;
  std::string_view propio = std::string_view(nombre).substr(designacion.size());
  if (propio.starts_with("/"))
    propio.remove_prefix(1);
  else if (propio.starts_with(" (") && propio.ends_with(")"))
    propio = propio.substr(2, propio.size() - 3);
  else
    return false;
  return !propio.empty() && propio == b;
}

}  // namespace

std::optional<std::size_t> elegir_cometa(const std::string& buscado,
                                         const std::vector<int>& numeros,
                                         const std::vector<std::string>& nombres,
                                         std::string& error) {
  long long numero = 0;
  if (leer_entero_estricto(buscado, numero)) {
    for (std::size_t k = 0; k < numeros.size(); ++k)
      if (numeros[k] == numero) return k;
    error = "el cat\u00e1logo no tiene el cometa " + buscado + " (tiene " +
            std::to_string(numeros.size()) + ")";
    return std::nullopt;
  }
  // Capital and small letters alike; when nothing is found so, accented and
  // plain letters alike too ("munoz" finds "Mu\u00f1oz" unless "Munoz" is there).
  std::vector<std::size_t> enteros, parciales;
  for (std::string (*plegar)(std::string_view) : {&minusculas, &para_buscar}) {
    const std::string b = plegar(buscado);
    for (std::size_t k = 0; k < nombres.size(); ++k) {
      std::string n = plegar(recortar(nombres[k]));
      if (nombrado_entero(n, b)) enteros.push_back(k);
      if (n.find(b) != std::string::npos) parciales.push_back(k);
    }
    if (!parciales.empty()) break;
  }
  const std::vector<std::size_t>& elegidos = enteros.size() == 1 ? enteros : parciales;
  if (elegidos.size() == 1) return elegidos.front();
  if (elegidos.empty()) {
    error = "ning\u00fan cometa del cat\u00e1logo se llama '" + buscado + "'";
  } else {
    error = "'" + buscado + "' nombra " + std::to_string(elegidos.size()) + " cometas:";
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in " " + std::string.
    for (std::size_t k : elegidos)
      error.append(" ")
          .append(std::to_string(numeros[k]))
          .append(" (")
          .append(recortar(nombres[k]))
          .append(k == elegidos.back() ? ")" : "),");
  }
  return std::nullopt;
}

std::string_view designacion_del_nombre(std::string_view nombre) {
  const bool numerado = !nombre.empty() && nombre[0] >= '0' && nombre[0] <= '9';
  return nombre.substr(0, nombre.find(numerado ? "/" : " ("));
}

std::string clave_de_designacion(std::string_view d) {
  std::size_t i = 0;
  while (i < d.size() && cifra_ascii(d[i])) ++i;
  std::string clave;
  if (i > 6) return "";
  if (i > 0) {  // "73P-B", "2I"
    if (i >= d.size() || (d[i] != 'P' && d[i] != 'D' && d[i] != 'I')) return "";
    clave = std::to_string(std::stol(std::string(d.substr(0, i))));
    // A record's periodic number is a P/ or D/ comet's: an interstellar
    // comet of the same number keeps its letter, which no record's key has.
    if (d[i] == 'I') clave += 'I';
    d.remove_prefix(i + 1);
  } else {  // "C/1995 O1", "P/2004 V5-A"
    if (d.size() < 2 || d[1] != '/' || !mayuscula_ascii(d[0])) return "";
    d.remove_prefix(2);
    std::size_t blanco = d.find(' ');
    if (blanco == std::string_view::npos || blanco > 5 || !solo_cifras(d.substr(0, blanco)))
      return "";
    std::string año(d.substr(0, blanco));
    d.remove_prefix(blanco + 1);
    if (d.empty() || !mayuscula_ascii(d[0])) return "";
    std::size_t j = 1;
    while (j < d.size() && cifra_ascii(d[j])) ++j;
    if (j == 1 || j > 5) return "";
    clave = año + d[0] + std::to_string(std::stol(std::string(d.substr(1, j - 1))));
    d.remove_prefix(j);
  }
  if (d.empty()) return clave;
  if (d[0] != '-' || d.size() < 2) return "";
  for (char c : d.substr(1))
    if (!mayuscula_ascii(c)) return "";
  return clave + std::string(d);
}

}  // namespace catalogo
