// Numbered files. A file open for reading is held in memory from its first
// byte up to its first Ctrl-Z and read by the value reader; output is
// buffered and written out when the buffer fills and when the file is closed.
// A file open for appending is written at its current end every time, in
// whole lines while it is open, so that two runs sharing the log never write
// over each other's lines.
#include "sesion/archivos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "sesion/avisos.h"
#include "sesion/cp437.h"
#include "sesion/errores.h"
#include "sesion/valores.h"

namespace sesion {

namespace {

constexpr char ctrl_z = 0x1A, cr = '\r', lf = '\n';
constexpr std::string_view marca_de_orden = "\xEF\xBB\xBF";  // UTF-8 byte-order mark
constexpr std::size_t tamaño_buffer = 1 << 16;

struct archivo_numerado {
  bool abierto = false;
  std::string ruta;  // host name, UTF-8
  modo_apertura modo = modo_apertura::lectura;
  int fd = -1;            // output files only
  std::string datos;      // lectura: the bytes before the first Ctrl-Z
  lector_valores lector;  // lectura: the values of `datos`
  std::string salida;     // escritura and añadir: bytes not yet written
};

archivo_numerado tabla[256];

// After a write to a file open for appending that stopped `hecho` bytes
// into the buffer (a full disk, a size limit), the part of a line it
// wrote is taken off the file's end, so that the file ends in a whole line.
// The file ends at that part: appends are made under the file's lock.
void quitar_linea_a_medias(const archivo_numerado& a, std::size_t hecho) {
  const std::size_t ultima = a.salida.rfind(lf, hecho == 0 ? 0 : hecho - 1);
  const std::size_t entera = hecho == 0 || ultima == std::string::npos ? 0 : ultima + 1;
  if (entera == hecho) return;
  const off_t fin = lseek(a.fd, 0, SEEK_END);
  const off_t sobra = static_cast<off_t>(hecho - entera);
  if (fin >= sobra && ftruncate(a.fd, fin - sobra) != 0) {
    // Nothing more can be done: the stop that follows names the file.
  }
}

archivo_numerado& abierto(int numero_archivo) {
  if (numero_archivo < 1 || numero_archivo > 255 || !tabla[numero_archivo].abierto)
    parada_por_error(numero_de_archivo_erroneo);
  return tabla[numero_archivo];
}

archivo_numerado& de_lectura(int numero_archivo) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo != modo_apertura::lectura) parada_por_error(modo_de_archivo_erroneo);
  return a;
}

