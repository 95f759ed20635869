#include "observador/cartas_de_hora.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "astro/orbita.h"
#include "cielo/astros.h"
#include "cielo/constantes.h"
#include "cielo/luna.h"
#include "cielo/noche.h"
#include "cielo/sol_y_luna.h"
#include "dibujo/archivo_estrellas.h"
#include "dibujo/carta.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/noche_roja.h"
#include "dibujo/proyeccion.h"
#include "observador/efemeride.h"
#include "observador/reloj_tabla.h"
#include "observador/vista_horizonte.h"
#include "sesion/archivos_enteros.h"
#include "sesion/errores.h"
#include "sesion/texto.h"
#include "sesion/zona_horaria.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace dibujo;

namespace observador {

namespace {

constexpr double dia_juliano_unix = 2440587.5;  // 1970-01-01T00:00:00Z
constexpr int mediodia_minutos = 12 * 60;

long long segundos_utc(double dia_juliano) {
  return std::llround((dia_juliano - dia_juliano_unix) * segundos_por_dia);
}

// The clock's date and time of an instant (Julian day, UT), to the minute.
hora_civil reloj_en(double utc, bool en_zona) { return en_reloj(utc, reloj_tabla{en_zona}); }

std::string hora_texto(const hora_civil& c) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d:%02d", c.hora % 100, c.minuto % 100);
  return t;
}

// The comet's mark of a line of the ephemeris.
marca_carta marca_en(const linea_efemeride& l, bool en_zona) {
  const hora_civil c = reloj_en(l.utc, en_zona);
  marca_carta m;
  m.fecha = {c.año, c.mes, c.dia, l.utc};
  m.ar_horas = l.geocentrica.ascension_recta;
  m.dec_grados = l.geocentrica.declinacion;
  m.magnitud = l.cantidades.magnitud_calculada;
  m.hora = hora_texto(c);
  return m;
}

// The Moon seen from the site, J2000: its apparent topocentric vector of
// date turned back to the mean equator of J2000.
luna_carta luna_de_carta(const luna_vista& v, const instante_del_cielo& i) {
  const matriz3& m = i.precesion_nutacion;
  const vector3& t = v.topocentrica;
  const vector3 d{m[0][0] * t.x + m[1][0] * t.y + m[2][0] * t.z,
                  m[0][1] * t.x + m[1][1] * t.y + m[2][1] * t.z,
                  m[0][2] * t.x + m[1][2] * t.y + m[2][2] * t.z};
  const double n = std::sqrt(escalar(d, d));
  luna_carta l;
  l.ar_grados = std::fmod(en_grados(std::atan2(d.y, d.x)) + 360, 360.0);
  l.dec_grados = en_grados(std::asin(d.z / n));
  l.radio_grados = en_grados(std::asin(radio_luna_km / (n * unidad_astronomica_km)));
  return l;
}

// The comet's lines at the hour and at every whole hour of UTC of the night
// (the Sun below --crepusculo) while the comet is above the horizon;
// `elegida` is the hour's index, kept wherever the comet is; `tramos`
// where the stretches of consecutive hours begin. Empty when the hour's
// line cannot be computed.
std::vector<linea_efemeride> lineas_de_noche(const opciones_visibilidad& o,
                                             const elementos_cometa& cometa, double pendiente,
                                             double noche_0h, double hora,
                                             const instante_del_cielo& referencia,
                                             std::size_t& elegida,
                                             std::vector<std::size_t>& tramos) {
  std::vector<double> instantes;
  const noche n = noche_de(noche_0h, o.lugar, o.crepusculo);
  if (n.clase != clase_de_noche::sin_noche) instantes = instantes_de_paso(n.inicio, n.fin, 60);
  std::erase_if(instantes, [&](double t) { return std::abs(t - hora) < 0.5 / minutos_por_dia; });
  instantes.insert(std::lower_bound(instantes.begin(), instantes.end(), hora), hora);
  std::vector<linea_efemeride> v;
  tramos = {0};
  bool perdida = false;
  for (double t : instantes) {
    try {
      linea_efemeride l = linea_en(cometa, referencia, t, o.refraccion, pendiente);
      if (t != hora && l.horizontal.altura < 0) {
        perdida = true;
        continue;
      }
      v.push_back(std::move(l));
      if (perdida && v.size() > 1) tramos.push_back(v.size() - 1);
      perdida = false;
      if (t == hora) elegida = v.size() - 1;
    } catch (const fuera_de_limite&) {
      if (t == hora) return {};
      perdida = true;
    } catch (const error_de_ejecucion&) {
      if (t == hora) return {};
      perdida = true;
    }
  }
  return v;
}

std::string titulo_de(const std::string& nombre, const hora_civil& c) {
  char t[64];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d %s", c.año % 10000, c.mes % 100, c.dia % 100,
                c.hora % 100, c.minuto % 100, c.abreviatura.c_str());
  return nombre + ", " + t;
}

