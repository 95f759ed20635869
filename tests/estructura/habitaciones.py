#!/usr/bin/env python3
"""The rooms of the source tree and their one-way arrows, read from the
#include lines of every .h and .cpp: the core (sesion, astro, cielo, catalogo)
never includes the drawings (dibujo) or a command's room, the drawings never
include a command's room, and no command's room (corrida, mpc, observador,
graficos, observaciones) includes a sibling's. The CMake link
lines are checked the same way. Each room's headers declare in the room's
own namespace (`namespace sesion {` ... `}`), so that no two rooms can
define the same name two ways.
Exit 0 when every arrow points down and every header is in its namespace, 1
with one line per fault."""
import pathlib
import re
import sys

# What each room may include besides itself.
PERMITIDO = {
    "sesion": set(),
    "astro": {"sesion"},
    "cielo": {"astro", "sesion"},
    "catalogo": {"astro", "sesion"},
    "dibujo": {"cielo", "astro", "sesion"},
    "corrida": {"dibujo", "cielo", "catalogo", "astro", "sesion"},
    "mpc": {"dibujo", "cielo", "catalogo", "astro", "sesion"},
    "observador": {"dibujo", "cielo", "catalogo", "astro", "sesion"},
    "graficos": {"dibujo", "cielo", "catalogo", "astro", "sesion"},
    "observaciones": {"dibujo", "cielo", "catalogo", "astro", "sesion"},
}
# The library of a room named as its command (observaciones_sala).
SUFIJO = "_sala"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)
# The rooms whose headers declare in their own namespace.
CON_ESPACIO = ["sesion", "astro", "cielo", "catalogo", "dibujo", "corrida", "mpc", "observador",
               "graficos", "observaciones"]
COMENTARIO = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
PREPROCESADOR = re.compile(r"^\s*#[^\n]*", re.M)
ENLACE = re.compile(r"target_link_libraries\((\w+)\s+(?:PUBLIC|PRIVATE)\s+([^)]*)\)")


def flechas_malas(raiz: pathlib.Path):
    for sala, permitidas in PERMITIDO.items():
        for fuente in sorted((raiz / sala).glob("*.[hc]*")):
            for destino in INCLUDE.findall(fuente.read_text(encoding="utf-8")):
                if destino in PERMITIDO and destino != sala and destino not in permitidas:
                    yield f"{fuente.relative_to(raiz)} incluye {destino}/"
    cmake = (raiz / "CMakeLists.txt").read_text(encoding="utf-8")
    for sala, destinos in ENLACE.findall(cmake):
        sala = sala.removesuffix(SUFIJO)
        if sala in PERMITIDO:
            for destino in (d.removesuffix(SUFIJO) for d in destinos.split()):
                if destino in PERMITIDO and destino != sala and destino not in PERMITIDO[sala]:
                    yield f"CMakeLists.txt enlaza {sala} con {destino}"


def fuera_de_su_espacio(raiz: pathlib.Path):
    """The headers of a room with text outside `namespace <room> { ... }`."""
    for sala in CON_ESPACIO:
        for cabecera in sorted((raiz / sala).glob("*.h")):
            codigo = PREPROCESADOR.sub("", COMENTARIO.sub("", cabecera.read_text(encoding="utf-8")))
            codigo = codigo.strip()
            ajenos = [n for n in re.findall(r"\bnamespace (\w+) \{", codigo) if n != sala and n in PERMITIDO]
            if not (re.match(rf"namespace {sala} \{{", codigo) and codigo.endswith("}")) or ajenos:
                yield f"{cabecera.relative_to(raiz)} no declara en namespace {sala}"


def main() -> int:
    raiz = pathlib.Path(sys.argv[1])
    malas = list(flechas_malas(raiz)) + list(fuera_de_su_espacio(raiz))
    for m in malas:
        print(m)
    return 1 if malas else 0


if __name__ == "__main__":
    sys.exit(main())
