// graficar --observaciones: observers' values written from a known law at
// the dates of a real run of the sample catalogue, found again as the
// light curve's fitted law; the points, the upper limits and the curve on
// the page.
#include "graficos/observadas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogo/lectura_observaciones.h"
#include "comun/apoyo.h"
#include "graficos/registro.h"

using namespace astro;
using namespace catalogo;
using namespace graficos;

namespace {

namespace fs = std::filesystem;
using apoyo::contiene;

// A run of the first nine comets of the sample (C/2025 V2 (Rankin) is the
// ninth), 30 dates 10 days apart from 2026 October 1.
void corrida_del_ejemplo() {
  apoyo::copiar_ejemplo();
  const apoyo::resultado r =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n25\n9\n30\n10\n1\n2026\n10\n1\n");
  ASSERT_EQ(r.estado, 0) << r.errores;
}

// A record of Rankin at 19:12 UT of the line's date, in the record's columns.
std::string linea_icq(const fecha_civil& f, double magnitud, const char* observador,
                      char marca = ' ') {
  char l[96];
  std::snprintf(l, sizeof l, "   2025V2  %04d %02d %02d.80  S%c%4.1f%45s%-5s\n", f.año, f.mes,
                f.dia, marca, magnitud, "", observador);
  return l;
}

const cometa_registro& rankin(const corrida_registro& c) {
  for (const cometa_registro& x : c.cometas)
    if (x.nombre == "C/2025 V2 (Rankin)") return x;
  throw std::runtime_error("sin Rankin");
}

TEST(GraficarObservaciones, LaLeyAjustadaEsLaDeLasObservaciones) {
  apoyo::carpeta_temporal carpeta;
  corrida_del_ejemplo();
  const registro leido = leer_registro(apoyo::leer_bytes("EFC2000.DAT"));
  ASSERT_FALSE(leido.corridas.empty());
  const cometa_registro& c = rankin(leido.corridas.back());
  ASSERT_GT(c.lineas.size(), 20u);
  // Before perihelion (2027-03-22) H = 7.5, n = 3.5; after, H = 8, n = 2.5;
  // with the log's Delta and r (three decimals) at 0 h, the records at
  // 19:12, two observers a night, each off by +-0.05 at most (one decimal).
  std::string icq;
  for (const linea_tabla& l : c.lineas) {
    const bool antes = l.fecha.dia_juliano < 2461487.4437;
    const double h = antes ? 7.5 : 8, n = antes ? 3.5 : 2.5;
    const double m = h + 5 * std::log10(l.delta) + 2.5 * n * std::log10(l.r);
    icq += linea_icq(l.fecha, m, "AAA01") + linea_icq(l.fecha, m + 0.1, "BBB");
    icq += linea_icq(l.fecha, m - 3, "CCC", '[');  // a limit: not fitted, drawn
  }
  apoyo::escribir_bytes("obs.icq", icq);
  const graficos::luz_observada luz =
      graficos::luz_observada_de(leido.corridas.back(), catalogo::leer_observaciones_brillo(icq))
          .at(std::size_t(&c - leido.corridas.back().cometas.data()));
  EXPECT_EQ(luz.valores.size(), 2 * c.lineas.size());
  EXPECT_EQ(luz.limites.size(), c.lineas.size());
  ASSERT_EQ(luz.ajustada.size(), c.lineas.size());
  // The fit's curve follows the law within what a day's motion (the records
  // are 19 h after the log's 0 h) and the rounding leave: 0.15 magnitudes.
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const linea_tabla& l = c.lineas[i];
    const bool antes = l.fecha.dia_juliano < 2461487.4437;
    const double h = antes ? 7.5 : 8, n = antes ? 3.5 : 2.5;
    EXPECT_NEAR(luz.ajustada[i], h + 0.05 + 5 * std::log10(l.delta) + 2.5 * n * std::log10(l.r),
                0.15)
        << fecha_iso(l.fecha);
  }

