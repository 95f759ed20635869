#include "dibujo/archivo_estrellas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

#include "cielo/constantes.h"
#include "dibujo/proyeccion.h"
#include "sesion/propios.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace cielo;

namespace dibujo {

namespace {

// The file's constants, as scripts/derivar_tycho2.py writes them.
constexpr char magia[8] = {'E', 'F', 'E', 'T', 'Y', 'C', '2', '\0'};
constexpr std::uint32_t version_archivo = 2;
constexpr std::uint32_t capas_maximas = 16;
constexpr std::uint32_t bandas = 180;       // of one degree of declination, south first
constexpr std::size_t bytes_cabecera = 32;  // the magic and six counts, before the layers' limits
constexpr std::size_t bytes_estrella = 10;  // x, y, pm_ar, pm_dec, V
constexpr double unidades_celda = 65536;    // of a cell's width and height
constexpr std::size_t texto_maximo = 8192;  // the leading text, NUL included
constexpr double mas_por_grado = 3.6e6;     // milliarcseconds
// The largest proper motion of the file, arcseconds a year: Barnard's star
// (pmRA -799, pmDE 10277 mas/yr): 10.31.
constexpr double movimiento_maximo = 10.4;

std::uint32_t leer_u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t leer_u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::int16_t leer_i16(const unsigned char* p) { return std::int16_t(leer_u16(p)); }

std::string danado(const std::string& ruta, const std::string& motivo) {
  return "el archivo de estrellas " + citado(ruta) + " est\u00e1 da\u00f1ado (" + motivo + ")";
}

[[noreturn]] void ilegible(const std::string& ruta) {
  throw estrellas_ilegibles("no se puede leer el archivo de estrellas " + citado(ruta));
}

// `n` bytes at `desde` of the open file `f`; false when the file ends first.
bool leer_trozo(std::ifstream& f, std::uint64_t desde, std::size_t n,
                std::vector<unsigned char>& v) {
  v.resize(n);
  f.seekg(std::streamoff(desde));
  f.read(reinterpret_cast<char*>(v.data()), std::streamsize(n));
  return f && std::size_t(f.gcount()) == n;
}

std::ifstream abrir(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) ilegible(ruta);
  return f;
}

// The runs of consecutive cells of a band of `n` cells whose right
// ascensions meet [ar0 - ancho, ar0 + ancho].
std::vector<std::pair<std::uint32_t, std::uint32_t>> tramos_de_celdas(std::uint32_t n, double ar0,
                                                                      double ancho) {
  if (ancho >= 180) return {{0, n - 1}};
  const double paso = 360.0 / n;
  const auto celda = [&](double ar) {
    return std::min(n - 1, std::uint32_t(std::floor(en_360(ar) / paso)));
  };
  const std::uint32_t a = celda(ar0 - ancho), b = celda(ar0 + ancho);
  if (a <= b) return {{a, b}};
  return {{a, n - 1}, {0, b}};
}

// The place of a star moved `anos` years by its proper motion (mas/yr, the
// first times cos dec) along the sphere: the direction plus the motion on
// the tangent plane, made unit again.
vector3 movida(double ar, double dec, double pm_ar, double pm_dec, double anos) {
  const double a = en_radianes(ar), d = en_radianes(dec);
  const double ka = en_radianes(pm_ar * anos / mas_por_grado),
               kd = en_radianes(pm_dec * anos / mas_por_grado);
  const double sa = std::sin(a), ca = std::cos(a), sd = std::sin(d), cd = std::cos(d);
  const vector3 v{cd * ca - ka * sa - kd * sd * ca, cd * sa + ka * ca - kd * sd * sa, sd + kd * cd};
  const double n = std::sqrt(escalar(v, v));
  return {v.x / n, v.y / n, v.z / n};
}

}  // namespace

