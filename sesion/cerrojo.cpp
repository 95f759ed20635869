#include "sesion/cerrojo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "sesion/avisos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/texto.h"

namespace sesion {

namespace {

// The process's hold of the folder's lock: one open folder, the holders
// that nest in it and the class it has now.
struct cerrojo_del_proceso {
  int fd = -1;
  int titulares = 0;
  clase_cerrojo clase = clase_cerrojo::compartido;
};

cerrojo_del_proceso del_proceso;

// How long a wait may last (none: for ever) and how the user limits it.
struct espera_limitada {
  std::optional<double> segundos;
  std::string consejo;
};

espera_limitada espera;

// While a wait lasts: after this long, one line says who holds the folder.
constexpr double segundos_hasta_aviso = 1;
// The wait wakes this often to answer signals and to look at the clock.
constexpr long milisegundos_entre_despertares = 100;

// The holder of the folder's lock, as /proc/locks lists it: a line
// "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF" (the process, then the
// device's major and minor numbers in hexadecimal and the inode) for each
// lock held; a blocked request has "->" after the number. Its command from
// /proc/N/comm; "otro proceso" when it cannot be known.
std::string quien_tiene(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return "otro proceso";
  std::ifstream f("/proc/locks");
  for (std::string linea; std::getline(f, linea);) {
    std::istringstream campos(linea);
    std::string numero, clase, modo, acceso, archivo;
    long pid = 0;
    if (!(campos >> numero >> clase) || clase == "->" ||
        !(campos >> modo >> acceso >> pid >> archivo))
      continue;
    unsigned mayor = 0, menor = 0;
    unsigned long long inodo = 0;
    if (std::sscanf(archivo.c_str(), "%x:%x:%llu", &mayor, &menor, &inodo) != 3) continue;
    if (inodo != st.st_ino || mayor != major(st.st_dev) || menor != minor(st.st_dev) ||
        pid == getpid())
      continue;
    std::string orden;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), orden);
    return (orden.empty() ? "el proceso" : orden) + " (pid " + std::to_string(pid) + ")";
  }
  return "otro proceso";
}

void al_despertar(int) {}

// The wait's alarm: SIGALRM every `milisegundos_entre_despertares` to this
// thread alone, so that a flock waiting is interrupted and looks again;
// the signal's former handling and mask come back at the end.
class despertador {
 public:
  despertador() {
    struct sigaction sa {};
    sa.sa_handler = al_despertar;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, &antes_);  // without SA_RESTART: flock returns EINTR
    sigset_t alarma;
    sigemptyset(&alarma);
    sigaddset(&alarma, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarma, &mascara_);
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = SIGALRM;
    ev._sigev_un._tid = gettid();
    if (timer_create(CLOCK_MONOTONIC, &ev, &reloj_) != 0) return;
    activo_ = true;
    const long ns = milisegundos_entre_despertares * 1000000L;
    const itimerspec periodo{{0, ns}, {0, ns}};
    timer_settime(reloj_, 0, &periodo, nullptr);
  }
  ~despertador() {
    sigset_t alarma;
    sigemptyset(&alarma);
    sigaddset(&alarma, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarma, nullptr);
    if (activo_) timer_delete(reloj_);
    const timespec nada{0, 0};
    while (sigtimedwait(&alarma, nullptr, &nada) == SIGALRM) {
    }  // an alarm already sent goes with the wait
    sigaction(SIGALRM, &antes_, nullptr);
    pthread_sigmask(SIG_SETMASK, &mascara_, nullptr);
  }
  despertador(const despertador&) = delete;
  despertador& operator=(const despertador&) = delete;
  bool activo() const { return activo_; }

 private:
  struct sigaction antes_ {};
  sigset_t mascara_{};
  timer_t reloj_{};
  bool activo_ = false;
};

