/*
 * Takes the command from its arguments to an exit status. The options are parsed and checked for
 * clashing files first, then the log is loaded whole and split into runs, and one run is either
 * chosen for drawing or all of them are listed. The magnitude law is applied to the chosen run
 * before the page and the CSV are built, so both show the same values. Warnings and errors go to
 * standard error, which leaves standard output free for the list or for an output sent to "-".
 */
#include "graficos/graficar.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo/textos_registro.h"
#include "graficos/csv.h"
#include "graficos/magnitudes.h"
#include "graficos/pagina.h"
#include "graficos/registro.h"
#include "sesion/archivos_enteros.h"
#include "sesion/orden.h"
#include "sesion/texto.h"

namespace {

constexpr std::string_view uso =
    "Uso: graficar [opciones] [REGISTRO]\n"
    "\n"
    "Dibuja una corrida del registro de efem\u00e9rides REGISTRO (por omisi\u00f3n\n"
    "EFC2000.DAT en la carpeta actual; - es la entrada est\u00e1ndar) en una p\u00e1gina\n"
    "web con gr\u00e1ficos SVG y la escribe, si se pide, en CSV. Por omisi\u00f3n, la\n"
    "\u00faltima corrida.\n"
    "\n";

constexpr std::string_view pie =
    "\n"
    "La p\u00e1gina no depende de nada externo y se abre sin red en cualquier\n"
    "navegador: un resumen de los cometas y, para cada cometa con l\u00edneas, sus\n"
    "elementos, su camino en el cielo, su magnitud, sus distancias y su\n"
    "elongaci\u00f3n. Las l\u00edneas da\u00f1adas se omiten con un aviso.\n"
    "Magnitud: ley del MPC con la K de pendiente.txt si lo hay; si no, K = 4.\n"
    "\n"
    "Estado de salida: 0 hecho; 1 nada que dibujar (registro ausente o vac\u00edo,\n"
    "corrida inexistente); 2 l\u00ednea de \u00f3rdenes err\u00f3nea; 3 el registro no se\n"
    "puede leer o una salida no se puede escribir (no se reemplaza nada).\n";

// `aplicar` tells these options apart by name and takes the last one, `--csv`, as whatever
// remains. A new option with a value needs its own branch there, or its value would be stored as
// the CSV path.
constexpr opcion_orden opciones_graficar[] = {
    {"--lista", tipo_valor::ninguno, "", "lista las corridas del registro y termina"},
    {"--corrida", tipo_valor::entero, "N", "dibuja la corrida N (1 es la primera del registro)"},
    {"--salida", tipo_valor::archivo, "ARCHIVO",
     "la p\u00e1gina, en ARCHIVO (- es la salida est\u00e1ndar);\npor omisi\u00f3n efemerides.html, "
     "salvo si s\u00f3lo se pide --csv"},
    {"--csv", tipo_valor::archivo, "ARCHIVO", "cada l\u00ednea de la corrida con sus valores en CSV"},
};

constexpr orden tabla_graficar{"graficar", uso, opciones_graficar, pie, 1, tipo_valor::archivo};

constexpr const char* pagina_por_omision = "efemerides.html";

// An empty optional means the option was not given: without `corrida` the last run is drawn, and
// an output left empty is not written once the defaults are settled.
struct opciones {
  bool lista = false;
  std::optional<std::size_t> corrida;
  std::optional<std::string> salida, csv;
  std::string registro = std::string(nombre_registro);
};

// One option's value into `o`; an empty text, or why it is refused.
std::string aplicar(std::string_view nombre, const std::string& valor, opciones& o) {
  // This has to precede the empty-value test, since the option takes no value and would be refused
  // by it.
  if (nombre == "--lista") return o.lista = true, "";
  if (valor.empty()) return "el valor est\u00e1 vac\u00edo";
  if (nombre == "--corrida") {
    long long n = 0;
    // Refusing anything below 1 here keeps the later conversion to an unsigned number and the
    // index `numero - 1` from wrapping round.
    if (!leer_entero_estricto(valor, n) || n < 1)
      return "'" + valor + "' no es un n\u00famero de corrida (1, 2, ...)";
    o.corrida = std::size_t(n);
    return "";
  }
  (nombre == "--salida" ? o.salida : o.csv) = valor;
  return "";
}

// What is wrong with the outputs asked for, or an empty text.
std::string salidas_en_conflicto(const opciones& o) {
  if (o.salida && o.csv && !es_estandar(*o.salida) && !es_estandar(*o.csv) &&
      mismo_archivo(*o.salida, *o.csv))
    return "la p\u00e1gina y el CSV no pueden ir al mismo archivo";
  // A log read from standard input has no file to collide with, so the comparison is skipped for
  // it. Otherwise either output is refused if its name equals the log's or `mismo_archivo` matches
  // the two.
  for (const auto& s : {o.salida, o.csv})
    if (s && !es_estandar(o.registro) && (*s == o.registro || mismo_archivo(*s, o.registro)))
      return "la salida '" + *s + "' es el propio registro";
  return "";
}

// The command line into `o`; the exit status when it is answered (help,
// version) or wrong, nothing when the command goes on.
std::optional<int> leer_opciones(const std::vector<std::string>& argumentos, opciones& o) {
  linea_leida l = leer_linea(tabla_graficar, argumentos,
                             [&](const opcion_orden& op, const std::string& v) {
                               return aplicar(op.nombre, v, o);
                             });
  if (!l.argumentos.empty()) o.registro = l.argumentos.front();
  // The default is filled in before the conflict check so that it is checked as well: `graficar
  // efemerides.html` is refused, because the page would go to the log itself.
  if (!o.salida && !o.csv) o.salida = pagina_por_omision;
  // An earlier error is kept rather than overwritten, and a request for help or the version is
  // answered even if the files clash.
  if (l.error.empty() && !l.ayuda && !l.version) l.error = salidas_en_conflicto(o);
  return atender_linea(tabla_graficar, l, std::cout, std::cerr);
}

// Without a run number every warning of the log is shown; with one, only those of that run,
// numbered from 1 as in `--corrida`.
void avisar(const registro& r, const std::string& nombre, std::optional<std::size_t> corrida) {
  for (const aviso_registro& a : r.avisos)
    if (!corrida || a.corrida == *corrida)
      diagnostico(std::cerr) << nombre << ", l\u00ednea " << a.numero_linea << ": " << a.motivo
                << "\n";
}

// The list of runs, an aligned table for people.
void listar(const registro& r) {
  std::printf("%7s %8s %10s %-12s %-12s %8s\n", "corrida", "cometas", "con_lineas", "primera",
              "\u00faltima", "lineas");
  for (std::size_t k = 0; k < r.corridas.size(); ++k) {
    const recuento_corrida n = recuento_de(r.corridas[k]);
    // The dates are compared over all the comets, since their lines need not share a first or last
    // date. Both pointers stay null when the run has no lines, and the table then shows "-".
    const linea_tabla *primera = nullptr, *ultima = nullptr;
    for (const cometa_registro& c : r.corridas[k].cometas) {
      for (const linea_tabla& l : c.lineas) {
        if (!primera || l.fecha.dia_juliano < primera->fecha.dia_juliano) primera = &l;
        if (!ultima || l.fecha.dia_juliano > ultima->fecha.dia_juliano) ultima = &l;
      }
    }
    // The run is printed as `k + 1`, the number `--corrida` expects. The date texts are
    // temporaries that live until this call ends, so their `c_str()` pointers must not be kept.
    std::printf("%7zu %8zu %10zu %-12s %-12s %8zu\n", k + 1, r.corridas[k].cometas.size(),
                n.con_lineas, primera ? fecha_iso(primera->fecha).c_str() : "-",
                ultima ? fecha_iso(ultima->fecha).c_str() : "-", n.lineas);
  }
}

// Writes one output; false (after a message) on failure.
bool escribir(const std::string& ruta, std::string_view datos, const char* que) {
  const std::string error = escribir_archivo(ruta, datos);
  if (error.empty()) return true;
  diagnostico(std::cerr) << "no se puede escribir " << que << " en '" << ruta << "': " << error
            << "; no se reemplaza nada\n";
  return false;
}

int graficar_linea(const std::vector<std::string>& argumentos) {
  opciones o;
  if (auto estado = leer_opciones(argumentos, o)) return *estado;

  std::string bytes;
  // A missing log means there is nothing to draw, while one that exists but cannot be read is a
  // file failure; the two give different exit statuses.
  switch (leer_archivo(o.registro, bytes)) {
    case lectura_registro::ausente:
      diagnostico(std::cerr) << "no existe el registro '" << o.registro
                << "' (lo escribe el programa efemerides en cada corrida)\n";
      return salida_nada;
    case lectura_registro::ilegible:
      diagnostico(std::cerr) << "no se puede leer el registro '" << o.registro << "'\n";
      return salida_archivos;
    case lectura_registro::leido:
      break;
  }
  registro r = leer_registro(bytes);
  // This comes before the `--lista` branch, so listing a log with no runs also ends with the
  // "nothing to draw" status. With no run to select, all the warnings are shown.
  if (r.corridas.empty()) {
    avisar(r, o.registro, std::nullopt);
    diagnostico(std::cerr) << "el registro '" << o.registro
              << (bytes.empty() ? "' est\u00e1 vac\u00edo\n" : "' no tiene ninguna corrida\n");
    return salida_nada;
  }
  if (o.lista) {
    avisar(r, o.registro, std::nullopt);
    listar(r);
    return salida_hecho;
  }
  // With five runs the default is 5 and `--corrida 6` is refused below. The log has at least one
  // run by now, so the default is never 0.
  const std::size_t numero = o.corrida.value_or(r.corridas.size());
  if (numero > r.corridas.size()) {
    diagnostico(std::cerr) << "no hay corrida " << numero << ": el registro '" << o.registro
              << "' tiene " << r.corridas.size() << (r.corridas.size() == 1 ? " corrida\n" : " corridas\n");
    return salida_nada;
  }
  avisar(r, o.registro, numero);
  // A reference and not a copy: what the magnitude law changes is changed inside `r`, and both
  // outputs read it from there.
  corrida_registro& corrida = r.corridas[numero - 1];
  for (const std::string& nota : aplicar_ley_de_magnitud(corrida))
    std::cerr << "graficar: " << nota << "\n";

  // The whole page is built before the write starts. If the write fails, the command ends here and
  // the CSV is not attempted.
  if (o.salida && !escribir(*o.salida, pagina_corrida(corrida, numero, o.registro), "la p\u00e1gina"))
    return salida_archivos;
  if (o.csv && !escribir(*o.csv, csv_corrida(corrida), "el CSV")) return salida_archivos;
  return salida_hecho;
}

}  // namespace

const orden& orden_graficar() { return tabla_graficar; }

int graficar(int argc, char** argv) {
  return ejecutar_orden(tabla_graficar, argc, argv, graficar_linea);
}
