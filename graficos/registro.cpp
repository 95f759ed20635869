#include "graficos/registro.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "sesion/cp437.h"
#include "sesion/numeros.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace graficos {

namespace {

constexpr char fin_de_archivo = 0x1A;  // Ctrl-Z

// Where the reader stands in the log.
enum class tramo {
  fuera,           // before the first run, or after a damaged run title
  titulo_corrida,  // the run's title read, its column header expected
  corrida,         // inside a run, a comet title expected
  titulo_cometa,   // a comet's title read, its elements expected
  elementos,       // its elements read, its column header expected
  tabla,           // its column header read: name line and table lines
};

struct lector {
  registro r;
  tramo donde = tramo::fuera;
  bool titulo_pendiente = false;
  std::size_t linea_titulo = 0;

  void avisar(std::size_t n, std::string motivo) {
    r.avisos.push_back({n, r.corridas.size(), std::move(motivo)});
  }
  cometa_registro& cometa() { return r.corridas.back().cometas.back(); }
};

bool en_blanco(std::string_view l) { return l.find_first_not_of(' ') == std::string_view::npos; }

// "T= 2461369.8903  PERI= 74.0887  ...  G= 5 ": each label in turn, the
// value running to the next label. The screen's " H=" is taken for " G=".
bool leer_elementos(std::string_view l, elementos_registro& e) {
  constexpr std::array<std::string_view, 7> etiquetas = {
      "T=", " PERI=", " NODO=", " INCL=", " EXC=", " Q=", " G="};
  std::array<std::string*, 7> valores = {&e.t, &e.peri, &e.nodo, &e.inclina, &e.exc, &e.q, &e.g};
  if (!l.starts_with(etiquetas[0])) return false;
  std::size_t desde = etiquetas[0].size();
  for (std::size_t k = 1; k <= etiquetas.size(); ++k) {
    std::size_t hasta = l.size();
    if (k < etiquetas.size()) {
      hasta = l.find(etiquetas[k], desde);
      if (hasta == std::string_view::npos && k + 1 == etiquetas.size())
        hasta = l.find(" H=", desde);
      if (hasta == std::string_view::npos) return false;
    }
    *valores[k - 1] = recortar(l.substr(desde, hasta - desde));
    if (valores[k - 1]->empty()) return false;
    if (k < etiquetas.size()) desde = hasta + etiquetas[k].size();
  }
  try {
    e.dia_juliano_perihelio = leer_numero(e.t, precision::doble);
  } catch (...) {
    return false;  // a T too large for a double
  }
  e.leidos = true;
  return true;
}

// The largest value of a table line that is drawn and written: beyond any
// distance in AU, angle or magnitude a run lists, and small enough that a
// chart's scale and ticks and a fixed-point CSV field stay exact.
constexpr double valor_maximo = 1e9;

// The value of `t` out of that range (or not finite), if any.
const double* fuera_de_escala(const linea_tabla& t) {
  for (const double* v :
       {&t.ar_horas, &t.dec_grados, &t.delta, &t.r, &t.elongacion, &t.fase, &t.magnitud})
    if (!std::isfinite(*v) || std::abs(*v) > valor_maximo) return v;
  return nullptr;
}

void linea_de_tabla(lector& z, std::size_t n, std::string_view l) {
  cometa_registro& c = z.cometa();
  linea_tabla t;
  const char* motivo = leer_linea_tabla(l, t);
  if (!motivo && fuera_de_escala(t)) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%g", *fuera_de_escala(t));
    z.avisar(n, std::string("un valor fuera de escala (") + texto +
                    "), que ni los gr\u00e1ficos ni el CSV pueden dar tal cual; se omite");
    return;
  }
  if (!motivo) {
    t.numero_linea = n;
    c.lineas.push_back(t);
  } else if (c.lineas.empty() && l == c.nombre_cp437) {
    // the name line above the comet's first listed date
  } else {
    z.avisar(n, std::string("l\u00ednea da\u00f1ada o ajena (") + motivo + "); se omite");
  }
}

