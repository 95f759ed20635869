#include "astro/orbita.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "astro/angulos.h"
#include "astro/constantes.h"
#include "sesion/aritmetica.h"
#include "sesion/errores.h"

using namespace sesion;

namespace astro {

namespace {

double sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// How far std::pow may stray from the exact power, in units in the last
// place of the result: glibc's pow (since 2.28) is within 0.54 of them.
constexpr double error_de_pow = 0.54;  // ulp

// The unit in the last place of a normal double `h`.
double ulp_de(double h) {
  constexpr std::uint64_t bits_exponente = 0x7ff0000000000000;
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(h) & bits_exponente) * 0x1p-52;
}

// Whether `h` is a power of two, whose lower neighbour lies half as far.
bool potencia_de_dos(double h) {
  return (std::bit_cast<std::uint64_t>(h) & 0x000fffffffffffff) == 0;
}

}  // namespace

// Each power is carried as the sum of two doubles h + l, exact to some
// 2^-104 of it; h is the double nearest that sum.
//  1. std::pow gives the double nearest the exact power whenever that
//     power lies more than 0.04 ulp from a midpoint between two doubles:
//     within 0.54 ulp of it, it cannot reach the other neighbour, at least
//     0.54 ulp away. |l| < 0.45 ulp of h says that of h + l, and of the
//     exact power, with room for the sum's error; h is then pow's bits.
//  2. Elsewhere (a power near a midpoint, a power of two, zero or a power
//     too small to be normal) the power is std::pow's own; the carried sum
//     goes on to the powers above it, exact as before.
void potencias_enteras(double x, double (&p)[8]) {
  constexpr double cerca_del_medio = 0.5 - (error_de_pow - 0.5) - 0.01;  // ulp of h
  double h = x, l = 0;
  for (int n = 2; n <= 7; ++n) {
    // (h + l) x: the product's rounding error by fma, then l x.
    const double producto = h * x;
    const double resto = std::fma(h, x, -producto) + l * x;
    h = producto + resto;
    l = resto - (h - producto);
    const bool dice_pow = std::fabs(h) > 1e-290 && !potencia_de_dos(std::fabs(h)) &&
                          std::fabs(l) < cerca_del_medio * ulp_de(std::fabs(h));
    p[n] = dice_pow ? h : potencia(x, n);
  }
}