  const apoyo::resultado r = apoyo::ejecutar_proceso(
      GRAFICAR_BIN, {"--observaciones", "obs.icq", "--cometa", "Rankin", "--salida", "p.html"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::string p = apoyo::leer_bytes("p.html");
  auto cuantos = [&](const std::string& t) {
    std::size_t n = 0;
    for (std::size_t i = p.find(t); i != std::string::npos; i = p.find(t, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(cuantos("<circle class=\"observada\""), 2 * c.lineas.size());
  EXPECT_EQ(cuantos("<path class=\"limite_observado\""), c.lineas.size());
  EXPECT_GE(cuantos("<polyline class=\"ajuste\""), 1u);
  EXPECT_TRUE(contiene(p, "Ajuste"));

  apoyo::escribir_bytes("ajeno.icq", "   1995O1  1997 03 30.81  S -0.8\n");
  const apoyo::resultado ajeno = apoyo::ejecutar_proceso(
      GRAFICAR_BIN, {"--observaciones", "ajeno.icq", "--salida", "p.html"}, "");
  EXPECT_EQ(ajeno.estado, 0);
  EXPECT_TRUE(
      contiene(ajeno.errores, "ning\u00fan registro de 'ajeno.icq' es de un cometa de la corrida"))
      << ajeno.errores;

  const apoyo::resultado mal =
      apoyo::ejecutar_proceso(GRAFICAR_BIN, {"--observaciones", "no_hay.icq"}, "");
  EXPECT_EQ(mal.estado, 3);
  EXPECT_TRUE(contiene(mal.errores, "no se puede leer el archivo de observaciones")) << mal.errores;
}

// What follows "<orden>: " on each line of `errores`.
std::string sin_nombre(const std::string& errores, const std::string& orden) {
  std::string t;
  std::size_t i = 0;
  while (i < errores.size()) {
    const std::size_t fin = errores.find('\n', i);
    std::string linea = errores.substr(i, fin - i);
    if (linea.starts_with(orden + ": ")) linea.erase(0, orden.size() + 2);
    t += linea + "\n";
    i = fin == std::string::npos ? errores.size() : fin + 1;
  }
  return t;
}

TEST(GraficarObservaciones, DiceDelArchivoLoMismoQueObservaciones) {
  apoyo::carpeta_temporal carpeta;
  corrida_del_ejemplo();
  const std::string rankin_bien = "   2025V2  2026 11 01.80  S 9.0                      AAA01\n";
  struct caso {
    std::string bytes;
    int estado;           // graficar's
    std::string errores;  // graficar's first line, without its name
  } casos[] = {
      // A line of no format is skipped and named; the file is used.
      {rankin_bien + "no es un registro\n" + rankin_bien, 0,
       "aviso: 1 l\u00ednea no es un registro ICQ y se omite (l\u00ednea 2)\n"},
      // A date before 1800 refuses the whole file.
      {rankin_bien + "   2025V2  1799 11 01.80  S 9.0                      AAA01\n", 3,
       "'obs.icq': fecha anterior a 1800 en la l\u00ednea 2; no se ajusta nada\n"},
      {"nada\n", 3,
       "aviso: 1 l\u00ednea no es un registro ICQ y se omite (l\u00ednea 1)\n"
       "'obs.icq' no tiene ning\u00fan registro ICQ legible\n"},
  };
  for (const caso& k : casos) {
    apoyo::escribir_bytes("obs.icq", k.bytes);
    const apoyo::resultado g = apoyo::ejecutar_proceso(
        GRAFICAR_BIN, {"--observaciones", "obs.icq", "--salida", "p.html"}, "");
    const apoyo::resultado o = apoyo::ejecutar_proceso(OBSERVACIONES_BIN, {"obs.icq"}, "");
    EXPECT_EQ(g.estado, k.estado) << k.bytes << g.errores;
    const std::string de_graficar = sin_nombre(g.errores, "graficar");
    EXPECT_TRUE(de_graficar.starts_with(k.errores)) << k.bytes << g.errores;
    if (k.estado == 3) {
      EXPECT_EQ(o.estado, 3);
    }
    EXPECT_TRUE(sin_nombre(o.errores, "observaciones").starts_with(k.errores))
        << k.bytes << o.errores;
  }
}

}  // namespace
