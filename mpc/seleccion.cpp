#include "mpc/seleccion.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "astro/calendario.h"
#include "astro/orbita.h"
#include "sesion/errores.h"

namespace {

// -1, 0 or 1 as the date a lies before, on or after b (year, month, day).
int comparar_fechas(const fecha_calendario& a, const fecha_calendario& b) {
  if (a.año != b.año) return a.año < b.año ? -1 : 1;
  if (a.mes != b.mes) return a.mes < b.mes ? -1 : 1;
  if (a.dia != b.dia) return a.dia < b.dia ? -1 : 1;
  return 0;
}

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool contiene_sin_mayusculas(std::string_view texto, std::string_view buscado) {
  if (buscado.size() > texto.size()) return false;
  for (std::size_t i = 0; i + buscado.size() <= texto.size(); ++i) {
    std::size_t k = 0;
    while (k < buscado.size() && minuscula(texto[i + k]) == minuscula(buscado[k])) ++k;
    if (k == buscado.size()) return true;
  }
  return false;
}

}  // namespace

bool pasa_filtro_mpc(const cometa_mpc& c, const filtro_mpc& f) {
  if (f.con_h_max && !(c.h.valor <= f.h_max)) return false;
  const fecha_calendario perihelio{c.año.valor, c.mes.valor, c.dia.valor};
  if (f.con_desde && comparar_fechas(perihelio, f.desde) < 0) return false;
  const fecha_calendario fin_de_hasta{f.hasta.año, f.hasta.mes, f.hasta.dia + 1};
  if (f.con_hasta && comparar_fechas(perihelio, fin_de_hasta) >= 0) return false;
  return contiene_sin_mayusculas(c.nombre, f.nombre);
}

bool leer_fecha_iso(std::string_view t, fecha_calendario& fecha) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  std::string_view a = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
  auto cifras = [](std::string_view c) { return std::ranges::all_of(c, [](char k) { return k >= '0' && k <= '9'; }); };
  if (!cifras(a) || !cifras(m) || !cifras(d)) return false;
  const int año = std::stoi(std::string(a));
  const unsigned mes = std::stoul(std::string(m)), dia = std::stoul(std::string(d));
  if (!std::chrono::year_month_day(std::chrono::year(año), std::chrono::month(mes),
                                   std::chrono::day(dia))
           .ok())
    return false;
  fecha = {double(año), double(mes), double(dia)};
  return true;
}


bool cometa_calculable(const cometa_mpc& cometa, const fecha_calendario& desde,
                       const fecha_calendario& hasta) {
  const double e = excentricidad_de_calculo(cometa.e.valor);
  const double perihelio = fecha_a_juliana(cometa.año.valor, cometa.mes.valor, cometa.dia.valor);
  const double primero = fecha_a_juliana(desde.año, desde.mes, desde.dia) - 1;
  const double ultimo = fecha_a_juliana(hasta.año, hasta.mes, hasta.dia) + 1;
  const orbita_preparada orbita = preparar_orbita(cometa.q.valor, e);  // stops nothing
  try {
    for (double t = primero; t <= ultimo; t += 1) posicion_en_orbita(t - perihelio, orbita);
  } catch (const fuera_de_limite&) {
    return false;
  } catch (const error_de_ejecucion&) {
    return false;
  }
  return true;
}
