#include "graficos/graficar.h"

#include <cstdlib>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogo/campos.h"
#include "catalogo/lectura_observaciones.h"
#include "catalogo/textos_registro.h"
#include "dibujo/archivo_estrellas.h"
#include "dibujo/carta.h"
#include "dibujo/cielo_datos.h"
#include "dibujo/noche_roja.h"
#include "graficos/csv.h"
#include "graficos/magnitudes.h"
#include "graficos/observadas.h"
#include "graficos/pagina.h"
#include "graficos/registro.h"
#include "sesion/archivos_enteros.h"
#include "sesion/entorno.h"
#include "sesion/orden.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace catalogo;
using namespace dibujo;

namespace graficos {

namespace {

constexpr std::string_view uso =
    "Uso: graficar [opciones] [REGISTRO]\n"
    "Dibuja una corrida (la \u00faltima) del REGISTRO (EFC2000.DAT; - es la entrada\n"
    "est\u00e1ndar) en una p\u00e1gina web aut\u00f3noma: resumen, cartas y gr\u00e1ficos por "
    "cometa.\n"
    "\n";

constexpr std::string_view pie =
    "\n"
    "Magnitudes: ley del MPC (K de pendiente.txt, o 4) y la del registro (K = 4).\n";

constexpr const char* pagina_por_omision = "efemerides.html";

// The largest page written, MB: GRAFICAR_PAGINA_MAXIMA (whole MB, 1 or
// more), else 512, some 4,000 comets of a year's daily lines.
constexpr const char* variable_pagina_maxima = "GRAFICAR_PAGINA_MAXIMA";

struct opciones {
  bool lista = false, espejo = false, rojo = false;
  std::optional<std::size_t> corrida;
  std::optional<std::string> salida, csv, cartas, observaciones;
  std::vector<std::string> cometas;    // the --cometa values
  std::vector<double> campos_minutos;  // the --campo values
  std::optional<double> limite_magnitud;
  std::string registro = std::string(nombre_registro);
};

// The command's exit statuses, as its help says them.
const std::vector<estado_orden> estados = {
    {salida_hecho, "hecho"},
    {salida_nada,
     "nada que dibujar (registro ausente o vac\u00edo, corrida inexistente o sin "
     "l\u00edneas, ning\u00fan cometa elegido con l\u00edneas)"},
    {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
    {salida_archivos,
     "el registro no se puede leer o una salida no se puede escribir (no se reemplaza nada)"},
};

// The command's table, its readers writing into `o`.
orden tabla_de(opciones& o) {
  return {"graficar",
          uso,
          {
              {"--lista", bandera(o.lista), "", "lista las corridas del registro y termina"},
              {"--corrida", entero_positivo(o.corrida), "N",
               "dibuja la corrida N (1 es la primera del registro)"},
              {"--salida", archivo(o.salida, true), "ARCHIVO",
               "la p\u00e1gina en ARCHIVO (- la salida est\u00e1ndar; si falta,\n"
               "efemerides.html, salvo con s\u00f3lo --csv o --cartas)"},
              {"--csv", archivo(o.csv, true), "ARCHIVO",
               "cada l\u00ednea de la corrida con sus valores en CSV"},
              {"--cometa", textos(o.cometas), "N|NOMBRE",
               "s\u00f3lo el cometa N o los de NOMBRE; se repite"},
              {"--limite-magnitud", numero(o.limite_magnitud), "M",
               "dibuja s\u00f3lo los cometas que llegan a la magnitud M"},
              {"--espejo", bandera(o.espejo), "",
               "cartas en espejo, este a la derecha (diagonal estelar)"},
              {"--cartas", archivo(o.cartas, false), "CARPETA",
               "cada carta del cielo, tambi\u00e9n en CARPETA/cometa-N.svg"},
              {"--campo", numeros(o.campos_minutos, {0, campo_ocular_maximo_minutos, true}),
               "MINUTOS", "un campo de ocular de MINUTOS de arco; se repite"},
              {"--rojo", bandera(o.rojo), "", "las cartas de --cartas en rojo sobre negro"},
              {"--observaciones", archivo(o.observaciones, false), "ICQ",
               "registros ICQ: observadas y ley ajustada en la luz"},
          },
          pie,
          1,
          tipo_valor::archivo,
          estados};
}

// What is wrong with the outputs asked for, or an empty text.
std::string salidas_en_conflicto(const opciones& o) {
  if (o.salida && o.csv && !es_estandar(*o.salida) && !es_estandar(*o.csv) &&
      mismo_archivo(*o.salida, *o.csv))
    return "la p\u00e1gina y el CSV no pueden ir al mismo archivo";
  for (const auto& s : {o.salida, o.csv})
    if (s && !es_estandar(o.registro) && (*s == o.registro || mismo_archivo(*s, o.registro)))
      return "la salida '" + *s + "' es el propio registro";
  std::vector<std::string> entradas = catalogo::rutas_del_catalogo();
  if (o.observaciones) entradas.push_back(*o.observaciones);
  return salida_sobre_entrada({o.salida.value_or(""), o.csv.value_or("")}, entradas);
}

// What is wrong with the charts the folder would get (`cartas`, one per
// comet, empty for a comet not drawn), or an empty text: a chart that is a
// file the command reads (the log, the ICQ file, a file of the catalogue),
// through a link planted in the folder or because the folder is the one
// they lie in, or that is the page or the CSV.
std::string cartas_en_conflicto(const opciones& o, const std::vector<std::string>& cartas) {
  std::vector<std::string> rutas;
  for (std::size_t k = 0; k < cartas.size(); ++k)
    if (!cartas[k].empty()) rutas.push_back(*o.cartas + "/" + nombre_de_carta(k));
  std::vector<std::string> entradas = catalogo::rutas_del_catalogo();
  entradas.push_back(o.registro);
  if (o.observaciones) entradas.push_back(*o.observaciones);
  if (std::string e = salida_sobre_entrada(rutas, entradas); !e.empty()) return e;
  for (const std::string& carta : rutas)
    for (const auto& s : {o.salida, o.csv})
      if (s && !es_estandar(*s) && (carta == *s || mismo_archivo(carta, *s)))
        return "la carta '" + carta + "' y la salida '" + *s + "' no pueden ir al mismo archivo";
  return "";
}

// The first option given that --lista, which only lists the runs, would
// leave unused, or none.
const char* ajena_a_la_lista(const opciones& o) {
  const std::pair<bool, const char*> ajenas[] = {
      {o.corrida.has_value(), "--corrida"},
      {o.salida.has_value(), "--salida"},
      {o.csv.has_value(), "--csv"},
      {!o.cometas.empty(), "--cometa"},
      {o.limite_magnitud.has_value(), "--limite-magnitud"},
      {o.espejo, "--espejo"},
      {o.cartas.has_value(), "--cartas"},
      {!o.campos_minutos.empty(), "--campo"},
      {o.rojo, "--rojo"},
      {o.observaciones.has_value(), "--observaciones"},
  };
  for (const auto& [dada, nombre] : ajenas)
    if (dada) return nombre;
  return nullptr;
}

// The command line into `o`; the exit status when it is answered (help,
// version) or wrong, nothing when the command goes on.
std::optional<int> leer_opciones(const std::vector<std::string>& argumentos, opciones& o,
                                 std::ostream& salida, std::ostream& errores) {
  linea_leida l = leer_linea(tabla_de(o), argumentos);
  if (!l.argumentos.empty()) o.registro = l.argumentos.front();
  if (const char* ajena = o.lista ? ajena_a_la_lista(o) : nullptr;
      ajena && l.error.empty() && !l.ayuda && !l.version)
    l.error = std::string("--lista y ") + ajena +
              " no van juntas: --lista s\u00f3lo muestra las corridas del registro";
  if (!o.salida && !o.csv && !o.cartas) o.salida = pagina_por_omision;
  if (l.error.empty() && !l.ayuda && !l.version) l.error = salidas_en_conflicto(o);
  if (l.error.empty() && !l.ayuda && !l.version && o.rojo && !o.cartas)
    l.error = "--rojo es de las cartas de --cartas";
  return atender_linea(orden_graficar(), l, salida, errores);
}

void avisar(const registro& r, const std::string& nombre, std::optional<std::size_t> corrida,
            std::ostream& errores) {
  for (const aviso_registro& a : r.avisos)
    if (!corrida || a.corrida == *corrida)
      diagnostico(errores) << nombre << ", l\u00ednea " << a.numero_linea << ": " << a.motivo
                           << "\n";
}

// The list of runs, an aligned table for people: each column padded to its
// width in bytes, the numbers to the right, the dates to the left.
void listar(const registro& r, std::ostream& salida) {
  auto fila = [&salida](const auto& corrida, const auto& cometas, const auto& con_lineas,
                        const std::string& primera, const std::string& ultima, const auto& lineas) {
    salida << std::right << std::setw(7) << corrida << ' ' << std::setw(8) << cometas << ' '
           << std::setw(10) << con_lineas << ' ' << std::left << std::setw(12) << primera << ' '
           << std::setw(12) << ultima << ' ' << std::right << std::setw(8) << lineas << '\n';
  };
  fila("corrida", "cometas", "con_lineas", "primera", "\u00faltima", "lineas");
  for (std::size_t k = 0; k < r.corridas.size(); ++k) {
    const recuento_corrida n = recuento_de(r.corridas[k]);
    const linea_tabla *primera = nullptr, *ultima = nullptr;
    for (const cometa_registro& c : r.corridas[k].cometas) {
      for (const linea_tabla& l : c.lineas) {
        if (!primera || l.fecha.dia_juliano < primera->fecha.dia_juliano) primera = &l;
        if (!ultima || l.fecha.dia_juliano > ultima->fecha.dia_juliano) ultima = &l;
      }
    }
    fila(k + 1, r.corridas[k].cometas.size(), n.con_lineas,
         primera ? fecha_iso(primera->fecha) : "-", ultima ? fecha_iso(ultima->fecha) : "-",
         n.lineas);
  }
}

// The comets of the run named by the --cometa values (a number in the run,
// or a piece of the name, upper or lower case alike) into `elegidos`; an
// empty text, or the value that names none.
std::string elegir_cometas(const corrida_registro& corrida, const std::vector<std::string>& valores,
                           std::vector<char>& elegidos) {
  elegidos.assign(corrida.cometas.size(), 0);
  for (const std::string& v : valores) {
    long long n = 0;
    if (leer_entero_estricto(v, n)) {
      if (n < 1 || std::size_t(n) > corrida.cometas.size())
        return "no hay cometa " + v + " en la corrida (tiene " +
               std::to_string(corrida.cometas.size()) + ")";
      elegidos[std::size_t(n - 1)] = 1;
      continue;
    }
    bool alguno = false;
    for (std::size_t k = 0; k < corrida.cometas.size(); ++k)
      if (contiene_sin_mayusculas(corrida.cometas[k].nombre, v)) elegidos[k] = 1, alguno = true;
    if (!alguno) return "ning\u00fan cometa de la corrida se llama '" + v + "'";
  }
  return "";
}

// Each finder chart made into the folder, in red on black when `rojo`;
// false (after a message) on failure.
bool escribir_cartas(const std::string& carpeta, const std::vector<std::string>& cartas, bool rojo,
                     std::ostream& errores) {
  if (const std::string e = crear_carpeta(carpeta); !e.empty()) {
    diagnostico(errores) << "no se puede crear la carpeta '" << carpeta << "': " << e << "\n";
    return false;
  }
  for (std::size_t k = 0; k < cartas.size(); ++k)
    if (!cartas[k].empty() &&
        !escribir_o_decir(carpeta + "/" + nombre_de_carta(k),
                          archivo_de_carta(rojo ? en_rojo(cartas[k], true) : cartas[k]), "la carta",
                          errores))
      return false;
  return true;
}

// "1 cometa", "2 cometas".
std::string cuantos(std::size_t n, std::string_view uno, std::string_view varios) {
  return std::to_string(n).append(" ").append(n == 1 ? uno : varios);
}

// The one line, on standard error, that says what a run's drawing wrote.
std::string lo_escrito(const opciones& o, std::size_t numero, const corrida_registro& corrida,
                       const opciones_pagina& op) {
  std::size_t dibujados = 0, lineas = 0;
  for (std::size_t k = 0; k < corrida.cometas.size(); ++k) {
    dibujados += se_dibuja(corrida, k, op);
    lineas += corrida.cometas[k].lineas.size();
  }
  std::string t = "corrida ";
  t += std::to_string(numero);
  t += " de ";
  t += es_estandar(o.registro) ? "la entrada est\u00e1ndar" : citado(o.registro);
  t += ":";
  // " QUE en DONDE (CUENTA),", one an output.
  const auto parte = [&t](std::string_view que, const std::string& donde,
                          const std::string& cuenta) {
    t.append(" ").append(que).append(" en ").append(donde);
    if (!cuenta.empty()) t.append(" (").append(cuenta).append(")");
    t.append(",");
  };
  if (o.salida)
    parte("la p\u00e1gina", destino_de_salida(*o.salida), cuantos(dibujados, "cometa", "cometas"));
  if (o.cartas) parte(cuantos(dibujados, "carta", "cartas"), citado(*o.cartas), "");
  if (o.csv)
    parte("el CSV", destino_de_salida(*o.csv), cuantos(lineas, "l\u00ednea", "l\u00edneas"));
  t.back() = '\n';
  return t;
}

// The runs of `r` with a listed line, as the line after an empty last run
// names them: "corridas con l\u00edneas: 1, 2 (--corrida N dibuja una; --lista las
// muestra)", the last five of them when there are more; empty when none.
std::string corridas_con_lineas(const registro& r) {
  constexpr std::size_t nombradas = 5;
  std::vector<std::size_t> con;
  for (std::size_t k = 0; k < r.corridas.size(); ++k)
    if (recuento_de(r.corridas[k]).con_lineas) con.push_back(k + 1);
  if (con.empty()) return "";
  std::string t =
      con.size() == 1 ? "la corrida con l\u00edneas es la " : "corridas con l\u00edneas: ";
  if (con.size() > nombradas) t += "..., ";
  for (std::size_t k = con.size() > nombradas ? con.size() - nombradas : 0; k < con.size(); ++k)
    t += std::to_string(con[k]) + (k + 1 < con.size() ? ", " : "");
  if (con.size() > nombradas) t += " (" + std::to_string(con.size()) + " en total)";
  return t + "; graficar --corrida " + std::to_string(con.back()) +
         " la dibuja, --lista las muestra\n";
}

// graficar --observaciones: the observations of `archivo` for each comet
// of `corrida`, read and said as observaciones reads and says them; the
// exit status when there are none to use.
std::optional<int> leer_observaciones(const std::string& archivo, const corrida_registro& corrida,
                                      std::vector<graficos::luz_observada>& observadas,
                                      std::ostream& errores) {
  catalogo::lectura_observaciones l;
  if (auto estado = catalogo::leer_archivo_de_observaciones(archivo, l, errores)) return estado;
  observadas = graficos::luz_observada_de(corrida, l);
  bool alguna = false;
  for (const graficos::luz_observada& o : observadas)
    alguna = alguna || !o.valores.empty() || !o.limites.empty();
  if (!alguna)
    diagnostico(errores) << "aviso: ning\u00fan registro de " << citado(archivo)
                         << " es de un cometa de la corrida\n";
  return std::nullopt;
}

}  // namespace

int graficar(const std::vector<std::string>& argumentos, std::ostream& salida,
             std::ostream& errores) {
  opciones o;
  if (auto estado = leer_opciones(argumentos, o, salida, errores)) return *estado;

  std::string bytes;
  std::size_t cortadas = 0;
  switch (leer_archivo(o.registro, bytes, &cortadas)) {
    case lectura_registro::ausente:
      diagnostico(errores) << "no existe el registro '" << o.registro
                           << "' (lo escribe el programa efemerides en cada corrida)\n";
      return salida_nada;
    case lectura_registro::ilegible:
      diagnostico(errores) << "no se puede leer el registro '" << o.registro << "'\n";
      return salida_archivos;
    case lectura_registro::leido:
      break;
  }
  if (cortadas) diagnostico(errores) << aviso_de_lineas_cortadas(o.registro, cortadas);
  registro r = leer_registro(bytes);
  if (r.corridas.empty()) {
    avisar(r, o.registro, std::nullopt, errores);
    diagnostico(errores) << "el registro '" << o.registro
                         << (bytes.empty() ? "' est\u00e1 vac\u00edo\n"
                                           : "' no tiene ninguna corrida\n");
    return salida_nada;
  }
  std::string().swap(bytes);  // the log is read: its bytes are not held beside the page
  if (o.lista) {
    avisar(r, o.registro, std::nullopt, errores);
    listar(r, salida);
    return salida_hecho;
  }
  const std::size_t numero = o.corrida.value_or(r.corridas.size());
  if (numero > r.corridas.size()) {
    diagnostico(errores) << "no hay corrida " << numero << ": el registro '" << o.registro
                         << "' tiene " << r.corridas.size()
                         << (r.corridas.size() == 1 ? " corrida\n" : " corridas\n");
    return salida_nada;
  }
  avisar(r, o.registro, numero, errores);
  corrida_registro& corrida = r.corridas[numero - 1];
  for (const std::string& nota : aplicar_ley_de_magnitud(corrida))
    diagnostico(errores) << nota << "\n";

  opciones_pagina op;
  op.espejo = o.espejo;
  op.campos_minutos = o.campos_minutos;
  if (o.limite_magnitud) op.limite_magnitud = *o.limite_magnitud;
  if (!o.cometas.empty()) {
    if (const std::string e = elegir_cometas(corrida, o.cometas, op.elegidos); !e.empty()) {
      diagnostico(errores) << e << "\n";
      return salida_nada;
    }
  }
  std::vector<graficos::luz_observada> observadas;
  if (o.observaciones) {
    if (auto estado = leer_observaciones(*o.observaciones, corrida, observadas, errores))
      return *estado;
    op.observadas = &observadas;
  }
  bool alguno = false;
  for (std::size_t k = 0; k < corrida.cometas.size() && !alguno; ++k)
    alguno = se_dibuja(corrida, k, op);
  if (!alguno) {
    const bool vacia = o.cometas.empty() && !o.limite_magnitud;
    diagnostico(errores) << (vacia ? "la corrida " + std::to_string(numero) +
                                         (o.corrida ? "" : " (la \u00faltima)") +
                                         " no tiene ninguna l\u00ednea listada"
                                   : std::string("ning\u00fan cometa elegido tiene l\u00edneas"))
                         << " que dibujar; no se escribe nada\n";
    if (vacia && !o.corrida)
      if (const std::string otras = corridas_con_lineas(r); !otras.empty())
        diagnostico(errores) << otras;
    return salida_nada;
  }
  // The page and the charts draw the sky built into the program.
  if (o.salida || o.cartas) {
    if (const std::string& e = dibujo::leer_cielo_incorporado().error; !e.empty()) {
      diagnostico(errores) << dibujo::mensaje_cielo_danado(e) << "\n";
      return salida_archivos;
    }
    if (const std::string e = dibujo::error_de_estrellas(); !e.empty()) {
      diagnostico(errores) << e << "; no se escribe nada\n";
      return salida_archivos;
    }
  }
  // The finder charts are drawn once, for the folder and the page alike;
  // nothing is written when the star file fails in the middle.
  std::vector<std::string> cartas;
  std::optional<std::string> pagina;
  try {
    if (o.cartas) {
      cartas = cartas_corrida(corrida, op);
      op.cartas = &cartas;
      // Only now are the charts' names known; nothing is written yet.
      if (const std::string e = cartas_en_conflicto(o, cartas); !e.empty()) {
        diagnostico(errores) << e << " " << pista(orden_graficar()) << "\n";
        return salida_uso;
      }
    }
    if (o.salida) {
      op.bytes_maximos = std::size_t(mb_de_pagina_maxima(variable_pagina_maxima)) << 20;
      pagina = pagina_corrida(corrida, numero, o.registro, op);
    }
  } catch (const dibujo::estrellas_ilegibles& e) {
    diagnostico(errores) << e.what() << "; no se escribe nada\n";
    return salida_archivos;
  }
  if (o.salida) {
    const long long mb = mb_de_pagina_maxima(variable_pagina_maxima);
    if (!pagina) {
      diagnostico(errores) << "la p\u00e1gina pasar\u00eda de " << mb << " MB ("
                           << variable_pagina_maxima << "): no se escribe '" << *o.salida
                           << "' ni nada m\u00e1s; dibuje menos cometas (--cometa, "
                              "--limite-magnitud) o escriba s\u00f3lo sus cartas (--cartas "
                              "CARPETA)\n";
      return salida_archivos;
    }
    if (!escribir_o_decir(*o.salida, *pagina, "la p\u00e1gina", errores)) return salida_archivos;
  }
  if (o.cartas && !escribir_cartas(*o.cartas, cartas, o.rojo, errores)) return salida_archivos;
  if (o.csv && !escribir_o_decir(*o.csv, csv_corrida(corrida), "el CSV", errores))
    return salida_archivos;
  diagnostico(errores) << lo_escrito(o, numero, corrida, op);
  return salida_hecho;
}

const orden& orden_graficar() {
  // Its readers write into options of their own: this table is read for
  // its texts (the help, the completion, the manual's check).
  static opciones ningunas;
  static const orden t = tabla_de(ningunas);
  return t;
}

}  // namespace graficos
