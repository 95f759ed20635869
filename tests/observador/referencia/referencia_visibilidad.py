#!/usr/bin/python3
"""Independent reference nights, windows and horizon places, computed with PyEphem.

For each case (a site, a date, a twilight altitude, a minimum altitude and a
comet) it writes:
  casos.csv     the case, the comet's elements as the program takes them
                (perihelion date, q, e, argument of perihelion, node,
                inclination; ecliptic and equinox J2000) and the night: its
                class (normal, sin_noche, polar) and its ends (Julian days, UT)
                from PyEphem's setting and rising of the Sun's centre with the
                twilight altitude as horizon, searched from local mean noon.
  ventanas.csv  the comet's windows in that night: where PyEphem's altitude
                crosses the minimum (bisection to 0.1 s on samples 2 minutes
                apart) and its greatest altitude (to 1 s).
  puntos.csv    PyEphem's altitude and azimuth at a few instants of the night
                (its ends, its middle, each window's greatest altitude) and
                the apparent right ascension and declination of date,
                topocentric (ra, dec) and geocentric (g_ra, g_dec), in degrees.

PyEphem: Observer with pressure 0 (no refraction), times in UT (it applies its
own Delta T), places apparent (aberration, nutation). Perihelion times are
taken as the program takes them (TT), as tests/referencia/referencia.py does.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/observador/referencia/referencia_visibilidad.py CometEls.txt
where CometEls.txt is the MPC's one-line comet element file (the one of
2026 January 3 that made ejemplo/).
"""

import csv
import math
import os
import sys

import ephem

# The run's reference script reads the MPC list and builds the bodies.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "referencia"))
from referencia import DUBLIN, cuerpo, leer_elementos  # noqa: E402

GRADOS = 180.0 / math.pi

# (case, latitude, longitude, height m, date, twilight, minimum altitude,
#  comet: a name of the MPC list or a hand-made element set)
CERCANO = "cercano"  # a comet 0.02 AU from the Earth, for the parallax
CASOS = [
    ("circumpolar_70", 70.0, 19.0, 0, (2027, 1, 10), -12, 15, "C/2024 D1 (Lemmon)"),
    ("nunca_sale_m60", -60.0, -68.0, 0, (2027, 7, 15), -12, 15, "C/2024 D1 (Lemmon)"),
    ("dos_ventanas_40", 40.4, -3.7, 650, (2027, 1, 15), -12, 15, "C/2024 J3 (ATLAS)"),
    ("ecuador", 0.0, -78.5, 2800, (2027, 3, 10), -18, 10, "C/2025 V2 (Rankin)"),
    ("sur_m60", -60.0, -68.0, 0, (2027, 7, 15), -12, 15, "2P/Encke"),
    ("dia_polar_70", 70.0, 19.0, 0, (2027, 6, 21), -12, 15, "C/2024 D1 (Lemmon)"),
    ("noche_polar_70", 70.0, 19.0, 0, (2027, 12, 21), 0, 15, "C/2024 D1 (Lemmon)"),
    ("lon_179_9_este", -40.0, 179.9, 0, (2027, 4, 10), -12, 15, "C/2025 V2 (Rankin)"),
    ("lon_179_9_oeste", -40.0, -179.9, 0, (2027, 4, 10), -12, 15, "C/2025 V2 (Rankin)"),
    ("hale_bopp_1997", 40.0, -105.0, 1600, (1997, 3, 30), -12, 10, "C/1995 O1 (Hale-Bopp)"),
    ("encke_2031_70", 70.0, 19.0, 0, (2030, 11, 20), -12, 5, "2P/Encke"),
    ("cercano_40", 40.0, 0.0, 0, (2027, 2, 19), -12, 15, CERCANO),
]


def cercano():
    """An ellipse whose perihelion, 0.02 AU outside the Earth's orbit on the
    ecliptic, is passed at 2027 Feb 20.0 TT: the comet stands 0.02 AU from
    the Earth, at opposition, in the night of Feb 19."""
    sol = ephem.Sun()
    sol.compute(ephem.Date((2027, 2, 20)), epoch=ephem.J2000)
    return {"año": 2027, "mes": 2, "dia": 20.0, "q": sol.earth_distance + 0.02,
            "e": 0.9, "peri": 0.0, "nodo": float(sol.hlon) * GRADOS, "inclina": 30.0}


def observador(lat, lon, altura, horizonte=0.0):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), altura
    o.pressure = 0
    o.horizon = str(horizonte)
    return o


def jd(fecha):
    return float(fecha) + DUBLIN


def noche(lat, lon, altura, fecha, crepusculo):
    """Class and ends (Julian days UT) of the night, from local mean noon."""
    mediodia = jd(ephem.Date(fecha)) + 0.5 - lon / 360.0
    o = observador(lat, lon, altura, crepusculo)
    o.date = mediodia - DUBLIN
    sol = ephem.Sun()
    try:
        puesta = o.next_setting(sol, use_center=True)
        salida = o.next_rising(sol, start=puesta, use_center=True)
    except ephem.AlwaysUpError:
        return "sin_noche", 0.0, 0.0
    except ephem.NeverUpError:
        return "polar", mediodia, mediodia + 1
    return "normal", jd(puesta), jd(salida)