// Writes out the first `cuantos` buffered bytes; the error of a failed
// write, or `sin_error`. A file open for appending is written under its
// lock, so that a write that stops half way can take its own part of a line
// back off the end.
codigo_error vaciar(archivo_numerado& a, std::size_t cuantos) {
  std::size_t hecho = 0;
  codigo_error error = sin_error;
  const bool añadir = a.modo == modo_apertura::añadir && cuantos > 0;
  if (añadir)
    while (flock(a.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  while (hecho < cuantos) {
    ssize_t n = ::write(a.fd, a.salida.data() + hecho, cuantos - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = codigo_del_sistema(n < 0 ? errno : ENOSPC);
      break;
    }
    hecho += static_cast<std::size_t>(n);
  }
  if (error && añadir) quitar_linea_a_medias(a, hecho);
  if (añadir) flock(a.fd, LOCK_UN);
  a.salida.erase(0, error ? a.salida.size() : cuantos);
  return error;
}

codigo_error vaciar(archivo_numerado& a) { return vaciar(a, a.salida.size()); }

// The buffered bytes that may be written while the file stays open: all of
// them, or for a file open for appending the whole lines only.
std::size_t listo_para_escribir(const archivo_numerado& a) {
  if (a.modo != modo_apertura::añadir) return a.salida.size();
  auto fin_de_linea = a.salida.rfind('\n');
  return fin_de_linea == std::string::npos ? 0 : fin_de_linea + 1;
}

// A write past the process's file-size limit fails (61 "Disk full") instead
// of killing the program.
void sin_señal_de_tamaño() { std::signal(SIGXFSZ, SIG_IGN); }

// Reads the whole file `fd` into `a.datos`; closes `fd`. 7 "Out of memory"
// when the file does not fit.
void leer_todo(archivo_numerado& a, int fd, const struct stat& st) {
  try {
    a.datos.clear();
    if (st.st_size > 0) a.datos.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        parada_por_error(error_de_acceso);
      }
      if (n == 0) break;
      a.datos.append(buf, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    a.datos = std::string();
    parada_por_error(memoria_agotada);
  }
  ::close(fd);
}

// The line (from 1) of the byte at `posicion`, counting line feeds; a
// position at the end counts as the last byte's.
std::size_t linea_de(std::string_view datos, std::size_t posicion) {
  if (posicion >= datos.size()) posicion = datos.empty() ? 0 : datos.size() - 1;
  return 1 + static_cast<std::size_t>(std::count(
                 datos.begin(), datos.begin() + static_cast<std::ptrdiff_t>(posicion), lf));
}

// The files already looked at for mixed line ends in this process, each
// known by device, inode, size and modification time: one warning per file.
std::set<std::tuple<dev_t, ino_t, off_t, long, long>> vistos_por_finales;

// The first LF without a CR before it, in a file that holds CRs, is named
// on standard error once: such a file is read by the CR LF rule, in which a
// bare LF does not end a line.
void avisar_finales_mezclados(std::string_view datos, const std::string& ruta,
                              const struct stat& st) {
  if (!vistos_por_finales
           .insert({st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec})
           .second)
    return;
  for (std::size_t i = datos.find(lf); i != std::string_view::npos; i = datos.find(lf, i + 1)) {
    if (i > 0 && datos[i - 1] == cr) continue;
    avisar(ruta + ": la l\u00ednea " + std::to_string(linea_de(datos, i)) +
           " termina en LF sin CR; el archivo mezcla finales de l\u00ednea CR LF y LF"
           " y se lee con CR LF como fin de l\u00ednea");
    return;
  }
}

// Whether `datos` was written with LF line ends: line feeds and no
// carriage return at all.
bool de_finales_lf(std::string_view datos) {
  return datos.find(lf) != std::string_view::npos && datos.find(cr) == std::string_view::npos;
}

// `datos` with a CR put before each LF.
std::string con_cr_lf(std::string_view datos) {
  std::string convertido;
  convertido.reserve(datos.size() +
                     static_cast<std::size_t>(std::count(datos.begin(), datos.end(), lf)));
  for (char c : datos) {
    if (c == lf) convertido += cr;
    convertido += c;
  }
  return convertido;
}

// A file that holds line feeds and no carriage return at all was written
// with LF line ends: each LF becomes CR LF, so that the file reads exactly
// as the same file written with CR LF.
void finales_de_linea(std::string& datos, const std::string& ruta, const struct stat& st) {
  if (datos.find(lf) == std::string::npos) return;
  if (!de_finales_lf(datos)) return avisar_finales_mezclados(datos, ruta, st);
  try {
    datos = con_cr_lf(datos);
  } catch (const std::bad_alloc&) {
    parada_por_error(memoria_agotada);
  }
}

// The bytes of `bytes` that are read: up to the first Ctrl-Z, without a
// UTF-8 byte-order mark at the start; `desde` is where they start.
std::string_view cuerpo_leido(std::string_view bytes, std::size_t& desde) {
  bytes = bytes.substr(0, bytes.find(ctrl_z));
  desde = bytes.starts_with(marca_de_orden) ? marca_de_orden.size() : 0;
  return bytes.substr(desde);
}

// Loads a file opened for `lectura`: a regular file only (75 otherwise,
// before a byte is read: a device, a FIFO, a folder), held up to its first
// Ctrl-Z, without a UTF-8 byte-order mark at its start, with LF line ends
// read as CR LF.
void cargar(archivo_numerado& a, int fd, const std::string& ruta) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    parada_por_error(error_de_acceso);
  }
  leer_todo(a, fd, st);
  std::size_t desde = 0;
  a.datos.resize(cuerpo_leido(a.datos, desde).size() + desde);
  a.datos.erase(0, desde);
  finales_de_linea(a.datos, ruta, st);
  a.lector = lector_valores{a.datos, 0};
}

// The last byte of the file `fd` (of `fin` bytes), or 0 when it has none
// or it cannot be read.
char ultimo_byte(int fd, off_t fin) {
  char c = 0;
  return fin > 0 && pread(fd, &c, 1, fin - 1) == 1 ? c : 0;
}

// A file opened for appending loses what follows the first Ctrl-Z among its
// last 128 bytes; every write then lands at its end. A file that then does
// not end in a line end (a line cut by a full disk, a size limit or a kill)
// gets one, so that what is appended begins on its own line; the cut line
// stays as it is. Both are made under the file's lock, so that two runs
// opening the log together do them once.
void preparar_para_añadir(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  off_t fin = lseek(fd, 0, SEEK_END);
  off_t desde = fin > 128 ? fin - 128 : 0;
  char cola[128];
  ssize_t n = fin > 0 ? pread(fd, cola, static_cast<std::size_t>(fin - desde), desde) : 0;
  auto z = n > 0 ? static_cast<const char*>(std::memchr(cola, ctrl_z, static_cast<std::size_t>(n)))
                 : nullptr;
  bool bien = !z || ftruncate(fd, desde + (z - cola)) == 0;
  if (z) fin = desde + (z - cola);
  const char ultimo = ultimo_byte(fd, fin);
  if (bien && fin > 0 && ultimo != lf) {
    const std::string_view fin_de_linea = ultimo == cr ? "\n" : "\r\n";
    bien = ::write(fd, fin_de_linea.data(), fin_de_linea.size()) ==
           static_cast<ssize_t>(fin_de_linea.size());
    if (!bien && ftruncate(fd, fin) != 0) {
      // The file keeps its cut line; the write's error is the one reported.
    }
  }
  const int error = errno;
  flock(fd, LOCK_UN);
  if (!bien) parada_por_error(codigo_del_sistema(error));
}

