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

instante_del_cielo instante_geocentrico(double dia_juliano_ut, const tabla_tierra* tierras) {
  instante_del_cielo i = instante_en(dia_juliano_ut, {}, tierras);
  i.sitio_geocentrico = {};
  i.observador = {};
  return i;
}

std::vector<double> instantes_de_paso(double desde, double hasta, double paso_minutos,
                                      bool sin_fin) {
  // Minutes from the Julian day 0 at 0 h, so that the steps fall on whole
  // multiples of the step in UTC.
  double origen = std::floor(desde - 0.5) + 0.5;
  double primero = std::ceil((desde - origen) * minutos_por_dia / paso_minutos - 1e-9);
  std::vector<double> t;
  for (double k = primero;; ++k) {
    double instante = origen + k * paso_minutos / minutos_por_dia;
    if (sin_fin ? instante > hasta - 1e-9 : instante > hasta + 1e-9) break;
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
  l.ritmo = ritmo_de_fecha(v.lugar, i);
  l.d = detalles_en([&](double x) { return cometa_geocentrico(cometa, referencia, x); }, referencia,
                    t, v.geocentrica, luna_geocentrica(i.dia_juliano_tt));
  return l;
}

std::string cabecera_csv_efemeride(bool geocentrica) {
  if (geocentrica)
    return "utc,ar_h,dec_g,ar_fecha_h,dec_fecha_g,magnitud,delta,r,elongacion,fase,constelacion,"
           "luna_distancia,movimiento,angulo_movimiento,angulo_cola,vel_ar_arcsec_min,"
           "vel_dec_arcsec_min\n";
  return "utc,altura,azimut,ar_h,dec_g,ar_fecha_h,dec_fecha_g,masa_aire,magnitud,delta,r,"
         "elongacion,fase,constelacion,luna_altura,luna_distancia,movimiento,angulo_movimiento,"
         "angulo_cola,sol_altura,vel_ar_arcsec_min,vel_dec_arcsec_min\n";
}

std::string linea_csv_efemeride(const linea_efemeride& l, bool geocentrica) {
  const posicion_geocentrica& g = l.geocentrica;
  const std::string constelacion(l.d.en_constelacion ? l.d.en_constelacion->abreviatura : "");
  const std::string ritmo = formato(",%.4f,%.4f\n", l.ritmo.ar_arcsec_min, l.ritmo.dec_arcsec_min);
  if (geocentrica)
    return texto_iso(l.utc) +
           formato(",%.6f,%.5f,%.6f,%.5f,%.2f,%.6f,%.6f,%.2f,%.2f,", g.ascension_recta,
                   g.declinacion, l.de_fecha.ascension_recta_h, l.de_fecha.declinacion_g,
                   l.cantidades.magnitud_calculada, g.delta, g.r, l.cantidades.elongacion,
                   l.cantidades.angulo_fase) +
           constelacion +
           formato(",%.2f,%.2f,%.1f,%.1f", l.d.luna_distancia, l.d.movimiento.segundos_por_hora,
                   l.d.movimiento.angulo, l.d.angulo_cola) +
           ritmo;
  std::string masa = l.masa_aire ? formato("%.3f", *l.masa_aire) : "";
  return texto_iso(l.utc) +
         formato(",%.3f,%.3f,%.6f,%.5f,%.6f,%.5f,", l.horizontal.altura, l.horizontal.azimut,
                 g.ascension_recta, g.declinacion, l.de_fecha.ascension_recta_h,
                 l.de_fecha.declinacion_g) +
         masa +
         formato(",%.2f,%.5f,%.5f,%.2f,%.2f,", l.cantidades.magnitud_calculada, g.delta, g.r,
                 l.cantidades.elongacion, l.cantidades.angulo_fase) +
         constelacion +
         formato(",%.2f,%.2f,%.2f,%.1f,%.1f,%.2f", l.d.luna_altura, l.d.luna_distancia,
                 l.d.movimiento.segundos_por_hora, l.d.movimiento.angulo, l.d.angulo_cola,
                 l.sol_altura) +
         ritmo;
}

std::string cabecera_tabla_efemeride(std::size_t ancho_hora, bool geocentrica) {
  // Each label ends where its column's values end.
  const std::string constelacion =
      rellenar("Constelaci\u00f3n", ancho_utf8(nombre_constelacion(nullptr)));
  const std::string ritmo = " vAR\"/min vDec\"/min\n";
  if (geocentrica)
    return rellenar("Hora", ancho_hora) +
           " AR(2000) Dec(2000) AR(fecha) Dec(fecha)  Mag   Delta       r Elong  Fase " +
           constelacion + " Dist Mov\"/h  APm  APc" + ritmo;
  return rellenar("Hora", ancho_hora) +
         " Altura Azimut   Sol  AR(2000) Dec(2000) AR(fecha) Dec(fecha)  Masa  Mag   Delta       r "
         "Elong  Fase " +
         constelacion + " Luna Dist Mov\"/h  APm  APc" + ritmo;
}

std::string linea_tabla_efemeride(const linea_efemeride& l, const reloj_tabla& r,
                                  std::size_t ancho_hora, bool geocentrica) {
  const posicion_geocentrica& g = l.geocentrica;
  const std::string lugares = texto_ar(g.ascension_recta) + "   " + texto_dec(g.declinacion) +
                              "  " + texto_ar(l.de_fecha.ascension_recta_h) + "    " +
                              texto_dec(l.de_fecha.declinacion_g);
  const std::string cantidades =
      formato(" %4.1f %7.3f %7.3f %5.1f %5.1f ", l.cantidades.magnitud_calculada, g.delta, g.r,
              l.cantidades.elongacion, l.cantidades.angulo_fase) +
      nombre_constelacion(l.d.en_constelacion);
  const std::string movimiento =
      formato(" %3.0f\u00b0 %6.1f %3.0f\u00b0 %3.0f\u00b0", l.d.luna_distancia,
              l.d.movimiento.segundos_por_hora, angulo_redondo(l.d.movimiento.angulo),
              angulo_redondo(l.d.angulo_cola)) +
      formato(" %8.3f %9.3f\n", l.ritmo.ar_arcsec_min, l.ritmo.dec_arcsec_min);
  if (geocentrica)
    return rellenar(texto_hora(l.utc, r), ancho_hora) + " " + lugares + cantidades + movimiento;
  double az = l.horizontal.azimut;
  std::string masa = l.masa_aire ? formato("%5.2f", std::min(*l.masa_aire, 99.99)) : "    -";
  return rellenar(texto_hora(l.utc, r), ancho_hora) +
         formato(" %5.1f\u00b0 %3.0f\u00b0 %-2s ", l.horizontal.altura, angulo_redondo(az),
                 std::string(rumbo(az)).c_str()) +
         formato("%4.0f\u00b0 ", entero_redondo(l.sol_altura)) + lugares + " " + masa + cantidades +
         formato(" %3.0f\u00b0", entero_redondo(l.d.luna_altura)) + movimiento;
}

namespace {

// The lines of the day whose 0 h UT is `dia_0h` seen from the Earth's centre,
// with its title in the table.
bool escribir_dia_geocentrico(const opciones_visibilidad& o, const elementos_cometa& cometa,
                              double pendiente, double dia_0h, const tabla_tierra& tierras,
                              std::ostream& salida) {
  const reloj_tabla reloj = reloj_de_noche(o.zona.has_value(), 0, dia_0h);  // no dates
  const instante_del_cielo referencia = instante_geocentrico(dia_0h + 0.5, &tierras);
  std::vector<linea_efemeride> lineas;
  for (double t :
       instantes_de_paso(dia_0h, dia_0h + 1, o.paso_minutos.value_or(paso_por_omision), true))
    lineas.push_back(linea_en(cometa, referencia, t, false, pendiente));
  if (!o.csv) {
    std::size_t ancho_hora = 5;
    for (const linea_efemeride& l : lineas)
      ancho_hora = std::max(ancho_hora, ancho_utf8(texto_hora(l.utc, reloj)));
    salida << "D\u00eda " << texto_fecha(dia_0h) << ", desde el centro de la Tierra\n\n"
           << cabecera_tabla_efemeride(ancho_hora, true);
    for (const linea_efemeride& l : lineas)
      salida << linea_tabla_efemeride(l, reloj, ancho_hora, true);
    salida << "\n";
  } else {
    for (const linea_efemeride& l : lineas) salida << linea_csv_efemeride(l, true);
  }
  return !lineas.empty();
}

}  // namespace

bool escribir_efemeride(const opciones_visibilidad& o, const std::vector<elementos_cometa>& cometa,
                        int numero, const std::string& nombre, double pendiente, double primera,
                        std::ostream& salida, std::ostream&) {
  if (o.csv)
    salida << cabecera_csv_efemeride(o.geocentro);
  else
    salida << "Cometa " << numero << ": " << nombre << "\n\n";
  bool alguna = false;
  const tabla_tierra tierras = tierra_de_las_noches(primera, o.noches);
  for (int k = 0; k < o.noches; ++k) {
    double noche_0h = primera + k;
    const elementos_cometa& de_la_noche = cometa[cometa.size() == 1 ? 0 : std::size_t(k)];
    if (o.geocentro) {
      alguna =
          escribir_dia_geocentrico(o, de_la_noche, pendiente, noche_0h, tierras, salida) || alguna;
      continue;
    }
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
      // With --todo a day ends where the next begins: its last instant is the next one's first.
      for (double t : instantes_de_paso(span->inicio, span->fin,
                                        o.paso_minutos.value_or(paso_por_omision), o.todo))
        lineas.push_back(linea_en(de_la_noche, referencia, t, o.refraccion, pendiente));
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
