#include "catalogo/laterales.h"

#include <charconv>
#include <cmath>

#include "astro/magnitud.h"
#include "catalogo/campos.h"
#include "sesion/archivos.h"
#include "sesion/archivos_enteros.h"
#include "sesion/errores.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;

namespace catalogo {

namespace {

// The lines of `archivo`, or nothing when it is missing (`ausente`) or
// cannot be read.
std::optional<std::vector<std::string>> lineas_del_archivo(std::string_view archivo,
                                                           bool& ausente) {
  std::string bytes;
  const lectura_registro l = leer_archivo(std::string(archivo), bytes);
  ausente = l == lectura_registro::ausente;
  if (l != lectura_registro::leido) return std::nullopt;
  return lineas_de(bytes);
}

}  // namespace

std::vector<std::string> lineas_de(std::string_view bytes) {
  std::vector<std::string> lineas;
  std::size_t ini = 0;
  while (ini < bytes.size()) {
    std::size_t fin = bytes.find('\n', ini);
    if (fin == std::string_view::npos) fin = bytes.size();
    std::string l(bytes.substr(ini, fin - ini));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lineas.push_back(std::move(l));
    ini = fin + 1;
  }
  return lineas;
}

bool numero_decimal(const std::string& texto, double& valor) {
  std::string t = recortar(texto);
  std::string_view cifras = t;
  if (!cifras.empty() && (cifras[0] == '+' || cifras[0] == '-')) cifras.remove_prefix(1);
  const auto punto = cifras.find('.');
  const std::string_view entera = cifras.substr(0, punto);
  const std::string_view fraccion =
      punto == std::string_view::npos ? std::string_view() : cifras.substr(punto + 1);
  if (entera.empty() && fraccion.empty()) return false;
  if ((!entera.empty() && !solo_cifras(entera)) || (!fraccion.empty() && !solo_cifras(fraccion)))
    return false;
  if (t[0] == '+') t.erase(0, 1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), valor, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(valor);
}

pendientes_catalogo leer_pendientes(int cometas) {
  pendientes_catalogo p;
  bool ausente = false;
  const auto lineas = lineas_del_archivo(archivo_pendiente, ausente);
  if (!lineas) {
    if (!ausente) p.motivo = "pendiente.txt no se puede leer";
    return p;
  }
  if (lineas->size() != std::size_t(cometas)) {
    p.motivo = "pendiente.txt tiene " + std::to_string(lineas->size()) + " l\u00edneas y el " +
               "cat\u00e1logo " + std::to_string(cometas) + " cometas";
    return p;
  }
  for (std::size_t n = 0; n < lineas->size(); ++n) {
    double k = pendiente_de_la_corrida;
    if (recortar((*lineas)[n]).empty()) {
      ++p.en_blanco;
    } else if (!numero_decimal((*lineas)[n], k)) {
      p.motivo = "pendiente.txt, l\u00ednea " + std::to_string(n + 1) + ": \"" + (*lineas)[n] +
                 "\" no es un n\u00famero";
      p.k.clear();
      p.en_blanco = 0;
      return p;
    }
    p.k.push_back(k);
  }
  p.de_la_lista = true;
  return p;
}

double pendiente_de(const pendientes_catalogo& p, int numero) {
  // Comet 1 is at index 0. A number outside the list gets the run's slope instead of reading past
  // the vector.
  if (!p.de_la_lista || numero < 1 || std::size_t(numero) > p.k.size())
    return pendiente_de_la_corrida;
  return p.k[std::size_t(numero) - 1];
}

std::optional<double> epoca_de_texto(const std::string& aaaammdd) {
  const std::string t = recortar(aaaammdd);
  fecha_calendario f;
  if (t.size() != 8 || !solo_cifras(t) ||
      leer_fecha_iso(t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2), f) !=
          lectura_de_fecha::valida)
    return std::nullopt;
  return fecha_a_juliana(f.año, f.mes, f.dia);
}

epocas_catalogo leer_epocas(int cometas) {
  epocas_catalogo e;
  bool ausente = false;
  const auto lineas = lineas_del_archivo(archivo_epoca, ausente);
  if (!lineas) {
    if (!ausente) e.motivo = "epoca.txt no se puede leer; ning\u00fan cometa tiene \u00e9poca";
    return e;
  }
  if (lineas->size() != std::size_t(cometas)) {
    e.motivo = "epoca.txt tiene " + std::to_string(lineas->size()) + " l\u00edneas y el " +
               "cat\u00e1logo " + std::to_string(cometas) +
               " cometas; ning\u00fan cometa tiene \u00e9poca";
    return e;
  }
  std::size_t malas = 0;
  for (std::size_t n = 0; n < lineas->size(); ++n) {
    const std::string& linea = (*lineas)[n];
    std::optional<double> epoca = epoca_de_texto(linea);
    if (!epoca && !recortar(linea).empty() && malas++ == 0)
      e.motivo = "epoca.txt, l\u00ednea " + std::to_string(n + 1) + ": \"" + linea +
                 "\" no es una fecha AAAAMMDD";
    e.epoca.push_back(epoca);
  }
  if (malas == 1) e.motivo += "; ese cometa no tiene \u00e9poca";
  if (malas > 1)
    e.motivo += " (y " + std::to_string(malas - 1) + (malas == 2 ? " l\u00ednea" : " l\u00edneas") +
                " m\u00e1s); esos cometas no tienen \u00e9poca";
  return e;
}

std::vector<std::string> nombres_de_cometas() {
  std::vector<std::string> nombres;
  try {
    const int cuantos = valores_de_texto(archivo_nombre);
    // One lookup state serves the whole loop, so the lookups after the first can use what it
    // already holds.
    campos_leidos leidos;
    std::string nombre;
    for (int n = 1; n <= cuantos; ++n) {
      leer_campo(leidos, archivo_nombre, n, nombre);
      nombres.push_back(nombre);
    }
  } catch (const error_de_ejecucion&) {
    cerrar_todos();
    nombres.clear();
  }
  return nombres;
}

}  // namespace catalogo
