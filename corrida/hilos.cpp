// The run on worker threads: the comets computed side by side, their lines
// written by the run's own thread in comet order.
//
// The run's thread reads each comet's elements (the field files were read
// whole at the first comet, so a read is a lookup), hands the comet to the
// workers as a block, and writes the blocks in order: the comet step, the
// header and the lines of each, through the same functions as the one-thread
// run, so the screen, the log, the order of their writes and every stop are
// the same. At most `bloques_por_hilo` comets per worker are read ahead of
// the one being written.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "astro/calendario.h"
#include "catalogo/lectura_elementos.h"
#include "corrida/corrida.h"
#include "sesion/consola.h"
#include "sesion/hilos.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

constexpr unsigned bloques_por_hilo = 4;   // comets read ahead, per worker
constexpr int fechas_entre_miradas = 256;  // dates a worker computes between looks at the stop

// One listed date of a block: its Julian day and where its text ends.
struct linea_de_bloque {
  double dia_juliano = 0;
  std::size_t fin = 0;  // in `bloque_cometa::texto`
};

// One comet of the window: its elements as read, then what its dates gave.
struct bloque_cometa {
  double numero = 0;
  elementos_cometa cometa;     // as read (partly, where the read failed)
  bool con_nombre = true;      // "nombre.txt" holds the comet
  bool cabecera_escrita = false;  // the comet step and header are written already
  std::exception_ptr error_de_lectura;  // reading the elements stopped the run
  // From the worker:
  std::string texto;  // the listed lines' texts, one after another
  std::vector<linea_de_bloque> lineas;
  std::exception_ptr error;       // the date that stopped the run
  double dia_juliano_error = 0;   // that date
  double contador_error = 0;      // the date count there
  bool hecho = false;
};

// The dates of one comet, computed by `calcular_lugar` as the one-thread run
// computes them, into its block; an exception that ends the run is kept with
// its date. Stops early, the block left unfinished, when `parar` is set.
void calcular_bloque(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                     bloque_cometa& b, const bool& parar, std::mutex& cerrojo) {
  estado_corrida estado;
  estado.numero_cometa = b.numero;
  estado.dia_juliano_actual = parametros.fecha_inicial;
  fecha_calendario fecha;
  std::string linea;
  try {
    const cometa_preparado preparado = preparar_cometa(b.cometa);
    for (int k = 1;; ++k) {
      const fecha_calculada r = calcular_lugar(parametros, estado, preparado, fechas, fecha, linea);
      if (r == fecha_calculada::fin) return;
      if (r == fecha_calculada::con_linea) {
        b.texto += linea;
        b.lineas.push_back({estado.dia_juliano_actual, b.texto.size()});
      }
      estado.dia_juliano_actual = estado.dia_juliano_actual + parametros.intervalo_dias;
      if (k % fechas_entre_miradas == 0) {
        std::lock_guard<std::mutex> l(cerrojo);
        if (parar) return;
      }
    }
  } catch (...) {
    b.error = std::current_exception();
    b.dia_juliano_error = estado.dia_juliano_actual;
    b.contador_error = estado.contador_efemerides;
  }
}

// The window of comets, the workers and what they share, under one lock.
//  1. Blocks are numbered from 0 in comet order; `primero` is the number of
//     the front block of `bloques`, `tomados` the number of blocks a worker
//     has taken.
//  2. The destructor stops and joins every worker, whatever ends the run.
class taller {
 public:
  taller(const parametros_corrida& parametros, const fechas_de_corrida& fechas, unsigned hilos)
      : parametros_(parametros), fechas_(fechas) {
    // The workers start with the console's signals blocked: every signal
    // reaches the run's own thread, which answers it.
    con_señales_retenidas([&] {
      try {
        for (unsigned k = 0; k < hilos; ++k) obreros_.emplace_back([this] { trabajar(); });
      } catch (const std::system_error&) {
        // No thread left to start: the run goes on with those started.
      }
    });
  }
  ~taller() {
    {
      std::lock_guard<std::mutex> l(cerrojo_);
      parar_ = true;
    }
    hay_trabajo_.notify_all();
    for (std::thread& t : obreros_) t.join();
  }
  taller(const taller&) = delete;
  taller& operator=(const taller&) = delete;

  // Whether no worker could be started.
  bool sin_obreros() const { return obreros_.empty(); }

  // Blocks read but not yet written.
  std::size_t en_ventana() {
    std::lock_guard<std::mutex> l(cerrojo_);
    return bloques_.size();
  }

  void encargar(std::unique_ptr<bloque_cometa> b) {
    {
      std::lock_guard<std::mutex> l(cerrojo_);
      bloques_.push_back(std::move(b));
    }
    hay_trabajo_.notify_one();
  }

  // The front block once its worker is done with it, taken out of the
  // window; nullptr when the window is empty. The console's end signals are
  // answered while it waits.
  std::unique_ptr<bloque_cometa> siguiente_hecho() {
    std::unique_lock<std::mutex> l(cerrojo_);
    if (bloques_.empty()) return nullptr;
    while (!bloques_.front()->hecho) {
      bloque_listo_.wait_for(l, std::chrono::milliseconds(20));
      atender_señales();
    }
    std::unique_ptr<bloque_cometa> b = std::move(bloques_.front());
    bloques_.pop_front();
    ++primero_;
    return b;
  }

