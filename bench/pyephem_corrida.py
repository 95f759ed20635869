#!/usr/bin/python3
"""PyEphem's speed on the places of a whole run, for bench/medir_corrida.sh.

Reads the element field files of the current folder (as importar_mpc writes
them: one number per line, CR LF), builds one PyEphem body per comet (an
ellipse, a parabola for e of exactly 1, a hyperbola above 1; angles referred
to the ecliptic and equinox J2000) and computes every comet at the run's
dates: FECHAS dates a day apart from 2027 January 1.0, asking each place for
what the run lists (right ascension, declination, the two distances, the
elongation and the magnitude). Prints the number of places and the seconds of
the computation (bodies included, files not).

ORDEN is the loop outside: "fechas" (the default), every comet at one date
before the next date, the way PyEphem is fastest (it keeps the Earth's and
the Sun's place of the last date it computed, so the comets of one date
share them); or "cometas", every date of one comet before the next comet,
the order of the run's own loops.

    /usr/bin/python3 pyephem_corrida.py FECHAS [fechas|cometas]
"""

import sys
import time

import ephem

DUBLIN = 2415020.0  # ephem's Dublin Julian date 0 as a Julian day


def numeros(nombre):
    with open(nombre, "rb") as archivo:
        texto = archivo.read().decode("latin-1")
    return [float(v.strip().replace("D", "E") or 0) for v in texto.split("\r\n")[:-1]]


def cuerpo(peri, nodo, inclina, e, q, perihelio):
    if e < 1.0:
        c = ephem.EllipticalBody()
        c._a = q / (1.0 - e)
        c._M = 0.0
        c._epoch_M = perihelio
        c._H, c._G = 10.0, 0.15
    else:
        c = ephem.ParabolicBody() if e == 1.0 else ephem.HyperbolicBody()
        c._epoch_p = perihelio
        c._q = q
        c._g, c._k = 10.0, 4.0
    if e != 1.0:
        c._e = e
    c._inc, c._Om, c._om = inclina, nodo, peri
    c._epoch = ephem.J2000
    return c


def lugar(c, fecha):
    c.compute(fecha, epoch=ephem.J2000)
    # PyEphem computes a place when it is first asked for.
    return c.a_ra, c.a_dec, c.earth_distance, c.sun_distance, c.elong, c.mag


def main():
    fechas = int(sys.argv[1])
    orden = sys.argv[2] if len(sys.argv) > 2 else "fechas"
    if orden not in ("fechas", "cometas"):
        sys.exit("ORDEN: fechas o cometas")
    campos = [numeros(n) for n in ("peri.txt", "nodo.txt", "inclina.txt", "campo_e.txt",
                                   "campo_q.txt", "a\u00f1o.txt", "mes.txt", "dia.txt")]
    inicio = float(ephem.Date((2027, 1, 1)))
    comienzo = time.process_time()
    cuerpos = [cuerpo(peri, nodo, inclina, e, q, ephem.Date((int(año), int(mes), dia)))
               for peri, nodo, inclina, e, q, año, mes, dia in zip(*campos)]
    dias = [ephem.Date(inicio + k) for k in range(fechas)]
    lugares = 0
    if orden == "fechas":
        for fecha in dias:
            for c in cuerpos:
                lugar(c, fecha)
                lugares += 1
    else:
        for c in cuerpos:
            for fecha in dias:
                lugar(c, fecha)
                lugares += 1
    print(lugares, time.process_time() - comienzo)


main()
