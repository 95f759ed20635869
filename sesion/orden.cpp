#include "sesion/orden.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <system_error>

#include "sesion/texto.h"

namespace {

// The command running: the one `ejecutar_orden` or `nombrar_orden` named,
// else the name it was started by.
std::string nombre_actual = program_invocation_short_name;

// Column of an option's help text, counted from 0.
constexpr std::size_t columna_ayuda = 26;

constexpr opcion_orden opcion_ayuda{"--help", tipo_valor::ninguno, "", "esta ayuda"};
constexpr opcion_orden opcion_version{"--version", tipo_valor::ninguno, "", "la versi\u00f3n"};
// The help's one line for both.
constexpr opcion_orden linea_ayuda_version{"-h, --help, --version", tipo_valor::ninguno, "",
                                           "esta ayuda; la versi\u00f3n"};

const opcion_orden* buscar(const orden& o, std::string_view nombre) {
  if (nombre == "-h" || nombre == opcion_ayuda.nombre) return &opcion_ayuda;
  if (nombre == opcion_version.nombre) return &opcion_version;
  for (const opcion_orden& op : o.opciones)
    if (op.nombre == nombre) return &op;
  return nullptr;
}

// The reading state of one line.
struct lectura {
  linea_leida l;
  std::vector<std::string_view> vistas;  // single-valued options already given
  std::string primera_respuesta;         // the first of --help and --version, as typed
};

// One option word (and maybe the next word, its value); false on an error.
bool leer_opcion(const orden& o, const std::vector<std::string>& args, std::size_t& i,
                 const aplicar_opcion& aplicar, lectura& r) {
  const std::string& a = args[i];
  const std::size_t igual = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
  const std::string nombre = a.substr(0, igual);
  const opcion_orden* op = buscar(o, nombre);
  if (!op) return r.l.error = "opci\u00f3n desconocida " + citado(nombre), false;
  if (op->tipo == tipo_valor::ninguno && igual != std::string::npos)
    return r.l.error = std::string(op->nombre) + " no lleva valor", false;
  if (!op->repetible && std::ranges::find(r.vistas, op->nombre) != r.vistas.end())
    return r.l.error = std::string(op->nombre) + " dada dos veces", false;
  r.vistas.push_back(op->nombre);
  if (op == &opcion_ayuda || op == &opcion_version) {
    (op == &opcion_ayuda ? r.l.ayuda : r.l.version) = true;
    if (r.primera_respuesta.empty()) r.primera_respuesta = nombre;
    return true;
  }
  std::string valor;
  if (op->tipo != tipo_valor::ninguno) {
    if (igual == std::string::npos && i + 1 >= args.size())
      return r.l.error = "falta el valor de " + std::string(op->nombre), false;
    valor = igual == std::string::npos ? args[++i] : a.substr(igual + 1);
  }
  if (std::string e = aplicar(*op, valor); !e.empty())
    return r.l.error = std::string(op->nombre) + ": " + e, false;
  return true;
}

// "  --nombre MARCADOR" padded to the help column, or on a line of its own
// when it reaches it.
void linea_de_opcion(std::string& s, const opcion_orden& op) {
  std::string cabeza = "  ";
  cabeza.append(op.nombre);
  if (!op.marcador.empty()) cabeza.append(" ").append(op.marcador);
  s += cabeza;
  if (cabeza.size() + 1 >= columna_ayuda)
    s += "\n" + std::string(columna_ayuda, ' ');
  else
    s += std::string(columna_ayuda - cabeza.size(), ' ');
  for (char c : op.ayuda) {
    s += c;
    if (c == '\n') s += std::string(columna_ayuda, ' ');
  }
  s += '\n';
}

// The words bash may complete after `op`, as the compgen call that makes them.
std::string compgen_de(tipo_valor t) {
  return t == tipo_valor::archivo ? "compgen -f -- \"$cur\"" : "";
}

}  // namespace

linea_leida leer_linea(const orden& o, const std::vector<std::string>& args,
                       const aplicar_opcion& aplicar) {
  lectura r;
  bool solo_argumentos = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!solo_argumentos && a == "--") {
      solo_argumentos = true;
      continue;
    }
    if (solo_argumentos || a == "-" || a.empty() || a[0] != '-') {
      if (r.l.argumentos.size() >= o.argumentos_maximos)
        return r.l.error = "sobra el argumento " + citado(a), r.l;
      r.l.argumentos.push_back(a);
      continue;
    }
    if (!leer_opcion(o, args, i, aplicar, r)) return r.l;
  }
  if (r.l.ayuda && r.l.version) r.l.error = citado(r.primera_respuesta) + " va sola";
  return r.l;
}

std::string texto_ayuda(const orden& o) {
  std::string s(o.uso);
  if (!o.opciones.empty()) {
    s += "Opciones (--opcion VALOR o --opcion=VALOR):\n";
    for (const opcion_orden& op : o.opciones) linea_de_opcion(s, op);
    linea_de_opcion(s, linea_ayuda_version);
  }
  s += o.pie;
  return s;
}

std::string texto_version(const orden& o) {
  return std::string(o.nombre) + " " EFEMERIDES_VERSION "\n";
}

