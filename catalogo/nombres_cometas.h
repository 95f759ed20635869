// The catalogue's comets by their names: a comet picked by its number or
// its name, the designation a name begins with, and the key it is compared
// by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sesion/texto.h"

namespace catalogo {

// The comet `buscado` names among those numbered `numeros` whose names
// (UTF-8) are `nombres`, in the same order: by its number, or by its name
// or part of it, case aside. A name written whole, its designation ("2P",
// "C/2024 J3") or its proper name ("Encke", "ATLAS") wins over the names
// that merely hold it, when it names one comet ("2P" is 2P/Encke, not 12P
// or 22P). Returns its index, or writes why none and returns nothing.
std::optional<std::size_t> elegir_cometa(const std::string& buscado,
                                         const std::vector<int>& numeros,
                                         const std::vector<std::string>& nombres,
                                         std::string& error);

// The same among `cometas`, each with its `cometa.numero` and its `nombre`,
// `buscado` taken without the blanks around it.
template <class Cometa>
std::optional<std::size_t> elegir_cometa(std::string_view buscado,
                                         const std::vector<Cometa>& cometas, std::string& error) {
  std::vector<int> numeros;
  std::vector<std::string> nombres;
  for (const Cometa& c : cometas) numeros.push_back(c.cometa.numero), nombres.push_back(c.nombre);
  return elegir_cometa(sesion::recortar(buscado), numeros, nombres, error);
}

// The designation at the head of a catalogue name (as the MPC's list writes
// it): for a numbered comet the text before the "/" ("12P/Pons-Brooks" gives
// "12P", "73P-B/Schwassmann-Wachmann" "73P-B", a bare "288P" itself); for any
// other the text before " (" ("C/2023 A3 (Tsuchinshan-ATLAS)" gives
// "C/2023 A3", "C/2025 K1-B" itself).
std::string_view designacion_del_nombre(std::string_view nombre);

// The key by which a comet's designation is compared, whichever way it is
// written: the periodic number, or the year, half-month letter and number,
// then "-" and the fragment letters in upper case: "2", "73-B", "1995O1",
// "2004V5-A". Empty for a text that is no designation. `designacion` is a
// catalogue name's designation ("2P", "73P-B", "C/1995 O1", "P/2004 V5-A").
// An observation's format gives its comet's key the same way. Notes:
//  1. A record's periodic number names the P/ or D/ comet of that number:
//     an interstellar comet's key keeps its letter ("2I"), so 2I/Borisov
//     never takes 2P/Encke's records.
std::string clave_de_designacion(std::string_view designacion);

}  // namespace catalogo
