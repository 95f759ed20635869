// The zone files a command takes: every zone of the system's database, and
// none that is cut short or damaged (which the C library would take
// silently as UTC).
#include "sesion/zona_horaria.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "comun/apoyo.h"

using namespace sesion;

namespace {

// TZ and TZDIR of the test process, given back when the test ends.
class entorno_de_zonas {
 public:
  entorno_de_zonas() : tz_(leer("TZ")), tzdir_(leer("TZDIR")) {}
  ~entorno_de_zonas() {
    poner("TZ", tz_);
    poner("TZDIR", tzdir_);
    tzset();
  }

 private:
  static std::optional<std::string> leer(const char* n) {
    const char* v = std::getenv(n);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void poner(const char* n, const std::optional<std::string>& v) {
    if (v)
      ::setenv(n, v->c_str(), 1);
    else
      ::unsetenv(n);
  }
  std::optional<std::string> tz_, tzdir_;
};

const std::filesystem::path sistema = "/usr/share/zoneinfo";

TEST(FallosZonaHoraria, CadaZonaDelSistemaSeTomaYNingunaCortada) {
  if (!std::filesystem::exists(sistema / "Europe" / "Madrid")) GTEST_SKIP() << "no tzdata";
  entorno_de_zonas entorno;
  ::unsetenv("TZDIR");
  int zonas = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(sistema)) {
    if (!e.is_regular_file() || apoyo::leer_bytes(e.path()).substr(0, 4) != "TZif") continue;
    const std::string nombre = e.path().lexically_relative(sistema).string();
    if (nombre.find_first_of(" \t:,") != std::string::npos) continue;
    zona_horaria z;
    EXPECT_EQ(elegir_zona(nombre, z), "") << nombre;
    ++zonas;
  }
  EXPECT_GT(zonas, 300);

  // Europe/Madrid (a file of version 2 or later) cut after its header, in
  // its first block, in its second and before its footer's last LF; and a
  // header whose counts say more than the file holds.
  apoyo::carpeta_temporal carpeta;
  const std::string entera = apoyo::leer_bytes(sistema / "Europe" / "Madrid");
  ASSERT_GT(entera.size(), 200u);
  std::filesystem::create_directory("Europe");
  ::setenv("TZDIR", carpeta.ruta().c_str(), 1);
  std::string contada_de_mas = entera;
  contada_de_mas[32] = '\x7f';  // the first block's transitions, some 2^30
  for (const std::string& mala :
       {entera.substr(0, 44), entera.substr(0, 100), entera.substr(0, entera.size() / 2),
        entera.substr(0, entera.size() - 1), contada_de_mas}) {
    apoyo::escribir_bytes("Europe/Madrid", mala);
    zona_horaria z;
    EXPECT_NE(elegir_zona("Europe/Madrid", z).find("archivo de zona cortado o da\u00f1ado"),
              std::string::npos)
        << mala.size();
  }
  apoyo::escribir_bytes("Europe/Madrid", entera);
  zona_horaria z;
  EXPECT_EQ(elegir_zona("Europe/Madrid", z), "");
  // Taken: the C library reads it (CET in January, an hour east of UTC).
  const hora_civil h = hora_en_zona(1800000000);  // 2027-01-15T08:00:00Z
  EXPECT_EQ(h.desfase_segundos, 3600);
  EXPECT_EQ(h.abreviatura, "CET");
}

}  // namespace
