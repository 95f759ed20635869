// The run on worker threads: the comets computed side by side, their lines
// written by the run's own thread in comet order.
//
// The run's thread reads the comets' elements (the field files were read
// whole at the first comet, so a read is a lookup) and hands them to the
// workers in batches of consecutive comets whose places add up to about
// `lugares_por_lote`: one hand-off, one wake-up of a worker and one of the
// writer per batch, not per comet. A worker makes each comet's header
// numbers and table lines; the run's thread writes the batches in order, the
// comet step, the header and the lines of each comet through the same
// functions as the one-thread run, so the screen, the log, the order of
// their writes and every stop are the same. At most `lotes_por_hilo`
// batches per worker are read ahead of the one being written.
#include "sesion/hilos.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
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

using namespace sesion;
using namespace astro;
using namespace catalogo;

namespace corrida {

namespace {

// Places a worker takes at a time: some 3 ms of work, against the 27 us a
// comet that a hand-off per comet used to cost (docs/velocidad.md).
constexpr double lugares_por_lote = 2048;
// Batches per worker: read ahead of the one being written, and at least as
// many in a run (each batch smaller where the run has few comets), so that
// no worker is left with a long tail.
constexpr unsigned lotes_por_hilo = 4;
constexpr int fechas_entre_miradas = 256;  // dates a worker computes between looks at the stop
// What the run's own thread does for each comet (the comet step, the
// header, its lines), in the places a worker computes meanwhile: 10,030
// comets of 1, 2 or 4 dates (2, 3 or 5 places each) are as fast on three,
// six and six workers as on fifteen (docs/velocidad.md).
constexpr double lugares_por_paso_de_cometa = 0.75;

// One listed date: its Julian day and where its text ends.
struct linea_de_lote {
  double dia_juliano = 0;
  // Where its text ends in `lote::texto`: a batch holds some 2,048 places,
  // or one comet of at most 16,384 dates.
  std::uint32_t fin = 0;
  bool llana = false;  // the line is plain (`linea_llana`)
};

// One comet of a batch: its elements as read, then what its dates gave.
struct cometa_de_lote {
  double numero = 0;
  elementos_cometa cometa;              // as read (partly, where the read failed)
  bool con_nombre = true;               // "nombre.txt" holds the comet
  bool cabecera_escrita = false;        // the comet step and header are written already
  std::exception_ptr error_de_lectura;  // reading the elements stopped the run
  // From the worker:
  numeros_de_cabecera numeros;   // the header's numbers, as written
  std::size_t fin_lineas = 0;    // in `lote::lineas`, past this comet's lines
  std::exception_ptr error;      // the date that stopped the run
  double dia_juliano_error = 0;  // that date
  double contador_error = 0;     // the date count there
};

// Consecutive comets and, once a worker is done with them, their lines: the
// texts one after another. A worker stops at the comet that stops the run;
// the comets after it are left without lines, never written.
struct lote {
  std::vector<cometa_de_lote> cometas;
  std::string texto;
  std::vector<linea_de_lote> lineas;
  std::size_t calculados = 0;  // comets whose lines are made
  bool hecho = false;
};

// The dates of one comet, computed by `calcular_lugar` as the one-thread run
// computes them, into its batch; an exception that ends the run is kept with
// its date. False when the comet stopped the run, or `parar` was set (the
// comet left unfinished).
bool calcular_cometa(const parametros_corrida& parametros, const fechas_de_corrida& fechas, lote& l,
                     cometa_de_lote& c, const std::atomic<bool>& parar) {
  estado_corrida estado;
  estado.numero_cometa = c.numero;
  estado.dia_juliano_actual = parametros.fecha_inicial;
  fecha_calendario fecha;
  thread_local std::string linea;  // kept from line to line: no allocation per line
  try {
    if (!c.cabecera_escrita) c.numeros = numeros_de_la_cabecera(c.cometa);
    const cometa_preparado preparado = preparar_cometa(c.cometa);
    for (int k = 1;; ++k) {
      bool llana = false;
      const fecha_calculada r =
          calcular_lugar(parametros, estado, preparado, fechas, fecha, linea, llana);
      if (r == fecha_calculada::fin) break;
      if (r == fecha_calculada::con_linea) {
        // Room for every place of the batch at the first line's length,
        // once: a batch holds no more than its text.
        if (l.texto.empty()) l.texto.reserve(l.lineas.capacity() * linea.size());
        l.texto += linea;
        l.lineas.push_back(
            {estado.dia_juliano_actual, static_cast<std::uint32_t>(l.texto.size()), llana});
      }
      estado.dia_juliano_actual = estado.dia_juliano_actual + parametros.intervalo_dias;
      if (k % fechas_entre_miradas == 0 && parar.load(std::memory_order_relaxed)) return false;
    }
  } catch (...) {
    c.error = std::current_exception();
    c.dia_juliano_error = estado.dia_juliano_actual;
    c.contador_error = estado.contador_efemerides;
  }
  c.fin_lineas = l.lineas.size();
  ++l.calculados;
  return !c.error;
}

// A batch's comets in order, up to the one that stops the run (a read that
// failed: nothing of it is computed; or a date).
void calcular_lote(const parametros_corrida& parametros, const fechas_de_corrida& fechas, lote& l,
                   const std::atomic<bool>& parar) {
  l.lineas.reserve(l.cometas.size() * fechas.fechas.size());
  for (cometa_de_lote& c : l.cometas) {
    if (c.error_de_lectura || parar.load(std::memory_order_relaxed)) return;
    if (!calcular_cometa(parametros, fechas, l, c, parar)) return;
  }
}

// The window of batches, the workers and what they share, under one lock.
//  1. Batches are numbered from 0 in comet order; `primero` is the number of
//     the front batch of `lotes`, `tomados` the number of batches a worker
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