std::string completado_bash(const orden& o) {
  std::string funcion = "_" + std::string(o.nombre);
  std::string opciones = "-h --help --version", con_valor, casos;
  for (const opcion_orden& op : o.opciones) {
    opciones.append(" ").append(op.nombre);
    if (op.tipo == tipo_valor::ninguno) continue;
    const std::string c = compgen_de(op.tipo);
    casos += "    " + std::string(op.nombre) + ") " +
             (c.empty() ? std::string() : "COMPREPLY=($(" + c + ")); ") + "return 0 ;;\n";
  }
  std::string s = "# bash completion for " + std::string(o.nombre) + "\n";
  s += funcion + "() {\n";
  s += "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n";
  if (!casos.empty()) s += "  case \"$prev\" in\n" + casos + "  esac\n";
  s += "  if [[ \"$cur\" == -* ]]; then\n";
  s += "    COMPREPLY=($(compgen -W \"" + opciones + "\" -- \"$cur\"))\n";
  if (o.argumentos_maximos > 0 && o.tipo_argumento == tipo_valor::archivo)
    s += "  else\n    COMPREPLY=($(compgen -f -- \"$cur\"))\n";
  s += "  fi\n}\n";
  s += "complete -o filenames -F " + funcion + " " + std::string(o.nombre) + "\n";
  return s;
}

std::string pista(const orden& o) { return "(pruebe '" + std::string(o.nombre) + " --help')"; }

std::optional<int> atender_linea(const orden& o, const linea_leida& l, std::ostream& salida,
                                 std::ostream& errores) {
  if (!l.error.empty()) {
    errores << o.nombre << ": " << l.error << " " << pista(o) << "\n";
    return salida_uso;
  }
  if (l.ayuda) return salida << texto_ayuda(o), salida_hecho;
  if (l.version) return salida << texto_version(o), salida_hecho;
  return std::nullopt;
}

std::ostream& diagnostico(std::ostream& errores) { return errores << nombre_actual << ": "; }

void nombrar_orden(std::string_view nombre) { nombre_actual = nombre; }

const std::string& nombre_de_orden() { return nombre_actual; }

namespace {

// Runs `cuerpo`; memory or threads that the system does not give (a
// `ulimit -v`) end it with one message and `salida_nada`, nothing replaced,
// instead of an abort.
int cuerpo_sin_agotar(const std::function<int(const std::vector<std::string>&)>& cuerpo,
                      const std::vector<std::string>& argumentos) {
  try {
    return cuerpo(argumentos);
  } catch (const std::bad_alloc&) {
    diagnostico(std::cerr) << "memoria agotada (Out of memory); no se reemplaza nada\n";
  } catch (const std::system_error& e) {
    diagnostico(std::cerr) << "el sistema no da los recursos que hacen falta (" << e.what()
                           << "); no se reemplaza nada\n";
  }
  return salida_nada;
}

// Whether the system refuses this process one more megabyte.
// (Kept in a volatile, so that the allocation is really made.)
void* volatile prueba_de_memoria = nullptr;
bool memoria_agotada() {
  prueba_de_memoria = std::malloc(1 << 20);
  const bool agotada = prueba_de_memoria == nullptr;
  std::free(prueba_de_memoria);
  return agotada;
}

// The end of a command whose exception could not even be made: with so
// little memory that the runtime cannot allocate an exception (no exception
// active while memory is refused, or a bad_alloc escaping), one message and
// `salida_nada`, as above, instead of an abort and a core. Any other end
// stays an abort.
[[noreturn]] void al_terminar() {
  bool sin_memoria = !std::current_exception() && memoria_agotada();
  if (std::current_exception()) {
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const std::bad_alloc&) {
      sin_memoria = true;
    } catch (...) {
    }
  }
  if (!sin_memoria) std::abort();
  // Written without allocating anything.
  constexpr std::string_view texto = ": memoria agotada (Out of memory); no se reemplaza nada\n";
  if (::write(2, nombre_actual.data(), nombre_actual.size()) < 0 ||
      ::write(2, texto.data(), texto.size()) < 0) {
    // Nothing more can be said.
  }
  std::_Exit(salida_nada);
}

}  // namespace

int ejecutar_orden(const orden& o, int argc, char** argv,
                   const std::function<int(const std::vector<std::string>&)>& cuerpo) {
  nombrar_orden(o.nombre);
  std::signal(SIGPIPE, SIG_DFL);
  // A write past the file-size limit fails (EFBIG) and is reported, instead
  // of killing the command and leaving a provisional file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  std::set_terminate(al_terminar);
  int estado = cuerpo_sin_agotar(cuerpo, std::vector<std::string>(argv + 1, argv + argc));
  // The first failure's reason: a write that failed, then a close that failed.
  errno = 0;
  std::cout.flush();
  bool mal = !std::cout;
  int razon = errno;
  errno = 0;
  mal = (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) || mal;
  if (!razon) razon = errno;
  errno = 0;
  mal = std::fclose(stdout) != 0 || mal;
  if (!razon) razon = errno;
  if (mal) {
    diagnostico(std::cerr) << "no se puede escribir la salida est\u00e1ndar"
                           << (razon ? std::string(": ") + std::strerror(razon) : std::string())
                           << "\n";
    return salida_archivos;
  }
  return estado;
}

std::optional<int> atender_argumentos(const orden& o, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const linea_leida l = leer_linea(o, args, [](const opcion_orden&, const std::string&) {
    return std::string();
  });
  if (l.error.empty() && !l.ayuda && !l.version) return std::nullopt;  // nothing, or a lone "--"
  return ejecutar_orden(o, argc, argv, [&](const std::vector<std::string>&) {
    return atender_linea(o, l, std::cout, std::cerr).value_or(salida_hecho);
  });
}
