#include "sesion/orden.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <system_error>

#include "sesion/texto.h"

namespace sesion {

namespace {

// The command running: the one `ejecutar_orden` or `nombrar_orden` named,
// else the name it was started by.
std::string nombre_actual = program_invocation_short_name;

// Column of an option's help text, counted from 0.
constexpr std::size_t columna_ayuda = 26;

// --help and --version: the line read marks them itself.
constexpr std::string_view nombre_ayuda = "--help", nombre_version = "--version";
// The help's one line for both.
const opcion_orden linea_ayuda_version{"-h, --help, --version",
                                       valor_opcion(tipo_valor::ninguno, nullptr), "",
                                       "esta ayuda; la versi\u00f3n"};

const opcion_orden* buscar(const orden& o, std::string_view nombre) {
  for (const opcion_orden& op : o.opciones)
    if (!es_titulo(op) && op.nombre == nombre) return &op;
  return nullptr;
}

// The reading state of one line.
struct lectura {
  linea_leida l;
  std::vector<std::string_view> vistas;  // single-valued options already given
  std::string primera_respuesta;         // the first of --help and --version, as typed
};

// --help, -h or --version, as typed; false on an error.
bool leer_respuesta(const std::string& a, std::string_view nombre, lectura& r) {
  if (a.size() > nombre.size()) return r.l.error = std::string(nombre) + " no lleva valor", false;
  if (std::ranges::find(r.vistas, nombre) != r.vistas.end())
    return r.l.error = std::string(nombre) + " dada dos veces", false;
  r.vistas.push_back(nombre);
  (nombre == nombre_ayuda ? r.l.ayuda : r.l.version) = true;
  if (r.primera_respuesta.empty()) r.primera_respuesta = a;
  return true;
}

// One option word (and maybe the next word, its value); false on an error.
bool leer_opcion(const orden& o, const std::vector<std::string>& args, std::size_t& i, lectura& r) {
  const std::string& a = args[i];
  const std::size_t igual = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
  const std::string nombre = a.substr(0, igual);
  if (nombre == "-h" || nombre == nombre_ayuda) return leer_respuesta(a, nombre_ayuda, r);
  if (nombre == nombre_version) return leer_respuesta(a, nombre_version, r);
  const opcion_orden* op = buscar(o, nombre);
  if (!op) return r.l.error = "opci\u00f3n desconocida " + citado(nombre), false;
  const bool sin_valor = op->valor.tipo == tipo_valor::ninguno;
  if (sin_valor && igual != std::string::npos)
    return r.l.error = std::string(op->nombre) + " no lleva valor", false;
  if (!op->valor.repetible && std::ranges::find(r.vistas, op->nombre) != r.vistas.end())
    return r.l.error = std::string(op->nombre) + " dada dos veces", false;
  r.vistas.push_back(op->nombre);
  std::string valor;
  if (!sin_valor) {
    if (igual == std::string::npos && i + 1 >= args.size())
      return r.l.error = "falta el valor de " + std::string(op->nombre), false;
    valor = igual == std::string::npos ? args[++i] : a.substr(igual + 1);
  }
  if (std::string e = op->valor.leer(valor); !e.empty())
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

// `texto`'s words, blank-separated, in lines of at most `ancho` characters
// (a longer word on a line of its own), each ended by a line feed.
std::string partir_en_lineas(std::string_view texto, std::size_t ancho) {
  std::string s;
  std::size_t en_linea = 0;  // characters of the line begun
  while (!texto.empty()) {
    const std::size_t fin = std::min(texto.find(' '), texto.size());
    const std::string_view palabra = texto.substr(0, fin);
    texto.remove_prefix(std::min(fin + 1, texto.size()));
    const std::size_t largo = caracteres_utf8(palabra);
    if (en_linea > 0 && en_linea + 1 + largo > ancho) {
      s += '\n';
      en_linea = 0;
    }
    if (en_linea > 0) s += ' ', ++en_linea;
    s += palabra;
    en_linea += largo;
  }
  return s + "\n";
}

// The words bash may complete after `op`, as the compgen call that makes them.
std::string compgen_de(tipo_valor t) {
  return t == tipo_valor::archivo ? "compgen -f -- \"$cur\"" : "";
}

}  // namespace

namespace {

// A number within `limites` given to `poner`; the refusal when not.
std::string leer_numero_en(const std::string& v, const std::optional<limites_numero>& limites,
                           const std::function<void(double)>& poner) {
  double x = 0;
  if (!leer_numero_estricto(v, x)) return citado(v, " no es un n\u00famero");
  if (limites) {
    const limites_numero& l = *limites;
    const bool fuera =
        l.extremos_excluidos ? !(x > l.minimo && x < l.maximo) : !(x >= l.minimo && x <= l.maximo);
    if (fuera)
      return citado(v, std::string(" no est\u00e1 ") +
                           (l.extremos_excluidos ? "estrictamente " : "") + "entre " +
                           formato("%g", l.minimo) + " y " + formato("%g", l.maximo));
  }
  poner(x);
  return "";
}

// A whole number from 1 to `maximo` given to `poner`; the refusal when not.
std::string leer_entero_positivo(const std::string& v, long long maximo,
                                 const std::function<void(long long)>& poner) {
  long long n = 0;
  if (!leer_entero_estricto(v, n) || n < 1 || n > maximo)
    return citado(v, " no es un entero positivo");
  poner(n);
  return "";
}

// Whether a value is empty or only blanks.
bool en_blanco(const std::string& v) { return recortar(v).empty(); }

constexpr std::string_view valor_vacio = "el valor est\u00e1 vac\u00edo";

}  // namespace

valor_opcion bandera(bool& destino) {
  return {tipo_valor::ninguno, [&destino](const std::string&) {
            destino = true;
            return std::string();
          }};
}

valor_opcion numero(double& destino, bool* dada) {
  return {tipo_valor::numero, [&destino, dada](const std::string& v) {
            return leer_numero_en(v, std::nullopt, [&](double x) {
              destino = x;
              if (dada) *dada = true;
            });
          }};
}

valor_opcion numero(std::optional<double>& destino) {
  return {tipo_valor::numero, [&destino](const std::string& v) {
            return leer_numero_en(v, std::nullopt, [&](double x) { destino = x; });
          }};
}

valor_opcion numero(double& destino, limites_numero limites) {
  return {tipo_valor::numero, [&destino, limites](const std::string& v) {
            return leer_numero_en(v, limites, [&](double x) { destino = x; });
          }};
}

valor_opcion numero(std::optional<double>& destino, limites_numero limites) {
  return {tipo_valor::numero, [&destino, limites](const std::string& v) {
            return leer_numero_en(v, limites, [&](double x) { destino = x; });
          }};
}

valor_opcion numeros(std::vector<double>& destino, limites_numero limites) {
  return {tipo_valor::numero,
          [&destino, limites](const std::string& v) {
            return leer_numero_en(v, limites, [&](double x) { destino.push_back(x); });
          },
          true};
}

valor_opcion entero_positivo(int& destino) {
  return {tipo_valor::entero, [&destino](const std::string& v) {
            return leer_entero_positivo(v, std::numeric_limits<int>::max(),
                                        [&](long long n) { destino = int(n); });
          }};
}

valor_opcion entero_positivo(std::optional<int>& destino) {
  return {tipo_valor::entero, [&destino](const std::string& v) {
            return leer_entero_positivo(v, std::numeric_limits<int>::max(),
                                        [&](long long n) { destino = int(n); });
          }};
}

valor_opcion entero_positivo(std::optional<std::size_t>& destino) {
  return {tipo_valor::entero, [&destino](const std::string& v) {
            return leer_entero_positivo(v, std::numeric_limits<long long>::max(),
                                        [&](long long n) { destino = std::size_t(n); });
          }};
}

valor_opcion texto(std::optional<std::string>& destino) {
  return {tipo_valor::texto, [&destino](const std::string& v) {
            if (en_blanco(v)) return std::string(valor_vacio);
            destino = v;
            return std::string();
          }};
}

valor_opcion textos(std::vector<std::string>& destino) {
  return {tipo_valor::texto,
          [&destino](const std::string& v) {
            if (en_blanco(v)) return std::string(valor_vacio);
            destino.push_back(v);
            return std::string();
          },
          true};
}

valor_opcion archivo(std::optional<std::string>& destino, bool admite_estandar) {
  return {tipo_valor::archivo, [&destino, admite_estandar](const std::string& v) {
            if (v.empty()) return std::string("falta el nombre del archivo");
            if (es_estandar(v) && !admite_estandar)
              return std::string("no puede ser '-', la entrada o la salida est\u00e1ndar");
            destino = v;
            return std::string();
          }};
}

std::string elegir_palabra(const std::string& v, std::span<const std::string_view> palabras,
                           std::size_t& indice) {
  for (std::size_t k = 0; k < palabras.size(); ++k)
    if (palabras[k] == v) return indice = k, std::string();
  std::string lista;
  for (std::size_t k = 0; k < palabras.size(); ++k)
    lista.append(k == 0 ? "" : k + 1 == palabras.size() ? " ni " : ", ").append(palabras[k]);
  return citado(v, " no es " + lista);
}

valor_opcion leido_por(tipo_valor tipo, valor_opcion::lector leer) {
  return {tipo, std::move(leer)};
}

linea_leida leer_linea(const orden& o, const std::vector<std::string>& args) {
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
    if (!leer_opcion(o, args, i, r)) return r.l;
  }
  if (r.l.ayuda && r.l.version) r.l.error = citado(r.primera_respuesta) + " va sola";
  return r.l;
}

opcion_orden titulo(std::string_view texto) {
  return {"", valor_opcion(tipo_valor::ninguno, nullptr), "", texto};
}

std::string texto_ayuda(const orden& o) {
  std::string s(o.uso);
  if (!o.opciones.empty()) {
    s += "Opciones (--opcion VALOR o --opcion=VALOR):\n";
    bool con_titulo = false;
    for (const opcion_orden& op : o.opciones) {
      if (es_titulo(op) && !con_titulo) linea_de_opcion(s, linea_ayuda_version);
      con_titulo = con_titulo || es_titulo(op);
      if (es_titulo(op))
        s.append(op.ayuda).append(":\n");
      else
        linea_de_opcion(s, op);
    }
    if (!con_titulo) linea_de_opcion(s, linea_ayuda_version);
  }
  s += o.pie;
  s += parrafo_de_estados(o);
  return s;
}

std::string parrafo_de_estados(const orden& o) {
  std::string texto = "Estado de salida:";
  const char* separador = " ";
  for (const estado_orden& e : o.estados) {
    if (!e.en_la_ayuda) continue;
    texto.append(separador).append(std::to_string(e.estado)).append(" ").append(e.significado);
    separador = "; ";
  }
  if (*separador == ' ') return "";  // no status to say
  texto += ".";
  if (!o.tras_estados.empty()) texto.append(" ").append(o.tras_estados);
  return partir_en_lineas(texto, ancho_estados);
}

std::string texto_version(const orden& o) {
  return std::string(o.nombre) + " " EFEMERIDES_VERSION "\n";
}

std::string completado_bash(const orden& o) {
  std::string funcion = "_" + std::string(o.nombre);
  std::string opciones = "-h --help --version", con_valor, casos;
  for (const opcion_orden& op : o.opciones) {
    if (es_titulo(op)) continue;
    opciones.append(" ").append(op.nombre);
    if (op.valor.tipo == tipo_valor::ninguno) continue;
    const std::string c = op.candidatos.empty()
                              ? compgen_de(op.valor.tipo)
                              : "compgen -W \"$(" + std::string(op.candidatos) + ")\" -- \"$cur\"";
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

// Standard output as the companion commands write it: descriptor 1 through a
// buffer of its own, so that the reason of the first write that fails (a
// full disk, an I/O error) is kept for the one line that reports it. What
// fails is dropped, and every later write fails too. On a terminal each
// line is written out at its end, as the C library's stdout does, so that
// the lines come as they are made and in order with standard error.
class salida_con_razon : public std::streambuf {
 public:
  int razon() const { return razon_; }

 protected:
  int_type overflow(int_type c) override {
    if (!vaciar()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
      if (por_lineas_ && traits_type::to_char_type(c) == '\n' && !vaciar())
        return traits_type::eof();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::streamsize hecho = std::streambuf::xsputn(s, n);
    if (por_lineas_ && std::memchr(s, '\n', std::size_t(hecho)) && !vaciar()) return 0;
    return hecho;
  }
  int sync() override { return vaciar() ? 0 : -1; }

 private:
  bool vaciar() {
    const char* p = pbase();
    while (p < pptr() && !fallo_) {
      const ssize_t n = ::write(1, p, std::size_t(pptr() - p));
      if (n > 0) {
        p += n;
      } else if (n == 0 || errno != EINTR) {
        fallo_ = true;
        razon_ = n == 0 ? EIO : errno;
      }
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return !fallo_;
  }

  char buffer_[1 << 16];
  const bool por_lineas_ = ::isatty(1) == 1;
  bool fallo_ = false;
  int razon_ = 0;
};

// Runs `cuerpo`; memory or threads that the system does not give (a
// `ulimit -v`) end it with one message and `salida_nada`, nothing replaced,
// instead of an abort.
int cuerpo_sin_agotar(const cuerpo_orden& cuerpo, const std::vector<std::string>& argumentos) {
  try {
    return cuerpo(argumentos, std::cout, std::cerr);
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

int ejecutar_orden(const orden& o, int argc, char** argv, const cuerpo_orden& cuerpo) {
  nombrar_orden(o.nombre);
  std::signal(SIGPIPE, SIG_DFL);
  // A write past the file-size limit fails (EFBIG) and is reported, instead
  // of killing the command and leaving a provisional file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  std::set_terminate(al_terminar);
  static salida_con_razon salida;
  std::streambuf* const anterior = std::cout.rdbuf(&salida);
  int estado = cuerpo_sin_agotar(cuerpo, std::vector<std::string>(argv + 1, argv + argc));
  // The first failure's reason: a write that failed, then a close that failed.
  std::cout.flush();
  bool mal = !std::cout || salida.razon() != 0;
  int razon = salida.razon();
  std::cout.rdbuf(anterior);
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

int ejecutar_interactivo(const orden& o, int argc, char** argv,
                         const std::function<int()>& programa) {
  const linea_leida l = leer_linea(o, std::vector<std::string>(argv + 1, argv + argc));
  if (l.error.empty() && !l.ayuda && !l.version) return programa();  // nothing, or a lone "--"
  return ejecutar_orden(
      o, argc, argv,
      [&](const std::vector<std::string>&, std::ostream& salida, std::ostream& errores) {
        return atender_linea(o, l, salida, errores).value_or(salida_hecho);
      });
}

}  // namespace sesion