// Writes one drawing, `que` (Spanish, "la carta"), or says why not; said on
// `errores`, where it went (`de`: of what, when), unless `callado`.
bool escribir(const std::string& ruta, const std::string& datos, const std::string& que,
              const std::string& de, bool callado, std::ostream& errores) {
  if (!escribir_o_decir(ruta, datos, que, errores)) return false;
  if (!callado) diagnostico(errores) << que << " " << de << " en " << citado(ruta) << "\n";
  return true;
}

}  // namespace

double instante_de_hora(double noche_0h, int minutos, bool en_zona) {
  const double dia = noche_0h + (minutos < mediodia_minutos ? 1 : 0);
  const long long reloj = segundos_utc(dia) + minutos * 60LL;  // the clock's seconds, as if UTC
  long long u = reloj;
  if (en_zona)
    for (int k = 0; k < 3; ++k) u = reloj - hora_en_zona(u).desfase_segundos;
  return dia_juliano_unix + double(u) / segundos_por_dia;
}

int escribir_cartas(const opciones_visibilidad& o, const catalogo::cometa_con_ley& elegido,
                    const elementos_cometa& cometa, double noche_0h, std::ostream& errores) {
  const std::string& nombre = elegido.nombre;
  // The chart and the horizon view draw the sky built into the program.
  if (const std::string& e = leer_cielo_incorporado().error; !e.empty()) {
    diagnostico(errores) << mensaje_cielo_danado(e) << "\n";
    return salida_archivos;
  }
  if (o.carta) {
    if (const std::string e = error_de_estrellas(); !e.empty()) {
      diagnostico(errores) << e << "; no se dibuja la carta\n";
      return salida_archivos;
    }
  }
  const bool en_zona = o.zona.has_value();
  const double hora = instante_de_hora(noche_0h, *o.hora_minutos, en_zona);
  const instante_del_cielo i = instante_en(hora, o.lugar);
  std::size_t elegida = 0;
  std::vector<std::size_t> tramos;
  const std::vector<linea_efemeride> lineas =
      lineas_de_noche(o, cometa, elegido.pendiente, noche_0h, hora, i, elegida, tramos);
  const std::string titulo = titulo_de(nombre, reloj_en(hora, en_zona));
  const std::string cuando = titulo.substr(nombre.size() + 2);  // "2027-01-15 19:30 UTC"
  if (lineas.empty()) {
    diagnostico(errores) << "el cometa " << elegido.cometa.numero << " no se puede calcular a las "
                         << titulo << "; no se dibuja\n";
    return salida_nada;
  }
  const luna_vista luna = luna_en(i);
  bool bien = true;
  if (o.carta) {
    camino_carta c{nombre, {}, tramos};
    for (const linea_efemeride& l : lineas) c.marcas.push_back(marca_en(l, en_zona));
    opciones_carta oc;
    // Not `= "1"`: GCC 12 at -O3 reports a false -Wrestrict (GCC bug 105329).
    oc.identificador.assign(1, '1');
    oc.elegida = elegida;
    oc.campo_grados = o.campo_carta;
    oc.campos_minutos = o.campos_minutos;
    oc.espejo = o.espejo;
    oc.hora_de_marcas = "Horas con el cometa sobre el horizonte (" +
                        reloj_en(hora, en_zona).abreviatura +
                        "); la mayor: " + c.marcas[elegida].hora;
    oc.luna = luna_de_carta(luna, i);
    std::string s;
    try {
      agregar_carta(s, c, oc);
    } catch (const estrellas_ilegibles& e) {
      diagnostico(errores) << e.what() << "; no se dibuja la carta\n";
      return salida_archivos;
    }
    if (o.rojo) s = en_rojo(s, true);
    bien = escribir(*o.carta, s, "la carta", "de " + nombre + " del " + cuando, o.csv, errores);
  }
  if (o.horizonte) {
    datos_horizonte d;
    d.titulo = "Cielo sobre el horizonte: " + titulo;
    d.instante = &i;
    d.altura_sol = altura_del_sol(i);
    d.cometa = nombre;
    d.lugar_cometa = lineas[elegida].horizontal;
    d.magnitud_cometa = lineas[elegida].cantidades.magnitud_calculada;
    d.lugar_luna = horizontal_de_fecha(luna.topocentrica, i);
    d.luna_iluminada = luna.iluminada;
    d.lugar_sol = horizontal_de(sol_geocentrico(i), i);
    const std::string v = o.rojo ? en_rojo(vista_horizonte(d), false) : vista_horizonte(d);
    bien =
        escribir(*o.horizonte, v, "el cielo sobre el horizonte", "del " + cuando, o.csv, errores) &&
        bien;
  }
  return bien ? salida_hecho : salida_archivos;
}

}  // namespace observador
