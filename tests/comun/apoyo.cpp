#include "comun/apoyo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "catalogo/campos.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/orden.h"

using namespace sesion;
using namespace catalogo;

namespace apoyo {

carpeta_temporal::carpeta_temporal() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "efem_XXXXXX").string();
  // mkdtemp overwrites the six X in place, so plantilla must be a writable string and holds the
  // real folder name afterwards.
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
  ruta_ = plantilla;
  anterior_ = std::filesystem::current_path();
  std::filesystem::current_path(ruta_);
}

carpeta_temporal::~carpeta_temporal() {
  std::error_code ec;
  // The calls here take an error code because a destructor must not throw. The process leaves the
  // folder before it is removed.
  std::filesystem::current_path(anterior_, ec);
  // carpeta_de_solo_lectura may have taken the write bit away, and without it an ordinary user
  // could not delete the folder's entries.
  std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(ruta_, ec);
}

// The scripted console is installed before the program starts, and both texts are fetched before
// the real console replaces it.
resultado ejecutar_guion(const std::function<void()>& programa, const std::string& entrada) {
  usar_consola_guion(entrada);
  resultado r;
  r.estado = ejecutar_programa(programa);
  r.pantalla = pantalla_de_guion();
  r.errores = errores_de_guion();
  usar_consola_real();
  return r;
}

resultado ejecutar_orden_en_proceso(
    std::string_view nombre,
    const std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>& cuerpo,
    const std::vector<std::string>& argumentos) {
  const std::string antes = nombre_de_orden();
  nombrar_orden(nombre);
  std::ostringstream salida, errores;
  resultado r;
  r.estado = cuerpo(argumentos, salida, errores);
  r.pantalla = salida.str();
  r.errores = errores.str();
  nombrar_orden(antes);
  return r;
}

namespace {
std::string leer_fd(int fd) {
  std::string s;
  char buf[65536];
  // read gives 0 at the end of the file and -1 on an error; either one ends the loop, with what
  // was read so far returned.
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}
}  // namespace

namespace {

// A child's input, output and error as temporary files, so that no pipe can
// fill up while the other one is waited on.
struct flujos_de_proceso {
  // Each template is 19 characters and its closing null, exactly 20 bytes. mkstemp writes the
  // final name into the array, which recoger later needs for unlink.
  char ent[20] = "/tmp/efem_entXXXXXX", sal[20] = "/tmp/efem_salXXXXXX",
       err[20] = "/tmp/efem_errXXXXXX";
  // Members are initialised in the order of declaration, so the descriptors must stay below the
  // name arrays that mkstemp reads.
  int fe, fs, fr;
  explicit flujos_de_proceso(const std::string& entrada)
      : fe(mkstemp(ent)), fs(mkstemp(sal)), fr(mkstemp(err)) {
    if (write(fe, entrada.data(), entrada.size()) != static_cast<ssize_t>(entrada.size()))
      throw std::runtime_error("write");
    // The child's descriptor shares this file offset, so without the rewind it would start at the
    // end of its input and read nothing.
    lseek(fe, 0, SEEK_SET);
  }
  // The exit status `estado` (of waitpid) and what the child wrote; the
  // files are removed.
  void recoger(int estado, resultado& r) {
    // A child ended by a signal gets the shell's form of status: SIGKILL, number 9, gives 137.
    r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    // The child's writes moved the shared offsets to the end of its output, so both files are
    // rewound before reading.
    lseek(fs, 0, SEEK_SET);
    lseek(fr, 0, SEEK_SET);
    r.pantalla = leer_fd(fs);
    r.errores = leer_fd(fr);
    close(fe);
    close(fs);
    close(fr);
    unlink(ent);
    unlink(sal);
    unlink(err);
  }
};

// The size of the file `ruta`, 0 while it does not exist.
std::uintmax_t tamano_o_cero(const std::string& ruta) {
  std::error_code ec;
  const std::uintmax_t tamano = std::filesystem::file_size(ruta, ec);
  return ec ? 0 : tamano;
}

}  // namespace

