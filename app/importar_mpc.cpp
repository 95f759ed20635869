// importar_mpc: the Minor Planet Center's comet list into the catalogue.
#include "mpc/importar.h"

int main(int argc, char** argv) { return importar_mpc(argc, argv); }
