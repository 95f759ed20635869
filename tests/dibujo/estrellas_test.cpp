// The finder charts' stars against the Tycho-2 catalogue itself: the stars
// of four fields (one about Barnard's star, the fastest) listed from the raw catalogue by
// tests/dibujo/referencia/referencia_estrellas.py (estrellas_campos.txt),
// each moved to the field's date. A chart of 3 degrees or less goes to V 11;
// whatever limit its legend says, the catalogue's stars to it inside the
// frame are drawn, each within 10"; no star brighter than 10 is drawn that
// the catalogue lacks. And the star file damaged or missing: the reader and
// the commands say which file, the commands write nothing and end with 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cielo/esfera.h"
#include "comun/apoyo.h"
#include "dibujo/archivo_estrellas.h"
#include "dibujo/carta.h"
#include "dibujo/carta_marco.h"
#include "dibujo/carta_objetos.h"
#include "dibujo/proyeccion.h"

using namespace cielo;
using namespace dibujo;
namespace fs = std::filesystem;

namespace {

constexpr double distancia_maxima_segundos = 10;  // a drawn star from the catalogue's place
constexpr double fraccion_minima = 0.95;          // of the catalogue's stars drawn
constexpr double segundos_por_grado = 3600;

struct estrella_ref {
  double ar, dec, v;  // degrees at the date, V
};

struct campo_ref {
  std::string nombre;
  double ar0 = 0, dec0 = 0, dia_juliano = 0, alto = 0, radio = 0;
  std::vector<estrella_ref> estrellas;
};

std::vector<campo_ref> campos_de_referencia() {
  std::ifstream f(std::string(EFEMERIDES_FUENTES) +
                  "/tests/dibujo/referencia/estrellas_campos.txt");
  std::vector<campo_ref> v;
  for (std::string l; std::getline(f, l);) {
    if (l.empty() || l[0] == '#') continue;
    std::istringstream s(l);
    if (l.rfind("campo ", 0) == 0) {
      std::string palabra;
      v.emplace_back();
      campo_ref& c = v.back();
      s >> palabra >> c.nombre >> c.ar0 >> c.dec0 >> c.dia_juliano >> c.alto >> c.radio;
    } else {
      estrella_ref e;
      s >> e.ar >> e.dec >> e.v;
      v.back().estrellas.push_back(e);
    }
  }
  return v;
}

std::string carta_de(const campo_ref& c) {
  camino_carta camino;
  camino.nombre = "Prueba";
  marca_carta m;
  m.fecha = {2027, 1, 26, c.dia_juliano};
  m.ar_horas = c.ar0 / 15, m.dec_grados = c.dec0, m.magnitud = 12, m.hora = "19:00";
  camino.marcas = {m};
  opciones_carta o;
  o.identificador = "1";
  o.elegida = 0;
  o.campo_grados = c.alto;
  std::string s;
  agregar_carta(s, camino, o);
  return s;
}

double atributo(const std::string& s, const std::string& nombre) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(s, m, std::regex(" " + nombre + "=\"([-0-9.]+)\"")));
  return std::stod(m[1]);
}

