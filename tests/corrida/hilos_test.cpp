// Whole runs on worker threads against the same runs on the run's own
// thread: every byte of the screen, the log and standard error, and the exit
// status, alike; for plain runs and for every way a run stops at a comet in
// the middle of the catalogue.
#include "sesion/hilos.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apoyo_corrida.h"
#include "corrida/corrida.h"
#include "corrida/programa.h"

namespace {

using namespace apoyo_corrida;
using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace corrida;

// EFEMERIDES_HILOS as the test found it, set back at its end.
class Hilos : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
  void SetUp() override {
    if (const char* v = std::getenv("EFEMERIDES_HILOS")) antes = v;
  }
  void TearDown() override {
    if (antes)
      setenv("EFEMERIDES_HILOS", antes->c_str(), 1);
    else
      unsetenv("EFEMERIDES_HILOS");
  }
  std::optional<std::string> antes;
};

struct corrida_completa {
  int estado;
  std::string pantalla, registro, errores;
};

// The whole program on `guion` with EFEMERIDES_HILOS set to `hilos`.
corrida_completa correr_con_hilos(const std::string& guion, const char* hilos) {
  setenv("EFEMERIDES_HILOS", hilos, 1);
  std::filesystem::remove("EFC2000.DAT");
  auto r = apoyo::ejecutar_guion(programa_efemerides, guion);
  return {r.estado, r.pantalla, apoyo::leer_bytes("EFC2000.DAT"), r.errores};
}

// Comets of many orbits: ellipses of several eccentricities and sizes, a
// near-parabola, at several perihelion dates and magnitudes, so that some
// dates are listed and some are not.
std::vector<cometa> cometas_variados(int n) {
  std::vector<cometa> cometas;
  for (int k = 0; k < n; ++k) {
    cometa c;
    c.nombre = "C/2027 A" + std::to_string(k + 1) + " (Prueba)";
    c.peri = " " + std::to_string((k * 37) % 360) + " ";
    c.nodo = " " + std::to_string((k * 71) % 360) + " ";
    c.inclina = " " + std::to_string((k * 13) % 180) + " ";
    const char* excentricidades[] = {" 0 ", " .3 ", " .7 ", " .9 ", " .97 ", " .999 "};
    c.campo_e = excentricidades[k % 6];
    c.campo_q = " " + std::to_string(0.5 + (k % 7) * 0.6) + " ";
    c.magnitud = " " + std::to_string(4 + k % 9) + " ";
    c.mes = " " + std::to_string(1 + k % 12) + " ";
    cometas.push_back(c);
  }
  return cometas;
}

struct caso {
  const char* nota;
  std::function<void()> catalogo;
  respuestas r;
};

respuestas con(std::string cometas, std::string fechas, std::string limite = "99") {
  respuestas r;
  r.numero_cometas = std::move(cometas);
  r.numero_efemerides = std::move(fechas);
  r.intervalo_dias = "7";
  r.limite_magnitud = std::move(limite);
  return r;
}

TEST_F(Hilos, LosMismosBytesQueEnUnHilo) {
  std::vector<caso> casos = {
      {"many comets, every date listed", [] { escribir_catalogo(cometas_variados(40)); },
       con("40", "30")},
      {"a magnitude limit that lists some dates", [] { escribir_catalogo(cometas_variados(40)); },
       con("40", "30", "9")},
      {"FUERA DE LIMITE at comet 23 of 40",
       [] {
         auto c = cometas_variados(40);
         c[22] = hiperbola_fuera_de_alcance();
         escribir_catalogo(c);
       },
       con("40", "30")},
      {"more comets asked than the catalogue holds",
       [] { escribir_catalogo(cometas_variados(12)); }, con("30", "5")},
      {"perihelion dates missing: each comet after the first takes the last date",
       [] {
         escribir_catalogo(cometas_variados(20));
         for (const char* f : {"a\xC3\xB1o.txt", "mes.txt", "dia.txt"})
           apoyo::escribir_bytes(f, apoyo::lineas_crlf({" 2027 "}));
       },
       con("20", "12")},
      {"comet 17's inclination does not fit a single: the read stops the run",
       [] {
         auto c = cometas_variados(30);
         c[16].inclina = " 1D+39 ";
         escribir_catalogo(c);
       },
       con("30", "10")},
      {"comet 9's perihelion distance is 0: a run-time error in its dates",
       [] {
         auto c = cometas_variados(30);
         c[8].campo_q = " 0 ";
         escribir_catalogo(c);
       },
       con("30", "10")},
      {"a fractional number of comets and of dates",
       [] { escribir_catalogo(cometas_variados(20)); }, con("17.5", "6.5")},
      {"600 comets: batches of dozens of comets, FUERA DE LIMITE in the middle of one",
       [] {
         auto c = cometas_variados(600);
         c[300] = hiperbola_fuera_de_alcance();
         escribir_catalogo(c);
       },
       con("600", "30")},
      {"one comet", [] { escribir_catalogo(cometas_variados(1)); }, con("1", "40")},
      {"no dates listed past the first", [] { escribir_catalogo(cometas_variados(25)); },
       con("25", "0")},
  };
  for (caso& c : casos) {
    c.catalogo();
    const std::string g = guion(c.r);
    const corrida_completa uno = correr_con_hilos(g, "1");
    for (const char* hilos : {"2", "4", "7"}) {
      const corrida_completa varios = correr_con_hilos(g, hilos);
      EXPECT_EQ(varios.estado, uno.estado) << c.nota << ", " << hilos << " threads";
      EXPECT_EQ(varios.pantalla, uno.pantalla) << c.nota << ", " << hilos << " threads";
      EXPECT_EQ(varios.registro, uno.registro) << c.nota << ", " << hilos << " threads";
      EXPECT_EQ(varios.errores, uno.errores) << c.nota << ", " << hilos << " threads";
    }
  }
}

