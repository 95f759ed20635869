// The console: screen output with the 80-column cursor, keyboard lines and
// keys.
#include "sesion/consola.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "sesion/archivos.h"
#include "sesion/avisos.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/orden.h"

namespace sesion {

namespace {

constexpr int columnas = 80;
constexpr std::size_t largo_maximo_linea = 255;

struct estado_consola {
  bool guion = false;     // scripted console of the tests
  bool terminal = false;  // standard input and output are a terminal
  int columna = 1;        // 1 to 80; 81 after a character landed in column 80
  std::string salida;     // screen bytes (UTF-8) not yet written
  std::string captura;    // scripted screen
  std::string errores;    // scripted standard error
  std::string entrada;    // scripted input, or bytes read ahead from stdin
  std::size_t leido = 0;
  bool entrada_agotada = false;
  bool modos_cambiados = false;  // the terminal's modes at the start are in `modos_de_antes`
  int razon_pantalla = 0;  // errno of the screen's write that failed (not a closed pipe), or 0
  termios modos_de_antes{};
};

estado_consola consola;
volatile std::sig_atomic_t interrupcion_pendiente = 0;
volatile std::sig_atomic_t señal_de_fin = 0;  // SIGTERM or SIGHUP received, or 0
struct sigaction sigint_anterior {
}, sigterm_anterior{}, sighup_anterior{};

void al_interrumpir(int) { interrupcion_pendiente = 1; }
void al_pedir_fin(int señal) { señal_de_fin = señal; }

// Writes `bytes` to `fd`; 0, or the errno of the write that failed.
int escribir_fd(int fd, std::string_view bytes) {
  std::size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR && !señal_de_fin) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    hecho += static_cast<std::size_t>(n);
  }
  return 0;
}

// The screen's bytes written out. A screen that takes nothing more loses
// nothing on disk: the run goes on, and the log is written whole. A reader
// that went away (a closed pipe, `efemerides | head`) is let go quietly;
// any other failure (a full disk, /dev/full) is said at once in one line on
// standard error, the screen is written no more, and the program's status
// is 1 (`pantalla_perdida`).
void escribir_pantalla(std::string_view bytes) {
  if (consola.razon_pantalla) return;
  const int razon = escribir_fd(1, bytes);
  if (!razon || razon == EPIPE || razon == EINTR) return;
  consola.razon_pantalla = razon;
  escribir_fd(2, nombre_de_orden() + ": no se puede escribir la salida est\u00e1ndar: " +
                     std::strerror(razon) + "\n");
}

}  // namespace

void vaciar_pantalla() {
  if (consola.salida.empty()) return;
  if (consola.guion)
    consola.captura += consola.salida;
  else
    escribir_pantalla(consola.salida);
  consola.salida.clear();
}

bool pantalla_perdida() { return consola.razon_pantalla != 0; }

namespace {

void comprobar_interrupcion() {
  atender_señales();
  if (interrupcion_pendiente) {
    interrupcion_pendiente = 0;
    throw interrupcion_de_usuario{};
  }
}

bool ascii_imprimible(std::string_view bytes) {
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) return false;
  }
  return true;
}

// The screen's bytes are written out once this many are held.
constexpr std::size_t pantalla_retenida = 1 << 16;

void vaciar_si_llena() {
  if (consola.salida.size() >= pantalla_retenida) vaciar_pantalla();
}

// The usual item: plain ASCII that fits the rest of the line.
void mostrar_llano(std::string_view bytes) {
  consola.salida.append(bytes);
  consola.columna += static_cast<int>(bytes.size());
}

// Shows bytes at the cursor, with the deferred wrap at column 80.
void mostrar(std::string_view bytes) {
  if (consola.columna + static_cast<int>(bytes.size()) <= columnas + 1 && ascii_imprimible(bytes)) {
    mostrar_llano(bytes);
  } else {
    for (char c : bytes) {
      if (consola.columna > columnas) {
        consola.salida += '\n';
        consola.columna = 1;
      }
      consola.salida += glifo_cp437(static_cast<unsigned char>(c));
      ++consola.columna;
    }
  }
  vaciar_si_llena();
}

