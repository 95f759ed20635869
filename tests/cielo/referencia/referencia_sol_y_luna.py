#!/usr/bin/python3
"""Independent reference of the Sun and the Moon of a night, computed with
PyEphem.

For each case (a site and a date) it writes to sol_y_luna.csv, in the day
from local mean noon of the date (12 h UT less the longitude at 15 degrees
an hour) to the next:
  ocaso, orto        the Sun's centre setting and then rising at -0:50
                     (next_setting from noon, next_rising after it);
  fin_astro, inicio_astro  the same at -18 degrees;
  luna_salida, luna_puesta the Moon's upper limb (PyEphem's default for
                     rising and setting, topocentric) at -0:34: of the day's
                     risings (settings) the one nearest local midnight;
  fase               the principal phase (nueva, cuarto creciente, llena,
                     cuarto menguante) whose instant (ephem.next_new_moon,
                     ...) falls in the day, or else the intermediate phase
                     of the geocentric ecliptic longitude difference Moon -
                     Sun at local midnight (creciente below 90 degrees,
                     gibosa creciente below 180, gibosa menguante below
                     270, menguante).
  luna_arriba        1 when the Moon neither rises nor sets in the day and
                     stands above the horizon (its upper limb over -0:34)
                     at noon, else 0.
Times are Julian days UT; 0 stands for none (the Sun or the Moon does not
cross that altitude in the day). Observer pressure 0 (no refraction: the
altitudes are geometric), PyEphem's own Delta T.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/cielo/referencia/referencia_sol_y_luna.py
"""

import csv
import math
import os

import ephem

DUBLIN = 2415020.0  # Julian day of PyEphem's epoch, 1899 December 31.5

# (case, latitude, longitude, height m, date)
# 2027 January 22 is a full Moon (12:17 UT) and 2027 March 8 a new Moon
# (09:29 UT), by ephem.next_full_moon and ephem.next_new_moon.
CASOS = [
    ("madrid_enero", 40.4, -3.7, 700, (2027, 1, 15)),
    ("madrid_luna_llena", 40.4, -3.7, 700, (2027, 1, 21)),
    ("madrid_cambio_de_hora", 40.4, -3.7, 700, (2027, 3, 27)),
    ("santiago_marzo", -33.45, -70.67, 570, (2027, 3, 7)),
    ("santiago_julio", -33.45, -70.67, 570, (2027, 7, 4)),
    ("sidney_luna_nueva", -33.87, 151.21, 50, (2027, 3, 8)),
    ("tromso_verano", 69.65, 18.96, 0, (2027, 6, 21)),
    ("tromso_invierno", 69.65, 18.96, 0, (2027, 12, 21)),
    ("helsinki_mayo", 60.17, 24.94, 0, (2027, 5, 20)),
    ("quito", -0.22, -78.5, 2850, (2027, 9, 30)),
    ("honolulu", 21.31, -157.86, 0, (2027, 10, 12)),
    ("longyearbyen_luna_arriba", 78.22, 15.65, 0, (2027, 1, 19)),
    ("longyearbyen_luna_abajo", 78.22, 15.65, 0, (2027, 1, 6)),
]

PRINCIPALES = [(ephem.next_new_moon, "nueva"), (ephem.next_first_quarter_moon, "cuarto creciente"),
               (ephem.next_full_moon, "llena"), (ephem.next_last_quarter_moon, "cuarto menguante")]
INTERMEDIAS = ["creciente", "gibosa creciente", "gibosa menguante", "menguante"]


def jd(fecha):
    return float(fecha) + DUBLIN


def observador(lat, lon, altura, horizonte, fecha):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), altura
    o.pressure = 0
    o.horizon = horizonte
    o.date = fecha - DUBLIN
    return o


def noche(lat, lon, h, mediodia, horizonte):
    o = observador(lat, lon, h, horizonte, mediodia)
    sol = ephem.Sun()
    try:
        puesta = jd(o.next_setting(sol, use_center=True))
        salida = jd(o.next_rising(sol, start=puesta - DUBLIN, use_center=True))
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return 0.0, 0.0
    if puesta >= mediodia + 1:
        return 0.0, 0.0
    return puesta, salida


def cruces(lat, lon, h, mediodia, siguiente):
    """Every rising (or setting) of the Moon's upper limb in the day."""
    o = observador(lat, lon, h, "-0:34", mediodia)
    luna, t, todos = ephem.Moon(), mediodia, []
    while True:
        try:
            x = jd(siguiente(o)(luna, start=t - DUBLIN))
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            return todos
        if x >= mediodia + 1:
            return todos
        todos.append(x)
        t = x + 1 / 1440


def arriba(lat, lon, h, instante):
    """Whether the Moon's upper limb stands over -0:34 at the instant."""
    o = observador(lat, lon, h, "0", instante)
    luna = ephem.Moon(o)
    return float(luna.alt) + float(luna.radius) > math.radians(-34 / 60)


def mas_cercano(instantes, medio):
    return min(instantes, key=lambda x: abs(x - medio)) if instantes else 0.0


def fase(mediodia):
    for siguiente, nombre in PRINCIPALES:
        if jd(siguiente(mediodia - DUBLIN)) < mediodia + 1:
            return nombre
    medianoche = ephem.Date(mediodia + 0.5 - DUBLIN)
    luna, sol = ephem.Moon(medianoche), ephem.Sun(medianoche)
    diferencia = (ephem.Ecliptic(luna, epoch=medianoche).lon -
                  ephem.Ecliptic(sol, epoch=medianoche).lon) * 180 / math.pi % 360
    return INTERMEDIAS[int(diferencia // 90)]


def main():
    carpeta = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(carpeta, "sol_y_luna.csv"), "w", newline="") as f:
        f.write("# PyEphem %s (libastro), Observer pressure 0, Julian days UT (0: none).\n"
                "# Regenerate: /usr/bin/python3 tests/cielo/referencia/referencia_sol_y_luna.py\n"
                % ephem.__version__)
        w = csv.writer(f)
        w.writerow(["caso", "latitud", "longitud", "altura", "año", "mes", "dia", "ocaso", "orto",
                    "fin_astro", "inicio_astro", "luna_salida", "luna_puesta", "fase",
                    "luna_arriba"])
        for caso, lat, lon, h, fecha in CASOS:
            mediodia = jd(ephem.Date(fecha)) + 0.5 - lon / 360.0
            ocaso, orto = noche(lat, lon, h, mediodia, "-0:50")
            fin, inicio = noche(lat, lon, h, mediodia, "-18")
            medio = mediodia + 0.5
            salidas = cruces(lat, lon, h, mediodia, lambda o: o.next_rising)
            puestas = cruces(lat, lon, h, mediodia, lambda o: o.next_setting)
            salida, puesta = mas_cercano(salidas, medio), mas_cercano(puestas, medio)
            w.writerow([caso, lat, lon, h, *fecha] +
                       ["%.7f" % x for x in (ocaso, orto, fin, inicio, salida, puesta)] +
                       [fase(mediodia),
                        int(not salidas and not puestas and arriba(lat, lon, h, mediodia))])


if __name__ == "__main__":
    main()
