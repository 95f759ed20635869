// The 80-column text console and the writing of items to the screen and to
// numbered files.
//
// The screen is standard output: each CP437 byte is shown as its glyph in
// UTF-8. The layer keeps its own 80-column cursor. When standard input and
// output are a terminal, lines are read in raw mode with echo and Backspace;
// otherwise (scripts, tests) one line of standard input is read per question
// and echoed as if typed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sesion/numeros.h"

namespace sesion {

// The destination of an item: the screen, or an open file's number.
inline constexpr int pantalla = 0;

// Writes the bytes of `texto`; on the screen a text that does not fit the
// rest of the line starts a new line first. Then a line end if `terminar`.
void escribir_texto(int destino, std::string_view texto, bool terminar);

// Writes `numero_a_texto(valor, p)` and one blank, by the same rule.
void escribir_numero(int destino, double valor, precision p, bool terminar);

// Screen: the cursor goes to column 1 of the next line. File: CR LF.
void terminar_linea(int destino);

// Whether `texto` is a plain line for the screen: printable ASCII, at most
// 80 characters (one screen line, a glyph per byte).
bool linea_llana(std::string_view texto);

// `escribir_texto(pantalla, linea, true)`, then the same to the file
// `numero_archivo`: the same bytes and the same writes, in one call. A line
// that `linea_llana` has passed (`llana`) is taken as it is when the screen's
// cursor is at column 1, without looking at its characters again.
void escribir_linea_en_ambos(int numero_archivo, std::string_view linea, bool llana);

// Shows `pregunta` and "? ", reads one line and returns the one number it
// holds; asks again after "Redo from start" until it does. An empty line is 0.
double pedir_numero(std::string_view pregunta, precision p);

// Waits for one key press, shows nothing.
void esperar_tecla();

// Clears the screen and puts the cursor at row 1, column 1.
void borrar_pantalla();

// Makes sure the bottom line shows no function-key labels. A terminal here
// never shows them, so this step has nothing to do.
void apagar_linea_teclas();

// Runs `programa` as the whole program (fin_programa.cpp): every end
// (normal, error stop with its report, break) closes every file and restores
// the terminal. Returns the exit status: 0 for a normal end, 1 for an error
// stop or a break.
int ejecutar_programa(const std::function<void()>& programa);

// What the program's ends use of the console.
// Shows bytes at the cursor, without the rule that moves an item to a new line.
void mostrar_en_pantalla(std::string_view bytes);
// Writes out what the screen holds.
void vaciar_pantalla();
// Whether a write of the screen failed (not by a closed pipe): it was said
// on standard error, and the program ends with status 1.
bool pantalla_perdida();
// Whether keyboard and screen are the console (not redirected).
bool consola_interactiva();
// Discards the keys typed ahead and waits for one key, not shown.
void esperar_tecla_nueva();
// Takes the console for the program (closed standard descriptors opened on
// /dev/null, Ctrl+C as the break, SIGTERM and SIGHUP as an end, a closed
// screen pipe ignored) and gives it back.
void abrir_consola();
void cerrar_consola();

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens takes the place of a standard stream.
void abrir_descriptores_estandar();
// Ends the program (`terminacion_por_señal`) when SIGTERM or SIGHUP has
// come; the console looks at every question, key and screen item, the run
// at every date.
void atender_señales();
// Ends the program as the break (`interrupcion_de_usuario`) or an end
// signal asks when one has come: what a wait outside the console (the
// folder's lock) looks at.
void atender_interrupciones();
// Runs `arrancar` with the console's signals (Ctrl+C, SIGTERM, SIGHUP)
// blocked in the calling thread: the threads it starts keep them blocked, so
// that every such signal reaches the program's own thread, which answers it.
void con_señales_retenidas(const std::function<void()>& arrancar);

// For tests: the console reads `entrada` as if it were redirected standard
// input and collects the screen into a string (UTF-8, as shown).
void usar_consola_guion(std::string entrada);
const std::string& pantalla_de_guion();
// What the scripted run wrote on standard error.
const std::string& errores_de_guion();
// Back to the real standard input and output.
void usar_consola_real();

}  // namespace sesion
