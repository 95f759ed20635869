#include "mpc/lista.h"

#include <array>
#include <string>

#include "catalogo/campos.h"
#include "catalogo/laterales.h"
#include "sesion/numeros.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace catalogo;

namespace mpc {

namespace {

// What a numeric column must hold.
enum class clase_campo {
  entero,            // digits only
  decimal,           // optional sign, digits, at most one point
  decimal_opcional,  // such a number, or all blank
  fecha_opcional,    // eight digits (AAAAMMDD), or all blank
};

// `campo` points to the member of cometa_mpc that receives the text and the value, so one loop in
// leer_linea_mpc fills every numeric field. `descripcion` opens the Spanish reason given when the
// field is refused.
struct columna_mpc {
  int primera, ultima;  // 1-based, inclusive
  valor_publicado cometa_mpc::*campo;
  clase_campo clase;
  // Only inclina is read in single precision, the same precision in which the catalogue writes it.
  precision p;
  const char* descripcion;
};

constexpr int columna_epoca = 82, columna_epoca_fin = 89;

// The numeric fields of a line, in column order.
const columna_mpc columnas_mpc[] = {
    {15, 18, &cometa_mpc::año, clase_campo::entero, precision::doble, "el a\u00f1o del perihelio"},
    {20, 21, &cometa_mpc::mes, clase_campo::entero, precision::doble, "el mes del perihelio"},
    {23, 29, &cometa_mpc::dia, clase_campo::decimal, precision::doble, "el d\u00eda del perihelio"},
    {31, 39, &cometa_mpc::q, clase_campo::decimal, precision::doble, "q"},
    {42, 49, &cometa_mpc::e, clase_campo::decimal, precision::doble, "e"},
    {52, 59, &cometa_mpc::peri, clase_campo::decimal, precision::doble,
     "el argumento del perihelio"},
    {62, 69, &cometa_mpc::nodo, clase_campo::decimal, precision::doble, "el nodo"},
    {72, 79, &cometa_mpc::inclina, clase_campo::decimal, precision::simple, "la inclinaci\u00f3n"},
    {columna_epoca, columna_epoca_fin, &cometa_mpc::epoca, clase_campo::fecha_opcional,
     precision::doble, "la \u00e9poca"},
    {92, 95, &cometa_mpc::h, clase_campo::decimal, precision::doble, "H"},
    {97, 100, &cometa_mpc::k, clase_campo::decimal_opcional, precision::doble, "K"},
};

// K ends at column 100 and the name starts at 103, so 101 and 102 are separators, as 159 is
// between the name and the reference.
constexpr int columna_designacion_fin = 12;
constexpr int columna_nombre = 103, columna_nombre_fin = 158;
constexpr int columna_referencia = 160;

// Columns [primera, ultima] of `linea` (1-based), cut at the line's end.
std::string_view columnas(std::string_view linea, int primera, int ultima) {
  // Without this test substr would throw on a line that ends well before the field. Columns 15 to
  // 18 become substr(14, 4).
  if (static_cast<std::size_t>(primera) > linea.size()) return {};
  return linea.substr(primera - 1, ultima - primera + 1);
}

bool es_decimal(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  auto punto = t.find('.');
  if (punto == std::string_view::npos) return solo_cifras(t);
  // One side of the point may be empty but not both: ".5" and "5." pass, "." does not. A second
  // point stays in `fraccion` and fails there, as in "1.2.3".
  std::string_view entera = t.substr(0, punto), fraccion = t.substr(punto + 1);
  if (entera.empty() && fraccion.empty()) return false;
  return (entera.empty() || solo_cifras(entera)) && (fraccion.empty() || solo_cifras(fraccion));
}

bool cumple_clase(std::string_view texto, clase_campo clase) {
  switch (clase) {
    case clase_campo::entero:
      return solo_cifras(texto);
    case clase_campo::decimal:
      return es_decimal(texto);
    case clase_campo::decimal_opcional:
      return texto.empty() || es_decimal(texto);
    case clase_campo::fecha_opcional:
      // Only the form is checked: eight digits that name no real day pass here, and
      // avisar_si_vieja ignores them after its own calendar test.
      return texto.empty() || (texto.size() == 8 && solo_cifras(texto));
  }
  return false;
}

std::string rango(int primera, int ultima) {
  return "(columnas " + std::to_string(primera) + "-" + std::to_string(ultima) + ")";
}

// The first column up to 102, or 159, that lies outside every field and is
// not blank; 0 when there is none.
int separador_ocupado(std::string_view linea) {
  // Index k stands for column k, so element 0 goes unused. The mask is built once, from the same
  // table that places the fields, so a field added there stops counting as a separator.
  static const std::array<bool, columna_nombre> en_campo = [] {
    std::array<bool, columna_nombre> m{};
    for (int k = 1; k <= columna_designacion_fin; ++k) m[k] = true;
    for (const columna_mpc& c : columnas_mpc)
      for (int k = c.primera; k <= c.ultima; ++k) m[k] = true;
    return m;
  }();
  // Reads up to linea[101] without testing the length: the caller must have refused lines shorter
  // than 103 bytes first.
  for (int k = 1; k < columna_nombre; ++k)
    if (!en_campo[k] && linea[k - 1] != ' ') return k;
  if (linea.size() >= columna_referencia - 1 && linea[columna_referencia - 2] != ' ')
    return columna_referencia - 1;
  return 0;
}

// The name with the bytes that the value reader would take as separators or
// quotes replaced; `aviso` says so when anything changed.
std::string nombre_seguro(const std::string& nombre, std::string& aviso) {
  std::string seguro = nombre_para_catalogo(nombre);
  if (seguro != nombre)
    aviso =
        "el nombre lleva comas o comillas dobles, que el programa no puede leer en "
        "nombre.txt; se escribe \"" +
        seguro + "\"";
  return seguro;
}

// The range checks of the values the run depends on; empty when all hold.
std::string fuera_de_rango(const cometa_mpc& c) {
  if (c.mes.valor < 1 || c.mes.valor > 12) return "el mes del perihelio no est\u00e1 entre 1 y 12";
  if (c.dia.valor < 1 || c.dia.valor >= 32)
    return "el d\u00eda del perihelio no est\u00e1 entre 1 y 31";
  if (c.q.valor <= 0) return "q no es mayor que 0";
  if (c.e.valor < 0) return "e es negativa";
  if (c.inclina.valor < 0 || c.inclina.valor > 180)
    return "la inclinaci\u00f3n no est\u00e1 entre 0 y 180";
  if (c.nodo.valor < 0 || c.nodo.valor > 360) return "el nodo no est\u00e1 entre 0 y 360";
  if (c.peri.valor < 0 || c.peri.valor > 360)
    return "el argumento del perihelio no est\u00e1 entre 0 y 360";
  return {};
}

}  // namespace

linea_mpc leer_linea_mpc(std::string_view linea) {
  linea_mpc r;
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  if (linea.size() < columna_nombre) {
    r.motivo = "tiene " + std::to_string(linea.size()) + " columnas, menos de " +
               std::to_string(columna_nombre);
    return r;
  }
  for (std::size_t k = 0; k < linea.size(); ++k) {
    unsigned char b = linea[k];
    if (b < 0x20 || b == 0x7F) {
      r.motivo = "car\u00e1cter de control en la columna " + std::to_string(k + 1);
      return r;
    }
  }
  if (int k = separador_ocupado(linea)) {
    r.motivo = "la columna " + std::to_string(k) + " debe estar en blanco";
    return r;
  }
  cometa_mpc& c = r.cometa;
  for (char ch : columnas(linea, 1, columna_designacion_fin))
    if (ch != ' ') c.designacion += ch;
  for (const columna_mpc& col : columnas_mpc) {
    valor_publicado& v = c.*col.campo;
    v.texto = recortar(columnas(linea, col.primera, col.ultima));
    if (v.texto.empty() && col.clase == clase_campo::decimal) {
      r.motivo = std::string(col.descripcion) + " " + rango(col.primera, col.ultima) +
                 " est\u00e1 en blanco";
      return r;
    }
    if (!cumple_clase(v.texto, col.clase)) {
      r.motivo = std::string(col.descripcion) + " " + rango(col.primera, col.ultima) +
                 " no es un n\u00famero: \"" + v.texto + "\"";
      return r;
    }
    v.valor = v.texto.empty() ? 0 : leer_numero(v.texto, col.p);
  }
  if (!c.epoca.texto.empty() && !epoca_de_texto(c.epoca.texto)) {
    r.aviso = std::string("la \u00e9poca ") + rango(columna_epoca, columna_epoca_fin) + " \"" +
              c.epoca.texto + "\" no es una fecha AAAAMMDD; se deja en blanco";
    c.epoca = {};
  }
  std::string aviso_nombre;
  // The list's UTF-8, or Latin-1 where its bytes are not UTF-8.
  c.nombre = nombre_seguro(como_utf8(recortar(columnas(linea, columna_nombre, columna_nombre_fin))),
                           aviso_nombre);
  if (!aviso_nombre.empty()) r.aviso += (r.aviso.empty() ? "" : "; ") + aviso_nombre;
  if (c.nombre.empty()) {
    r.motivo = "no tiene nombre " + rango(columna_nombre, columna_nombre_fin);
    return r;
  }
  if (linea.size() >= columna_referencia)
    c.referencia = recortar(linea.substr(columna_referencia - 1));
  r.motivo = fuera_de_rango(c);
  r.valida = r.motivo.empty();
  return r;
}

namespace {

void leer_una(std::string_view linea, bool larga, const destino_lista& destino,
              recuento_lista& recuento) {
  const std::size_t numero = ++recuento.lineas;
  if (larga) {
    ++recuento.descartadas;
    destino.descartada(numero,
                       "tiene m\u00e1s de " + std::to_string(largo_maximo_linea_mpc) + " columnas");
    return;
  }
  linea_mpc l = leer_linea_mpc(linea);
  if (!l.valida) {
    ++recuento.descartadas;
    destino.descartada(numero, l.motivo);
    return;
  }
  ++recuento.validos;
  if (!l.aviso.empty()) destino.avisada(numero, l.aviso);
  destino.cometa(std::move(l.cometa));
}

}  // namespace

bool leer_lista_mpc(std::istream& entrada, const destino_lista& destino, recuento_lista& recuento) {
  constexpr std::string_view marca_de_orden = "\xEF\xBB\xBF";
  std::string linea;
  bool larga = false, primera = true;
  char buf[1 << 16];
  // The last block is usually short: read then reports failure although gcount is above 0, and
  // those bytes still have to be processed. A list of 100000 bytes can come as 65536 and then
  // 34464.
  while (entrada.read(buf, sizeof buf) || entrada.gcount() > 0) {
    std::string_view trozo(buf, static_cast<std::size_t>(entrada.gcount()));
    while (!trozo.empty()) {
      const std::size_t fin = trozo.find('\n');
      const std::string_view parte = trozo.substr(0, fin);
      // `linea` never exceeds the limit, so this cannot wrap below zero. Once it is full, further
      // bytes only set `larga` and are dropped, which bounds the memory a huge line can take.
      const std::size_t cabe = largo_maximo_linea_mpc - linea.size();
      larga |= parte.size() > cabe;
      linea.append(parte.substr(0, cabe));
      // No line end in the rest of this block: the part stays in `linea` and the next block
      // continues it.
      if (fin == std::string_view::npos) break;
      // The mark is three bytes long and would shift every column of the first line by three.
      if (primera && linea.starts_with(marca_de_orden)) linea.erase(0, marca_de_orden.size());
      primera = false;
      leer_una(linea, larga, destino, recuento);
      linea.clear();
      larga = false;
      trozo.remove_prefix(fin + 1);
    }
  }
  if (entrada.bad()) return false;
  // Reached with `primera` still true when the input has no line end at all; a file holding just
  // the mark then counts no line.
  if (primera && linea.starts_with(marca_de_orden)) linea.erase(0, marca_de_orden.size());
  if (!linea.empty() || larga) leer_una(linea, larga, destino, recuento);
  return true;
}

std::string texto_tp(const cometa_mpc& c) {
  // Year and month are rewritten from their values, so a month "03" becomes "3", while the day is
  // copied as text and keeps its digits.
  auto entero = [](double v) { return numero_sin_blanco(v, precision::doble); };
  return entero(c.año.valor) + " " + entero(c.mes.valor) + " " + c.dia.texto;
}

}  // namespace mpc
