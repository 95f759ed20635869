#include "apoyo_corrida.h"

#include <gtest/gtest.h>

#include <regex>

#include "corrida/programa.h"

using namespace corrida;

namespace apoyo_corrida {

namespace {

// Text after the last separator is kept only when there is some: "a\nb\n" and "a\nb" both give two
// lines, while "a\n\n" gives "a" and an empty line.
std::vector<std::string> partir(const std::string& texto, const std::string& fin) {
  std::vector<std::string> lineas;
  std::size_t desde = 0;
  for (;;) {
    std::size_t hasta = texto.find(fin, desde);
    if (hasta == std::string::npos) break;
    lineas.push_back(texto.substr(desde, hasta - desde));
    desde = hasta + fin.size();
  }
  if (desde < texto.size()) lineas.push_back(texto.substr(desde));
  return lineas;
}

// tabla puts this byte before the date; coincide and mostrar look for it to know a pattern from
// literal text.
constexpr char marca_tabla = '\x01';

// The template "####.#### ##.#### +##.### ###.### ###.### ###.# ###.# ##.#"
// with every value fitting its field.
const std::regex forma_tabla(
    R"(\d{4}\.\d{4} [ \d]\d\.\d{4} [ +-][ +\-\d]\d\.\d{3}( [ \-\d][ \-\d]\d\.\d{3}){2})"
    R"(( [ \d][ \d]\d\.\d){2} [ \-\d]\d\.\d)");

bool coincide(const std::string& esperada, const std::string& real) {
  if (esperada.empty() || esperada[0] != marca_tabla) return esperada == real;
  // Position 1 skips the marker, so the nine characters of a date such as "2027.0315" are compared
  // with the start of the real line. The remaining columns are checked for shape, not value.
  return real.size() == 58 && real.compare(0, 9, esperada, 1, 9) == 0 &&
         std::regex_match(real, forma_tabla);
}

std::string mostrar(const std::string& linea) {
  if (!linea.empty() && linea[0] == marca_tabla) return "<tabla " + linea.substr(1) + ">";
  return "\"" + linea + "\"";
}

}  // namespace

cometa hiperbola_fuera_de_alcance() {
  cometa hiperbola;
  hiperbola.nombre = "C/2024 H1 (Hiperbola)";
  hiperbola.campo_e = " 1.5 ";
  hiperbola.campo_q = " 2 ";
  hiperbola.año = " 2024 ";
  hiperbola.mes = " 1 ";
  hiperbola.dia = " 1 ";
  return hiperbola;
}

void escribir_catalogo(const std::vector<cometa>& cometas) {
  // Pairs each file with a pointer to the member it stores, so one loop can write them all.
  const struct {
    const char* archivo;
    std::string cometa::*campo;
  } archivos[] = {
      {"nombre.txt", &cometa::nombre},     {"peri.txt", &cometa::peri},
      {"nodo.txt", &cometa::nodo},         {"inclina.txt", &cometa::inclina},
      {"campo_e.txt", &cometa::campo_e},   {"campo_q.txt", &cometa::campo_q},
      {"magnitud.txt", &cometa::magnitud}, {"a\xC3\xB1o.txt", &cometa::año},
      {"mes.txt", &cometa::mes},           {"dia.txt", &cometa::dia},
  };
  for (const auto& a : archivos) {
    std::vector<std::string> lineas;
    for (const cometa& c : cometas) lineas.push_back(c.*(a.campo));
    apoyo::escribir_bytes(a.archivo, apoyo::lineas_crlf(lineas));
  }
}

// The lines must follow the order in which the dialog asks. An empty sector adds none, so the date
// comes right after opcion_cielo.
std::string guion(const respuestas& r) {
  std::string s = r.menu + "\n";
  s += "\n";  // the key after the banner
  for (const std::string* a : {&r.limite_magnitud, &r.numero_cometas, &r.numero_efemerides,
                               &r.intervalo_dias, &r.opcion_cielo})
    s += *a + "\n";
  for (const std::string& a : r.sector) s += a + "\n";
  s += r.año + "\n" + r.mes + "\n" + r.dia + "\n";
  return s;
}

// Needs the catalogue already written in the current folder, where the log is read afterwards.
resultado_corrida correr(const respuestas& r) {
  apoyo::resultado salida = apoyo::ejecutar_guion(programa_efemerides, guion(r));
  resultado_corrida c;
  c.estado = salida.estado;
  c.pantalla_completa = salida.pantalla;
  std::vector<std::string> pantalla = partir(salida.pantalla, "\n");
  std::size_t k = 0;
  while (k < pantalla.size() && pantalla[k] != cabecera_corrida) ++k;
  // The column header must directly follow the run header, and the kept lines start after both.
  // Otherwise the test fails and c.pantalla stays empty, but the log is still read.
  if (k + 1 < pantalla.size() && pantalla[k + 1] == cabecera_columnas)
    c.pantalla.assign(pantalla.begin() + static_cast<long>(k) + 2, pantalla.end());
  else
    ADD_FAILURE() << "no run header on the screen:\n" << salida.pantalla;

  std::string registro = apoyo::leer_bytes("EFC2000.DAT");
  c.registro = partir(registro, "\r\n");
  c.registro_en_crlf = registro.size() >= 2 && registro.ends_with("\r\n");
  // Splitting at CR LF leaves a lone CR or LF inside a piece: "a\r\nb\nc\r\n" gives "a" and
  // "b\nc", and the second clears the flag.
  for (const std::string& l : c.registro)
    if (l.find_first_of("\r\n") != std::string::npos) c.registro_en_crlf = false;
  return c;
}

std::string tabla(const std::string& fecha) { return std::string(1, marca_tabla) + fecha; }

void comparar_lineas(const std::vector<std::string>& esperadas,
                     const std::vector<std::string>& reales) {
  // The sizes are compared first, so the loop never reads past the end of reales.
  bool iguales = esperadas.size() == reales.size();
  for (std::size_t k = 0; iguales && k < esperadas.size(); ++k)
    iguales = coincide(esperadas[k], reales[k]);
  if (iguales) return;
  // A mismatch reports both lists whole, so that a missing or extra line shows in its context.
  std::string informe = "expected:\n";
  for (const auto& l : esperadas) informe += "  " + mostrar(l) + "\n";
  informe += "actual:\n";
  for (const auto& l : reales) informe += "  \"" + l + "\"\n";
  ADD_FAILURE() << informe;
}

std::string titulo(const std::string& nombre) {
  return "EFEMERIDES ECUATORIALES DEL COMETA " + nombre + " EQUIN. 2000,0";
}

}  // namespace apoyo_corrida
