// Re-osculation checked against the MPC's own later list: the list of 2024
// January 4 carried under the planets to 2024 September 7 and compared, place
// by place, with the list of that date.
#include "mpc/osculacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "astro/calendario.h"
#include "cielo/astrometrico.h"
#include "cielo/esfera.h"
#include "comun/apoyo.h"

using namespace astro;
using namespace cielo;
using namespace mpc;

namespace {

// Arcseconds between two directions.
double segundos_entre(const vector3& a, const vector3& b) { return separacion_grados(a, b) * 3600; }

std::vector<cometa_mpc> leer_lista(const std::string& nombre) {
  std::ifstream f(std::string(EFEMERIDES_FUENTES) + "/tests/mpc/listas/" + nombre,
                  std::ios::binary);
  std::vector<cometa_mpc> cometas;
  destino_lista d{[&](cometa_mpc&& c) { cometas.push_back(std::move(c)); },
                  [](std::size_t, const std::string&) {}, [](std::size_t, const std::string&) {}};
  recuento_lista r;
  EXPECT_TRUE(leer_lista_mpc(f, d, r)) << nombre;
  return cometas;
}

// The classes of the table: Jupiter-family (period under 20 years),
// Halley-type (20 to 200), long-period, and e >= 1.
std::string clase_de(const cometa_mpc& c) {
  if (c.e.valor >= 1) return "e >= 1";
  const double a = c.q.valor / (1 - c.e.valor);
  const double periodo = std::pow(a, 1.5);
  return periodo < 20 ? "familia de Jupiter" : periodo < 200 ? "tipo Halley" : "largo periodo";
}

// A gross difference between the two lists, that no planet makes in 247 days:
// the inclination by more than 0.5 degree, e by 0.01, q by 1%, the node or
// the perihelion by 5 degrees (the lines that swap them).
bool error_de_lista(const cometa_mpc& a, const cometa_mpc& b) {
  auto angulo = [](double x, double y) { return std::abs(std::remainder(x - y, 360.0)); };
  return std::abs(a.inclina.valor - b.inclina.valor) > 0.5 ||
         std::abs(a.e.valor - b.e.valor) > 0.01 ||
         std::abs(a.q.valor - b.q.valor) > 0.01 * b.q.valor ||
         (b.inclina.valor > 1 &&
          (angulo(a.nodo.valor, b.nodo.valor) > 5 || angulo(a.peri.valor, b.peri.valor) > 5));
}

struct fila {
  std::vector<double> perturbado, dos_cuerpos;  // arcseconds
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double parte_bajo(const std::vector<double>& v, double limite) {
  return double(std::count_if(v.begin(), v.end(), [&](double x) { return x <= limite; })) /
         double(v.size());
}

std::string renglon(const std::string& que, const fila& f) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << "| " << que << " | " << f.perturbado.size() << " | "
    << 100 * parte_bajo(f.perturbado, 1) << "% | " << std::setprecision(2) << mediana(f.perturbado)
    << "\" | " << *std::max_element(f.perturbado.begin(), f.perturbado.end()) << "\" | "
    << std::setprecision(1) << 100 * parte_bajo(f.dos_cuerpos, 1) << "% | "
    << mediana(f.dos_cuerpos) << "\" | "
    << *std::max_element(f.dos_cuerpos.begin(), f.dos_cuerpos.end()) << "\" |\n";
  return s.str();
}

TEST(Osculacion, ListaDeEneroLlevadaASeptiembre) {
  std::vector<cometa_mpc> viejos = leer_lista("CometEls-2024-01-04.txt");
  const std::vector<cometa_mpc> nuevos = leer_lista("CometEls-2024-09-07.txt");
  std::map<std::string, const cometa_mpc*> por_designacion;
  for (const cometa_mpc& c : nuevos)
    if (c.epoca.texto == "20240907") por_designacion[c.designacion] = &c;
  // Only the comets of both lists at their main epochs are compared.
  std::erase_if(viejos, [&](const cometa_mpc& c) {
    return c.epoca.texto != "20240104" || !por_designacion.count(c.designacion);
  });
#ifdef EFEMERIDES_PRUEBA_CORTA
  // Under a sanitizer: every eighth comet, and the five near Jupiter.
  const std::vector<std::string> cerca{"0246P", "0143P", "0073P", "0417P", "0235P"};
  std::vector<cometa_mpc> algunos;
  for (std::size_t k = 0; k < viejos.size(); ++k)
    if (k % 8 == 0 || std::ranges::find(cerca, viejos[k].designacion.substr(0, 5)) != cerca.end())
      algunos.push_back(viejos[k]);
  viejos = algunos;
#endif
  const std::vector<cometa_mpc> dos_cuerpos = viejos;
  const double fecha = fecha_a_juliana(2024, 9, 7);
  reoscular(viejos, dia_osculacion_de({2024, 9, 7}));

  std::map<std::string, fila> tabla;
  std::map<std::string, double> cerca_de_jupiter;
  int errores_de_lista = 0;
  for (std::size_t k = 0; k < viejos.size(); ++k) {
    const cometa_mpc& nuevo = *por_designacion.at(viejos[k].designacion);
    EXPECT_EQ(viejos[k].epoca.texto, "20240907");
    EXPECT_EQ(viejos[k].sin_osculacion, "") << viejos[k].nombre;
    if (error_de_lista(viejos[k], nuevo)) {
      ++errores_de_lista;
      continue;
    }
    const auto referencia = cielo::lugar_astrometrico(conica_de_cometa(nuevo), fecha);
    const double p =
        segundos_entre(cielo::lugar_astrometrico(conica_de_cometa(viejos[k]), fecha).direccion,
                       referencia.direccion);
    const double d =
        segundos_entre(cielo::lugar_astrometrico(conica_de_cometa(dos_cuerpos[k]), fecha).direccion,
                       referencia.direccion);
    for (const std::string& clase : {clase_de(nuevo), std::string("todos")}) {
      tabla[clase].perturbado.push_back(p);
      tabla[clase].dos_cuerpos.push_back(d);
    }
    cerca_de_jupiter[nuevo.nombre.substr(0, nuevo.nombre.find('/'))] = p;
  }
  std::cout << "Errores de lista dejados fuera: " << errores_de_lista << "\n"
            << "| clase | cometas | 1\" (planetas) | mediana | peor | 1\" (dos cuerpos) | mediana "
               "| peor |\n";
  for (const auto& [clase, f] : tabla) std::cout << renglon(clase, f);
  const fila& todos = tabla["todos"];
  EXPECT_GE(parte_bajo(todos.perturbado, 1), 0.80);
  EXPECT_LT(errores_de_lista, 20);
  // The comets that passed near Jupiter between the two lists, which two-body
  // misses by 8 to 16 arcminutes.
  for (const char* c : {"246P", "143P", "73P-BW", "417P", "235P"}) {
    ASSERT_TRUE(cerca_de_jupiter.count(c)) << c;
    std::cout << c << ": " << cerca_de_jupiter[c] << "\"\n";
    EXPECT_LT(cerca_de_jupiter[c], 2) << c;
  }
}

}  // namespace