  // Batches read but not yet written.
  std::size_t en_ventana() {
    std::lock_guard<std::mutex> l(cerrojo_);
    return lotes_.size();
  }

  void encargar(std::unique_ptr<lote> l) {
    {
      std::lock_guard<std::mutex> g(cerrojo_);
      lotes_.push_back(std::move(l));
    }
    hay_trabajo_.notify_one();
  }

  // The front batch once its worker is done with it, taken out of the
  // window; nullptr when the window is empty. The console's end signals are
  // answered while it waits.
  std::unique_ptr<lote> siguiente_hecho() {
    std::unique_lock<std::mutex> g(cerrojo_);
    if (lotes_.empty()) return nullptr;
    while (!lotes_.front()->hecho) {
      lote_listo_.wait_for(g, std::chrono::milliseconds(20));
      atender_señales();
    }
    std::unique_ptr<lote> l = std::move(lotes_.front());
    lotes_.pop_front();
    ++primero_;
    return l;
  }

 private:
  void trabajar() {
    std::unique_lock<std::mutex> g(cerrojo_);
    for (;;) {
      hay_trabajo_.wait(g, [&] { return parar_ || tomados_ < primero_ + lotes_.size(); });
      if (parar_) return;
      lote& l = *lotes_[tomados_ - primero_];  // stays put: the writer waits for it
      ++tomados_;
      g.unlock();
      calcular_lote(parametros_, fechas_, l, parar_);
      g.lock();
      l.hecho = true;
      lote_listo_.notify_one();
    }
  }

