#!/usr/bin/python3
"""The brightest each of a few comets gets over a span of days while more
than 15 degrees from the Sun, by the MPC's law (m = H + 5 log10 Delta + 2.5 K
log10 r) with PyEphem's gk model, for the test of importar_mpc
--magnitud-max.

Each comet is computed at 0 h of every day of the span (PyEphem's UT; the
program's TT is about a minute later, which moves no value shown here). A
day counts when the elongation is above the limit; the limit is taken at
14.9 and at 15.1 degrees, so that a day that stands on the limit shows as
two different minima and the test leaves that gap alone. Rows: the span,
the two minima, and the comet's line of the list, last (it holds commas).

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/mpc/seleccion/seleccion_pyephem.py datos/CometEls.txt \
        > tests/mpc/seleccion/seleccion_pyephem.csv
"""

import math
import os
import sys

import ephem

# The list line's fields and its PyEphem body, as the magnitude law's
# reference script reads them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "astro",
                                "magnitud"))
from magnitud_mpc import campo, cuerpo  # noqa: E402

# Two periodic comets of steep slopes (K 6, 8) near and far from perihelion,
# a bright one far away (Hale-Bopp, H -2), and one whose K of 2 brightens it
# far from the Sun less than the run's law would.
CASOS = [
    ("2P/Encke", "2027-01-01", "2027-03-31"),
    ("2P/Encke", "2027-06-01", "2027-09-30"),
    ("C/1995 O1 (Hale-Bopp)", "2027-01-01", "2027-12-31"),
    ("C/1997 BA6 (Spacewatch)", "2026-01-01", "2026-12-31"),
    ("100P/Hartley", "2026-01-01", "2026-12-31"),
]


def minimo(linea, desde, hasta, limite):
    b, h, k = cuerpo(linea)
    h, k = float(h), float(k)
    menor = math.inf
    dia = ephem.date(desde.replace("-", "/"))
    while dia <= ephem.date(hasta.replace("-", "/")):
        b.compute(dia)
        if abs(math.degrees(b.elong)) > limite:
            m = h + 5 * math.log10(b.earth_distance) + 2.5 * k * math.log10(b.sun_distance)
            menor = min(menor, m)
        dia = ephem.date(dia + 1)
    return menor


def main():
    lineas = {campo(l, 103, 158): l.rstrip("\n") for l in open(sys.argv[1], encoding="latin-1")}
    print("desde,hasta,minima_14_9,minima_15_1,linea")
    for nombre, desde, hasta in CASOS:
        l = lineas[nombre]
        print(f"{desde},{hasta},{minimo(l, desde, hasta, 14.9):.3f},"
              f"{minimo(l, desde, hasta, 15.1):.3f},{l}")


if __name__ == "__main__":
    main()
