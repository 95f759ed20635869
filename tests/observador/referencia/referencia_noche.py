#!/usr/bin/python3
"""Independent reference for one comet's ephemeris through a night, the Moon,
the constellation and the day's rising, transit and setting, computed with
PyEphem.

For each case (a site, a date, a comet, whether the whole day is asked) it
writes:
  noche_casos.csv   the case and the comet's elements as the program takes
                    them (perihelion date, q, e, argument of perihelion,
                    node, inclination; ecliptic and equinox J2000).
  noche_lineas.csv  every whole hour of UTC from the night's start (the Sun's
                    centre below -12 degrees) to its end, or from local mean
                    noon to the next with the whole day: the comet's
                    altitude and azimuth, its apparent topocentric place of
                    date (Observer's ra, dec), its astrometric geocentric
                    J2000 place, the constellation of that place and whether
                    it lies 2' or more from any boundary, its motion (arc
                    and position angle between the places 30 minutes before
                    and after, arcseconds an hour and degrees), the Moon's
                    altitude and lit fraction (moon_phase) and its distance
                    from the comet (both topocentric).
  noche_pasos.csv   the comet's pass in the day from local mean noon:
                    next_transit from noon, previous_rising before it and
                    next_setting after it, horizon -0:34, pressure 0; the
                    class circumpolar or nunca when PyEphem says the body is
                    always up or never up.

PyEphem: Observer with pressure 0 (no refraction), times in UT (it applies its
own Delta T), places apparent (aberration, nutation). Perihelion times are
taken as the program takes them (TT).

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/observador/referencia/referencia_noche.py datos/CometEls.txt
with the MPC list of 2026 January 3 kept in datos/.
"""

import csv
import math
import os
import sys

import ephem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "referencia"))
from referencia import DUBLIN, cuerpo, leer_elementos  # noqa: E402
from referencia_visibilidad import CERCANO, cercano, jd, noche, observador  # noqa: E402

GRADOS = 180.0 / math.pi
SEMIPASO = 0.5 / 24  # days: half the span of the motion's difference
MARGEN = math.radians(2 / 60)
# PyEphem names Serpens' two parts Se1 and Se2; the IAU's abbreviation is Ser.
SERPENS = {"Se1": "Ser", "Se2": "Ser"}

# (case, latitude, longitude, height m, date, comet, whole day)
# 2027 January 22 is a full Moon (12:17 UT) and 2027 March 8 a new Moon
# (09:29 UT), by ephem.next_full_moon and ephem.next_new_moon.
CASOS = [
    ("circumpolar_70", 70.0, 19.0, 0, (2027, 1, 10), "C/2024 D1 (Lemmon)", False),
    ("nunca_sale_m60", -60.0, -68.0, 0, (2027, 7, 15), "C/2024 D1 (Lemmon)", True),
    ("cercano_40", 40.4, -3.7, 650, (2027, 2, 19), CERCANO, False),
    ("luna_llena_40", 40.4, -3.7, 650, (2027, 1, 21), "82P/Gehrels", False),
    ("luna_nueva_m33", -33.87, 151.21, 50, (2027, 3, 7), "C/2025 V2 (Rankin)", False),
    ("alta_latitud_65", 65.0, 25.5, 20, (2027, 3, 1), "C/2025 V2 (Rankin)", True),
    ("cambio_de_hora_40", 40.4, -3.7, 650, (2027, 3, 27), "149P/Mueller", False),
]


def constelacion(ar, dec):
    a = ephem.constellation((ar, dec), epoch=ephem.J2000)[0]
    return SERPENS.get(a, a)


def lejos_de_limite(ar, dec):
    centro = constelacion(ar, dec)
    for dar, ddec in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if constelacion(ar + dar * MARGEN / max(math.cos(dec), 1e-3), dec + ddec * MARGEN) != centro:
            return False
    return True


def astrometrico(c, t):
    """The astrometric geocentric J2000 place (radians) at a Julian day UT."""
    c.compute(ephem.Date(t - DUBLIN), epoch=ephem.J2000)
    return float(c.a_ra), float(c.a_dec)


def movimiento(c, t):
    """Arc between the places SEMIPASO before and after t, arcseconds an hour,
    and its position angle at the middle, degrees."""
    a1, d1 = astrometrico(c, t - SEMIPASO)
    a2, d2 = astrometrico(c, t + SEMIPASO)
    arco = float(ephem.separation((a1, d1), (a2, d2))) * GRADOS * 3600
    # The position angle of the second place seen from the first.
    da = a2 - a1
    x = math.sin(d2) * math.cos(d1) - math.cos(d2) * math.sin(d1) * math.cos(da)
    y = math.sin(da) * math.cos(d2)
    angulo = math.degrees(math.atan2(y, x)) % 360
    return arco / (2 * SEMIPASO * 24), angulo


