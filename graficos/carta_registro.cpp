#include "graficos/carta_registro.h"

#include "graficos/magnitudes.h"

using namespace catalogo;

namespace graficos {

dibujo::camino_carta camino_de(const cometa_registro& c) {
  dibujo::camino_carta camino{c.nombre, {}, inicios_de_tramos(c)};
  camino.marcas.reserve(c.lineas.size());
  for (const linea_tabla& l : c.lineas)
    camino.marcas.push_back({l.fecha, l.ar_horas, l.dec_grados, magnitud_mostrada(l), {}});
  return camino;
}

void agregar_carta(std::string& s, const cometa_registro& c, const dibujo::opciones_carta& o) {
  dibujo::agregar_carta(s, camino_de(c), o);
}

}  // namespace graficos
