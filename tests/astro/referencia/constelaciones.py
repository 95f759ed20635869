#!/usr/bin/python3
"""Independent reference for the constellation of a J2000 place, computed
with PyEphem's ephem.constellation (its own copy of the IAU boundaries and
its own precession to 1875).

Writes constelaciones.csv: ar_h,dec_g,abreviatura for places spread over the
sky by a fixed pseudo-random sequence, each kept only when PyEphem gives the
same constellation for every place 2 arcminutes around it (far enough from
a boundary for two precessions to agree), plus both poles.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/astro/referencia/constelaciones.py > tests/astro/referencia/constelaciones.csv
"""
import math
import random

import ephem

MARGEN = math.radians(2 / 60)


# PyEphem names Serpens' two parts Se1 (Caput) and Se2 (Cauda); the IAU's
# abbreviation of the one constellation is Ser.
SERPENS = {"Se1": "Ser", "Se2": "Ser"}


def abreviatura(ar, dec):
    a = ephem.constellation((ar, dec), epoch=ephem.J2000)[0]
    return SERPENS.get(a, a)


def lejos_de_limite(ar, dec):
    centro = abreviatura(ar, dec)
    for dar, ddec in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        d = dec + ddec * MARGEN
        if abs(d) >= math.pi / 2:
            continue
        if abreviatura(ar + dar * MARGEN / max(math.cos(dec), 1e-3), d) != centro:
            return False
    return True


def main():
    azar = random.Random(1987)
    print("# PyEphem %s (libastro), ephem.constellation of J2000 places." % ephem.__version__)
    print("# Regenerate: /usr/bin/python3 tests/astro/referencia/constelaciones.py"
          " > tests/astro/referencia/constelaciones.csv")
    print("ar_h,dec_g,abreviatura")
    casos = [(0.0, 90.0), (0.0, -90.0)]
    while len(casos) < 400:
        ar = azar.uniform(0, 2 * math.pi)
        dec = math.asin(azar.uniform(-1, 1))
        if lejos_de_limite(ar, dec):
            casos.append((math.degrees(ar) / 15, math.degrees(dec)))
    for ar_h, dec_g in casos:
        d = max(-89.999999, min(89.999999, dec_g))
        print(f"{ar_h:.6f},{dec_g:.6f},{abreviatura(math.radians(ar_h * 15), math.radians(d))}")


if __name__ == "__main__":
    main()
