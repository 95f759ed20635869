// Re-osculation checked against the MPC's own later list: the list of 2024
// January 4 carried under the planets to 2024 September 7 and compared, place
// by place, with the list of that date.
#include "mpc/osculacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "astro/calendario.h"
#include "cielo/astrometrico.h"

namespace {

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
  return std::abs(a.inclina.valor - b.inclina.valor) > 0.5 || std::abs(a.e.valor - b.e.valor) > 0.01 ||
         std::abs(a.q.valor - b.q.valor) > 0.01 * b.q.valor ||
         (b.inclina.valor > 1 && (angulo(a.nodo.valor, b.nodo.valor) > 5 ||
                                  angulo(a.peri.valor, b.peri.valor) > 5));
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
    << 100 * parte_bajo(f.perturbado, 1) << "% | " << std::setprecision(2)
    << mediana(f.perturbado) << "\" | " << *std::max_element(f.perturbado.begin(), f.perturbado.end())
    << "\" | " << std::setprecision(1) << 100 * parte_bajo(f.dos_cuerpos, 1) << "% | "
    << mediana(f.dos_cuerpos) << "\" | " << *std::max_element(f.dos_cuerpos.begin(), f.dos_cuerpos.end())
    << "\" |\n";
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
  std::ostringstream avisos;
  const resumen_osculacion r = reoscular(viejos, fecha, "20240907", avisos);
  EXPECT_EQ(r.dejados, 0u) << avisos.str();

  std::map<std::string, fila> tabla;
  std::map<std::string, double> cerca_de_jupiter;
  int errores_de_lista = 0;
  for (std::size_t k = 0; k < viejos.size(); ++k) {
    const cometa_mpc& nuevo = *por_designacion.at(viejos[k].designacion);
    EXPECT_EQ(viejos[k].epoca.texto, "20240907");
    if (error_de_lista(viejos[k], nuevo)) {
      ++errores_de_lista;
      continue;
    }
    const auto referencia = cielo::lugar_astrometrico(conica_de_cometa(nuevo), fecha);
    const double p = cielo::segundos_entre(
        cielo::lugar_astrometrico(conica_de_cometa(viejos[k]), fecha).direccion, referencia.direccion);
    const double d = cielo::segundos_entre(
        cielo::lugar_astrometrico(conica_de_cometa(dos_cuerpos[k]), fecha).direccion,
        referencia.direccion);
    for (const std::string& clase : {clase_de(nuevo), std::string("todos")}) {
      tabla[clase].perturbado.push_back(p);
      tabla[clase].dos_cuerpos.push_back(d);
    }
    cerca_de_jupiter[nuevo.nombre.substr(0, nuevo.nombre.find('/'))] = p;
  }
  std::cout << "Errores de lista dejados fuera: " << errores_de_lista << "\n"
            << "| clase | cometas | 1\" (planetas) | mediana | peor | 1\" (dos cuerpos) | mediana | peor |\n";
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
    const cielo::vector3 pyephem{std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)};
    const auto lugar = cielo::lugar_astrometrico(conica_de_cometa(por_designacion.at(d)),
                                                 fecha_a_juliana(2024, 9, 7));
    // 1": PyEphem's Earth (VSOP87 cut to about 1"). Its distance is
    // reckoned at another instant of the light time: 2e-4 AU, the comets'
    // radial speed (up to 0.02 AU/day) times the light time (0.01 day).
    const double segundos = cielo::segundos_entre(lugar.direccion, pyephem);
    EXPECT_LT(segundos, 1.0);
    std::cout << d << ": " << segundos << "\"\n";
    EXPECT_NEAR(lugar.delta, std::stod(delta), 2e-4);
    ++casos;
  }
  EXPECT_EQ(casos, 12);
}

}  // namespace
