#include "graficos/graficos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/calendario.h"
#include "dibujo/texto.h"
#include "graficos/magnitudes.h"

using namespace dibujo;

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace graficos {

namespace {

// Sizes in SVG pixels.
constexpr double ancho = 640;
constexpr double alto_tiempo = 190;
constexpr double margen_izq = 56, margen_der = 16, margen_sup = 24, margen_inf = 34;

constexpr std::size_t puntos_sin_adelgazar = 120;  // a shorter series is drawn whole
constexpr double tolerancia_px =
    0.4;  // thinning: largest distance of a dropped point to the line drawn
constexpr int lineas_de_reja = 8;  // at most this many grid lines or marks on an axis

constexpr const char* color_traza = "#1f5fbf";
constexpr const char* color_reja = "#d4d4d4";
constexpr const char* color_ajuste = "#27ae60";     // graficar --observaciones: the fitted law
constexpr const char* color_observada = "#8e44ad";  // and the observed values

// A linear map of values onto pixels: v0 goes to p0, v1 to p1.
struct eje {
  double v0, v1, p0, p1;
  double operator()(double v) const { return p0 + (v - v0) * (p1 - p0) / (v1 - v0); }
};

void num(std::string& s, double v) { agregar_fijo(s, v, 1); }

// The first of `pasos` that divides `tramo` into at most `lineas_de_reja` parts.
double paso_de(double tramo, std::initializer_list<double> pasos) {
  for (double p : pasos)
    if (tramo / p <= lineas_de_reja) return p;
  return *(pasos.end() - 1) * std::ceil(tramo / lineas_de_reja / *(pasos.end() - 1));
}

// A step of 1, 2 or 5 times a power of ten.
double paso_redondo(double tramo) {
  const double p = std::pow(10, std::floor(std::log10(tramo / lineas_de_reja)));
  return paso_de(tramo, {p, 2 * p, 5 * p, 10 * p});
}

// Marks on an axis at most: a few more than the grid asks for.
constexpr int marcas_maximas = 4 * lineas_de_reja;

// The multiples of `paso` from `desde` to `hasta`, at most `marcas_maximas`
// of them (none when the step is not finite or does not count them apart).
std::vector<double> multiplos(double desde, double hasta, double paso) {
  std::vector<double> v;
  const double primero = std::ceil(desde / paso - 1e-9), ultimo = std::floor(hasta / paso + 1e-9);
  constexpr double exacto = 1e15;  // counts up to here are exact in a double
  if (!(std::abs(primero) < exacto && std::abs(ultimo) < exacto) ||
      ultimo - primero > marcas_maximas)
    return v;
  for (int k = 0; primero + k <= ultimo; ++k) v.push_back((primero + k) * paso);
  return v;
}

double distancia_a_segmento(punto p, punto a, punto b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
  return std::sqrt(ex * ex +
                   ey * ey);  // not std::hypot: no overflow to fear in pixels, and much faster
}

// The points of a long series that are drawn: those marked in `guardar`
// (the first and the last are added) and, between each two of them, the
// ones the Douglas-Peucker simplification keeps at `tolerancia_px`.
std::vector<punto> adelgazar(const std::vector<punto>& p, std::vector<char> guardar) {
  if (p.size() <= puntos_sin_adelgazar) return p;
  guardar.front() = guardar.back() = 1;
  std::vector<std::pair<std::size_t, std::size_t>> pendientes;
  for (std::size_t a = 0, b = 1; b < p.size(); ++b)
    if (guardar[b]) pendientes.push_back({a, b}), a = b;
  while (!pendientes.empty()) {
    auto [a, b] = pendientes.back();
    pendientes.pop_back();
    double mayor = tolerancia_px;
    std::size_t donde = 0;
    for (std::size_t i = a + 1; i < b; ++i)
      if (double d = distancia_a_segmento(p[i], p[a], p[b]); d > mayor) mayor = d, donde = i;
    if (donde) {
      guardar[donde] = 1;
      pendientes.push_back({a, donde});
      pendientes.push_back({donde, b});
    }
  }
  std::vector<punto> q;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (guardar[i]) q.push_back(p[i]);
  return q;
}

// Marks the indices of the least and the greatest of `v` in `guardar`.
void guardar_extremos(const std::vector<double>& v, std::vector<char>& guardar) {
  guardar[std::size_t(std::min_element(v.begin(), v.end()) - v.begin())] = 1;
  guardar[std::size_t(std::max_element(v.begin(), v.end()) - v.begin())] = 1;
}

// A series' polyline; `clase` "traza" for the run's series (graficar
// --observaciones draws the fitted law as "ajuste").
void agregar_traza(std::string& s, const std::vector<punto>& p, const char* color,
                   std::size_t serie, const char* clase = "traza") {
  agregar_polilinea(s,
                    std::string("class=\"") + clase + "\" data-serie=\"" + std::to_string(serie) +
                        "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"1.5\"",
                    p, num);
}

void agregar_texto(std::string& s, double x, double y, const char* ancla, const std::string& t,
                   const char* extra = "") {
  s += "<text x=\"";
  num(s, x);
  s += "\" y=\"";
  num(s, y);
  s += "\" text-anchor=\"";
  s += ancla;
  s += '"';
  s += extra;
  s += '>';
  s += escapar_html(t);
  s += "</text>\n";
}

void abrir_svg(std::string& s, const char* clase, double alto, const cometa_registro& c,
               const std::string& titulo) {
  std::string t = formato(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"%s\" data-lineas=\"%zu\" "
      "width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\" role=\"img\" aria-label=\"",
      clase, c.lineas.size(), ancho, alto, ancho, alto);
  s += t;
  s += escapar_html(titulo + ": " + c.nombre);
  s += "\">\n<rect x=\"0.5\" y=\"0.5\" width=\"";
  num(s, ancho - 1);
  s += "\" height=\"";
  num(s, alto - 1);
  s += "\" fill=\"#fff\" stroke=\"#999\"/>\n";
  agregar_texto(s, margen_izq, 16, "start", titulo, " font-weight=\"bold\"");
}

// The grid: one path of vertical lines at `xs` and horizontal lines at `ys`.
void agregar_reja(std::string& s, const std::vector<double>& xs, const std::vector<double>& ys,
                  double x0, double x1, double y0, double y1) {
  s += "<path fill=\"none\" stroke=\"";
  s += color_reja;
  s += "\" d=\"";
  for (double x : xs) {
    s += 'M';
    num(s, x);
    s += ' ';
    num(s, y0);
    s += 'V';
    num(s, y1);
  }
  for (double y : ys) {
    s += 'M';
    num(s, x0);
    s += ' ';
    num(s, y);
    s += 'H';
    num(s, x1);
  }
  s += "\"/>\n<rect fill=\"none\" stroke=\"#666\" x=\"";
  num(s, std::min(x0, x1));
  s += "\" y=\"";
  num(s, std::min(y0, y1));
  s += "\" width=\"";
  num(s, std::abs(x1 - x0));
  s += "\" height=\"";
  num(s, std::abs(y1 - y0));
  s += "\"/>\n";
}

std::string mes_y_dia(const fecha_civil& f) {
  std::string t = formato("%02d-%02d", f.mes, f.dia);
  return t;
}

// A value range widened by `margen` of itself on each side, and to at
// least `minimo` in all.
std::pair<double, double> rango(const std::vector<double>& v, double margen, double minimo) {
  auto [a, b] = std::minmax_element(v.begin(), v.end());
  double lo = *a, hi = *b;
  const double extra = std::max((hi - lo) * margen, (minimo - (hi - lo)) / 2);
  return {lo - std::max(extra, 0.0), hi + std::max(extra, 0.0)};
}

// Date ticks of a time axis from jd0 to jd1: days, months or years.
std::vector<std::pair<double, std::string>> marcas_de_fecha(double jd0, double jd1) {
  static constexpr std::array<const char*, 12> meses = {"ene", "feb", "mar", "abr", "may", "jun",
                                                        "jul", "ago", "sep", "oct", "nov", "dic"};
  std::vector<std::pair<double, std::string>> v;
  const double tramo = jd1 - jd0;
  if (tramo <= 62) {
    const double paso = paso_de(tramo, {1, 2, 5, 10, 15});
    for (double jd = std::ceil(jd0 - 0.5) + 0.5; jd <= jd1; jd += paso) {
      const fecha_calendario f = juliana_a_fecha(jd);
      v.push_back({jd, mes_y_dia({int(f.año), int(f.mes), int(f.dia + 0.5), jd})});
    }
    return v;
  }
  const int paso = int(paso_de(tramo / 30.4, {1, 2, 3, 6, 12, 24, 60, 120}));
  const fecha_calendario f = juliana_a_fecha(jd0);
  long mes = long(f.año) * 12 + long(f.mes) - 1;
  mes -= ((mes % paso) + paso) % paso;
  for (;; mes += paso) {
    const long año = mes >= 0 ? mes / 12 : -((-mes + 11) / 12);
    const int m = int(mes - año * 12) + 1;
    const double jd = fecha_a_juliana(double(año), m, 1);
    if (jd > jd1) break;
    if (jd < jd0) continue;
    std::string t = paso >= 12 ? std::to_string(año) : meses[std::size_t(m - 1)];
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in " " + std::string.
    if (paso < 12 && (m == 1 || v.empty())) t.append(" ").append(std::to_string(año));
    v.push_back({jd, t});
  }
  return v;
}

}  // namespace

namespace {

// graficar --observaciones: the observed values and the upper limits
// within the chart's dates widen its scale, and the fitted law's values.
void agregar_a_la_escala(const graficos::luz_observada& o, double d0, double d1,
                         std::vector<double>& todos) {
  for (const auto* v : {&o.valores, &o.limites})
    for (const graficos::magnitud_vista& m : *v)
      if (m.dia_juliano >= d0 && m.dia_juliano <= d1) todos.push_back(m.magnitud);
  for (double m : o.ajustada)
    if (std::isfinite(m)) todos.push_back(m);
}

// The fitted law as a curve (one polyline per stretch of lines with a law),
// each observed value a dot and each upper limit a triangle pointing down
// (fainter), with their legend left of `leyenda`.
void agregar_observadas(std::string& s, const graficos::luz_observada& o,
                        const std::vector<double>& dias, const eje& x, const eje& y, double d0,
                        double d1, double leyenda) {
  std::vector<punto> tramo;
  for (std::size_t i = 0; i <= o.ajustada.size(); ++i) {
    if (i < o.ajustada.size() && std::isfinite(o.ajustada[i])) {
      tramo.push_back({x(dias[i]), y(o.ajustada[i])});
      continue;
    }
    if (!tramo.empty()) agregar_traza(s, tramo, color_ajuste, 0, "ajuste");
    tramo.clear();
  }
  for (const graficos::magnitud_vista& m : o.valores) {
    if (m.dia_juliano < d0 || m.dia_juliano > d1) continue;
    s += "<circle class=\"observada\" r=\"2\" fill=\"";
    s += color_observada;
    s += "\" cx=\"";
    num(s, x(m.dia_juliano));
    s += "\" cy=\"";
    num(s, y(m.magnitud));
    s += "\"/>\n";
  }
  for (const graficos::magnitud_vista& m : o.limites) {
    if (m.dia_juliano < d0 || m.dia_juliano > d1) continue;
    s += "<path class=\"limite_observado\" fill=\"none\" stroke=\"";
    s += color_observada;
    s += "\" d=\"M";
    num(s, x(m.dia_juliano) - 3);
    s += ' ';
    num(s, y(m.magnitud) - 2);
    s += "h6l-3 5z\"/>\n";
  }
  agregar_texto(s, leyenda, 16, "end", "Ajuste",
                (std::string(" fill=\"") + color_ajuste + "\"").c_str());
  agregar_texto(s, leyenda - 60, 16, "end", "\u25cf observadas \u25bd l\u00edmites",
                (std::string(" fill=\"") + color_observada + "\"").c_str());
}

struct serie {
  const char* nombre;
  const char* color;
  std::vector<double> valores;
};

// A chart of series against the date. `brillo` puts small values at the
// top (magnitudes); `resaltar` labels the least value of the first series.
void agregar_grafico_temporal(std::string& s, const char* clase, const std::string& titulo,
                              const cometa_registro& c, const std::vector<serie>& series,
                              double tramo_minimo, bool brillo, const char* resaltar, int decimales,
                              const graficos::luz_observada* observada = nullptr) {
  const std::vector<linea_tabla>& l = c.lineas;
  std::vector<double> dias, todos;
  for (const linea_tabla& x : l) dias.push_back(x.fecha.dia_juliano);
  for (const serie& z : series) todos.insert(todos.end(), z.valores.begin(), z.valores.end());
  auto [d0, d1] = rango(dias, 0.02, 2);
  if (observada) agregar_a_la_escala(*observada, d0, d1, todos);
  auto [v0, v1] = rango(todos, 0.08, tramo_minimo);
  const double x0 = margen_izq, x1 = ancho - margen_der, y0 = margen_sup,
               y1 = alto_tiempo - margen_inf;
  const eje x{d0, d1, x0, x1};
  const eje y = brillo ? eje{v0, v1, y0, y1} : eje{v1, v0, y0, y1};

  abrir_svg(s, clase, alto_tiempo, c, titulo);
  const std::vector<std::pair<double, std::string>> fechas = marcas_de_fecha(d0, d1);
  const double paso = paso_redondo(v1 - v0);
  const int decimales_marca =
      std::clamp(-int(std::clamp(std::floor(std::log10(paso) + 1e-9), -20.0, 20.0)), 0, 20);
  const std::vector<double> vs = multiplos(v0, v1, paso);
  std::vector<double> xs, ys;
  for (const auto& f : fechas) xs.push_back(x(f.first));
  for (double v : vs) ys.push_back(y(v));
  agregar_reja(s, xs, ys, x0, x1, y0, y1);
  for (const auto& f : fechas) agregar_texto(s, x(f.first), y1 + 14, "middle", f.second);
  for (double v : vs) {
    std::string t;
    agregar_fijo(t, v, decimales_marca);
    agregar_texto(s, x0 - 4, y(v) + 4, "end", t);
  }
  double leyenda = x1;
  for (auto z = series.rbegin(); series.size() > 1 && z != series.rend(); ++z) {
    agregar_texto(s, leyenda, 16, "end", z->nombre,
                  (std::string(" fill=\"") + z->color + "\"").c_str());
    leyenda -= 90;
  }
  if (observada) agregar_observadas(s, *observada, dias, x, y, d0, d1, leyenda);
  // Each series broken where the run's dates are missing: one polyline a
  // stretch, thinned on its own.
  const std::vector<std::size_t> inicios = inicios_de_tramos(c);
  for (std::size_t k = 0; k < series.size(); ++k) {
    const serie& z = series[k];
    for (std::size_t t = 0; t < inicios.size(); ++t) {
      const std::size_t a = inicios[t], b = t + 1 < inicios.size() ? inicios[t + 1] : l.size();
      std::vector<punto> p;
      for (std::size_t i = a; i < b; ++i) p.push_back({x(dias[i]), y(z.valores[i])});
      const std::vector<double> valores(z.valores.begin() + long(a), z.valores.begin() + long(b));
      std::vector<char> guardar(p.size(), 0);
      guardar_extremos(valores, guardar);
      agregar_traza(s, adelgazar(p, guardar), z.color, k);
    }
  }
  if (resaltar) {
    const std::vector<double>& v = series.front().valores;
    const std::size_t i = std::size_t(std::min_element(v.begin(), v.end()) - v.begin());
    const double px = x(dias[i]), py = y(v[i]);
    s += "<circle class=\"extremo\" r=\"4\" fill=\"#c0392b\" cx=\"";
    num(s, px);
    s += "\" cy=\"";
    num(s, py);
    s += "\"/>\n";
    std::string t = std::string(resaltar) + " ";
    agregar_fijo(t, v[i], decimales);
    t += " (" + fecha_iso(l[i].fecha) + ")";
    const bool a_la_izquierda = px > (x0 + x1) / 2;
    const double ty = py < y0 + 14 ? py + 16 : py - 7;
    agregar_texto(s, px + (a_la_izquierda ? -6 : 6), ty, a_la_izquierda ? "end" : "start", t);
  }
  s += "</svg>\n";
}

std::vector<double> valores_de(const std::vector<linea_tabla>& l, double linea_tabla::*campo) {
  std::vector<double> v;
  v.reserve(l.size());
  for (const linea_tabla& x : l) v.push_back(x.*campo);
  return v;
}

}  // namespace

void agregar_grafico_magnitud(std::string& s, const cometa_registro& c,
                              const graficos::luz_observada* observada, bool dos_leyes) {
  std::vector<serie> series{{dos_leyes ? "ley del MPC" : "Mag", color_traza, {}}};
  for (const linea_tabla& l : c.lineas) series[0].valores.push_back(magnitud_mostrada(l));
  if (dos_leyes)
    series.push_back({"corrida", "#d35400", valores_de(c.lineas, &linea_tabla::magnitud_corrida)});
  agregar_grafico_temporal(s, "luz", "Magnitud (arriba, m\u00e1s brillante)", c, series, 1, true,
                           "m\u00e1s brillante:", 1, observada);
}

void agregar_grafico_distancias(std::string& s, const cometa_registro& c) {
  agregar_grafico_temporal(
      s, "distancias", "Distancias a la Tierra (\u0394) y al Sol (r), UA", c,
      {{"\u0394 Tierra", color_traza, valores_de(c.lineas, &linea_tabla::delta)},
       {"r Sol", "#d35400", valores_de(c.lineas, &linea_tabla::r)}},
      0.1, false, "\u0394 m\u00ednima:", 3);
}

void agregar_grafico_elongacion(std::string& s, const cometa_registro& c) {
  agregar_grafico_temporal(s, "elongacion", "Elongaci\u00f3n, grados", c,
                           {{"Elon.", color_traza, valores_de(c.lineas, &linea_tabla::elongacion)}},
                           5, false, nullptr, 1);
}

}  // namespace graficos
