// The interactive ephemeris program: the main menu and what it starts.
#include "corrida/programa.h"
#include "sesion/consola.h"

int main() { return ejecutar_programa(programa_efemerides); }
