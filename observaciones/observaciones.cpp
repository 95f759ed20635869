#include "observaciones/observaciones.h"

#include <map>
#include <optional>

#include "catalogo/lectura_catalogo.h"
#include "catalogo/lectura_observaciones.h"
#include "catalogo/nombres_cometas.h"
#include "observaciones/ajuste.h"
#include "observaciones/escritura.h"
#include "observaciones/opciones.h"
#include "observaciones/salida.h"
#include "sesion/archivos_enteros.h"
#include "sesion/cerrojo.h"
#include "sesion/errores.h"
#include "sesion/orden.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observaciones {

namespace {

// How many designations of comets not in the catalogue a warning names.
constexpr std::size_t ajenos_nombrados = 3;

// A comet of the catalogue (no epoch: its distances are two-body ones) and
// the key of its designation.
struct cometa_del_catalogo : cometa_con_ley {
  std::string clave;
};

// The catalogue's comets, with their names, keys and slopes, and how many
// "nombre.txt" holds; a comet left out for its orbit and what of
// "epoca.txt" is not used are said on `errores`.
std::vector<cometa_del_catalogo> cometas_del_catalogo(int& en_catalogo, std::ostream& errores) {
  std::vector<cometa_del_catalogo> cometas;
  catalogo_con_ley leido = leer_catalogo_con_ley(std::nullopt);
  en_catalogo = leido.en_catalogo;
  for (const cometa_omitido& c : leido.omitidos)
    diagnostico(errores) << "aviso: el cometa " << c.numero << " (" << c.nombre
                         << ") no se puede calcular (" << c.motivo << "); se omite\n";
  if (!leido.aviso_epocas.empty())
    diagnostico(errores) << "aviso: " << leido.aviso_epocas
                         << "; sus distancias son de dos cuerpos\n";
  for (cometa_con_ley& c : leido.cometas) {
    std::string clave = catalogo::clave_de_designacion(catalogo::designacion_del_nombre(c.nombre));
    cometas.push_back({std::move(c), std::move(clave)});
  }
  return cometas;
}

// The comets to fit: the one --cometa names, or every comet of the
// catalogue; an exit status when --cometa finds none.
std::optional<int> elegir(const opciones_observaciones& o,
                          const std::vector<cometa_del_catalogo>& cometas,
                          std::vector<const cometa_del_catalogo*>& elegidos,
                          std::ostream& errores) {
  if (!o.cometa) {
    for (const cometa_del_catalogo& c : cometas) elegidos.push_back(&c);
    return std::nullopt;
  }
  std::string error;
  std::optional<std::size_t> k = catalogo::elegir_cometa(*o.cometa, cometas, error);
  if (!k) {
    diagnostico(errores) << "--cometa: " << error << "\n";
    return salida_uso;
  }
  elegidos.push_back(&cometas[*k]);
  return std::nullopt;
}

// The records of each key, and a warning for the keys no comet of the
// catalogue has.
std::map<std::string, std::vector<const catalogo::observacion_brillo*>> por_clave(
    const catalogo::lectura_observaciones& l, const std::vector<cometa_del_catalogo>& cometas,
    bool avisar, std::ostream& errores) {
  std::map<std::string, std::vector<const catalogo::observacion_brillo*>> claves;
  for (const catalogo::observacion_brillo& r : l.observaciones) claves[r.clave].push_back(&r);
  std::size_t ajenos = 0, nombrados_cuantos = 0;
  std::string nombrados;
  for (const auto& [clave, registros] : claves) {
    bool en_catalogo = false;
    for (const cometa_del_catalogo& c : cometas) en_catalogo = en_catalogo || c.clave == clave;
    if (en_catalogo) continue;
    ajenos += registros.size();
    if (nombrados_cuantos++ < ajenos_nombrados)
      nombrados += (nombrados.empty() ? "" : ", ") + registros.front()->designacion;
    else if (nombrados_cuantos == ajenos_nombrados + 1)
      nombrados += "...";
  }
  if (avisar && ajenos > 0)
    diagnostico(errores) << "aviso: " << ajenos << " registros son de cometas que no est\u00e1n en "
                         << "el cat\u00e1logo (" << nombrados << ")\n";
  return claves;
}

bool alguno_ajustado(const std::vector<ajuste_de_cometa>& ajustes) {
  for (const ajuste_de_cometa& c : ajustes)
    for (const ajuste_de_tramo& a : c.tramos)
      if (a.ley) return true;
  return false;
}

void escribir_salida(const opciones_observaciones& o, const std::vector<ajuste_de_cometa>& ajustes,
                     std::ostream& salida, std::ostream& errores) {
  if (o.csv) {
    salida << cabecera_csv();
    for (const ajuste_de_cometa& c : ajustes) {
      salida << lineas_csv(c);
      for (const std::string& n : notas_de_cometa(c))
        diagnostico(errores) << c.nombre << ", " << n << "\n";
    }
    return;
  }
  for (std::size_t k = 0; k < ajustes.size(); ++k)
    salida << (k ? "\n" : "") << tabla_de_cometa(ajustes[k]);
}

// Writes the residuals' file when asked; false when it cannot be written.
bool escribir_residuos(const opciones_observaciones& o,
                       const std::vector<ajuste_de_cometa>& ajustes, std::ostream& errores) {
  if (!o.residuos) return true;
  std::string t = cabecera_residuos();
  for (const ajuste_de_cometa& c : ajustes) t += lineas_residuos(c);
  return escribir_o_decir(*o.residuos, t, "los residuos", errores);
}

// The fits of the chosen comets: an exit status unless some comet has records.
std::optional<int> ajustar(const opciones_observaciones& o,
                           const catalogo::lectura_observaciones& l,
                           const std::vector<cometa_del_catalogo>& cometas,
                           std::vector<ajuste_de_cometa>& ajustes, std::ostream& errores) {
  std::vector<const cometa_del_catalogo*> elegidos;
  if (auto estado = elegir(o, cometas, elegidos, errores)) return estado;
  auto claves = por_clave(l, cometas, !o.cometa, errores);
  for (const cometa_del_catalogo* c : elegidos) {
    auto registros = claves.find(c->clave);
    if (c->clave.empty() || registros == claves.end()) continue;
    ajustes.push_back(ajustar_cometa({c->cometa.elementos, c->epoca}, c->cometa.numero, c->nombre,
                                     c->pendiente, registros->second, o));
    if (!ajustes.back().motivo_dos_cuerpos.empty())
      diagnostico(errores) << "aviso: el cometa " << c->cometa.numero << " (" << c->nombre
                           << ") no se lleva bajo los planetas ("
                           << ajustes.back().motivo_dos_cuerpos
                           << "); sus distancias son de dos cuerpos\n";
  }
  if (ajustes.empty()) {
    diagnostico(errores) << "ning\u00fan registro de " << citado(o.archivo) << " es "
                         << (o.cometa ? "de " + elegidos.front()->nombre
                                      : std::string("de un cometa del cat\u00e1logo"))
                         << "\n";
    return salida_nada;
  }
  return std::nullopt;
}

int con_catalogo(const opciones_observaciones& o, const catalogo::lectura_observaciones& l,
                 std::ostream& salida, std::ostream& errores) {
  // With --escribir, the catalogue read and rewritten as one, no other
  // replace between.
  cerrojo_de_carpeta cerrojo(o.escribir ? clase_cerrojo::exclusivo : clase_cerrojo::compartido);
  int en_catalogo = 0;
  const std::vector<cometa_del_catalogo> cometas = cometas_del_catalogo(en_catalogo, errores);
  if (cometas.empty()) {
    diagnostico(errores) << "nombre.txt no tiene ning\u00fan cometa\n";
    return salida_nada;
  }
  if (o.escribir && !o.cometa && cometas.size() > 1) {
    diagnostico(errores) << "--escribir necesita --cometa: el cat\u00e1logo tiene "
                         << cometas.size() << " cometas " << pista(orden_observaciones()) << "\n";
    return salida_uso;
  }
  std::vector<ajuste_de_cometa> ajustes;
  if (auto estado = ajustar(o, l, cometas, ajustes, errores)) return *estado;
  escribir_salida(o, ajustes, salida, errores);
  if (!alguno_ajustado(ajustes)) {
    diagnostico(errores) << "ning\u00fan tramo tiene " << cielo::minimo_de_puntos
                         << " valores que ajustar; no se escribe nada\n";
    return salida_nada;
  }
  if (!escribir_residuos(o, ajustes, errores)) return salida_archivos;
  if (o.escribir) return escribir_ley(ajustes.front(), o.tramo, en_catalogo, errores);
  return salida_hecho;
}

}  // namespace

int observaciones(const std::vector<std::string>& argumentos, std::ostream& salida,
                  std::ostream& errores) {
  nombrar_orden(orden_observaciones().nombre);
  lectura_de_opciones lectura = leer_opciones(argumentos);
  const opciones_observaciones& o = lectura.opciones;
  if (auto estado = atender_linea(orden_observaciones(), lectura.linea, salida, errores))
    return *estado;
  catalogo::lectura_observaciones l;
  if (auto estado = catalogo::leer_archivo_de_observaciones(o.archivo, l, errores)) return *estado;
  int estado = salida_hecho;
  try {
    estado = con_catalogo(o, l, salida, errores);
  } catch (const catalogo_ilegible& e) {
    diagnostico(errores) << "cat\u00e1logo ilegible: " << e.que << ": " << e.motivo << "\n";
    return salida_archivos;
  } catch (const error_de_ejecucion& e) {  // the folder's lock, or the replace
    diagnostico(errores) << "cat\u00e1logo ilegible: " << mensaje_de_error(e.codigo) << "\n";
    return salida_archivos;
  }
  // An output that could not be written: the command's kit says so in one
  // line, with the reason.
  salida.flush();
  return salida || estado == salida_uso ? estado : salida_archivos;
}

}  // namespace observaciones
