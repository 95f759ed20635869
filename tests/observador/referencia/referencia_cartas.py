#!/usr/bin/python3
"""Independent reference places for visibilidad's drawings at one hour
(--carta, --horizonte), computed with PyEphem.

For each case (a site, the night's date, the clock's hour and zone, the
instant that hour is in UT, a comet of the sample catalogue) it writes
cartas.csv: the comet's astrometric geocentric J2000 place (a_ra, a_dec,
degrees), where the finder chart is centred; its altitude and azimuth
(pressure 0: geometric); the Moon seen from the site, its apparent
topocentric place precessed back to the equinox of J2000 (nutation and
aberration, some 30", left in), its altitude and azimuth; and the Sun's
altitude. The cases: 82P/Gehrels 3.3 degrees from the full Moon over Madrid
(the night of 2027 January 21, 00:00 UTC, or 01:00 in Europe/Madrid), and
C/2024 J3 (ATLAS) below the horizon there at 01:00 UTC of the night of
January 15.

PyEphem: Observer with pressure 0 (no refraction), times in UT (it applies
its own Delta T), places apparent (aberration, nutation). Perihelion times
are taken as the program takes them (TT).

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/observador/referencia/referencia_cartas.py datos/CometEls.txt
with the MPC list of 2026 January 3 kept in datos/ (the one that made ejemplo/).
"""

import csv
import math
import os
import sys

import ephem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "referencia"))
from referencia import DUBLIN, cuerpo, leer_elementos  # noqa: E402
from referencia_visibilidad import observador  # noqa: E402

GRADOS = 180.0 / math.pi

# (case, latitude, longitude, height m, night's date, clock hour, zone,
#  the instant in UT (date, hour), comet)
CASOS = [
    ("luna_utc", 40.4, -3.7, 650, (2027, 1, 21), "00:00", "", (2027, 1, 22, 0), "82P/Gehrels"),
    ("luna_madrid", 40.4, -3.7, 650, (2027, 1, 21), "01:00", "Europe/Madrid", (2027, 1, 22, 0),
     "82P/Gehrels"),
    ("bajo_horizonte", 40.4, -3.7, 650, (2027, 1, 15), "01:00", "", (2027, 1, 16, 1),
     "C/2024 J3 (ATLAS)"),
]


def main():
    todos = leer_elementos(sys.argv[1])
    carpeta = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(carpeta, "cartas.csv"), "w", newline="") as f:
        f.write("# PyEphem %s (libastro), Observer pressure 0, UT, apparent places.\n"
                % ephem.__version__)
        f.write("# Regenerate: /usr/bin/python3 tests/observador/referencia/"
                "referencia_cartas.py datos/CometEls.txt\n")
        w = csv.writer(f)
        w.writerow(["caso", "latitud", "longitud", "altura", "año", "mes", "dia", "hora", "zona",
                    "jd_ut", "cometa", "a_ra", "a_dec", "alt", "az", "luna_ra", "luna_dec",
                    "luna_alt", "luna_az", "sol_alt"])
        for caso, lat, lon, h, fecha, hora, zona, ut, nombre in CASOS:
            t = ephem.Date((ut[0], ut[1], ut[2], ut[3]))
            o = observador(lat, lon, h)
            o.date = t
            c = cuerpo(todos[nombre])
            c.compute(o)
            alt, az = float(c.alt) * GRADOS, float(c.az) * GRADOS
            c.compute(t, epoch=ephem.J2000)
            a_ra, a_dec = float(c.a_ra) * GRADOS, float(c.a_dec) * GRADOS
            luna = ephem.Moon()
            luna.compute(o)
            de_fecha = ephem.Equatorial(luna.ra, luna.dec, epoch=t)
            j2000 = ephem.Equatorial(de_fecha, epoch=ephem.J2000)
            sol = ephem.Sun()
            sol.compute(o)
            w.writerow([caso, lat, lon, h, *fecha, hora, zona, "%.7f" % (float(t) + DUBLIN), nombre,
                        "%.6f" % a_ra, "%.6f" % a_dec, "%.5f" % alt, "%.5f" % az,
                        "%.6f" % (float(j2000.ra) * GRADOS), "%.6f" % (float(j2000.dec) * GRADOS),
                        "%.5f" % (float(luna.alt) * GRADOS), "%.5f" % (float(luna.az) * GRADOS),
                        "%.4f" % (float(sol.alt) * GRADOS)])


if __name__ == "__main__":
    main()