// The pointers borrow the characters of binario and argumentos, so both must outlive the result.
// The null pointer at the end is how execv finds where the list stops.
std::vector<char*> argv_de(const std::string& binario, const std::vector<std::string>& argumentos) {
  std::vector<char*> argv{const_cast<char*>(binario.c_str())};
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

void ejecutar_en_el_hijo(const std::string& binario, const std::vector<std::string>& argumentos) {
  execv(binario.c_str(), argv_de(binario, argumentos).data());
  // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
  // the test process, which exit would run and flush a second time.
  _exit(127);
}

resultado ejecutar_proceso(const std::string& binario, const std::vector<std::string>& argumentos,
                           const std::string& entrada, bool sin_privilegios) {
  flujos_de_proceso f(entrada);
  const int fe = f.fe, fs = f.fs, fr = f.fr;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fe, 0);
    dup2(fs, 1);
    dup2(fr, 2);
    if (sin_privilegios && geteuid() == 0) {
      // The binary is opened while still root, so that it runs even when its
      // build folder lies under a folder the user nobody cannot enter.
      int programa = open(binario.c_str(), O_RDONLY | O_CLOEXEC);
      // The group is changed first, because once the user is no longer root setgid would be
      // refused. Status 126 marks a failure in this preparation, 127 one in starting the binary.
      if (programa < 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
      fexecve(programa, argv_de(binario, argumentos).data(), environ);
      _exit(127);
    }
    ejecutar_en_el_hijo(binario, argumentos);
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  resultado r;
  f.recoger(estado, r);
  return r;
}

resultado_bajo_fallo ejecutar_bajo_fallo(const proceso_bajo_fallo& p) {
  flujos_de_proceso f(p.entrada);
  int fe = f.fe;
  const int fs = f.fs, fr = f.fr;
  pid_t pid = fork();
  if (pid == 0) {
    if (!p.archivo_entrada.empty()) {
      close(fe);
      fe = open(p.archivo_entrada.c_str(), O_RDONLY);
      if (fe < 0) _exit(127);  // the case asked for cannot be set up: no weaker one run instead
    }
    dup2(fe, 0);
    dup2(fs, 1);
    dup2(fr, 2);
    if (!p.archivo_salida.empty()) {
      const int fa = open(p.archivo_salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fa < 0) _exit(127);
      dup2(fa, 1);
    }
    for (int fd = 3; fd < 64; ++fd) close(fd);
    if (p.sin_salida) close(1);
    if (p.limite_memoria) {
      rlimit l{p.limite_memoria, p.limite_memoria};
      setrlimit(RLIMIT_AS, &l);
    }
    if (p.limite_tamano) {
      rlimit l{p.limite_tamano, p.limite_tamano};
      setrlimit(RLIMIT_FSIZE, &l);
    }
    if (p.limite_archivos) {
      rlimit l{p.limite_archivos, p.limite_archivos};
      setrlimit(RLIMIT_NOFILE, &l);
    }
    rlimit sin_nucleo{0, 0};
    setrlimit(RLIMIT_CORE, &sin_nucleo);
    ejecutar_en_el_hijo(p.binario, p.argumentos);
  }
  resultado_bajo_fallo r;
  const auto inicio = std::chrono::steady_clock::now();
  auto pasados = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  };
  bool enviada = p.senal == 0;
  int estado = 0;
  while (waitpid(pid, &estado, WNOHANG) == 0) {
    if (!enviada && pasados() >= p.senal_tras_segundos &&
        (p.senal_tras_archivo.empty() ||
         tamano_o_cero(p.senal_tras_archivo) >= p.senal_tras_bytes)) {
      kill(pid, p.senal);
      enviada = true;
    }
    if (pasados() >= p.colgado_tras_segundos) {
      kill(pid, SIGKILL);
      waitpid(pid, &estado, 0);
      r.colgado = true;
      break;
    }
    usleep(10000);
  }
  f.recoger(estado, r);
  return r;
}

std::vector<std::pair<unsigned long, resultado_bajo_fallo>> bajo_limites_de_memoria(
    proceso_bajo_fallo p, int veces, unsigned long paso) {
  // Carries only the binary and --version, so the other faults set in p cannot disturb the search
  // for the starting limit.
  proceso_bajo_fallo version;
  version.binario = p.binario;
  version.argumentos = {"--version"};
  auto arranca = [&](unsigned long limite) {
    version.limite_memoria = limite;
    return ejecutar_bajo_fallo(version).estado == 0;
  };
  // Doubled until it starts, then halved down to 64 KB.
  unsigned long sin_arrancar = 1ul << 20, desde = 2ul << 20;
  while (!arranca(desde) && desde < (1ul << 32)) sin_arrancar = desde, desde *= 2;
  // Here sin_arrancar is the limit taken as too low and desde the one taken as enough. If 8 MB
  // fails and 16 MB starts, the 8 MB gap is halved seven times to reach 64 KB.
  while (desde - sin_arrancar > (64ul << 10)) {
    const unsigned long medio = sin_arrancar + (desde - sin_arrancar) / 2;
    (arranca(medio) ? desde : sin_arrancar) = medio;
  }
  std::vector<std::pair<unsigned long, resultado_bajo_fallo>> resultados;
  for (int k = 0; k < veces; ++k) {
    // With desde at 16 MB, veces 3 and paso 65536, the limits are 16 MB, 16 MB + 64 KB and 16 MB +
    // 128 KB.
    p.limite_memoria = desde + static_cast<unsigned long>(k) * paso;
    resultados.emplace_back(p.limite_memoria, ejecutar_bajo_fallo(p));
  }
  return resultados;
}