TEST(EstrellasDeLaCarta, LasDelCatalogoHastaElLimiteDeLaLeyenda) {
  const std::vector<campo_ref> campos = campos_de_referencia();
  ASSERT_EQ(campos.size(), 4u);
  for (const campo_ref& c : campos) {
    SCOPED_TRACE(c.nombre);
    const std::string s = carta_de(c);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        s, m, std::regex("Estrellas hasta mag\\. ([0-9.]+)( \\(campo amplio\\))?,")));
    const double limite = std::stod(m[1]);
    if (c.alto <= 3) {
      EXPECT_GE(limite, 11.0);
      EXPECT_FALSE(m[2].matched);
    } else {
      EXPECT_TRUE(m[2].matched);  // a wider field's cap is said
    }
    const std::string cabecera = s.substr(0, s.find('>'));
    const proyeccion p =
        hacer_proyeccion(tipo_proyeccion::gnomonica, atributo(cabecera, "data-ar") * 15,
                         atributo(cabecera, "data-dec"), atributo(cabecera, "data-escala"),
                         atributo(cabecera, "data-x"), atributo(cabecera, "data-y"), false);
    std::vector<estrella_ref> dibujadas;
    const std::regex estrella(
        "class=\"estrella\"[^>]* data-ar=\"([-0-9.]+)\" data-dec=\"([-0-9.]+)\" "
        "data-mag=\"([-0-9.]+)\"");
    for (auto e = std::sregex_iterator(s.begin(), s.end(), estrella); e != std::sregex_iterator();
         ++e)
      dibujadas.push_back({std::stod((*e)[1]) * 15, std::stod((*e)[2]), std::stod((*e)[3])});
    const auto cerca = [&](const estrella_ref& a, const std::vector<estrella_ref>& en, double dv) {
      for (const estrella_ref& b : en)
        if (std::abs(a.v - b.v) <= dv &&
            separacion_grados(a.ar, a.dec, b.ar, b.dec) * segundos_por_grado <=
                distancia_maxima_segundos)
          return true;
      return false;
    };
    // Inside the frame, a pixel from its edge (a star on it may fall either way).
    // Those brighter than 10 every one.
    std::size_t en_marco = 0, halladas = 0;
    for (const estrella_ref& e : c.estrellas) {
      double x, y;
      if (e.v > limite + 1e-9 || !proyectar(p, e.ar, e.dec, x, y) || x < marco_cielo.x0 + 1 ||
          x > marco_cielo.x1 - 1 || y < marco_cielo.y0 + 1 || y > marco_cielo.y1 - 1)
        continue;
      ++en_marco;
      const bool hallada = cerca(e, dibujadas, 0.015);
      if (hallada) ++halladas;
      if (e.v < 10) {
        EXPECT_TRUE(hallada) << e.ar << " " << e.dec << " " << e.v;
      }
    }
    ASSERT_GT(en_marco, 40u);
    EXPECT_GE(double(halladas), fraccion_minima * double(en_marco))
        << halladas << " de " << en_marco;
    for (const estrella_ref& d : dibujadas) {
      EXPECT_LE(d.v, limite + 1e-9);
      if (d.v < 10) {
        EXPECT_TRUE(cerca(d, c.estrellas, 0.015)) << d.ar << " " << d.dec << " " << d.v;
      }
    }
  }
}

// A copy of the star file with `cambio` done to its bytes.
struct dano {
  const char* que;
  std::function<void(std::string&)> cambio;
  bool al_abrir;  // found when the file is opened, else when the cell is read
  std::string motivo;
};

std::vector<dano> danos(const indice_estrellas& x) {
  // A byte of the records of the faint layer's zone at right ascension 0,
  // declination 0.
  const std::size_t zona = x.celdas_total + x.primera_celda[90];
  EXPECT_GT(x.inicios[zona + 1], x.inicios[zona]);
  const std::size_t registro = std::size_t(x.desde_registros) + 10 * x.inicios[zona] + 3;
  return {
      {"la magia", [](std::string& b) { b[b.find("EFETYC2")] = 'X'; }, true,
       "no es un archivo de estrellas"},
      {"el \u00edndice", [&](std::string& b) { b[std::size_t(x.desde_registros) - 9] ^= 1; }, true,
       "cabecera o \u00edndice alterados"},
      {"cortado", [](std::string& b) { b.resize(b.size() - 10); }, true, "cortado o alargado"},
      {"vac\u00edo", [](std::string& b) { b.clear(); }, true, "no es un archivo de estrellas"},
      {"una estrella", [=](std::string& b) { b[registro] ^= 0x40; }, false, "alterada"},
  };
}

