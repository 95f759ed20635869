// Test support: temporary working folders, in-process dialogs with a scripted
// console, and the real executables run through standard input.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace apoyo {

// A fresh temporary folder that becomes the current directory for the life
// of the object; the previous directory is restored and the folder removed.
class carpeta_temporal {
 public:
  carpeta_temporal();
  ~carpeta_temporal();
  carpeta_temporal(const carpeta_temporal&) = delete;
  carpeta_temporal& operator=(const carpeta_temporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
  std::filesystem::path anterior_;
};

struct resultado {
  int estado = -1;       // exit status
  std::string pantalla;  // what the screen showed (UTF-8)
  std::string errores;   // standard error
};

// Runs `programa` in this process as the whole program against `entrada`.
resultado ejecutar_guion(const std::function<void()>& programa, const std::string& entrada);

// A companion command's body (`importar_mpc`, `graficar`, `visibilidad`) run
// in this process with `argumentos` as the command `nombre`: its status and
// what it wrote to its two streams. For the runs that provoke no fault (a
// fault needs its own process: a signal, a limit, another user).
resultado ejecutar_orden_en_proceso(
    std::string_view nombre,
    const std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>& cuerpo,
    const std::vector<std::string>& argumentos);

// Runs an executable in the current directory with `entrada` as its
// standard input (not a terminal).
// With `sin_privilegios`, a process started by root runs as the user nobody,
// so that permission bits hold for it.
// The argument vector of `binario` run with `argumentos`, for execv.
std::vector<char*> argv_de(const std::string& binario, const std::vector<std::string>& argumentos);
// In a child after fork: becomes `binario` with `argumentos` (status 127
// when it cannot).
[[noreturn]] void ejecutar_en_el_hijo(const std::string& binario,
                                      const std::vector<std::string>& argumentos);

resultado ejecutar_proceso(const std::string& binario, const std::vector<std::string>& argumentos,
                           const std::string& entrada, bool sin_privilegios = false);

// A process run under faults: its standard streams, a signal sent to it
// after a while, a memory limit, and a time after which it is killed as hung.
struct proceso_bajo_fallo {
  std::string binario;
  std::vector<std::string> argumentos;
  std::string entrada;             // standard input's bytes, unless
  std::string archivo_entrada;     // this file is standard input ("/dev/zero")
  bool sin_salida = false;         // standard output closed
  std::string archivo_salida;      // this file is standard output ("/dev/full")
  int senal = 0;                   // sent after `senal_tras_segundos`, and once
  double senal_tras_segundos = 0;  // `senal_tras_archivo` holds `senal_tras_bytes`
  std::string senal_tras_archivo;
  unsigned long senal_tras_bytes = 0;
  unsigned long limite_memoria = 0;   // RLIMIT_AS in bytes; 0 none
  unsigned long limite_tamano = 0;    // RLIMIT_FSIZE in bytes; 0 none
  unsigned long limite_archivos = 0;  // RLIMIT_NOFILE; 0 none
  double colgado_tras_segundos = 20;  // then SIGKILL, and `colgado`
};

struct resultado_bajo_fallo : resultado {
  bool colgado = false;  // killed by the harness after `colgado_tras_segundos`
};

resultado_bajo_fallo ejecutar_bajo_fallo(const proceso_bajo_fallo& p);

// `p` run under address-space limits: from the lowest (to 64 KB) at which
// its binary starts at all (answers --version), `veces` limits `paso` bytes
// apart. Each limit with its result.
std::vector<std::pair<unsigned long, resultado_bajo_fallo>> bajo_limites_de_memoria(
    proceso_bajo_fallo p, int veces, unsigned long paso);

// Whether this build runs under AddressSanitizer or ThreadSanitizer (whose
// shadow memory cannot live under an address-space limit, and which run
// sampled tests many times slower): g++ says so by a macro, clang by a
// feature test.
constexpr bool con_sanitizador =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// Makes the current folder read-only for everyone (and readable, so that an
// unprivileged process can enter it).
void carpeta_de_solo_lectura();

// The code of the run-time error that `f` stops with, or 0 when it returns.
int codigo_de(const std::function<void()>& f);

// Closes every numbered file, dropping any error (for fixtures' tear-down).
void cerrar_sin_informe();

// Whole-file bytes; a missing file reads as "<ausente>".
std::string leer_bytes(const std::filesystem::path& ruta);
void escribir_bytes(const std::filesystem::path& ruta, const std::string& bytes);

// The bytes of the file whose CP437 name is `nombre` in the current folder
// ("<ausente>" when missing), and writing them.
std::string leer(std::string_view nombre);
void escribir(std::string_view nombre, const std::string& bytes);

// The names in the current folder (UTF-8, as on disk).
std::set<std::string> nombres_en_carpeta();

// The CP437 names of the eleven catalogue files.
std::vector<std::string_view> nombres_del_catalogo();
// The bytes of each of them, in that order ("<ausente>" for a missing one).
std::vector<std::string> bytes_del_catalogo();
// Each of them written as the one line "viejo".
void catalogo_viejo();

// Whether `texto` holds `parte`.
bool contiene(const std::string& texto, const std::string& parte);

// Lines joined by CR LF, each ended by CR LF (the program's file form).
std::string lineas_crlf(const std::vector<std::string>& lineas);

// The current folder's lock taken by the test, as a command holding it
// would (flock on the folder, shared or exclusive), for the object's life.
class cerrojo_tomado {
 public:
  explicit cerrojo_tomado(bool exclusivo);
  ~cerrojo_tomado();
  cerrojo_tomado(const cerrojo_tomado&) = delete;
  cerrojo_tomado& operator=(const cerrojo_tomado&) = delete;
  void soltar();

 private:
  int fd_ = -1;
};

// Whether the system lists its file locks (/proc/locks), which
// `esperar_en_el_cerrojo` reads.
bool se_ven_los_cerrojos();

// Waits up to `segundos` until some process waits for the current folder's
// lock (a blocked request on the folder in /proc/locks); false when none
// ever does.
bool esperar_en_el_cerrojo(double segundos = 10);

// A catalogue in the current folder of `n` copies of one circular orbit
// (q = 5 AU, i = 90, perihelion 2027 March 15, H = 10) listed on every date.
void catalogo_polar(int n);

// The sample catalogue's files (ejemplo/*.txt) copied into the current folder.
void copiar_ejemplo();

// The full path of the executable `nombre` on PATH, or "" when there is none.
std::string en_path(const std::string& nombre);

// The browser of the browser tests: GRAFICAR_CHROMIUM when set, else
// chromium (or chromium-browser) on PATH; "" when there is none.
std::string buscar_chromium();

// Headless Chromium's options for a page of this machine only: no network
// of its own, a fresh profile in `perfil`, a 1000 x 1600 window, and, for
// root alone, --no-sandbox (without which it will not start as root).
std::vector<std::string> opciones_chromium(const std::filesystem::path& perfil);

// The words a manual page (`pagina`, its groff source) sets in bold, in
// order, that are names (small letters, digits, "_"), from the line after
// the first that holds `desde` to the first such word `hasta`, itself
// included: a CSV's columns as the page lists them. A bold word is an
// argument of .B, an odd one of .BR and .BI, an even one of .RB and .IB.
std::vector<std::string> nombres_en_negrita(const std::string& pagina, std::string_view desde,
                                            std::string_view hasta);

}  // namespace apoyo
