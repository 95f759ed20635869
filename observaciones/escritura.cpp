#include "observaciones/escritura.h"

#include <cmath>

#include "catalogo/campos.h"
#include "catalogo/laterales.h"
#include "sesion/archivos.h"
#include "sesion/archivos_enteros.h"
#include "sesion/consola.h"
#include "sesion/errores.h"
#include "sesion/orden.h"
#include "sesion/reemplazo.h"
#include "sesion/texto.h"

using namespace sesion;
using namespace astro;
using namespace cielo;
using namespace catalogo;

namespace observaciones {

namespace {

// The two files the law goes into, each under its catalogue number.
constexpr archivo_reemplazado archivos_de_ley[] = {
    {numero_magnitud, archivo_magnitud},
    {numero_pendiente, archivo_pendiente},
};

double a_centesimas(double v) { return std::round(v * 100) / 100; }

// H to 0.01 as the catalogue writes a number: the sign's place (a blank
// or "-"), no 0 before the point, no trailing zeros, then a blank: " 8.39 ",
// " 11.5 ", "-.25 ". (The 16 digits of the number text would show 8.39 as
// 8.390000000000001, the same double read back.)
std::string texto_h(double h) {
  std::string d = formato("%.2f", std::fabs(h));
  while (d.back() == '0') d.pop_back();
  if (d.back() == '.') d.pop_back();
  if (d.starts_with("0.")) d.erase(0, 1);
  if (d == "0") return " 0 ";
  return (h < 0 ? "-" : " ") + d + " ";
}

std::string texto_k(double k) { return formato("%.2f", k); }

// A missing "pendiente.txt": an empty line (K = 4) per comet, CR LF.
std::string pendientes_vacias(int en_catalogo) {
  std::string t;
  for (int k = 0; k < en_catalogo; ++k) t += "\r\n";
  return t;
}

// The bytes of the file `nombre`, or why not. A missing file gives
// `si_falta` when there is one.
std::optional<std::string> leer(const std::string& nombre, std::optional<std::string> si_falta,
                                std::string& motivo) {
  std::string bytes;
  switch (leer_archivo(nombre, bytes)) {
    case lectura_registro::leido:
      return bytes;
    case lectura_registro::ausente:
      if (si_falta) return si_falta;
      motivo = "no existe";
      return std::nullopt;
    case lectura_registro::ilegible:
      break;
  }
  motivo = "no se puede leer";
  return std::nullopt;
}

// `bytes` of "pendiente.txt" with line `numero` replaced by `texto`, when
// the file holds one line per comet (as `leer_pendientes` reads it); else
// why not.
std::optional<std::string> nuevo(const std::optional<std::string>& bytes, int en_catalogo,
                                 int numero, const std::string& texto, std::string& motivo) {
  if (!bytes) return std::nullopt;
  if (lineas_de(*bytes).size() != std::size_t(en_catalogo)) {
    motivo = "no tiene una l\u00ednea por cometa (" + std::to_string(en_catalogo) + ")";
    return std::nullopt;
  }
  return con_linea(*bytes, std::size_t(numero - 1), texto);
}

// `bytes` of "magnitud.txt" with value `numero` replaced by `texto`, when
// the file holds one value per comet as the run's lookup reads it (a bare LF
// in a CR LF file ends no line); else why not.
std::optional<std::string> nuevo_valor(const std::optional<std::string>& bytes, int en_catalogo,
                                       int numero, const std::string& texto, std::string& motivo) {
  if (!bytes) return std::nullopt;
  std::vector<tramo_de_valor> tramos;
  try {
    tramos = tramos_de_valores(*bytes);
  } catch (const error_de_ejecucion& e) {
    motivo = "tiene un valor ilegible (" + std::string(mensaje_de_error(e.codigo)) + ")";
    return std::nullopt;
  }
  if (tramos.size() != std::size_t(en_catalogo)) {
    motivo = "no tiene un valor por cometa (" + std::to_string(en_catalogo) +
             ") como lo lee la corrida: tiene " + std::to_string(tramos.size());
    return std::nullopt;
  }
  const tramo_de_valor& t = tramos[std::size_t(numero - 1)];
  return bytes->substr(0, t.inicio) + texto + bytes->substr(t.fin);
}

}  // namespace

const ajuste_de_tramo& tramo_para_escribir(const ajuste_de_cometa& c,
                                           std::optional<tramo_ajuste> pedido) {
  const ajuste_de_tramo* elegido = &c.tramos.front();
  for (const ajuste_de_tramo& a : c.tramos)
    if (pedido ? a.tramo == *pedido : a.leidas > 0 && a.ultima >= elegido->ultima) elegido = &a;
  return *elegido;
}

std::optional<std::string> con_linea(const std::string& bytes, std::size_t indice,
                                     const std::string& texto) {
  std::size_t inicio = 0;
  for (std::size_t k = 0; k < indice; ++k) {
    inicio = bytes.find('\n', inicio);
    if (inicio == std::string::npos) return std::nullopt;
    ++inicio;
  }
  if (inicio >= bytes.size()) return std::nullopt;
  std::size_t fin = bytes.find('\n', inicio);
  if (fin == std::string::npos) fin = bytes.size();
  if (fin > inicio && bytes[fin - 1] == '\r') --fin;
  return bytes.substr(0, inicio) + texto + bytes.substr(fin);
}

int escribir_ley(const ajuste_de_cometa& c, std::optional<tramo_ajuste> pedido, int en_catalogo,
                 std::ostream& errores) {
  const ajuste_de_tramo& a = tramo_para_escribir(c, pedido);
  if (!a.ley) {
    diagnostico(errores) << "--escribir: el tramo " << texto_de_tramo(a.tramo) << " de " << c.nombre
                         << " no tiene ajuste; no se escribe nada\n";
    return salida_nada;
  }
  const double h = a_centesimas(a.ley->h), k = a_centesimas(a.ley->n);  // the law's 2.5 K log10 r
  std::string motivo;
  const std::optional<std::string> magnitudes =
      nuevo_valor(leer(std::string(archivo_magnitud), std::nullopt, motivo), en_catalogo, c.numero,
                  texto_h(h), motivo);
  if (!magnitudes) {
    diagnostico(errores) << "--escribir: magnitud.txt " << motivo << "; no se escribe nada\n";
    return salida_archivos;
  }
  const std::optional<std::string> pendientes =
      nuevo(leer(std::string(archivo_pendiente), pendientes_vacias(en_catalogo), motivo),
            en_catalogo, c.numero, texto_k(k), motivo);
  if (!pendientes) {
    diagnostico(errores) << "--escribir: pendiente.txt " << motivo << "; no se escribe nada\n";
    return salida_archivos;
  }
  try {
    escribir_y_reemplazar(archivos_de_ley, [&] {
      escribir_texto(numero_magnitud, *magnitudes, false);
      escribir_texto(numero_pendiente, *pendientes, false);
    });
  } catch (const error_de_ejecucion& e) {
    diagnostico(errores) << "--escribir: no se pueden reemplazar magnitud.txt y pendiente.txt: "
                         << mensaje_de_error(e.codigo) << "; no se ha cambiado nada\n";
    return salida_archivos;
  }
  diagnostico(errores) << "escrito: " << c.nombre << " (cometa " << c.numero
                       << "), H = " << recortar(texto_h(h))
                       << " en magnitud.txt y K = " << texto_k(k) << " en pendiente.txt (tramo "
                       << texto_de_tramo(a.tramo) << ")\n";
  return salida_hecho;
}

}  // namespace observaciones
