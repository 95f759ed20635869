// The command line of importar_mpc: the options read, and the command run
// on the list shipped in datos/ for the selection by name and by
// designation, --version and the refusals, all in this process.
#include "mpc/opciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogo/campos.h"
#include "catalogo/nombres_cometas.h"
#include "comun/apoyo.h"
#include "mpc/importar.h"
#include "mpc/seleccion.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace mpc;

namespace {

using apoyo::leer;
using apoyo::lineas_crlf;

using apoyo::contiene;

// The first list passes each value as its own argument, the second joins it to the option with
// "="; both must fill the same fields. In the separate form "-2.5" has to be taken as the value of
// --h-max although it starts with a dash, as an option does.
TEST(OpcionesImportar, ValorSeparadoOTrasIgual) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--h-max", "-2.5", "--elem4", "2", "--perihelio-desde",
                                 "2024-02-29", "lista.txt"},
        std::vector<std::string>{"--h-max=-2.5", "--elem4=2", "--perihelio-desde=2024-02-29",
                                 "lista.txt"}}) {
    const lectura_opciones_importar l = leer_opciones_importar(args);
    // An empty error means the line was accepted. ASSERT leaves the whole test at the first
    // spelling refused, since the fields below would then say nothing.
    ASSERT_EQ(l.linea.error, "") << args[0];
    EXPECT_TRUE(l.opciones.filtro.con_h_max);
    EXPECT_EQ(l.opciones.filtro.h_max, -2.5);
    EXPECT_EQ(l.opciones.elem4, disposicion_elem4::segunda);
    EXPECT_TRUE(l.opciones.filtro.con_desde);
    // 29 February stands because 2024 is a leap year; LineasErroneas has 2025-02-29 refused.
    EXPECT_EQ(l.opciones.filtro.desde.mes, 2);
    EXPECT_EQ(l.opciones.filtro.desde.dia, 29);
    EXPECT_EQ(l.opciones.lista, "lista.txt");
  }
}

// These two options accumulate, where a second --h-max or --elem4 is an error. Each kind keeps its
// own values in the order given, however the two are interleaved and whichever way the value is
// attached.
TEST(OpcionesImportar, NombreYDesignacionSeRepiten) {
  const lectura_opciones_importar l = leer_opciones_importar(
      {"--nombre", "encke", "--designacion=12P", "--nombre=Hale", "--designacion", "C/2023 A3"});
  ASSERT_EQ(l.linea.error, "");
  EXPECT_EQ(l.opciones.filtro.nombres, (std::vector<std::string>{"encke", "Hale"}));
  EXPECT_EQ(l.opciones.filtro.designaciones, (std::vector<std::string>{"12P", "C/2023 A3"}));
  // Naming no list is not an error: the field stays empty and the command chooses the list itself.
  EXPECT_EQ(l.opciones.lista, "");
}

TEST(OpcionesImportar, AyudaYVersionNoLlevanValor) {
  EXPECT_TRUE(leer_opciones_importar({"--version"}).linea.version);
  EXPECT_TRUE(leer_opciones_importar({"--h-max", "3", "--help"}).linea.ayuda);
  EXPECT_EQ(leer_opciones_importar({"--version=2"}).linea.error, "--version no lleva valor");
}

// Each wrong command line and the part of its one-line message that names
// the fault.
TEST(OpcionesImportar, LineasErroneas) {
  struct caso {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<caso> casos = {
      {{"--h-max", "inf"}, "--h-max: 'inf' no es un n\u00famero"},
      {{"--h-max=nan"}, "--h-max: 'nan' no es un n\u00famero"},
      {{"--h-max", "-INF"}, "--h-max: '-INF' no es un n\u00famero"},
      {{"--h-max", "1e3"}, "--h-max: '1e3' no es un n\u00famero"},
      {{"--h-max="}, "--h-max: '' no es un n\u00famero"},
      {{"--magnitud-max", "14,5"}, "--magnitud-max: '14,5' no es un n\u00famero"},
      {{"--perihelio-desde", "2027-02-31"},
       "--perihelio-desde: '2027-02-31' no es un d\u00eda del calendario"},
      {{"--perihelio-hasta", "2025-02-29"},
       "--perihelio-hasta: '2025-02-29' no es un d\u00eda del calendario"},
      {{"--perihelio-hasta", "2027-13-01"},
       "--perihelio-hasta: '2027-13-01' no es un d\u00eda del calendario"},
      {{"--perihelio-desde", "2027-2-3"},
       "--perihelio-desde: '2027-2-3' no es una fecha AAAA-MM-DD"},
      {{"--calculable", "2027-01-01:2027-04-31"},
       "--calculable: '2027-04-31' no es un d\u00eda del calendario"},
      {{"--calculable", "2027-12-31:2027-01-01"}, "DESDE es posterior a HASTA"},
      {{"--calculable", "2027-01-01"}, "--calculable: '2027-01-01' no es DESDE:HASTA"},
      {{"--h-max", "9", "--h-max=10"}, "--h-max dada dos veces"},
      {{"--elem4", "1", "--elem4", "1"}, "--elem4 dada dos veces"},
      {{"--perihelio-desde=2027-01-01", "--perihelio-desde", "2027-01-01"},
       "--perihelio-desde dada dos veces"},
      {{"--elem4", "3"}, "--elem4: '3' no es 1 ni 2"},
      {{"--nombre", " "}, "--nombre: el valor est\u00e1 vac\u00edo"},
      {{"--designacion="}, "--designacion: el valor est\u00e1 vac\u00edo"},
      {{"--url", "ftp://x"}, "--url: 'ftp://x' no es una direcci\u00f3n http:// o https://"},
      {{"--otra=1"}, "opci\u00f3n desconocida '--otra'"},
      {{"-x"}, "opci\u00f3n desconocida '-x'"},
      {{"lista.txt", "--nombre"}, "falta el valor de --nombre"},
      {{"a.txt", "b.txt"}, "sobra el argumento 'b.txt'"},
  };
  for (const caso& c : casos)
    EXPECT_TRUE(contiene(leer_opciones_importar(c.args).linea.error, c.error))
        << c.args[0] << ": " << leer_opciones_importar(c.args).linea.error;
}

// "--" ends the options: a list whose name starts with a dash.
TEST(OpcionesImportar, DobleGuionTerminaLasOpciones) {
  const lectura_opciones_importar l = leer_opciones_importar({"--h-max", "5", "--", "--lista.txt"});
  ASSERT_EQ(l.linea.error, "");
  EXPECT_EQ(l.opciones.lista, "--lista.txt");
}

// Names as the list's name column spells them.
TEST(DesignacionDelNombre, NumeradosYProvisionales) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"12P/Pons-Brooks", "12P"},
      {"112P/Urata-Niijima", "112P"},
      {"73P-BT/Schwassmann-Wachmann", "73P-BT"},
      {"3D-B/Biela", "3D-B"},
      {"1I/`Oumuamua", "1I"},
      {"288P", "288P"},
      {"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3"},
      {"P/2004 V5-A (LINEAR-Hill)", "P/2004 V5-A"},
      {"C/2025 K1-B", "C/2025 K1-B"},
  };
  for (const auto& [nombre, designacion] : casos)
    EXPECT_EQ(catalogo::designacion_del_nombre(nombre), designacion) << nombre;
}

