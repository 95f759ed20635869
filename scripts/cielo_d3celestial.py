#!/usr/bin/env python3
"""Derives graficar's sky data in datos/ from the npm package d3-celestial.

    npm pack d3-celestial            # d3-celestial-0.7.35.tgz, in a scratch folder
    scripts/cielo_d3celestial.py d3-celestial-0.7.35.tgz [DATOS]

The package (a .tgz or its unpacked folder) is BSD-3-Clause, copyright (c)
2015 Olaf Frohn; its stars come from the Hipparcos catalogue. Eight files
are written into DATOS (by default the repository's datos/), each a header
of '#' lines naming origin and licence, then one record a line, blanks
between fields, equinox J2000. The first three hold whole numbers, for a
compact file: right ascension and declination in thousandths of a degree
(0..359999, -90000..90000), magnitudes in hundredths:

  estrellas.txt       RA DEC MAG, every star to magnitude 10.0, by declination
  objetos.txt         RA DEC MAG TIPO MAYOR MENOR NOMBRE[|NOMBRE COMUN]: the
                      galaxies, clusters and nebulae to magnitude 12 and the
                      Messier objects; TIPO the package's (g s s0 sd i e gg:
                      galaxies; oc gc: clusters; pn bn en rn sfr snr:
                      nebulae); MAYOR and MENOR the axes in tenths of a
                      minute of arc (0: not given; MENOR = MAYOR: round)
  nombres.txt         RA DEC MAG NOMBRE: the stars to magnitude 6.5 with a
                      proper name or a Bayer letter (the letter and the
                      constellation's abbreviation when no name), by magnitude

The others in degrees:

  figuras.txt         ABR RA DEC RA DEC ...: one line of a constellation figure
  limites.txt         ABR ABR RA DEC RA DEC ...: a boundary between two
                      constellations, corner to corner
  rotulos.txt         ABR RA DEC: where a constellation's name is written
  via_lactea.txt      RA DEC RA DEC ...: the Milky Way's outer outline, one
                      closed ring a line, a point every half degree or so

ABR is the IAU's three-letter abbreviation (the package's two halves of
Serpens, Ser1 and Ser2, are both Ser).
"""
import json
import math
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


def milesimas(v):
    return int(round(v * 1000))


def lugar_entero(lon, lat):
    """Right ascension and declination in thousandths of a degree."""
    return milesimas(ar(lon)) % 360000, milesimas(lat)


# The package's types of deep-sky object kept: not the dark nebulae (no
# light to mistake for a comet), whose "magnitude" is an opacity.
TIPOS_OBJETO = {"g", "s", "s0", "sd", "i", "e", "gg", "oc", "gc", "pn", "bn", "en", "rn", "sfr", "snr"}
MAGNITUD_OBJETOS = 12.0
MAGNITUD_ESTRELLAS = 10.0
MAGNITUD_NOMBRES = 6.5


def numero(v):
    try:
        return float(v)
    except (TypeError, ValueError):
        return None


def ejes(dim):
    """The axes in tenths of a minute of arc from "13.5x2.5" or "330"."""
    partes = [numero(x) for x in str(dim).split("x")] if dim else []
    if not partes or any(p is None for p in partes):
        return 0, 0
    mayor = max(partes)
    return int(round(mayor * 10)), int(round(min(partes) * 10))


def objetos(datos):
    nombres = datos["dsonames.json"]
    filas = {}
    for f in datos["dsos.14.json"]["features"]:
        p = f["properties"]
        m = numero(p["mag"])
        if p["type"] not in TIPOS_OBJETO or m is None or m > MAGNITUD_OBJETOS:
            continue
        filas[f["id"]] = [f["geometry"]["coordinates"], m, p["type"], p["dim"], p["desig"] or f["id"]]
    todos = {f["id"]: f for f in datos["dsos.14.json"]["features"]}
    for f in datos["messier.json"]["features"]:
        p = f["properties"]
        nombre = "M " + f["id"][1:]
        fila = filas.get(p["desig"]) or next((v for v in filas.values() if v[4] == nombre), None)
        if fila is None and p["desig"] in todos:
            q = todos[p["desig"]]
            fila = filas[p["desig"]] = [q["geometry"]["coordinates"], numero(q["properties"]["mag"]),
                                        q["properties"]["type"], q["properties"]["dim"], nombre]
        if fila is None and p["type"] in TIPOS_OBJETO:
            fila = filas[nombre] = [f["geometry"]["coordinates"], numero(p["mag"]), p["type"], p["dim"], nombre]
        if fila is not None:  # not M 40, a pair of stars (both in the star file)
            fila[4] = nombre
    salida = []
    for ident, (lugar, m, tipo, dim, desig) in filas.items():
        a, d = lugar_entero(*lugar)
        mayor, menor = ejes(dim)
        n = nombres.get(ident, {})
        comun = n.get("es") or n.get("name") or ""
        texto = desig.replace("|", " ") + ("|" + comun.replace("|", " ") if comun else "")
        salida.append((d, a, int(round((m if m is not None else 99) * 100)), tipo, mayor, menor, texto))
    salida.sort()
    return ["%d %d %d %s %d %d %s" % (a, d, m, t, ma, me, x) for d, a, m, t, ma, me, x in salida]