namespace {

// The two-body baseline and the conversions against PyEphem: twelve comets of
// the January list (ellipses, hyperbolas, 1.6 to 18 AU away) placed by their
// list elements on 2024 September 7, 0 h TT.
TEST(Osculacion, DosCuerposComoPyEphem) {
  std::map<std::string, cometa_mpc> por_designacion;
  for (cometa_mpc& c : leer_lista("CometEls-2024-01-04.txt")) por_designacion[c.designacion] = c;
  std::ifstream f(std::string(EFEMERIDES_FUENTES) + "/tests/mpc/listas/dos_cuerpos.csv");
  std::string linea;
  int casos = 0;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#' || linea.starts_with("designacion")) continue;
    std::istringstream s(linea);
    std::string d, ar, dec, delta;
    std::getline(s, d, ',');
    std::getline(s, ar, ',');
    std::getline(s, dec, ',');
    std::getline(s, delta, ',');
    SCOPED_TRACE(d);
    const double a = std::stod(ar) * M_PI / 180, b = std::stod(dec) * M_PI / 180;
    const vector3 pyephem{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    const auto lugar = cielo::lugar_astrometrico(conica_de_cometa(por_designacion.at(d)),
                                                 fecha_a_juliana(2024, 9, 7));
    // 1": PyEphem's Earth (VSOP87 cut to about 1"). Its distance is
    // reckoned at another instant of the light time: 2e-4 AU, the comets'
    // radial speed (up to 0.02 AU/day) times the light time (0.01 day).
    const double segundos = segundos_entre(lugar.direccion, pyephem);
    EXPECT_LT(segundos, 1.0);
    std::cout << d << ": " << segundos << "\"\n";
    EXPECT_NEAR(lugar.delta, std::stod(delta), 2e-4);
    ++casos;
  }
  EXPECT_EQ(casos, 12);
}

}  // namespace

