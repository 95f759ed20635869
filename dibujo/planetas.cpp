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

namespace {

struct planeta {
  int numero;  // planeta_directo's
  std::string_view nombre;
  double movimiento_maximo;  // degrees a day
};
constexpr planeta planetas[planetas_dibujados] = {
    {0, "Mercurio", 2.5}, {1, "Venus", 1.5},  {3, "Marte", 1.0},   {4, "J\u00fapiter", 0.3},
    {5, "Saturno", 0.15}, {6, "Urano", 0.08}, {7, "Neptuno", 0.05}};

}  // namespace

std::optional<planeta_dibujado> planeta_en(int k, double jd) {
  if (!(jd >= jd_desde_teoria && jd <= jd_hasta_teoria)) return std::nullopt;
  const std::optional<lugar_geocentrico_j2000> l =
      lugar_de_planeta(planetas[k].numero, jd, tierra_en(jd));
  if (!l) return std::nullopt;
  const vector3& d = l->direccion;
  return planeta_dibujado{planetas[k].nombre,
                          std::fmod(en_grados(std::atan2(d.y, d.x)) + 360, 360.0),
                          en_grados(std::asin(d.z)), d};
}

std::optional<vector3> direccion_sin_luz(int k, double jd) {
  if (!(jd >= jd_desde_teoria && jd <= jd_hasta_teoria)) return std::nullopt;
  const vector3 d =
      ecuatorial_de_ecliptica(planeta_directo(planetas[k].numero, jd).r) - tierra_en(jd);
  const double n = std::sqrt(escalar(d, d));
  return vector3{d.x / n, d.y / n, d.z / n};
}

std::vector<planeta_dibujado> planetas_en(double jd) {
  std::vector<planeta_dibujado> v;
  for (int k = 0; k < planetas_dibujados; ++k)
    if (const std::optional<planeta_dibujado> p = planeta_en(k, jd)) v.push_back(*p);
  return v;
}

double movimiento_maximo_grados_dia(int k) { return planetas[k].movimiento_maximo; }

}  // namespace dibujo
