// The ICQ record as real files write it: hand-made lines in their loose
// alignments, the lines that are no record, and the designation keys by
// which a record finds its comet in the catalogue.
#include <gtest/gtest.h>

#include <string>

#include "catalogo/lectura_observaciones.h"
#include "catalogo/nombres_cometas.h"

using namespace catalogo;

namespace {

using catalogo::leer_observaciones_brillo;
using catalogo::observacion_brillo;

TEST(RegistroIcq, LineasAMano) {
  struct caso {
    const char* linea;
    const char* clave;
    int año, mes;
    double dia;
    char metodo;
    bool limite, incierta;
    double magnitud;
    const char* observador;
  } casos[] = {
      // The columns as the record lays them out.
      {"   1995O1  1997 03 30.81  S -0.8  AA  0.0E      6     9             ICQ 98 BOR", "1995O1",
       1997, 3, 30.81, 'S', false, false, -0.8, "BOR"},
      {"  2        2023 10 16.77  M  8.9  TK 10.0B 6  30  6.5   4           ICQ XX SHA02", "2",
       2023, 10, 16.77, 'M', false, false, 8.9, "SHA02"},
      // A fragment in column 11, an upper limit, an uncertain value.
      {" 73      b 2006 05 12.10  S[ 7.2  TK 20.0L 5  80                    ICQ XX KAM01", "73-B",
       2006, 5, 12.10, 'S', true, false, 7.2, "KAM01"},
      {"   2020F3  2020 07 11.14  B  1.9: Y   5.0B 7       3/  8  2.5       ICQ XX MAT08", "2020F3",
       2020, 7, 11.14, 'B', false, true, 1.9, "MAT08"},
      // A third decimal in column 25; a note in 26; a CCD value.
      {"   2025V2  2027 01 15.812*C 12.4  GA 35.0L 7 a                      ICQ XX SEA01", "2025V2",
       2027, 1, 15.812, 'C', false, false, 12.4, "SEA01"},
      // The method and magnitude one column early; a two-digit number and
      // the fragment glued to it; COBS's columns after 80.
      {"   2004V15a2027 08 05.50 S 13.1   TK 30.0L 5                        ICQ XX GON05"
       "Juan Gonzalez  comentario, con coma",
       "2004V15-A", 2027, 8, 5.50, 'S', false, false, 13.1, "GON05"},
      // A blank for the day's leading zero; a line without an observer code.
      {"161        2026 11  3.90  E 11.7   TK", "161", 2026, 11, 3.90, 'E', false, false, 11.7, ""},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.linea);
    const catalogo::lectura_observaciones l =
        leer_observaciones_brillo(std::string(c.linea) + "\r\n");
    ASSERT_EQ(l.observaciones.size(), 1u);
    EXPECT_EQ(l.omitidas, 0u);
    const observacion_brillo& r = l.observaciones[0];
    EXPECT_EQ(r.clave, c.clave);
    EXPECT_EQ(r.año, c.año);
    EXPECT_EQ(r.mes, c.mes);
    EXPECT_DOUBLE_EQ(r.dia, c.dia);
    EXPECT_EQ(r.metodo, c.metodo);
    EXPECT_EQ(r.limite, c.limite);
    EXPECT_EQ(r.incierta, c.incierta);
    EXPECT_DOUBLE_EQ(r.magnitud, c.magnitud);
    EXPECT_EQ(r.observador, c.observador);
    EXPECT_EQ(r.linea, 1u);
  }
}

TEST(RegistroIcq, ElInstanteEsElDiaJulianoDeLaFechaUT) {
  const catalogo::lectura_observaciones l = leer_observaciones_brillo(
      "   1995O1  1997 03 30.50  S -0.8  AA  0.0E                    ICQ 98 BOR\n");
  ASSERT_EQ(l.observaciones.size(), 1u);
  // 1997 March 30, 12 h UT: JD 2450538.0 (hand calculation, Meeus ch. 7).
  EXPECT_DOUBLE_EQ(l.observaciones[0].dia_juliano, 2450538.0);
}

