#include "observaciones/apoyo_observaciones.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "astro/calendario.h"
#include "astro/geocentrico.h"
#include "astro/sol.h"
#include "catalogo/lectura_catalogo.h"
#include "comun/apoyo.h"

using namespace astro;
using namespace catalogo;

namespace prueba_obs {

// 161P/Hartley-IRAS's orbit, a parabola of q = 0.8 AU, and C/2025 V2
// (Rankin)'s hyperbola.
const cometa_prueba eliptico{
    "161P/Hartley-IRAS", "161", 47.1, 1.4, 95.7, 0.836113, 1.265071, 10.5, 2026, 11, 27.5232};
const cometa_prueba parabolico{
    "C/2026 P1 (Prueba)", "   2026P1", 120, 40, 60, 1, 0.8, 7, 2027, 6, 1.25};
const cometa_prueba hiperbolico{"C/2025 V2 (Rankin)",
                                "   2025V2",
                                102.6982,
                                138.082,
                                37.277,
                                1.000756,
                                1.952928,
                                9,
                                2027,
                                3,
                                22.9437};

namespace {

std::string numero(double v) {
  char t[40];
  std::snprintf(t, sizeof t, " %.10g ", v);
  return t;
}

void poner(std::string& linea, int columna, const std::string& texto) {
  linea.replace(std::size_t(columna - 1), texto.size(), texto);
}

std::string con_formato(const char* f, double v) {
  char t[40];
  std::snprintf(t, sizeof t, f, v);
  return t;
}

}  // namespace

void escribir_catalogo(const std::vector<cometa_prueba>& cometas, const std::string& k) {
  std::vector<std::vector<std::string>> v(11);
  for (const cometa_prueba& c : cometas) {
    v[0].push_back(c.nombre), v[1].push_back(numero(c.peri)), v[2].push_back(numero(c.nodo));
    v[3].push_back(numero(c.inclina)), v[4].push_back(numero(c.e)), v[5].push_back(numero(c.q));
    v[6].push_back(numero(c.h)), v[7].push_back(numero(c.año)), v[8].push_back(numero(c.mes));
    v[9].push_back(numero(c.dia)), v[10].push_back(k);
  }
  const char* archivos[] = {"nombre.txt",  "peri.txt",    "nodo.txt",     "inclina.txt",
                            "campo_e.txt", "campo_q.txt", "magnitud.txt", "a\xC3\xB1o.txt",
                            "mes.txt",     "dia.txt",     "pendiente.txt"};
  for (std::size_t i = 0; i < 10; ++i) apoyo::escribir_bytes(archivos[i], apoyo::lineas_crlf(v[i]));
  if (!k.empty()) apoyo::escribir_bytes(archivos[10], apoyo::lineas_crlf(v[10]));
}

std::string registro(const std::string& designacion, double dia_juliano, char metodo,
                     double magnitud, const std::string& observador, bool limite, bool incierta) {
  const fecha_calendario f = juliana_a_fecha(dia_juliano);
  std::string l(80, ' ');
  poner(l, 1, designacion);
  poner(l, 12, con_formato("%04.0f", f.año));
  poner(l, 17, con_formato("%02.0f", f.mes));
  poner(l, 20, con_formato("%05.2f", std::floor(f.dia * 100 + 0.5) / 100));
  l[26] = metodo;
  if (limite) l[27] = '[';
  poner(l, 29, con_formato("%4.1f", magnitud));
  if (incierta) l[32] = ':';
  poner(l, 34, "TK  5.0B 5  25");
  poner(l, 69, "ICQ XX");
  poner(l, 76, observador);
  return l + "\n";
}

double dia_del_registro(double dia_juliano) {
  const fecha_calendario f = juliana_a_fecha(dia_juliano);
  return fecha_a_juliana(f.año, f.mes, std::floor(f.dia * 100 + 0.5) / 100);
}

double magnitud_de_ley(int numero, double dia_juliano, ley l) {
  const elementos_cometa e = leer_catalogo(numero).cometas.at(std::size_t(numero) - 1).elementos;
  const posicion_geocentrica p =
      lugar_geocentrico(dia_juliano, e, coordenadas_del_sol(dia_juliano));
  return l.h + 5 * std::log10(p.delta) + 2.5 * l.n * std::log10(p.r);
}

std::string observaciones_de(const cometa_prueba& c, int numero, ley antes, ley despues,
                             const mezcla& m) {
  const elementos_cometa e = leer_catalogo(numero).cometas.at(std::size_t(numero) - 1).elementos;
  const char* observadores[] = {"AAA01", "BBB", "CCC02", "DDD", "EEE01"};
  std::mt19937 azar(20270322);
  std::normal_distribution<double> ruido(0, m.ruido);
  std::string t = "# observaciones de prueba\n";
  int k = 0;
  // Evenings, 19:12 UT: the instant writes back exactly to 0.01 day.
  const double origen = std::floor(e.dia_juliano_perihelio - m.dias_antes) + 0.3;
  for (double jd = origen; jd <= e.dia_juliano_perihelio + m.dias_despues; jd += m.paso_dias, ++k) {
    const double instante = dia_del_registro(jd);
    const posicion_geocentrica p = lugar_geocentrico(instante, e, coordenadas_del_sol(instante));
    const ley l = instante < e.dia_juliano_perihelio ? antes : despues;
    const double verdadera = l.h + 5 * std::log10(p.delta) + 2.5 * l.n * std::log10(p.r);
    const std::string quien = observadores[k % 5];
    double vista = verdadera + ruido(azar);
    if (m.con_extras && k % 20 == 7) vista += (k % 40 == 7 ? 2.5 : -2.5);
    t += registro(c.designacion_icq, jd, "SBMIE"[k % 5], vista, quien);
    if (!m.con_extras) continue;
    if (k % 10 == 3) t += registro(c.designacion_icq, jd, 'S', verdadera - 2, "FFF", true);
    if (k % 10 == 5) t += registro(c.designacion_icq, jd, 'B', verdadera + 1.5, "GGG", false, true);
    if (k % 10 == 8) t += registro(c.designacion_icq, jd, 'C', verdadera + 1, "HHH01");
    if (k % 10 == 1)
      t += registro(c.designacion_icq, jd + 0.01, 'B', verdadera + ruido(azar), quien);
    if (k % 25 == 4)
      t += "esto no es un registro\n" +
           registro(c.designacion_icq, jd, ' ', 9, "III").substr(0, 30) + "\n";
  }
  return t;
}

}  // namespace prueba_obs
