// visibilidad: from an observer's site, each night, when and where each comet
// of the catalogue in the current folder can be seen.
#include <iostream>

#include "observador/visibilidad.h"

int main(int argc, char** argv) {
  return visibilidad(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
