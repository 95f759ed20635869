#!/usr/bin/python3
"""Writes datos/estrellas_tycho2.bin, the finder charts' stars: every star of
the Tycho-2 catalogue to V 11.00, from the catalogue as Debian's source
package tycho2 ships it.

Source: E. Hog, C. Fabricius, V. V. Makarov, S. Urban, T. Corbin, G. Wycoff,
U. Bastian, P. Schwekendiek, A. Wicenec, "The Tycho-2 Catalogue of the 2.5
Million Brightest Stars", A&A 355, L27 (2000); CDS catalogue I/259: the main
catalogue tyc2.dat.00 to tyc2.dat.19 and its first supplement suppl_1.dat
(the Hipparcos and Tycho-1 stars the main catalogue lacks), in the tarball
tycho2_2.orig.tar.xz of Debian's source package tycho2 2-4. Licence:
BSD-2-Clause, as the package's debian/copyright states it with the authors'
permission (Copyright 2000 Hog E., Fabricius C., Makarov V.V., Urban S.,
Corbin T., Wycoff G., Bastian U., Schwekendiek P., Wicenec A.).

What is kept of each star, as the catalogue's ReadMe defines the fields:
  - V = VT - 0.090 (BT - VT) where both are given, else VT, else BT; for a
    supplement star whose VT column holds Hp (mflag 'H'), Hp;
  - the place at epoch J2000 on the ICRS: the main catalogue's mean place
    (RAmdeg, DEmdeg) with its proper motion (pmRA cos dec, pmDE; none given:
    0); a main record flagged 'X' has no mean place: its observed place
    (RAdeg, DEdeg, epoch about 1991.5) with no proper motion; a supplement
    star's place (epoch J1991.25) carried to J2000 by its Hipparcos proper
    motion, or kept as it is (Tycho-1, no proper motion).
The main catalogue and the supplement hold no star twice, and every
Hipparcos star is in one of them (the main catalogue's with its HIP number),
so the file holds each star once.

The file (docs/formatos.md gives it byte by byte): these lines of text
ended by a NUL, then, little-endian, a header with the magic "EFETYC2\\0",
the counts, the layers' limits (V 8.00 and 11.00) and a CRC-32, the cells of
each one-degree band of declination, every zone's first star and the CRC-32
of its records (a zone: the stars of one layer in one cell), then 10 bytes
a star (place within its cell in 1/65536 of the cell's width and height,
proper motion in mas/yr, V in hundredths), layer by layer, each zone's
stars brightest first.

    # the tarball already at hand:
    /usr/bin/python3 scripts/derivar_tycho2.py --fuente tycho2_2.orig.tar.xz
    # else the script downloads it with apt-get into a temporary folder, from
    # a deb-src line of its own (no change to the system's sources):
    /usr/bin/python3 scripts/derivar_tycho2.py
"""
import argparse
import hashlib
import math
import os
import struct
import subprocess
import sys
import tarfile
import tempfile
import zlib

SALIDA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "datos",
                      "estrellas_tycho2.bin")
FUENTE_DEBIAN = "deb-src http://deb.debian.org/debian bookworm main\n"
# tycho2_2.orig.tar.xz of tycho2 2-4, as the archive's tycho2_2-4.dsc gives it.
SHA256_TARBALL = "b0d74bd4280e53f7cfc4b37ccb30a1cfbbc30131907dda81c706bbbab5632dfa"

MAGNITUD_MAXIMA_CENTESIMAS = 1100  # V 11.00
# The layers: the stars to V 8.00 in cells of their own, read alone by the
# wide charts, whose limit is brighter; then the rest.
CAPAS_CENTESIMAS = [800, MAGNITUD_MAXIMA_CENTESIMAS]
ANO_J2000 = 2000.0
UNIDADES = 65536                   # of a cell's width and height
BANDAS = 180                       # of one degree, south first
MAS_POR_GRADO = 3.6e6

CABECERA = """\
# Stars of the Tycho-2 catalogue to V 11.00 for the finder charts, derived by
# scripts/derivar_tycho2.py from tyc2.dat and suppl_1.dat in tycho2_2.orig.tar.xz
# of Debian's source package tycho2 2-4 (CDS catalogue I/259; Hog et al., A&A
# 355, L27, 2000). Licence: BSD-2-Clause, Copyright 2000 Hog E., Fabricius C.,
# Makarov V.V., Urban S., Corbin T., Wycoff G., Bastian U., Schwekendiek P.,
# Wicenec A.; redistribution with or without modification is permitted
# provided this notice, the conditions and the disclaimer are retained (see
# datos/LICENCIAS.md). V = VT - 0.090 (BT - VT); places at J2000 on the ICRS.
# Binary after the NUL that ends this text: see docs/formatos.md.
"""


