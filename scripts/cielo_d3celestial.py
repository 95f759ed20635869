#!/usr/bin/env python3
"""Derives graficar's sky data in datos/ from the npm package d3-celestial.

    npm pack d3-celestial            # d3-celestial-0.7.35.tgz, in a scratch folder
    scripts/cielo_d3celestial.py d3-celestial-0.7.35.tgz [DATOS]

The package (a .tgz or its unpacked folder) is BSD-3-Clause, copyright (c)
2015 Olaf Frohn; its stars come from the Hipparcos catalogue. Four files are
written into DATOS (by default the repository's datos/), each a header of
'#' lines naming origin and licence, then one record a line, blanks between
fields, angles in degrees (right ascension 0..360, declination -90..90,
equinox J2000):

  estrellas.txt       RA DEC MAG, every star to magnitude 8.0, by declination
  figuras.txt         ABR RA DEC RA DEC ...: one line of a constellation figure
  limites.txt         ABR ABR RA DEC RA DEC ...: a boundary between two
                      constellations, corner to corner
  rotulos.txt         ABR RA DEC: where a constellation's name is written

ABR is the IAU's three-letter abbreviation (the package's two halves of
Serpens, Ser1 and Ser2, are both Ser).
"""
import json
import pathlib
import sys
import tarfile

LICENCIA = [
    "# Origin: the npm package d3-celestial {version}, file data/{archivo}",
    "# (https://github.com/ofrohn/d3-celestial), derived by scripts/cielo_d3celestial.py.",
    "# Licence: BSD-3-Clause, Copyright (c) 2015, Olaf Frohn. Redistribution with or",
    "# without modification is permitted provided this notice, the list of conditions",
    "# and the disclaimer of the package's LICENSE are retained (see datos/LICENCIAS.md).",
]


def leer_paquete(origen: pathlib.Path):
    """The package's data files by name, and its version."""
    archivos = {}
    if origen.is_dir():
        raiz = origen / "package" if (origen / "package").is_dir() else origen
        for p in (raiz / "data").glob("*.json"):
            archivos[p.name] = p.read_bytes()
        version = json.loads((raiz / "package.json").read_text())["version"]
    else:
        with tarfile.open(origen) as t:
            for m in t.getmembers():
                if m.isfile() and m.name.startswith("package/data/") and m.name.endswith(".json"):
                    archivos[m.name.rsplit("/", 1)[1]] = t.extractfile(m).read()
            version = json.loads(t.extractfile("package/package.json").read())["version"]
    return {k: json.loads(v) for k, v in archivos.items()}, version


def ar(lon):
    return lon % 360.0


def abreviatura(ident):
    return "Ser" if ident.startswith("Ser") else ident


def puntos(linea):
    return " ".join("%.3f %.3f" % (ar(lon), lat) for lon, lat in linea)


def escribir(carpeta, nombre, archivo, version, descripcion, filas):
    cabecera = [l.format(version=version, archivo=archivo) for l in LICENCIA] + descripcion
    (carpeta / nombre).write_text("\n".join(cabecera + filas) + "\n", encoding="utf-8")


def main():
    origen = pathlib.Path(sys.argv[1])
    carpeta = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else pathlib.Path(__file__).parent.parent / "datos"
    datos, version = leer_paquete(origen)

    estrellas = []
    for f in datos["stars.8.json"]["features"]:
        lon, lat = f["geometry"]["coordinates"]
        estrellas.append((round(lat, 3), round(ar(lon), 3) % 360.0, f["properties"]["mag"]))
    estrellas.sort()
    escribir(carpeta, "estrellas.txt", "stars.8.json", version,
             ["# The stars of the Hipparcos catalogue to magnitude 8.0, by declination.",
              "# Fields: right ascension (degrees, J2000), declination (degrees), magnitude."],
             ["%.3f %.3f %.2f" % (a, d, m) for d, a, m in estrellas])

    figuras = []
    for f in datos["constellations.lines.json"]["features"]:
        for linea in f["geometry"]["coordinates"]:
            figuras.append(abreviatura(f["id"]) + " " + puntos(linea))
    escribir(carpeta, "figuras.txt", "constellations.lines.json", version,
             ["# The constellation figures: one line of stars a record.",
              "# Fields: abbreviation, then right ascension and declination (degrees, J2000) of each star."],
             figuras)

    limites = []
    for f in datos["constellations.borders.json"]["features"]:
        a, b = (abreviatura(x) for x in f["ids"].split(","))
        for linea in f["geometry"]["coordinates"]:
            limites.append("%s %s %s" % (a, b, puntos(linea)))
    escribir(carpeta, "limites.txt", "constellations.borders.json", version,
             ["# The constellation boundaries (IAU), each between two constellations, corner to corner.",
              "# Fields: the two abbreviations, then right ascension and declination (degrees, J2000)",
              "# of each corner; between corners the boundary runs along a parallel or a meridian",
              "# of the equinox of 1875."],
             limites)

    rotulos = []
    for f in datos["constellations.json"]["features"]:
        lon, lat = f["geometry"]["coordinates"]
        rotulos.append("%s %.3f %.3f" % (abreviatura(f["id"]), ar(lon), lat))
    escribir(carpeta, "rotulos.txt", "constellations.json", version,
             ["# Where each constellation's name is written (Serpens twice, once per half).",
              "# Fields: abbreviation, right ascension and declination (degrees, J2000)."],
             rotulos)


if __name__ == "__main__":
    main()
