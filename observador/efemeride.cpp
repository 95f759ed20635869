#include "observador/efemeride.h"

#include <algorithm>
#include <cmath>

#include "astro/orbita.h"
#include "cielo/astros.h"
#include "cielo/constantes.h"
#include "sesion/errores.h"
#include "sesion/orden.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observador {

namespace {

// The span of the ephemeris in the night of `noche_0h`: the dark span, or
// the day from local noon with `todo`; empty when it has none.
std::optional<tramo> tramo_de_efemeride(double noche_0h, const noche& n,
                                        const opciones_visibilidad& o) {
  if (o.todo) {
    double mediodia = mediodia_local(noche_0h, o.lugar);
    return tramo{mediodia, mediodia + 1};
  }
  if (n.clase == clase_de_noche::sin_noche) return std::nullopt;
  return tramo{n.inicio, n.fin};
}

}  // namespace

cielo::tabla_tierra tierra_de_las_noches(double primera, int noches) {
  return tabular_tierra(primera - 1, primera + noches + 2);
}

double masa_de_aire(double h) {
  return 1 / std::sin((h + 244 / (165 + 47 * std::pow(h, 1.1))) * radianes_por_grado_completo);
}

std::vector<double> instantes_de_paso(double desde, double hasta, double paso_minutos) {
  // Minutes from the Julian day 0 at 0 h, so that the steps fall on whole
  // multiples of the step in UTC.
  double origen = std::floor(desde - 0.5) + 0.5;
  double primero = std::ceil((desde - origen) * minutos_por_dia / paso_minutos - 1e-9);
  std::vector<double> t;
  for (double k = primero;; ++k) {
    double instante = origen + k * paso_minutos / minutos_por_dia;
    if (instante > hasta + 1e-9) break;
    t.push_back(instante);
  }
  return t;
}

linea_efemeride linea_en(const elementos_cometa& cometa, const instante_del_cielo& referencia,
                         double t, bool refraccion, double pendiente) {
  instante_del_cielo i = instante_con_tierra(t, referencia);
  cometa_visto v = cometa_en(cometa, i);
  linea_efemeride l;
  l.utc = t;
  l.geocentrica = v.geocentrica;
  l.horizontal = v.horizontal;
  double aparente = v.horizontal.altura + refraccion_estandar(v.horizontal.altura);
  if (refraccion) l.horizontal.altura = aparente;
  if (aparente > 0) l.masa_aire = masa_de_aire(aparente);
  l.de_fecha = ecuatorial_de(topocentrico_de_fecha(vector_geocentrico(v.geocentrica), i));
  l.cantidades = cantidades_observacion(i.tierra.distancia_sol, v.geocentrica.delta,
                                        v.geocentrica.r, cometa.magnitud);
  l.cantidades.magnitud_calculada =
      magnitud_mpc(cometa.magnitud, v.geocentrica.delta, v.geocentrica.r, pendiente);
  l.sol_altura = altura_del_sol(i);
  l.d = detalles_en([&](double x) { return cometa_geocentrico(cometa, referencia, x); }, referencia,
                    t, v.geocentrica, luna_geocentrica(i.dia_juliano_tt));
  return l;
}

std::string cabecera_csv_efemeride() {
  return "utc,altura,azimut,ar_h,dec_g,ar_fecha_h,dec_fecha_g,masa_aire,magnitud,delta,r,"
         "elongacion,fase,constelacion,luna_altura,luna_distancia,movimiento,angulo_movimiento,"
         "angulo_cola,sol_altura\n";
}

std::string linea_csv_efemeride(const linea_efemeride& l) {
  const posicion_geocentrica& g = l.geocentrica;
  std::string masa = l.masa_aire ? formato("%.3f", *l.masa_aire) : "";
  return texto_iso(l.utc) +
         formato(",%.3f,%.3f,%.5f,%.4f,%.5f,%.4f,", l.horizontal.altura, l.horizontal.azimut,
                 g.ascension_recta, g.declinacion, l.de_fecha.ascension_recta_h,
                 l.de_fecha.declinacion_g) +
         masa +
         formato(",%.2f,%.5f,%.5f,%.2f,%.2f,", l.cantidades.magnitud_calculada, g.delta, g.r,
                 l.cantidades.elongacion, l.cantidades.angulo_fase) +
         std::string(l.d.en_constelacion ? l.d.en_constelacion->abreviatura : "") +
         formato(",%.2f,%.2f,%.2f,%.1f,%.1f,%.2f\n", l.d.luna_altura, l.d.luna_distancia,
                 l.d.movimiento.segundos_por_hora, l.d.movimiento.angulo, l.d.angulo_cola,
                 l.sol_altura);
}

std::string cabecera_tabla_efemeride(std::size_t ancho_hora) {
  // Each label ends where its column's values end.
  return rellenar("Hora", ancho_hora) +
         " Altura Azimut   Sol  AR(2000) Dec(2000) AR(fecha) Dec(fecha)  Masa  Mag   Delta       r "
         "Elong  Fase " +
         rellenar("Constelaci\u00f3n", ancho_utf8(nombre_constelacion(nullptr))) +
         " Luna Dist Mov\"/h  APm  APc\n";
}