def descargar(carpeta):
    """The tarball fetched by apt-get source into `carpeta`, from a sources
    folder and a lists folder of its own."""
    os.chmod(carpeta, 0o755)  # apt's own user writes the lists there
    fuentes = os.path.join(carpeta, "sources.list.d")
    listas = os.path.join(carpeta, "lists")
    os.makedirs(os.path.join(listas, "partial"))
    os.makedirs(fuentes)
    with open(os.path.join(fuentes, "tycho2.list"), "w", encoding="ascii") as f:
        f.write(FUENTE_DEBIAN)
    opciones = ["-o", "Dir::Etc::SourceList=/dev/null", "-o", "Dir::Etc::SourceParts=" + fuentes,
                "-o", "Dir::State::Lists=" + listas]
    subprocess.run(["apt-get"] + opciones + ["update"], check=True)
    subprocess.run(["apt-get"] + opciones + ["source", "--download-only", "tycho2"], check=True,
                   cwd=carpeta)
    for nombre in os.listdir(carpeta):
        if nombre.endswith(".orig.tar.xz"):
            return os.path.join(carpeta, nombre)
    sys.exit("derivar_tycho2: apt-get no dejó el tarball de tycho2")


def campo(linea, desde, hasta):
    """The ReadMe's bytes desde..hasta (1-based, inclusive) as a number, or None."""
    t = linea[desde - 1:hasta].strip()
    return float(t) if t else None


def magnitud_v(bt, vt):
    if bt is not None and vt is not None:
        return vt - 0.090 * (bt - vt)
    return vt if vt is not None else bt


def llevar(ar, dec, pm_ar, pm_dec, anos):
    """The place (degrees) moved by its proper motion (mas/yr, pm_ar times
    cos dec) for `anos` years along the sphere."""
    a, d = math.radians(ar), math.radians(dec)
    u = (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))
    ea = (-math.sin(a), math.cos(a), 0.0)
    ed = (-math.sin(d) * math.cos(a), -math.sin(d) * math.sin(a), math.cos(d))
    ka, kd = math.radians(pm_ar * anos / MAS_POR_GRADO), math.radians(pm_dec * anos / MAS_POR_GRADO)
    v = [u[i] + ka * ea[i] + kd * ed[i] for i in range(3)]
    n = math.sqrt(sum(x * x for x in v))
    return (math.degrees(math.atan2(v[1], v[0])) % 360.0,
            math.degrees(math.asin(max(-1.0, min(1.0, v[2] / n)))))


def de_principal(linea):
    """(ar, dec, pm_ar, pm_dec, v) of a line of tyc2.dat, or None past V 11."""
    v = magnitud_v(campo(linea, 111, 116), campo(linea, 124, 129))
    if v is None or round(v * 100) > MAGNITUD_MAXIMA_CENTESIMAS:
        return None
    if linea[13] == "X":
        return (campo(linea, 153, 164), campo(linea, 166, 177), 0.0, 0.0, v)
    return (campo(linea, 16, 27), campo(linea, 29, 40), campo(linea, 42, 48) or 0.0,
            campo(linea, 50, 56) or 0.0, v)


def de_suplemento(linea):
    """(ar, dec, pm_ar, pm_dec, v) of a line of suppl_1.dat at J2000, or None."""
    bt, vt = campo(linea, 84, 89), campo(linea, 97, 102)
    v = vt if linea[81] == "H" else magnitud_v(bt, vt)
    if v is None or round(v * 100) > MAGNITUD_MAXIMA_CENTESIMAS:
        return None
    ar, dec = campo(linea, 16, 27), campo(linea, 29, 40)
    pm_ar, pm_dec = campo(linea, 42, 48), campo(linea, 50, 56)
    if linea[13] == "H" and pm_ar is not None and pm_dec is not None:
        ar, dec = llevar(ar, dec, pm_ar, pm_dec, ANO_J2000 - 1991.25)
        return (ar, dec, pm_ar, pm_dec, v)
    return (ar, dec, 0.0, 0.0, v)


def celdas_de_banda(b):
    """The cells of band b (declination -90 + b to -89 + b): one degree of
    arc wide at the band's edge nearer the equator, or fewer."""
    borde = min(abs(-90 + b), abs(-89 + b))
    return max(1, math.ceil(360 * math.cos(math.radians(borde)) - 1e-9))