 private:
  void trabajar() {
    std::unique_lock<std::mutex> l(cerrojo_);
    for (;;) {
      hay_trabajo_.wait(l, [&] { return parar_ || tomados_ < primero_ + bloques_.size(); });
      if (parar_) return;
      bloque_cometa& b = *bloques_[tomados_ - primero_];  // stays put: the writer waits for it
      ++tomados_;
      l.unlock();
      calcular_bloque(parametros_, fechas_, b, parar_, cerrojo_);
      l.lock();
      b.hecho = true;
      bloque_listo_.notify_one();
    }
  }

  const parametros_corrida& parametros_;
  const fechas_de_corrida& fechas_;
  std::mutex cerrojo_;
  std::condition_variable hay_trabajo_, bloque_listo_;
  std::deque<std::unique_ptr<bloque_cometa>> bloques_;
  std::size_t primero_ = 0, tomados_ = 0;
  bool parar_ = false;
  std::vector<std::thread> obreros_;
};

// The comets' elements in comet order, read ahead of the writing: each
// comet starts from the previous one's elements and from the run's date
// record as a comet's dates leave it, as the one-thread run reads them.
struct lector_de_cometas {
  double numero = 0;        // the comet last read
  elementos_cometa cometa;  // its elements
  bool terminado = false;   // the comets are done, or a read failed
};

// The next comet's block, or nullptr once the comets are done. A read that
// fails is kept in the block, to be thrown when the writing reaches it.
std::unique_ptr<bloque_cometa> leer_siguiente(const parametros_corrida& parametros,
                                              const fechas_de_corrida& fechas,
                                              lector_de_cometas& lector, campos_leidos& leidos) {
  if (lector.terminado) return nullptr;
  const double numero = lector.numero + 1;
  if (!(numero <= parametros.numero_cometas)) {
    lector.terminado = true;
    return nullptr;
  }
  auto b = std::make_unique<bloque_cometa>();
  b->numero = numero;
  b->cometa = lector.cometa;
  fecha_calendario fecha = fechas.ultima_fecha;
  try {
    b->con_nombre = leer_elementos(numero, b->cometa, fecha, leidos);
  } catch (...) {
    b->error_de_lectura = std::current_exception();
    lector.terminado = true;
  }
  lector.numero = numero;
  lector.cometa = b->cometa;
  return b;
}

// One block on the screen and in the log, as the one-thread run writes its
// comet: the comet step and header (unless written already), the lines, and
// the stop that ended its dates, if one did.
void escribir_bloque(const parametros_corrida& parametros, const bloque_cometa& b,
                     estado_corrida& estado, elementos_cometa& cometa) {
  if (!b.cabecera_escrita) {
    paso_de_cometa(parametros, estado);
    cometa = b.cometa;
    if (b.error_de_lectura) std::rethrow_exception(b.error_de_lectura);
    avisar_si_agotado(parametros, estado, b.con_nombre);
    cabecera_cometa(cometa);
  }
  std::size_t inicio = 0;
  for (const linea_de_bloque& l : b.lineas) {
    atender_señales();
    estado.dia_juliano_actual = l.dia_juliano;
    escribir_linea(estado, cometa, std::string_view(b.texto).substr(inicio, l.fin - inicio));
    inicio = l.fin;
  }
  if (b.error) {
    estado.dia_juliano_actual = b.dia_juliano_error;
    estado.contador_efemerides = b.contador_error;
    std::rethrow_exception(b.error);
  }
}

}  // namespace

unsigned hilos_de_corrida(const parametros_corrida& parametros, const fechas_de_corrida& fechas) {
  if (!fechas.completas) return 1;
  const double lugares = parametros.numero_cometas * static_cast<double>(fechas.fechas.size());
  // One comet has nothing to share out: its places count as none.
  return hilos_para(parametros.numero_cometas >= 2 ? lugares : 0, lugares_para_hilos);
}

bool corrida_en_hilos(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                      unsigned hilos, estado_corrida& estado, elementos_cometa& cometa,
                      campos_leidos& leidos) {
  taller obreros(parametros, fechas, hilos);
  if (obreros.sin_obreros()) return false;
  lector_de_cometas lector;
  lector.numero = estado.numero_cometa;
  lector.cometa = cometa;
  auto primero = std::make_unique<bloque_cometa>();
  primero->numero = estado.numero_cometa;
  primero->cometa = cometa;
  primero->cabecera_escrita = true;
  obreros.encargar(std::move(primero));
  const std::size_t ventana = std::size_t{bloques_por_hilo} * hilos;
  for (;;) {
    while (obreros.en_ventana() < ventana) {
      std::unique_ptr<bloque_cometa> b = leer_siguiente(parametros, fechas, lector, leidos);
      if (!b) break;
      obreros.encargar(std::move(b));
    }
    std::unique_ptr<bloque_cometa> b = obreros.siguiente_hecho();
    if (!b) break;
    escribir_bloque(parametros, *b, estado, cometa);
  }
  // The step past the last comet: the log written out and its blank line.
  paso_de_cometa(parametros, estado);
  return true;
}

}  // namespace corrida
