#include "catalogo/formato_icq.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;

namespace catalogo {

namespace {

// The record's fields by their columns (from 0: column 1 is 0), each
// [inicio, fin).
struct columnas {
  std::size_t inicio, fin;
};
constexpr columnas col_designacion{0, 11};     // periodic number, designation, fragment
constexpr columnas col_numero{0, 3};           // periodic number
constexpr columnas col_fecha{11, 25};          // AAAA MM DD.DD(D)
constexpr std::size_t col_primera_marca = 25;  // the note, then the method
constexpr std::size_t col_ultimo_inicio_magnitud = 31;
constexpr columnas col_observador{75, 80};
// The shortest line that can hold a magnitude.
constexpr std::size_t ancho_minimo = 32;

std::string_view campo(std::string_view linea, columnas c) {
  if (c.inicio >= linea.size()) return {};
  return linea.substr(c.inicio, std::min(c.fin, linea.size()) - c.inicio);
}

std::string mayusculas(std::string_view t) {
  std::string s(t);
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The words of `t`, split at blanks.
std::vector<std::string_view> palabras(std::string_view t) {
  std::vector<std::string_view> p;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    std::size_t j = i;
    while (j < t.size() && t[j] != ' ') ++j;
    if (j > i) p.push_back(t.substr(i, j - i));
    i = j;
  }
  return p;
}

// A provisional designation packed as the record writes it, "1995O1", with
// any fragment letters after it ("2004V5a"): the key's designation and the
// fragment, or false.
bool provisional(std::string_view t, std::string& clave, std::string& texto,
                 std::string& fragmento) {
  if (t.size() < 6 || !solo_cifras(t.substr(0, 4)) || !mayuscula_ascii(t[4])) return false;
  std::size_t i = 5;
  while (i < t.size() && cifra_ascii(t[i])) ++i;
  if (i == 5 || i > 7) return false;
  const std::string numero = std::to_string(std::stoi(std::string(t.substr(5, i - 5))));
  for (std::size_t j = i; j < t.size(); ++j)
    if (!minuscula_ascii(t[j])) return false;
  clave = std::string(t.substr(0, 5)) + numero;
  texto = std::string(t.substr(0, 4)) + " " + t[4] + numero;
  fragmento = mayusculas(t.substr(i));
  return true;
}

bool letras_de_fragmento(std::string_view t) {
  if (t.empty() || t.size() > 2) return false;
  for (char c : t)
    if (!minuscula_ascii(c)) return false;
  return true;
}

// Columns 1-11: the key and the catalogue's spelling of the designation.
bool leer_designacion(std::string_view linea, observacion_brillo& r) {
  const std::string numero = recortar(campo(linea, col_numero));
  std::vector<std::string_view> p = palabras(campo(linea, col_designacion));
  std::string clave, texto, fragmento;
  std::size_t usadas = 0;
  if (!numero.empty()) {
    if (!solo_cifras(numero) || p.empty() || p[0] != numero) return false;
    clave = std::to_string(std::stoi(numero));
    texto = clave + "P";
    usadas = 1;
    std::string ignorada, ignorado;
    if (p.size() > usadas && provisional(p[usadas], ignorada, ignorado, fragmento)) ++usadas;
  } else {
    if (p.empty() || !provisional(p[0], clave, texto, fragmento)) return false;
    texto = "C/" + texto;  // the letter of the kind is not in the record
    usadas = 1;
  }
  if (p.size() > usadas && fragmento.empty() && letras_de_fragmento(p[usadas]))
    fragmento = mayusculas(p[usadas++]);
  if (p.size() != usadas) return false;
  r.clave = fragmento.empty() ? clave : clave + "-" + fragmento;
  r.designacion = fragmento.empty() ? texto : texto + "-" + fragmento;
  return true;
}

// A whole number or a decimal of digits, into `v`.
bool numero_sin_signo(std::string_view t, double& v) {
  return !t.empty() && t[0] != '-' && leer_numero_estricto(t, v);
}

// Whether year, month and day are a day of the calendar (the Julian day
// of that day gives it back).
bool dia_del_calendario(int año, int mes, double dia) {
  if (mes < 1 || mes > 12 || dia < 1 || dia >= 32) return false;
  const fecha_calendario f = juliana_a_fecha(fecha_a_juliana(año, mes, std::floor(dia)));
  return f.año == año && f.mes == mes && std::floor(f.dia) == std::floor(dia);
}

// Columns 12-25: AAAA MM DD.DD.
bool leer_fecha(std::string_view linea, observacion_brillo& r) {
  std::vector<std::string_view> p = palabras(campo(linea, col_fecha));
  double año = 0, mes = 0;
  if (p.size() != 3 || p[0].size() != 4 || !solo_cifras(p[0]) || p[1].size() > 2 ||
      !solo_cifras(p[1]) || !numero_sin_signo(p[2], r.dia) || !numero_sin_signo(p[0], año) ||
      !numero_sin_signo(p[1], mes))
    return false;
  r.año = int(año), r.mes = int(mes);
  if (!dia_del_calendario(r.año, r.mes, r.dia)) return false;
  r.dia_juliano = fecha_a_juliana(r.año, r.mes, r.dia);
  return true;
}

// Columns 26-33: note, method, "[", magnitude, ":".
bool leer_magnitud(std::string_view linea, observacion_brillo& r) {
  std::size_t i = col_primera_marca;
  char metodo = ' ';
  while (i < linea.size() && i <= col_ultimo_inicio_magnitud && !cifra_ascii(linea[i]) &&
         linea[i] != '-' && linea[i] != '[' && linea[i] != '.') {
    if (mayuscula_ascii(linea[i])) metodo = linea[i];
    ++i;
  }
  if (i < linea.size() && linea[i] == '[') {
    r.limite = true;
    ++i;
    while (i < linea.size() && linea[i] == ' ') ++i;
  }
  if (metodo == ' ' || i > col_ultimo_inicio_magnitud || i >= linea.size()) return false;
  std::size_t j = i + (linea[i] == '-');
  while (j < linea.size() && (cifra_ascii(linea[j]) || linea[j] == '.')) ++j;
  if (!leer_numero_estricto(linea.substr(i, j - i), r.magnitud)) return false;
  r.metodo = metodo;
  r.incierta = j < linea.size() && linea[j] == ':';
  return j == linea.size() || linea[j] == ' ' || r.incierta;
}

}  // namespace

bool leer_registro_icq(std::string_view linea, observacion_brillo& o) {
  if (linea.size() < ancho_minimo || !leer_designacion(linea, o) || !leer_fecha(linea, o) ||
      !leer_magnitud(linea, o))
    return false;
  o.observador = recortar(campo(linea, col_observador));
  return true;
}

}  // namespace catalogo