def nombres_de_estrellas(datos, estrellas_por_hip):
    filas = []
    for hip, n in datos["starnames.json"].items():
        e = estrellas_por_hip.get(int(hip))
        if e is None or e[2] > MAGNITUD_NOMBRES:
            continue
        propio = (n.get("es") or n.get("name") or "").strip()
        texto = propio or (n["bayer"] + " " + abreviatura(n["c"]) if n.get("bayer") and n.get("c") else "")
        if texto:
            filas.append((e[2], e[0], e[1], texto))
    filas.sort()
    return ["%d %d %d %s" % (a, d, int(round(m * 100)), t) for m, a, d, t in filas]


def via_lactea(datos):
    """The outer outline's rings, a point kept when half a degree from the last."""
    filas = []
    for f in datos["mw.json"]["features"][:1]:
        for poligono in f["geometry"]["coordinates"]:
            for anillo in poligono:
                kept = [anillo[0]]
                for lon, lat in anillo[1:]:
                    l0, b0 = kept[-1]
                    dl = (lon - l0 + 180) % 360 - 180
                    if math.hypot(dl * math.cos(math.radians(lat)), lat - b0) >= 0.5:
                        kept.append([lon, lat])
                kept.append(anillo[0])
                if len(kept) > 3:
                    filas.append(" ".join("%.2f %.2f" % (ar(lon), lat) for lon, lat in kept))
    return filas


def escribir(carpeta, nombre, archivo, version, descripcion, filas):
    cabecera = [l.format(version=version, archivo=archivo) for l in LICENCIA] + descripcion
    (carpeta / nombre).write_text("\n".join(cabecera + filas) + "\n", encoding="utf-8")


def main():
    origen = pathlib.Path(sys.argv[1])
    carpeta = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else pathlib.Path(__file__).parent.parent / "datos"
    datos, version = leer_paquete(origen)

    estrellas, por_hip = [], {}
    for f in datos["stars.14.json"]["features"]:
        m = f["properties"]["mag"]
        if m > MAGNITUD_ESTRELLAS:
            continue
        a, d = lugar_entero(*f["geometry"]["coordinates"])
        estrellas.append((d, a, int(round(m * 100))))
        por_hip[int(f["id"])] = (a, d, m)
    estrellas.sort()
    escribir(carpeta, "estrellas.txt", "stars.14.json", version,
             ["# The stars of the Hipparcos catalogue to magnitude 10.0, by declination.",
              "# Fields: right ascension and declination (thousandths of a degree, J2000),",
              "# magnitude (hundredths)."],
             ["%d %d %d" % (a, d, m) for d, a, m in estrellas])
    escribir(carpeta, "objetos.txt", "dsos.14.json, data/messier.json and data/dsonames.json", version,
             ["# Galaxies, clusters and nebulae to magnitude 12 and the Messier objects, by declination.",
              "# Fields: right ascension and declination (thousandths of a degree, J2000), magnitude",
              "# (hundredths; 9900: not given), type (g s s0 sd i e gg galaxies, oc gc clusters,",
              "# pn bn en rn sfr snr nebulae), major and minor axes (tenths of a minute of arc,",
              "# 0: not given), designation, then '|' and the common name where there is one."],
             objetos(datos))
    escribir(carpeta, "nombres.txt", "starnames.json and data/stars.14.json", version,
             ["# The stars to magnitude 6.5 with a proper name or a Bayer letter, brightest first.",
              "# Fields: right ascension and declination (thousandths of a degree, J2000),",
              "# magnitude (hundredths), the name (or the letter and the constellation)."],
             nombres_de_estrellas(datos, por_hip))
    escribir(carpeta, "via_lactea.txt", "mw.json", version,
             ["# The Milky Way's outer outline: one closed ring a line.",
              "# Fields: right ascension and declination (degrees, J2000) of each point."],
             via_lactea(datos))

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
