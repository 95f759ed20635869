// Element field files from the MPC's one-line comet element list, keeping
// only the comets that the run can compute at every date of a given series.
//
//   filtrar_calculables LISTA AÑO MES DIA FECHAS INTERVALO [NOMBRES]
//
// LISTA is the MPC's CometEls.txt (fixed columns). The series is the run's:
// FECHAS dates from AÑO MES DIA every INTERVALO days, plus the one more date
// that the run computes and drops. A comet is kept when the geocentric place
// (orbit solver included) succeeds at every one of them; the others would end
// a run with "FUERA DE LIMITE". NOMBRES, if given, is a file of comet names
// (as in columns 103-158 of the list), one per line: only those comets are
// taken, in that order.
//
// The kept comets are written to the current directory as the ten field
// files and tp.txt, in the program's own line format (numbers as
// numero_a_texto gives them and one blank, CR LF), with the MPC's absolute
// magnitude H in magnitud.txt. The list's angles are for the ecliptic and
// equinox J2000, as the run takes them.
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/sol.h"
#include "catalogo/campos.h"
#include "sesion/archivos.h"
#include "sesion/consola.h"
#include "sesion/errores.h"

namespace {

// One comet of the MPC list, its values as the field files hold them.
struct cometa_mpc {
  std::string nombre;
  double año, mes, dia;  // perihelion time, TT
  double q, e, peri, nodo, inclina, h;
};

// The columns of the MPC one-line format (0-based start, width).
struct columna {
  std::size_t desde, ancho;
};
constexpr columna col_año{14, 4}, col_mes{19, 2}, col_dia{22, 7}, col_q{30, 9}, col_e{41, 8},
    col_peri{51, 8}, col_nodo{61, 8}, col_inclina{71, 8}, col_h{90, 5}, col_nombre{102, 56};

std::string texto_de(const std::string& linea, columna c) {
  std::string t = linea.size() > c.desde ? linea.substr(c.desde, c.ancho) : "";
  auto a = t.find_first_not_of(' '), b = t.find_last_not_of(" \r\n");
  return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

double numero_de(const std::string& linea, columna c) {
  return std::strtod(texto_de(linea, c).c_str(), nullptr);
}

std::vector<cometa_mpc> leer_lista(const char* camino) {
  std::ifstream archivo(camino);
  if (!archivo) parada_por_error(53);
  std::vector<cometa_mpc> cometas;
  for (std::string l; std::getline(archivo, l);) {
    if (l.size() < col_nombre.desde) continue;
    cometas.push_back({texto_de(l, col_nombre), numero_de(l, col_año), numero_de(l, col_mes),
                       numero_de(l, col_dia), numero_de(l, col_q), numero_de(l, col_e),
                       numero_de(l, col_peri), numero_de(l, col_nodo), numero_de(l, col_inclina),
                       numero_de(l, col_h)});
  }
  return cometas;
}

// Only the named comets, in the order of the names file.
std::vector<cometa_mpc> elegir(const std::vector<cometa_mpc>& todos, const char* nombres) {
  std::map<std::string, cometa_mpc> por_nombre;
  for (const cometa_mpc& c : todos) por_nombre.emplace(c.nombre, c);
  std::ifstream archivo(nombres);
  if (!archivo) parada_por_error(53);
  std::vector<cometa_mpc> elegidos;
  for (std::string n; std::getline(archivo, n);) {
    if (n.empty() || n[0] == '#') continue;
    auto c = por_nombre.find(n);
    if (c == por_nombre.end()) {
      escribir_texto(pantalla, "no esta en la lista: " + n, true);
      continue;
    }
    elegidos.push_back(c->second);
  }
  return elegidos;
}

// The elements as the run holds them (single-precision inclination, the
// parabola's substitute eccentricity, perihelion as a Julian day).
elementos_cometa elementos_de(const cometa_mpc& c) {
  elementos_cometa el;
  el.nombre = c.nombre;
  el.peri = c.peri;
  el.nodo = c.nodo;
  el.inclina = static_cast<float>(c.inclina);
  el.campo_e = c.e == 1 ? double(0.999999f) : c.e;
  el.campo_q = c.q;
  el.magnitud = c.h;
  el.dia_juliano_perihelio = fecha_a_juliana(c.año, c.mes, c.dia);
  return el;
}

bool calculable(const cometa_mpc& c, double inicio, double fechas, double intervalo) {
  elementos_cometa el = elementos_de(c);
  try {
    for (double k = 0; k <= fechas; k = k + 1) {
      double t = inicio + k * intervalo;
      lugar_geocentrico(t, el, coordenadas_del_sol(t));
    }
  } catch (const fuera_de_limite&) {
    return false;
  } catch (const error_de_ejecucion&) {
    return false;
  }
  return true;
}

// The field files and tp.txt of `cometas`, line k from comet k.
void escribir_catalogo(const std::vector<cometa_mpc>& cometas) {
  struct salida {
    std::string_view archivo;
    double cometa_mpc::*campo;  // null: the name
    precision p;
  };
  const salida salidas[] = {
      {archivo_nombre, nullptr, precision::doble},
      {archivo_peri, &cometa_mpc::peri, precision::doble},
      {archivo_nodo, &cometa_mpc::nodo, precision::doble},
      {archivo_inclina, &cometa_mpc::inclina, precision::simple},
      {archivo_campo_e, &cometa_mpc::e, precision::doble},
      {archivo_campo_q, &cometa_mpc::q, precision::doble},
      {archivo_magnitud, &cometa_mpc::h, precision::doble},
      {archivo_año, &cometa_mpc::año, precision::doble},
      {archivo_mes, &cometa_mpc::mes, precision::doble},
      {archivo_dia, &cometa_mpc::dia, precision::doble},
  };
  for (const salida& s : salidas) {
    abrir_archivo(s.archivo, 1, modo_apertura::escritura);
    for (const cometa_mpc& c : cometas) {
      if (s.campo)
        escribir_numero(1, c.*(s.campo), s.p, true);
      else
        escribir_texto(1, c.nombre, true);
    }
    cerrar_archivo(1);
  }
  abrir_archivo(archivo_tp, 1, modo_apertura::escritura);
  for (const cometa_mpc& c : cometas) {
    escribir_numero(1, c.año, precision::doble, false);
    escribir_numero(1, c.mes, precision::doble, false);
    escribir_numero(1, c.dia, precision::doble, true);
  }
  cerrar_archivo(1);
}

void filtrar(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    escribir_texto(
        pantalla, "uso: filtrar_calculables LISTA A\xA4O MES DIA FECHAS INTERVALO [NOMBRES]", true);
    terminar_programa(2);
  }
  std::vector<cometa_mpc> cometas = leer_lista(argv[1]);
  if (argc == 8) cometas = elegir(cometas, argv[7]);
  double inicio = fecha_a_juliana(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
  double fechas = std::atof(argv[5]), intervalo = std::atof(argv[6]);
  std::vector<cometa_mpc> guardados;
  for (const cometa_mpc& c : cometas) {
    if (calculable(c, inicio, fechas, intervalo))
      guardados.push_back(c);
    else
      escribir_texto(pantalla, "fuera de limite: " + c.nombre, true);
  }
  escribir_catalogo(guardados);
  escribir_texto(pantalla, "cometas guardados:", false);
  escribir_numero(pantalla, static_cast<double>(guardados.size()), precision::doble, false);
  escribir_texto(pantalla, "de", false);
  escribir_numero(pantalla, static_cast<double>(cometas.size()), precision::doble, true);
}

}  // namespace

int main(int argc, char** argv) {
  return ejecutar_programa([&] { filtrar(argc, argv); });
}