void nueva_linea_pantalla() {
  consola.salida += '\n';
  consola.columna = 1;
  vaciar_si_llena();
}

// An item that does not fit the rest of the line starts a new one.
void preparar_item(std::size_t largo) {
  std::size_t resto = consola.columna > columnas ? 0 : columnas - consola.columna + 1;
  if ((largo > resto || largo > largo_maximo_linea) && consola.columna != 1) nueva_linea_pantalla();
}

// --- keyboard ---------------------------------------------------------------

// The terminal's modes for the whole session: the terminal neither echoes
// keys nor gathers them into lines, so a key typed ahead waits, unseen, for
// the question that reads it and is shown there once, by the program.
// Ctrl+C keeps its signal between questions, Ctrl+S its pause.
void modos_de_sesion() {
  if (tcgetattr(0, &consola.modos_de_antes) != 0) return;
  termios t = consola.modos_de_antes;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  consola.modos_cambiados = tcsetattr(0, TCSANOW, &t) == 0;
}

void restaurar_modos() {
  if (consola.modos_cambiados) tcsetattr(0, TCSANOW, &consola.modos_de_antes);
  consola.modos_cambiados = false;
}

// The modes of one question or key, set before its prompt is shown: Ctrl+C
// comes as a key, Enter as CR, and no key is taken by the terminal.
class modo_crudo {
 public:
  explicit modo_crudo(bool activar) {
    if (!activar || tcgetattr(0, &antes_) != 0) return;
    termios t = antes_;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    activo_ = tcsetattr(0, TCSANOW, &t) == 0;
  }
  ~modo_crudo() {
    if (activo_) tcsetattr(0, TCSANOW, &antes_);
  }
  modo_crudo(const modo_crudo&) = delete;
  modo_crudo& operator=(const modo_crudo&) = delete;

 private:
  termios antes_{};
  bool activo_ = false;
};

// Waits until standard input can be read: 0, or -1 when a signal came
// first. The break and end signals are let in only while waiting, so one
// that comes just before the wait is not missed.
int esperar_entrada() {
  sigset_t señales, antes;
  sigemptyset(&señales);
  sigaddset(&señales, SIGINT);
  sigaddset(&señales, SIGTERM);
  sigaddset(&señales, SIGHUP);
  sigprocmask(SIG_BLOCK, &señales, &antes);
  int r = -1;
  if (!interrupcion_pendiente && !señal_de_fin) {
    pollfd p{0, POLLIN, 0};
    r = ppoll(&p, 1, nullptr, &antes) < 0 && errno == EINTR ? -1 : 0;
  }
  sigprocmask(SIG_SETMASK, &antes, nullptr);
  return r;
}

// One byte of input, or -1 at its end.
int leer_byte() {
  if (consola.leido < consola.entrada.size())
    return static_cast<unsigned char>(consola.entrada[consola.leido++]);
  if (consola.guion || consola.entrada_agotada) return -1;
  consola.entrada.clear();
  consola.leido = 0;
  char buf[4096];
  for (;;) {
    if (esperar_entrada() < 0) {
      comprobar_interrupcion();
      continue;
    }
    ssize_t n = ::read(0, buf, consola.terminal ? 1 : sizeof buf);
    if (n < 0 && errno == EINTR) {
      comprobar_interrupcion();
      continue;
    }
    if (n <= 0) {
      consola.entrada_agotada = !consola.terminal || n == 0;
      return -1;
    }
    consola.entrada.assign(buf, static_cast<std::size_t>(n));
    return static_cast<unsigned char>(consola.entrada[consola.leido++]);
  }
}

// A line typed at the terminal: echo, Backspace, at most 255 characters,
// Ctrl+C is the break.
std::string linea_de_terminal() {
  std::string linea;
  for (;;) {
    int c = leer_byte();
    if (c < 0 || c == '\r' || c == '\n') break;
    if (c == 3) throw interrupcion_de_usuario{};
    if (c == 0x7F || c == 0x08) {
      if (!linea.empty()) {
        linea.pop_back();
        consola.salida += "\b \b";
        --consola.columna;
        vaciar_pantalla();
      }
      continue;
    }
    if (c < 0x20 || c >= 0x7F || linea.size() >= largo_maximo_linea) continue;
    linea += static_cast<char>(c);
    mostrar(std::string_view(&linea.back(), 1));
    vaciar_pantalla();
  }
  return linea;
}