class ImportarMpcOrdenes : public ::testing::Test {
 protected:
  apoyo::carpeta_temporal carpeta;
};

// The command in this process: these runs provoke no fault.
apoyo::resultado importar(const std::vector<std::string>& argumentos) {
  return apoyo::ejecutar_orden_en_proceso("importar_mpc", importar_mpc, argumentos);
}

// Without LISTA the command reads the list in datos/ (1008 lines, of which
// 12P, 112P, 212P, 312P, 412P and 512P hold "12P/").
TEST_F(ImportarMpcOrdenes, SeleccionPorDesignacionYNombresEnLaListaIncluida) {
  struct caso {
    std::vector<std::string> opciones;
    std::vector<std::string> nombres;
  };
  // Names come out in the list's order, not the options': asking for 12P and then 2P gives 2P
  // first. A name matches in any case and on a part of it, and one match among several of a kind
  // is enough. In the last case 2P/Encke passes by name but not by designation, so only 12P stays.
  const std::vector<caso> casos = {
      {{"--designacion", "12P"}, {"12P/Pons-Brooks"}},
      {{"--designacion=C/2023 A3"}, {"C/2023 A3 (Tsuchinshan-ATLAS)"}},
      {{"--designacion", "12P", "--designacion", "2P"}, {"2P/Encke", "12P/Pons-Brooks"}},
      {{"--nombre", "ENCKE", "--nombre=hale-bopp"}, {"C/1995 O1 (Hale-Bopp)", "2P/Encke"}},
      // Both kinds: the designation and one of the names must match.
      {{"--designacion", "12P", "--nombre", "Brooks", "--nombre", "Encke"}, {"12P/Pons-Brooks"}},
  };
  for (const caso& c : casos) {
    const auto r = importar(c.opciones);
    ASSERT_EQ(r.estado, 0) << c.opciones[0] << r.errores;
    // The count is of lines read, so it stays 1008 however few comets are selected.
    EXPECT_TRUE(contiene(r.pantalla, "L\u00edneas le\u00eddas: 1008;")) << r.pantalla;
    // The whole file is compared, so a 112P let in by "12P", or a name left from the previous run,
    // would fail.
    EXPECT_EQ(leer(archivo_nombre), lineas_crlf(c.nombres)) << c.opciones[1];
  }
  // Designations, unlike names, are matched by case: "12p" selects nothing. That is status 1,
  // apart from the 2 of a wrong command line.
  EXPECT_EQ(importar({"--designacion", "12p"}).estado, 1);
}

TEST_F(ImportarMpcOrdenes, VersionYErroresDeUnaLinea) {
  const auto v = importar({"--version"});
  EXPECT_EQ(v.estado, 0);
  EXPECT_EQ(v.pantalla, "importar_mpc " EFEMERIDES_VERSION "\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--h-max", "inf"},
                                               {"--h-max=nan"},
                                               {"--perihelio-desde", "2027-02-31"},
                                               {"--otra"},
                                               {"--nombre", "a", "--h-max", "1", "--h-max", "2"}}) {
    const auto r = importar(args);
    EXPECT_EQ(r.estado, 2) << args[0];
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
    EXPECT_TRUE(contiene(r.errores, "(pruebe 'importar_mpc --help')")) << r.errores;
    EXPECT_EQ(r.pantalla, "");
  }
  EXPECT_EQ(apoyo::nombres_en_carpeta(), std::set<std::string>{});
}

}  // namespace
