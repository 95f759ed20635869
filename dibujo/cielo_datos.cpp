#include "dibujo/cielo_datos.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cielo/constantes.h"
#include "cielo/esfera.h"

using namespace astro;
using namespace cielo;

namespace dibujo {

namespace {

// The files of datos/ become read-only bytes of the program, each
// between a start and an end symbol; EFEMERIDES_CIELO is the folder, given
// by the build.
#define INCORPORAR(nombre, archivo)                                                \
  asm(".section .rodata\n.balign 16\n.global " #nombre "_inicio\n.hidden " #nombre \
      "_inicio\n" #nombre "_inicio:\n.incbin \"" EFEMERIDES_CIELO "/" archivo      \
      "\"\n.global " #nombre "_fin\n.hidden " #nombre "_fin\n" #nombre "_fin:\n.previous\n")
INCORPORAR(cielo_estrellas, "estrellas.txt");
INCORPORAR(cielo_figuras, "figuras.txt");
INCORPORAR(cielo_limites, "limites.txt");
INCORPORAR(cielo_rotulos, "rotulos.txt");
INCORPORAR(cielo_objetos, "objetos.txt");
INCORPORAR(cielo_nombres, "nombres.txt");
INCORPORAR(cielo_via_lactea, "via_lactea.txt");
#undef INCORPORAR

}  // namespace

extern "C" const char cielo_estrellas_inicio[], cielo_estrellas_fin[], cielo_figuras_inicio[],
    cielo_figuras_fin[], cielo_limites_inicio[], cielo_limites_fin[], cielo_rotulos_inicio[],
    cielo_rotulos_fin[], cielo_objetos_inicio[], cielo_objetos_fin[], cielo_nombres_inicio[],
    cielo_nombres_fin[], cielo_via_lactea_inicio[], cielo_via_lactea_fin[];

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
  bool entero(long& v) {
    std::string_view w;
    if (!palabra(w)) return false;
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    return r.ec == std::errc() && r.ptr == w.data() + w.size();
  }
  // A whole number of hundredths or thousandths as a value.
  bool fijo(double& v, double unidades) {
    long n = 0;
    if (!entero(n)) return false;
    v = double(n) / unidades;
    return true;
  }
  bool fin() { return resto.find_first_not_of(' ') == std::string_view::npos; }
};

// Right ascension and declination in thousandths of a degree, magnitude in
// hundredths: the compact files' fields.
constexpr double milesimas = 1000, centesimas = 100;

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
  return c.numero(l.ar_grados) && c.numero(l.dec_grados) && l.ar_grados >= 0 && l.ar_grados < 360 &&
         std::abs(l.dec_grados) <= 90;
}

// The cap of a line: about the mean of its points' directions, out to the
// farthest point plus half the longest step between two points (a point
// between two lies within half the step of one of them, the step measured
// along the parallel or along the great circle, whichever is longer).
void poner_casquete(linea_cielo& l) {
  vector3 m{0, 0, 0};
  l.direcciones.clear();
  for (const lugar_cielo& p : l.puntos) {
    const vector3 d = direccion_de(p.ar_grados, p.dec_grados);
    l.direcciones.push_back(d);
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
    const double por_paralelo = std::hypot(
        da * std::cos(en_radianes((p.dec_grados + q.dec_grados) / 2)), p.dec_grados - q.dec_grados);
    paso = std::max({paso, por_paralelo,
                     separacion_grados(q.ar_grados, q.dec_grados, p.ar_grados, p.dec_grados)});
  }
  l.radio_grados = lejos + paso / 2 + 0.01;
}

bool leer_lugar_entero(campos& c, lugar_cielo& l) {
  return c.fijo(l.ar_grados, milesimas) && c.fijo(l.dec_grados, milesimas) && l.ar_grados >= 0 &&
         l.ar_grados < 360 && std::abs(l.dec_grados) <= 90;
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

bool es_tipo(std::string_view t, std::initializer_list<std::string_view> tipos) {
  return std::find(tipos.begin(), tipos.end(), t) != tipos.end();
}

// A galaxy, cluster or nebula's line; its designation and common name are
// the rest of the line.
bool leer_objeto(campos& c, objeto_cielo& o) {
  lugar_cielo l;
  std::string_view tipo;
  double decimas_mayor = 0, decimas_menor = 0;
  if (!leer_lugar_entero(c, l) || !c.fijo(o.magnitud, centesimas) || !c.palabra(tipo) ||
      !c.fijo(decimas_mayor, 1) || !c.fijo(decimas_menor, 1) || decimas_menor > decimas_mayor ||
      decimas_menor < 0)
    return false;
  if (!es_tipo(tipo, {"g", "s", "s0", "sd", "i", "e", "gg", "oc", "gc", "pn", "bn", "en", "rn",
                      "sfr", "snr"}))
    return false;
  std::string_view resto = c.resto.substr(std::min(c.resto.find_first_not_of(' '), c.resto.size()));
  const std::size_t barra = std::min(resto.find('|'), resto.size());
  o.nombre = resto.substr(0, barra);
  if (barra < resto.size()) o.comun = resto.substr(barra + 1);
  o.ar_grados = l.ar_grados, o.dec_grados = l.dec_grados;
  o.tipo = tipo;
  o.mayor_minutos = decimas_mayor / 10, o.menor_minutos = decimas_menor / 10;
  o.d = direccion_de(o.ar_grados, o.dec_grados);
  return !o.nombre.empty();
}

}  // namespace