namespace {

// B and the S that follows it share the powers of their one x.
struct potencias_de_x {
  double p[8];  // p[n] = x^n for n = 2 to 7
};

potencias_de_x potencias_de(double x) {
  potencias_de_x q;
  potencias_enteras(x, q.p);
  return q;
}

// B(x): the correction of the parabolic time argument, summed upwards.
double serie_b(const potencias_de_x& x) {
  return 1 - 0.017142857 * x.p[2] - simple(0.003809524) * x.p[3] - simple(0.001104267) * x.p[4] -
         simple(0.000367358) * x.p[5] - simple(0.000131675) * x.p[6] - simple(0.000049577) * x.p[7];
}

// S(x): the correction of the radius factor, summed upwards.
double serie_s(double x, const potencias_de_x& xn) {
  return 1 - simple(0.8) * x + 0.04571429 * xn.p[2] + simple(0.0152381) * xn.p[3] +
         simple(0.0056282) * xn.p[4] + simple(0.00218783) * xn.p[5] + simple(0.00087905) * xn.p[6] +
         simple(0.00036155) * xn.p[7];
}

// The factors of the near-parabolic method: 3 g k, A and h from e, and
// sqrt(2 q^3), into `o`.
void factores_casi_parabolicos(double q, double e, orbita_preparada& o) {
  double g = raiz((9 * e + 1) / 10);
  o.a = dividir(5 * (1 - e), 9 * e + 1);
  o.h = raiz(dividir(5 * (1 + e), 9 * e + 1));
  o.tres_g_k = 3 * g * k_gauss;  // the left-to-right product of 3 g k t
  o.raiz_2q3 = raiz(2 * q * q * q);
}

// The semi-major axis (AU) and its power -1.5, into `o`.
void factores_semieje(double q, double e, orbita_preparada& o) {
  o.semieje = dividir(q, 1 - e);
  o.semieje_a_menos_1_5 = potencia(o.semieje, -1.5);
}

// sqrt((1 + e) / (1 - e)), the factor of tan(v / 2), into `o`.
void factor_razon(double e, orbita_preparada& o) { o.raiz_razon = raiz(dividir(1 + e, 1 - e)); }

// sin E and cos E at the first steps of the bisection, for every path of
// their signs; and the cosine and sine of each step's angle.
//  1. The bisection's E at a step depends only on the signs of the steps
//     before it: E starts at pi_calculo / 2 and moves by +D or -D, D halving
//     from pi_calculo / 4. The table holds E, sin E and cos E of every such
//     path, computed by the same operations, so each sine is the bit of
//     std::sin that the step would compute. Node 1 is the first step; the
//     steps after node k are 2k (sign -1) and 2k + 1 (sign +1).
//  2. A step whose sign is 0 (M1 equal to M) leaves E unchanged: the path
//     leaves the table and the sines are computed from there on.
constexpr int pasos_biseccion = pasos_de_kepler;
constexpr int pasos_tabulados = pasos_de_kepler_tabulados;
constexpr std::size_t nodos_tabulados = std::size_t{1} << pasos_tabulados;

// How far M - M1 computed from a carried sine may lie from M - M1 computed
// from std::sin(E): beyond it, the two have the same sign.
//  1. The carried sine starts from the table's std::sin and std::cos (within
//     1 ulp, 1.1e-16, of the true values) and takes at most 12 rotations.
//     Each rotation adds at most: the rounding of E + D, which the rotation
//     does not follow (half an ulp of E < 4, 2.2e-16, in angle); the error
//     of the tabulated cos D and sin D (1.1e-16); and the four products and
//     two sums (3.4e-16). A rotation does not grow an earlier error (the
//     tabulated cos^2 + sin^2 differs from 1 by 3e-16). So the carried sine
//     is within 12 * 7.7e-16 + 1.1e-16 < 9.4e-15 of sin E, and within 1.1e-16
//     more of std::sin(E).
//  2. M1 = E - e sin E with 0 <= e < 1: the two M1 differ by at most
//     9.5e-15 plus one rounding of each product and each difference (at most
//     1.1e-16 + 4.4e-16, twice), under 1.1e-14; and so does M - M1, whose
//     rounding keeps its sign.
//  3. The bound is taken ten times larger.
constexpr double margen_de_signo = 1.1e-13;  // radians

struct senos_de_biseccion {
  double ee[nodos_tabulados];  // E of each node
  double seno[nodos_tabulados];
  double coseno[nodos_tabulados];
  double coseno_paso[pasos_biseccion];  // cos D of step k, D = pi_calculo / 4 / 2^k
  double seno_paso[pasos_biseccion];    // sin D of step k
  double paso[pasos_biseccion];         // D of step k, halved exactly from pi_calculo / 4
};

const senos_de_biseccion& tabla_de_senos() {
  static const senos_de_biseccion tabla = [] {
    senos_de_biseccion t{};
    double* ee = t.ee;
    ee[1] = pi_calculo / 2;
    double d = pi_calculo / 4;
    for (std::size_t nivel = 1; nivel < nodos_tabulados; nivel *= 2) {
      for (std::size_t k = nivel; k < 2 * nivel; ++k) {
        t.seno[k] = std::sin(ee[k]);
        t.coseno[k] = std::cos(ee[k]);
        if (2 * k + 1 < nodos_tabulados) {
          ee[2 * k] = ee[k] + -1.0 * d;
          ee[2 * k + 1] = ee[k] + 1.0 * d;
        }
      }
      d = d / 2;
    }
    d = pi_calculo / 4;
    for (int paso = 0; paso < pasos_biseccion; ++paso, d = d / 2) {
      t.paso[paso] = d;
      t.coseno_paso[paso] = std::cos(d);
      t.seno_paso[paso] = std::sin(d);
    }
    return t;
  }();
  return tabla;
}

// sin E and cos E carried from step to step by the rotation through each
// step's angle, instead of a std::sin per step.
struct seno_girado {
  double seno = 0, coseno = 0;
};

// The rotation of (sin E, cos E) through `signo` times the angle of step
// `paso`.
seno_girado girar(const seno_girado& s, const senos_de_biseccion& tabla, int paso, double signo) {
  const double c = tabla.coseno_paso[paso];
  const double sd = signo * tabla.seno_paso[paso];
  return {s.seno * c + s.coseno * sd, s.coseno * c - s.seno * sd};
}

}  // namespace

