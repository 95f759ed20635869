#include "observador/lugar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    if (partes[0].front() == '-') signo = -signo;
    partes[0].erase(0, 1);
  }
  static const char* const nombres[] = {"los grados", "los minutos", "los segundos"};
  double valor = 0, escala = 1;
  for (std::size_t k = 0; k < partes.size(); ++k, escala /= 60) {
    double v = 0;
    if (!leer_numero_estricto(partes[k], v) || partes[k].front() == '-' || partes[k].front() == '+')
      return cita + ": " + nombres[k] + " '" + partes[k] + "' no son un n\u00famero sin signo";
    if (k > 0 && v >= 60) return cita + ": " + nombres[k] + " deben estar entre 0 y 60";
    valor += v * escala;
  }
  grados = signo * valor;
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
  sitio leido;
  if (std::string e = leer_angulo(partes[0], latitud, leido.latitud); !e.empty()) return e;
  if (std::string e = leer_angulo(partes[1], longitud, leido.longitud); !e.empty()) return e;
  if (partes.size() == 3 && !leer_numero_estricto(recortar(partes[2]), leido.altura))
    return "la altura '" + partes[2] + "' no es un n\u00famero de metros";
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

// The principal city of a time zone named `nombre`, else `motivo` with the
// table of cities named.
std::string ciudad_o(const std::string& nombre, sitio& s, std::string* zona,
                     const std::string& motivo) {
  std::string no_leida;
  std::optional<ciudad_de_zona> c = buscar_ciudad(nombre, &no_leida);
  if (!c)
    return motivo + " ni una ciudad de " + ruta_de_ciudades() +
           (no_leida.empty() ? "" : " (" + no_leida + ")");
  s = c->lugar;
  if (zona) *zona = c->zona;
  return "";
}

std::string lugar_por_nombre(const std::string& nombre, sitio& s, std::string* zona) {
  const std::string ruta = ruta_de_lugares();
  if (ruta.empty())
    return ciudad_o(nombre, s, zona,
                    "'" + nombre +
                        "' no es LAT,LON, no hay lista de lugares (ni XDG_CONFIG_HOME ni HOME "
                        "son rutas absolutas)");
  std::string texto;
  bool abierto = false;
  if (std::string e = leer_lugares(ruta, texto, abierto); !e.empty())
    return abierto ? "'" + nombre + "' no es LAT,LON y " + e
                   : ciudad_o(nombre, s, zona, "'" + nombre + "' no es LAT,LON, " + e);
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
  return ciudad_o(nombre, s, zona, "no hay un lugar '" + nombre + "' en " + ruta);
}

bool sin_cifras(const std::string& t) {
  return std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ruta_de_lugares() {
  const std::string base = carpeta_xdg("XDG_CONFIG_HOME", ".config");
  return base.empty() ? "" : base + "/efemerides/lugares.txt";
}

std::string leer_lugar(const std::string& texto, sitio& s, std::string* zona) {
  const std::size_t coma = texto.find(',');
  const std::string nombre = recortar(texto.substr(0, coma));
  double altura = 0;
  const bool con_altura = coma != std::string::npos &&
                          texto.find(',', coma + 1) == std::string::npos &&
                          leer_numero_estricto(recortar(texto.substr(coma + 1)), altura);
  if (nombre.empty() || !sin_cifras(nombre) || (coma != std::string::npos && !con_altura))
    return leer_coordenadas(texto, s);
  if (con_altura && !(altura >= altura_minima_m && altura <= altura_maxima_m))
    return "la altura debe estar entre -500 y 10000 metros";
  sitio leido;
  std::string z;
  if (std::string e = lugar_por_nombre(nombre, leido, &z); !e.empty()) return e;
  if (con_altura) leido.altura = altura;
  s = leido;
  if (zona) *zona = z;
  return "";
}

}  // namespace observador
