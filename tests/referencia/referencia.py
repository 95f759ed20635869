#!/usr/bin/python3
"""Independent reference places of a few real comets, computed with PyEphem.

For each comet and date it writes one CSV row: the comet's elements as the
program takes them (perihelion date, q, e, argument of perihelion, node,
inclination; angles in degrees, referred to the ecliptic and equinox J2000),
the Julian day of the date, and the astrometric geocentric place that PyEphem
(libastro: VSOP87 Earth, two-body orbit, one light-time pass) gives for it:
right ascension and declination (J2000, degrees), the Earth distance Delta and
the Sun distance r (AU).

Time scale: the program treats the Julian day of a line and the perihelion time
as one time scale and applies no correction; the MPC gives perihelion times in
TT. The rows' Julian days are therefore TT. PyEphem takes UT and adds its own
Delta T, so it is given JD - Delta T (its own delta_t) and computes the comet
and the Earth for the same TT instant as the program.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/referencia/referencia.py CometEls.txt \
        > tests/referencia/referencia.csv
where CometEls.txt is the MPC's one-line comet element file.
"""

import sys

import ephem

# (name as in the element file, dates as (year, month, day) 0h TT). Chosen to
# cover: short-period ellipses solved by bisection (2P); ellipses with e just
# above 0.95 solved by the near-parabolic series near perihelion and by the
# bisection far from it (12P); a long ellipse near e = 1 (Hale-Bopp); two
# near-parabolic hyperbolas passing within 0.5 AU of the Earth (C/2022 E3,
# C/2023 A3); and two true hyperbolas near perihelion (1I, 2I), inside the
# range where the near-parabolic series works.
COMETAS = [
    ("2P/Encke", [(2026, 6, 1), (2027, 1, 1), (2027, 2, 10), (2027, 3, 15)]),
    ("12P/Pons-Brooks", [(2024, 3, 1), (2024, 4, 21), (2024, 6, 10), (2026, 1, 1)]),
    ("C/1995 O1 (Hale-Bopp)", [(1997, 2, 1), (1997, 3, 30), (1997, 5, 15)]),
    ("C/2022 E3 (ZTF)", [(2023, 1, 12), (2023, 2, 7), (2023, 2, 15)]),
    ("C/2023 A3 (Tsuchinshan-ATLAS)", [(2024, 9, 27), (2024, 10, 12), (2024, 11, 15)]),
    ("1I/`Oumuamua", [(2017, 8, 25), (2017, 9, 9), (2017, 9, 25)]),
    ("2I/Borisov", [(2019, 10, 15), (2019, 12, 8), (2020, 1, 30)]),
]

# Offset between ephem's Dublin Julian date and the Julian day.
DUBLIN = 2415020.0


def leer_elementos(camino):
    """The elements of every comet in an MPC one-line file, by name."""
    elementos = {}
    with open(camino, encoding="latin-1") as archivo:
        for linea in archivo:
            if len(linea) < 103:
                continue
            elementos[linea[102:158].strip()] = {
                "año": int(linea[14:18]),
                "mes": int(linea[19:21]),
                "dia": float(linea[22:29]),
                "q": float(linea[30:39]),
                "e": float(linea[41:49]),
                "peri": float(linea[51:59]),
                "nodo": float(linea[61:69]),
                "inclina": float(linea[71:79]),
            }
    return elementos


def cuerpo(el):
    """An ephem body for elements referred to the ecliptic and equinox J2000."""
    perihelio = ephem.Date((el["año"], el["mes"], el["dia"]))  # TT
    if el["e"] < 1.0:
        c = ephem.EllipticalBody()
        c._a = el["q"] / (1.0 - el["e"])
        c._M = 0.0
        c._epoch_M = perihelio
        c._H, c._G = 10.0, 0.15
    elif el["e"] == 1.0:
        c = ephem.ParabolicBody()
        c._epoch_p = perihelio
        c._q = el["q"]
        c._g, c._k = 10.0, 4.0
    else:
        c = ephem.HyperbolicBody()
        c._epoch_p = perihelio
        c._q = el["q"]
        c._g, c._k = 10.0, 4.0
    c._e = el["e"]
    c._inc, c._Om, c._om = el["inclina"], el["nodo"], el["peri"]
    c._epoch = ephem.J2000
    return c


def lugar(c, dia_juliano_tt):
    """Astrometric J2000 RA, Dec (degrees), Delta and r (AU) at a TT Julian day."""
    tt = ephem.Date(dia_juliano_tt - DUBLIN)
    ut = ephem.Date(tt - ephem.delta_t(tt) / 86400.0)
    c.compute(ut, epoch=ephem.J2000)
    return (
        float(c.a_ra) * 180.0 / ephem.pi,
        float(c.a_dec) * 180.0 / ephem.pi,
        c.earth_distance,
        c.sun_distance,
    )


def main():
    elementos = leer_elementos(sys.argv[1])
    print("# Astrometric geocentric places (J2000) of real comets, from PyEphem")
    print("# %s (libastro), for the test of the geocentric place." % ephem.__version__)
    print("# Elements: MPC CometEls.txt (osculating, epoch 2026 Jan 3), ecliptic J2000.")
    print("# jd_tt: Julian day, TT; PyEphem was given jd_tt - its Delta T (UT).")
    print("# Regenerate: /usr/bin/python3 tests/referencia/referencia.py CometEls.txt")
    print("nombre,año,mes,dia,q,e,peri,nodo,inclina,jd_tt,ar_grados,dec_grados,delta,r")
    for nombre, fechas in COMETAS:
        el = elementos[nombre]
        c = cuerpo(el)
        for fecha in fechas:
            jd = float(ephem.Date(fecha)) + DUBLIN
            ar, dec, delta, r = lugar(c, jd)
            print(
                "%s,%d,%d,%.4f,%.6f,%.6f,%.4f,%.4f,%.4f,%.1f,%.6f,%.6f,%.7f,%.7f"
                % (nombre, el["año"], el["mes"], el["dia"], el["q"], el["e"],
                   el["peri"], el["nodo"], el["inclina"], jd, ar, dec, delta, r)
            )


if __name__ == "__main__":
    main()
