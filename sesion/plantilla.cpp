#include "sesion/plantilla.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "sesion/errores.h"
#include "sesion/numeros.h"
#include "sesion/potencias.h"

namespace sesion {

namespace {

constexpr unsigned ancho_maximo = 24;  // widest field accepted, in characters
constexpr int desborde_corto = 4;      // overflow still shown with all integer digits

// A value's digits rounded half up at a field's last decimal, in fixed point.
struct cifras_fijas {
  char buf[64];
  const char* enteras = nullptr;    // integer digits without leading zeros
  int cuantas_enteras = 0;          // 0 for a value below 1
  const char* decimales = nullptr;  // exactly the field's decimals
};

// The power of ten of the leading digit of `d` (0 for zero).
int potencia_mayor(const cifras_en_linea& d) { return d.exponente + d.cuantas - 1; }

// Lays out the 16 digits of `d` from the units place (or its leading digit,
// if higher) down to 10^-`decimales`, rounding half up on the first digit
// dropped with carry.
//  1. The leading digit's power must be below 40 and `decimales` below 24.
cifras_fijas redondear_a_fijo(const cifras_en_linea& d, int decimales) {
  cifras_fijas f;
  int mayor = potencia_mayor(d);
  int alto = std::max(mayor, 0);
  int cuantas = alto + decimales + 1;  // places alto down to -decimales
  f.buf[0] = '0';                      // room for a carry into a new digit
  for (int j = 0; j < cuantas; ++j) {
    int k = mayor - (alto - j);
    f.buf[1 + j] = k >= 0 && k < d.cuantas ? d.cifras[k] : '0';
  }
  int primera_quitada = mayor + decimales + 1;
  if (primera_quitada >= 0 && primera_quitada < d.cuantas && d.cifras[primera_quitada] >= '5')
    sumar_una_unidad(f.buf, cuantas + 1);
  int fin_enteras = alto + 2;  // buf[0 .. alto + 1] are the places 10^(alto + 1) to 10^0
  int k = 0;
  while (k < fin_enteras && f.buf[k] == '0') ++k;
  f.enteras = f.buf + k;
  f.cuantas_enteras = fin_enteras - k;
  f.decimales = f.buf + fin_enteras;
  return f;
}

// Longest text of one field: a field of 24 characters overflowing by four
// positions with "%" (30), or the exponential form with "%", sign, 23
// mantissa digits, point, "D", sign and two digits (30).
constexpr std::size_t texto_maximo = 48;

// Writes `n` bytes of `d` at `q`; returns the end of what it wrote.
char* copiar(char* q, const char* d, std::size_t n) {
  std::memcpy(q, d, n);
  return q + n;
}

// Writes at `q` "%", the sign position and the exponential form of a value
// too wide for its field by more than four positions: the mantissa keeps
// `posiciones_enteras` - 1 digits before the point and the field's decimals.
// Returns the end of what it wrote.
//  1. A field without room for a digit before the point and without
//     decimals still shows one digit before the point.
//  2. An exponent of 100 or more shows "%" in place of its tens digit.
char* escribir_exponencial(char* q, const campo_numerico& c, const cifras_en_linea& d, char signo) {
  int antes = c.posiciones_enteras > 0 ? static_cast<int>(c.posiciones_enteras) - 1 : 0;
  int despues = static_cast<int>(c.decimales);
  if (antes + despues == 0) antes = 1;
  int total = antes + despues;
  char mantisa[48];
  for (int k = 0; k < total; ++k) mantisa[k] = k < d.cuantas ? d.cifras[k] : '0';
  int mayor = potencia_mayor(d);
  if (d.cuantas > total && d.cifras[total] >= '5' && sumar_una_unidad(mantisa, total)) {
    mantisa[0] = '1';
    ++mayor;
  }
  *q++ = '%';
  *q++ = signo;
  q = copiar(q, mantisa, static_cast<std::size_t>(antes));
  if (c.con_punto) {
    *q++ = '.';
    q = copiar(q, mantisa + antes, static_cast<std::size_t>(despues));
  }
  int x = mayor - (antes - 1);
  *q++ = 'D';
  *q++ = x < 0 ? '-' : '+';
  x = x < 0 ? -x : x;
  *q++ = x >= 100 ? '%' : static_cast<char>('0' + x / 10);
  *q++ = static_cast<char>('0' + x % 10);
  return q;
}

// Writes at `q` the text of `valor` in field `c`: right-aligned in the
// field's width when it fits, else with the "%" mark. Returns the end of
// what it wrote, at most `texto_maximo` bytes.
//  1. The general layout, on the digit string: every value and every field.
char* escribir_valor_general(char* q, const campo_numerico& c, double valor) {
  cifras_en_linea d = cifras_16_en_linea(valor);
  int posiciones = static_cast<int>(c.posiciones_enteras);
  bool con_signo = c.con_signo || d.negativo;
  char signo = d.negativo ? '-' : '+';
  char signo_exponencial = con_signo ? signo : ' ';
  // Integer digits beyond the field by more than four need no fixed layout.
  if (potencia_mayor(d) + 1 > posiciones + desborde_corto)
    return escribir_exponencial(q, c, d, signo_exponencial);
  cifras_fijas f = redondear_a_fijo(d, static_cast<int>(c.decimales));
  int necesarias = f.cuantas_enteras + (con_signo ? 1 : 0);
  if (necesarias - posiciones > desborde_corto)
    return escribir_exponencial(q, c, d, signo_exponencial);
  int libres = std::max(posiciones - necesarias, 0);
  bool cero_delante = f.cuantas_enteras == 0 && libres > 0;
  if (necesarias > posiciones) *q++ = '%';
  std::size_t blancos = static_cast<std::size_t>(libres - (cero_delante ? 1 : 0));
  std::memset(q, ' ', blancos);
  q += blancos;
  if (con_signo) *q++ = signo;
  q = copiar(q, f.enteras, static_cast<std::size_t>(f.cuantas_enteras));
  if (cero_delante) *q++ = '0';
  if (c.con_punto) {
    *q++ = '.';
    q = copiar(q, f.decimales, c.decimales);
  }
  return q;
}

// 10^0 to 10^19, the powers of ten below 2^64, and 10^0 to 10^15 as
// doubles, each exact.
constexpr const std::array<std::uint64_t, 20>& potencias_64 = potencias_de_diez<std::uint64_t, 20>;
constexpr const std::array<double, 16>& potencias_double = potencias_de_diez<double, 16>;

char* escribir_unidades(char* q, const campo_numerico& c, std::uint64_t unidades, bool negativo);

// "00" to "99", the two digits of each number below 100.
constexpr std::array<char, 200> pares_de_cifras = [] {
  std::array<char, 200> p{};
  for (int k = 0; k < 100; ++k) {
    p[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    p[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return p;
}();

// Writes the `n` last decimal digits of `v` ending just before `fin`, leading
// zeros included, two at a time; returns the start of what it wrote.
char* cifras_hacia_atras(char* fin, std::uint64_t v, unsigned n) {
  for (; n >= 2; n -= 2) {
    const std::size_t par = 2 * static_cast<std::size_t>(v % 100);
    v /= 100;
    fin -= 2;
    fin[0] = pares_de_cifras[par];
    fin[1] = pares_de_cifras[par + 1];
  }
  if (n == 1) *--fin = static_cast<char>('0' + v % 10);
  return fin;
}

// The value of a field in units of its last decimal: the 16 digits of a
// nonzero `magnitud` (`entero` times 10 to `exponente_16`) rounded half up
// at the first digit the field drops, as the general layout rounds the
// digit string. Returns false where the field keeps digits beyond the
// sixteenth (a value of 10^(15 - decimales) or more).
bool unidades_del_campo(std::uint64_t entero, int exponente_16, unsigned decimales,
                        std::uint64_t& unidades) {
  int quitadas = -static_cast<int>(decimales) - exponente_16;  // low digits dropped
  if (quitadas < 0) return false;
  if (quitadas == 0) {
    unidades = entero;
  } else if (quitadas <= 16) {
    // The first dropped digit is the last digit of this quotient.
    std::uint64_t con_primera = entero / potencias_64[static_cast<std::size_t>(quitadas - 1)];
    unidades = (con_primera + 5) / 10;
  } else {
    unidades = 0;  // the first dropped place lies above the leading digit
  }
  return true;
}

// Writes at `q` the text of `valor` in field `c` when the value fits its field
// and whole-number arithmetic on its 16 digits settles it; the same bytes as
// `escribir_valor_general`. Returns nullptr, having written nothing, for any
// other value: one that overflows the field, one whose digits need the
// general route (below about 1e-7, not finite), or a field of more than 16
// decimals.
//  1. The rounded value is held as a whole number of the field's last
//     decimal; the text is written from the right, in the field's width.
char* escribir_valor_rapido(char* q, const campo_numerico& c, double valor) {
  if (c.decimales > 16) return nullptr;
  std::uint64_t unidades = 0;  // zero has no sign and shows as zero
  bool negativo = false;
  if (valor != 0) {
    std::uint64_t entero;
    int exponente_16;
    negativo = valor < 0;
    if (!cifras_16_enteras(negativo ? -valor : valor, entero, exponente_16) ||
        !unidades_del_campo(entero, exponente_16, c.decimales, unidades))
      return nullptr;
  }
  return escribir_unidades(q, c, unidades, negativo);
}

// The value of a field already cut to its decimals, as the table line's
// values are: when `valor` is exactly the double nearest to n / 10^k (n
// whole, below 10^15 in magnitude, k the field's decimals), n is the field's
// value in units of its last decimal, and the general layout shows n. Writes
// it as `escribir_valor_rapido` does and returns the end; nullptr, having
// written nothing, for any other value.
//  1. The 16 digits of such a value differ from n's digits by at most one
//     unit of the 16th digit, which lies below the field's last decimal (n
//     has at most 15 digits): rounding half up at that decimal gives n back.
//  2. n / 10^k is one correctly rounded division of two exact doubles (10^k
//     is exact for k <= 22), so the comparison is exact.
char* escribir_valor_cortado(char* q, const campo_numerico& c, double valor) {
  if (c.decimales >= potencias_double.size()) return nullptr;
  const double escala = potencias_double[c.decimales];
  const double x = std::fabs(valor) * escala;
  if (!(x < 1e15)) return nullptr;
  // The nearest whole number, or one beside it, which the comparison refuses.
  const auto n = static_cast<std::uint64_t>(x + 0.5);
  if (static_cast<double>(n) / escala != std::fabs(valor)) return nullptr;
  return escribir_unidades(q, c, n, n != 0 && valor < 0);
}

// Writes at `q` a value of `unidades` units of the field's last decimal,
// with its sign, as the general layout shows it when it fits the field;
// nullptr, having written nothing, when it does not fit.
char* escribir_unidades(char* q, const campo_numerico& c, std::uint64_t unidades, bool negativo) {
  std::uint64_t uno = potencias_64[c.decimales];
  std::uint64_t enteras = unidades / uno;
  unsigned cuantas_enteras = 0;
  while (cuantas_enteras < potencias_64.size() && enteras >= potencias_64[cuantas_enteras])
    ++cuantas_enteras;
  bool con_signo = c.con_signo || negativo;
  unsigned necesarias = cuantas_enteras + (con_signo ? 1 : 0);
  if (necesarias > c.posiciones_enteras) return nullptr;
  std::size_t ancho = c.posiciones_enteras + (c.con_punto ? 1 + c.decimales : 0);
  char* p = q + ancho;
  if (c.con_punto) {
    p = cifras_hacia_atras(p, unidades % uno, c.decimales);
    *--p = '.';
  }
  p = cifras_hacia_atras(p, enteras, cuantas_enteras);
  if (cuantas_enteras == 0 && necesarias < c.posiciones_enteras) *--p = '0';
  if (con_signo) *--p = negativo ? '-' : '+';
  while (p > q) *--p = ' ';  // the blanks in front, a few at most
  return q + ancho;
}

// The fast layouts where they apply, the general one for the rest.
char* escribir_valor(char* q, const campo_numerico& c, double valor) {
  char* fin = escribir_valor_cortado(q, c, valor);
  if (fin == nullptr) fin = escribir_valor_rapido(q, c, valor);
  return fin != nullptr ? fin : escribir_valor_general(q, c, valor);
}

// The text of a line, gathered in a buffer on the stack and handed to the
// caller's string in large pieces: a string kept from line to line needs no
// allocation.
struct linea_en_curso {
  std::string& salida;  // emptied first
  char buf[256];
  char* q = buf;

  explicit linea_en_curso(std::string& s) : salida(s) { salida.clear(); }

  // Moves the gathered text to `salida`.
  void vaciar() {
    salida.append(buf, q);
    q = buf;
  }

  // Room for `n` <= 256 more bytes at `q`.
  void asegurar(std::size_t n) {
    if (static_cast<std::size_t>(buf + sizeof buf - q) < n) vaciar();
  }

  // Appends `n` bytes of literal text; byte by byte, as they are mostly a
  // blank or two.
  void literal(const char* d, std::size_t n) {
    if (n > sizeof buf / 2) {
      vaciar();
      salida.append(d, n);
      return;
    }
    asegurar(n);
    for (std::size_t k = 0; k < n; ++k) *q++ = d[k];
  }

  // Appends the text of `valor` in field `c`.
  void valor(const campo_numerico& c, double v) {
    asegurar(texto_maximo);
    q = escribir_valor(q, c, v);
  }

  // Moves what is left to `salida`.
  void terminar() { vaciar(); }
};

// Reads the field that starts at `posicion` without judging its width, and
// moves `posicion` just past it.
campo_numerico explorar_campo(std::string_view plantilla, std::size_t& posicion) {
  campo_numerico c;
  auto es = [&](char ch) { return posicion < plantilla.size() && plantilla[posicion] == ch; };
  if (es('+')) {
    c.con_signo = true;
    ++c.posiciones_enteras;
    ++posicion;
  }
  for (; es('#'); ++posicion) ++c.posiciones_enteras;
  if (es('.')) {
    c.con_punto = true;
    for (++posicion; es('#'); ++posicion) ++c.decimales;
  }
  return c;
}

// Whether field `c` is wider than accepted.
bool demasiado_ancho(const campo_numerico& c) {
  return c.posiciones_enteras + (c.con_punto ? 1 + c.decimales : 0) > ancho_maximo;
}

// The end of the literal text that starts at `posicion`: the next field
// start or the end of `plantilla`.
std::size_t fin_de_literales(std::string_view plantilla, std::size_t posicion) {
  while (posicion < plantilla.size() && !empieza_campo(plantilla, posicion)) ++posicion;
  return posicion;
}

// One field of a read template and the literal text that follows it, up to
// the next field or the end.
struct tramo {
  campo_numerico campo;
  std::size_t literal = 0;  // start of the literal text in the template
  std::size_t largo = 0;    // its length
};

// A template read once: the literal text before the first field, then each
// field with the text after it.
struct plantilla_leida {
  bool leida = false;       // false until a template is read
  std::string texto;        // the template that was read
  std::size_t prefijo = 0;  // length of the text before the first field
  std::vector<tramo> tramos;
};

// Reads `plantilla` into its fields and literal texts. A field too wide is
// kept, to be refused when a value reaches it.
void leer_plantilla(std::string_view plantilla, plantilla_leida& p) {
  p.leida = true;
  p.texto.assign(plantilla);
  p.tramos.clear();
  std::size_t posicion = fin_de_literales(plantilla, 0);
  p.prefijo = posicion;
  while (posicion < plantilla.size()) {
    tramo t;
    t.campo = explorar_campo(plantilla, posicion);
    t.literal = posicion;
    posicion = fin_de_literales(plantilla, posicion);
    t.largo = posicion - t.literal;
    p.tramos.push_back(t);
  }
}

// The template last read by this thread, read again only when the text
// differs: a run formats every table line with the same template.
//  1. The comparison is by content, so a template text rewritten in place
//     is never taken for the one read before.
const plantilla_leida& plantilla_en_memoria(std::string_view plantilla) {
  thread_local plantilla_leida ultima;
  if (!ultima.leida || ultima.texto != plantilla) leer_plantilla(plantilla, ultima);
  return ultima;
}

}  // namespace

bool empieza_campo(std::string_view plantilla, std::size_t posicion) {
  auto es = [&](std::size_t k, char c) { return k < plantilla.size() && plantilla[k] == c; };
  auto sin_signo = [&](std::size_t k) { return es(k, '#') || (es(k, '.') && es(k + 1, '#')); };
  return sin_signo(posicion) || (es(posicion, '+') && sin_signo(posicion + 1));
}

campo_numerico leer_campo_numerico(std::string_view plantilla, std::size_t& posicion) {
  campo_numerico c = explorar_campo(plantilla, posicion);
  if (demasiado_ancho(c)) parada_por_error(llamada_ilegal);
  return c;
}

void formato_con_plantilla(std::string_view plantilla, std::span<const double> valores,
                           std::string& linea_formateada) {
  const plantilla_leida& p = plantilla_en_memoria(plantilla);
  if (!valores.empty() && p.tramos.empty()) parada_por_error(llamada_ilegal);
  linea_en_curso linea(linea_formateada);
  linea.literal(plantilla.data(), p.prefijo);
  std::size_t k = 0;
  for (double valor : valores) {
    if (k == p.tramos.size()) {  // more values than fields: start again
      linea.literal(plantilla.data(), p.prefijo);
      k = 0;
    }
    const tramo& t = p.tramos[k++];
    if (demasiado_ancho(t.campo)) parada_por_error(llamada_ilegal);
    linea.valor(t.campo, valor);
    linea.literal(plantilla.data() + t.literal, t.largo);
  }
  linea.terminar();
}

std::string formato_con_plantilla(std::string_view plantilla, std::span<const double> valores) {
  std::string linea;
  formato_con_plantilla(plantilla, valores, linea);
  return linea;
}

std::string texto_de_campo(const campo_numerico& c, double valor) {
  char buf[texto_maximo];
  return std::string(buf, escribir_valor(buf, c, valor));
}

std::string texto_de_campo_general(const campo_numerico& c, double valor) {
  char buf[texto_maximo];
  return std::string(buf, escribir_valor_general(buf, c, valor));
}

}  // namespace sesion