void leer_linea(lector& z, std::size_t n, std::string_view l) {
  if (l == cabecera_corrida) {
    if (z.donde == tramo::titulo_corrida)
      z.avisar(z.linea_titulo, "t\u00edtulo de corrida sin cabecera de columnas; se omite");
    z.donde = tramo::titulo_corrida;
    z.linea_titulo = n;
    return;
  }
  if (z.donde == tramo::titulo_corrida) {
    if (l == cabecera_columnas) {
      z.r.corridas.push_back({});
      z.r.corridas.back().numero_linea = z.linea_titulo;
      z.donde = tramo::corrida;
      return;
    }
    z.avisar(z.linea_titulo, "t\u00edtulo de corrida sin cabecera de columnas; se omite");
    z.donde = tramo::fuera;
  }
  if (en_blanco(l)) return;
  if (z.donde != tramo::fuera && l.starts_with(inicio_titulo_cometa) &&
      l.ends_with(fin_titulo_cometa) &&
      l.size() > inicio_titulo_cometa.size() + fin_titulo_cometa.size()) {
    cometa_registro c;
    c.numero_linea = n;
    c.nombre_cp437 =
        std::string(l.substr(inicio_titulo_cometa.size(),
                             l.size() - inicio_titulo_cometa.size() - fin_titulo_cometa.size()));
    c.nombre = cp437_a_utf8(c.nombre_cp437);
    z.r.corridas.back().cometas.push_back(std::move(c));
    z.donde = tramo::titulo_cometa;
    return;
  }
  switch (z.donde) {
    case tramo::titulo_cometa:
      if (l == cabecera_columnas) {
        z.avisar(n, "cometa sin l\u00ednea de elementos");
        z.donde = tramo::tabla;
      } else {
        if (!leer_elementos(l, z.cometa().elementos))
          z.avisar(n, "l\u00ednea de elementos da\u00f1ada; el cometa se dibuja sin sus elementos");
        z.donde = tramo::elementos;
      }
      return;
    case tramo::elementos:
      if (l == cabecera_columnas) {
        z.donde = tramo::tabla;
        return;
      }
      break;
    case tramo::tabla:
      linea_de_tabla(z, n, l);
      return;
    default:
      break;
  }
  z.avisar(n, "l\u00ednea ajena al registro; se omite");
}

// `bytes` without the Ctrl-Zs that end it: the end of the file.
std::string_view sin_fin_de_archivo(std::string_view bytes) {
  const std::size_t ultimo = bytes.find_last_not_of(fin_de_archivo);
  return bytes.substr(0, ultimo == std::string_view::npos ? 0 : ultimo + 1);
}

// Line `l` (number `n`) without the Ctrl-Zs inside it, named in a warning:
// a Ctrl-Z before the log's end would end the file for the program, and the
// runs after it would be lost from sight.
std::string_view sin_ctrl_z(lector& z, std::size_t n, std::string_view l, std::string& limpia) {
  if (l.find(fin_de_archivo) == std::string_view::npos) return l;
  limpia.clear();
  for (char c : l)
    if (c != fin_de_archivo) limpia += c;
  z.avisar(
      n,
      "lleva un Ctrl-Z (fin de archivo) antes del final del registro; se salta y se sigue leyendo");
  return limpia;
}

}  // namespace

registro leer_registro(std::string_view bytes) {
  bytes = sin_fin_de_archivo(bytes);
  lector z;
  std::size_t n = 0;
  std::string limpia;
  while (!bytes.empty()) {
    const std::size_t fin = bytes.find('\n');
    std::string_view l = bytes.substr(0, fin);
    bytes.remove_prefix(fin == std::string_view::npos ? bytes.size() : fin + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    ++n;
    leer_linea(z, n, sin_ctrl_z(z, n, l, limpia));
  }
  if (z.donde == tramo::titulo_corrida)
    z.avisar(z.linea_titulo, "t\u00edtulo de corrida sin cabecera de columnas; se omite");
  for (corrida_registro& c : z.r.corridas) {
    const double paso = paso_de_corrida(c);
    for (cometa_registro& k : c.cometas) k.paso_dias = paso;
  }
  return std::move(z.r);
}

double paso_de_corrida(const corrida_registro& corrida) {
  double paso = 0;
  for (const cometa_registro& c : corrida.cometas) {
    if (c.lineas.size() < 2) continue;
    const double tramo =
        std::abs(c.lineas.back().fecha.dia_juliano - c.lineas.front().fecha.dia_juliano);
    const double p = tramo / double(c.lineas.size() - 1);
    if (paso == 0 || p < paso) paso = p;
  }
  return paso;
}

std::vector<std::size_t> inicios_de_tramos(const cometa_registro& c) {
  std::vector<std::size_t> v;
  if (c.lineas.empty()) return v;
  v.push_back(0);
  if (!(c.paso_dias > 0)) return v;
  const double mas_lejos = std::ceil(c.paso_dias - 1e-6) + 0.5;  // days
  for (std::size_t i = 1; i < c.lineas.size(); ++i)
    if (std::abs(c.lineas[i].fecha.dia_juliano - c.lineas[i - 1].fecha.dia_juliano) > mas_lejos)
      v.push_back(i);
  return v;
}

recuento_corrida recuento_de(const corrida_registro& corrida) {
  recuento_corrida n;
  for (const cometa_registro& c : corrida.cometas) {
    n.con_lineas += !c.lineas.empty();
    n.lineas += c.lineas.size();
  }
  return n;
}

}  // namespace graficos
