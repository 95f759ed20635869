#include "dibujo/carta_lineas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "astro/constantes.h"
#include "cielo/constantes.h"
#include "cielo/esfera.h"
#include "dibujo/carta_marco.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;

namespace dibujo {

namespace {

// The length of the step from a to b (directions da, db), degrees: along
// the great circle, or straight in right ascension and declination.
double largo_de_paso(const lugar_cielo& a, const lugar_cielo& b, const vector3& da,
                     const vector3& db, bool circulo_maximo) {
  if (circulo_maximo) return en_grados(std::acos(std::clamp(escalar(da, db), -1.0, 1.0)));
  const double dra = std::remainder(b.ar_grados - a.ar_grados, 360.0) *
                     std::cos(en_radianes((a.dec_grados + b.dec_grados) / 2));
  const double ddec = b.dec_grados - a.dec_grados;
  return std::sqrt(dra * dra + ddec * ddec);
}

// The sine and cosine of the last angle asked, kept for the same angle
// (the same bits) asked again.
struct seno_y_coseno {
  std::uint64_t bits = 0;
  bool visto = false;
  double seno = 0, coseno = 1;
  const seno_y_coseno& de(double radianes) {
    const auto b = std::bit_cast<std::uint64_t>(radianes);
    if (!visto || b != bits) seno = std::sin(radianes), coseno = std::cos(radianes);
    bits = b, visto = true;
    return *this;
  }
};

// The directions after a up to b, `paso` degrees apart at most: along the
// great circle (figures, ecliptic), or straight in right ascension and
// declination (boundaries, grid); `largo`, the step's largo_de_paso.
void densificar(const lugar_cielo& a, const lugar_cielo& b, const vector3& da, const vector3& db,
                bool circulo_maximo, double paso, std::vector<vector3>& salida, double largo) {
  const int n = std::max(1, int(std::ceil(largo / paso)));
  const double dra = std::remainder(b.ar_grados - a.ar_grados, 360.0);
  const double ang = en_radianes(largo), seno = std::sin(ang);
  seno_y_coseno ar, dec;
  for (int k = 1; k < n; ++k) {
    const double t = double(k) / n;
    if (!circulo_maximo) {
      // direccion_de's product, the sine and cosine of a coordinate that
      // stays (along a parallel or a meridian) taken once
      const seno_y_coseno& l = ar.de(en_radianes(a.ar_grados + t * dra));
      const seno_y_coseno& d =
          dec.de(en_radianes(a.dec_grados + t * (b.dec_grados - a.dec_grados)));
      salida.push_back({d.coseno * l.coseno, d.coseno * l.seno, d.seno});
      continue;
    }
    const double wa = seno > 1e-9 ? std::sin((1 - t) * ang) / seno : 1 - t;
    const double wb = seno > 1e-9 ? std::sin(t * ang) / seno : t;
    vector3 d{wa * da.x + wb * db.x, wa * da.y + wb * db.y, wa * da.z + wb * db.z};
    const double m = std::sqrt(escalar(d, d));
    salida.push_back({d.x / m, d.y / m, d.z / m});
  }
  salida.push_back(db);
}

void densificar(const lugar_cielo& a, const lugar_cielo& b, const vector3& da, const vector3& db,
                bool circulo_maximo, double paso, std::vector<vector3>& salida) {
  densificar(a, b, da, db, circulo_maximo, paso, salida,
             largo_de_paso(a, b, da, db, circulo_maximo));
}

}  // namespace

// Appends to a path's data the visible pieces of a line through `puntos`:
// a piece is kept when both its ends project and it meets the frame. A step
// whose two ends lie farther from the centre than the field's radius and
// the step's length is not densified.
void agregar_tramos(std::string& d, const proyeccion& p, const std::vector<lugar_cielo>& puntos,
                    bool circulo_maximo, double paso, double radio) {
  std::vector<vector3> direcciones;
  for (const lugar_cielo& q : puntos)
    direcciones.push_back(direccion_de(q.ar_grados, q.dec_grados));
  agregar_tramos(d, p, puntos, direcciones, circulo_maximo, paso, radio);
}

void agregar_tramos(std::string& d, const proyeccion& p, const std::vector<lugar_cielo>& puntos,
                    const std::vector<vector3>& direcciones, bool circulo_maximo, double paso,
                    double radio) {
  bool abierto = false, previo_ok = false;
  punto previo;
  auto seguir = [&](const vector3& q) {
    punto a;
    const bool ok = proyectar(p, q, a.x, a.y);
    const double dx = a.x - previo.x, dy = a.y - previo.y;
    const bool visible =
        ok && previo_ok && std::max(a.x, previo.x) >= marco_cielo.x0 &&
        std::min(a.x, previo.x) <= marco_cielo.x1 && std::max(a.y, previo.y) >= marco_cielo.y0 &&
        std::min(a.y, previo.y) <= marco_cielo.y1 && dx * dx + dy * dy < ancho_carta * ancho_carta;
    if (visible) {
      if (!abierto) agregar_paso_de_camino(d, 'M', previo);
      agregar_paso_de_camino(d, 'L', a);
    }
    abierto = visible;
    previo = a, previo_ok = ok;
  };
  std::vector<vector3> denso;
  vector3 da = direcciones.front();
  bool a_seguido = false;  // whether the step's start was the last place followed
  for (std::size_t i = 1; i < puntos.size(); ++i) {
    const vector3 db = direcciones[i];
    const double largo = largo_de_paso(puntos[i - 1], puntos[i], da, db, circulo_maximo);
    const double limite = std::cos(en_radianes(std::min(180.0, radio + largo)));
    if (escalar(p.centro, da) < limite && escalar(p.centro, db) < limite) {
      abierto = previo_ok = a_seguido = false;
    } else {
      if (!a_seguido) seguir(da);
      denso.clear();
      densificar(puntos[i - 1], puntos[i], da, db, circulo_maximo, paso, denso, largo);
      for (const vector3& q : denso) seguir(q);
      a_seguido = true;
    }
    da = db;
  }
}

void agregar_camino(std::string& s, const char* clase, const char* atributos,
                    const std::string& d) {
  if (d.empty()) return;
  s += "<path class=\"";
  s += clase;
  s += "\" fill=\"none\" ";
  s += atributos;
  s += " d=\"";
  s += d;
  s += "\"/>\n";
}

// The step of a line drawn straight on the plane between its points: a great
// circle in the gnomonic projection, and a meridian in either (a few points
// all the same, so that no piece is lost where an end would not project).
double paso_recto(const proyeccion& p, double radio) {
  return p.tipo == tipo_proyeccion::gnomonica ? std::max(paso_denso(radio), radio / 4)
                                              : paso_denso(radio);
}

void agregar_lineas(std::string& s, const proyeccion& p, const std::vector<linea_cielo>& lineas,
                    double radio, bool circulo_maximo, const char* clase, const char* atributos) {
  std::string d;
  const double paso = circulo_maximo ? paso_recto(p, radio) : paso_denso(radio);
  for (const linea_cielo& l : lineas) {
    const double lejos = en_grados(std::acos(std::clamp(escalar(p.centro, l.centro), -1.0, 1.0)));
    if (lejos > radio + l.radio_grados) continue;
    if (l.direcciones.size() == l.puntos.size())
      agregar_tramos(d, p, l.puntos, l.direcciones, circulo_maximo, paso, radio);
    else
      agregar_tramos(d, p, l.puntos, circulo_maximo, paso, radio);
  }
  agregar_camino(s, clase, atributos, d);
}

// The ecliptic of 2000.0, every 2 degrees of longitude (densified where drawn).
std::vector<lugar_cielo> ecliptica() {
  std::vector<lugar_cielo> v;
  const double e = en_radianes(oblicuidad_2000);
  for (double l = 0; l <= 360; l += 2) {
    const double sl = std::sin(en_radianes(l)), cl = std::cos(en_radianes(l));
    v.push_back({std::fmod(en_grados(std::atan2(sl * std::cos(e), cl)) + 360, 360.0),
                 en_grados(std::asin(sl * std::sin(e)))});
  }
  return v;
}

const linea_cielo& linea_ecliptica() {
  static const linea_cielo e = [] {
    linea_cielo l;
    l.puntos = ecliptica();
    for (const lugar_cielo& q : l.puntos)
      l.direcciones.push_back(direccion_de(q.ar_grados, q.dec_grados));
    return l;
  }();
  return e;
}

// The first of `pasos` that gives at most `lineas` lines over `tramo`.
double paso_para(double tramo, std::initializer_list<double> pasos, double lineas) {
  for (double p : pasos)
    if (tramo / p <= lineas) return p;
  return *(pasos.end() - 1);
}

// The grid of a field of `radio` degrees: parallels every paso_dec degrees
// (at most some 7 over the frame's height) and meridians every
// paso_ar_minutos minutes of time (at most some 12 over the right ascension
// the field spans at its declination farthest from the equator, the whole
// 24 hours when it holds a pole).
reja reja_de(const proyeccion& p, double radio) {
  reja r;
  const double alto_grados =
      2 * en_grados(std::atan((marco_cielo.y1 - marco_cielo.y0) / 2 / p.escala));
  r.paso_dec = paso_para(alto_grados, {1, 2, 5, 10, 15, 20, 30}, 7);
  const double polo = std::min(90.0, std::abs(p.dec0_grados) + radio);
  const bool con_polo = polo >= 89.99 || radio >= 90 - std::abs(p.dec0_grados);
  const double ancho_ar =
      con_polo ? 360 : std::min(360.0, 2 * radio / std::max(std::cos(en_radianes(polo)), 0.05));
  const double minutos_de_tiempo = ancho_ar * minutos_por_grado;
  r.paso_ar_minutos = paso_para(minutos_de_tiempo, {4, 10, 20, 30, 60, 120, 180, 240, 360}, 12);
  for (double d = std::ceil((p.dec0_grados - radio) / r.paso_dec) * r.paso_dec;
       d <= p.dec0_grados + radio; d += r.paso_dec)
    if (std::abs(d) < 90) r.decs.push_back(d);
  const double paso_a = r.paso_ar_minutos / minutos_por_grado;  // degrees
  const double a0 = con_polo ? 0 : p.ar0_grados - ancho_ar / 2,
               a1 = con_polo ? 360 - 1e-9 : p.ar0_grados + ancho_ar / 2;
  for (double a = std::ceil(a0 / paso_a) * paso_a; a <= a1; a += paso_a)
    r.ars.push_back(std::fmod(a + 360, 360.0));
  return r;
}

// The meridian `ar` (degrees) across the field's span of declination.
std::vector<lugar_cielo> meridiano(double ar, const proyeccion& p, double radio) {
  const double d0 = std::max(-90.0, p.dec0_grados - radio),
               d1 = std::min(90.0, p.dec0_grados + radio);
  return {{ar, d0}, {ar, d1}};
}

// The parallel `dec` (degrees) across the right ascension the field spans
// there (the whole circle when the grid's meridians go all round), through
// nine places to densify.
std::vector<lugar_cielo> paralelo(double dec, const proyeccion& p, double radio, const reja& r) {
  const bool todo = r.ars.size() > 1 && std::abs(r.ars.back() - r.ars.front()) >=
                                            360 - r.paso_ar_minutos / minutos_por_grado - 1e-6;
  const double medio =
      todo ? 180 : std::min(180.0, radio / std::max(std::cos(en_radianes(dec)), 0.02));
  std::vector<lugar_cielo> v;
  for (int k = 0; k <= 8; ++k)
    v.push_back({std::fmod(p.ar0_grados - medio + k * medio / 4 + 720, 360.0), dec});
  return v;
}

// "19h", "19h30m".
std::string texto_horas(double minutos_de_tiempo) {
  long m = std::lround(minutos_de_tiempo);
  m = ((m % 1440) + 1440) % 1440;
  std::string t;
  if (m % 60)
    t = formato("%ldh%02ldm", m / 60, m % 60);
  else
    t = formato("%ldh", m / 60);
  return t;
}

// "+44°", "-5°", "0°".
std::string texto_grados(double g) {
  const long a = std::lround(g);
  std::string t = formato("%s%ld\u00b0", a < 0 ? "-" : a > 0 ? "+" : "", std::labs(a));
  return t;
}

linea_en_plano linea_proyectada(const proyeccion& p, const std::vector<lugar_cielo>& v,
                                double paso) {
  std::vector<vector3> denso = {direccion_de(v.front().ar_grados, v.front().dec_grados)};
  for (std::size_t i = 1; i < v.size(); ++i) {
    const vector3 da = denso.back();  // a copy: densificar appends to denso
    densificar(v[i - 1], v[i], da, direccion_de(v[i].ar_grados, v[i].dec_grados), false, paso,
               denso);
  }
  linea_en_plano l;
  l.puntos.resize(denso.size());
  l.ok.resize(denso.size());
  for (std::size_t i = 0; i < denso.size(); ++i)
    l.ok[i] = proyectar(p, denso[i], l.puntos[i].x, l.puntos[i].y);
  return l;
}

bool cruce_con_borde(const linea_en_plano& l, bool vertical, double borde, punto& donde) {
  for (std::size_t i = 1; i < l.puntos.size(); ++i) {
    if (!l.ok[i] || !l.ok[i - 1]) continue;
    const punto a = l.puntos[i - 1], b = l.puntos[i];
    const double ua = vertical ? a.x : a.y, ub = vertical ? b.x : b.y;
    if ((ua - borde) * (ub - borde) <= 0 && ua != ub) {
      const double t = (borde - ua) / (ub - ua);
      donde = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const double otro = vertical ? donde.y : donde.x;
      const double o0 = vertical ? marco_cielo.y0 : marco_cielo.x0,
                   o1 = vertical ? marco_cielo.y1 : marco_cielo.x1;
      if (otro > o0 + 8 && otro < o1 - 8) return true;
    }
  }
  return false;
}

bool cruce_con_borde(const proyeccion& p, const std::vector<lugar_cielo>& v, bool vertical,
                     double borde, double paso, punto& donde) {
  return cruce_con_borde(linea_proyectada(p, v, paso), vertical, borde, donde);
}

}  // namespace dibujo