namespace {

// The steps from `paso` on with std::sin(E) at each, E at `ee` and the step
// `d`: the path that has left the table.
double pasos_con_seno(double m, double e, double ee, double d, int paso) {
  for (; paso < pasos_biseccion; ++paso) {
    ee = ee + sgn(m - (ee - e * std::sin(ee))) * d;
    d = d / 2;
  }
  return ee;
}

// The bisection from step `paso`, E at `ee`, the table's node `nodo` (a
// step in the table) or the carried pair `s` (a step past it), its path
// kept in `camino` when `registrar`.
// The steps' signs are taken without branching on them (a bisection's signs
// are a coin's to a branch predictor): the step as d with the sign of
// M - M1, which is signo * d for a sign of +1 or -1; a sign of 0 (or no
// number) is tested apart, as it seldom comes.
template <bool registrar>
double biseccion_desde(double m, double e, int paso, double ee, std::size_t nodo, seno_girado s,
                       camino_de_kepler* camino) {
  const senos_de_biseccion& tabla = tabla_de_senos();
  double d = tabla.paso[paso < pasos_biseccion ? paso : 0];
  if (paso < pasos_tabulados) {
    for (; paso < pasos_tabulados; ++paso) {
      const double diferencia = m - (ee - e * tabla.seno[nodo]);
      if constexpr (registrar) camino->diferencia[paso] = std::fabs(diferencia);
      if (!(std::fabs(diferencia) > 0)) {  // E stays: the path is not kept from here
        if constexpr (registrar) camino->nodo = static_cast<std::uint32_t>(nodo);
        return pasos_con_seno(m, e, ee, d / 2, paso + 1);
      }
      ee = ee + std::copysign(d, diferencia);
      d = d / 2;
      nodo = 2 * nodo + (diferencia > 0 ? 1 : 0);
    }
    if constexpr (registrar) camino->nodo = static_cast<std::uint32_t>(nodo);
    // The last table step's node, and its sign, start the carried pair.
    const std::size_t padre = nodo / 2;
    s = girar({tabla.seno[padre], tabla.coseno[padre]}, tabla, pasos_tabulados - 1,
              nodo % 2 == 1 ? 1.0 : -1.0);
  }
  for (; paso < pasos_biseccion; ++paso) {
    double diferencia = m - (ee - e * s.seno);
    if constexpr (registrar) {
      camino->ee[paso] = ee;
      camino->seno[paso] = s.seno;
      camino->coseno[paso] = s.coseno;
      camino->diferencia[paso] = std::fabs(diferencia);
    }
    if (!(std::fabs(diferencia) > margen_de_signo)) {
      // Too close to tell: the sine the step computes, and the carried pair
      // started again from it. Another M might not take it: the |M - M1|
      // kept, within margen_de_signo, is below every bound of a path
      // followed (anomalia_excentrica_cerca), so it stops there.
      const coseno_y_seno exactos = cos_y_sin(ee);
      s = {exactos.seno, exactos.coseno};
      diferencia = m - (ee - e * s.seno);
      if (!(std::fabs(diferencia) > 0)) {  // a sign of 0: E and the pair stay
        d = d / 2;
        continue;
      }
    }
    // signo * d is d with the sign of M - M1, exactly.
    const double signo = std::copysign(1.0, diferencia);
    ee = ee + signo * d;
    if (paso + 1 < pasos_biseccion) s = girar(s, tabla, paso, signo);
    d = d / 2;
  }
  if constexpr (registrar) {
    camino->ee[pasos_biseccion] = ee;
    camino->diferencia[pasos_biseccion] = 0;
  }
  return ee;
}

}  // namespace

double anomalia_excentrica(double m, double e) {
  return biseccion_desde<false>(m, e, 0, pi_calculo / 2, 1, {}, nullptr);
}

double anomalia_excentrica(double m, double e, camino_de_kepler& camino) {
  camino.valido = true;
  camino.m = m;
  camino.e = e;
  return biseccion_desde<true>(m, e, 0, pi_calculo / 2, 1, {}, &camino);
}

