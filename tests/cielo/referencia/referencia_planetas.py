#!/usr/bin/python3
"""Independent reference of the planets' geocentric astrometric places,
computed with PyEphem.

For each date (0 h UT) and each planet from Mercury to Neptune it writes to
planetas.csv the Julian day in TT (jd_tt: UT plus PyEphem's own Delta T)
and the astrometric geocentric J2000 place (a_ra, a_dec, degrees): light
time, no aberration, no deflection, the frame of the charts' stars. The
dates: 2027 October 4, the night 45P/Honda-Mrkos-Pajdusakova passes 0.9
degree from Jupiter; Mars near its opposition of 2027 February; J2000; and
a date of 2040.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/cielo/referencia/referencia_planetas.py
"""

import csv
import math
import os

import ephem

DUBLIN = 2415020.0  # Julian day of PyEphem's epoch, 1899 December 31.5
GRADOS = 180.0 / math.pi

FECHAS = ["2027/10/4", "2027/2/19", "2000/1/1", "2040/7/15"]
PLANETAS = [("Mercurio", ephem.Mercury), ("Venus", ephem.Venus), ("Marte", ephem.Mars),
            ("Jupiter", ephem.Jupiter), ("Saturno", ephem.Saturn), ("Urano", ephem.Uranus),
            ("Neptuno", ephem.Neptune)]


def main():
    salida = os.path.join(os.path.dirname(os.path.abspath(__file__)), "planetas.csv")
    with open(salida, "w", newline="", encoding="utf-8") as f:
        f.write("# PyEphem %s (libastro), astrometric geocentric J2000, Julian days TT.\n"
                % ephem.__version__)
        f.write("# Regenerate: /usr/bin/python3 tests/cielo/referencia/referencia_planetas.py\n")
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["fecha", "planeta", "jd_tt", "a_ra", "a_dec"])
        for fecha in FECHAS:
            d = ephem.Date(fecha)
            jd_tt = float(d) + DUBLIN + ephem.delta_t(d) / 86400.0
            for nombre, clase in PLANETAS:
                p = clase(d)
                w.writerow([fecha, nombre, "%.7f" % jd_tt, "%.6f" % (p.a_ra * GRADOS),
                            "%.6f" % (p.a_dec * GRADOS)])


if __name__ == "__main__":
    main()
