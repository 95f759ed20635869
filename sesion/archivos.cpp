// Numbered files. A file open for reading is held in memory from its first
// byte up to its first Ctrl-Z; output is buffered and written out when the
// buffer fills and when the file is closed.
#include "sesion/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "sesion/cp437.h"
#include "sesion/errores.h"

namespace {

constexpr char ctrl_z = 0x1A;
constexpr std::size_t tamaño_buffer = 1 << 16;

struct archivo_numerado {
  bool abierto = false;
  std::string ruta;  // host name, UTF-8
  modo_apertura modo = modo_apertura::lectura;
  int fd = -1;        // output files only
  std::string datos;  // lectura: the bytes before the first Ctrl-Z
  std::size_t posicion = 0;
  std::string salida;  // escritura and añadir: bytes not yet written
};

archivo_numerado tabla[256];

archivo_numerado& abierto(int numero_archivo) {
  if (numero_archivo < 1 || numero_archivo > 255 || !tabla[numero_archivo].abierto)
    parada_por_error(52);
  return tabla[numero_archivo];
}

archivo_numerado& de_lectura(int numero_archivo) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo != modo_apertura::lectura) parada_por_error(54);
  return a;
}

int error_al_escribir(int e) { return e == ENOSPC || e == EDQUOT || e == EFBIG ? 61 : 75; }

int error_al_abrir(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return 70;
    case EMFILE:
    case ENFILE:
      return 67;
    default:
      return 75;
  }
}

// Writes out the buffered bytes; the error code of a failed write, or 0.
int vaciar(archivo_numerado& a) {
  std::size_t hecho = 0;
  while (hecho < a.salida.size()) {
    ssize_t n = ::write(a.fd, a.salida.data() + hecho, a.salida.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int e = n < 0 ? errno : ENOSPC;
      a.salida.clear();
      return error_al_escribir(e);
    }
    hecho += static_cast<std::size_t>(n);
  }
  a.salida.clear();
  return 0;
}

void cargar(archivo_numerado& a, int fd) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    parada_por_error(75);
  }
  a.datos.clear();
  if (st.st_size > 0) a.datos.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      parada_por_error(75);
    }
    if (n == 0) break;
    a.datos.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  auto z = a.datos.find(ctrl_z);
  if (z != std::string::npos) a.datos.resize(z);
}

// The write position of a file opened for appending: the first Ctrl-Z among
// its last 128 bytes, or its end. What follows is dropped.
void posicionar_al_final(int fd) {
  off_t fin = lseek(fd, 0, SEEK_END);
  if (fin < 0) return;
  off_t desde = fin > 128 ? fin - 128 : 0;
  char cola[128];
  ssize_t n = pread(fd, cola, static_cast<std::size_t>(fin - desde), desde);
  if (n <= 0) return;
  auto z = static_cast<const char*>(std::memchr(cola, ctrl_z, static_cast<std::size_t>(n)));
  if (z) {
    off_t corte = desde + (z - cola);
    if (ftruncate(fd, corte) != 0) parada_por_error(75);
    lseek(fd, corte, SEEK_SET);
  }
}

bool abierto_para_escribir_en_otro(const std::string& ruta, int numero_archivo) {
  for (int k = 1; k <= 255; ++k)
    if (k != numero_archivo && tabla[k].abierto && tabla[k].ruta == ruta) return true;
  return false;
}

}  // namespace

std::string nombre_en_disco(std::string_view nombre_cp437) { return cp437_a_utf8(nombre_cp437); }

void abrir_archivo(std::string_view nombre_archivo, int numero_archivo, modo_apertura modo) {
  if (numero_archivo < 1 || numero_archivo > 255 || nombre_archivo.empty()) parada_por_error(52);
  archivo_numerado& a = tabla[numero_archivo];
  if (a.abierto) parada_por_error(55);
  std::string ruta = nombre_en_disco(nombre_archivo);
  if (modo == modo_apertura::lectura) {
    int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) parada_por_error(errno == ENOENT || errno == ENOTDIR ? 53 : error_al_abrir(errno));
    cargar(a, fd);
    a.posicion = 0;
  } else {
    if (abierto_para_escribir_en_otro(ruta, numero_archivo)) parada_por_error(55);
    int banderas =
        O_CLOEXEC | O_CREAT | (modo == modo_apertura::escritura ? O_WRONLY | O_TRUNC : O_RDWR);
    int fd = ::open(ruta.c_str(), banderas, 0666);
    if (fd < 0) parada_por_error(error_al_abrir(errno));
    if (modo == modo_apertura::añadir) posicionar_al_final(fd);
    a.fd = fd;
    a.salida.clear();
    a.salida.reserve(tamaño_buffer);
  }
  a.ruta = std::move(ruta);
  a.modo = modo;
  a.abierto = true;
}

