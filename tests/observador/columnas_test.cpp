// visibilidad's CSVs and the night's table: their columns as the manual
// page lists them; each label of the ephemeris' table as wide as its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "comun/apoyo.h"
#include "observador/cifras.h"
#include "observador/efemeride.h"
#include "observador/salida.h"
#include "sesion/tabla_csv.h"

using namespace observador;

namespace {

std::string pagina() {
  return apoyo::leer_bytes(std::string(EFEMERIDES_FUENTES) + "/man/visibilidad.1.in");
}

// The names in bold on the tag line of each entry (.TP) of the section
// `titulo`, up to its first paragraph (.PP): "inicio_utc, fin_utc, mejor_utc"
// is three.
std::vector<std::string> nombres_de_entradas(const std::string& pagina, const std::string& titulo) {
  std::vector<std::string> n;
  std::istringstream s(pagina);
  bool dentro = false, etiqueta = false;
  for (std::string l; std::getline(s, l);) {
    if (l.rfind(".SH", 0) == 0) dentro = l == ".SH " + titulo;
    if (!dentro) continue;
    if (l == ".PP") break;
    if (etiqueta)
      for (const std::string& x : apoyo::nombres_en_negrita("-\n" + l, "-", "")) n.push_back(x);
    etiqueta = l == ".TP";
  }
  return n;
}

TEST(ColumnasCsvNoche, SonLasDelManualEnSuOrden) {
  EXPECT_EQ(nombres_de_entradas(pagina(), "COLUMNAS DEL CSV"),
            sesion::nombres_de_columnas(columnas_csv()));
  // The header is the table's, as the scripts that read it expect.
  EXPECT_EQ(cabecera_csv().substr(0, 30), "noche,numero,cometa,inicio_utc");
}

TEST(ColumnasCsvEfemeride, SonLasDelManualEnCadaModo) {
  const std::string p = pagina();
  const std::vector<std::string> desde_un_lugar =
      apoyo::nombres_en_negrita(p, "Columnas del CSV de la efem", "vel_dec_arcsec_min");
  EXPECT_EQ(sesion::nombres_de_columnas(columnas_csv_efemeride(false)), desde_un_lugar);
  // From the Earth's centre, without the columns the page says it lacks.
  const std::vector<std::string> sin =
      apoyo::nombres_en_negrita(p, "lugar geocentro\" ,", "sol_altura");
  EXPECT_EQ(sin, (std::vector<std::string>{"altura", "azimut", "masa_aire", "luna_altura",
                                           "sol_altura"}));
  std::vector<std::string> desde_el_centro;
  for (const std::string& n : desde_un_lugar)
    if (std::find(sin.begin(), sin.end(), n) == sin.end()) desde_el_centro.push_back(n);
  EXPECT_EQ(sesion::nombres_de_columnas(columnas_csv_efemeride(true)), desde_el_centro);
}

TEST(ColumnasTablaNoche, SonLasDeColumnasEnElManual) {
  std::vector<std::string> tabla;
  for (const columna_tabla& c : columnas_de_tabla()) tabla.emplace_back(c.nombre);
  EXPECT_EQ(apoyo::nombres_en_negrita(pagina(), "o sus nombres separados por comas", tabla.back()),
            tabla);
}

// A label narrower or wider than its cells shifts every label after it.
TEST(ColumnasTablaEfemeride, CadaRotuloTanAnchoComoSusCeldas) {
  linea_efemeride con_masa, sin_masa;
  con_masa.masa_aire = 1.5;
  for (bool geocentrica : {false, true})
    for (const linea_efemeride* l : {&con_masa, &sin_masa})
      for (const columna_tabla_efemeride& c : columnas_tabla_efemeride(geocentrica)) {
        std::string celda;
        c.agregar(celda, *l);
        EXPECT_EQ(ancho_utf8(celda), ancho_utf8(std::string(c.rotulo))) << c.rotulo;
        EXPECT_EQ(celda.front(), ' ') << c.rotulo;
      }
}

}  // namespace
