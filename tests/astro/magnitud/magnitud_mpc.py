#!/usr/bin/python3
"""Reference magnitudes of the MPC's comet law, m = H + 5 log10 Delta +
2.5 K log10 r, from PyEphem's "gk" magnitude model (libastro), for the test
of the magnitude law.

For each comet and date it writes one CSV row: H and K as the MPC list gives
them (columns 92-95 and 97-100), the Earth distance Delta and the Sun
distance r that PyEphem computes for the date (AU), and the magnitude that
PyEphem's gk model gives from them (EllipticalBody._g, _k, or their
parabolic and hyperbolic twins). PyEphem keeps a magnitude to 0.01.

Regenerate (Debian's python3-ephem, PyEphem 4.1.4):
    /usr/bin/python3 tests/astro/magnitud/magnitud_mpc.py datos/CometEls.txt \
        > tests/astro/magnitud/magnitud_mpc.csv
"""

import sys

import ephem

# (name as in the list, dates (year, month, day)): comets whose K is 2, 4, 6,
# 8, 12 and 16, near perihelion (r below 1) and far from it (r above 1), so
# that the slope term has both signs.
CASOS = [
    ("2P/Encke", [(2027, 1, 15), (2027, 2, 10), (2027, 6, 1)]),
    ("C/1995 O1 (Hale-Bopp)", [(2027, 1, 1)]),
    ("C/1997 BA6 (Spacewatch)", [(2026, 6, 1)]),
]


def campo(linea, primera, ultima):
    return linea[primera - 1:ultima].strip()


def cuerpo(linea):
    """A PyEphem body of the list's line, with the gk model's H and K."""
    año, mes, dia = int(campo(linea, 15, 18)), int(campo(linea, 20, 21)), float(campo(linea, 23, 29))
    q, e = float(campo(linea, 31, 39)), float(campo(linea, 42, 49))
    peri, nodo, inc = (float(campo(linea, a, b)) for a, b in ((52, 59), (62, 69), (72, 79)))
    h, k = float(campo(linea, 92, 95)), float(campo(linea, 97, 100))
    perihelio = ephem.date((año, mes, dia))
    if e < 1:
        b = ephem.EllipticalBody()
        b._a = q / (1 - e)
        b._e = e
        b._M = 0.0
        b._epoch_M = perihelio
        b._om = peri
        b._Om = nodo
        b._inc = inc
    elif e > 1:
        b = ephem.HyperbolicBody()
        b._q, b._e, b._epoch_p = q, e, perihelio
        b._om, b._Om, b._inc = peri, nodo, inc
    else:
        b = ephem.ParabolicBody()
        b._q, b._epoch_p = q, perihelio
        b._om, b._Om, b._inc = peri, nodo, inc
    b._epoch = ephem.J2000
    b._g, b._k = h, k
    return b, campo(linea, 92, 95), campo(linea, 97, 100)


def main():
    lineas = {campo(l, 103, 158): l.rstrip("\n") for l in open(sys.argv[1], encoding="latin-1")}
    # The first two comets (by name) of each of the steep slopes.
    otros = [(n, [(2026, 6, 1), (2027, 3, 1)]) for k in ("8.0", "12.0", "16.0") for n in
             sorted(nombre for nombre, l in lineas.items() if campo(l, 97, 100) == k)[:2]]
    print("cometa,fecha,h,k,delta,r,magnitud")
    for nombre, fechas in CASOS + otros:
        b, h, k = cuerpo(lineas[nombre])
        for f in fechas:
            b.compute(ephem.date(f))
            print(f'"{nombre}",{f[0]:04d}-{f[1]:02d}-{f[2]:02d},{h},{k},'
                  f"{b.earth_distance!r},{b.sun_distance!r},{b.mag:.2f}")


if __name__ == "__main__":
    main()