void cerrar_archivo(int numero_archivo) {
  if (numero_archivo < 1 || numero_archivo > 255) return;
  archivo_numerado& a = tabla[numero_archivo];
  if (!a.abierto) return;
  int error = 0;
  if (a.modo != modo_apertura::lectura) {
    error = vaciar(a);
    if (::close(a.fd) != 0 && error == 0 && errno != EINTR) error = error_al_escribir(errno);
    a.fd = -1;
  }
  a.abierto = false;
  a.datos = std::string();
  a.salida = std::string();
  if (error) parada_por_error(error);
}

void cerrar_todos() {
  // Every file is closed even when one of them fails; the first failure is
  // reported once all are closed.
  int primer_error = 0;
  for (int k = 1; k <= 255; ++k) {
    try {
      cerrar_archivo(k);
    } catch (const error_de_ejecucion& e) {
      if (!primer_error) primer_error = e.codigo;
    }
  }
  if (primer_error) parada_por_error(primer_error);
}

bool fin_de_archivo(int numero_archivo) {
  const archivo_numerado& a = de_lectura(numero_archivo);
  return a.posicion >= a.datos.size();
}

void escribir_en_archivo(int numero_archivo, std::string_view bytes) {
  archivo_numerado& a = abierto(numero_archivo);
  if (a.modo == modo_apertura::lectura) parada_por_error(54);
  a.salida.append(bytes);
  if (a.salida.size() >= tamaño_buffer) {
    if (int error = vaciar(a)) parada_por_error(error);
  }
}

