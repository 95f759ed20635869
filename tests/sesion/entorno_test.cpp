// What the commands read from the environment: the XDG base folders
// (freedesktop.org's base directory rules: a relative value is ignored) and
// whole numbers.
#include "sesion/entorno.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

using namespace sesion;

namespace {

// Sets a variable (or unsets it with nullptr) for one test.
void poner(const char* nombre, const char* valor) {
  if (valor)
    setenv(nombre, valor, 1);
  else
    unsetenv(nombre);
}

TEST(CarpetaXdg, UnaRutaAbsolutaOLaDeHome) {
  const struct {
    const char* xdg;
    const char* casa;
    const char* esperada;
  } casos[] = {
      {"/datos", "/home/ana", "/datos"},
      {nullptr, "/home/ana", "/home/ana/.local/share"},
      {"", "/home/ana", "/home/ana/.local/share"},
      {"datos", "/home/ana", "/home/ana/.local/share"},  // relative: ignored
      {"datos", nullptr, ""},
      {nullptr, "ana", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : casos) {
    poner("XDG_DATA_HOME", c.xdg);
    poner("HOME", c.casa);
    EXPECT_EQ(carpeta_xdg("XDG_DATA_HOME", ".local/share"), c.esperada)
        << (c.xdg ? c.xdg : "(sin)") << " " << (c.casa ? c.casa : "(sin)");
  }
}

TEST(EnteroDelEntorno, UnNumeroEnteroEscritoEntero) {
  const struct {
    const char* valor;
    std::optional<long long> esperado;
  } casos[] = {
      {"4", 4},
      {"0", 0},
      {"-3", -3},
      {"9223372036854775807", 9223372036854775807},
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"4 ", std::nullopt},
      {" 8", std::nullopt},
      {"+7", std::nullopt},
      {"4x", std::nullopt},
      {"x", std::nullopt},
      {" ", std::nullopt},
      {"2.5", std::nullopt},
      {"9223372036854775808", std::nullopt},
  };
  for (const auto& c : casos) {
    poner("EFEMERIDES_PRUEBA_ENTERO", c.valor);
    EXPECT_EQ(entero_del_entorno("EFEMERIDES_PRUEBA_ENTERO"), c.esperado)
        << (c.valor ? c.valor : "(sin)");
  }
}

}  // namespace
