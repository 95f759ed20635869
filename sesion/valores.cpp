// The value reader: the values of a text file's bytes, one after another,
// delimited and converted by the program's rules.
#include "sesion/valores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "sesion/errores.h"

namespace sesion {

namespace {

constexpr char cr = '\r', lf = '\n', comilla = '"';

void saltar_blancos(std::string_view d, std::size_t& i) {
  while (i < d.size() && d[i] == ' ') ++i;
}

// After a value: blanks (unless it ended at a comma), then one comma or one
// CR with the LF directly after it. Returns where the separator begins.
std::size_t consumir_separador(std::string_view d, std::size_t& i, bool termino_en_coma) {
  if (!termino_en_coma) saltar_blancos(d, i);
  const std::size_t separador = i;
  if (i >= d.size()) return separador;
  if (d[i] == ',') {
    ++i;
  } else if (d[i] == cr) {
    ++i;
    if (i < d.size() && d[i] == lf) ++i;
  }
  return separador;
}

void inicio_de_valor(lector_valores& a) {
  saltar_blancos(a.datos, a.posicion);
  if (a.posicion >= a.datos.size()) parada_por_error(fin_de_archivo_sobrepasado);
}

// The bytes of the next numeric value, up to a comma, a blank, a CR (unless
// it follows line feeds) or the end; the position moves past its separator.
struct valor_crudo {
  std::string_view bytes;
  bool con_nulos = false;
  bool simple = true;         // only digits, point, minus and "E": the common file form
  bool puede_fallar = false;  // an exponent, a type mark or a base prefix
  std::size_t separador = 0;  // where its separator begins, past its blanks
};

// The bytes of a number by class: the common ones (digits, point, minus)
// need no look at all.
enum clase_byte : unsigned char { comun, exponente, riesgo, fin_valor, retorno, salto, nulo, otro };

constexpr std::array<clase_byte, 256> clases = [] {
  std::array<clase_byte, 256> t{};
  t.fill(otro);
  for (int c = '0'; c <= '9'; ++c) t[c] = comun;
  t['.'] = t['-'] = comun;
  t['E'] = exponente;
  t['e'] = t['D'] = t['d'] = t['%'] = t['&'] = riesgo;
  t[','] = t[' '] = fin_valor;
  t['\r'] = retorno;
  t['\n'] = salto;
  t[0] = nulo;
  return t;
}();

valor_crudo delimitar_numero(lector_valores& a) {
  inicio_de_valor(a);
  std::string_view d = a.datos;
  const std::size_t n = d.size();
  std::size_t i = a.posicion;
  const std::size_t inicio = i;
  valor_crudo v;
  bool tras_lf = false;
  for (; i < n; ++i) {
    const clase_byte k = clases[static_cast<unsigned char>(d[i])];
    if (k == comun) {
      tras_lf = false;
      continue;
    }
    if (k == exponente) {
      tras_lf = false;
      v.puede_fallar = true;
      continue;
    }
    if (k == fin_valor || (k == retorno && !tras_lf)) break;
    tras_lf = k == salto || (k == retorno && tras_lf);
    v.puede_fallar |= k == riesgo;
    v.con_nulos |= k == nulo;
    v.simple = false;
  }
  v.bytes = std::string_view(d.data() + inicio, i - inicio);
  // More digits than a single can hold may overflow too.
  if (v.bytes.size() > 38) v.puede_fallar = true;
  v.separador = consumir_separador(d, i, i < n && d[i] == ',');
  a.posicion = i;
  return v;
}

// The number of a value in the common form, converted directly; false when
// the value needs the whole number syntax (a sign "+", "D", a type mark,
// blanks inside, no digits, a value out of range...).
bool convertir_directo(std::string_view b, precision p, double& valor) {
  if (b.empty() || b.size() > 64) return false;
  const char* fin = b.data() + b.size();
  if (p == precision::simple) {
    float f = 0;
    auto r = std::from_chars(b.data(), fin, f);
    if (r.ec != std::errc() || r.ptr != fin) return false;
    valor = double(f);
  } else {
    auto r = std::from_chars(b.data(), fin, valor);
    if (r.ec != std::errc() || r.ptr != fin) return false;
  }
  if (valor == 0) valor = 0.0;  // never a negative zero
  return true;
}

double convertir_valor(const valor_crudo& v, precision p) {
  double valor = 0;
  if (v.simple && convertir_directo(v.bytes, p, valor)) return valor;
  if (!v.con_nulos) return leer_numero(v.bytes, p);
  std::string limpio;
  for (char c : v.bytes)
    if (c != 0) limpio += c;
  return leer_numero(limpio, p);
}

// The bytes of the next text value; `texto` receives it when not null.
void delimitar_texto(lector_valores& a, std::string* texto) {
  inicio_de_valor(a);
  std::string_view d = a.datos;
  std::size_t i = a.posicion;
  bool en_coma = false;
  if (d[i] == comilla) {
    const std::size_t inicio = ++i;
    while (i < d.size() && d[i] != comilla) ++i;
    if (texto) {
      texto->assign(d, inicio, i - inicio);
      std::erase(*texto, '\0');
    }
    if (i < d.size()) ++i;  // the closing quote
  } else {
    const std::size_t inicio = i;
    bool tras_lf = false, limpio = true;
    for (; i < d.size(); ++i) {
      const char c = d[i];
      if (c == ',') break;
      if (c == cr && !tras_lf) break;
      tras_lf = c == lf || (c == cr && tras_lf);
      if (c == lf || c == cr || c == 0) limpio = false;
    }
    en_coma = i < d.size() && d[i] == ',';
    if (texto) {
      if (limpio) {
        texto->assign(d, inicio, i - inicio);
      } else {
        texto->clear();
        for (std::size_t k = inicio; k < i; ++k)
          if (d[k] != lf && d[k] != cr && d[k] != 0) *texto += d[k];
      }
      auto ultimo = texto->find_last_not_of(' ');
      texto->resize(ultimo == std::string::npos ? 0 : ultimo + 1);
    }
  }
  if (texto) {
    auto primero = texto->find_first_not_of(" \t\n");
    texto->erase(0, primero == std::string::npos ? texto->size() : primero);
  }
  consumir_separador(d, i, en_coma);
  a.posicion = i;
}

}  // namespace

bool fin_de_valores(const lector_valores& lector) { return lector.posicion >= lector.datos.size(); }

double leer_valor(lector_valores& lector, precision p) {
  return convertir_valor(delimitar_numero(lector), p);
}

void saltar_valor(lector_valores& lector, precision p) { saltar_valor_hasta_separador(lector, p); }

std::size_t saltar_valor_hasta_separador(lector_valores& lector, precision p) {
  valor_crudo v = delimitar_numero(lector);
  if (v.puede_fallar) convertir_valor(v, p);
  return v.separador;
}

std::string leer_valor_texto(lector_valores& lector) {
  std::string texto;
  delimitar_texto(lector, &texto);
  return texto;
}

void saltar_valor_texto(lector_valores& lector) { delimitar_texto(lector, nullptr); }

}  // namespace sesion