clase_objeto clase_de(const objeto_cielo& o) {
  if (es_tipo(o.tipo, {"g", "s", "s0", "sd", "i", "e", "gg"})) return clase_objeto::galaxia;
  if (o.tipo == "oc") return clase_objeto::cumulo_abierto;
  if (o.tipo == "gc") return clase_objeto::cumulo_globular;
  if (o.tipo == "pn") return clase_objeto::nebulosa_planetaria;
  return clase_objeto::nebulosa;
}

namespace {

std::size_t leer_objetos(std::string_view texto, std::vector<objeto_cielo>& v) {
  return por_lineas(texto, [&](campos& c) {
    objeto_cielo o;
    if (!leer_objeto(c, o)) return false;
    v.push_back(std::move(o));
    return v.size() < 2 || v[v.size() - 2].dec_grados <= v.back().dec_grados;
  });
}

std::size_t leer_nombres(std::string_view texto, std::vector<nombre_estrella>& v) {
  return por_lineas(texto, [&](campos& c) {
    lugar_cielo l;
    nombre_estrella e;
    if (!leer_lugar_entero(c, l) || !c.fijo(e.magnitud, centesimas)) return false;
    const std::size_t a = c.resto.find_first_not_of(' ');
    if (a == std::string_view::npos) return false;
    e.nombre = c.resto.substr(a);
    e.ar_grados = l.ar_grados, e.dec_grados = l.dec_grados;
    v.push_back(std::move(e));
    return v.size() < 2 || v[v.size() - 2].magnitud <= v.back().magnitud;
  });
}

std::size_t leer_anillos(std::string_view texto, std::vector<linea_cielo>& v) {
  return por_lineas(texto, [&](campos& c) {
    v.emplace_back();
    return leer_puntos(c, v.back());
  });
}

}  // namespace

std::string leer_cielo(const textos_cielo& t, cielo_catalogo& cielo) {
  cielo = {};
  std::size_t n = por_lineas(t.estrellas, [&](campos& c) {
    lugar_cielo l;
    estrella_catalogo e;
    if (!leer_lugar_entero(c, l) || !c.fijo(e.magnitud, centesimas) || !c.fin()) return false;
    e.ar_grados = l.ar_grados, e.dec_grados = l.dec_grados;
    e.d = direccion_de(e.ar_grados, e.dec_grados);
    cielo.estrellas.push_back(e);
    return cielo.estrellas.size() < 2 ||
           cielo.estrellas[cielo.estrellas.size() - 2].dec_grados <= e.dec_grados;
  });
  if (n) return fallo(n, "estrellas.txt");
  n = por_lineas(t.figuras, [&](campos& c) {
    linea_cielo f;
    std::string_view a;
    if (!c.palabra(a)) return false;
    f.abreviatura = a;
    cielo.figuras.push_back(f);
    return leer_puntos(c, cielo.figuras.back());
  });
  if (n) return fallo(n, "figuras.txt");
  n = por_lineas(t.limites, [&](campos& c) {
    linea_cielo f;
    std::string_view a, b;
    if (!c.palabra(a) || !c.palabra(b)) return false;
    f.abreviatura = a, f.otra = b;
    cielo.limites.push_back(f);
    return leer_puntos(c, cielo.limites.back());
  });
  if (n) return fallo(n, "limites.txt");
  n = por_lineas(t.rotulos, [&](campos& c) {
    rotulo_cielo r;
    std::string_view a;
    if (!c.palabra(a) || !leer_lugar(c, r.lugar) || !c.fin()) return false;
    r.abreviatura = a;
    cielo.rotulos.push_back(r);
    return true;
  });
  if (n) return fallo(n, "rotulos.txt");
  if ((n = leer_objetos(t.objetos, cielo.objetos))) return fallo(n, "objetos.txt");
  if ((n = leer_nombres(t.nombres, cielo.nombres))) return fallo(n, "nombres.txt");
  if ((n = leer_anillos(t.via_lactea, cielo.via_lactea))) return fallo(n, "via_lactea.txt");
  return "";
}

const cielo_leido& leer_cielo_incorporado() {
  static const cielo_leido leido = [] {
    auto texto = [](const char* a, const char* b) {
      return std::string_view(a, std::size_t(b - a));
    };
    cielo_leido l;
    l.error = leer_cielo({texto(cielo_estrellas_inicio, cielo_estrellas_fin),
                          texto(cielo_figuras_inicio, cielo_figuras_fin),
                          texto(cielo_limites_inicio, cielo_limites_fin),
                          texto(cielo_rotulos_inicio, cielo_rotulos_fin),
                          texto(cielo_objetos_inicio, cielo_objetos_fin),
                          texto(cielo_nombres_inicio, cielo_nombres_fin),
                          texto(cielo_via_lactea_inicio, cielo_via_lactea_fin)},
                         l.cielo);
    if (!l.error.empty()) l.cielo = {};  // no drawing of half a sky
    return l;
  }();
  return leido;
}

const cielo_catalogo& cielo_incorporado() { return leer_cielo_incorporado().cielo; }

std::string mensaje_cielo_danado(const std::string& error) {
  return "datos del cielo da\u00f1ados (" + error + ")";
}

}  // namespace dibujo
