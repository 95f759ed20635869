/*
 * Turns the fixed-column comet list of the Minor Planet Center into checked records, filters them,
 * and writes them as catalogue files or as elem4.txt. leer_lista_mpc cuts the text into lines for
 * leer_linea_mpc, where the table columnas_mpc drives both the separator check and the parsing; a
 * line that fails is listed with its number and reason. Numeric fields keep their published text
 * beside the value: the numeric catalogue files are written from values, the elem4.txt records
 * from texts. Both writers fill temporary files first and then rename them over the real ones.
 */
#include "catalogo/mpc.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "catalogo/campos.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/numeros.h"

namespace {

// What a numeric column must hold.
enum class clase_campo {
  entero,          // digits only
  decimal,         // optional sign, digits, at most one point
  fecha_opcional,  // eight digits (AAAAMMDD), or all blank
};

// One numeric field: where it lies, which member of cometa_mpc receives it, and how it is checked
// and converted. `campo` is a pointer to member, so a single loop in leer_linea_mpc fills them
// all; `descripcion` names the field in the reason for a discard.
struct columna_mpc {
  int primera, ultima;  // 1-based, inclusive
  valor_publicado cometa_mpc::*campo;
  clase_campo clase;
  precision p;
  const char* descripcion;
};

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
    {82, 89, &cometa_mpc::epoca, clase_campo::fecha_opcional, precision::doble, "la \u00e9poca"},
    {92, 95, &cometa_mpc::h, clase_campo::decimal, precision::doble, "H"},
    {97, 100, &cometa_mpc::g, clase_campo::decimal, precision::doble, "G"},
};

// Column 159, between name and reference, must be blank when the line reaches it. The reference
// runs from 160 to the end of the line and may be absent, since a line is long enough from column
// 103 on.
constexpr int columna_designacion_fin = 12;
constexpr int columna_nombre = 103, columna_nombre_fin = 158;
constexpr int columna_referencia = 160;

std::string sin_blancos_al_borde(std::string_view t) {
  auto ini = t.find_first_not_of(' ');
  if (ini == std::string_view::npos) return {};
  auto fin = t.find_last_not_of(' ');
  return std::string(t.substr(ini, fin - ini + 1));
}

// Columns [primera, ultima] of `linea` (1-based), cut at the line's end.
std::string_view columnas(std::string_view linea, int primera, int ultima) {
  // substr throws when it starts past the end, so a field wholly beyond the line gives an empty
  // view. One that is only cut short gives what there is. Columns 15-18 are substr(14, 4).
  if (static_cast<std::size_t>(primera) > linea.size()) return {};
  return linea.substr(primera - 1, ultima - primera + 1);
}

bool solo_cifras(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// "-.5" and "7." pass; "-", "." and "1.2.3" do not. An empty text fails as well, so a blank
// decimal column discards its line.
bool es_decimal(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  auto punto = t.find('.');
  if (punto == std::string_view::npos) return solo_cifras(t);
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
    case clase_campo::fecha_opcional:
      // The one class that accepts a blank field.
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
  // Indexed by column number, so element 0 is unused and the last index is 102. A field added to
  // the table is marked here without further change, as long as it ends before the name.
  bool en_campo[columna_nombre] = {};
  for (int k = 1; k <= columna_designacion_fin; ++k) en_campo[k] = true;
  for (const columna_mpc& c : columnas_mpc)
    for (int k = c.primera; k <= c.ultima; ++k) en_campo[k] = true;
  // Reads columns 1 to 102 without a length check: the caller must already have refused lines
  // shorter than 103 characters.
  for (int k = 1; k < columna_nombre; ++k)
    if (!en_campo[k] && linea[k - 1] != ' ') return k;
  if (linea.size() >= columna_referencia - 1 && linea[columna_referencia - 2] != ' ')
    return columna_referencia - 1;
  return 0;
}

// The name with the bytes that the value reader would take as separators or
// quotes replaced; `aviso` says so when anything changed.
std::string nombre_seguro(std::string nombre, std::string& aviso) {
  bool cambiado = false;
  for (char& c : nombre) {
    // Each byte is replaced by one byte, so the name keeps its length: `A, "B"` becomes `A; 'B'`.
    if (c == ',') c = ';', cambiado = true;
    if (c == '"') c = '\'', cambiado = true;
  }
  if (cambiado)
    aviso =
        "el nombre lleva comas o comillas dobles, que el programa no puede leer en "
        "nombre.txt; se escribe \"" +
        nombre + "\"";
  return nombre;
}

// The range checks of the values the run depends on; empty when all hold.
std::string fuera_de_rango(const cometa_mpc& c) {
  if (c.mes.valor < 1 || c.mes.valor > 12) return "el mes del perihelio no est\u00e1 entre 1 y 12";
  // The day carries a fraction, so the limit is below 32 and not 31: 31.75 is still the 31st.
  if (c.dia.valor < 1 || c.dia.valor >= 32)
    return "el d\u00eda del perihelio no est\u00e1 entre 1 y 31";
  if (c.q.valor <= 0) return "q no es mayor que 0";
  if (c.e.valor < 0) return "e es negativa";
  return {};
}

}  // namespace

