#include "graficos/graficar.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "catalogo/textos_registro.h"
#include "graficos/csv.h"
#include "graficos/magnitudes.h"
#include "graficos/pagina.h"
#include "graficos/registro.h"
#include "sesion/archivos_enteros.h"

namespace {

constexpr const char* version = "graficar " EFEMERIDES_VERSION;

constexpr const char* ayuda =
    "Uso: graficar [opciones] [REGISTRO]\n"
    "\n"
    "Dibuja una corrida del registro de efem\u00e9rides REGISTRO (por omisi\u00f3n\n"
    "EFC2000.DAT en la carpeta actual) en una p\u00e1gina web con gr\u00e1ficos SVG y\n"
    "la escribe, si se pide, en CSV. Por omisi\u00f3n, la \u00faltima corrida.\n"
    "\n"
    "Opciones:\n"
    "  --lista            lista las corridas del registro y termina\n"
    "  --corrida N        dibuja la corrida N (1 es la primera del registro)\n"
    "  --salida ARCHIVO   la p\u00e1gina, en ARCHIVO (- es la salida est\u00e1ndar);\n"
    "                     por omisi\u00f3n efemerides.html, salvo si s\u00f3lo se pide --csv\n"
    "  --csv ARCHIVO      cada l\u00ednea de la corrida con sus valores en CSV\n"
    "  --help             muestra esta ayuda\n"
    "  --version          muestra la versi\u00f3n\n"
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

constexpr const char* pagina_por_omision = "efemerides.html";

constexpr int salida_nada = 1, salida_uso = 2, salida_archivos = 3;

struct opciones {
  bool ayuda = false, version = false, lista = false;
  std::optional<std::size_t> corrida;
  std::optional<std::string> salida, csv;
  std::string registro = std::string(nombre_registro);
};

// One line on standard error for a wrong command line; false.
bool error_de_uso(const std::string& texto) {
  std::cerr << "graficar: " << texto << " (pruebe graficar --help)\n";
  return false;
}

bool leer_numero_corrida(const std::string& t, std::size_t& n) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && n >= 1;
}

// The command line into `o`; false (after a message) when it is wrong.
// Options take their value as "--opcion valor" or "--opcion=valor".
bool leer_opciones(int argc, char** argv, opciones& o) {
  bool con_registro = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], valor;
    bool con_valor = false;
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      valor = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
      con_valor = true;
    }
    const bool sin_valor = a == "--help" || a == "--version" || a == "--lista";
    const bool pide_valor = a == "--corrida" || a == "--salida" || a == "--csv";
    if (sin_valor) {
      if (con_valor) return error_de_uso(a + " no lleva valor");
      (a == "--help" ? o.ayuda : a == "--version" ? o.version : o.lista) = true;
      continue;
    }
    if (pide_valor) {
      if (!con_valor) {
        if (i + 1 >= argc) return error_de_uso("falta el valor de " + a);
        valor = argv[++i];
      }
      if (valor.empty()) return error_de_uso("el valor de " + a + " est\u00e1 vac\u00edo");
      if (a == "--corrida") {
        std::size_t n;
        if (!leer_numero_corrida(valor, n))
          return error_de_uso("--corrida: '" + valor + "' no es un n\u00famero de corrida (1, 2, ...)");
        o.corrida = n;
      } else {
        (a == "--salida" ? o.salida : o.csv) = valor;
      }
      continue;
    }
    if (a.size() > 1 && a[0] == '-') return error_de_uso("opci\u00f3n desconocida '" + a + "'");
    if (con_registro) return error_de_uso("sobra el argumento '" + a + "'");
    o.registro = a;
    con_registro = true;
  }
  if (!o.salida && !o.csv) o.salida = pagina_por_omision;
  if (o.salida && o.csv && *o.salida == *o.csv && *o.salida != "-")
    return error_de_uso("la p\u00e1gina y el CSV no pueden ir al mismo archivo");
  for (const auto& s : {o.salida, o.csv})
    if (s && (*s == o.registro || mismo_archivo(*s, o.registro)))
      return error_de_uso("la salida '" + *s + "' es el propio registro");
  return true;
}