namespace {

constexpr char cr = '\r', lf = '\n', comilla = '"';

void saltar_blancos(const std::string& d, std::size_t& i) {
  while (i < d.size() && d[i] == ' ') ++i;
}

// After a value: blanks (unless it ended at a comma), then one comma or one
// CR with the LF directly after it.
void consumir_separador(const std::string& d, std::size_t& i, bool termino_en_coma) {
  if (!termino_en_coma) saltar_blancos(d, i);
  if (i >= d.size()) return;
  if (d[i] == ',') {
    ++i;
  } else if (d[i] == cr) {
    ++i;
    if (i < d.size() && d[i] == lf) ++i;
  }
}

void inicio_de_valor(archivo_numerado& a) {
  saltar_blancos(a.datos, a.posicion);
  if (a.posicion >= a.datos.size()) parada_por_error(62);
}

// The bytes of the next numeric value, up to a comma, a blank, a CR (unless
// it follows line feeds) or the end; the position moves past its separator.
struct valor_crudo {
  std::string_view bytes;
  bool con_nulos = false;
  bool simple = true;  // only digits, point, minus and "E": the common file form
  bool puede_fallar = false;  // an exponent, a type mark or a base prefix
};

// The bytes of a number by class: the common ones (digits, point, minus)
// need no look at all.
enum clase_byte : unsigned char { comun, exponente, riesgo, fin_valor, retorno, salto, nulo, otro };

constexpr std::array<clase_byte, 256> clases = [] {
  std::array<clase_byte, 256> t{};
  t.fill(otro);
  for (int c = '0'; c <= '9'; ++c) t[c] = comun;
  t['.'] = t['-'] = comun;
  t['E'] = exponente;
  t['e'] = t['D'] = t['d'] = t['%'] = t['&'] = riesgo;
  t[','] = t[' '] = fin_valor;
  t['\r'] = retorno;
  t['\n'] = salto;
  t[0] = nulo;
  return t;
}();

valor_crudo delimitar_numero(archivo_numerado& a) {
  inicio_de_valor(a);
  const std::string& d = a.datos;
  const std::size_t n = d.size();
  std::size_t i = a.posicion;
  const std::size_t inicio = i;
  valor_crudo v;
  bool tras_lf = false;
  for (; i < n; ++i) {
    const clase_byte k = clases[static_cast<unsigned char>(d[i])];
    if (k == comun) {
      tras_lf = false;
      continue;
    }
    if (k == exponente) {
      tras_lf = false;
      v.puede_fallar = true;
      continue;
    }
    if (k == fin_valor || (k == retorno && !tras_lf)) break;
    tras_lf = k == salto || (k == retorno && tras_lf);
    v.puede_fallar |= k == riesgo;
    v.con_nulos |= k == nulo;
    v.simple = false;
  }
  v.bytes = std::string_view(d.data() + inicio, i - inicio);
  // More digits than a single can hold may overflow too.
  if (v.bytes.size() > 38) v.puede_fallar = true;
  consumir_separador(d, i, i < n && d[i] == ',');
  a.posicion = i;
  return v;
}

// The number of a value in the common form, converted directly; false when
// the value needs the whole number syntax (a sign "+", "D", a type mark,
// blanks inside, no digits, a value out of range...).
bool convertir_directo(std::string_view b, precision p, double& valor) {
  if (b.empty() || b.size() > 64) return false;
  const char* fin = b.data() + b.size();
  if (p == precision::simple) {
    float f = 0;
    auto r = std::from_chars(b.data(), fin, f);
    if (r.ec != std::errc() || r.ptr != fin) return false;
    valor = double(f);
  } else {
    auto r = std::from_chars(b.data(), fin, valor);
    if (r.ec != std::errc() || r.ptr != fin) return false;
  }
  if (valor == 0) valor = 0.0;  // never a negative zero
  return true;
}

double convertir_valor(const valor_crudo& v, precision p) {
  double valor = 0;
  if (v.simple && convertir_directo(v.bytes, p, valor)) return valor;
  if (!v.con_nulos) return leer_numero(v.bytes, p);
  std::string limpio;
  for (char c : v.bytes)
    if (c != 0) limpio += c;
  return leer_numero(limpio, p);
}

// The bytes of the next text value; `texto` receives it when not null.
void delimitar_texto(archivo_numerado& a, std::string* texto) {
  inicio_de_valor(a);
  const std::string& d = a.datos;
  std::size_t i = a.posicion;
  bool en_coma = false;
  if (d[i] == comilla) {
    const std::size_t inicio = ++i;
    while (i < d.size() && d[i] != comilla) ++i;
    if (texto) {
      texto->assign(d, inicio, i - inicio);
      std::erase(*texto, '\0');
    }
    if (i < d.size()) ++i;  // the closing quote
  } else {
    const std::size_t inicio = i;
    bool tras_lf = false, limpio = true;
    for (; i < d.size(); ++i) {
      const char c = d[i];
      if (c == ',') break;
      if (c == cr && !tras_lf) break;
      tras_lf = c == lf || (c == cr && tras_lf);
      if (c == lf || c == cr || c == 0) limpio = false;
    }
    en_coma = i < d.size() && d[i] == ',';
    if (texto) {
      if (limpio) {
        texto->assign(d, inicio, i - inicio);
      } else {
        texto->clear();
        for (std::size_t k = inicio; k < i; ++k)
          if (d[k] != lf && d[k] != cr && d[k] != 0) *texto += d[k];
      }
      auto ultimo = texto->find_last_not_of(' ');
      texto->resize(ultimo == std::string::npos ? 0 : ultimo + 1);
    }
  }
  if (texto) {
    auto primero = texto->find_first_not_of(" \t\n");
    texto->erase(0, primero == std::string::npos ? texto->size() : primero);
  }
  consumir_separador(d, i, en_coma);
  a.posicion = i;
}

}  // namespace

double leer_valor(int numero_archivo, precision p) {
  return convertir_valor(delimitar_numero(de_lectura(numero_archivo)), p);
}

void saltar_valor(int numero_archivo, precision p) {
  valor_crudo v = delimitar_numero(de_lectura(numero_archivo));
  if (v.puede_fallar) convertir_valor(v, p);
}

std::string leer_valor_texto(int numero_archivo) {
  std::string texto;
  delimitar_texto(de_lectura(numero_archivo), &texto);
  return texto;
}

void saltar_valor_texto(int numero_archivo) {
  delimitar_texto(de_lectura(numero_archivo), nullptr);
}