namespace {

// clang-format off
// Three lines of the list of 2024 January 4: 246P, near Jupiter in 2024; a
// comet whose epoch is blank; a hyperbola.
const std::string lineas_enero =
    "0246P         2021 03  2.1804  2.892702  0.288132  180.9473   75.8211   16.6294  20240104  10.5  4.0  246P/NEAT                                                MPEC 2023-UR6\n"
    "    CK04C010  2003 03 19.3321  4.349795  0.625803  315.9683  151.9549   28.8625            13.5  2.0  C/2004 C1 (Larsen)                                       MPC 51368\n"
    "    CK17K050  2020 03 26.9602  7.685141  1.004074  172.0401  102.4284   82.2666  20240104   5.0  4.0  C/2017 K5 (PANSTARRS)                                    MPEC 2021-P47\n";
// clang-format on

std::vector<std::string> lineas_de_archivo(const std::string& nombre) {
  std::vector<std::string> l;
  std::istringstream s(apoyo::leer(nombre));
  for (std::string x; std::getline(s, x);) l.push_back(x.substr(0, x.find('\r')));
  return l;
}

// The catalogue written re-osculated to 2024-09-07: epoca.txt says the date
// for the comets carried and keeps the blank epoch of the one that cannot
// be, whose elements stay the list's; 246P's new orbit is the one the MPC's
// list of that date gives (q 3.112096, e 0.255234, i 17.7132), and so is
// the hyperbola's (e 1.003579), as the files hold them.
TEST(Osculacion, ImportarMpcReosculaElCatalogo) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir("lista.txt", lineas_enero);
  const auto r =
      apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--osculacion", "2024-09-07", "lista.txt"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.pantalla.find("\u00d3rbitas llevadas bajo los planetas a 2024-09-07 (0 h TT): 2; con "
                            "los elementos y la \u00e9poca de la lista: 1.\n"),
            std::string::npos)
      << r.pantalla;
  EXPECT_NE(r.errores.find("aviso: C/2004 C1 (Larsen): no se lleva a 2024-09-07 (la lista no da su "
                           "\u00e9poca); se escriben los elementos y la \u00e9poca de la lista\n"),
            std::string::npos)
      << r.errores;
  EXPECT_EQ(lineas_de_archivo("epoca.txt"), (std::vector<std::string>{"20240907", "", "20240907"}));
  const auto q = lineas_de_archivo("campo_q.txt"), e = lineas_de_archivo("campo_e.txt"),
             i = lineas_de_archivo("inclina.txt"), peri = lineas_de_archivo("peri.txt");
  EXPECT_NEAR(std::stod(q[0]), 3.112096, 0.0005);
  EXPECT_NEAR(std::stod(e[0]), 0.255234, 0.0001);
  EXPECT_NEAR(std::stod(i[0]), 17.7132, 0.002);
  EXPECT_EQ(peri[1], " 315.9683 ");
  EXPECT_EQ(q[1], " 4.349795 ");
  // Full double precision reaches the files: 16 significant digits.
  EXPECT_EQ(q[0].size(), std::string(" 3.112096123456789 ").size()) << q[0];
  EXPECT_NEAR(std::stod(e[2]), 1.003579, 2e-6);
}