bool abierto_para_escribir_en_otro(const std::string& ruta, int numero_archivo) {
  for (int k = 1; k <= 255; ++k)
    if (k != numero_archivo && tabla[k].abierto && tabla[k].ruta == ruta) return true;
  return false;
}

}  // namespace

std::string nombre_en_disco(std::string_view nombre_cp437) { return cp437_a_utf8(nombre_cp437); }

std::vector<tramo_de_valor> tramos_de_valores(std::string_view bytes) {
  std::size_t desde = 0;
  const std::string_view cuerpo = cuerpo_leido(bytes, desde);
  const bool de_lf = de_finales_lf(cuerpo);
  const std::string con_cr = de_lf ? con_cr_lf(cuerpo) : std::string();  // as it is read
  const std::string_view datos = de_lf ? std::string_view(con_cr) : cuerpo;
  // A place of `datos` in `bytes`: past the start, less the CRs put before
  // the LFs up to it. Places are asked in order, so the LFs are counted once.
  std::size_t contados_hasta = 0, puestos = 0;
  auto en_bytes = [&](std::size_t p) {
    if (!de_lf) return desde + p;
    for (; contados_hasta <= p && contados_hasta < datos.size(); ++contados_hasta)
      if (datos[contados_hasta] == lf) ++puestos;
    return desde + p - puestos;
  };
  std::vector<tramo_de_valor> tramos;
  lector_valores l{datos, 0};
  while (!fin_de_valores(l)) {
    const std::size_t inicio = en_bytes(l.posicion);
    tramos.push_back({inicio, en_bytes(saltar_valor_hasta_separador(l, precision::doble))});
  }
  return tramos;
}

namespace {

// Opens without waiting (a FIFO would block at the open) and stops with 75
// unless the file is a regular file: a file read or appended to is never a
// device, a FIFO or a folder.
int abrir_para_añadir(const std::string& ruta) {
  int fd = ::open(ruta.c_str(), O_CLOEXEC | O_CREAT | O_RDWR | O_APPEND | O_NONBLOCK, 0666);
  if (fd < 0) parada_por_error(codigo_del_sistema(errno));
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    parada_por_error(error_de_acceso);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void abrir(int numero_archivo, modo_apertura modo, const std::string& ruta) {
  archivo_numerado& a = tabla[numero_archivo];
  if (modo == modo_apertura::lectura) {
    int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
      parada_por_error(errno == ENOENT || errno == ENOTDIR ? archivo_no_encontrado
                                                           : codigo_del_sistema(errno));
    cargar(a, fd, ruta);
  } else {
    if (abierto_para_escribir_en_otro(ruta, numero_archivo)) parada_por_error(archivo_ya_abierto);
    sin_señal_de_tamaño();
    int fd;
    if (modo == modo_apertura::añadir) {
      fd = abrir_para_añadir(ruta);
      preparar_para_añadir(fd);
    } else {
      fd = ::open(ruta.c_str(), O_CLOEXEC | O_CREAT | O_WRONLY | O_TRUNC, 0666);
      if (fd < 0) parada_por_error(codigo_del_sistema(errno));
    }
    a.fd = fd;
    a.salida.clear();
    a.salida.reserve(tamaño_buffer);
  }
}

}  // namespace

void abrir_archivo(std::string_view nombre_archivo, int numero_archivo, modo_apertura modo) {
  if (numero_archivo < 1 || numero_archivo > 255 || nombre_archivo.empty())
    parada_por_error(numero_de_archivo_erroneo);
  archivo_numerado& a = tabla[numero_archivo];
  std::string ruta = nombre_en_disco(nombre_archivo);
  nombrando([&] { return ruta; },
            [&] {
              if (a.abierto) parada_por_error(archivo_ya_abierto);
              abrir(numero_archivo, modo, ruta);
            });
  a.ruta = std::move(ruta);
  a.modo = modo;
  a.abierto = true;
}

namespace {

// Closes `numero_archivo` (an output file written out first and, when
// `al_disco`, flushed to the disk); the first failure is raised once the
// number is released.
void cerrar(int numero_archivo, bool al_disco) {
  if (numero_archivo < 1 || numero_archivo > 255) return;
  archivo_numerado& a = tabla[numero_archivo];
  if (!a.abierto) return;
  codigo_error error = sin_error;
  if (a.modo != modo_apertura::lectura) {
    error = vaciar(a);
    if (al_disco && error == 0 && ::fsync(a.fd) != 0) error = codigo_del_sistema(errno);
    if (::close(a.fd) != 0 && error == 0 && errno != EINTR) error = codigo_del_sistema(errno);
    a.fd = -1;
  }
  a.abierto = false;
  a.datos = std::string();
  a.lector = lector_valores{};
  a.salida = std::string();
  if (error) nombrando([&] { return a.ruta; }, [&] { parada_por_error(error); });
}

}  // namespace

void cerrar_archivo(int numero_archivo) { cerrar(numero_archivo, false); }

void cerrar_archivo_en_disco(int numero_archivo) { cerrar(numero_archivo, true); }

void vaciar_archivo_desde(int numero_archivo, std::size_t bytes_minimos) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo == modo_apertura::lectura || a.salida.size() < bytes_minimos) return;
  if (codigo_error error = vaciar(a, listo_para_escribir(a)))
    nombrando([&] { return a.ruta; }, [&] { parada_por_error(error); });
}

