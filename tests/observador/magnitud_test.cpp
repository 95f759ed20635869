// visibilidad's magnitudes by the catalogue's law: the MPC's with each
// comet's K (pendiente.txt), else the run's; and its warning of orbits far
// from their epoch (epoca.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "observador/cifras.h"
#include "observador/salida.h"
#include "observador/visibilidad.h"

using namespace sesion;
using namespace observador;

namespace {

namespace fs = std::filesystem;

using apoyo::copiar_ejemplo;

std::vector<double> numeros_de(const std::string& archivo) {
  std::vector<double> v;
  std::istringstream f(apoyo::leer_bytes(archivo));
  for (std::string l; std::getline(f, l);) v.push_back(std::stod(l));
  return v;
}

struct linea_csv {
  int numero;
  double magnitud, delta, r;
};

// The lines of visibilidad's CSV: comet number, magnitude, Delta and r.
std::vector<linea_csv> leer_csv(const std::string& csv) {
  std::vector<linea_csv> v;
  std::istringstream f(csv);
  std::string l;
  std::getline(f, l);  // the header
  while (std::getline(f, l)) {
    std::vector<std::string> c;
    std::stringstream s(l);
    for (std::string campo; std::getline(s, campo, ',');) c.push_back(campo);
    // noche,numero,cometa,inicio,fin,mejor,altura,azimut,ar,dec,magnitud,delta,r,...
    v.push_back({std::stoi(c[1]), std::stod(c[10]), std::stod(c[11]), std::stod(c[12])});
  }
  return v;
}

struct corrida_visibilidad {
  int estado;
  std::string salida, errores;
};

corrida_visibilidad correr(std::vector<std::string> extra) {
  std::vector<std::string> a = {"--lugar=40.4,-3.7,650", "--desde=2027-01-15",
                                "--limite-magnitud=99"};
  a.insert(a.end(), extra.begin(), extra.end());
  std::ostringstream salida, errores;
  const int estado = visibilidad(a, salida, errores);
  return {estado, salida.str(), errores.str()};
}

// Each line's magnitude is H + 5 log10 Delta + 2.5 K log10 r with its
// comet's K (a blank K is 4), from the line's own Delta and r (five
// decimals: within 0.006 magnitudes with the two decimals shown).
TEST(MagnitudVisibilidad, LaKDeCadaCometa) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const std::vector<double> h = numeros_de("magnitud.txt");
  std::vector<double> k;
  std::string pendiente;
  for (std::size_t n = 0; n < h.size(); ++n) {
    k.push_back(n == 2 ? 4.0 : 2.0 + double(n % 5) * 2.5);
    pendiente += n == 2 ? "\r\n" : std::to_string(k.back()) + "\r\n";
  }
  apoyo::escribir_bytes("pendiente.txt", pendiente);
  for (const bool mpc : {true, false}) {
    if (!mpc) fs::remove("pendiente.txt");
    const corrida_visibilidad r = correr({"--csv", "--noches=3"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(apoyo::contiene(r.errores, mpc ? "visibilidad: Magnitud: ley del MPC"
                                               : "visibilidad: Magnitud: ley de la corrida"))
        << r.errores;
    // The law's line, a blank K counted, keeps to 100 columns on standard error.
    std::istringstream errores(r.errores);
    for (std::string l; std::getline(errores, l);) EXPECT_LE(ancho_utf8(l), 100u) << l;
    const std::vector<linea_csv> lineas = leer_csv(r.salida);
    ASSERT_GT(lineas.size(), 5u);
    std::set<double> pendientes_vistas;
    for (const linea_csv& l : lineas) {
      const double kk = mpc ? k[std::size_t(l.numero) - 1] : 4.0;
      pendientes_vistas.insert(kk);
      EXPECT_NEAR(
          l.magnitud,
          h[std::size_t(l.numero) - 1] + 5 * std::log10(l.delta) + 2.5 * kk * std::log10(l.r),
          0.006)
          << "cometa " << l.numero << " K " << kk;
    }
    if (mpc) {
      EXPECT_GE(pendientes_vistas.size(), 3u);  // lines of several slopes
    }
  }
}

// A pendiente.txt of another size leaves every comet on the run's law, said
// once on standard error; the table's header names the law.
TEST(MagnitudVisibilidad, UnPendienteQueNoCasaSeDice) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  apoyo::escribir_bytes("pendiente.txt", "8.0\r\n8.0\r\n");
  const corrida_visibilidad r = correr({});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(apoyo::contiene(r.errores,
                              "visibilidad: aviso: pendiente.txt tiene 2 l\u00edneas y el "
                              "cat\u00e1logo 14 cometas; se usa la ley de la corrida (K = 4)"))
      << r.errores;
  EXPECT_TRUE(apoyo::contiene(
      r.salida,
      "\nTodos los cometas (--limite-magnitud), por magnitud (--orden).\n"
      "Magnitud: ley de la corrida, H + 5 log Delta + 10 log r (K = 4 para todos).\n\n"))
      << r.salida;
}

// Orbits of 2026 January 3 listed on nights of 2027 January 15-17 (377 to 379 days
// away) as two-body orbits give one warning for all nights, naming how many
// comets; epochs of the nights' own month give none, and so do the same old
// orbits carried under the planets to each night.
TEST(EpocaVisibilidad, AvisoUnaVezConCuantos) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const std::size_t cometas = numeros_de("magnitud.txt").size();
  std::string viejas, recientes;
  for (std::size_t n = 0; n < cometas; ++n) {
    viejas += n == 0 ? "\r\n" : "20260103\r\n";  // comet 1 without an epoch
    recientes += "20270110\r\n";
  }
  apoyo::escribir_bytes("epoca.txt", viejas);
  const corrida_visibilidad r = correr({"--csv", "--noches=3", "--dos-cuerpos"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  std::set<int> listados;
  for (const linea_csv& l : leer_csv(r.salida))
    if (l.numero != 1) listados.insert(l.numero);
  ASSERT_FALSE(listados.empty());
  const std::string aviso = "visibilidad: aviso: " + std::to_string(listados.size()) +
                            " cometas de dos cuerpos a m\u00e1s de 180 d\u00edas de su "
                            "\u00e9poca (2026-01-03, a 379)\n"
                            "visibilidad: sus posiciones pueden desviarse: sin --dos-cuerpos se "
                            "llevan bajo los planetas\n";
  EXPECT_TRUE(apoyo::contiene(r.errores, aviso)) << r.errores;
  EXPECT_EQ(r.errores.find("aviso"), r.errores.rfind("aviso")) << r.errores;  // once
  EXPECT_TRUE(
      r.errores.starts_with("visibilidad: Posiciones: de dos cuerpos, con los elementos del "
                            "cat\u00e1logo (--dos-cuerpos).\n"))
      << r.errores;

  const corrida_visibilidad llevadas = correr({"--csv", "--noches=3"});
  EXPECT_FALSE(apoyo::contiene(llevadas.errores, "aviso")) << llevadas.errores;
  EXPECT_TRUE(llevadas.errores.starts_with(
      "visibilidad: Posiciones: bajo los planetas, desde epoca.txt hasta cada noche; 1 de dos "
      "cuerpos.\n"))
      << llevadas.errores;

  apoyo::escribir_bytes("epoca.txt", recientes);
  const corrida_visibilidad hoy = correr({"--csv", "--noches=3", "--dos-cuerpos"});
  EXPECT_FALSE(apoyo::contiene(hoy.errores, "aviso")) << hoy.errores;
}

// An epoch that is no date (comet 2's "20261399") leaves that comet
// two-body, named on standard error by its line; every other comet keeps its
// epoch and is carried.
TEST(EpocaVisibilidad, UnaEpocaQueNoEsFechaSeNombraYLasDemasSeLlevan) {
  apoyo::carpeta_temporal carpeta;
  copiar_ejemplo();
  const std::size_t cometas = numeros_de("magnitud.txt").size();
  std::string epocas;
  for (std::size_t n = 0; n < cometas; ++n) epocas += n == 1 ? "20261399\r\n" : "20270110\r\n";
  apoyo::escribir_bytes("epoca.txt", epocas);
  const corrida_visibilidad r = correr({"--csv", "--noches=2"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(apoyo::contiene(r.errores,
                              "visibilidad: aviso: epoca.txt, l\u00ednea 2: \"20261399\" no es "
                              "una fecha AAAAMMDD; ese cometa no tiene \u00e9poca; sus posiciones "
                              "son de dos cuerpos\n"))
      << r.errores;
  EXPECT_TRUE(apoyo::contiene(r.errores,
                              "visibilidad: Posiciones: bajo los planetas, desde epoca.txt hasta "
                              "cada noche; 1 de dos cuerpos.\n"))
      << r.errores;
}

}  // namespace