// What a wait says after `esperados` seconds: one line naming the holder
// after `segundos_hasta_aviso` (once: `avisado`), and the stop past the limit.
void mirar_el_reloj(double esperados, bool& avisado) {
  if (espera.segundos && esperados >= *espera.segundos) {
    avisar("la carpeta sigue ocupada por " + quien_tiene(del_proceso.fd) + " tras " +
           formato("%g", *espera.segundos) + " s de espera; no se ha hecho nada");
    parada_por_error(error_de_acceso);
  }
  if (avisado || esperados < segundos_hasta_aviso) return;
  avisado = true;
  avisar("la carpeta est\u00e1 ocupada por " + quien_tiene(del_proceso.fd) +
         ", que lee o reemplaza su cat\u00e1logo; se espera a que termine (Ctrl+C deja de "
         "esperar" +
         (espera.consejo.empty() ? "" : "; " + espera.consejo + " pone un l\u00edmite") + ")");
}

// flock of `operacion` on the process's folder, waiting while another
// process holds it: the break and end signals are answered as the console
// answers them, one line names the holder after a moment, and a limited
// wait ends with a line and 75 "Path/File access error". False when the
// lock cannot be taken.
bool bloquear(int operacion) {
  if (flock(del_proceso.fd, operacion | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK && errno != EINTR) return false;
  const auto inicio = std::chrono::steady_clock::now();
  bool avisado = false;
  despertador reloj;
  for (;;) {
    atender_interrupciones();
    mirar_el_reloj(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(),
                   avisado);
    // Without the alarm (no timer left), the wait looks again at each step.
    if (flock(del_proceso.fd, reloj.activo() ? operacion : operacion | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK)
      usleep(static_cast<useconds_t>(milisegundos_entre_despertares * 1000));
    else if (errno != EINTR)
      return false;
  }
}

// A reader in a folder it may not open (search permission only) or lock
// (a file system without locks) reads without the lock, as it always
// could; a writer stops.
void abrir_y_bloquear(clase_cerrojo clase) {
  del_proceso.clase = clase;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && clase == clase_cerrojo::compartido) return;
  if (fd < 0) parada_por_error(codigo_del_sistema(errno));
  del_proceso.fd = fd;
  bool tomado = false;
  try {
    tomado = bloquear(clase == clase_cerrojo::exclusivo ? LOCK_EX : LOCK_SH);
  } catch (...) {
    ::close(fd);
    del_proceso.fd = -1;
    throw;
  }
  if (!tomado) {
    ::close(fd);
    del_proceso.fd = -1;
    if (clase == clase_cerrojo::exclusivo) parada_por_error(error_de_acceso);
  }
}

}  // namespace

void limitar_espera_de_cerrojo(std::optional<double> segundos, std::string consejo) {
  espera = {segundos, std::move(consejo)};
}

cerrojo_de_carpeta::cerrojo_de_carpeta(clase_cerrojo clase) {
  if (del_proceso.titulares == 0) {
    abrir_y_bloquear(clase);
  } else if (clase == clase_cerrojo::exclusivo && del_proceso.clase == clase_cerrojo::compartido) {
    if (del_proceso.fd < 0 || !bloquear(LOCK_EX)) parada_por_error(error_de_acceso);
    del_proceso.clase = clase_cerrojo::exclusivo;
    subio_a_exclusivo_ = true;
  }
  ++del_proceso.titulares;
}

cerrojo_de_carpeta::~cerrojo_de_carpeta() {
  if (--del_proceso.titulares == 0) {
    if (del_proceso.fd >= 0) ::close(del_proceso.fd);  // releases the lock
    del_proceso.fd = -1;
    return;
  }
  if (subio_a_exclusivo_) {
    // Back to shared: a conversion that never waits for another holder.
    while (flock(del_proceso.fd, LOCK_SH) != 0 && errno == EINTR) {
    }
    del_proceso.clase = clase_cerrojo::compartido;
  }
}

}  // namespace sesion
