#!/usr/bin/python3
"""Two-body geocentric astrometric places (J2000) of comets of the MPC's list
of 2024 January 4 on 2024 September 7, 0 h, by PyEphem (Debian's
python3-ephem), for tests/mpc/osculacion_test.cpp.

  /usr/bin/python3 tests/mpc/listas/dos_cuerpos.py \
      tests/mpc/listas/CometEls-2024-01-04.txt > tests/mpc/listas/dos_cuerpos.csv

PyEphem reads the date it computes for as UT and adds its Delta T: it is
given 2024-09-07 0 h TT less that Delta T, so that it places the Earth and the
comet at 0 h TT, the instant of the test (the elements' dates are TT).
Columns: the packed designation, right ascension and declination (degrees,
astrometric J2000), the distance from the Earth (AU)."""
import math
import sys

import ephem

# Ellipses, hyperbolas, a parabola-like one, near and far from the Earth.
ELEGIDOS = ["0002P", "0012P", "0029P", "0246P", "CK14UR1N", "CK17K020", "CK18V010",
            "CK19J030", "CK21O030", "CK22E030", "CK23A030", "CK23P010"]


def cuerpo(linea):
    q = float(linea[30:39])
    e = float(linea[41:49])
    peri, nodo, inc = float(linea[51:59]), float(linea[61:69]), float(linea[71:79])
    año, mes, dia = int(linea[14:18]), int(linea[19:21]), float(linea[22:29])
    tp = ephem.Date((año, mes, dia))
    if e < 1:
        b = ephem.EllipticalBody()
        a = q / (1 - e)
        b._a, b._e = a, e
        n = 0.9856076686 / a ** 1.5  # degrees a day, Gauss's k
        b._epoch_M = tp
        b._M = 0
    elif e > 1:
        b = ephem.HyperbolicBody()
        b._q, b._e, b._epoch_p = q, e, tp
    else:
        b = ephem.ParabolicBody()
        b._q, b._epoch_p = q, tp
    b._inc, b._Om, b._om = inc, nodo, peri
    b._epoch = ephem.Date("2000/1/1.5")
    return b


def main():
    print("# PyEphem %s, %s" % (ephem.__version__, " ".join(sys.argv)))
    print("designacion,ar_grados,dec_grados,delta_ua")
    with open(sys.argv[1], encoding="utf-8") as f:
        for linea in f:
            d = linea[0:12].replace(" ", "")
            if d not in ELEGIDOS:
                continue
            b = cuerpo(linea)
            b.compute(ephem.Date(ephem.Date("2024/9/7") - ephem.delta_t(ephem.Date("2024/9/7")) / 86400), epoch=ephem.J2000)
            print("%s,%.8f,%.8f,%.8f" % (d, math.degrees(b.a_ra), math.degrees(b.a_dec), b.earth_distance))


main()