linea_mpc leer_linea_mpc(std::string_view linea) {
  linea_mpc r;
  // Must come before the control character check, which would otherwise reject each line of a file
  // with CR LF ends.
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  // Comes before separador_ocupado, which indexes the line up to column 102.
  if (linea.size() < columna_nombre) {
    r.motivo = "tiene " + std::to_string(linea.size()) + " columnas, menos de " +
               std::to_string(columna_nombre);
    return r;
  }
  for (std::size_t k = 0; k < linea.size(); ++k) {
    // Taken as unsigned so that bytes from 0x80 up, the non-ASCII letters, are not seen as
    // negative and refused as control characters.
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
  // Blanks inside the designation are dropped too, not just those at its edges.
  for (char ch : columnas(linea, 1, columna_designacion_fin))
    if (ch != ' ') c.designacion += ch;
  for (const columna_mpc& col : columnas_mpc) {
    valor_publicado& v = c.*col.campo;
    v.texto = sin_blancos_al_borde(columnas(linea, col.primera, col.ultima));
    if (!cumple_clase(v.texto, col.clase)) {
      r.motivo = std::string(col.descripcion) + " " + rango(col.primera, col.ultima) +
                 " no es un n\u00famero: \"" + v.texto + "\"";
      return r;
    }
    // Only the optional epoch can be empty at this point. Its value is then 0 and its text stays
    // empty, which is how the elem4.txt records tell that no epoch was given.
    v.valor = v.texto.empty() ? 0 : leer_numero(v.texto, col.p);
  }
  c.nombre = nombre_seguro(
      sin_blancos_al_borde(columnas(linea, columna_nombre, columna_nombre_fin)), r.aviso);
  if (c.nombre.empty()) {
    r.motivo = "no tiene nombre " + rango(columna_nombre, columna_nombre_fin);
    return r;
  }
  if (linea.size() >= columna_referencia)
    c.referencia = sin_blancos_al_borde(linea.substr(columna_referencia - 1));
  // The range checks need every value parsed, so they come last. `valida` becomes true only here;
  // each earlier return leaves a `motivo` instead.
  r.motivo = fuera_de_rango(c);
  r.valida = r.motivo.empty();
  return r;
}

lista_mpc leer_lista_mpc(std::string_view contenido) {
  lista_mpc lista;
  std::size_t ini = 0;
  while (ini < contenido.size()) {
    std::size_t fin = contenido.find('\n', ini);
    if (fin == std::string_view::npos) fin = contenido.size();
    // Counted before parsing, so warnings and discards carry the line's place in the source, from
    // 1, whatever happened to earlier lines. An empty line counts and is discarded for having 0
    // columns.
    ++lista.lineas;
    linea_mpc l = leer_linea_mpc(contenido.substr(ini, fin - ini));
    if (l.valida) {
      lista.cometas.push_back(std::move(l.cometa));
      // A warning is kept only for an accepted comet; a discarded line reports just its reason.
      if (!l.aviso.empty()) lista.avisos.push_back({lista.lineas, std::move(l.aviso)});
    } else {
      lista.descartadas.push_back({lista.lineas, std::move(l.motivo)});
    }
    ini = fin + 1;
  }
  return lista;
}

// Year and month are written from their values, but the day keeps its published text, so its
// decimals appear exactly as the list gives them.
std::string texto_tp(const cometa_mpc& c) {
  auto entero = [](double v) { return sin_blancos_al_borde(numero_a_texto(v, precision::doble)); };
  return entero(c.año.valor) + " " + entero(c.mes.valor) + " " + c.dia.texto;
}

namespace {

// -1, 0 or 1 as the date a lies before, on or after b (year, month, day).
int comparar_fechas(const fecha_calendario& a, const fecha_calendario& b) {
  // The first part that differs decides. Days are compared as doubles, so fractions count: day
  // 15.2 lies before 15.7.
  if (a.año != b.año) return a.año < b.año ? -1 : 1;
  if (a.mes != b.mes) return a.mes < b.mes ? -1 : 1;
  if (a.dia != b.dia) return a.dia < b.dia ? -1 : 1;
  return 0;
}

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only A to Z are folded, so accented letters must match byte for byte. An empty `buscado` is
// found at once in any text, which makes an empty name filter accept every comet.
bool contiene_sin_mayusculas(std::string_view texto, std::string_view buscado) {
  if (buscado.size() > texto.size()) return false;
  for (std::size_t i = 0; i + buscado.size() <= texto.size(); ++i) {
    std::size_t k = 0;
    while (k < buscado.size() && minuscula(texto[i + k]) == minuscula(buscado[k])) ++k;
    if (k == buscado.size()) return true;
  }
  return false;
}

}  // namespace

bool pasa_filtro_mpc(const cometa_mpc& c, const filtro_mpc& f) {
  // Written as a negated <= so that an H that is not a number would be refused too.
  if (f.con_h_max && !(c.h.valor <= f.h_max)) return false;
  const fecha_calendario perihelio{c.año.valor, c.mes.valor, c.dia.valor};
  if (f.con_desde && comparar_fechas(perihelio, f.desde) < 0) return false;
  // Makes the end date inclusive for its whole day: with `hasta` on the 15th the limit is 16, so
  // 15.9 passes and 16.0 does not. After the 31st the limit is 32, no calendar day, but it still
  // orders correctly because months are compared first.
  const fecha_calendario fin_de_hasta{f.hasta.año, f.hasta.mes, f.hasta.dia + 1};
  if (f.con_hasta && comparar_fechas(perihelio, fin_de_hasta) >= 0) return false;
  return contiene_sin_mayusculas(c.nombre, f.nombre);
}

bool leer_fecha_iso(std::string_view t, fecha_calendario& fecha) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  std::string_view a = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
  if (!solo_cifras(a) || !solo_cifras(m) || !solo_cifras(d)) return false;
  // The parts are known to be two or four digits, so the conversions cannot throw. ok() then
  // refuses days the month lacks, such as 2023-02-29, and `fecha` is written only after that.
  const int año = std::stoi(std::string(a));
  const unsigned mes = std::stoul(std::string(m)), dia = std::stoul(std::string(d));
  if (!std::chrono::year_month_day(std::chrono::year(año), std::chrono::month(mes),
                                   std::chrono::day(dia))
           .ok())
    return false;
  fecha = {double(año), double(mes), double(dia)};
  return true;
}