// Eight bytes a step ("slicing by 8"): table k gives the CRC of a byte
// followed by k zero bytes, so eight lookups fold eight bytes at once.
std::uint32_t crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t n) {
  using tablas_crc = std::array<std::array<std::uint32_t, 256>, 8>;
  static const tablas_crc t = [] {
    tablas_crc t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
      for (std::uint32_t i = 0; i < 256; ++i)
        t[k][i] = t[0][t[k - 1][i] & 0xFF] ^ (t[k - 1][i] >> 8);
    return t;
  }();
  crc = ~crc;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint32_t a = crc ^ leer_u32(bytes + i), b = leer_u32(bytes + i + 4);
    crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^
          t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
  }
  for (; i < n; ++i) crc = t[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

indice_estrellas abrir_estrellas(const std::string& ruta) {
  std::ifstream f = abrir(ruta);
  indice_estrellas x;
  x.ruta = ruta;
  f.seekg(0, std::ios::end);
  const std::uint64_t tamaño = std::uint64_t(std::streamoff(f.tellg()));
  if (!f) ilegible(ruta);
  std::vector<unsigned char> v;
  if (!leer_trozo(f, 0, std::size_t(std::min<std::uint64_t>(tamaño, texto_maximo)), v))
    ilegible(ruta);
  const auto nul = std::find(v.begin(), v.end(), '\0');
  if (nul == v.end()) throw estrellas_ilegibles(danado(ruta, "no es un archivo de estrellas"));
  const std::size_t texto = (std::size_t(nul - v.begin()) + 1 + 7) / 8 * 8;
  if (!leer_trozo(f, 0, texto + bytes_cabecera, v) ||
      std::memcmp(v.data() + texto, magia, sizeof magia) != 0)
    throw estrellas_ilegibles(danado(ruta, "no es un archivo de estrellas"));
  const unsigned char* h = v.data() + texto + sizeof magia;
  if (leer_u32(h) != version_archivo)
    throw estrellas_ilegibles(danado(ruta, "versi\u00f3n " + std::to_string(leer_u32(h))));
  const std::uint32_t n_bandas = leer_u32(h + 4), celdas = leer_u32(h + 8);
  x.estrellas = leer_u32(h + 12);
  x.magnitud_maxima = double(std::int32_t(leer_u32(h + 16))) / 100;
  const std::uint32_t capas = leer_u32(h + 20);
  if (n_bandas != bandas || celdas > 1u << 20 || x.estrellas > 1u << 28 || capas < 1 ||
      capas > capas_maximas)
    throw estrellas_ilegibles(danado(ruta, "cabecera alterada"));
  x.celdas_total = celdas;
  const std::size_t cabecera = bytes_cabecera + 4 * std::size_t(capas) + 4;
  if (!leer_trozo(f, 0, texto + cabecera, v)) throw estrellas_ilegibles(danado(ruta, "cortado"));
  for (std::uint32_t k = 0; k < capas; ++k)
    x.topes_capas.push_back(std::int32_t(leer_u32(v.data() + texto + bytes_cabecera + 4 * k)));
  const std::uint32_t crc_indice = leer_u32(v.data() + texto + cabecera - 4);
  const std::uint64_t zonas = std::uint64_t(capas) * celdas;
  const std::uint64_t bytes_indice = 2ull * n_bandas + 4ull * (2 * zonas + 1);
  x.desde_registros = texto + cabecera + bytes_indice;
  std::uint32_t crc = crc32(0, v.data(), texto + cabecera - 4);
  if (!leer_trozo(f, texto + cabecera, std::size_t(bytes_indice), v))
    throw estrellas_ilegibles(danado(ruta, "cortado"));
  if (crc32(crc, v.data(), v.size()) != crc_indice)
    throw estrellas_ilegibles(danado(ruta, "cabecera o \u00edndice alterados"));
  if (tamaño != x.desde_registros + std::uint64_t(x.estrellas) * bytes_estrella)
    throw estrellas_ilegibles(danado(ruta, "cortado o alargado"));
  const unsigned char* p = v.data();
  x.primera_celda.push_back(0);
  for (std::uint32_t b = 0; b < n_bandas; ++b, p += 2) {
    x.celdas.push_back(leer_u16(p));
    x.primera_celda.push_back(x.primera_celda.back() + x.celdas.back());
  }
  for (std::uint64_t z = 0; z <= zonas; ++z, p += 4) x.inicios.push_back(leer_u32(p));
  for (std::uint64_t z = 0; z < zonas; ++z, p += 4) x.crc.push_back(leer_u32(p));
  // The CRC passed: what is left to check is that the writer wrote sense.
  if (x.primera_celda.back() != celdas || x.inicios.front() != 0 ||
      x.inicios.back() != x.estrellas || !std::is_sorted(x.inicios.begin(), x.inicios.end()) ||
      std::count(x.celdas.begin(), x.celdas.end(), 0) ||
      !std::is_sorted(x.topes_capas.begin(), x.topes_capas.end()))
    throw estrellas_ilegibles(danado(ruta, "\u00edndice incoherente"));
  return x;
}

const indice_estrellas& estrellas_del_programa() {
  static std::mutex cerrojo;
  static std::optional<indice_estrellas> abierto;
  const std::lock_guard<std::mutex> l(cerrojo);
  if (!abierto) abierto = abrir_estrellas(ruta_propia(archivo_de_estrellas));
  return *abierto;
}

std::string error_de_estrellas() {
  try {
    estrellas_del_programa();
    return "";
  } catch (const estrellas_ilegibles& e) {
    return e.what();
  }
}

std::vector<estrella_catalogo> estrellas_en_casquete(const indice_estrellas& x, double ar0,
                                                     double dec0, double radio, double limite,
                                                     double anos) {
  std::vector<estrella_catalogo> v;
  const long limite_centesimas = std::lround(std::floor(limite * 100 + 1e-6));
  // The zones read reach as far as a star may have moved into the cap.
  const double r = std::min(radio + movimiento_maximo * std::abs(anos) / 3600 + 1e-3, 180.0);
  const double coseno_radio = std::cos(en_radianes(std::min(radio, 180.0)));
  const vector3 centro = direccion_de(ar0, dec0);
  // The right ascensions a cap that holds no pole spans, either side of ar0.
  const bool con_polo = dec0 + r >= 90 || dec0 - r <= -90;
  const double ancho = con_polo
                           ? 180
                           : en_grados(std::asin(std::min(
                                 1.0, std::sin(en_radianes(r)) / std::cos(en_radianes(dec0)))));
  const int desde = std::max(0, int(std::floor(dec0 - r + 90)));
  const int hasta = std::min(int(bandas) - 1, int(std::floor(dec0 + r + 90)));
  std::ifstream f = abrir(x.ruta);
  std::vector<unsigned char> bytes;
  for (std::size_t capa = 0; capa < x.topes_capas.size(); ++capa) {
    // A layer's stars are all fainter than the layer before reaches.
    if (capa > 0 && x.topes_capas[capa - 1] >= limite_centesimas) break;
    const std::uint32_t desde_capa = std::uint32_t(capa) * x.celdas_total;
    for (int b = desde; b <= hasta; ++b) {
      const std::uint32_t n = x.celdas[std::size_t(b)];
      const double paso = 360.0 / n;
      const std::uint32_t celda_0 = desde_capa + x.primera_celda[std::size_t(b)];
      for (const auto& [c0, c1] : tramos_de_celdas(n, ar0, ancho)) {
        const std::uint32_t e0 = x.inicios[celda_0 + c0], e1 = x.inicios[celda_0 + c1 + 1];
        if (!leer_trozo(f, x.desde_registros + std::uint64_t(e0) * bytes_estrella,
                        std::size_t(e1 - e0) * bytes_estrella, bytes)) {
          if (f.bad()) ilegible(x.ruta);
          throw estrellas_ilegibles(danado(x.ruta, "cortado"));
        }
        for (std::uint32_t c = celda_0 + c0; c <= celda_0 + c1; ++c) {
          const unsigned char* p = bytes.data() + std::size_t(x.inicios[c] - e0) * bytes_estrella;
          const std::size_t cuantas = x.inicios[c + 1] - x.inicios[c];
          if (crc32(0, p, cuantas * bytes_estrella) != x.crc[c])
            throw estrellas_ilegibles(danado(x.ruta, "zona " + std::to_string(c) + " alterada"));
          const double ar_celda = (c - celda_0) * paso;
          for (std::size_t k = 0; k < cuantas; ++k, p += bytes_estrella) {
            const long centesimas = leer_i16(p + 8);
            if (centesimas > limite_centesimas) break;  // brightest first
            const double ar = ar_celda + (leer_u16(p) + 0.5) / unidades_celda * paso;
            const double dec = b - 90 + (leer_u16(p + 2) + 0.5) / unidades_celda;
            estrella_catalogo e;
            e.d = movida(ar, dec, leer_i16(p + 4), leer_i16(p + 6), anos);
            if (escalar(e.d, centro) < coseno_radio) continue;
            e.ar_grados = en_360(en_grados(std::atan2(e.d.y, e.d.x)));
            e.dec_grados = en_grados(std::asin(std::clamp(e.d.z, -1.0, 1.0)));
            e.magnitud = double(centesimas) / 100;
            v.push_back(e);
          }
        }
      }
    }
  }
  std::sort(v.begin(), v.end(), [](const estrella_catalogo& a, const estrella_catalogo& b) {
    return a.dec_grados < b.dec_grados;
  });
  return v;
}

double anos_desde_j2000(double dia_juliano) {
  return (dia_juliano - dia_juliano_j2000) / (dias_por_siglo / 100);
}

}  // namespace dibujo