// A line of redirected input, shown as if typed. 62 when input has run out.
// Only the first 255 characters are kept, however long the line is (one
// more is held to tell a CR that ends the line).
std::string linea_redirigida() {
  std::string linea;
  std::size_t largo = 0;
  int c = leer_byte();
  if (c < 0) parada_por_error(fin_de_archivo_sobrepasado);
  while (c >= 0 && c != '\n') {
    if (largo++ <= largo_maximo_linea) linea += static_cast<char>(c);
    c = leer_byte();
  }
  if (largo == linea.size() && !linea.empty() && linea.back() == '\r') linea.pop_back();
  if (linea.size() > largo_maximo_linea) linea.resize(largo_maximo_linea);
  mostrar(linea);
  return linea;
}

std::string leer_linea() {
  modo_crudo crudo(consola.terminal);
  vaciar_pantalla();
  comprobar_interrupcion();
  return consola.terminal ? linea_de_terminal() : linea_redirigida();
}

// The rest of an answer after its number: only blanks, tabs and line feeds.
bool solo_blancos(std::string_view resto) {
  return resto.find_first_not_of(" \t\n") == std::string_view::npos;
}

void rehacer(std::string_view mensaje) {
  nueva_linea_pantalla();
  if (!mensaje.empty()) {
    mostrar(mensaje);
    nueva_linea_pantalla();
  }
  mostrar("Redo from start");
  nueva_linea_pantalla();
}

}  // namespace

void escribir_texto(int destino, std::string_view texto, bool terminar) {
  if (destino == pantalla) {
    comprobar_interrupcion();
    preparar_item(texto.size());
    mostrar(texto);
  } else {
    escribir_en_archivo(destino, texto);
  }
  if (terminar) terminar_linea(destino);
}

void escribir_numero(int destino, double valor, precision p, bool terminar) {
  std::string texto = numero_a_texto(valor, p);
  texto += ' ';
  escribir_texto(destino, texto, terminar);
}

void terminar_linea(int destino) {
  if (destino == pantalla)
    nueva_linea_pantalla();
  else
    escribir_en_archivo(destino, "\r\n");
}

bool linea_llana(std::string_view texto) {
  return texto.size() <= columnas && ascii_imprimible(texto);
}

void escribir_linea_en_ambos(int numero_archivo, std::string_view linea, bool llana) {
  if (!llana || consola.columna != 1) {
    escribir_texto(pantalla, linea, true);
    escribir_texto(numero_archivo, linea, true);
    return;
  }
  // What escribir_texto does with such a line at column 1.
  comprobar_interrupcion();
  mostrar_llano(linea);
  vaciar_si_llena();
  nueva_linea_pantalla();
  escribir_linea_en_archivo(numero_archivo, linea);
}

namespace {

// A line for the question `pregunta`; an input that ends there is named by
// the question (without its trailing blanks), unless it has no text.
std::string leer_respuesta(std::string_view pregunta) {
  try {
    return leer_linea();
  } catch (error_de_ejecucion& e) {
    std::string_view texto = pregunta.substr(0, pregunta.find_last_not_of(' ') + 1);
    if (e.detalle.empty() && !texto.empty()) e.detalle = "pregunta \"" + cp437_a_utf8(texto) + "\"";
    throw;
  }
}

}  // namespace

double pedir_numero(std::string_view pregunta, precision p) {
  for (;;) {
    mostrar(pregunta);
    mostrar("? ");
    std::string linea = leer_respuesta(pregunta);
    nueva_linea_pantalla();
    try {
      std::size_t fin = 0;
      double valor = leer_numero(linea, p, &fin);
      if (solo_blancos(std::string_view(linea).substr(fin))) return valor;
      rehacer("");
    } catch (const error_de_ejecucion& e) {
      if (e.codigo != desbordamiento && e.codigo != tipo_incompatible) throw;
      rehacer(mensaje_de_error(e.codigo));
    }
  }
}