void cerrar_todos() {
  // Every file is closed even when one of them fails; the first failure,
  // with the file it names and the place it came from, is raised once all
  // are closed.
  std::optional<error_de_ejecucion> primer_error;
  for (int k = 1; k <= 255; ++k) {
    try {
      cerrar_archivo(k);
    } catch (const error_de_ejecucion& e) {
      if (!primer_error) primer_error = e;
    }
  }
  if (primer_error) throw *primer_error;
}

void adoptar_archivo(std::string_view nombre_archivo, int numero_archivo, int fd) {
  if (numero_archivo < 1 || numero_archivo > 255 || tabla[numero_archivo].abierto) {
    ::close(fd);
    parada_por_error(numero_archivo < 1 || numero_archivo > 255 ? numero_de_archivo_erroneo
                                                                : archivo_ya_abierto);
  }
  sin_señal_de_tamaño();
  archivo_numerado& a = tabla[numero_archivo];
  a.ruta = nombre_en_disco(nombre_archivo);
  a.modo = modo_apertura::escritura;
  a.fd = fd;
  a.salida.clear();
  a.salida.reserve(tamaño_buffer);
  a.abierto = true;
}

namespace {

// Reads with `leer` from the value reader of file `numero_archivo`; an error
// names the file and the line where the value starts.
template <class F>
decltype(auto) leer_nombrando(int numero_archivo, F leer) {
  archivo_numerado& a = de_lectura(numero_archivo);
  const std::size_t inicio = a.lector.posicion;
  return nombrando(
      [&] { return a.ruta + ", l\u00ednea " + std::to_string(linea_de(a.datos, inicio)); },
      [&] { return leer(a.lector); });
}

}  // namespace

bool fin_de_archivo(int numero_archivo) {
  const archivo_numerado& a = de_lectura(numero_archivo);
  return fin_de_valores(a.lector);
}

void escribir_en_archivo(int numero_archivo, std::string_view bytes) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo == modo_apertura::lectura) parada_por_error(modo_de_archivo_erroneo);
  a.salida.append(bytes);
  if (a.salida.size() >= tamaño_buffer) {
    if (codigo_error error = vaciar(a, listo_para_escribir(a)))
      nombrando([&] { return a.ruta; }, [&] { parada_por_error(error); });
  }
}

void escribir_linea_en_archivo(int numero_archivo, std::string_view linea) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo != modo_apertura::lectura && a.salida.size() + linea.size() + 2 < tamaño_buffer) {
    // Neither part fills the buffer: nothing is written out between them.
    a.salida.append(linea);
    a.salida.append("\r\n");
    return;
  }
  escribir_en_archivo(numero_archivo, linea);
  escribir_en_archivo(numero_archivo, "\r\n");
}

double leer_valor(int numero_archivo, precision p) {
  return leer_nombrando(numero_archivo, [p](lector_valores& l) { return leer_valor(l, p); });
}

void saltar_valor(int numero_archivo, precision p) {
  leer_nombrando(numero_archivo, [p](lector_valores& l) { saltar_valor(l, p); });
}

std::string leer_valor_texto(int numero_archivo) {
  return leer_nombrando(numero_archivo, [](lector_valores& l) { return leer_valor_texto(l); });
}

void saltar_valor_texto(int numero_archivo) {
  leer_nombrando(numero_archivo, [](lector_valores& l) { saltar_valor_texto(l); });
}

}  // namespace sesion