TEST_F(Hilos, SinHilosQueArrancarSigueConLosQueHay) {
  // As the user nobody under a limit of 1 and of 3 processes (threads count
  // as processes; root is not bound by it): no worker, or some of the 7
  // asked for, can start. The run goes on, on its own thread or on those
  // that started, and writes the one-thread run's bytes.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as the user nobody";
  escribir_catalogo(cometas_variados(40));
  const std::string g = guion(con("40", "30"));
  const corrida_completa uno = correr_con_hilos(g, "1");
  chmod(".", 0777);
  for (rlim_t limite : {1, 3}) {
    SCOPED_TRACE(limite);
    std::filesystem::remove("EFC2000.DAT");
    pid_t hijo = fork();
    if (hijo == 0) {
      const rlimit l{limite, limite};
      if (setgid(65534) != 0 || setuid(65534) != 0 || setrlimit(RLIMIT_NPROC, &l) != 0) _exit(126);
      setenv("EFEMERIDES_HILOS", "7", 1);
      auto r = apoyo::ejecutar_guion(programa_efemerides, g);
      apoyo::escribir_bytes("pantalla.hijo", r.pantalla);
      apoyo::escribir_bytes("errores.hijo", r.errores);
      _exit(r.estado);
    }
    int estado = -1;
    waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), uno.estado);
    EXPECT_EQ(apoyo::leer_bytes("pantalla.hijo"), uno.pantalla);
    EXPECT_EQ(apoyo::leer_bytes("errores.hijo"), uno.errores);
    EXPECT_EQ(apoyo::leer_bytes("EFC2000.DAT"), uno.registro);
  }
}

TEST_F(Hilos, CuantosHilos) {
  // EFEMERIDES_HILOS sets the threads; 0 and 1 mean none. Without it a run
  // of fewer places than the threshold, or of one comet, has none. A run
  // whose dates are not all in the run's table (more dates than it holds)
  // has none either way.
  parametros_corrida p;
  p.numero_cometas = 1000;
  p.numero_efemerides = 364;
  p.intervalo_dias = 1;
  p.fecha_inicial = 2461406.5;
  const fechas_de_corrida fechas = fechas_de_la_corrida(p);
  ASSERT_TRUE(fechas.completas);
  ASSERT_EQ(fechas.fechas.size(), 365u);
  const struct {
    const char* valor;  // nullptr: not set
    unsigned hilos;
  } pedidos[] = {{"4", 4}, {"1", 1}, {"0", 1}, {"12", 12}};
  for (const auto& c : pedidos) {
    setenv("EFEMERIDES_HILOS", c.valor, 1);
    EXPECT_EQ(hilos_de_corrida(p, fechas), c.hilos) << c.valor;
  }
  unsetenv("EFEMERIDES_HILOS");
  p.numero_cometas = 1;
  EXPECT_EQ(hilos_de_corrida(p, fechas), 1u);
  p.numero_cometas = 5;  // 5 x 365 places: below the threshold
  EXPECT_EQ(hilos_de_corrida(p, fechas), 1u);
  p.numero_cometas = 3;  // 3 x 1001 places: above it, but below the one of few comets
  p.numero_efemerides = 1000;
  EXPECT_EQ(hilos_de_corrida(p, fechas_de_la_corrida(p)), 1u);
  p.numero_efemerides = 364;
  if (hilos_para(1, 0) > 1) {  // more than one core to run on
    p.numero_cometas = 6;      // 6 x 365 places
    EXPECT_GT(hilos_de_corrida(p, fechas), 1u);
  }

  // Many comets of one date (two places each): the run's own thread, writing
  // each comet, keeps four workers busy, and no more are taken.
  parametros_corrida una = p;
  una.numero_cometas = 10030;
  una.numero_efemerides = 1;
  const fechas_de_corrida dos = fechas_de_la_corrida(una);
  ASSERT_TRUE(dos.completas);
  EXPECT_LE(hilos_de_corrida(una, dos), 4u);

  p.numero_efemerides = 1e9;
  const fechas_de_corrida muchas = fechas_de_la_corrida(p);
  EXPECT_FALSE(muchas.completas);
  EXPECT_EQ(muchas.fechas.size(), fechas_tabuladas);
  setenv("EFEMERIDES_HILOS", "4", 1);
  EXPECT_EQ(hilos_de_corrida(p, muchas), 1u);
}

}  // namespace
