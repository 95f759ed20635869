// The command kit: one small table read by the rules every command follows,
// and the help and completion made from it.
#include "sesion/orden.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace sesion;

namespace {

// The options given, in order, as "nombre=valor"; "--numero" refuses
// "malo".
struct lectura {
  linea_leida l;
  std::vector<std::string> dadas;
};

orden prueba_con(std::vector<std::string>& dadas) {
  auto anotar = [&dadas](tipo_valor tipo, const char* nombre) {
    return leido_por(tipo, [&dadas, nombre](const std::string& v) {
      dadas.push_back(std::string(nombre) + "=" + v);
      return v == "malo" ? std::string("'malo' no vale") : std::string();
    });
  };
  valor_opcion nombre = anotar(tipo_valor::texto, "--nombre");
  nombre.repetible = true;
  return {"prueba",
          "Uso: prueba [opciones] [ARCHIVO]\n",
          {
              {"--bandera", anotar(tipo_valor::ninguno, "--bandera"), "", "una bandera"},
              {"--numero", anotar(tipo_valor::numero, "--numero"), "N", "un n\u00famero"},
              {"--nombre", nombre, "TEXTO", "un nombre;\npuede repetirse"},
              {"--archivo-de-salida-largo",
               anotar(tipo_valor::archivo, "--archivo-de-salida-largo"), "ARCHIVO", "un archivo"},
          },
          "Fin.\n",
          1,
          tipo_valor::archivo,
          {}};
}

const orden& prueba() {
  static std::vector<std::string> ninguna;
  static const orden o = prueba_con(ninguna);
  return o;
}

lectura leer(const std::vector<std::string>& args) {
  lectura r;
  r.l = leer_linea(prueba_con(r.dadas), args);
  return r;
}

TEST(LeerLinea, ValoresSeparadosOTrasIgualYArgumentos) {
  const lectura r = leer({"--numero", "3", "--nombre=a", "--bandera", "--nombre", "b=c", "-"});
  EXPECT_EQ(r.l.error, "");
  EXPECT_EQ(r.dadas,
            (std::vector<std::string>{"--numero=3", "--nombre=a", "--bandera=", "--nombre=b=c"}));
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
  EXPECT_EQ(texto_ayuda(prueba()),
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

// Under its headings every option is listed; a heading is no option: not
// read from the line nor completed.
TEST(TextoAyuda, TitulosAgrupanLasOpciones) {
  bool b = false;
  double n = 0;
  orden o{"prueba",
          "Uso: prueba\n",
          {{"--bandera", bandera(b), "", "una bandera"},
           titulo("Los n\u00fameros"),
           {"--numero", numero(n), "N", "un n\u00famero"}},
          "Fin.\n",
          0,
          tipo_valor::ninguno,
          {}};
  EXPECT_EQ(texto_ayuda(o),
            "Uso: prueba\n"
            "Opciones (--opcion VALOR o --opcion=VALOR):\n"
            "  --bandera               una bandera\n"
            "  -h, --help, --version   esta ayuda; la versi\u00f3n\n"
            "Los n\u00fameros:\n"
            "  --numero N              un n\u00famero\n"
            "Fin.\n");
  EXPECT_EQ(leer_linea(o, {"--numero", "3"}).error, "");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(leer_linea(o, {"-"}).error, "sobra el argumento '-'");
  EXPECT_EQ(leer_linea(o, {"--="}).error, "opci\u00f3n desconocida '--'");
  EXPECT_NE(completado_bash(o).find("\"-h --help --version --bandera --numero\""),
            std::string::npos)
      << completado_bash(o);
}

TEST(TextoAyuda, ParrafoDeEstadosDeLaTablaEnLineasDe74Caracteres) {
  // "\u00ed" counts one character, though two bytes: the first line is 74
  // characters and 75 bytes, and the next word does not fit.
  orden o{"prueba",
          "Uso: prueba\n",
          {},
          "Fin.\n\n",
          0,
          tipo_valor::ninguno,
          {{salida_hecho, "hecho"},
           {salida_nada, "nada que hacer: ni una l\u00ednea de la corrida, o ninguna de su cometa"},
           {salida_uso, "l\u00ednea de \u00f3rdenes err\u00f3nea"},
           {salida_archivos, "no dicho", false}},
          "Ver prueba(1)."};
  EXPECT_EQ(texto_ayuda(o),
            "Uso: prueba\n"
            "Fin.\n"
            "\n"
            "Estado de salida: 0 hecho; 1 nada que hacer: ni una l\u00ednea de la corrida, o\n"
            "ninguna de su cometa; 2 l\u00ednea de \u00f3rdenes err\u00f3nea. Ver prueba(1).\n");
  o.estados.clear();
  EXPECT_EQ(texto_ayuda(o), "Uso: prueba\nFin.\n\n");
}

TEST(CompletadoBash, OpcionesYArchivos) {
  const std::string c = completado_bash(prueba());
  EXPECT_NE(c.find("compgen -W \"-h --help --version --bandera --numero --nombre "
                   "--archivo-de-salida-largo\""),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("--archivo-de-salida-largo) COMPREPLY=($(compgen -f"), std::string::npos) << c;
  EXPECT_NE(c.find("--numero) return 0 ;;"), std::string::npos) << c;
  EXPECT_NE(c.find("complete -o filenames -F _prueba prueba"), std::string::npos) << c;
}

// Each kind's reader: what it takes, and the one wording of what it
// refuses, the option named first.
struct opciones_de_prueba {
  bool bandera = false;
  double numero = 0;
  bool numero_dado = false;
  double altura = 15;
  std::optional<double> paso;
  int noches = 1;
  std::optional<std::size_t> corrida;
  std::optional<std::string> texto, archivo, carpeta;
  std::vector<std::string> nombres;
  enum class forma { primera, segunda };
  std::optional<forma> forma_elegida;
};

orden tabla_de_tipos(opciones_de_prueba& o) {
  using forma = opciones_de_prueba::forma;
  return {"tipos",
          "",
          {
              {"--bandera", bandera(o.bandera), "", ""},
              {"--numero", numero(o.numero, &o.numero_dado), "N", ""},
              {"--altura", numero(o.altura, {-90, 90, true}), "G", ""},
              {"--paso", numero(o.paso, {0.1, 1440}), "MINUTOS", ""},
              {"--noches", entero_positivo(o.noches), "N", ""},
              {"--corrida", entero_positivo(o.corrida), "N", ""},
              {"--texto", texto(o.texto), "T", ""},
              {"--nombre", textos(o.nombres), "T", ""},
              {"--archivo", archivo(o.archivo, true), "ARCHIVO", ""},
              {"--carpeta", archivo(o.carpeta, false), "CARPETA", ""},
              {"--forma", eleccion(o.forma_elegida, {{"1", forma::primera}, {"2", forma::segunda}}),
               "1|2", ""},
          },
          "",
          0,
          tipo_valor::ninguno,
          {}};
}

TEST(LectoresDeValores, RehusanConUnaRedaccionPorTipo) {
  const std::pair<std::vector<std::string>, std::string> casos[] = {
      {{"--numero", "inf"}, "--numero: 'inf' no es un n\u00famero"},
      {{"--numero=1e3"}, "--numero: '1e3' no es un n\u00famero"},
      {{"--numero="}, "--numero: '' no es un n\u00famero"},
      {{"--altura", "90"}, "--altura: '90' no est\u00e1 estrictamente entre -90 y 90"},
      {{"--altura", "-90"}, "--altura: '-90' no est\u00e1 estrictamente entre -90 y 90"},
      {{"--altura", "alta"}, "--altura: 'alta' no es un n\u00famero"},
      {{"--paso", "0.09"}, "--paso: '0.09' no est\u00e1 entre 0.1 y 1440"},
      {{"--paso", "1440.5"}, "--paso: '1440.5' no est\u00e1 entre 0.1 y 1440"},
      {{"--noches", "0"}, "--noches: '0' no es un entero positivo"},
      {{"--noches", "1.5"}, "--noches: '1.5' no es un entero positivo"},
      {{"--noches", "2147483648"}, "--noches: '2147483648' no es un entero positivo"},
      {{"--corrida", "-2"}, "--corrida: '-2' no es un entero positivo"},
      {{"--texto", ""}, "--texto: el valor est\u00e1 vac\u00edo"},
      {{"--nombre", "  "}, "--nombre: el valor est\u00e1 vac\u00edo"},
      {{"--archivo="}, "--archivo: falta el nombre del archivo"},
      {{"--carpeta", "-"}, "--carpeta: no puede ser '-', la entrada o la salida est\u00e1ndar"},
      {{"--forma", "3"}, "--forma: '3' no es 1 ni 2"},
      {{"--forma", ""}, "--forma: '' no es 1 ni 2"},
  };
  for (const auto& [args, error] : casos) {
    opciones_de_prueba o;
    EXPECT_EQ(leer_linea(tabla_de_tipos(o), args).error, error) << args[0];
  }
}

TEST(LectoresDeValores, CadaValorVaASuDestino) {
  opciones_de_prueba o;
  const linea_leida l = leer_linea(
      tabla_de_tipos(o),
      {"--bandera",  "--numero=-2.5", "--altura", "-89.9",     "--paso", "1440",     "--noches",
       "7",          "--corrida",     "3",        "--texto",   " x ",    "--nombre", "a",
       "--nombre=b", "--archivo",     "-",        "--carpeta", "c",      "--forma",  "2"});
  ASSERT_EQ(l.error, "");
  EXPECT_TRUE(o.bandera);
  EXPECT_EQ(o.numero, -2.5);
  EXPECT_TRUE(o.numero_dado);
  EXPECT_EQ(o.altura, -89.9);
  EXPECT_EQ(o.paso, 1440);
  EXPECT_EQ(o.noches, 7);
  EXPECT_EQ(o.corrida, 3u);
  EXPECT_EQ(o.texto, " x ");  // kept as given
  EXPECT_EQ(o.nombres, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.archivo, "-");
  EXPECT_EQ(o.carpeta, "c");
  EXPECT_EQ(o.forma_elegida, opciones_de_prueba::forma::segunda);
  // A value refused leaves its destination as it was.
  opciones_de_prueba p;
  EXPECT_NE(leer_linea(tabla_de_tipos(p), {"--altura", "95"}).error, "");
  EXPECT_EQ(p.altura, 15);
}

}  // namespace