  const parametros_corrida& parametros_;
  const fechas_de_corrida& fechas_;
  std::mutex cerrojo_;
  std::condition_variable hay_trabajo_, lote_listo_;
  std::deque<std::unique_ptr<lote>> lotes_;
  std::size_t primero_ = 0, tomados_ = 0;
  std::atomic<bool> parar_ = false;  // set under the lock; read by the workers without it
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

// The next comet into `l`; false once the comets are done. A read that
// fails is kept with the comet, to be thrown when the writing reaches it.
bool leer_siguiente(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                    lector_de_cometas& lector, campos_leidos& leidos, lote& l) {
  if (lector.terminado) return false;
  const double numero = lector.numero + 1;
  if (!(numero <= parametros.numero_cometas)) {
    lector.terminado = true;
    return false;
  }
  cometa_de_lote& c = l.cometas.emplace_back();
  c.numero = numero;
  c.cometa = lector.cometa;
  fecha_calendario fecha = fechas.ultima_fecha;
  try {
    c.con_nombre = leer_elementos(numero, c.cometa, fecha, leidos);
  } catch (...) {
    c.error_de_lectura = std::current_exception();
    lector.terminado = true;
  }
  lector.numero = numero;
  lector.cometa = c.cometa;
  return true;
}

// The next batch of up to `cometas` comets, or nullptr once the comets are
// done.
std::unique_ptr<lote> leer_lote(const parametros_corrida& parametros,
                                const fechas_de_corrida& fechas, lector_de_cometas& lector,
                                campos_leidos& leidos, std::size_t cometas) {
  auto l = std::make_unique<lote>();
  l->cometas.reserve(cometas);
  while (l->cometas.size() < cometas && leer_siguiente(parametros, fechas, lector, leidos, *l)) {
  }
  if (l->cometas.empty()) return nullptr;
  return l;
}

// One comet of a batch on the screen and in the log, as the one-thread run
// writes it: the comet step and header (unless written already), the lines
// from `inicio` in the batch's text, and the stop that ended its dates, if
// one did.
void escribir_cometa(const parametros_corrida& parametros, const lote& l, const cometa_de_lote& c,
                     std::size_t primera_linea, estado_corrida& estado, elementos_cometa& cometa) {
  if (!c.cabecera_escrita) {
    paso_de_cometa(parametros, estado);
    cometa = c.cometa;
    if (c.error_de_lectura) std::rethrow_exception(c.error_de_lectura);
    avisar_si_agotado(parametros, estado, c.con_nombre);
    cabecera_cometa(cometa, c.numeros);
  }
  std::size_t inicio = primera_linea == 0 ? 0 : l.lineas[primera_linea - 1].fin;
  for (std::size_t k = primera_linea; k < c.fin_lineas; ++k) {
    atender_señales();
    estado.dia_juliano_actual = l.lineas[k].dia_juliano;
    const std::string_view texto =
        std::string_view(l.texto).substr(inicio, l.lineas[k].fin - inicio);
    escribir_linea(estado, cometa, texto, l.lineas[k].llana);
    inicio = l.lineas[k].fin;
  }
  if (c.error) {
    estado.dia_juliano_actual = c.dia_juliano_error;
    estado.contador_efemerides = c.contador_error;
    std::rethrow_exception(c.error);
  }
}

// A batch's comets in order. The comets a worker left without lines come
// only after one that stops the run, or a failed read: each comet written
// here is computed, but for the read that fails, written as the stop.
void escribir_lote(const parametros_corrida& parametros, const lote& l, estado_corrida& estado,
                   elementos_cometa& cometa) {
  std::size_t linea = 0;
  for (std::size_t k = 0; k < l.cometas.size(); ++k) {
    const cometa_de_lote& c = l.cometas[k];
    if (k >= l.calculados && !c.error_de_lectura) return;  // never: a stop came first
    escribir_cometa(parametros, l, c, linea, estado, cometa);
    linea = c.fin_lineas;
  }
}

// The comets of a batch: enough for `lugares_por_lote` places, and no more
// than a share of the run that leaves `lotes_por_hilo` batches per worker.
std::size_t cometas_por_lote(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                             unsigned hilos) {
  const double por_cometa = static_cast<double>(fechas.fechas.size());
  const double por_trabajo = std::ceil(lugares_por_lote / por_cometa);
  const double por_reparto = std::floor(parametros.numero_cometas / (hilos * lotes_por_hilo));
  return static_cast<std::size_t>(std::max(1.0, std::min(por_trabajo, por_reparto)));
}

}  // namespace

unsigned hilos_de_corrida(const parametros_corrida& parametros, const fechas_de_corrida& fechas) {
  if (!fechas.completas) return 1;
  const double por_cometa = static_cast<double>(fechas.fechas.size());
  const double lugares = parametros.numero_cometas * por_cometa;
  // The workers the run's own thread keeps busy: a comet's places and its
  // header numbers against its comet step; two at the least, where the run
  // takes workers at all (one would be the one-thread run).
  const double utiles = std::max(2.0, std::ceil((por_cometa + 1) / lugares_por_paso_de_cometa));
  const double minimo = parametros.numero_cometas >= cometas_para_hilos
                            ? lugares_para_hilos
                            : lugares_para_pocos_cometas;
  // One comet has nothing to share out: its places count as none.
  return hilos_para(parametros.numero_cometas >= 2 ? lugares : 0, minimo,
                    static_cast<unsigned>(std::min<double>(utiles, hilos_maximos)));
}

bool corrida_en_hilos(const parametros_corrida& parametros, const fechas_de_corrida& fechas,
                      unsigned hilos, estado_corrida& estado, elementos_cometa& cometa,
                      campos_leidos& leidos) {
  taller obreros(parametros, fechas, hilos);
  if (obreros.sin_obreros()) return false;
  const std::size_t por_lote = cometas_por_lote(parametros, fechas, hilos);
  lector_de_cometas lector;
  lector.numero = estado.numero_cometa;
  lector.cometa = cometa;
  // The first batch starts with the comet whose header is written.
  auto primero = std::make_unique<lote>();
  cometa_de_lote& c = primero->cometas.emplace_back();
  c.numero = estado.numero_cometa;
  c.cometa = cometa;
  c.cabecera_escrita = true;
  while (primero->cometas.size() < por_lote &&
         leer_siguiente(parametros, fechas, lector, leidos, *primero)) {
  }
  obreros.encargar(std::move(primero));
  const std::size_t ventana = std::size_t{lotes_por_hilo} * hilos;
  for (;;) {
    while (obreros.en_ventana() < ventana) {
      std::unique_ptr<lote> l = leer_lote(parametros, fechas, lector, leidos, por_lote);
      if (!l) break;
      obreros.encargar(std::move(l));
    }
    std::unique_ptr<lote> l = obreros.siguiente_hecho();
    if (!l) break;
    escribir_lote(parametros, *l, estado, cometa);
  }
  // The step past the last comet: the log written out and its blank line.
  paso_de_cometa(parametros, estado);
  return true;
}

}  // namespace corrida