std::string linea_tabla_efemeride(const linea_efemeride& l, const reloj_tabla& r,
                                  std::size_t ancho_hora) {
  const posicion_geocentrica& g = l.geocentrica;
  double az = l.horizontal.azimut;
  std::string masa = l.masa_aire ? formato("%5.2f", std::min(*l.masa_aire, 99.99)) : "    -";
  return rellenar(texto_hora(l.utc, r), ancho_hora) +
         formato(" %5.1f\u00b0 %3.0f\u00b0 %-2s ", l.horizontal.altura, angulo_redondo(az),
                 std::string(rumbo(az)).c_str()) +
         formato("%4.0f\u00b0 ", entero_redondo(l.sol_altura)) + texto_ar(g.ascension_recta) +
         "   " + texto_dec(g.declinacion) + "  " + texto_ar(l.de_fecha.ascension_recta_h) + "    " +
         texto_dec(l.de_fecha.declinacion_g) + " " + masa +
         formato(" %4.1f %7.3f %7.3f %5.1f %5.1f ", l.cantidades.magnitud_calculada, g.delta, g.r,
                 l.cantidades.elongacion, l.cantidades.angulo_fase) +
         nombre_constelacion(l.d.en_constelacion) +
         formato(" %3.0f\u00b0 %3.0f\u00b0 %6.1f %3.0f\u00b0 %3.0f\u00b0\n",
                 entero_redondo(l.d.luna_altura), l.d.luna_distancia,
                 l.d.movimiento.segundos_por_hora, angulo_redondo(l.d.movimiento.angulo),
                 angulo_redondo(l.d.angulo_cola));
}

bool escribir_efemeride(const opciones_visibilidad& o, const std::vector<elementos_cometa>& cometa,
                        int numero, const std::string& nombre, double pendiente, double primera,
                        std::ostream& salida, std::ostream& errores) {
  if (o.csv)
    salida << cabecera_csv_efemeride();
  else
    salida << "Cometa " << numero << ": " << nombre << "\n\n";
  bool alguna = false;
  const tabla_tierra tierras = tierra_de_las_noches(primera, o.noches);
  for (int k = 0; k < o.noches; ++k) {
    double noche_0h = primera + k;
    noche n = noche_de(noche_0h, o.lugar, o.crepusculo);
    std::optional<tramo> span = tramo_de_efemeride(noche_0h, n, o);
    const reloj_tabla reloj =
        reloj_de_noche(o.zona.has_value(), noche_0h, span ? span->inicio : noche_0h);
    const sol_y_luna sol_luna = sol_y_luna_de(noche_0h, o.lugar);
    if (!o.csv) salida << titulo_de_noche(noche_0h, n, o.crepusculo, reloj, &sol_luna);
    std::vector<linea_efemeride> lineas;
    if (span) {
      const instante_del_cielo referencia =
          instante_en((span->inicio + span->fin) / 2, o.lugar, &tierras);
      try {
        for (double t :
             instantes_de_paso(span->inicio, span->fin, o.paso_minutos.value_or(paso_por_omision)))
          lineas.push_back(linea_en(cometa[cometa.size() == 1 ? 0 : std::size_t(k)], referencia, t,
                                    o.refraccion, pendiente));
      } catch (const fuera_de_limite&) {
        diagnostico(errores) << "noche del " << texto_fecha(noche_0h) << ": el cometa " << numero
                             << " no se puede calcular (FUERA DE LIMITE); se omite esa noche\n";
        lineas.clear();
      } catch (const error_de_ejecucion& e) {
        diagnostico(errores) << "noche del " << texto_fecha(noche_0h) << ": el cometa " << numero
                             << " no se puede calcular (" << mensaje_de_error(e.codigo)
                             << "); se omite esa noche\n";
        lineas.clear();
      }
    }
    if (o.luna_abajo)
      std::erase_if(lineas,
                    [](const linea_efemeride& l) { return l.d.luna_altura >= horizonte_luna; });
    if (!o.todo)  // the geometric altitude, or the refracted one with --refraccion
      std::erase_if(
          lineas, [&](const linea_efemeride& l) { return l.horizontal.altura < o.altura_minima; });
    std::size_t ancho_hora = 5;
    for (const linea_efemeride& l : lineas)
      ancho_hora = std::max(ancho_hora, ancho_utf8(texto_hora(l.utc, reloj)));
    if (!o.csv && !lineas.empty()) salida << cabecera_tabla_efemeride(ancho_hora);
    if (!o.csv && lineas.empty() && span && !o.todo) salida << sin_cometas(o.altura_minima, false);
    for (const linea_efemeride& l : lineas)
      salida << (o.csv ? linea_csv_efemeride(l) : linea_tabla_efemeride(l, reloj, ancho_hora));
    if (!o.csv) salida << "\n";
    alguna = alguna || !lineas.empty();
  }
  return alguna;
}

}  // namespace observador