void carpeta_de_solo_lectura() {
  using std::filesystem::perms;
  // Without an option argument the whole mode is replaced, giving 0555.
  std::filesystem::permissions(".", perms::owner_read | perms::owner_exec | perms::group_read |
                                        perms::group_exec | perms::others_read |
                                        perms::others_exec);
}

// Only error_de_ejecucion is turned into a number; another exception passes through to the test.
int codigo_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const error_de_ejecucion& e) {
    return e.codigo;
  }
  return 0;
}

void cerrar_sin_informe() {
  try {
    cerrar_todos();
  } catch (...) {
  }
}

// An empty file gives an empty string, which keeps it distinct from a missing one.
std::string leer_bytes(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return "<ausente>";
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void escribir_bytes(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string leer(std::string_view nombre) { return leer_bytes(nombre_en_disco(nombre)); }

void escribir(std::string_view nombre, const std::string& bytes) {
  escribir_bytes(nombre_en_disco(nombre), bytes);
}

// Subfolders are listed too, but not "." or "..". The set sorts the names, so comparisons do not
// depend on the directory's own order.
std::set<std::string> nombres_en_carpeta() {
  std::set<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator("."))
    nombres.insert(e.path().filename().string());
  return nombres;
}

// The order of catalogo_completo is kept, so entry k here names the file whose bytes are entry k
// of bytes_del_catalogo.
std::vector<std::string_view> nombres_del_catalogo() {
  std::vector<std::string_view> nombres;
  for (const archivo_reemplazado& a : catalogo_completo) nombres.push_back(a.nombre_archivo);
  return nombres;
}

std::vector<std::string> bytes_del_catalogo() {
  std::vector<std::string> b;
  for (std::string_view n : nombres_del_catalogo()) b.push_back(leer(n));
  return b;
}

void catalogo_viejo() {
  for (std::string_view n : nombres_del_catalogo()) escribir(n, "viejo\r\n");
}

bool contiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty string.
std::string lineas_crlf(const std::vector<std::string>& lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

void copiar_ejemplo() {
  for (const auto& f :
       std::filesystem::directory_iterator(std::filesystem::path(EFEMERIDES_FUENTES) / "ejemplo"))
    if (f.path().extension() == ".txt") std::filesystem::copy_file(f.path(), f.path().filename());
}

void catalogo_polar(int n) {
  const std::vector<std::pair<const char*, std::string>> campos = {
      {"nombre.txt", "C/2027 A1 (Polar)"},
      {"peri.txt", " 90 "},
      {"nodo.txt", " 0 "},
      {"inclina.txt", " 90 "},
      {"campo_e.txt", " 0 "},
      {"campo_q.txt", " 5 "},
      {"magnitud.txt", " 10 "},
      {"a\xC3\xB1o.txt", " 2027 "},
      {"mes.txt", " 3 "},
      {"dia.txt", " 15 "},
  };
  for (const auto& [archivo, linea] : campos)
    escribir_bytes(archivo, lineas_crlf(std::vector<std::string>(n, linea)));
}

cerrojo_tomado::cerrojo_tomado(bool exclusivo)
    : fd_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0 || flock(fd_, exclusivo ? LOCK_EX : LOCK_SH) != 0) throw std::runtime_error("flock");
}

cerrojo_tomado::~cerrojo_tomado() { soltar(); }

void cerrojo_tomado::soltar() {
  if (fd_ >= 0) close(fd_);
  // The -1 makes a second call do nothing, so the destructor may follow an explicit soltar.
  fd_ = -1;
}

bool se_ven_los_cerrojos() { return std::ifstream("/proc/locks").good(); }

