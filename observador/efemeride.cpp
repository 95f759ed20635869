#include "observador/efemeride.h"

#include <algorithm>
#include <cmath>

#include "astro/orbita.h"
#include "cielo/astros.h"
#include "cielo/constantes.h"
#include "observador/cifras.h"
#include "observador/salida.h"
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
  // The sum inside the sine is in degrees and is converted last. An altitude of 30 gives 30 +
  // 0.114 and an air mass of about 1.993. A negative h would make pow return NaN, so callers must
  // keep it out.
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

namespace {

// A row of the ephemeris: a line at one instant.
using fila = linea_efemeride;

// `valor` as printf's `como` ("%.3f") writes it, appended to `t`.
void anadir(std::string& t, const char* como, double valor) { t += formato(como, valor); }

void anadir_constelacion(std::string& t, const fila& l) {
  if (l.d.en_constelacion) t += l.d.en_constelacion->abreviatura;
}

// The CSV's columns of both ephemerides, each with the mode it is in. The
// distances carry a decimal more from the Earth's centre.
const std::vector<columna_efemeride<sesion::columna_csv<fila>>>& columnas_csv_de_los_modos() {
  using columna = columna_efemeride<sesion::columna_csv<fila>>;
  static const std::vector<columna> c = {
      {{"utc", "", [](std::string& t, const fila& l) { t += texto_iso(l.utc); }}},
      {{"altura", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.3f", l.horizontal.altura); }},
       modo_efemeride::desde_un_lugar},
      {{"azimut", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.3f", l.horizontal.azimut); }},
       modo_efemeride::desde_un_lugar},
      {{"ar_h", "horas",
        [](std::string& t, const fila& l) { anadir(t, "%.6f", l.geocentrica.ascension_recta); }}},
      {{"dec_g", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.5f", l.geocentrica.declinacion); }}},
      {{"ar_fecha_h", "horas",
        [](std::string& t, const fila& l) { anadir(t, "%.6f", l.de_fecha.ascension_recta_h); }}},
      {{"dec_fecha_g", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.5f", l.de_fecha.declinacion_g); }}},
      {{"masa_aire", "",
        [](std::string& t, const fila& l) {
          if (l.masa_aire) anadir(t, "%.3f", *l.masa_aire);
        }},
       modo_efemeride::desde_un_lugar},
      {{"magnitud", "",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.cantidades.magnitud_calculada); }}},
      {{"delta", "UA",
        [](std::string& t, const fila& l) { anadir(t, "%.5f", l.geocentrica.delta); }},
       modo_efemeride::desde_un_lugar},
      {{"delta", "UA",
        [](std::string& t, const fila& l) { anadir(t, "%.6f", l.geocentrica.delta); }},
       modo_efemeride::desde_el_centro},
      {{"r", "UA", [](std::string& t, const fila& l) { anadir(t, "%.5f", l.geocentrica.r); }},
       modo_efemeride::desde_un_lugar},
      {{"r", "UA", [](std::string& t, const fila& l) { anadir(t, "%.6f", l.geocentrica.r); }},
       modo_efemeride::desde_el_centro},
      {{"elongacion", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.cantidades.elongacion); }}},
      {{"fase", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.cantidades.angulo_fase); }}},
      {{"constelacion", "", anadir_constelacion}},
      {{"luna_altura", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.d.luna_altura); }},
       modo_efemeride::desde_un_lugar},
      {{"luna_distancia", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.d.luna_distancia); }}},
      {{"movimiento", "segundos de arco por hora",
        [](std::string& t, const fila& l) {
          anadir(t, "%.2f", l.d.movimiento.segundos_por_hora);
        }}},
      {{"angulo_movimiento", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.1f", l.d.movimiento.angulo); }}},
      {{"angulo_cola", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.1f", l.d.angulo_cola); }}},
      {{"sol_altura", "grados",
        [](std::string& t, const fila& l) { anadir(t, "%.2f", l.sol_altura); }},
       modo_efemeride::desde_un_lugar},
      {{"vel_ar_arcsec_min", "segundos de arco por minuto",
        [](std::string& t, const fila& l) { anadir(t, "%.4f", l.ritmo.ar_arcsec_min); }}},
      {{"vel_dec_arcsec_min", "segundos de arco por minuto",
        [](std::string& t, const fila& l) { anadir(t, "%.4f", l.ritmo.dec_arcsec_min); }}},
  };
  return c;
}

// The table's columns after the time, each with the mode it is in; each
// label as wide as its cells, which begin with their blank.
const std::vector<columna_efemeride<columna_tabla_efemeride>>& columnas_tabla_de_los_modos() {
  using columna = columna_efemeride<columna_tabla_efemeride>;
  // Appended, not " " + std::string: g++ 12 at -O3 sees a false overlap.
  static const std::string constelacion = std::string(" ").append(
      rellenar("Constelaci\u00f3n", ancho_utf8(nombre_constelacion(nullptr))));
  static const std::vector<columna> c = {
      {{" Altura",
        [](std::string& t, const fila& l) { t += formato(" %5.1f\u00b0", l.horizontal.altura); }},
       modo_efemeride::desde_un_lugar},
      {{" Azimut ",
        [](std::string& t, const fila& l) {
          const double az = l.horizontal.azimut;
          t += formato(" %3.0f\u00b0 %-2s", angulo_redondo(az), std::string(rumbo(az)).c_str());
        }},
       modo_efemeride::desde_un_lugar},
      {{"  Sol ",
        [](std::string& t, const fila& l) {
          t += formato(" %4.0f\u00b0", entero_redondo(l.sol_altura));
        }},
       modo_efemeride::desde_un_lugar},
      {{" AR(2000)",
        [](std::string& t, const fila& l) {
          t.append(" ").append(texto_ar(l.geocentrica.ascension_recta));
        }}},
      {{" Dec(2000)",
        [](std::string& t, const fila& l) {
          t.append("   ").append(texto_dec(l.geocentrica.declinacion));
        }}},
      {{" AR(fecha)",
        [](std::string& t, const fila& l) {
          t.append("  ").append(texto_ar(l.de_fecha.ascension_recta_h));
        }}},
      {{" Dec(fecha)",
        [](std::string& t, const fila& l) {
          t.append("    ").append(texto_dec(l.de_fecha.declinacion_g));
        }}},
      {{"  Masa",
        [](std::string& t, const fila& l) {
          t += l.masa_aire ? formato(" %5.2f", std::min(*l.masa_aire, 99.99)) : "     -";
        }},
       modo_efemeride::desde_un_lugar},
      {{"  Mag", [](std::string& t,
                    const fila& l) { t += formato(" %4.1f", l.cantidades.magnitud_calculada); }}},
      {{"   Delta",
        [](std::string& t, const fila& l) { t += formato(" %7.3f", l.geocentrica.delta); }}},
      {{"       r",
        [](std::string& t, const fila& l) { t += formato(" %7.3f", l.geocentrica.r); }}},
      {{" Elong",
        [](std::string& t, const fila& l) { t += formato(" %5.1f", l.cantidades.elongacion); }}},
      {{"  Fase",
        [](std::string& t, const fila& l) { t += formato(" %5.1f", l.cantidades.angulo_fase); }}},
      {{constelacion,
        [](std::string& t, const fila& l) {
          t.append(" ").append(nombre_constelacion(l.d.en_constelacion));
        }}},
      {{" Luna",
        [](std::string& t, const fila& l) {
          t += formato(" %3.0f\u00b0", entero_redondo(l.d.luna_altura));
        }},
       modo_efemeride::desde_un_lugar},
      {{" Dist",
        [](std::string& t, const fila& l) { t += formato(" %3.0f\u00b0", l.d.luna_distancia); }}},
      {{" Mov\"/h",
        [](std::string& t, const fila& l) {
          t += formato(" %6.1f", l.d.movimiento.segundos_por_hora);
        }}},
      {{"  APm",
        [](std::string& t, const fila& l) {
          t += formato(" %3.0f\u00b0", angulo_redondo(l.d.movimiento.angulo));
        }}},
      {{"  APc",
        [](std::string& t, const fila& l) {
          t += formato(" %3.0f\u00b0", angulo_redondo(l.d.angulo_cola));
        }}},
      {{" vAR\"/min",
        [](std::string& t, const fila& l) { t += formato(" %8.3f", l.ritmo.ar_arcsec_min); }}},
      {{" vDec\"/min",
        [](std::string& t, const fila& l) { t += formato(" %9.3f", l.ritmo.dec_arcsec_min); }}},
  };
  return c;
}

// The columns of `todas` that the ephemeris from a site (or from the
// Earth's centre, `geocentrica`) has.
template <class C>
std::vector<C> de_un_modo(const std::vector<columna_efemeride<C>>& todas, bool geocentrica) {
  const modo_efemeride fuera =
      geocentrica ? modo_efemeride::desde_un_lugar : modo_efemeride::desde_el_centro;
  std::vector<C> c;
  for (const columna_efemeride<C>& t : todas)
    if (t.solo_en != fuera) c.push_back(t.columna);
  return c;
}

}  // namespace

const std::vector<sesion::columna_csv<linea_efemeride>>& columnas_csv_efemeride(bool geocentrica) {
  static const std::vector<sesion::columna_csv<fila>> desde_un_lugar =
      de_un_modo(columnas_csv_de_los_modos(), false);
  static const std::vector<sesion::columna_csv<fila>> desde_el_centro =
      de_un_modo(columnas_csv_de_los_modos(), true);
  return geocentrica ? desde_el_centro : desde_un_lugar;
}

const std::vector<columna_tabla_efemeride>& columnas_tabla_efemeride(bool geocentrica) {
  static const std::vector<columna_tabla_efemeride> desde_un_lugar =
      de_un_modo(columnas_tabla_de_los_modos(), false);
  static const std::vector<columna_tabla_efemeride> desde_el_centro =
      de_un_modo(columnas_tabla_de_los_modos(), true);
  return geocentrica ? desde_el_centro : desde_un_lugar;
}

std::string cabecera_csv_efemeride(bool geocentrica) {
  return sesion::cabecera_de_columnas(columnas_csv_efemeride(geocentrica));
}

std::string linea_csv_efemeride(const linea_efemeride& l, bool geocentrica) {
  std::string t;
  sesion::agregar_fila(t, columnas_csv_efemeride(geocentrica), l);
  return t;
}

std::string cabecera_tabla_efemeride(std::size_t ancho_hora, bool geocentrica) {
  std::string t = rellenar("Hora", ancho_hora);
  for (const columna_tabla_efemeride& c : columnas_tabla_efemeride(geocentrica)) t += c.rotulo;
  return t + "\n";
}

std::string linea_tabla_efemeride(const linea_efemeride& l, const reloj_tabla& r,
                                  std::size_t ancho_hora, bool geocentrica) {
  std::string t = rellenar(texto_hora(l.utc, r), ancho_hora);
  for (const columna_tabla_efemeride& c : columnas_tabla_efemeride(geocentrica)) c.agregar(t, l);
  return t + "\n";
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

bool escribir_efemeride(const opciones_visibilidad& o, const cometa_con_ley& elegido,
                        const std::vector<elementos_cometa>& cometa, double primera,
                        std::ostream& salida, std::ostream&) {
  const double pendiente = elegido.pendiente;
  if (o.csv)
    salida << cabecera_csv_efemeride(o.geocentro());
  else
    salida << "Cometa " << elegido.cometa.numero << ": " << elegido.nombre << "\n\n";
  bool alguna = false;
  const tabla_tierra tierras = tierra_de_las_noches(primera, o.noches);
  for (int k = 0; k < o.noches; ++k) {
    double noche_0h = primera + k;
    const elementos_cometa& de_la_noche = cometa[cometa.size() == 1 ? 0 : std::size_t(k)];
    if (o.geocentro()) {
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
