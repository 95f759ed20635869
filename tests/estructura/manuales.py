#!/usr/bin/env python3
"""Each command's manual page and help against its table of options: the
entries of the page's OPCIONES section are the table's rows, in its order,
each with its placeholder, under the table's headings as .SS lines (the
kit's -h, --help, --version and -- anywhere); a repeatable row is said to
repeat in its entry or in the section's opening; the help lists every row,
with its placeholder, under its heading, in lines of 80 columns at most;
the page's ESTADO DE SALIDA lists
the table's exit statuses, in order; and the help says each status the
table marks for it ("N significado", line breaks aside). The table comes
from `completado --tabla ORDEN`.

    manuales.py FUENTES CARPETA_DE_BINARIOS ORDEN...

Exit 0 when every page and help agree, 1 with one line per difference."""
import pathlib
import re
import shlex
import subprocess
import sys

# The kit's own entries, which the table leaves out.
ENTRADAS_DEL_KIT = ["-h, --help", "--version", "--"]


def tabla(binarios: pathlib.Path, orden: str):
    texto = subprocess.run([str(binarios / "completado"), "--tabla", orden], check=True,
                           capture_output=True, text=True).stdout
    opciones, titulos, estados = [], [], []
    for linea in texto.splitlines():
        campos = linea.split("\t")
        if campos[0] == "opcion":
            opciones.append((campos[1], campos[2], campos[3] == "repetible"))
            titulos.append(f"{campos[1]} {campos[2]}".strip())
        elif campos[0] == "titulo":
            titulos.append(f"[{campos[1]}]")
        elif campos[0] == "estado":
            estados.append((int(campos[1]), campos[2], campos[3] == "ayuda"))
    return opciones, titulos, estados


def seccion(pagina: str, titulo: str) -> list[str]:
    lineas, dentro = [], False
    for linea in pagina.splitlines():
        if linea.startswith(".SH"):
            dentro = linea.split(None, 1)[1].strip('"') == titulo
        elif dentro:
            lineas.append(linea)
    return lineas


def sin_escapes(t: str) -> str:
    return re.sub(r"\\f[RBIP]", "", t).replace("\\-", "-")


def entradas(lineas: list[str]) -> tuple[str, list[str]]:
    """The section's opening and the text of each .TP entry, unescaped."""
    trozos = "\n".join(lineas).split("\n.TP\n")
    return sin_escapes(trozos[0]), [sin_escapes(t) for t in trozos[1:]]


def cabeceras(lineas: list[str], con_titulos: bool = False) -> list[str]:
    """The tag line of each .TP entry, as it reads once set: ".BI \\-\\-h\\-max " H"" is
    "--h-max H"; with `con_titulos`, each .SS line too, as "[its text]"."""
    cabezas = []
    for anterior, linea in zip([""] + lineas, lineas):
        if con_titulos and linea.startswith(".SS "):
            cabezas.append(f"[{sin_escapes(linea[4:].strip().strip(chr(34)))}]")
        elif anterior.strip() == ".TP":
            macro, _, resto = linea.partition(" ")
            partes = shlex.split(resto.replace("\\", "\\\\")) if macro in (".B", ".BI", ".BR") else [linea]
            cabezas.append(" ".join(sin_escapes("".join(partes)).split()))
    return cabezas


def diferencias(fuentes: pathlib.Path, binarios: pathlib.Path, orden: str):
    opciones, esperadas, estados = tabla(binarios, orden)
    pagina = (fuentes / "man" / f"{orden}.1.in").read_text(encoding="utf-8")
    lineas = seccion(pagina, "OPCIONES")
    dadas = cabeceras(lineas, con_titulos=True)
    propias = [e for e in dadas if e not in ENTRADAS_DEL_KIT]
    if propias != esperadas:
        yield f"man/{orden}.1.in, OPCIONES: {propias} y la tabla dice {esperadas}"
    for e in ENTRADAS_DEL_KIT[:2]:
        if e not in dadas:
            yield f"man/{orden}.1.in, OPCIONES: falta {e}"
    apertura, textos = entradas(lineas)
    for nombre, _, repetible in opciones:
        texto = next((t for t in textos if (t.split(None, 2) + ["", ""])[1] == nombre), "")
        dicho = "repet" in texto.lower() or (nombre in apertura and "repet" in apertura)
        if repetible and not dicho:
            yield f"man/{orden}.1.in, OPCIONES: no dice que {nombre} puede repetirse"
    codigos = [int(c) for c in cabeceras(seccion(pagina, "ESTADO DE SALIDA"))]
    if codigos != [e for e, _, _ in estados]:
        yield f"man/{orden}.1.in, ESTADO DE SALIDA: {codigos} y la tabla dice {[e for e, _, _ in estados]}"
    ayuda = subprocess.run([str(binarios / orden), "--help"], check=True, capture_output=True,
                           text=True).stdout
    # The help's option lines and headings, in order: "  --nombre MARCADOR  texto", "Titulo:".
    lineas_de_ayuda = []
    for linea in ayuda.splitlines():
        if linea.startswith("  --"):
            lineas_de_ayuda.append(linea.strip())
        elif linea.endswith(":") and not linea.startswith(("Opciones", " ")):
            lineas_de_ayuda.append(f"[{linea[:-1]}]")
    indice = 0
    for e in esperadas:
        k = next((j for j in range(indice, len(lineas_de_ayuda))
                  if lineas_de_ayuda[j] == e or lineas_de_ayuda[j].startswith(e + " ")), None)
        if k is None:
            yield f"{orden} --help no lista {e} en su lugar"
        else:
            indice = k + 1
    for linea in ayuda.splitlines():
        if len(linea) > 80:
            yield f"{orden} --help pasa de 80 columnas: {linea}"
    seguida = " ".join(ayuda.split())
    for estado, significado, en_la_ayuda in estados:
        if en_la_ayuda and f"{estado} {significado}" not in seguida:
            yield f"{orden} --help no dice '{estado} {significado}'"


def main() -> int:
    fuentes, binarios = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    malas = [d for orden in sys.argv[3:] for d in diferencias(fuentes, binarios, orden)]
    for m in malas:
        print(m)
    return 1 if malas else 0


if __name__ == "__main__":
    sys.exit(main())
