// Fuzzing the field-file lookup over a whole small catalogue: the input is
// the ten field files (split at the byte 0x1E; the first byte gives the
// number of comets looked up, 1 to 8), read comet by comet as a run reads
// them. Only the program's own run-time errors may come out, and the same
// catalogue must read alike in three spellings: as given, with a UTF-8
// byte-order mark before every file, and, when no file holds a CR, with
// every LF written as CR LF.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo/campos.h"
#include "catalogo/lectura_elementos.h"
#include "corrida/corrida.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

constexpr std::string_view archivos[] = {
    archivo_nombre,  archivo_peri,     archivo_nodo, archivo_inclina, archivo_campo_e,
    archivo_campo_q, archivo_magnitud, archivo_año,  archivo_mes,     archivo_dia,
};

void escribir(std::string_view nombre, const std::string& bytes) {
  if (FILE* f = std::fopen(nombre_en_disco(nombre).c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

std::string bits(double v) {
  char t[24];
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  std::snprintf(t, sizeof t, "%016llx,", static_cast<unsigned long long>(b));
  return t;
}

// What comets 1 to `cometas` read from the files `partes`: every field, or
// the error with what it names.
std::string leer_catalogo(const std::vector<std::string>& partes, int cometas) {
  for (std::size_t k = 0; k < std::size(archivos); ++k) escribir(archivos[k], partes[k]);
  elementos_cometa cometa;
  fecha_calendario fecha;
  campos_leidos leidos;  // a run's: every file read at its first lookup
  std::string visto;
  try {
    for (int n = 1; n <= cometas; ++n) {
      visto += leer_elementos(n, cometa, fecha, leidos) ? "+" : "-";
      visto += cometa.nombre + "|";
      for (double v :
           {cometa.peri, cometa.nodo, double(cometa.inclina), cometa.campo_e, cometa.campo_q,
            cometa.magnitud, fecha.año, fecha.mes, fecha.dia, cometa.dia_juliano_perihelio})
        visto += bits(v);
    }
  } catch (const error_de_ejecucion& e) {
    switch (e.codigo) {
      case llamada_ilegal:
      case desbordamiento:
      case division_por_cero:
      case tipo_incompatible:
      case fin_de_archivo_sobrepasado:
        break;
      default:
        __builtin_trap();
    }
    visto += "error " + std::to_string(e.codigo) + " " + e.detalle;
  }
  cerrar_todos();
  return visto;
}

// The catalogue's own folder for the length of one input (libFuzzer keeps
// its corpus relative to the folder it was started in).
class en_carpeta_propia {
 public:
  en_carpeta_propia() {
    static const std::string carpeta = [] {
      char plantilla[] = "/dev/shm/fuzz_catalogo_XXXXXX";
      if (!mkdtemp(plantilla)) __builtin_trap();
      return std::string(plantilla);
    }();
    if (!getcwd(anterior_, sizeof anterior_) || chdir(carpeta.c_str()) != 0) __builtin_trap();
  }
  ~en_carpeta_propia() {
    if (chdir(anterior_) != 0) __builtin_trap();
  }

 private:
  char anterior_[4096];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  if (tamaño == 0) return 0;
  en_carpeta_propia carpeta;
  usar_consola_guion("");  // warnings on standard error are collected, not shown
  const int cometas = 1 + datos[0] % 8;
  std::vector<std::string> partes(std::size(archivos));
  std::size_t k = 0;
  for (std::size_t i = 1; i < tamaño; ++i) {
    if (datos[i] == 0x1E) {
      if (++k == partes.size()) break;
      continue;
    }
    partes[k] += static_cast<char>(datos[i]);
  }
  const std::string tal_cual = leer_catalogo(partes, cometas);

  std::vector<std::string> con_marca = partes;
  // One mark is skipped; a file that already starts with one keeps it alone.
  for (std::string& p : con_marca)
    if (!p.starts_with("\xEF\xBB\xBF")) p.insert(0, "\xEF\xBB\xBF");
  if (leer_catalogo(con_marca, cometas) != tal_cual) __builtin_trap();

  bool sin_cr = true;
  for (const std::string& p : partes) sin_cr &= p.find('\r') == std::string::npos;
  if (sin_cr) {
    std::vector<std::string> con_crlf(partes.size());
    for (std::size_t j = 0; j < partes.size(); ++j)
      for (char c : partes[j]) {
        if (c == '\n') con_crlf[j] += '\r';
        con_crlf[j] += c;
      }
    if (leer_catalogo(con_crlf, cometas) != tal_cual) __builtin_trap();
  }
  usar_consola_real();
  return 0;
}
