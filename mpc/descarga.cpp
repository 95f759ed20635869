#include "mpc/descarga.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "mpc/lista.h"
#include "sesion/archivos_enteros.h"
#include "sesion/entorno.h"
#include "sesion/orden.h"

using namespace sesion;

namespace mpc {

namespace {

constexpr long redirecciones_maximas = 5;
constexpr std::string_view variable_plazo = "IMPORTAR_MPC_PLAZO";
// A list with fewer than 1/divisor_de_caida of the stored copy's comets is
// a sharp drop.
constexpr std::size_t divisor_de_caida = 2;

struct transferencia {
  std::string cuerpo;
  // How the last answer's body ends, by its headers: a Content-Length, or
  // the chunked encoding's last chunk.
  bool con_largo = false;
  bool troceada = false;
  bool demasiado_grande = false;
  std::ostream* progreso = nullptr;  // where the bytes received are shown
  bool progreso_mostrado = false;
  curl_off_t kb_mostrados = -1;  // the line is rewritten only when this changes
};

// curl passes 1 as the unnamed size, so n is the byte count. The limit is tested before appending,
// so cuerpo never grows past it, whatever length the server announces.
std::size_t recibir(char* datos, std::size_t, std::size_t n, void* destino) {
  transferencia& t = *static_cast<transferencia*>(destino);
  if (t.cuerpo.size() + n > tamaño_maximo_lista) {
    t.demasiado_grande = true;
    return 0;  // ends the transfer
  }
  t.cuerpo.append(datos, n);
  return n;
}

// Whether the header line `linea` is `nombre` (either case), and its value.
bool es_cabecera(std::string_view linea, std::string_view nombre, std::string_view& valor) {
  if (linea.size() <= nombre.size() || linea[nombre.size()] != ':') return false;
  for (std::size_t k = 0; k < nombre.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(linea[k])) != nombre[k]) return false;
  valor = linea.substr(nombre.size() + 1);
  return true;
}

// Notes how the body of each answer ends; a status line starts an answer
// (a redirect's, then the next).
std::size_t cabecera(char* datos, std::size_t, std::size_t n, void* destino) {
  transferencia& t = *static_cast<transferencia*>(destino);
  const std::string_view linea(datos, n);
  std::string_view valor;
  if (linea.starts_with("HTTP/")) {
    t.con_largo = t.troceada = false;
  } else if (es_cabecera(linea, "content-length", valor)) {
    t.con_largo = true;
  } else if (es_cabecera(linea, "transfer-encoding", valor)) {
    std::string v(valor);
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    t.troceada = v.find("chunked") != std::string::npos;
  }
  return n;
}

int mostrar_progreso(void* destino, curl_off_t total, curl_off_t recibidos, curl_off_t,
                     curl_off_t) {
  transferencia& t = *static_cast<transferencia*>(destino);
  if (!t.progreso || recibidos == 0 || recibidos / 1024 == t.kb_mostrados) return 0;
  t.kb_mostrados = recibidos / 1024;
  std::ostream& e = *t.progreso;
  diagnostico(e << "\r") << "descargando: " << recibidos / 1024 << " kB";
  if (total > 0) e << " de " << total / 1024 << " kB";
  e << "   " << std::flush;
  t.progreso_mostrado = true;
  return 0;
}

// An HTML page (an error or maintenance page served with status 200): its
// first byte after blanks is "<", which no line of the list starts with.
bool parece_html(const std::string& cuerpo) {
  // The set includes the three bytes of a UTF-8 byte order mark, so a page that starts with one is
  // still recognised.
  const std::size_t ini = cuerpo.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return ini != std::string::npos && cuerpo[ini] == '<';
}

// The modification time of `ruta` as seconds since 1970, or -1.
long long segundos_de_modificacion(const std::string& ruta) {
  struct stat st;
  return ::stat(ruta.c_str(), &st) == 0 ? (long long)st.st_mtime : -1;
}

void poner_modificacion(const std::string& ruta, long long segundos) {
  // The first entry is the access time, left as it is; the second is the modification time.
  const struct timespec t[2] = {{0, UTIME_OMIT}, {time_t(segundos), 0}};
  ::utimensat(AT_FDCWD, ruta.c_str(), t, 0);  // a time not set only costs a whole download
}

std::string texto_curl(CURLcode c, const plazos_descarga& plazos, const transferencia& t) {
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT:
      return "se agot\u00f3 el plazo (" + std::to_string(plazos.total) + " s en total, " +
             std::to_string(plazos.conexion) + " s para conectar)";
    case CURLE_COULDNT_CONNECT:
      return "no se puede conectar con el servidor";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "no se encuentra el servidor";
    case CURLE_PARTIAL_FILE:
      return "la lista lleg\u00f3 cortada";
    case CURLE_WRITE_ERROR:
      // recibir stops the transfer by returning 0, which curl reports as a write error; the flag
      // tells that case from other write errors, which get curl's own text.
      if (t.demasiado_grande)
        return "la respuesta pasa de " + std::to_string(tamaño_maximo_lista >> 20) + " MB";
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "una redirecci\u00f3n lleva a un esquema no permitido (s\u00f3lo https, o http si la "
             "direcci\u00f3n lo es)";
    case CURLE_TOO_MANY_REDIRECTS:
      return "demasiadas redirecciones";
    default:
      break;
  }
  return curl_easy_strerror(c);
}