namespace {

// One output file: its CP437 name and the line it gets for each comet.
struct archivo_salida {
  std::string_view nombre;
  // A plain function pointer, so the lambdas in the table below cannot capture anything; all they
  // need comes through the arguments.
  void (*linea)(int numero_archivo, const cometa_mpc& cometa);
};

void numero_doble(int n, double v) { escribir_numero(n, v, precision::doble, true); }

// The files as menu choice 1 writes the names, elements and "tp.txt",
// choice 3 "magnitud.txt" and choice 2 the date files split from "tp.txt".
const archivo_salida archivos_catalogo[] = {
    {archivo_nombre, [](int n, const cometa_mpc& c) { escribir_texto(n, c.nombre, true); }},
    {archivo_peri, [](int n, const cometa_mpc& c) { numero_doble(n, c.peri.valor); }},
    {archivo_nodo, [](int n, const cometa_mpc& c) { numero_doble(n, c.nodo.valor); }},
    {archivo_inclina,
     [](int n, const cometa_mpc& c) {
       escribir_numero(n, c.inclina.valor, precision::simple, true);
     }},
    {archivo_campo_q, [](int n, const cometa_mpc& c) { numero_doble(n, c.q.valor); }},
    {archivo_campo_e, [](int n, const cometa_mpc& c) { numero_doble(n, c.e.valor); }},
    {archivo_magnitud, [](int n, const cometa_mpc& c) { numero_doble(n, c.h.valor); }},
    {archivo_año, [](int n, const cometa_mpc& c) { numero_doble(n, c.año.valor); }},
    {archivo_mes, [](int n, const cometa_mpc& c) { numero_doble(n, c.mes.valor); }},
    {archivo_dia, [](int n, const cometa_mpc& c) { numero_doble(n, c.dia.valor); }},
    {archivo_tp, [](int n, const cometa_mpc& c) { escribir_texto(n, texto_tp(c), true); }},
};

std::string entre_comillas(std::string_view t) {
  std::string s;
  s.reserve(t.size() + 2);
  s += '"';
  s += t;
  s += '"';
  return s;
}

// Keeps the value's place in the record: an empty epoch is written as 0 rather than as nothing
// between two commas.
std::string numero_o_cero(const valor_publicado& v) { return v.texto.empty() ? "0" : v.texto; }

// Records of "elem4.txt". Texts are quoted, so that a comma in a reference
// ("76, 1135") stays inside its value.
std::string registro_primera(const cometa_mpc& c) {
  // Ten values, with the designation at the end and without H and G.
  return entre_comillas(c.nombre) + "," + entre_comillas(texto_tp(c)) + "," + c.q.texto + "," +
         c.e.texto + "," + c.peri.texto + "," + c.nodo.texto + "," + c.inclina.texto + "," +
         numero_o_cero(c.epoca) + "," + entre_comillas(c.referencia) + "," +
         entre_comillas(c.designacion);
}

// Eleven values: the epoch moves to second place, H and G follow the inclination, and the
// designation is left out.
std::string registro_segunda(const cometa_mpc& c) {
  return entre_comillas(c.nombre) + "," + numero_o_cero(c.epoca) + "," +
         entre_comillas(texto_tp(c)) + "," + c.q.texto + "," + c.e.texto + "," + c.peri.texto +
         "," + c.nodo.texto + "," + c.inclina.texto + "," + c.h.texto + "," + c.g.texto + "," +
         entre_comillas(c.referencia);
}

// The same number serves every output file in turn, so each must be closed before the next is
// opened.
constexpr int archivo_de_trabajo = 1;

std::string nombre_temporal(std::string_view nombre) { return std::string(nombre) + ".tmp"; }

void borrar_temporales(const std::vector<std::string>& temporales) {
  for (const std::string& t : temporales) {
    // The error_code form does not throw, so a temporary that was never created or is already
    // renamed does not stop the cleanup or hide the first error.
    std::error_code ignorado;
    std::filesystem::remove(nombre_en_disco(t), ignorado);
  }
}

// Writes every file under its temporary name, then renames them all.
template <class Escribir>
void escribir_y_renombrar(const std::vector<std::string_view>& nombres, Escribir escribir) {
  std::vector<std::string> temporales;
  try {
    for (std::size_t k = 0; k < nombres.size(); ++k) {
      // Noted before the file is opened, so that a failure in opening or writing still has this
      // name to clean up.
      temporales.push_back(nombre_temporal(nombres[k]));
      abrir_archivo(temporales.back(), archivo_de_trabajo, modo_apertura::escritura);
      escribir(k, archivo_de_trabajo);
      cerrar_archivo(archivo_de_trabajo);
    }
    // Starts only when all the files are written and closed. Until then the existing ones are
    // untouched, so a failed write leaves the previous catalogue in place.
    for (std::size_t k = 0; k < nombres.size(); ++k)
      std::filesystem::rename(nombre_en_disco(temporales[k]), nombre_en_disco(nombres[k]));
  } catch (...) {
    try {
      // The failure may have come with the file still open; it is closed before its removal is
      // tried.
      cerrar_archivo(archivo_de_trabajo);
    } catch (const error_de_ejecucion&) {
      // The first failure is the one reported.
    }
    borrar_temporales(temporales);
    throw;
  }
}

}  // namespace

void escribir_catalogo_mpc(const std::vector<cometa_mpc>& cometas) {
  std::vector<std::string_view> nombres;
  // `nombres` follows the order of the table, so the index k below picks the writer that belongs
  // to each file.
  for (const archivo_salida& a : archivos_catalogo) nombres.push_back(a.nombre);
  escribir_y_renombrar(nombres, [&](std::size_t k, int n) {
    // Each file walks the comets in the same order, which puts comet N on line N of every file.
    for (const cometa_mpc& c : cometas) archivos_catalogo[k].linea(n, c);
  });
}

void escribir_elem4_mpc(const std::vector<cometa_mpc>& cometas, disposicion_elem4 disposicion) {
  escribir_y_renombrar({"elem4.txt"}, [&](std::size_t, int n) {
    for (const cometa_mpc& c : cometas)
      escribir_texto(
          n, disposicion == disposicion_elem4::primera ? registro_primera(c) : registro_segunda(c),
          true);
  });
}