void avisar(const registro& r, const std::string& nombre, std::optional<std::size_t> corrida) {
  for (const aviso_registro& a : r.avisos)
    if (!corrida || a.corrida == *corrida)
      std::cerr << "graficar: " << nombre << ", l\u00ednea " << a.numero_linea << ": " << a.motivo
                << "\n";
}

// The list of runs, an aligned table for people.
void listar(const registro& r) {
  std::printf("%7s %8s %10s %-12s %-12s %8s\n", "corrida", "cometas", "con_lineas", "primera",
              "\u00faltima", "lineas");
  for (std::size_t k = 0; k < r.corridas.size(); ++k) {
    const recuento_corrida n = recuento_de(r.corridas[k]);
    const linea_tabla *primera = nullptr, *ultima = nullptr;
    for (const cometa_registro& c : r.corridas[k].cometas) {
      for (const linea_tabla& l : c.lineas) {
        if (!primera || l.fecha.dia_juliano < primera->fecha.dia_juliano) primera = &l;
        if (!ultima || l.fecha.dia_juliano > ultima->fecha.dia_juliano) ultima = &l;
      }
    }
    std::printf("%7zu %8zu %10zu %-12s %-12s %8zu\n", k + 1, r.corridas[k].cometas.size(),
                n.con_lineas, primera ? fecha_iso(primera->fecha).c_str() : "-",
                ultima ? fecha_iso(ultima->fecha).c_str() : "-", n.lineas);
  }
}

// Writes one output; false (after a message) on failure.
bool escribir(const std::string& ruta, std::string_view datos, const char* que) {
  const std::string error = escribir_archivo(ruta, datos);
  if (error.empty()) return true;
  std::cerr << "graficar: no se puede escribir " << que << " en '" << ruta << "': " << error
            << "; no se reemplaza nada\n";
  return false;
}

}  // namespace

int graficar(int argc, char** argv) {
  opciones o;
  if (!leer_opciones(argc, argv, o)) return salida_uso;
  if (o.ayuda) return std::cout << ayuda, 0;
  if (o.version) return std::cout << version << "\n", 0;

  std::string bytes;
  switch (leer_archivo(o.registro, bytes)) {
    case lectura_registro::ausente:
      std::cerr << "graficar: no existe el registro '" << o.registro
                << "' (lo escribe el programa efemerides en cada corrida)\n";
      return salida_nada;
    case lectura_registro::ilegible:
      std::cerr << "graficar: no se puede leer el registro '" << o.registro << "'\n";
      return salida_archivos;
    case lectura_registro::leido:
      break;
  }
  registro r = leer_registro(bytes);
  if (r.corridas.empty()) {
    avisar(r, o.registro, std::nullopt);
    std::cerr << "graficar: el registro '" << o.registro
              << (bytes.empty() ? "' est\u00e1 vac\u00edo\n" : "' no tiene ninguna corrida\n");
    return salida_nada;
  }
  if (o.lista) {
    avisar(r, o.registro, std::nullopt);
    listar(r);
    return 0;
  }
  const std::size_t numero = o.corrida.value_or(r.corridas.size());
  if (numero > r.corridas.size()) {
    std::cerr << "graficar: no hay corrida " << numero << ": el registro '" << o.registro
              << "' tiene " << r.corridas.size() << (r.corridas.size() == 1 ? " corrida\n" : " corridas\n");
    return salida_nada;
  }
  avisar(r, o.registro, numero);
  corrida_registro& corrida = r.corridas[numero - 1];
  for (const std::string& nota : aplicar_ley_de_magnitud(corrida))
    std::cerr << "graficar: " << nota << "\n";

  if (o.salida && !escribir(*o.salida, pagina_corrida(corrida, numero, o.registro), "la p\u00e1gina"))
    return salida_archivos;
  if (o.csv && !escribir(*o.csv, csv_corrida(corrida), "el CSV")) return salida_archivos;
  return 0;
}