// One transfer of `url`; the curl outcome, and the status in `estado`.
CURLcode transferir(const std::string& url, long long desde, const plazos_descarga& plazos,
                    transferencia& t, long& estado, long long& ultima_modificacion) {
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  const bool es_http = url.starts_with("http://");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, es_http ? "http,https" : "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, es_http ? "http,https" : "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, redirecciones_maximas);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, plazos.conexion);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, plazos.total);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "importar_mpc/" EFEMERIDES_VERSION);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recibir);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, cabecera);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, t.progreso != nullptr ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, mostrar_progreso);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (desde >= 0) {
    curl_easy_setopt(curl, CURLOPT_TIMECONDITION, long(CURL_TIMECOND_IFMODSINCE));
    curl_easy_setopt(curl, CURLOPT_TIMEVALUE_LARGE, curl_off_t(desde));
  }
  const CURLcode c = curl_easy_perform(curl);
  long version = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version);
  // HTTP/2 and later frame every body: its end is the stream's.
  if (version >= CURL_HTTP_VERSION_2_0) t.con_largo = true;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado);
  curl_off_t hora = -1;
  curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &hora);
  ultima_modificacion = hora;
  curl_easy_cleanup(curl);
  return c;
}

// The stored copy's summary, when it is a readable regular file within the
// cap; nothing otherwise (then no comparison is made).
std::optional<resumen_lista> resumen_guardada(const std::string& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec) ||
      std::filesystem::file_size(ruta, ec) > tamaño_maximo_lista || ec)
    return std::nullopt;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  return resumir_lista(f);
}

// An epoch AAAAMMDD as AAAA-MM-DD.
std::string epoca_iso(const std::string& e) {
  return e.size() == 8 ? e.substr(0, 4) + "-" + e.substr(4, 2) + "-" + e.substr(6, 2) : e;
}

// Why the list `nueva` must not replace the stored copy `guardada` without
// --forzar; empty when it may. A list far shorter than the stored one, or
// one older, is more likely a server's fault than the MPC's news.
std::string retroceso(const resumen_lista& nueva, const resumen_lista& guardada) {
  if (nueva.cometas * divisor_de_caida < guardada.cometas)
    return "la lista trae " + std::to_string(nueva.cometas) +
           " cometas, menos de la mitad de los " + std::to_string(guardada.cometas) +
           " de la guardada";
  if (!nueva.epoca_mas_reciente.empty() && nueva.epoca_mas_reciente < guardada.epoca_mas_reciente)
    return "la \u00e9poca m\u00e1s reciente de la lista, " + epoca_iso(nueva.epoca_mas_reciente) +
           ", es anterior a la de la guardada, " + epoca_iso(guardada.epoca_mas_reciente);
  return "";
}

// What `lista_invalida` says of `cuerpo`, leaving in `r` the summary of the
// list when it was read whole (so that it need not be read again).
std::string motivo_de_lista(const std::string& cuerpo, resumen_lista& r) {
  if (cuerpo.empty()) return "la respuesta est\u00e1 vac\u00eda";
  if (parece_html(cuerpo)) return "la respuesta es una p\u00e1gina HTML, no la lista";
  if (cuerpo.back() != '\n') return "la lista lleg\u00f3 cortada a media l\u00ednea";
  std::istringstream entrada(cuerpo);
  r = resumir_lista(entrada);
  if (!r.fallo.empty()) return r.fallo;
  return r.cometas ? "" : "la respuesta no tiene ning\u00fan cometa";
}

