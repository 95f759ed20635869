#include "graficos/cielo_datos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "cielo/constantes.h"
#include "cielo/esfera.h"

using namespace astro;
using namespace cielo;

namespace {

// The four files of datos/ become read-only bytes of the program, each
// between a start and an end symbol; EFEMERIDES_CIELO is the folder, given
// by the build.
#define INCORPORAR(nombre, archivo)                                           \
  asm(".section .rodata\n.balign 16\n.global " #nombre "_inicio\n.hidden " #nombre \
      "_inicio\n" #nombre "_inicio:\n.incbin \"" EFEMERIDES_CIELO "/" archivo    \
      "\"\n.global " #nombre "_fin\n.hidden " #nombre "_fin\n" #nombre "_fin:\n.previous\n")
INCORPORAR(cielo_estrellas, "estrellas.txt");
INCORPORAR(cielo_figuras, "figuras.txt");
INCORPORAR(cielo_limites, "limites.txt");
INCORPORAR(cielo_rotulos, "rotulos.txt");
#undef INCORPORAR

}  // namespace

extern "C" const char cielo_estrellas_inicio[], cielo_estrellas_fin[], cielo_figuras_inicio[],
    cielo_figuras_fin[], cielo_limites_inicio[], cielo_limites_fin[], cielo_rotulos_inicio[],
    cielo_rotulos_fin[];

namespace {

// Reads the fields of one line, blank-separated, word by word.
struct campos {
  std::string_view resto;

