// Fuzzing the charts' star file: the input is the file after its leading
// text (the header, the index and the records), written to a temporary
// file with its CRCs made right where the header and index can be found, so
// that the layout's own checks are reached, then opened and read about
// three places. Only estrellas_ilegibles may come out, and every star read
// is a place on the sphere to the limit asked.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dibujo/archivo_estrellas.h"

using namespace dibujo;

namespace {

constexpr char texto[] = "# prueba\n\0\0\0\0\0\0";  // 16 bytes: the text, its NUL, padding

std::uint32_t u32(const std::string& b, std::size_t i) {
  return std::uint32_t(std::uint8_t(b[i])) | std::uint32_t(std::uint8_t(b[i + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[i + 2])) << 16 | std::uint32_t(std::uint8_t(b[i + 3])) << 24;
}

void poner_u32(std::string& b, std::size_t i, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[i + std::size_t(k)] = char(v >> (8 * k));
}

std::uint32_t crc_de(const std::string& b, std::size_t desde, std::size_t n, std::uint32_t c = 0) {
  return crc32(c, reinterpret_cast<const unsigned char*>(b.data()) + desde, n);
}

// The CRCs of `b` (the whole file) made right, as far as its counts allow.
void arreglar(std::string& b) {
  const std::size_t h = sizeof texto - 1;
  if (b.size() < h + 32) return;
  const std::uint64_t bandas = u32(b, h + 12), celdas = u32(b, h + 16), capas = u32(b, h + 28);
  if (bandas > 1000 || celdas > 100000 || capas > 16) return;
  const std::size_t cabecera = 32 + 4 * capas + 4, zonas = capas * celdas;
  const std::size_t indice = h + cabecera, bytes_indice = 2 * bandas + 4 * (2 * zonas + 1);
  if (b.size() < indice + bytes_indice) return;
  const std::size_t inicios = indice + 2 * bandas, crcs = inicios + 4 * (zonas + 1);
  const std::size_t registros = indice + bytes_indice;
  for (std::size_t z = 0; z < zonas; ++z) {
    const std::uint64_t a = u32(b, inicios + 4 * z), c = u32(b, inicios + 4 * z + 4);
    if (a <= c && registros + 10 * c <= b.size())
      poner_u32(b, crcs + 4 * z, crc_de(b, registros + 10 * a, std::size_t(10 * (c - a))));
  }
  poner_u32(b, indice - 4, crc_de(b, indice, bytes_indice, crc_de(b, 0, indice - 4)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  std::string b(texto, sizeof texto - 1);
  b.append(reinterpret_cast<const char*>(datos), tamaño);
  arreglar(b);
  char ruta[] = "/tmp/fuzz_estrellas_XXXXXX";
  const int fd = mkstemp(ruta);
  if (fd < 0) return 0;
  const bool escrito = write(fd, b.data(), b.size()) == ssize_t(b.size());
  close(fd);
  if (escrito) {
    try {
      const indice_estrellas x = abrir_estrellas(ruta);
      for (const auto& [ar, dec, radio] :
           {std::array<double, 3>{0.5, 0.5, 2}, std::array<double, 3>{359.5, 89.5, 5},
            std::array<double, 3>{120, -30, 60}})
        for (const estrella_catalogo& e : estrellas_en_casquete(x, ar, dec, radio, 9, 27))
          if (!(e.magnitud <= 9) || !(e.ar_grados >= 0 && e.ar_grados < 360) ||
              !(std::abs(e.dec_grados) <= 90))
            __builtin_trap();
    } catch (const estrellas_ilegibles&) {
    }
  }
  unlink(ruta);
  return 0;
}