// A kept step had D = fl(m0 - M1), m0 the kept mean anomaly; m's step
// computes fl(m - M1) from the same M1 while the path is the same. With
// u = 2^-53 and |m - m0| <= |fl(m - m0)| (1 + u), |m - M1| >= |D| / (1 + u) -
// |fl(m - m0)| (1 + u): a D beyond (|fl(m - m0)| + margen_de_signo) (1 + 2^-40)
// leaves fl(m - M1) the sign of D and above margen_de_signo, so that m's step
// goes the same way and, past the table, takes no fresh sine where the kept
// one took none (a kept step that took one has its D within margen_de_signo,
// below the bound).
double anomalia_excentrica_cerca(double m, double e, const camino_de_kepler& camino) {
  if (!camino.valido || camino.e != e) return anomalia_excentrica(m, e);
  const double umbral = (std::fabs(m - camino.m) + margen_de_signo) * (1 + 0x1p-40);
  const double* kept = camino.diferencia;
  while (*kept > umbral) ++kept;  // the end's 0 stops it
  const int paso = static_cast<int>(kept - camino.diferencia);
  if (paso == pasos_biseccion) return camino.ee[paso];
  if (paso < pasos_tabulados) {
    // Node k of the path holds k + 1 bits.
    const std::uint32_t nodo = camino.nodo >> (std::bit_width(camino.nodo) - 1 - paso);
    return biseccion_desde<false>(m, e, paso, tabla_de_senos().ee[nodo], nodo, {}, nullptr);
  }
  return biseccion_desde<false>(m, e, paso, camino.ee[paso], 0,
                                {camino.seno[paso], camino.coseno[paso]}, nullptr);
}

namespace {

// Near-parabolic place: Barker's equation corrected by the series B and S in
// the small quantity x. Gives nothing when |x| leaves 0.3 in any iteration.
//   t: days from perihelion; o: the orbit, e > 0.95. v in radians in
//   (-pi_calculo, pi_calculo).
// Notes:
//  1. At t = 0, 2 / w has no value: beta is taken as 90 degrees, its limit,
//     which gives v = 0 (to 1e-15 rad) and r = q.
//  2. The iteration has no cap: it ends when two B agree within 1e-8 or when
//     x leaves the range; within the range it settles in a few steps.
std::optional<posicion_orbital> metodo_casi_parabolico(double t, const orbita_preparada& o) {
  orbita_preparada calculada;
  if (!o.casi_parabolicos_listos) {
    calculada = o;
    factores_casi_parabolicos(o.q, o.e, calculada);
  }
  const orbita_preparada& f = o.casi_parabolicos_listos ? o : calculada;
  double ww = dividir(f.tres_g_k * t, f.raiz_2q3);
  double b = 1;
  double x = 0;
  double c = 0;
  double b_prev = 0;
  potencias_de_x xn{};
  do {
    double w = b * ww;
    double beta = w == 0 ? pi_completo / 2 : std::atan(dividir(2, w));
    const coseno_y_seno mitad = cos_y_sin(beta / 2);
    double tau = dividir(mitad.seno, mitad.coseno);
    double gamma = std::atan(sgn(tau) * potencia(std::fabs(tau), simple(1.0 / 3.0)));
    const coseno_y_seno doble = cos_y_sin(2 * gamma);
    c = dividir(2 * doble.coseno, doble.seno);
    x = comprobar(f.a * c * c);
    b_prev = b;
    if (std::fabs(x) > simple(0.3)) return std::nullopt;
    xn = potencias_de(x);
    b = serie_b(xn);
  } while (std::fabs(b - b_prev) > simple(1e-8));
  double s = serie_s(x, xn);  // the x of the last B
  double cc = raiz(dividir(1, s));
  double t2 = f.h * cc * c;  // tan(v / 2)
  double fr = dividir(1, x * cc * cc + 1);
  return posicion_orbital{2 * std::atan(t2), comprobar(o.q * fr * (t2 * t2 + 1))};
}

// Elliptic place: Kepler's equation by 23 halvings of a step from pi_calculo / 4.
//   t: days from perihelion; o: the orbit, 0 <= e <= 0.99999999. v in radians
//   in (-pi_calculo, pi_calculo).
// Notes:
//  1. E is found to about 1.9e-7 radians.
//  2. q = 0 raises 0 to the power -1.5: run-time error 5.
//  3. With `camino`, the bisection keeps its path there when it holds none,
//     and starts from it when it holds one.
posicion_orbital metodo_eliptico(double t, const orbita_preparada& o, camino_de_kepler* camino) {
  const double e = o.e;
  const bool todo_listo = o.semieje_listo && o.razon_lista;
  orbita_preparada calculada;  // a copy only when some factors are left to compute here
  if (!todo_listo) calculada = o;
  if (!o.semieje_listo) factores_semieje(o.q, e, calculada);
  const orbita_preparada& factores = todo_listo ? o : calculada;
  double a = factores.semieje;  // semi-major axis, AU
  double m = comprobar(k_gauss * t * factores.semieje_a_menos_1_5);
  double f = sgn(m);
  m = std::fabs(m) / (2 * pi_calculo);
  m = (m - std::floor(m)) * 2 * pi_calculo * f;
  if (m < 0) m = 2 * pi_calculo + m;
  f = 1;
  if (m > pi_calculo) {
    f = -1;
    m = 2 * pi_calculo - m;
  }
  double ee = camino == nullptr ? anomalia_excentrica(m, e)
              : camino->valido  ? anomalia_excentrica_cerca(m, e, *camino)
                                : anomalia_excentrica(m, e, *camino);
  ee = ee * f;
  if (!o.razon_lista) factor_razon(e, calculada);
  const coseno_y_seno mitad = cos_y_sin(ee / 2);
  double v = 2 * std::atan(dividir(factores.raiz_razon * mitad.seno, mitad.coseno));
  return {v, a * (1 - e * std::cos(ee))};
}

}  // namespace

