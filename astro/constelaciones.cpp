// The constellations' names and the search of Roman's boundary table.
#include "astro/constelaciones.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "astro/limites_constelaciones.h"

namespace astro {

// The IAU's abbreviations and Latin names (Transactions of the IAU, 1922 and
// 1930); the Spanish names as Spanish atlases give them.
const std::array<constelacion, numero_constelaciones> constelaciones = {{
    {"And", "Andromeda", "Andr\u00f3meda"},
    {"Ant", "Antlia", "M\u00e1quina Neum\u00e1tica"},
    {"Aps", "Apus", "Ave del Para\u00edso"},
    {"Aqr", "Aquarius", "Acuario"},
    {"Aql", "Aquila", "\u00c1guila"},
    {"Ara", "Ara", "Altar"},
    {"Ari", "Aries", "Aries"},
    {"Aur", "Auriga", "Cochero"},
    {"Boo", "Bootes", "Boyero"},
    {"Cae", "Caelum", "Cincel"},
    {"Cam", "Camelopardalis", "Jirafa"},
    {"Cnc", "Cancer", "C\u00e1ncer"},
    {"CVn", "Canes Venatici", "Perros de Caza"},
    {"CMa", "Canis Major", "Can Mayor"},
    {"CMi", "Canis Minor", "Can Menor"},
    {"Cap", "Capricornus", "Capricornio"},
    {"Car", "Carina", "Quilla"},
    {"Cas", "Cassiopeia", "Casiopea"},
    {"Cen", "Centaurus", "Centauro"},
    {"Cep", "Cepheus", "Cefeo"},
    {"Cet", "Cetus", "Ballena"},
    {"Cha", "Chamaeleon", "Camale\u00f3n"},
    {"Cir", "Circinus", "Comp\u00e1s"},
    {"Col", "Columba", "Paloma"},
    {"Com", "Coma Berenices", "Cabellera de Berenice"},
    {"CrA", "Corona Australis", "Corona Austral"},
    {"CrB", "Corona Borealis", "Corona Boreal"},
    {"Crv", "Corvus", "Cuervo"},
    {"Crt", "Crater", "Copa"},
    {"Cru", "Crux", "Cruz del Sur"},
    {"Cyg", "Cygnus", "Cisne"},
    {"Del", "Delphinus", "Delf\u00edn"},
    {"Dor", "Dorado", "Dorado"},
    {"Dra", "Draco", "Drag\u00f3n"},
    {"Equ", "Equuleus", "Caballito"},
    {"Eri", "Eridanus", "Er\u00eddano"},
    {"For", "Fornax", "Horno"},
    {"Gem", "Gemini", "G\u00e9minis"},
    {"Gru", "Grus", "Grulla"},
    {"Her", "Hercules", "H\u00e9rcules"},
    {"Hor", "Horologium", "Reloj"},
    {"Hya", "Hydra", "Hidra"},
    {"Hyi", "Hydrus", "Hidra Macho"},
    {"Ind", "Indus", "Indio"},
    {"Lac", "Lacerta", "Lagarto"},
    {"Leo", "Leo", "Leo"},
    {"LMi", "Leo Minor", "Le\u00f3n Menor"},
    {"Lep", "Lepus", "Liebre"},
    {"Lib", "Libra", "Libra"},
    {"Lup", "Lupus", "Lobo"},
    {"Lyn", "Lynx", "Lince"},
    {"Lyr", "Lyra", "Lira"},
    {"Men", "Mensa", "Mesa"},
    {"Mic", "Microscopium", "Microscopio"},
    {"Mon", "Monoceros", "Unicornio"},
    {"Mus", "Musca", "Mosca"},
    {"Nor", "Norma", "Escuadra"},
    {"Oct", "Octans", "Octante"},
    {"Oph", "Ophiuchus", "Ofiuco"},
    {"Ori", "Orion", "Ori\u00f3n"},
    {"Pav", "Pavo", "Pavo"},
    {"Peg", "Pegasus", "Pegaso"},
    {"Per", "Perseus", "Perseo"},
    {"Phe", "Phoenix", "F\u00e9nix"},
    {"Pic", "Pictor", "Pintor"},
    {"Psc", "Pisces", "Piscis"},
    {"PsA", "Piscis Austrinus", "Pez Austral"},
    {"Pup", "Puppis", "Popa"},
    {"Pyx", "Pyxis", "Br\u00fajula"},
    {"Ret", "Reticulum", "Ret\u00edculo"},
    {"Sge", "Sagitta", "Flecha"},
    {"Sgr", "Sagittarius", "Sagitario"},
    {"Sco", "Scorpius", "Escorpio"},
    {"Scl", "Sculptor", "Escultor"},
    {"Sct", "Scutum", "Escudo"},
    {"Ser", "Serpens", "Serpiente"},
    {"Sex", "Sextans", "Sextante"},
    {"Tau", "Taurus", "Tauro"},
    {"Tel", "Telescopium", "Telescopio"},
    {"Tri", "Triangulum", "Tri\u00e1ngulo"},
    {"TrA", "Triangulum Australe", "Tri\u00e1ngulo Austral"},
    {"Tuc", "Tucana", "Tuc\u00e1n"},
    {"UMa", "Ursa Major", "Osa Mayor"},
    {"UMi", "Ursa Minor", "Osa Menor"},
    {"Vel", "Vela", "Vela"},
    {"Vir", "Virgo", "Virgo"},
    {"Vol", "Volans", "Pez Volador"},
    {"Vul", "Vulpecula", "Zorra"},
}};

const constelacion* constelacion_por_abreviatura(std::string_view abreviatura) {
  const auto* encontrada =
      std::find_if(constelaciones.begin(), constelaciones.end(),
                   [&](const constelacion& c) { return c.abreviatura == abreviatura; });
  return encontrada == constelaciones.end() ? nullptr : encontrada;
}

namespace {

// One row of Roman's table: a zone of the sky, equinox B1875.0.
struct zona_constelacion {
  // The half-open span lets neighbouring zones share an edge without both claiming it. The search
  // compares against both ends directly, so a zone crossing 0 h has to be written as two rows, one
  // ending at 24 and one starting at 0.
  double ar_desde_h = 0, ar_hasta_h = 0;  // hours: from (inclusive) to (exclusive)
  double dec_desde_g = 0;                 // degrees: the zone's lower edge
  // Points into constelaciones; zona_de returns no zone with this left null.
  const constelacion* nombre = nullptr;
};

// Reads one number from the front of the line and removes it from the caller's view, so successive
// calls read successive columns: from "1.5 2 -3 UMa" the first call returns 1.5 and leaves " 2 -3
// UMa".
double numero_de(std::string_view& linea) {
  while (!linea.empty() && linea.front() == ' ') linea.remove_prefix(1);
  double v = 0;
  // from_chars skips no leading blanks, hence the loop above, and uses a decimal point whatever
  // the locale.
  auto r = std::from_chars(linea.data(), linea.data() + linea.size(), v);
  if (r.ec != std::errc()) throw std::logic_error("datos/constelaciones.txt: malformed row");
  linea.remove_prefix(std::size_t(r.ptr - linea.data()));
  return v;
}

// The order of the statements is the order of the columns, because each numero_de call consumes
// its own part of the line.
zona_constelacion zona_de(std::string_view linea) {
  zona_constelacion z;
  z.ar_desde_h = numero_de(linea);
  z.ar_hasta_h = numero_de(linea);
  z.dec_desde_g = numero_de(linea);
  // All that follows the spaces must be the abbreviation, so a trailing blank or carriage return
  // makes the row malformed. If nothing follows, substr throws std::out_of_range, itself a
  // std::logic_error.
  z.nombre = constelacion_por_abreviatura(linea.substr(linea.find_first_not_of(' ')));
  if (!z.nombre) throw std::logic_error("datos/constelaciones.txt: malformed row");
  return z;
}

// The built-in table, read once.
const std::vector<zona_constelacion>& zonas() {
  // Built on the first call; if a row throws, the table stays unbuilt and the next call tries
  // again. Rows keep their text order, on which the search depends.
  static const std::vector<zona_constelacion> tabla = [] {
    std::vector<zona_constelacion> t;
    std::string_view texto = texto_limites_constelaciones;
    while (!texto.empty()) {
      // With no newline left, find gives npos and the minimum turns it into the remaining length,
      // so an unterminated last line is still read.
      std::size_t fin = std::min(texto.find('\n'), texto.size());
      std::string_view linea = texto.substr(0, fin);
      texto.remove_prefix(std::min(fin + 1, texto.size()));
      if (!linea.empty() && linea.front() != '#') t.push_back(zona_de(linea));
    }
    return t;
  }();
  return tabla;
}

// The rotation from the mean equator and equinox of J2000 to those of
// B1875.0 (IAU 1976 precession).
const std::array<std::array<double, 3>, 3>& precesion_a_1875() {
  static const auto matriz = [] {
    double dj1 = 0, dj2 = 0;
    // The epoch comes as a two-part Julian date, whose parts go on together to keep precision.
    eraEpb2jd(1875.0, &dj1, &dj2);
    std::array<std::array<double, 3>, 3> m{};
    double r[3][3];
    eraPmat76(dj1, dj2, r);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
    return m;
  }();
  return matriz;
}

}  // namespace

const constelacion& constelacion_de(double ar_horas, double dec_grados) {
  double p[3], q[3], r[3][3];
  // Hours become degrees and then radians: 6 h is 90 degrees, or pi / 2.
  eraS2c(ar_horas * 15 * ERFA_DD2R, dec_grados * ERFA_DD2R, p);
  const auto& m = precesion_a_1875();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = m[i][j];
  eraRxp(r, p, q);
  double ar = 0, dec = 0;
  eraC2s(q, &ar, &dec);
  // eraC2s gives a right ascension between -pi and pi, while the table counts from 0 h: -90
  // degrees becomes 270, or 18 h.
  double ar_h = eraAnp(ar) * ERFA_DR2D / 15, dec_g = dec * ERFA_DR2D;
  // Only the lower edge is tested, so row order settles the upper one. With edges at 88 and then
  // 80 degrees over the same hours, declination 85 fails the first and takes the second; swapped,
  // the 80 row would also capture 89.
  for (const zona_constelacion& z : zonas())
    if (ar_h >= z.ar_desde_h && ar_h < z.ar_hasta_h && dec_g >= z.dec_desde_g) return *z.nombre;
  return *zonas().back().nombre;  // the table's last row spans the whole sky
}

}  // namespace astro
