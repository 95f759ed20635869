// The placement of a chart's texts: each text has places it may stand in,
// best first; the texts are offered one by one, by priority, and each takes
// the first of its places that overlaps no text placed before it, no
// obstacle, and stays inside the frame. A text with no free place is
// dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dibujo {

// A box of the drawing, in pixels (y down).
struct caja {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool se_solapan(const caja& a, const caja& b);

// Where a text may stand: its anchor point and alignment.
struct sitio_texto {
  double x = 0, y = 0;          // the baseline's anchor, pixels
  const char* ancla = "start";  // "start", "middle" or "end"
};

struct texto_a_colocar {
  std::string texto;                // UTF-8, not yet escaped
  double tamaño = 11;               // font size, pixels
  std::string clase;                // of the <text> element
  std::vector<sitio_texto> sitios;  // best first
  bool evitar_obstaculos = true;
};

struct texto_colocado {
  std::string texto, clase;
  double tamaño = 11;
  sitio_texto sitio;
  caja borde;
};

// The box a text takes at a place. The width is an upper estimate from the
// number of characters (a sans-serif glyph is at most some 0.7 em wide on
// average), so that the box a browser draws lies inside it.
caja caja_de_texto(const std::string& texto, double tamaño, const sitio_texto& sitio);

// The texts placed so far and what they must not cover. Obstacles are kept
// in square cells of the drawing, so a track of many marks costs a text only
// the obstacles near it.
struct colocacion {
  caja marco;  // every text stays inside it
  std::vector<texto_colocado> puestos;

  // A drawing of `ancho` x `alto` pixels, every text inside it.
  colocacion(double ancho, double alto);
  // Something no text that avoids obstacles may cover (a mark, an arrow).
  void agregar_obstaculo(const caja& c);
  // Places `t` at its first free place; false when it has none (dropped).
  bool colocar(const texto_a_colocar& t);

 private:
  double ancho_ = 0, alto_ = 0;
  std::size_t columnas_ = 0, filas_ = 0;
  std::vector<caja> obstaculos_;
  std::vector<std::vector<std::size_t>> celdas_;  // obstacle indices by cell, row by row
  bool libre_de_obstaculos(const caja& c) const;
  void celdas_de(const caja& c, std::size_t& c0, std::size_t& c1, std::size_t& f0,
                 std::size_t& f1) const;
};

}  // namespace dibujo
