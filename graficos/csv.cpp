#include "graficos/csv.h"

#include "dibujo/texto.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace dibujo;

namespace graficos {

namespace {

constexpr std::string_view cabecera =
    "cometa,fecha,ar_horas,dec_grados,delta_ua,r_ua,elongacion_grados,fase_grados,magnitud,"
    "magnitud_corrida\n";

void agregar_fila(std::string& s, const std::string& nombre, const linea_tabla& l) {
  s += nombre;
  s += ',';
  s += fecha_iso(l.fecha);
  const struct {
    double valor;
    int decimales;
  } columnas[] = {{l.ar_horas, 6},   {l.dec_grados, 6}, {l.delta, 3},    {l.r, 3},
                  {l.elongacion, 1}, {l.fase, 1},       {l.magnitud, 1}, {l.magnitud_corrida, 1}};
  for (const auto& c : columnas) {
    s += ',';
    agregar_fijo(s, c.valor, c.decimales);
  }
  s += '\n';
}

}  // namespace

std::string csv_corrida(const corrida_registro& corrida) {
  std::string s(cabecera);
  for (const cometa_registro& c : corrida.cometas) {
    const std::string nombre = campo_csv(c.nombre);
    for (const linea_tabla& l : c.lineas) agregar_fila(s, nombre, l);
  }
  return s;
}

}  // namespace graficos
