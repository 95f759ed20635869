#include "observador/lugar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "observador/ciudades.h"
#include "sesion/entorno.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace cielo;

namespace observador {

namespace {

// The marks that may follow degrees, minutes and seconds (UTF-8), each
// read as a blank.
constexpr std::string_view marcas[] = {"\u00b0", "\u00ba", "\u2032", "\u2033", "'", "\""};

std::string sin_marcas(std::string t) {
  for (std::string_view m : marcas)
    for (std::size_t p; (p = t.find(m)) != std::string::npos;) t.replace(p, m.size(), 1, ' ');
  return t;
}

std::vector<std::string> palabras(const std::string& t) {
  std::vector<std::string> p;
  for (char c : t)
    if (c == ' ' || c == '\t')
      p.emplace_back();
    else if (p.empty())
      p.emplace_back(1, c);
    else
      p.back().push_back(c);
  // Runs of blanks leave empty words, removed here, so callers may look at the first character of
  // a word.
  p.erase(std::remove(p.begin(), p.end(), std::string()), p.end());
  return p;
}

// The plausible heights of a site, metres: from below the Dead Sea's shore
// to above the highest summit.
constexpr double altura_minima_m = -500, altura_maxima_m = 10000;

struct eje {
  const char* nombre;                     // "la latitud"
  std::string_view positivas, negativas;  // hemisphere letters
  double maximo;                          // degrees
};
constexpr eje latitud{"la latitud", "Nn", "Ss", 90};
constexpr eje longitud{"la longitud", "Ee", "OoWw", 180};

// One angle of the site in degrees; the reason it is not, or empty.
std::string leer_angulo(const std::string& texto, const eje& e, double& grados) {
  // Marks go before the trim, so that a hemisphere letter, if there is one, is the last character.
  std::string t = recortar(sin_marcas(texto));
  const std::string cita = std::string(e.nombre) + " '" + recortar(texto) + "'";
  double signo = 1;
  bool con_letra = false;
  if (!t.empty() && (e.positivas.find(t.back()) != std::string_view::npos ||
                     e.negativas.find(t.back()) != std::string_view::npos)) {
    signo = e.negativas.find(t.back()) != std::string_view::npos ? -1 : 1;
    con_letra = true;
    t = recortar(t.substr(0, t.size() - 1));
  }
  std::vector<std::string> partes = palabras(t);
  if (partes.empty() || partes.size() > 3)
    return cita + " no es GRADOS[ MINUTOS[ SEGUNDOS]][ " + std::string(1, e.positivas[0]) + "|" +
           std::string(1, e.negativas[0]) + "]";
  if (partes[0].front() == '-' || partes[0].front() == '+') {
    if (con_letra) return cita + " lleva signo y letra de hemisferio";
    // The sign is kept apart from the degrees and applied to the whole sum. "-0 30" thus gives
    // -0.5, where a sign read with the 0 would be lost.
    if (partes[0].front() == '-') signo = -signo;
    partes[0].erase(0, 1);
  }
  static const char* const nombres[] = {"los grados", "los minutos", "los segundos"};
  double valor = 0, escala = 1;
  // The scale runs 1, 1/60, 1/3600. "33 52 S" adds 33 and 52/60 to 33.8667, and the letter makes
  // it -33.8667.
  for (std::size_t k = 0; k < partes.size(); ++k, escala /= 60) {
    double v = 0;
    // The leading sign has been removed by now, so one found here is a second sign or belongs to
    // the minutes or seconds.
    if (!leer_numero_estricto(partes[k], v) || partes[k].front() == '-' || partes[k].front() == '+')
      return cita + ": " + nombres[k] + " '" + partes[k] + "' no son un n\u00famero sin signo";
    if (k > 0 && v >= 60) return cita + ": " + nombres[k] + " deben estar entre 0 y 60";
    valor += v * escala;
  }
  grados = signo * valor;
  // Tested on the full sum, so "90 1" fails as a latitude although its degrees alone would pass.
  if (std::fabs(grados) > e.maximo)
    return std::string(e.nombre) + " debe estar entre -" + std::to_string(int(e.maximo)) + " y " +
           std::to_string(int(e.maximo));
  return "";
}

std::string leer_coordenadas(const std::string& t, sitio& s) {
  std::vector<std::string> partes{""};
  for (char c : t)
    if (c == ',')
      partes.emplace_back();
    else
      partes.back().push_back(c);
  if (partes.size() < 2 || partes.size() > 3)
    return "'" + t + "' no es LAT,LON[,ALTURA_M] (grados y metros)";
  // Filled apart from `s`, so a failure halfway leaves the caller's site as it was. Without a
  // third part the height keeps the default of sitio.
  sitio leido;
  if (std::string e = leer_angulo(partes[0], latitud, leido.latitud); !e.empty()) return e;
  if (std::string e = leer_angulo(partes[1], longitud, leido.longitud); !e.empty()) return e;
  if (partes.size() == 3 && !leer_numero_estricto(recortar(partes[2]), leido.altura))
    return "la altura '" + partes[2] + "' no es un n\u00famero de metros";
  // Written as a negated range so that a NaN is refused as well.
  if (!(leido.altura >= altura_minima_m && leido.altura <= altura_maxima_m))
    return "la altura debe estar entre -500 y 10000 metros";
  s = leido;
  return "";
}

// The largest list of sites read, bytes: a few thousand lines of sites.
constexpr off_t tamaño_maximo_lugares = 1 << 20;

// The UTF-8 byte-order mark an editor may put before the first line.
constexpr std::string_view marca_de_orden = "\xEF\xBB\xBF";

// The whole list of sites at `ruta` into `texto`: a regular file (never a
// device or a FIFO, which could block or never end) of at most
// `tamaño_maximo_lugares`, its byte-order mark dropped. Empty, or why it is
// not read; `abierto` false when it cannot even be opened (a missing list).
std::string leer_lugares(const std::string& ruta, std::string& texto, bool& abierto) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  abierto = fd >= 0;
  if (fd < 0) return "no se puede leer " + ruta;
  struct stat st {};
  std::string motivo;
  if (fstat(fd, &st) != 0)
    motivo = "no se puede leer " + ruta;
  else if (!S_ISREG(st.st_mode))
    motivo = ruta + " no es un archivo normal";
  else if (st.st_size > tamaño_maximo_lugares)
    motivo = ruta + " pasa de 1 MB";
  char buf[4096];
  ssize_t n = 0;
  while (motivo.empty() && (n = ::read(fd, buf, sizeof buf)) > 0) {
    texto.append(buf, static_cast<std::size_t>(n));
    if (texto.size() > static_cast<std::size_t>(tamaño_maximo_lugares))
      motivo = ruta + " pasa de 1 MB";
  }
  if (motivo.empty() && n < 0) motivo = "no se puede leer " + ruta;
  ::close(fd);
  if (texto.starts_with(marca_de_orden)) texto.erase(0, marca_de_orden.size());
  return motivo;
}

// Where a name was looked for and not found: "'x' no es LAT,LON[,ALTURA_M]
// ni un lugar de RUTA ni una ciudad de TABLA"; `lista` says where the list is
// and why it was not read, when it was not; `tabla_no_leida`, why the table
// of cities was not (empty: it was read).
std::string no_encontrado(const std::string& nombre, const std::string& lista,
                          const std::string& tabla_no_leida) {
  return "'" + nombre + "' no es LAT,LON[,ALTURA_M] ni un lugar de " + lista +
         " ni una ciudad de " + ruta_de_ciudades() +
         (tabla_no_leida.empty() ? "" : " (" + tabla_no_leida + ")");
}

// The principal city of a time zone named `nombre`, else where it was
// looked for.
std::string ciudad_o(const std::string& nombre, sitio& s, std::string* zona,
                     const std::string& lista) {
  std::string no_leida;
  std::optional<ciudad_de_zona> c = buscar_ciudad(nombre, &no_leida);
  if (!c) return no_encontrado(nombre, lista, no_leida);
  s = c->lugar;
  if (zona) *zona = c->zona;
  return "";
}

std::string lugar_por_nombre(const std::string& nombre, sitio& s, std::string* zona) {
  const std::string ruta = ruta_de_lugares();
  if (ruta.empty())
    return ciudad_o(nombre, s, zona,
                    "lugares.txt (ni XDG_CONFIG_HOME ni HOME son rutas absolutas)");
  std::string texto;
  bool abierto = false;
  if (std::string e = leer_lugares(ruta, texto, abierto); !e.empty())
    return abierto ? "no se puede buscar '" + nombre + "': " + e
                   : ciudad_o(nombre, s, zona,
                              ruta + (::access(ruta.c_str(), F_OK) != 0 && errno == ENOENT
                                          ? " (no existe)"
                                          : " (no se puede leer)"));
  std::istringstream f(texto);
  int numero = 0;
  for (std::string linea; std::getline(f, linea);) {
    ++numero;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::string t = recortar(linea);
    if (t.empty() || t.front() == '#') continue;
    std::size_t blanco = t.find_first_of(" \t");
    if (t.substr(0, blanco) != nombre) continue;
    if (blanco == std::string::npos)
      return ruta + ", l\u00ednea " + std::to_string(numero) + ": falta LAT,LON";
    std::string e = leer_coordenadas(recortar(t.substr(blanco + 1)), s);
    return e.empty() ? e : ruta + ", l\u00ednea " + std::to_string(numero) + ": " + e;
  }
  return ciudad_o(nombre, s, zona, ruta);
}

// Whether `texto` reads as coordinates: its first part (to the first comma),
// without the marks of degrees, minutes and seconds and a hemisphere letter
// after it, holds a digit and nothing but digits, blanks, signs and points.
// "40.4N,3.7W" and "40" do; "silla2", "La Silla,2400" and "Madrid" do not.
bool parece_coordenadas(const std::string& texto) {
  std::string t = recortar(sin_marcas(texto.substr(0, texto.find(','))));
  if (!t.empty() && std::string_view("NnSsEeOoWw").find(t.back()) != std::string_view::npos)
    t.pop_back();
  const bool con_cifra =
      std::any_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  return con_cifra && std::all_of(t.begin(), t.end(), [](char c) {
           return (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '.' || c == '+' ||
                  c == '-';
         });
}

}  // namespace

std::string ruta_de_lugares() {
  const std::string base = carpeta_xdg("XDG_CONFIG_HOME", ".config");
  return base.empty() ? "" : base + "/efemerides/lugares.txt";
}

std::string leer_lugar(const std::string& texto, sitio& s, std::string* zona) {
  const std::size_t coma = texto.find(',');
  const std::string nombre = recortar(texto.substr(0, coma));
  if (nombre.empty() || parece_coordenadas(texto)) return leer_coordenadas(texto, s);
  double altura = 0;
  if (coma != std::string::npos) {
    const std::string dada = recortar(texto.substr(coma + 1));
    if (!leer_numero_estricto(dada, altura))
      return "la altura '" + dada + "' de '" + nombre + "' no es un n\u00famero de metros";
    if (!(altura >= altura_minima_m && altura <= altura_maxima_m))
      return "la altura debe estar entre -500 y 10000 metros";
  }
  sitio leido;
  std::string z;
  if (std::string e = lugar_por_nombre(nombre, leido, &z); !e.empty()) return e;
  if (coma != std::string::npos) leido.altura = altura;
  s = leido;
  if (zona) *zona = z;
  return "";
}

}  // namespace observador
