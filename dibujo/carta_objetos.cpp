#include "dibujo/carta_objetos.h"

#include <algorithm>
#include <cmath>

#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "dibujo/archivo_estrellas.h"
#include "dibujo/texto.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace cielo;

namespace dibujo {

namespace {

// Calls `poner(x, pixel)` for each of `todos` (sorted by declination, each
// with its `d`) that `elegir(x)` takes and that stands inside the frame.
template <class T, class Elegir, class Poner>
void en_el_marco(const std::vector<T>& todos, const proyeccion& p, const caja& marco, double radio,
                 Elegir elegir, Poner poner) {
  const auto desde = std::lower_bound(todos.begin(), todos.end(), p.dec0_grados - radio,
                                      [](const T& x, double d) { return x.dec_grados < d; });
  const double coseno_radio = std::cos(en_radianes(std::min(radio, 180.0)));
  for (auto x = desde; x != todos.end() && x->dec_grados <= p.dec0_grados + radio; ++x) {
    punto q;
    if (!elegir(*x) || escalar(p.centro, x->d) < coseno_radio) continue;
    if (proyectar(p, x->d, q.x, q.y) && q.x >= marco.x0 && q.x <= marco.x1 && q.y >= marco.y0 &&
        q.y <= marco.y1)
      poner(*x, q);
  }
}

const char* nombre_de_clase(clase_objeto c) {
  switch (c) {
    case clase_objeto::galaxia:
      return "galaxia";
    case clase_objeto::cumulo_abierto:
      return "c\u00famulo abierto";
    case clase_objeto::cumulo_globular:
      return "c\u00famulo globular";
    case clase_objeto::nebulosa_planetaria:
      return "nebulosa planetaria";
    case clase_objeto::nebulosa:
      return "nebulosa";
  }
  return "";
}

// "M 31, Galaxia de Andrómeda: galaxia, mag 3,4, 189,1′ × 61,7′".
std::string titulo_de_objeto(const objeto_cielo& o) {
  std::string t =
      o.nombre + (o.comun.empty() ? "" : ", " + o.comun) + ": " + nombre_de_clase(clase_de(o));
  if (o.magnitud < 99) t += ", mag ", agregar_fijo(t, o.magnitud, 1);
  if (o.mayor_minutos > 0) {
    t += ", ";
    agregar_fijo(t, o.mayor_minutos, 1);
    if (o.menor_minutos != o.mayor_minutos)
      t += "\u2032 \u00d7 ", agregar_fijo(t, o.menor_minutos, 1);
    t += "\u2032";
  }
  return t;
}

}  // namespace

std::vector<estrella_dibujada> estrellas_del_campo(const proyeccion& p, const caja& marco,
                                                   double radio, double limite, double anos) {
  const std::vector<estrella_catalogo> todas = estrellas_en_casquete(
      estrellas_del_programa(), p.ar0_grados, p.dec0_grados, radio, limite, anos);
  std::vector<estrella_dibujada> v;
  en_el_marco(
      todas, p, marco, radio, [](const estrella_catalogo&) { return true; },
      [&](const estrella_catalogo& e, punto q) {
        v.push_back({e, q});
      });
  std::stable_sort(v.begin(), v.end(), [](const estrella_dibujada& a, const estrella_dibujada& b) {
    return a.e.magnitud > b.e.magnitud;
  });
  return v;
}

double recortar_estrellas(std::vector<estrella_dibujada>& v, double limite, std::size_t maximas) {
  if (v.size() <= maximas) return limite;
  // The brightest star left out, and the tenth below its magnitude: the
  // file's magnitudes are whole hundredths.
  const long fuera = std::lround(v[v.size() - 1 - maximas].e.magnitud * 100);
  const double nuevo = std::min(limite, std::floor(double(fuera - 1) / 10) / 10);
  v.erase(v.begin(), std::find_if(v.begin(), v.end(), [&](const estrella_dibujada& e) {
            return e.e.magnitud <= nuevo + 1e-9;
          }));
  return nuevo;
}

// A star's dot: 0.7 px at the chart's limit, 0.45 px more a magnitude
// brighter, 5 px at most.
double radio_estrella(double magnitud, double limite) {
  return std::clamp(0.7 + 0.45 * (limite - magnitud), 0.7, 5.0);
}

void agregar_estrellas(std::string& s, const std::vector<estrella_dibujada>& v, double limite) {
  s += "<g class=\"estrellas\" fill=\"#000\">\n";
  for (const estrella_dibujada& e : v) {
    s += "<circle class=\"estrella\" cx=\"";
    agregar_decimal(s, e.p.x, 1);
    s += "\" cy=\"";
    agregar_decimal(s, e.p.y, 1);
    s += "\" r=\"";
    agregar_decimal(s, radio_estrella(e.e.magnitud, limite), 1);
    s += "\" data-ar=\"";
    agregar_decimal(s, e.e.ar_grados / grados_por_hora, 6);
    s += "\" data-dec=\"";
    agregar_decimal(s, e.e.dec_grados, 5);
    s += "\" data-mag=\"";
    agregar_decimal(s, e.e.magnitud, 2);
    s += "\"/>\n";
  }
  s += "</g>\n";
}

bool es_messier(const objeto_cielo& o) { return o.nombre.rfind("M ", 0) == 0; }

// The objects inside the frame to magnitude `limite` and the Messier
// objects, drawn at their size (at least a small symbol).
std::vector<objeto_dibujado> objetos_del_campo(const proyeccion& p, const caja& marco, double radio,
                                               double limite) {
  const double px_por_minuto = p.escala * en_radianes(1) / 60;
  std::vector<objeto_dibujado> v;
  en_el_marco(
      cielo_incorporado().objetos, p, marco, radio,
      [&](const objeto_cielo& o) { return o.magnitud <= limite || es_messier(o); },
      [&](const objeto_cielo& o, punto q) {
        const double mayor = o.mayor_minutos * px_por_minuto / 2,
                     menor = o.menor_minutos * px_por_minuto / 2;
        v.push_back({&o, q, std::clamp(mayor, 3.0, 400.0),
                     std::clamp(menor > 0 ? menor : mayor, 1.5, 400.0)});
      });
  return v;
}

// One object by its kind: a galaxy an ellipse (its major axis east-west:
// the catalogue gives no angle), an open cluster a dashed circle, a
// globular cluster a circle with a cross, a planetary nebula a small circle
// with four ticks, any other nebula a square.
void agregar_objeto(std::string& s, const objeto_dibujado& d) {
  const objeto_cielo& o = *d.o;
  const clase_objeto c = clase_de(o);
  s += "<g class=\"dso\" data-ar=\"";
  agregar_decimal(s, o.ar_grados / grados_por_hora, 6);
  s += "\" data-dec=\"";
  agregar_decimal(s, o.dec_grados, 3);
  s += "\" data-nombre=\"";
  s += escapar_html(o.nombre);
  s += "\" data-tipo=\"";
  s += o.tipo;
  s += "\"><title>";
  s += escapar_html(titulo_de_objeto(o));
  s += "</title>";
  const double x = d.p.x, y = d.p.y, r = std::max(d.rx, 3.0);
  std::string t;
  switch (c) {
    case clase_objeto::galaxia:
      t = formato(
          "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"none\" "
          "stroke=\"#c0392b\"/>",
          x, y, d.rx, d.ry);
      break;
    case clase_objeto::cumulo_abierto:
      t = formato(
          "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#b8860b\" "
          "stroke-dasharray=\"2 2\"/>",
          x, y, r);
      break;
    case clase_objeto::cumulo_globular:
      t = formato(
          "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#b8860b\"/>"
          "<path fill=\"none\" stroke=\"#b8860b\" d=\"M%.1f %.1fH%.1fM%.1f %.1fV%.1f\"/>",
          x, y, r, x - r, y, x + r, x, y - r, y + r);
      break;
    case clase_objeto::nebulosa_planetaria:
      t = formato(
          "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#1a8a7a\"/>"
          "<path fill=\"none\" stroke=\"#1a8a7a\" d=\"M%.1f %.1fh-3M%.1f %.1fh3M%.1f %.1fv-3M%.1f "
          "%.1fv3\"/>",
          x, y, r, x - r, y, x + r, y, x, y - r, x, y + r);
      break;
    case clase_objeto::nebulosa:
      t = formato(
          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
          "stroke=\"#1a8a7a\"/>",
          x - r, y - r, 2 * r, 2 * r);
      break;
  }
  s += t;
  s += "</g>\n";
}

}  // namespace dibujo
