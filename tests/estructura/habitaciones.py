#!/usr/bin/env python3
"""The rooms of the source tree and their one-way arrows, read from the
#include lines of every .h and .cpp: the core (sesion, astro, cielo, catalogo)
never includes the drawings (dibujo) or a command's room, the drawings never
include a command's room, and no command's room (corrida, mpc, observador,
graficos, observaciones) includes a sibling's. Inside a room, no file
(a header and its source as one) reaches itself through the room's own
includes: its files stand on floors too. The CMake link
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
# An include of a file of the same room: the room and the file's stem.
INCLUDE_DE_ARCHIVO = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"/]+)\.h"', re.M)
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


def vueltas_dentro(raiz: pathlib.Path):
    """The includes inside a room that run back up: a file (`x.h` and `x.cpp`
    as one) that reaches itself through the room's own includes."""
    for sala in PERMITIDO:
        flechas: dict[str, set[str]] = {}
        for fuente in sorted((raiz / sala).glob("*.[hc]*")):
            texto = fuente.read_text(encoding="utf-8")
            for de_sala, destino in INCLUDE_DE_ARCHIVO.findall(texto):
                if de_sala == sala and destino != fuente.stem:
                    flechas.setdefault(fuente.stem, set()).add(destino)
        for inicio in sorted(flechas):
            # The path back to `inicio`, if any, breadth first.
            camino = {inicio: [inicio]}
            pendientes = [inicio]
            while pendientes:
                actual = pendientes.pop(0)
                for siguiente in sorted(flechas.get(actual, ())):
                    if siguiente == inicio:
                        vuelta = " -> ".join(camino[actual] + [inicio])
                        yield f"{sala}/: {vuelta} vuelve atr\u00e1s"
                        pendientes = []
                        break
                    if siguiente not in camino:
                        camino[siguiente] = camino[actual] + [siguiente]
                        pendientes.append(siguiente)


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
    malas = list(flechas_malas(raiz)) + list(vueltas_dentro(raiz)) + list(fuera_de_su_espacio(raiz))
    for m in malas:
        print(m)
    return 1 if malas else 0


if __name__ == "__main__":
    sys.exit(main())
