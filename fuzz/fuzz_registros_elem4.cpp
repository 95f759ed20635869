// Fuzzing the record reader of menu choices 1 and 3: the first byte chooses
// the choice (even 1, odd 3), the rest is "elem4.txt". The whole choice runs
// in a folder of its own, through the one replace path. It may only end
// normally or with the program's own error stop; a stop changes nothing; no
// file of a replace is left; and after choice 1 every name reads back as one
// value, one per comet (as many as the lines of "mes.txt").
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogo/campos.h"
#include "corrida/herramientas.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

namespace {

const std::string previo = "previo\r\n";

void escribir(const char* nombre, const std::string& bytes) {
  std::ofstream(nombre, std::ios::binary | std::ios::trunc) << bytes;
}

std::string leer(const char* nombre) {
  std::ifstream f(nombre, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::size_t lineas(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i + 2))
    ++n;
  return n;
}

// The folder of the runs, entered for each input and left after it (the
// fuzzer's own paths are relative to where it started).
const std::string& carpeta_propia() {
  // Never destroyed: the folder is removed at exit, after static objects go.
  static const std::string* carpeta = [] {
    char plantilla[] = "/tmp/fuzz_elem4_XXXXXX";
    if (!mkdtemp(plantilla)) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(carpeta_propia(), ec);
    });
    return new std::string(plantilla);
  }();
  return *carpeta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamaño) {
  if (tamaño == 0) return 0;
  static const int origen = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (origen < 0 || chdir(carpeta_propia().c_str()) != 0) std::abort();
  // A failure goes back first, so that the fuzzer keeps the input where it
  // started.
  auto fallo = [] {
    if (fchdir(origen) == 0) __builtin_trap();
    std::abort();
  };
  const bool opcion_1 = (datos[0] & 1) == 0;
  escribir("elem4.txt", std::string(reinterpret_cast<const char*>(datos) + 1, tamaño - 1));
  for (const char* n : {"nombre.txt", "mes.txt", "magnitud.txt"}) escribir(n, previo);

  // The notes on standard error are not wanted here.
  int errores = dup(2), nulo = open("/dev/null", O_WRONLY);
  dup2(nulo, 2);
  usar_consola_guion("");
  int estado = ejecutar_programa(opcion_1 ? preparar_base_datos : adaptar_elem4);
  usar_consola_real();
  dup2(errores, 2);
  close(errores);
  close(nulo);

  if (estado != 0 && estado != 1) fallo();
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string n = e.path().filename().string();
    if (n.find(".nuevo-") != std::string::npos || n.find(".viejo-") != std::string::npos ||
        n.find(".ausente-") != std::string::npos)
      fallo();
  }
  if (estado == 1) {
    if (leer("magnitud.txt") != previo) fallo();
    if (opcion_1 && (leer("nombre.txt") != previo || leer("mes.txt") != previo)) fallo();
  } else if (opcion_1) {
    const std::string mes = leer("mes.txt");
    if (mes.empty() || std::size_t(valores_de_texto(archivo_nombre)) != lineas(mes)) fallo();
  }
  if (fchdir(origen) != 0) std::abort();
  return 0;
}
