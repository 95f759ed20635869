#include "dibujo/planetas.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "cielo/astrometrico.h"
#include "cielo/constantes.h"
#include "cielo/planetas.h"

using namespace cielo;

namespace dibujo {

namespace {

constexpr std::size_t tierras_guardadas = 4096;

// The Earth's heliocentric place at `jd` (tierra_heliocentrica), kept for
// the instants asked before on this thread: eraEpv00 costs some 20 us, 60
// planets of eraPlan94, and a page's charts are drawn at the dates of one
// run.
vector3 tierra_en(double jd) {
  thread_local std::unordered_map<double, vector3> vistas;
  if (const auto v = vistas.find(jd); v != vistas.end()) return v->second;
  if (vistas.size() >= tierras_guardadas) vistas.clear();
  return vistas[jd] = tierra_heliocentrica(jd).r;
}

}  // namespace

std::vector<planeta_dibujado> planetas_en(double jd) {
  struct planeta {
    int numero;  // planeta_directo's
    std::string_view nombre;
  };
  static constexpr planeta planetas[] = {{0, "Mercurio"},     {1, "Venus"},   {3, "Marte"},
                                         {4, "J\u00fapiter"}, {5, "Saturno"}, {6, "Urano"},
                                         {7, "Neptuno"}};
  std::vector<planeta_dibujado> v;
  if (!(jd >= jd_desde_teoria && jd <= jd_hasta_teoria)) return v;
  const vector3 tierra = tierra_en(jd);
  for (const planeta& p : planetas) {
    const std::optional<lugar_geocentrico_j2000> l = lugar_de_planeta(p.numero, jd, tierra);
    if (!l) continue;
    const vector3& d = l->direccion;
    v.push_back({p.nombre, std::fmod(en_grados(std::atan2(d.y, d.x)) + 360, 360.0),
                 en_grados(std::asin(d.z)), d});
  }
  return v;
}

}  // namespace dibujo