namespace {

// A line of /proc/locks for a blocked request reads
// "1: -> FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the waiting
// process, then the device and the inode of the locked file.
bool alguien_espera_en(ino_t inodo) {
  std::ifstream f("/proc/locks");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream campos(linea);
    std::string numero, flecha, clase, modo, acceso, archivo;
    long quien = 0;
    // A held lock has no arrow, so its second field is "FLOCK" and the line is skipped, whether or
    // not the shifted fields could be read.
    if (!(campos >> numero >> flecha >> clase >> modo >> acceso >> quien >> archivo) ||
        flecha != "->")
      continue;
    // The inode follows the last colon: "08:01:5678" gives 5678.
    const auto dos_puntos = archivo.rfind(':');
    if (dos_puntos != std::string::npos &&
        std::stoull(archivo.substr(dos_puntos + 1)) == static_cast<unsigned long long>(inodo))
      return true;
  }
  return false;
}

}  // namespace

bool esperar_en_el_cerrojo(double segundos) {
  struct stat st {};
  if (stat(".", &st) != 0) return false;
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
  // The list is read again every 5 ms, against a steady clock that changes of the system time do
  // not move.
  while (std::chrono::steady_clock::now() < hasta) {
    if (alguien_espera_en(st.st_ino)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Folders are tried in PATH order and the first match wins; empty entries are passed over.
std::string en_path(const std::string& nombre) {
  const char* path = std::getenv("PATH");
  std::stringstream s(path ? path : "");
  for (std::string d; std::getline(s, d, ':');)
    if (!d.empty() && ::access((std::filesystem::path(d) / nombre).c_str(), X_OK) == 0)
      return std::filesystem::path(d) / nombre;
  return "";
}

std::string buscar_chromium() {
  // A variable that is set but empty counts as unset; otherwise its value is returned without a
  // look at the disk.
  if (const char* c = std::getenv("GRAFICAR_CHROMIUM"); c && *c) return c;
  for (const char* nombre : {"chromium", "chromium-browser"})
    if (std::string r = en_path(nombre); !r.empty()) return r;
  return "";
}

std::vector<std::string> opciones_chromium(const std::filesystem::path& perfil) {
  std::vector<std::string> o = {"--headless",
                                "--disable-gpu",
                                "--disable-quic",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + perfil.string(),
                                "--window-size=1000,1600"};
  if (::geteuid() == 0) o.push_back("--no-sandbox");
  return o;
}

namespace {

// The arguments of a groff macro line after the macro: words apart, or
// between double quotes.
std::vector<std::string> argumentos_groff(std::string_view l) {
  std::vector<std::string> a;
  std::size_t i = 0;
  while (i < l.size()) {
    while (i < l.size() && l[i] == ' ') ++i;
    if (i == l.size()) break;
    const bool citado = l[i] == '"';
    const std::size_t inicio = i + citado;
    std::size_t fin = l.find(citado ? '"' : ' ', inicio);
    if (fin == std::string_view::npos) fin = l.size();
    a.emplace_back(l.substr(inicio, fin - inicio));
    i = fin + citado;
  }
  return a;
}

bool es_nombre(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

std::vector<std::string> nombres_en_negrita(const std::string& pagina, std::string_view desde,
                                            std::string_view hasta) {
  std::vector<std::string> nombres;
  std::istringstream s(pagina);
  bool dentro = false;
  for (std::string l; std::getline(s, l);) {
    if (!dentro) {
      dentro = l.find(desde) != std::string::npos;
      continue;
    }
    const std::size_t blanco = std::min(l.find(' '), l.size());
    const std::string macro = l.substr(0, blanco);
    // The arguments in bold: every one (.B), the odd ones (.BR, .BI) or the
    // even ones (.RB, .IB).
    int primero = -1, paso = 1;
    if (macro == ".B") primero = 0;
    if (macro == ".BR" || macro == ".BI") primero = 0, paso = 2;
    if (macro == ".RB" || macro == ".IB") primero = 1, paso = 2;
    if (primero < 0) continue;
    const std::vector<std::string> a = argumentos_groff(std::string_view(l).substr(blanco));
    for (std::size_t k = std::size_t(primero); k < a.size(); k += std::size_t(paso)) {
      if (!es_nombre(a[k])) continue;
      nombres.push_back(a[k]);
      if (a[k] == hasta) return nombres;
    }
  }
  return nombres;
}

}  // namespace apoyo
