#include "cielo/conicas.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/constantes.h"
#include "cielo/constantes.h"

using namespace astro;

namespace cielo {

namespace {

vector3 cruz(const vector3& a, const vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// a x + b y, the sum of two vectors scaled.
vector3 combinacion(double a, const vector3& x, double b, const vector3& y) {
  return {a * x.x + b * y.x, a * x.y + b * y.y, a * x.z + b * y.z};
}

// The unit vectors towards perihelion (p) and 90 degrees ahead of it in the
// orbit's plane (h).
struct ejes_orbita {
  vector3 p, h;
};

ejes_orbita ejes(const elementos_conica& c) {
  const double cw = std::cos(en_radianes(c.peri)), sw = std::sin(en_radianes(c.peri));
  const double cn = std::cos(en_radianes(c.nodo)), sn = std::sin(en_radianes(c.nodo));
  const double ci = std::cos(en_radianes(c.i)), si = std::sin(en_radianes(c.i));
  return {{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si},
          {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si}};
}

// The universal-variable functions from perihelion: G_n = s^n c_n(beta s^2).
struct funciones_g {
  double g0, g1, g2, g3;
};

funciones_g funciones(double beta, double s) {
  const auto c = stumpff(beta * s * s);
  return {c[0], s * c[1], s * s * c[2], s * s * s * c[3]};
}

// The universal variable s >= 0 at `dt` >= 0 days after perihelion: the root
// of q G1 + mu G3 = dt, an increasing function of s, convex up to aphelion,
// so Newton's method from the bracket's upper end falls onto the root from
// above.
double variable_universal(double dt, double q, double mu, double beta, double inicio) {
  if (dt == 0) return 0;
  double s = dt / q;  // r >= q bounds s
  if (beta > 0) {
    s = std::min(s, std::numbers::pi / std::sqrt(beta));  // aphelion is half a period
  } else {
    s = std::min(s, std::cbrt(6 * dt / mu));  // c3 >= 1/6 when beta <= 0
    if (beta < 0) {
      // The hyperbolic anomaly F of e sinh F - F = M lies above asinh(M / e),
      // and within 1 of it once M is large: F + 1 keeps Newton's method a
      // few steps from the root far out, where the bounds above are
      // hundreds of units of F off and each step gains about one.
      const double raiz = std::sqrt(-beta), e = 1 - beta * q / mu;
      const double m = -beta * raiz / mu * dt;
      s = std::min(s, (std::asinh(m / e) + 1) / raiz);
    }
  }
  // From below the root, the first step lands above it.
  if (inicio > 0 && inicio < s) s = inicio;
  for (int n = 0; n < 100; ++n) {
    const funciones_g g = funciones(beta, s);
    const double f = q * g.g1 + mu * g.g3 - dt;
    const double r = q * g.g0 + mu * g.g2;
    const double ds = f / r;
    s -= ds;
    if (!(std::abs(ds) > 4e-16 * s)) break;
  }
  return s;
}

}  // namespace

double mu_sol() { return k_gauss * k_gauss; }

std::array<double, 4> stumpff(double x) {
  if (std::abs(x) < 1) {
    // c_n = sum over k of (-x)^k / (2k + n)!
    std::array<double, 4> c{};
    for (int n = 0; n < 4; ++n) {
      double termino = 1;
      for (int k = 2; k <= n; ++k) termino /= k;
      double suma = 0;
      for (int k = 0; k < 14; ++k) {
        suma += termino;
        termino *= -x / double((2 * k + n + 1) * (2 * k + n + 2));
      }
      c[n] = suma;
    }
    return c;
  }
  if (x > 0) {
    const double y = std::sqrt(x), m = std::sin(y / 2);
    return {std::cos(y), std::sin(y) / y, 2 * m * m / x, (y - std::sin(y)) / (x * y)};
  }
  const double y = std::sqrt(-x), m = std::sinh(y / 2);
  return {std::cosh(y), std::sinh(y) / y, 2 * m * m / -x, (std::sinh(y) - y) / (-x * y)};
}

estado estado_de_elementos(const elementos_conica& c, double jd, double mu) {
  double variable = std::numeric_limits<double>::quiet_NaN();
  return estado_de_elementos(c, jd, mu, variable);
}

estado estado_de_elementos(const elementos_conica& c, double jd, double mu, double& variable) {
  const double beta = mu * (1 - c.e) / c.q;  // mu / a
  double dt = jd - c.tp;
  if (c.e < 1) {
    const double a = c.q / (1 - c.e);
    const double periodo = 2 * std::numbers::pi * std::sqrt(a * a * a / mu);
    dt -= periodo * std::round(dt / periodo);
  }
  // A start of the other side of perihelion is none.
  const double inicio = std::signbit(variable) == std::signbit(dt) ? std::abs(variable) : 0;
  const double s = std::copysign(variable_universal(std::abs(dt), c.q, mu, beta, inicio), dt);
  variable = s;
  const funciones_g g = funciones(beta, s);
  const double r = c.q * g.g0 + mu * g.g2;
  const double v0 = std::sqrt(mu * (1 + c.e) / c.q);
  // r(t) = f r0 + g v0 with r0 = q p and v0 = v0 h at perihelion.
  const double f = 1 - mu * g.g2 / c.q, gg = c.q * g.g1;
  const double fp = -mu * g.g1 / (r * c.q), gp = 1 - mu * g.g2 / r;
  const ejes_orbita e = ejes(c);
  return {combinacion(f * c.q, e.p, gg * v0, e.h), combinacion(fp * c.q, e.p, gp * v0, e.h)};
}

elementos_conica elementos_de_estado(const estado& s, double jd, double mu) {
  const double r = norma(s.r);
  const vector3 h = cruz(s.r, s.v);
  const double hn = norma(h);
  const double v2 = escalar(s.v, s.v), rv = escalar(s.r, s.v);
  const vector3 ev = combinacion((v2 - mu / r) / mu, s.r, -rv / mu, s.v);
  elementos_conica c;
  c.e = norma(ev);
  c.q = hn * hn / (mu * (1 + c.e));
  const double hxy = std::hypot(h.x, h.y);
  c.i = en_grados(std::atan2(hxy, h.z));
  const double nodo = hxy > 0 ? std::atan2(h.x, -h.y) : 0;
  c.nodo = en_360(en_grados(nodo));
  const vector3 n{std::cos(nodo), std::sin(nodo), 0};
  const vector3 hu{h.x / hn, h.y / hn, h.z / hn};
  const vector3 m = cruz(hu, n);
  const double peri = c.e > 0 ? std::atan2(escalar(ev, m), escalar(ev, n)) : 0;
  c.peri = en_360(en_grados(peri));
  const vector3 p = combinacion(std::cos(peri), n, std::sin(peri), m);
  const vector3 qv = cruz(hu, p);
  const double nu = std::atan2(escalar(s.r, qv), escalar(s.r, p));
  // G1 and G0 at this place from the true anomaly, then the universal
  // variable and the time since perihelion q G1 + mu G3.
  const double g1 = r * std::sin(nu) / std::sqrt(mu * c.q * (1 + c.e));
  const double g0 = (c.e + std::cos(nu)) / (1 + c.e * std::cos(nu));  // cos E, cosh F, 1
  const double beta = mu * (1 - c.e) / c.q;
  double u = g1;
  if (beta > 0)
    u = std::atan2(std::sqrt(beta) * g1, g0) / std::sqrt(beta);
  else if (beta < 0)
    u = std::asinh(std::sqrt(-beta) * g1) / std::sqrt(-beta);  // sinh F = sqrt(-beta) G1
  c.tp = jd - (c.q * g1 + mu * funciones(beta, u).g3);
  return c;
}

}  // namespace cielo