// Two hyperbolas of e 2000 and 5000 passing 0.0001 AU from the Sun, whose
// carried elements fail the import's checks of a valid orbit (the planets'
// pull on the Sun moves an angular momentum that small by far more than
// itself; at 0.01 AU the same hyperbolas come back within 3% and are
// carried): each keeps the list's elements and epoch, named, and is not
// counted as carried; 246P is carried.
TEST(Osculacion, OrbitasQueNoVuelvenValidasQuedanComoEnLaLista) {
  apoyo::carpeta_temporal carpeta;
  // clang-format off
  const std::string lineas =
      "    CK99A010  2023 12 25.0000  0.000100  2000.000  172.0401  102.4284   82.2666  20240104   5.0  4.0  C/2099 A1 (Prueba)                                       MPEC 2021-P47\n"
      "    CK99A020  2023 12 25.0000  0.000100  5000.000  172.0401  102.4284   82.2666  20240104   5.0  4.0  C/2099 A2 (Prueba)                                       MPEC 2021-P47\n" +
      lineas_enero.substr(0, lineas_enero.find('\n') + 1);
  // clang-format on
  apoyo::escribir("lista.txt", lineas);
  const auto r =
      apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--osculacion", "2024-09-07", "lista.txt"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.pantalla.find("2024-09-07 (0 h TT): 1; con los elementos y la \u00e9poca de la "
                            "lista: 2.\n"),
            std::string::npos)
      << r.pantalla;
  for (const char* nombre : {"C/2099 A1 (Prueba)", "C/2099 A2 (Prueba)"})
    EXPECT_NE(r.errores.find(std::string("aviso: ") + nombre +
                             ": no se lleva a 2024-09-07 (la \u00f3rbita a la que llega no "
                             "vuelve como una \u00f3rbita v\u00e1lida); se escriben los elementos "
                             "y la \u00e9poca de la lista\n"),
              std::string::npos)
        << r.errores;
  EXPECT_EQ(lineas_de_archivo("epoca.txt"),
            (std::vector<std::string>{"20240104", "20240104", "20240907"}));
  EXPECT_EQ(lineas_de_archivo("campo_e.txt")[0], " 2000 ");
  EXPECT_EQ(lineas_de_archivo("campo_e.txt")[1], " 5000 ");
  EXPECT_EQ(lineas_de_archivo("campo_q.txt")[0], " .0001 ");
  const auto años = lineas_de_archivo("a\xA4o.txt");  // año.txt, CP437
  EXPECT_EQ(años[0], " 2023 ");
  EXPECT_EQ(años[1], " 2023 ");
  EXPECT_EQ(lineas_de_archivo("mes.txt")[0], " 12 ");
  EXPECT_NEAR(std::stod(lineas_de_archivo("campo_q.txt")[2]), 3.112096, 0.0005);
}

// Dates the planets' theory does not reach keep every comet's list orbit,
// each named; "hoy" is today's date; a wrong date is a wrong command line.
TEST(Osculacion, FechasDeOsculacion) {
  apoyo::carpeta_temporal carpeta;
  apoyo::escribir("lista.txt", lineas_enero);
  auto r =
      apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--osculacion", "0999-12-01", "lista.txt"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(
      r.errores.find("246P/NEAT: no se lleva a 0999-12-01 (su \u00e9poca o la fecha est\u00e1 "
                     "fuera de los a\u00f1os 1000-3000"),
      std::string::npos)
      << r.errores;
  EXPECT_EQ(lineas_de_archivo("epoca.txt"), (std::vector<std::string>{"20240104", "", "20240104"}));
  EXPECT_EQ(lineas_de_archivo("campo_q.txt")[0], " 2.892702 ");

  r = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--osculacion=hoy", "lista.txt"}, "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  const auto hoy = std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d%02u%02u", int(hoy.year()), unsigned(hoy.month()),
                unsigned(hoy.day()));
  EXPECT_EQ(lineas_de_archivo("epoca.txt")[0], texto);

  for (const char* mala : {"2024-02-30", "ayer", ""}) {
    r = apoyo::ejecutar_proceso(IMPORTAR_MPC_BIN, {"--osculacion", mala, "lista.txt"}, "");
    EXPECT_EQ(r.estado, 2) << mala;
  }
}

}  // namespace