def comprobar(tarball):
    h = hashlib.sha256()
    with open(tarball, "rb") as f:
        for trozo in iter(lambda: f.read(1 << 20), b""):
            h.update(trozo)
    if h.hexdigest() != SHA256_TARBALL:
        sys.exit(f"derivar_tycho2: {tarball} no es tycho2_2.orig.tar.xz de tycho2 2-4 "
                 f"(SHA-256 {h.hexdigest()})")


def leer(tarball):
    comprobar(tarball)
    estrellas = []
    with tarfile.open(tarball, "r:xz") as t:
        for miembro in t:
            nombre = os.path.basename(miembro.name)
            if nombre.startswith("tyc2.dat."):
                leer_linea = de_principal
            elif nombre == "suppl_1.dat":
                leer_linea = de_suplemento
            else:
                continue
            print(f"derivar_tycho2: {nombre}", file=sys.stderr)
            antes = len(estrellas)
            for linea in t.extractfile(miembro).read().decode("ascii").splitlines():
                e = leer_linea(linea)
                if e is not None:
                    estrellas.append(e)
            print(f"derivar_tycho2: {nombre}: {len(estrellas) - antes} estrellas", file=sys.stderr)
    return estrellas


def escribir(estrellas, salida):
    celdas = [celdas_de_banda(b) for b in range(BANDAS)]
    primera = [0]
    for n in celdas:
        primera.append(primera[-1] + n)
    celdas_total = primera[-1]
    zonas = [[] for _ in range(len(CAPAS_CENTESIMAS) * celdas_total)]
    for ar, dec, pm_ar, pm_dec, v in estrellas:
        b = min(BANDAS - 1, int(math.floor(dec + 90)))
        n = celdas[b]
        ancho = 360.0 / n
        c = min(n - 1, int(math.floor(ar / ancho)))
        x = min(UNIDADES - 1, int(math.floor((ar - c * ancho) / ancho * UNIDADES)))
        y = min(UNIDADES - 1, max(0, int(math.floor((dec - (b - 90)) * UNIDADES))))
        pa, pd = round(pm_ar), round(pm_dec)
        if max(abs(pa), abs(pd)) > 32767:
            sys.exit(f"derivar_tycho2: movimiento propio fuera de rango ({ar} {dec})")
        m = round(v * 100)
        capa = next(k for k, tope in enumerate(CAPAS_CENTESIMAS) if m <= tope)
        zonas[capa * celdas_total + primera[b] + c].append((m, x, y, pa, pd))
    registros = bytearray()
    inicios, crcs = [], []
    for z in zonas:
        z.sort()
        inicios.append(len(registros) // 10)
        trozo = b"".join(struct.pack("<HHhhh", x, y, pa, pd, m) for m, x, y, pa, pd in z)
        crcs.append(zlib.crc32(trozo))
        registros += trozo
    inicios.append(len(registros) // 10)
    texto = CABECERA.encode("ascii") + b"\0"
    texto += b"\0" * (-len(texto) % 8)
    cabecera = b"EFETYC2\0" + struct.pack("<IIIIiI", 2, BANDAS, celdas_total, len(estrellas),
                                          MAGNITUD_MAXIMA_CENTESIMAS, len(CAPAS_CENTESIMAS))
    cabecera += struct.pack(f"<{len(CAPAS_CENTESIMAS)}i", *CAPAS_CENTESIMAS)
    indice = struct.pack(f"<{BANDAS}H", *celdas) + struct.pack(f"<{len(inicios)}I", *inicios)
    indice += struct.pack(f"<{len(crcs)}I", *crcs)
    crc = zlib.crc32(indice, zlib.crc32(texto + cabecera))
    with open(salida + ".nuevo", "wb") as f:
        f.write(texto + cabecera + struct.pack("<I", crc) + indice + registros)
    os.replace(salida + ".nuevo", salida)
    print(f"derivar_tycho2: {len(estrellas)} estrellas en {celdas_total} celdas, "
          f"{os.path.getsize(salida)} bytes", file=sys.stderr)


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("--fuente", help="tycho2_2.orig.tar.xz (sin ella, lo descarga apt-get)")
    a.add_argument("--salida", default=SALIDA)
    o = a.parse_args()
    if o.fuente:
        escribir(leer(o.fuente), o.salida)
        return
    with tempfile.TemporaryDirectory() as carpeta:
        escribir(leer(descargar(carpeta)), o.salida)


if __name__ == "__main__":
    main()
