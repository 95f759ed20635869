#include "sesion/plantilla.h"

#include <algorithm>

#include "sesion/errores.h"
#include "sesion/numeros.h"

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

// Adds one unit at the last of `n` decimal digits. Returns true when the carry
// runs out of the first digit (all digits are then "0").
bool sumar_uno(char* cifras, int n) {
  for (int k = n - 1; k >= 0; --k) {
    if (cifras[k] != '9') {
      ++cifras[k];
      return false;
    }
    cifras[k] = '0';
  }
  return true;
}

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
    sumar_uno(f.buf, cuantas + 1);
  int fin_enteras = alto + 2;  // buf[0 .. alto + 1] are the places 10^(alto + 1) to 10^0
  int k = 0;
  while (k < fin_enteras && f.buf[k] == '0') ++k;
  f.enteras = f.buf + k;
  f.cuantas_enteras = fin_enteras - k;
  f.decimales = f.buf + fin_enteras;
  return f;
}

// Appends "%", the sign position and the exponential form of a value too wide
// for its field by more than four positions: the mantissa keeps
// `posiciones_enteras` - 1 digits before the point and the field's decimals.
//  1. A field without room for a digit before the point and without
//     decimals still shows one digit before the point.
//  2. An exponent of 100 or more shows "%" in place of its tens digit.
void anadir_exponencial(std::string& salida, const campo_numerico& c, const cifras_en_linea& d,
                        char signo) {
  int antes = c.posiciones_enteras > 0 ? static_cast<int>(c.posiciones_enteras) - 1 : 0;
  int despues = static_cast<int>(c.decimales);
  if (antes + despues == 0) antes = 1;
  int total = antes + despues;
  char mantisa[48];
  for (int k = 0; k < total; ++k) mantisa[k] = k < d.cuantas ? d.cifras[k] : '0';
  int mayor = potencia_mayor(d);
  if (d.cuantas > total && d.cifras[total] >= '5' && sumar_uno(mantisa, total)) {
    mantisa[0] = '1';
    ++mayor;
  }
  salida += '%';
  salida += signo;
  salida.append(mantisa, static_cast<std::size_t>(antes));
  if (c.con_punto) {
    salida += '.';
    salida.append(mantisa + antes, static_cast<std::size_t>(despues));
  }
  int x = mayor - (antes - 1);
  salida += 'D';
  salida += x < 0 ? '-' : '+';
  x = x < 0 ? -x : x;
  salida += x >= 100 ? '%' : static_cast<char>('0' + x / 10);
  salida += static_cast<char>('0' + x % 10);
}

// Appends the text of `valor` in field `c`: right-aligned in the field's
// width when it fits, else with the "%" mark.
void anadir_valor(std::string& salida, const campo_numerico& c, double valor) {
  cifras_en_linea d = cifras_16_en_linea(valor);
  int posiciones = static_cast<int>(c.posiciones_enteras);
  bool con_signo = c.con_signo || d.negativo;
  char signo = d.negativo ? '-' : '+';
  char signo_exponencial = con_signo ? signo : ' ';
  // Integer digits beyond the field by more than four need no fixed layout.
  if (potencia_mayor(d) + 1 > posiciones + desborde_corto) {
    anadir_exponencial(salida, c, d, signo_exponencial);
    return;
  }
  cifras_fijas f = redondear_a_fijo(d, static_cast<int>(c.decimales));
  int necesarias = f.cuantas_enteras + (con_signo ? 1 : 0);
  if (necesarias - posiciones > desborde_corto) {
    anadir_exponencial(salida, c, d, signo_exponencial);
    return;
  }
  int libres = std::max(posiciones - necesarias, 0);
  bool cero_delante = f.cuantas_enteras == 0 && libres > 0;
  if (necesarias > posiciones) salida += '%';
  salida.append(static_cast<std::size_t>(libres - (cero_delante ? 1 : 0)), ' ');
  if (con_signo) salida += signo;
  salida.append(f.enteras, static_cast<std::size_t>(f.cuantas_enteras));
  if (cero_delante) salida += '0';
  if (c.con_punto) {
    salida += '.';
    salida.append(f.decimales, c.decimales);
  }
}

// Copies the literal characters from `posicion` up to the next field start or
// the end of `plantilla`; returns where it stopped.
std::size_t copiar_literales(std::string_view plantilla, std::size_t posicion,
                             std::string& salida) {
  std::size_t inicio = posicion;
  while (posicion < plantilla.size() && !empieza_campo(plantilla, posicion)) ++posicion;
  salida.append(plantilla.substr(inicio, posicion - inicio));
  return posicion;
}

}  // namespace

bool empieza_campo(std::string_view plantilla, std::size_t posicion) {
  auto es = [&](std::size_t k, char c) { return k < plantilla.size() && plantilla[k] == c; };
  auto sin_signo = [&](std::size_t k) { return es(k, '#') || (es(k, '.') && es(k + 1, '#')); };
  return sin_signo(posicion) || (es(posicion, '+') && sin_signo(posicion + 1));
}

campo_numerico leer_campo(std::string_view plantilla, std::size_t& posicion) {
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
  unsigned ancho = c.posiciones_enteras + (c.con_punto ? 1 + c.decimales : 0);
  if (ancho > ancho_maximo) parada_por_error(5);
  return c;
}

std::string formato_con_plantilla(std::string_view plantilla, std::span<const double> valores) {
  std::string salida;
  salida.reserve(plantilla.size() + 16);
  std::size_t posicion = copiar_literales(plantilla, 0, salida);
  for (double valor : valores) {
    if (posicion == plantilla.size()) {  // more values than fields: start again
      posicion = copiar_literales(plantilla, 0, salida);
      if (posicion == plantilla.size()) parada_por_error(5);
    }
    campo_numerico c = leer_campo(plantilla, posicion);
    anadir_valor(salida, c, valor);
    posicion = copiar_literales(plantilla, posicion, salida);
  }
  return salida;
}