TEST(FallosEstrellas, ElArchivoDanadoOAusenteSeNombra) {
  apoyo::carpeta_temporal carpeta;
  const std::string original =
      apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas);
  const indice_estrellas bueno =
      abrir_estrellas(std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas);
  EXPECT_EQ(bueno.estrellas, 950486u);
  for (const dano& d : danos(bueno)) {
    SCOPED_TRACE(d.que);
    std::string bytes = original;
    d.cambio(bytes);
    const std::string ruta = (carpeta.ruta() / "estrellas.bin").string();
    apoyo::escribir_bytes(ruta, bytes);
    try {
      const indice_estrellas x = abrir_estrellas(ruta);
      EXPECT_FALSE(d.al_abrir);
      estrellas_en_casquete(x, 0.5, 0.5, 0.3, 11, 0);
      ADD_FAILURE() << "no se notó";
    } catch (const estrellas_ilegibles& e) {
      const std::string t = e.what();
      EXPECT_NE(t.find("'" + ruta + "'"), std::string::npos) << t;
      EXPECT_NE(t.find(d.motivo), std::string::npos) << t;
    }
  }
  const std::string falta = (carpeta.ruta() / "no_esta.bin").string();
  try {
    abrir_estrellas(falta);
    ADD_FAILURE();
  } catch (const estrellas_ilegibles& e) {
    EXPECT_EQ(std::string(e.what()), "no se puede leer el archivo de estrellas '" + falta + "'");
  }
}

// The commands, as installed in a tree of their own whose star file is
// damaged, a cell or the index, or a folder where the file should be: each
// says the file, writes nothing (the old drawings stay) and ends with 3.
TEST(FallosEstrellas, LasOrdenesNoEscribenNadaConElArchivoDanado) {
  apoyo::carpeta_temporal carpeta;
  const fs::path d = carpeta.ruta();
  fs::create_directories(d / "arbol/bin");
  fs::create_directories(d / "arbol/share/efemerides/datos");
  fs::copy_file(GRAFICAR_BIN, d / "arbol/bin/graficar");
  fs::copy_file(VISIBILIDAD_BIN, d / "arbol/bin/visibilidad");
  apoyo::copiar_ejemplo();
  const apoyo::resultado corrida =
      apoyo::ejecutar_proceso(EFEMERIDES_BIN, {}, "4\n\n15\n14\n12\n30\n1\n2027\n1\n1\n");
  ASSERT_EQ(corrida.estado, 0) << corrida.errores;
  const fs::path estrellas = d / "arbol/share/efemerides/datos/estrellas_tycho2.bin";
  const std::string original =
      apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas);
  const indice_estrellas bueno =
      abrir_estrellas(std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas);
  const struct {
    const char* que;
    std::function<void()> preparar;
    const char* motivo;
  } casos[] = {
      {"todas las zonas",
       [&] {
         std::string b = original;
         for (std::size_t k = std::size_t(bueno.desde_registros) + 4; k < b.size(); k += 10)
           b[k] ^= 1;
         apoyo::escribir_bytes(estrellas, b);
       },
       "alterada"},
      {"el \u00edndice",
       [&] {
         std::string b = original;
         b[std::size_t(bueno.desde_registros) - 1] ^= 1;
         apoyo::escribir_bytes(estrellas, b);
       },
       "alterados"},
      {"una carpeta",
       [&] {
         fs::remove(estrellas);
         fs::create_directory(estrellas);
       },
       "no se puede leer"},
  };
  const std::string viejo = "<svg>la carta vieja</svg>\n";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    fs::remove_all(estrellas);
    c.preparar();
    apoyo::escribir_bytes("pagina.html", viejo);
    apoyo::escribir_bytes("carta.svg", viejo);
    const apoyo::resultado g = apoyo::ejecutar_proceso((d / "arbol/bin/graficar").string(),
                                                       {"--salida", "pagina.html"}, "");
    const apoyo::resultado v = apoyo::ejecutar_proceso(
        (d / "arbol/bin/visibilidad").string(),
        {"--lugar", "40.4N,3.7W", "--desde", "2027-01-21", "--cometa", "gehrels", "--hora", "22:00",
         "--carta", "carta.svg", "--campo-carta", "2"},
        "");
    for (const apoyo::resultado* r : {&g, &v}) {
      EXPECT_EQ(r->estado, 3) << r->errores;
      EXPECT_NE(r->errores.find("'" + estrellas.string() + "'"), std::string::npos) << r->errores;
      EXPECT_NE(r->errores.find(c.motivo), std::string::npos) << r->errores;
    }
    EXPECT_EQ(apoyo::leer_bytes("pagina.html"), viejo);
    EXPECT_EQ(apoyo::leer_bytes("carta.svg"), viejo);
  }
}

}  // namespace

