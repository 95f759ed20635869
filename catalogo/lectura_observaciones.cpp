#include "catalogo/lectura_observaciones.h"

#include <ostream>

#include "catalogo/formato_icq.h"
#include "catalogo/laterales.h"
#include "sesion/archivos_enteros.h"
#include "sesion/orden.h"
#include "sesion/texto.h"

using namespace sesion;

namespace catalogo {

namespace {

// "3, 7, 12", and "..." when `total` passes the numbers given.
std::string numeros_de_linea(const std::vector<std::size_t>& lineas, std::size_t total) {
  std::string t;
  // Appended piece by piece: g++ 12 with link-time optimisation sees a false
  // overflow in "" + std::string.
  for (std::size_t l : lineas) t.append(t.empty() ? "" : ", ").append(std::to_string(l));
  return t.append(total > lineas.size() ? "..." : "");
}

}  // namespace

lectura_observaciones leer_observaciones_brillo(std::string_view bytes) {
  lectura_observaciones l;
  const std::vector<std::string> lineas = lineas_de(bytes);
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    std::string_view linea = lineas[k];
    if (recortar(linea).empty()) continue;
    observacion_brillo o;
    o.linea = k + 1;
    if (leer_registro_icq(linea, o)) {
      if (o.año < primer_año_observado)
        l.anteriores_1800.push_back(o.linea);
      else
        l.observaciones.push_back(std::move(o));
      continue;
    }
    if (l.primeras_omitidas.size() < omitidas_nombradas) l.primeras_omitidas.push_back(o.linea);
    ++l.omitidas;
  }
  return l;
}

std::optional<int> leer_archivo_de_observaciones(const std::string& archivo,
                                                 lectura_observaciones& l, std::ostream& errores) {
  std::string bytes;
  std::size_t cortadas = 0;
  if (leer_archivo(archivo, bytes, &cortadas) != lectura_registro::leido) {
    diagnostico(errores) << "no se puede leer el archivo de observaciones " << citado(archivo)
                         << "\n";
    return salida_archivos;
  }
  if (cortadas) diagnostico(errores) << aviso_de_lineas_cortadas(archivo, cortadas);
  l = leer_observaciones_brillo(bytes);
  if (!l.anteriores_1800.empty()) {
    diagnostico(errores) << citado(archivo) << ": fecha anterior a " << primer_año_observado
                         << " en la l\u00ednea "
                         << numeros_de_linea(l.anteriores_1800, l.anteriores_1800.size())
                         << "; no se ajusta nada\n";
    return salida_archivos;
  }
  if (l.omitidas > 0)
    diagnostico(errores) << "aviso: " << l.omitidas
                         << (l.omitidas == 1 ? " l\u00ednea no es" : " l\u00edneas no son")
                         << " un registro ICQ y se omite" << (l.omitidas == 1 ? "" : "n")
                         << " (l\u00ednea " << numeros_de_linea(l.primeras_omitidas, l.omitidas)
                         << ")\n";
  if (l.observaciones.empty()) {
    diagnostico(errores) << citado(archivo) << " no tiene ning\u00fan registro ICQ legible\n";
    return salida_archivos;
  }
  return std::nullopt;
}

}  // namespace catalogo