TEST(RegistroIcq, LineasDeOtraFormaSeCuentanYLasPrimerasSeNombran) {
  const std::string bueno =
      "  2        2023 10 16.77  M  8.9  TK 10.0B 6  30  6.5   4         ICQ XX SHA02\n";
  const std::string malas[] = {
      "# cabecera de COBS\n",
      "  2        2023 10 16.77  M\n",           // no magnitude
      "  2        2023 13 16.77  M  8.9  TK\n",  // month 13
      "  2        2023 02 30.10  M  8.9  TK\n",  // February 30
      "  2        1582 10 10.10  M  8.9  TK\n",  // dropped by the reform
      "  2        2023 10 16.77     8.9  TK\n",  // no method
      "  x        2023 10 16.77  M  8.9  TK\n",  // no designation
      "   1995o1  2023 10 16.77  M  8.9  TK\n",  // lower-case letter
      "  2        2023 10 16.77  M  8.9x TK 10.0B 6  30  6.5   4      ICQ XX SHA02\n",
  };
  std::string todo = bueno + "\n   \n";
  for (const std::string& m : malas) todo += m;
  const catalogo::lectura_observaciones l = leer_observaciones_brillo(todo + bueno);
  EXPECT_EQ(l.observaciones.size(), 2u);
  EXPECT_EQ(l.omitidas, std::size(malas));
  EXPECT_EQ(l.primeras_omitidas, (std::vector<std::size_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(l.observaciones[1].linea, 4 + std::size(malas));
}

TEST(RegistroIcq, FechasAnterioresA1800SeApartan) {
  const catalogo::lectura_observaciones l = leer_observaciones_brillo(
      "   1769P1  1769 09 10.20  S  3.0  AA                            ICQ XX MES\n");
  EXPECT_TRUE(l.observaciones.empty());
  EXPECT_EQ(l.anteriores_1800, (std::vector<std::size_t>{1}));
}

TEST(RegistroIcq, LaClaveDeUnNombreDelCatalogoEsLaDeSuRegistro) {
  const struct {
    const char* nombre;
    const char* clave;
  } casos[] = {
      {"2P/Encke", "2"},
      {"2D/Prueba", "2"},
      // A record's number is a P/ or D/ comet's: never an interstellar one's.
      {"2I/Borisov", "2I"},
      {"1I/`Oumuamua", "1I"},
      {"73P-B/Schwassmann-Wachmann", "73-B"},
      {"C/1995 O1 (Hale-Bopp)", "1995O1"},
      {"P/2004 V5-A (LINEAR-Hill)", "2004V5-A"},
      {"C/2025 V2 (Rankin)", "2025V2"},
      {"C/2019 Y4-B (ATLAS)", "2019Y4-B"},
      {"Halley", ""},
      {"C/19 (sin)", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(catalogo::clave_de_designacion(catalogo::designacion_del_nombre(c.nombre)), c.clave)
        << c.nombre;
}

TEST(RegistroIcq, ElegirCometaPorNumeroONombre) {
  const std::vector<int> numeros = {1, 2, 3};
  const std::vector<std::string> nombres = {"C/2025 V2 (Rankin)", "2P/Encke",
                                            "P/2004 V5 (LINEAR-Hill)"};
  std::string error;
  EXPECT_EQ(catalogo::elegir_cometa("2", numeros, nombres, error), 1u);
  EXPECT_EQ(catalogo::elegir_cometa("rankin", numeros, nombres, error), 0u);
  EXPECT_EQ(catalogo::elegir_cometa("C/2025 V2", numeros, nombres, error), 0u);
  EXPECT_FALSE(catalogo::elegir_cometa("P", numeros, nombres, error));
  EXPECT_EQ(error, "'P' nombra 2 cometas: 2 (2P/Encke), 3 (P/2004 V5 (LINEAR-Hill))");
  EXPECT_FALSE(catalogo::elegir_cometa("7", numeros, nombres, error));
  EXPECT_EQ(error, "el cat\u00e1logo no tiene el cometa 7 (tiene 3)");
}

}  // namespace