namespace {

// The cap of a wide chart: the limit a whole tenth, with every star to it
// kept and no more than `maximas` (worked by hand).
TEST(RecortarEstrellas, ElLimiteDejaTodasLasEstrellasHastaEl) {
  const struct {
    std::vector<double> magnitudes;  // faintest first
    double limite;
    std::size_t maximas;
    double nuevo;
    std::size_t quedan;
  } casos[] = {
      {{10.37, 10.30, 10.30, 10.25, 10.21, 9.99, 9.5}, 10.4, 3, 10.2, 2},
      {{10.37, 10.30, 10.30, 10.25, 10.21, 9.99, 9.5}, 10.4, 5, 10.2, 2},
      {{10.37, 10.30, 10.30, 10.25, 10.21, 9.99, 9.5}, 10.4, 6, 10.3, 6},
      {{10.20, 10.20, 10.10}, 10.4, 2, 10.1, 1},
      {{10.20, 10.20, 10.10}, 10.4, 3, 10.4, 3},
      {{-0.5, -1.46}, 4, 1, -0.6, 1},
  };
  for (const auto& c : casos) {
    std::vector<estrella_dibujada> v;
    for (double m : c.magnitudes) v.push_back({{0, 0, m, {}}, {}});
    EXPECT_DOUBLE_EQ(recortar_estrellas(v, c.limite, c.maximas), c.nuevo);
    EXPECT_EQ(v.size(), c.quedan);
  }
}

}  // namespace

namespace {

// The zones a cap reads: across right ascension 0, about the poles and at
// mid declinations, the stars of a cap are those of the whole sky within
// its radius (the whole sky read as one cap that holds both poles).
TEST(EstrellasEnCasquete, LasMismasQueEnTodoElCielo) {
  const indice_estrellas x =
      abrir_estrellas(std::string(EFEMERIDES_FUENTES) + "/" + archivo_de_estrellas);
  constexpr double anos = 27;
  const std::vector<estrella_catalogo> cielo = estrellas_en_casquete(x, 0, 0, 180, 11, anos);
  EXPECT_EQ(cielo.size(), std::size_t(x.estrellas));
  const struct {
    double ar, dec, radio, limite;
  } casos[] = {{0.2, 0, 1.5, 11},   {359.9, 45, 2, 11},  {10, 89.5, 2, 11},
               {200, -89.8, 1, 11}, {120, -30, 40, 7.5}, {269.45, 4.75, 0.05, 11}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.ar) + " " + std::to_string(c.dec));
    std::vector<std::pair<double, double>> esperadas, leidas;
    for (const estrella_catalogo& e : cielo)
      if (e.magnitud <= c.limite &&
          separacion_grados(c.ar, c.dec, e.ar_grados, e.dec_grados) <= c.radio - 1e-9)
        esperadas.push_back({e.dec_grados, e.ar_grados});
    for (const estrella_catalogo& e :
         estrellas_en_casquete(x, c.ar, c.dec, c.radio, c.limite, anos))
      leidas.push_back({e.dec_grados, e.ar_grados});
    std::sort(esperadas.begin(), esperadas.end());
    std::sort(leidas.begin(), leidas.end());
    EXPECT_GT(esperadas.size(), 0u);
    // Those on the edge to 1e-9 degrees may fall either way.
    EXPECT_LE(leidas.size() - std::min(leidas.size(), esperadas.size()), 1u);
    EXPECT_TRUE(std::includes(leidas.begin(), leidas.end(), esperadas.begin(), esperadas.end()));
  }
}

}  // namespace