double excentricidad_de_calculo(double e) { return e == 1 ? simple(0.999999) : e; }

namespace {

posicion_orbital posicion_con_camino(double t, const orbita_preparada& orbita,
                                     camino_de_kepler* camino) {
  std::optional<posicion_orbital> lugar;
  if (orbita.e > simple(0.95)) lugar = metodo_casi_parabolico(t, orbita);
  if (!lugar) {
    if (orbita.e > 0.99999999) throw fuera_de_limite{};
    lugar = metodo_eliptico(t, orbita, camino);
  }
  if (lugar->v < 0) lugar->v = 2 * pi_calculo + lugar->v;
  if (lugar->v >= 2 * pi_calculo) lugar->v = 0;
  return *lugar;
}

}  // namespace

// True anomaly and radius vector t days from perihelion.
//   t: days (negative before perihelion); q: perihelion distance, AU;
//   e: eccentricity. Returns v in radians in [0, 2 pi_calculo) and r in AU.
// Notes:
//  1. e above the single-precision 0.95 goes first to the near-parabolic
//     method; when its series leaves |x| <= 0.3 the bisection takes over.
//  2. The bisection is refused for e above 0.99999999: `fuera_de_limite` is
//     thrown. Hyperbolas are thus solved only near perihelion.
//  3. A v that would round up to 2 pi_calculo is returned as 0.
//  4. q and e are not checked; q = 0 stops with a run-time error.
posicion_orbital posicion_en_orbita(double t, const orbita_preparada& orbita) {
  return posicion_con_camino(t, orbita, nullptr);
}

posicion_orbital posicion_en_orbita(double t, const orbita_preparada& orbita,
                                    camino_de_kepler& camino) {
  return posicion_con_camino(t, orbita, &camino);
}

posicion_orbital posicion_en_orbita(double t, double q, double e) {
  return posicion_en_orbita(t, preparar_orbita(q, e));
}

// Each group of factors is computed as the methods compute it; one that
// stops with a run-time error is left for the methods to compute, and to
// stop with, when they reach it.
orbita_preparada preparar_orbita(double q, double e) {
  orbita_preparada o;
  o.q = q;
  o.e = e;
  auto intentar = [&](bool& listo, auto calcular) {
    try {
      calcular();
      listo = true;
    } catch (const error_de_ejecucion&) {
      listo = false;
    }
  };
  // The cases known to fail are not tried: a throw costs more than the
  // factors (a hyperbola's semi-major axis is negative; q must be positive);
  // nor the near-parabolic factors of an orbit that never takes that method.
  if (q > 0 && e > simple(0.95))
    intentar(o.casi_parabolicos_listos, [&] { factores_casi_parabolicos(q, e, o); });
  if (q > 0 && e < 1) intentar(o.semieje_listo, [&] { factores_semieje(q, e, o); });
  if (e < 1) intentar(o.razon_lista, [&] { factor_razon(e, o); });
  return o;
}

}  // namespace astro
