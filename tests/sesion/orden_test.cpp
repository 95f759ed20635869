// The command kit: one small table read by the rules every command follows,
// and the help and completion made from it.
#include "sesion/orden.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks line reading, help text and bash completion against one made-up command, whose options
// cover a flag, a number, a repeatable text and a file. The reading tests go through leer, which
// hands the words to leer_linea and records each option it reports; the other two build their text
// straight from the table. Their expected strings repeat its names and descriptions, so a change
// here must be carried there.
constexpr opcion_orden opciones[] = {
    {"--bandera", tipo_valor::ninguno, "", "una bandera"},
    {"--numero", tipo_valor::numero, "N", "un n\u00famero"},
    {"--nombre", tipo_valor::texto, "TEXTO", "un nombre;\npuede repetirse", true},
    {"--archivo-de-salida-largo", tipo_valor::archivo, "ARCHIVO", "un archivo"},
};
// With the 1 as limit, the words "a" "b" leave 'b' over.
constexpr orden prueba{"prueba", "Uso: prueba [opciones] [ARCHIVO]\n", opciones, "Fin.\n", 1,
                       tipo_valor::archivo};

// The options given, in order, as "nombre=valor"; "N" refuses "malo".
struct lectura {
  linea_leida l;
  std::vector<std::string> dadas;
};
lectura leer(const std::vector<std::string>& args) {
  lectura r;
  // The callback fills r.dadas while leer_linea is still running; r.l is assigned only once it
  // returns.
  r.l = leer_linea(prueba, args, [&](const opcion_orden& o, const std::string& v) {
    r.dadas.push_back(std::string(o.nombre) + "=" + v);
    // Empty text accepts the value; other text becomes the error, after the option's name:
    // "--numero: 'malo' no vale".
    return v == "malo" ? std::string("'malo' no vale") : std::string();
  });
  return r;
}

TEST(LeerLinea, ValoresSeparadosOTrasIgualYArgumentos) {
  // --nombre may come twice because its table entry ends in true, and a lone "-" counts as an
  // argument, not an option.
  const lectura r = leer({"--numero", "3", "--nombre=a", "--bandera", "--nombre", "b=c", "-"});
  EXPECT_EQ(r.l.error, "");
  EXPECT_EQ(r.dadas, (std::vector<std::string>{"--numero=3", "--nombre=a", "--bandera=",
                                               "--nombre=b=c"}));
  EXPECT_EQ(r.l.argumentos, std::vector<std::string>{"-"});
  // after "--" a word that looks like an option is an argument
  EXPECT_EQ(leer({"--", "--numero"}).l.argumentos, std::vector<std::string>{"--numero"});
}

TEST(LeerLinea, ErroresNombranLaOpcion) {
  // Mixing the two spellings, "--numero 1" and "--numero=2", still counts as a repeat.
  const std::pair<std::vector<std::string>, std::string> casos[] = {
      {{"--numero", "1", "--numero=2"}, "--numero dada dos veces"},
      {{"--numero=malo"}, "--numero: 'malo' no vale"},
      {{"--numero"}, "falta el valor de --numero"},
      {{"--bandera=1"}, "--bandera no lleva valor"},
      {{"--otra"}, "opci\u00f3n desconocida '--otra'"},
      {{"-n"}, "opci\u00f3n desconocida '-n'"},
      {{"a", "b"}, "sobra el argumento 'b'"},
      {{"-h", "--version"}, "'-h' va sola"},
      {{"--help", "--help"}, "--help dada dos veces"},
  };
  // args[0] labels a failure, so every row needs at least one word.
  for (const auto& [args, error] : casos) EXPECT_EQ(leer(args).l.error, error) << args[0];
}

TEST(LeerLinea, AyudaTrasLeerLaLineaEntera) {
  EXPECT_TRUE(leer({"--numero", "1", "-h"}).l.ayuda);
  EXPECT_TRUE(leer({"--version"}).l.version);
  // a wrong word after --help is still reported
  EXPECT_EQ(leer({"--help", "--otra"}).l.error, "opci\u00f3n desconocida '--otra'");
}

TEST(TextoAyuda, LineasDeOpcionAlineadas) {
  // Descriptions start after 26 characters. The long option with its ARCHIVO takes 35, so its
  // description drops to the next line at that same indent.
  EXPECT_EQ(texto_ayuda(prueba),
            "Uso: prueba [opciones] [ARCHIVO]\n"
            "Opciones (--opcion VALOR o --opcion=VALOR):\n"
            "  --bandera               una bandera\n"
            "  --numero N              un n\u00famero\n"
            "  --nombre TEXTO          un nombre;\n"
            "                          puede repetirse\n"
            "  --archivo-de-salida-largo ARCHIVO\n"
            "                          un archivo\n"
            "  -h, --help, --version   esta ayuda; la versi\u00f3n\n"
            "Fin.\n");
}

TEST(CompletadoBash, OpcionesYArchivos) {
  const std::string c = completado_bash(prueba);
  // The closing quote in the searched text proves that no further word follows the last option.
  EXPECT_NE(c.find("compgen -W \"-h --help --version --bandera --numero --nombre "
                   "--archivo-de-salida-largo\""),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("--archivo-de-salida-largo) COMPREPLY=($(compgen -f"), std::string::npos) << c;
  EXPECT_NE(c.find("--numero) return 0 ;;"), std::string::npos) << c;
  EXPECT_NE(c.find("complete -o filenames -F _prueba prueba"), std::string::npos) << c;
}

}  // namespace