  bool palabra(std::string_view& w) {
    const std::size_t a = resto.find_first_not_of(' ');
    if (a == std::string_view::npos) return false;
    resto.remove_prefix(a);
    const std::size_t b = std::min(resto.find(' '), resto.size());
    w = resto.substr(0, b);
    resto.remove_prefix(b);
    return true;
  }
  bool numero(double& v) {
    std::string_view w;
    if (!palabra(w)) return false;
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    return r.ec == std::errc() && r.ptr == w.data() + w.size();
  }
  bool fin() { return resto.find_first_not_of(' ') == std::string_view::npos; }
};

// Calls `leer(campos&)` for each line that is not a comment; the number of
// the first line it refuses, or 0.
template <class F>
std::size_t por_lineas(std::string_view texto, F leer) {
  std::size_t n = 0;
  while (!texto.empty()) {
    const std::size_t fin = std::min(texto.find('\n'), texto.size());
    std::string_view l = texto.substr(0, fin);
    texto.remove_prefix(std::min(fin + 1, texto.size()));
    ++n;
    if (l.empty() || l.front() == '#') continue;
    campos c{l};
    if (!leer(c)) return n;
  }
  return 0;
}

bool leer_lugar(campos& c, lugar_cielo& l) {
  return c.numero(l.ar_grados) && c.numero(l.dec_grados) && l.ar_grados >= 0 &&
         l.ar_grados < 360 && std::abs(l.dec_grados) <= 90;
}

// The cap of a line: about the mean of its points' directions, out to the
// farthest point plus half the longest step between two points (a point
// between two lies within half the step of one of them, the step measured
// along the parallel or along the great circle, whichever is longer).
void poner_casquete(linea_cielo& l) {
  vector3 m{0, 0, 0};
  for (const lugar_cielo& p : l.puntos) {
    const vector3 d = direccion_de(p.ar_grados, p.dec_grados);
    m.x += d.x, m.y += d.y, m.z += d.z;
  }
  const double n = std::sqrt(escalar(m, m));
  if (n < 1e-9) return;  // spread round the sphere: the whole sky
  l.centro = {m.x / n, m.y / n, m.z / n};
  const double ar = en_grados(std::atan2(l.centro.y, l.centro.x));
  const double dec = en_grados(std::asin(std::clamp(l.centro.z, -1.0, 1.0)));
  double lejos = 0, paso = 0;
  for (std::size_t i = 0; i < l.puntos.size(); ++i) {
    const lugar_cielo& p = l.puntos[i];
    lejos = std::max(lejos, separacion_grados(ar, dec, p.ar_grados, p.dec_grados));
    if (i == 0) continue;
    const lugar_cielo& q = l.puntos[i - 1];
    const double da = std::remainder(p.ar_grados - q.ar_grados, 360.0);
    const double por_paralelo =
        std::hypot(da * std::cos(en_radianes((p.dec_grados + q.dec_grados) / 2)), p.dec_grados - q.dec_grados);
    paso = std::max({paso, por_paralelo, separacion_grados(q.ar_grados, q.dec_grados, p.ar_grados, p.dec_grados)});
  }
  l.radio_grados = lejos + paso / 2 + 0.01;
}

bool leer_puntos(campos& c, linea_cielo& l) {
  while (!c.fin()) {
    lugar_cielo p;
    if (!leer_lugar(c, p)) return false;
    l.puntos.push_back(p);
  }
  if (l.puntos.size() < 2) return false;
  poner_casquete(l);
  return true;
}

std::string fallo(std::size_t linea, const char* archivo) {
  return std::string(archivo) + ", l\u00ednea " + std::to_string(linea);
}

}  // namespace

std::string leer_cielo(std::string_view estrellas, std::string_view figuras,
                       std::string_view limites, std::string_view rotulos, cielo_catalogo& cielo) {
  cielo = {};
  std::size_t n = por_lineas(estrellas, [&](campos& c) {
    lugar_cielo l;
    estrella_catalogo e;
    if (!leer_lugar(c, l) || !c.numero(e.magnitud) || !c.fin()) return false;
    e.ar_grados = l.ar_grados, e.dec_grados = l.dec_grados;
    e.d = direccion_de(e.ar_grados, e.dec_grados);
    cielo.estrellas.push_back(e);
    return cielo.estrellas.size() < 2 ||
           cielo.estrellas[cielo.estrellas.size() - 2].dec_grados <= e.dec_grados;
  });
  if (n) return fallo(n, "estrellas.txt");
  n = por_lineas(figuras, [&](campos& c) {
    linea_cielo f;
    std::string_view a;
    if (!c.palabra(a)) return false;
    f.abreviatura = a;
    cielo.figuras.push_back(f);
    return leer_puntos(c, cielo.figuras.back());
  });
  if (n) return fallo(n, "figuras.txt");
  n = por_lineas(limites, [&](campos& c) {
    linea_cielo f;
    std::string_view a, b;
    if (!c.palabra(a) || !c.palabra(b)) return false;
    f.abreviatura = a, f.otra = b;
    cielo.limites.push_back(f);
    return leer_puntos(c, cielo.limites.back());
  });
  if (n) return fallo(n, "limites.txt");
  n = por_lineas(rotulos, [&](campos& c) {
    rotulo_cielo r;
    std::string_view a;
    if (!c.palabra(a) || !leer_lugar(c, r.lugar) || !c.fin()) return false;
    r.abreviatura = a;
    cielo.rotulos.push_back(r);
    return true;
  });
  if (n) return fallo(n, "rotulos.txt");
  return "";
}

const cielo_catalogo& cielo_incorporado() {
  static const cielo_catalogo cielo = [] {
    auto texto = [](const char* a, const char* b) { return std::string_view(a, std::size_t(b - a)); };
    cielo_catalogo c;
    const std::string error =
        leer_cielo(texto(cielo_estrellas_inicio, cielo_estrellas_fin),
                   texto(cielo_figuras_inicio, cielo_figuras_fin),
                   texto(cielo_limites_inicio, cielo_limites_fin),
                   texto(cielo_rotulos_inicio, cielo_rotulos_fin), c);
    if (!error.empty()) {
      // The suite reads the same bytes; only a broken build gets here.
      std::cerr << "graficar: datos del cielo da\u00f1ados (" << error << ")\n";
      std::abort();
    }
    return c;
  }();
  return cielo;
}