def altura_azimut(c, o, dia):
    o.date = dia - DUBLIN
    c.compute(o)
    return float(c.alt) * GRADOS, float(c.az) * GRADOS, c


def ventanas(c, o, inicio, fin, minima):
    """PyEphem's windows of altitude >= minima in [inicio, fin]."""
    f = lambda t: altura_azimut(c, o, t)[0] - minima
    paso = 2.0 / 1440
    n = max(1, int(math.ceil((fin - inicio) / paso)))
    t = [inicio + (fin - inicio) * i / n for i in range(n + 1)]
    v = [f(x) for x in t]
    cruces = []
    for i in range(n):
        if (v[i] >= 0) != (v[i + 1] >= 0):
            a, b, fa = t[i], t[i + 1], v[i] >= 0
            while b - a > 0.1 / 86400:
                m = (a + b) / 2
                if (f(m) >= 0) == fa:
                    a = m
                else:
                    b = m
            cruces.append((a + b) / 2)
    bordes = ([inicio] if v[0] >= 0 else []) + cruces + ([fin] if v[-1] >= 0 else [])
    resultado = []
    for a, b in zip(bordes[0::2], bordes[1::2]):
        # Greatest altitude: every 20 s, then golden section to 1 s.
        k = max(2, int((b - a) * 4320))
        mejor = max((a + (b - a) * j / k for j in range(k + 1)), key=f)
        x, y = max(a, mejor - 20 / 86400), min(b, mejor + 20 / 86400)
        r = (math.sqrt(5) - 1) / 2
        while y - x > 1 / 86400:
            c1, c2 = y - r * (y - x), x + r * (y - x)
            if f(c1) >= f(c2):
                y = c2
            else:
                x = c1
        resultado.append((a, b, max((x + y) / 2, mejor, key=f)))
    return resultado


def main():
    todos = leer_elementos(sys.argv[1])
    carpeta = os.path.dirname(os.path.abspath(__file__))
    cabecera = ["# PyEphem %s (libastro), Observer pressure 0, UT, apparent places."
                % ephem.__version__,
                "# Regenerate: /usr/bin/python3 tests/observador/referencia/"
                "referencia_visibilidad.py CometEls.txt"]
    with open(os.path.join(carpeta, "casos.csv"), "w", newline="") as fc, \
         open(os.path.join(carpeta, "ventanas.csv"), "w", newline="") as fv, \
         open(os.path.join(carpeta, "puntos.csv"), "w", newline="") as fp:
        for f in (fc, fv, fp):
            f.write("\n".join(cabecera) + "\n")
        casos, vent, puntos = csv.writer(fc), csv.writer(fv), csv.writer(fp)
        casos.writerow(["caso", "latitud", "longitud", "altura", "año", "mes", "dia",
                        "crepusculo", "altura_minima", "cometa", "c_año", "c_mes", "c_dia",
                        "q", "e", "peri", "nodo", "inclina", "clase", "inicio", "fin"])
        vent.writerow(["caso", "inicio", "fin", "mejor"])
        puntos.writerow(["caso", "jd_ut", "altura", "azimut", "ra", "dec", "g_ra", "g_dec"])
        for caso, lat, lon, h, fecha, crep, minima, nombre in CASOS:
            el = cercano() if nombre == CERCANO else todos[nombre]
            clase, ini, fin = noche(lat, lon, h, fecha, crep)
            casos.writerow([caso, lat, lon, h, *fecha, crep, minima, nombre,
                            el["año"], el["mes"], repr(el["dia"]), repr(el["q"]), repr(el["e"]),
                            repr(el["peri"]), repr(el["nodo"]), repr(el["inclina"]),
                            clase, "%.7f" % ini, "%.7f" % fin])
            if clase == "sin_noche":
                continue
            c, o = cuerpo(el), observador(lat, lon, h)
            instantes = [ini, (ini + fin) / 2, fin]
            for a, b, m in ventanas(c, o, ini, fin, minima):
                vent.writerow([caso, "%.7f" % a, "%.7f" % b, "%.7f" % m])
                instantes.append(m)
            for t in instantes:
                alt, az, cc = altura_azimut(c, o, t)
                puntos.writerow([caso, "%.7f" % t, "%.6f" % alt, "%.6f" % az,
                                 "%.7f" % (float(cc.ra) * GRADOS), "%.7f" % (float(cc.dec) * GRADOS),
                                 "%.7f" % (float(cc.g_ra) * GRADOS),
                                 "%.7f" % (float(cc.g_dec) * GRADOS)])


if __name__ == "__main__":
    main()