def pasos(c, lat, lon, h, fecha):
    mediodia = jd(ephem.Date(fecha)) + 0.5 - lon / 360.0
    o = observador(lat, lon, h, "-0:34")
    o.date = mediodia - DUBLIN
    transito = o.next_transit(c)
    try:
        salida = o.previous_rising(c, start=transito)
        puesta = o.next_setting(c, start=transito)
    except ephem.AlwaysUpError:
        return "circumpolar", jd(transito), 0.0, 0.0
    except ephem.NeverUpError:
        return "nunca", jd(transito), 0.0, 0.0
    return "normal", jd(transito), jd(salida), jd(puesta)


def horas_enteras(desde, hasta):
    t = math.ceil(desde * 24 - 1e-9) / 24
    while t <= hasta:
        yield t
        t += 1 / 24


def main():
    todos = leer_elementos(sys.argv[1])
    carpeta = os.path.dirname(os.path.abspath(__file__))
    cabecera = ["# PyEphem %s (libastro), Observer pressure 0, UT, apparent places."
                % ephem.__version__,
                "# Regenerate: /usr/bin/python3 tests/observador/referencia/"
                "referencia_noche.py datos/CometEls.txt"]
    with open(os.path.join(carpeta, "noche_casos.csv"), "w", newline="") as fc, \
         open(os.path.join(carpeta, "noche_lineas.csv"), "w", newline="") as fl, \
         open(os.path.join(carpeta, "noche_pasos.csv"), "w", newline="") as fp:
        for f in (fc, fl, fp):
            f.write("\n".join(cabecera) + "\n")
        casos, lineas, salidas = csv.writer(fc), csv.writer(fl), csv.writer(fp)
        casos.writerow(["caso", "latitud", "longitud", "altura", "año", "mes", "dia", "todo",
                        "cometa", "c_año", "c_mes", "c_dia", "q", "e", "peri", "nodo", "inclina"])
        lineas.writerow(["caso", "jd_ut", "altura", "azimut", "ra_fecha", "dec_fecha", "a_ra",
                         "a_dec", "constelacion", "lejos", "movimiento", "angulo_movimiento",
                         "luna_altura", "luna_iluminada", "luna_distancia"])
        salidas.writerow(["caso", "clase", "transito", "salida", "puesta"])
        for caso, lat, lon, h, fecha, nombre, todo in CASOS:
            el = cercano() if nombre == CERCANO else todos[nombre]
            casos.writerow([caso, lat, lon, h, *fecha, int(todo), nombre, el["año"], el["mes"],
                            repr(el["dia"]), repr(el["q"]), repr(el["e"]), repr(el["peri"]),
                            repr(el["nodo"]), repr(el["inclina"])])
            c = cuerpo(el)
            clase, transito, salida, puesta = pasos(c, lat, lon, h, fecha)
            salidas.writerow([caso, clase, "%.7f" % transito, "%.7f" % salida, "%.7f" % puesta])
            if todo:
                ini = jd(ephem.Date(fecha)) + 0.5 - lon / 360.0
                fin = ini + 1
            else:
                _, ini, fin = noche(lat, lon, h, fecha, -12)
            o = observador(lat, lon, h)
            luna = ephem.Moon()
            for t in horas_enteras(ini, fin):
                o.date = t - DUBLIN
                c.compute(o)
                luna.compute(o)
                alt, az = float(c.alt) * GRADOS, float(c.az) * GRADOS
                ra, dec = float(c.ra) * GRADOS, float(c.dec) * GRADOS
                distancia = float(ephem.separation(c, luna)) * GRADOS
                l_alt, fase = float(luna.alt) * GRADOS, luna.moon_phase
                a_ra, a_dec = astrometrico(c, t)
                rapidez, angulo = movimiento(c, t)
                lineas.writerow([caso, "%.7f" % t, "%.6f" % alt, "%.6f" % az, "%.7f" % ra,
                                 "%.7f" % dec, "%.7f" % (a_ra * GRADOS), "%.7f" % (a_dec * GRADOS),
                                 constelacion(a_ra, a_dec), int(lejos_de_limite(a_ra, a_dec)),
                                 "%.4f" % rapidez, "%.3f" % angulo, "%.6f" % l_alt,
                                 "%.5f" % fase, "%.6f" % distancia])


if __name__ == "__main__":
    main()
