#!/usr/bin/python3
"""Independent reference places for visibilidad's drawings at one hour
(--carta, --horizonte), computed with PyEphem.

For each case (a site, the night's date, the clock's hour and zone, the
instant that hour is in UT, a comet of the sample catalogue) it writes
cartas.csv: the comet's astrometric geocentric J2000 place (a_ra, a_dec,
degrees), where the finder chart is centred; its altitude and azimuth
(pressure 0: geometric); the Moon seen from the site, its apparent
topocentric place precessed back to the equinox of J2000 (nutation and
aberration, some 30", left in), its altitude and azimuth and its lit
fraction (moon_phase); the Sun's altitude and azimuth; the whole hours of
UTC of the night (the Sun below -12 degrees, from 12 h of the date to 12 h
of the next) with the comet above the horizon (horas_arriba, "19;20;...")
and the least height of the comet at any of the night's hours from the
horizon (margen_horas, degrees: how far from 0 the choice is); and each
planet from Mercury to Neptune as "name:alt:az:a_ra:a_dec" (degrees,
apparent topocentric altitude and azimuth, astrometric geocentric J2000
place), separated by ";"; the constellations (the IAU's three letters, by
ephem.constellation) at the zenith and at altitudes 30 and 60 degrees every
45 degrees of azimuth; and the stars of magnitude 1.5 or brighter (those
the program names, by its Spanish names) as "name:alt". The cases: 82P/Gehrels 3.3 degrees from the full
Moon over Madrid (the night of 2027 January 21, 00:00 UTC, or 01:00 in
Europe/Madrid), C/2024 J3 (ATLAS) below the horizon there at 01:00 UTC of
the night of January 15 (and above it for most of the night), and the Moon
past its first quarter that night at 20:00 UTC.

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
    ("luna_creciente", 40.4, -3.7, 650, (2027, 1, 15), "20:00", "", (2027, 1, 15, 20),
     "82P/Gehrels"),
]

PLANETAS = [("Mercurio", ephem.Mercury), ("Venus", ephem.Venus), ("Marte", ephem.Mars),
            ("J\u00fapiter", ephem.Jupiter), ("Saturno", ephem.Saturn), ("Urano", ephem.Uranus),
            ("Neptuno", ephem.Neptune)]


def horas_arriba(o, c, fecha):
    """The whole hours of UTC of the night (the Sun below -12 degrees) with
    the comet above the horizon, and the least |altitude| of the comet at
    the night's hours."""
    horas, margen = [], 90.0
    sol = ephem.Sun()
    for k in range(12, 36):
        o.date = ephem.Date((fecha[0], fecha[1], fecha[2], 0)) + k * ephem.hour
        sol.compute(o)
        if float(sol.alt) * GRADOS >= -12:
            continue
        c.compute(o)
        alt = float(c.alt) * GRADOS
        margen = min(margen, abs(alt))
        if alt > 0:
            horas.append(str(k % 24))
    return ";".join(horas), margen


# The stars the program names (its nombres.txt to magnitude 1.5), by its
# names and PyEphem's.
ESTRELLAS = [("Sirio", "Sirius"), ("Canopus", "Canopus"), ("Arturo", "Arcturus"),
             ("Rigil Kentaurus", "Rigil Kentaurus"), ("Vega", "Vega"), ("Capella", "Capella"),
             ("Rigel", "Rigel"), ("Proci\u00f3n", "Procyon"), ("Achernar", "Achernar"),
             ("Betelgeuse", "Betelgeuse"), ("Hadar", "Hadar"), ("Altair", "Altair"),
             ("Acrux", "Acrux"), ("Aldebar\u00e1n", "Aldebaran"), ("Spica", "Spica"),
             ("Antares", "Antares"), ("Pollux", "Pollux"), ("Fomalhaut", "Fomalhaut"),
             ("Mimosa", "Mimosa"), ("Deneb", "Deneb"), ("R\u00e9gulo", "Regulus")]


def constelaciones(o):
    v = set()
    for alt, azimuts in ((90, [0]), (60, range(0, 360, 45)), (30, range(0, 360, 45))):
        for az in azimuts:
            ra, dec = o.radec_of(str(az), str(alt))
            v.add(ephem.constellation((ra, dec), epoch=o.date)[0])
    return ";".join(sorted(v))


def estrellas(o):
    v = []
    for nombre, suyo in ESTRELLAS:
        e = ephem.star(suyo)
        e.compute(o)
        v.append("%s:%.3f" % (nombre, float(e.alt) * GRADOS))
    return ";".join(v)


def planetas(o, t):
    v = []
    for nombre, clase in PLANETAS:
        p = clase()
        p.compute(o)
        alt, az = float(p.alt) * GRADOS, float(p.az) * GRADOS
        p.compute(t, epoch=ephem.J2000)
        v.append("%s:%.5f:%.5f:%.6f:%.6f" % (nombre, alt, az, float(p.a_ra) * GRADOS,
                                              float(p.a_dec) * GRADOS))
    return ";".join(v)


def main():
    todos = leer_elementos(sys.argv[1])
    carpeta = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(carpeta, "cartas.csv"), "w", newline="", encoding="utf-8") as f:
        f.write("# PyEphem %s (libastro), Observer pressure 0, UT, apparent places.\n"
                % ephem.__version__)
        f.write("# Regenerate: /usr/bin/python3 tests/observador/referencia/"
                "referencia_cartas.py datos/CometEls.txt\n")
        w = csv.writer(f)
        w.writerow(["caso", "latitud", "longitud", "altura", "año", "mes", "dia", "hora", "zona",
                    "jd_ut", "cometa", "a_ra", "a_dec", "alt", "az", "luna_ra", "luna_dec",
                    "luna_alt", "luna_az", "luna_fase", "sol_alt", "sol_az", "horas_arriba",
                    "margen_horas", "planetas", "constelaciones", "estrellas"])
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
            otros = planetas(o, t)
            o.date = t
            zonas, brillantes = constelaciones(o), estrellas(o)
            horas, margen = horas_arriba(o, cuerpo(todos[nombre]), fecha)
            w.writerow([caso, lat, lon, h, *fecha, hora, zona, "%.7f" % (float(t) + DUBLIN), nombre,
                        "%.6f" % a_ra, "%.6f" % a_dec, "%.5f" % alt, "%.5f" % az,
                        "%.6f" % (float(j2000.ra) * GRADOS), "%.6f" % (float(j2000.dec) * GRADOS),
                        "%.5f" % (float(luna.alt) * GRADOS), "%.5f" % (float(luna.az) * GRADOS),
                        "%.4f" % (float(luna.moon_phase)), "%.4f" % (float(sol.alt) * GRADOS),
                        "%.4f" % (float(sol.az) * GRADOS), horas, "%.2f" % margen, otros, zonas,
                        brillantes])


if __name__ == "__main__":
    main()