// Why the body of a 200 answer must not become the stored copy at
// `ruta_guardada`, or empty: its end not stated, not a whole list, or
// (unless `forzar`) a step back from the stored copy.
std::string cuerpo_rechazado(const transferencia& t, const std::string& ruta_guardada,
                             bool forzar) {
  if (!t.con_largo && !t.troceada)
    return "la respuesta no dice d\u00f3nde acaba (ni Content-Length ni chunked): la lista "
           "pudo llegar cortada";
  resumen_lista nueva;
  if (std::string e = motivo_de_lista(t.cuerpo, nueva); !e.empty()) return e;
  if (forzar) return "";
  const std::optional<resumen_lista> vieja = resumen_guardada(ruta_guardada);
  if (!vieja) return "";
  const std::string e = retroceso(nueva, *vieja);
  return e.empty() ? e : e + " (--forzar la toma)";
}

long long ahora_en_segundos() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

std::string ruta_lista_guardada() {
  const std::string base = carpeta_xdg("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return "";
  return (std::filesystem::path(base) / "efemerides" / "descargas" / "CometEls.txt").string();
}

plazos_descarga plazos_del_entorno() {
  plazos_descarga p;
  const std::optional<long long> s = entero_del_entorno(std::string(variable_plazo).c_str());
  if (s && *s >= 1) p.total = long(*s), p.conexion = std::min(p.conexion, p.total);
  return p;
}

resumen_lista resumir_lista(std::istream& entrada) {
  resumen_lista r;
  recuento_lista recuento;
  const destino_lista destino{
      [&](cometa_mpc&& c) { r.epoca_mas_reciente = std::max(r.epoca_mas_reciente, c.epoca.texto); },
      [&](std::size_t numero, const std::string& motivo) {
        if (r.fallo.empty())
          r.fallo = "la l\u00ednea " + std::to_string(numero) + " no es de la lista: " + motivo;
      },
      [](std::size_t, const std::string&) {},
  };
  leer_lista_mpc(entrada, destino, recuento);
  r.cometas = recuento.validos;
  return r;
}

std::string lista_invalida(const std::string& cuerpo) {
  resumen_lista r;
  return motivo_de_lista(cuerpo, r);
}

resultado_descarga descargar_lista(const std::string& url, const std::string& ruta_guardada,
                                   const plazos_descarga& plazos, std::ostream* progreso,
                                   bool forzar) {
  static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!iniciada) return {fin_descarga::fallida, "no se puede iniciar libcurl"};
  transferencia t;
  t.progreso = progreso;
  long estado = 0;
  long long modificada = -1;
  // A stored copy dated after the clock (a server's date in the future
  // kept by an older version) would make every answer a 304: it is not
  // asked about, and fetched whole.
  long long guardada = segundos_de_modificacion(ruta_guardada);
  if (guardada > ahora_en_segundos()) guardada = -1;
  const CURLcode c = transferir(url, guardada, plazos, t, estado, modificada);
  if (t.progreso_mostrado) *t.progreso << "\n";
  if (c != CURLE_OK) return {fin_descarga::fallida, texto_curl(c, plazos, t)};
  if (estado == 304 && guardada >= 0) return {fin_descarga::sin_cambios, ""};
  if (estado != 200)
    return {fin_descarga::fallida, "el servidor responde " + std::to_string(estado)};
  if (std::string e = cuerpo_rechazado(t, ruta_guardada, forzar); !e.empty())
    return {fin_descarga::fallida, e};
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(ruta_guardada).parent_path(), ec);
  if (ec)
    return {fin_descarga::fallida, "no se puede crear la carpeta de la lista: " + ec.message()};
  if (std::string e = escribir_archivo(ruta_guardada, t.cuerpo); !e.empty())
    return {fin_descarga::fallida, "no se puede guardar la lista en '" + ruta_guardada + "': " + e};
  // A date after the clock is not kept: the copy keeps the download's time.
  if (modificada >= 0 && modificada <= ahora_en_segundos())
    poner_modificacion(ruta_guardada, modificada);
  return {fin_descarga::nueva, ""};
}

}  // namespace mpc
