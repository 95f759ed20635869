#include "catalogo/empaquetado.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "astro/angulos.h"
#include "astro/calendario.h"
#include "sesion/consola.h"
#include "sesion/plantilla.h"
#include "sesion/potencias.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;

namespace catalogo {

namespace {

// floor(v * paso) / paso: v cut toward minus infinity to 1 / paso.
double cortar(double v, double paso) { return std::floor(v * paso) / paso; }

// The fields of the table line's template, in order: decimals shown, and the
// column (from 1) where a value that fits its field ends.
struct campo_plantilla {
  std::size_t decimales;
  std::size_t fin;
};

// Read from the template the run writes its lines with.
const std::array<campo_plantilla, 8>& campos_de_la_plantilla() {
  static const std::array<campo_plantilla, 8> campos = [] {
    std::array<campo_plantilla, 8> c{};
    std::size_t k = 0;
    for (std::size_t p = 0; p < plantilla_efemeride.size() && k < c.size();) {
      if (!empieza_campo(plantilla_efemeride, p)) {
        ++p;
        continue;
      }
      const campo_numerico campo = leer_campo_numerico(plantilla_efemeride, p);
      c[k++] = {campo.decimales, p};
    }
    return c;
  }();
  return campos;
}

// The template's width, all values fitting.
constexpr std::size_t ancho_linea = plantilla_efemeride.size();

constexpr double minutos_por_unidad = 60;  // minutes per hour or per degree

long long entero_de(std::string_view cifras) {
  long long v = 0;
  for (char c : cifras) v = v * 10 + (c - '0');
  return v;
}

// A value in fixed form: an optional "%" (too wide for its field), an
// optional sign, the integer digits, the point and exactly the field's
// decimals.
struct numero_fijo {
  bool con_signo = false;
  bool negativo = false;
  std::string_view enteros, decimales;
};

bool leer_fijo(std::string_view t, std::size_t decimales, numero_fijo& n) {
  if (!t.empty() && t.front() == '%') t.remove_prefix(1);
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    n.con_signo = true;
    n.negativo = t.front() == '-';
    t.remove_prefix(1);
  }
  const std::size_t punto = t.find('.');
  if (punto == std::string_view::npos) return false;
  n.enteros = t.substr(0, punto);
  n.decimales = t.substr(punto + 1);
  return n.enteros.size() <= 9 && solo_cifras(n.enteros) && n.decimales.size() == decimales &&
         solo_cifras(n.decimales);
}

// The exponential form of a value far too wide for its field: "%", a sign
// position (blank, "+" or "-"), the mantissa, "D", the exponent's sign and
// two digits ("% 1.0D+07").
bool leer_exponencial(std::string_view t, double& valor) {
  if (t.size() < 7 || t.front() != '%') return false;
  std::string texto;
  if (t[1] == '-')
    texto += '-';
  else if (t[1] != ' ' && t[1] != '+')
    return false;
  const std::size_t d = t.find('D');
  if (d == std::string_view::npos || d + 4 != t.size()) return false;
  const std::string_view mantisa = t.substr(2, d - 2), exponente = t.substr(d + 2);
  if ((t[d + 1] != '+' && t[d + 1] != '-') || !solo_cifras(exponente)) return false;
  numero_fijo m;
  if (!leer_fijo(mantisa, mantisa.size() - mantisa.find('.') - 1, m) || m.con_signo) return false;
  texto.append(mantisa).append("e").append(1, t[d + 1]).append(exponente);
  return std::from_chars(texto.data(), texto.data() + texto.size(), valor).ec == std::errc();
}

// The value of a field of a distance, an angle or the magnitude.
bool valor_de_campo(std::string_view t, std::size_t decimales, double& valor) {
  numero_fijo n;
  if (!leer_fijo(t, decimales, n)) return leer_exponencial(t, valor);
  if (n.con_signo && !n.negativo) return false;  // only the declination shows "+"
  valor = double(entero_de(n.enteros)) +
          double(entero_de(n.decimales)) / potencias_de_diez<double, 16>[decimales];
  if (n.negativo) valor = -valor;
  return true;
}

// The fields of a line: split at blanks, a lone "%" joined to what follows
// (the exponential form of a positive value).
bool partir_campos(std::string_view linea, std::array<std::string_view, 8>& partes,
                   std::array<std::size_t, 8>& finales) {
  std::size_t n = 0, i = 0;
  while (i < linea.size()) {
    if (linea[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t inicio = i;
    while (i < linea.size() && linea[i] != ' ') ++i;
    if (i - inicio == 1 && linea[inicio] == '%' && i < linea.size()) {
      ++i;
      while (i < linea.size() && linea[i] != ' ') ++i;
    }
    if (n == partes.size()) return false;
    partes[n] = linea.substr(inicio, i - inicio);
    finales[n++] = i;
  }
  return n == partes.size();
}

// A field of the table line as the template lays it out: the positions
// before the point (a "+" counted among them), the decimals, and whether it
// always shows a sign.
struct campo_de_linea {
  unsigned enteras = 0;
  unsigned decimales = 0;
  bool con_signo = false;
};

// The template's eight fields, read at compile time; every field has a
// point, and one blank separates each from the next.
constexpr std::array<campo_de_linea, 8> campos_de_linea = [] {
  std::array<campo_de_linea, 8> c{};
  std::size_t p = 0;
  for (campo_de_linea& campo : c) {
    if (plantilla_efemeride[p] == '+') {
      campo.con_signo = true;
      ++campo.enteras;
      ++p;
    }
    for (; plantilla_efemeride[p] == '#'; ++p) ++campo.enteras;
    ++p;  // the point
    for (; p < plantilla_efemeride.size() && plantilla_efemeride[p] == '#'; ++p) ++campo.decimales;
    ++p;  // the blank
  }
  return c;
}();

// How close to half a unit of the field's last decimal |v| 10^k may come and
// still be rounded by its nearest whole number: the general layout rounds
// half up the 16 significant digits of v, which lie within one unit of the
// 16th digit of v, that is within |v| 10^k * 1e-15 < 1e-6 units for |v| 10^k
// below 1e9; |v| 10^k itself is within half an ulp (6e-8) of its value. The
// bound is ten times their sum.
constexpr double cerca_de_medio = 1e-5;  // units of the field's last decimal
constexpr double unidades_maximas = 1e9;

// The value of a table field in units of its last decimal, as the general
// layout rounds it; false where it may not be that (|v| 10^k within
// `cerca_de_medio` of a half, 1e9 units or more, not a number, or a value
// that rounds to zero, whose sign the general layout settles).
template <unsigned decimales>
bool unidades_de_linea(double v, std::uint64_t& unidades) {
  if (v == 0) {
    unidades = 0;
    return true;
  }
  const double x = std::fabs(v) * potencias_de_diez<double, 16>[decimales];
  if (!(x < unidades_maximas)) return false;
  const auto piso = static_cast<std::uint64_t>(x);        // the floor: x >= 0
  const double fraccion = x - static_cast<double>(piso);  // exact
  if (std::fabs(fraccion - 0.5) < cerca_de_medio) return false;
  unidades = piso + (fraccion > 0.5 ? 1 : 0);
  return unidades != 0;
}

// "00" to "99", the two digits of each number below 100.
constexpr std::array<char, 200> pares_de_cifras = [] {
  std::array<char, 200> p{};
  for (std::size_t k = 0; k < 100; ++k) {
    p[2 * k] = static_cast<char>('0' + k / 10);
    p[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return p;
}();

// Writes the `n` last decimal digits of `v` ending just before `fin`,
// leading zeros included, two at a time.
template <unsigned n>
void cifras_atras(char* fin, std::uint64_t v) {
  for (unsigned k = 0; k + 2 <= n; k += 2, v /= 100) {
    fin -= 2;
    std::memcpy(fin, &pares_de_cifras[2 * (v % 100)], 2);
  }
  if constexpr (n % 2 == 1) fin[-1] = static_cast<char>('0' + v % 10);
}

// Writes field `K` of value `v` at `q`, over the blanks and the point that
// `fondo_de_linea` laid there, as the template lays out a value that fits;
// false, where the value does not fit or its rounding needs the general
// layout.
template <std::size_t K>
bool escribir_campo_directo(char* q, double v) {
  constexpr campo_de_linea c = campos_de_linea[K];
  std::uint64_t unidades = 0;
  if (!unidades_de_linea<c.decimales>(v, unidades)) return false;
  const bool negativo = v < 0;
  const bool con_signo = c.con_signo || negativo;
  constexpr std::uint64_t uno = potencias_de_diez<std::uint64_t, 20>[c.decimales];
  // The integer digits, from the units up, leaving room for the sign.
  char* p = q + c.enteras;
  char* const primera = q + (con_signo ? 1 : 0);
  for (std::uint64_t enteras = unidades / uno; enteras != 0; enteras /= 10) {
    if (p == primera) return false;  // too wide for the field
    *--p = static_cast<char>('0' + enteras % 10);
  }
  if (p == q + c.enteras && p > primera) *--p = '0';  // no integer digit
  if (con_signo) p[-1] = negativo ? '-' : '+';
  cifras_atras<c.decimales>(q + c.enteras + 1 + c.decimales, unidades % uno);
  return true;
}

// Where field `K` starts in the line: each field's width and one blank
// after it.
template <std::size_t K>
constexpr std::size_t inicio_de_campo() {
  std::size_t inicio = 0;
  for (std::size_t k = 0; k < K; ++k)
    inicio += campos_de_linea[k].enteras + 1 + campos_de_linea[k].decimales + 1;
  return inicio;
}
static_assert(inicio_de_campo<campos_de_linea.size()>() == ancho_linea + 1,
              "the template is its eight fields, one blank apart");

// The line's blanks and points, which every line has where its values fit.
constexpr std::array<char, ancho_linea> fondo_de_linea = [] {
  std::array<char, ancho_linea> f{};
  for (char& ch : f) ch = ' ';
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    ((f[inicio_de_campo<K>() + campos_de_linea[K].enteras] = '.'), ...);
  }
  (std::make_index_sequence<campos_de_linea.size()>{});
  return f;
}();

// The table line of `valores` in `texto` (`ancho_linea` bytes) when every
// value fits its field and its rounding is plain; false otherwise, `texto`
// then holding nothing of use. The same bytes as the template's layout.
bool escribir_linea_directa(const std::array<double, 8>& valores, char* texto) {
  std::memcpy(texto, fondo_de_linea.data(), ancho_linea);
  return [&]<std::size_t... K>(std::index_sequence<K...>) {
    return (escribir_campo_directo<K>(texto + inicio_de_campo<K>(), valores[K]) && ...);
  }
  (std::make_index_sequence<campos_de_linea.size()>{});
}

}  // namespace

double fecha_empaquetada(const fecha_calendario& fecha) {
  return (fecha.mes / 100 + fecha.año) + fecha.dia / 10000;
}

lugar_gm empaquetar_lugar(const posicion_geocentrica& lugar) {
  lugar_gm gm;
  gm.ascension_recta = grados_a_gm(lugar.ascension_recta);
  gm.declinacion = grados_a_gm(std::fabs(lugar.declinacion));
  if (lugar.declinacion < 0) gm.declinacion = gm.declinacion * -1;
  return gm;
}

std::array<double, 8> valores_de_tabla(const fecha_calendario& fecha,
                                       const posicion_geocentrica& lugar, const lugar_gm& gm,
                                       const observacion& obs) {
  return {fecha_empaquetada(fecha),     cortar(gm.ascension_recta, 10000),
          cortar(gm.declinacion, 1000), cortar(lugar.delta, 1000),
          cortar(lugar.r, 1000),        cortar(obs.elongacion, 10),
          cortar(obs.angulo_fase, 10),  obs.magnitud_calculada};
}

bool texto_linea_tabla(const std::array<double, 8>& valores, std::string& linea) {
  char texto[ancho_linea];
  if (escribir_linea_directa(valores, texto)) {
    linea.assign(texto, ancho_linea);
    return true;  // printable ASCII, narrower than the screen
  }
  formato_con_plantilla(plantilla_efemeride, valores, linea);
  return linea_llana(linea);
}

bool fecha_de_empaquetada(std::string_view campo, fecha_civil& fecha) {
  numero_fijo n;
  if (!leer_fijo(campo, 4, n) || (n.con_signo && !n.negativo)) return false;
  // year + MM / 100 + DD / 10000, so a negative year borrows from the month
  // and day: -44.9490 is year -45, month 05, day 10.
  long long total = entero_de(n.enteros) * 10000 + entero_de(n.decimales);
  if (n.negativo) total = -total;
  long long año = total / 10000;
  if (total % 10000 < 0) --año;
  const long long resto = total - año * 10000;
  const int mes = int(resto / 100), dia = int(resto % 100);
  if (mes < 1 || mes > 12 || dia < 1) return false;
  const double primero = fecha_a_juliana(double(año), mes, 1);
  const double siguiente =
      mes == 12 ? fecha_a_juliana(double(año + 1), 1, 1) : fecha_a_juliana(double(año), mes + 1, 1);
  if (dia > siguiente - primero + 1) return false;
  fecha.dia_juliano = primero + (dia - 1);
  const fecha_calendario c = juliana_a_fecha(fecha.dia_juliano);
  fecha.año = int(c.año);
  fecha.mes = int(c.mes);
  fecha.dia = int(c.dia + 0.5);  // the 0 h of a day, read back as a whole day
  return true;
}

bool horas_de_ar(std::string_view campo, double& horas) {
  numero_fijo n;
  if (!leer_fijo(campo, 4, n) || n.con_signo) return false;
  const long long h = entero_de(n.enteros), centesimas_de_minuto = entero_de(n.decimales);
  if (h >= 24 || centesimas_de_minuto > 6000) return false;
  horas = double(h) + double(centesimas_de_minuto) / 100 / minutos_por_unidad;
  return true;
}

bool grados_de_dec(std::string_view campo, double& grados) {
  numero_fijo n;
  if (!leer_fijo(campo, 3, n) || !n.con_signo) return false;
  const long long g = entero_de(n.enteros), decimas_de_minuto = entero_de(n.decimales);
  if (decimas_de_minuto > 600) return false;
  grados = double(g) + double(decimas_de_minuto) / 10 / minutos_por_unidad;
  if (grados > 90) return false;
  if (n.negativo) grados = -grados;
  return true;
}

const char* leer_linea_tabla(std::string_view linea, linea_tabla& l) {
  const std::array<campo_plantilla, 8>& campos = campos_de_la_plantilla();
  std::array<std::string_view, 8> t;
  std::array<std::size_t, 8> finales;
  if (!partir_campos(linea, t, finales))
    return "no tiene los ocho valores de una l\u00ednea de tabla";
  if (linea.find('%') == std::string_view::npos) {
    if (linea.size() != ancho_linea) return "no tiene el ancho de una l\u00ednea de tabla";
    for (std::size_t k = 0; k < campos.size(); ++k)
      if (finales[k] != campos[k].fin)
        return "sus valores no est\u00e1n en las columnas de la tabla";
  }
  if (!fecha_de_empaquetada(t[0], l.fecha))
    return "la fecha no es una fecha empaquetada v\u00e1lida";
  if (!horas_de_ar(t[1], l.ar_horas)) return "la ascensi\u00f3n recta no es HH.MMmm";
  if (!grados_de_dec(t[2], l.dec_grados)) return "la declinaci\u00f3n no es +GG.MMm";
  double* destino[] = {&l.delta, &l.r, &l.elongacion, &l.fase, &l.magnitud};
  for (std::size_t k = 3; k < campos.size(); ++k)
    if (!valor_de_campo(t[k], campos[k].decimales, *destino[k - 3]))
      return "un valor no tiene la forma de su columna";
  l.magnitud_corrida = l.magnitud;
  return nullptr;
}

}  // namespace catalogo