namespace {

// The input ended where a key was awaited.
[[noreturn]] void sin_tecla(lugar_fuente donde = lugar_fuente::current()) {
  error_de_ejecucion e = error_en(fin_de_archivo_sobrepasado, donde);
  e.detalle = "la tecla que pide \"(pulse una tecla)\"";
  throw e;
}

}  // namespace

void esperar_tecla() {
  modo_crudo crudo(consola.terminal);
  vaciar_pantalla();
  comprobar_interrupcion();
  if (consola.terminal) {
    int c = leer_byte();
    if (c == 3) throw interrupcion_de_usuario{};
    if (c < 0) sin_tecla();
  } else {
    int c = leer_byte();
    if (c < 0) sin_tecla();
    while (c >= 0 && c != '\n') c = leer_byte();
  }
}

void borrar_pantalla() {
  if (consola.terminal) {
    consola.salida += "\x1b[H\x1b[2J";
    consola.columna = 1;
  } else if (consola.columna != 1) {
    nueva_linea_pantalla();
  }
}

void apagar_linea_teclas() {}

void mostrar_en_pantalla(std::string_view bytes) { mostrar(bytes); }

bool consola_interactiva() { return consola.terminal; }

void esperar_tecla_nueva() {
  modo_crudo crudo(true);
  tcflush(0, TCIFLUSH);
  consola.entrada.clear();
  consola.leido = 0;
  leer_byte();
}

void abrir_descriptores_estandar() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: `fd` itself, as those below it are open.
    int nuevo = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (nuevo >= 0 && nuevo != fd) ::close(nuevo);
  }
}

void atender_señales() {
  if (int s = señal_de_fin) {
    señal_de_fin = 0;
    throw terminacion_por_señal{s};
  }
}

void atender_interrupciones() { comprobar_interrupcion(); }

void con_señales_retenidas(const std::function<void()>& arrancar) {
  sigset_t retenidas, antes;
  sigemptyset(&retenidas);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&retenidas, s);
  pthread_sigmask(SIG_BLOCK, &retenidas, &antes);
  try {
    arrancar();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

void abrir_consola() {
  if (consola.guion) return;
  abrir_descriptores_estandar();
  consola.terminal = isatty(0) && isatty(1);
  if (consola.terminal) modos_de_sesion();
  struct sigaction sa {};
  sa.sa_handler = al_interrumpir;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &sigint_anterior);
  sa.sa_handler = al_pedir_fin;
  sigaction(SIGTERM, &sa, &sigterm_anterior);
  sigaction(SIGHUP, &sa, &sighup_anterior);
  // A screen that goes away (a closed pipe) must not end the program
  // before the log is written out.
  signal(SIGPIPE, SIG_IGN);
}

void cerrar_consola() {
  vaciar_pantalla();
  restaurar_modos();
  if (!consola.guion) {
    sigaction(SIGINT, &sigint_anterior, nullptr);
    sigaction(SIGTERM, &sigterm_anterior, nullptr);
    sigaction(SIGHUP, &sighup_anterior, nullptr);
  }
  interrupcion_pendiente = 0;
  señal_de_fin = 0;
}

namespace {

// A note's name and line, as the console says them (sesion/avisos.h).
std::string nombre_de_aviso() {
  // The scripted console of the tests stands for the program itself.
  return consola.guion ? "efemerides" : nombre_de_orden();
}

void escribir_aviso(std::string_view linea) {
  vaciar_pantalla();  // what the screen showed before comes first
  if (consola.guion)
    consola.errores += linea;
  else
    escribir_fd(2, linea);
}

// Every note goes through the console once it is part of the program.
[[maybe_unused]] const bool avisos_dirigidos =
    (dirigir_avisos({nombre_de_aviso, escribir_aviso}), true);

}  // namespace

const std::string& errores_de_guion() { return consola.errores; }

void usar_consola_guion(std::string entrada) {
  consola = estado_consola{};
  consola.guion = true;
  consola.entrada = std::move(entrada);
}

const std::string& pantalla_de_guion() {
  vaciar_pantalla();
  return consola.captura;
}

void usar_consola_real() { consola = estado_consola{}; }

}  // namespace sesion
