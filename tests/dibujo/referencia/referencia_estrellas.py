#!/usr/bin/python3
"""Independent reference of the finder charts' stars: every star of the
Tycho-2 catalogue to V 11.00 about the centre of a few fields, read from the
raw catalogue (tyc2.dat.00 to 19 and suppl_1.dat in Debian's source package
tycho2, tycho2_2.orig.tar.xz) by its ReadMe's byte columns, each moved by
its proper motion to the field's date.

For each field it writes to estrellas_campos.txt a line
    campo NOMBRE AR0 DEC0 DIA_JULIANO ALTO RADIO
(the centre in degrees, the Julian day TT, the frame's height in degrees,
the radius listed) and then one line a star, "AR DEC V" (degrees at the
date, equinox J2000, V to the hundredth), for every star within RADIO
degrees of the centre.

V = VT - 0.090 (BT - VT) where both are given, else VT, else BT; in the
supplement Hp where the VT column holds it (mflag H). A main record flagged
X (no mean place) is taken at its observed place without motion; a
supplement star at its J1991.25 place, moved from 1991.25 (Hipparcos) or not
at all (Tycho-1). Here the motion is the first-order one in the
coordinates, dRA = pmRA / cos(dec) t, dDEC = pmDE t, from the place's
epoch: a different way from the program's along the sphere, the same to
far below 0.1" for these fields.

Regenerate (some 20 s):
    /usr/bin/python3 tests/dibujo/referencia/referencia_estrellas.py \\
        /work/fuentes/tycho2/tycho2_2.orig.tar.xz
(the tarball: apt-get source --download-only tycho2, from a deb-src line).
"""
import math
import os
import sys
import tarfile

# name, centre (degrees), Julian day TT, frame height (degrees), radius
# (degrees: beyond the frame's corners, the frame being 744 x 532 pixels).
CAMPOS = [
    # 2P/Encke from Madrid, 2027-01-26 19:00 CET, --campo-carta 2.
    ("encke", 332.59578, -2.988445, 2461432.25, 2.0, 1.8),
    # Lyra about beta Lyrae, the same night, a field of 4 degrees.
    ("lira", 282.5, 33.4, 2461432.25, 4.0, 3.6),
    # Scutum, the Milky Way's densest part in reach, 3 degrees.
    ("escudo", 280.0, -6.0, 2461432.25, 3.0, 2.7),
    # Barnard's star (V 9.60), the fastest of the catalogue: 10.3" a year,
    # some 4.6' north of its J2000 place by 2027.
    ("barnard", 269.45, 4.75, 2461432.25, 2.0, 1.8),
]
LIMITE_V = 11.00
J2000 = 2451545.0


def numero(linea, desde, hasta):
    t = linea[desde - 1:hasta].strip()
    return float(t) if t else None


def v_de(bt, vt):
    if bt is not None and vt is not None:
        return vt - 0.090 * (bt - vt)
    return vt if vt is not None else bt


def estrella_principal(l):
    v = v_de(numero(l, 111, 116), numero(l, 124, 129))
    if l[13] == "X":
        return numero(l, 153, 164), numero(l, 166, 177), 0.0, 0.0, 2000.0, v
    return (numero(l, 16, 27), numero(l, 29, 40), numero(l, 42, 48) or 0.0,
            numero(l, 50, 56) or 0.0, 2000.0, v)


def estrella_suplemento(l):
    v = numero(l, 97, 102) if l[81] == "H" else v_de(numero(l, 84, 89), numero(l, 97, 102))
    pa, pd = numero(l, 42, 48), numero(l, 50, 56)
    if l[13] != "H" or pa is None or pd is None:
        pa = pd = 0.0
    return numero(l, 16, 27), numero(l, 29, 40), pa, pd, 1991.25, v


def separacion(a1, d1, a2, d2):
    a1, d1, a2, d2 = map(math.radians, (a1, d1, a2, d2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def main():
    tarball = sys.argv[1]
    listas = {c[0]: [] for c in CAMPOS}
    with tarfile.open(tarball, "r:xz") as t:
        for m in t:
            nombre = os.path.basename(m.name)
            if nombre.startswith("tyc2.dat."):
                leer = estrella_principal
            elif nombre == "suppl_1.dat":
                leer = estrella_suplemento
            else:
                continue
            for l in t.extractfile(m).read().decode("ascii").splitlines():
                ar, dec, pa, pd, epoca, v = leer(l)
                if v is None or round(v * 100) > round(LIMITE_V * 100):
                    continue
                for nombre_campo, ar0, dec0, dia, _, radio in CAMPOS:
                    if abs(dec - dec0) > radio + 0.1:
                        continue
                    anos = (dia - J2000) / 365.25 + 2000.0 - epoca
                    d = dec + pd * anos / 3.6e6
                    a = (ar + pa * anos / 3.6e6 / math.cos(math.radians(dec))) % 360
                    if separacion(a, d, ar0, dec0) <= radio:
                        listas[nombre_campo].append((a, d, v))
    salida = os.path.join(os.path.dirname(os.path.abspath(__file__)), "estrellas_campos.txt")
    with open(salida, "w", encoding="ascii") as f:
        f.write("# Tycho-2 stars to V 11.00 about each field's centre, at its date:\n"
                "# written by referencia_estrellas.py from the raw catalogue.\n")
        for nombre_campo, ar0, dec0, dia, alto, radio in CAMPOS:
            f.write(f"campo {nombre_campo} {ar0} {dec0} {dia} {alto} {radio}\n")
            for a, d, v in sorted(listas[nombre_campo], key=lambda e: (e[1], e[0])):
                f.write(f"{a:.6f} {d:.6f} {v:.2f}\n")


if __name__ == "__main__":
    main()
