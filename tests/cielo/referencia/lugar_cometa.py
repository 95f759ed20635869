#!/usr/bin/python3
"""Independent reference of the companions' comet places.

For each case (a comet's heliocentric elements from an MPC list, an instant
in TT) it writes to lugar_cometa.csv:

  ar, dec, delta, r     the geocentric astrometric J2000 place (degrees, AU)
                        written here from first principles: Kepler's
                        equation solved by Newton's method (ellipse or
                        hyperbola; Barker's equation for the parabola),
                        Gauss's k, the ecliptic turned to the equator by the
                        IAU 1976 obliquity of J2000 (84381.448"), the Sun
                        and the Earth from astropy's ERFA-based
                        get_body_barycentric_posvel (eraEpv00), the light
                        time iterated to 1e-13 day with the Sun taken at the
                        light's departure;
  ar_pyephem, dec_pyephem   PyEphem's astrometric place (a_ra, a_dec) of the
                        same elements (EllipticalBody, HyperbolicBody or
                        ParabolicBody), at the UT whose TT by PyEphem's own
                        Delta T is the instant;
  ar_fecha, dec_fecha   the apparent topocentric place of date (true equator
                        and equinox, astropy's TETE frame) from the site at
                        latitud, longitud, altura: astropy's own deflection,
                        aberration and IAU 2006/2000A precession-nutation,
                        fed with the comet's barycentric place at the light's
                        departure.

Regenerate (Debian's python3-ephem 4.1.4 and python3-astropy 5.2.1):
    /usr/bin/python3 tests/cielo/referencia/lugar_cometa.py
"""

import csv
import math
import os
import warnings

import ephem
import numpy as np
from astropy import units as u
from astropy.coordinates import (TETE, CartesianRepresentation, EarthLocation,
                                 SkyCoord, get_body_barycentric_posvel,
                                 solar_system_ephemeris)
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "warn"
warnings.simplefilter("ignore")
solar_system_ephemeris.set("builtin")

K = 0.01720209895  # Gauss's constant
MU = K * K  # AU^3 / day^2
C_AU_DIA = 299792458.0 * 86400 / 149597870700.0
OBLICUIDAD = math.radians(84381.448 / 3600)
DUBLIN = 2415020.0
TT_MENOS_UTC = 69.184 / 86400  # days, 2017 on
SITIO = (40.4, -3.7, 650.0)  # latitude, longitude (east), height m

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
LISTAS = os.path.join(RAIZ, "tests", "mpc", "listas")


def leer_lista(ruta):
    """The list's comets by name: (q, e, i, node, peri, tp JD TT)."""
    cometas = {}
    with open(ruta, encoding="utf-8") as f:
        for linea in f:
            if len(linea) < 103 or not linea[14:18].strip():
                continue
            año, mes, dia = int(linea[14:18]), int(linea[19:21]), float(linea[22:29])
            tp = Time(f"{año:04d}-{mes:02d}-01", scale="tt").jd + dia - 1
            cometas[linea[102:158].strip()] = (float(linea[30:39]), float(linea[41:49]),
                                               float(linea[71:79]), float(linea[61:69]),
                                               float(linea[51:59]), tp)
    return cometas


def kepler(q, e, dt):
    """The heliocentric place in the orbit's plane (x to perihelion), AU."""
    if abs(e - 1) < 1e-12:
        w = 3 * math.sqrt(MU / (2 * q ** 3)) * dt
        y = math.cbrt(w / 2 + math.sqrt(w * w / 4 + 1))
        s = y - 1 / y  # tan(nu / 2)
        return q * (1 - s * s), 2 * q * s
    a = q / (1 - e)
    n = math.sqrt(MU / abs(a) ** 3)
    m = n * dt
    if e < 1:
        m = math.remainder(m, 2 * math.pi)
        x = m if e < 0.8 else math.pi * (1 if m >= 0 else -1)
        for _ in range(100):
            d = (x - e * math.sin(x) - m) / (1 - e * math.cos(x))
            x -= d
            if abs(d) < 1e-15:
                break
        return a * (math.cos(x) - e), a * math.sqrt(1 - e * e) * math.sin(x)
    x = math.asinh(m / e)
    for _ in range(200):
        d = (e * math.sinh(x) - x - m) / (e * math.cosh(x) - 1)
        x -= d
        if abs(d) < 1e-15 * max(1, abs(x)):
            break
    return -a * (e - math.cosh(x)), -a * math.sqrt(e * e - 1) * math.sinh(x)


def heliocentrico(el, jd):
    """Equatorial J2000 heliocentric place, AU."""
    q, e, i, nodo, peri, tp = el
    x, y = kepler(q, e, jd - tp)
    cw, sw = math.cos(math.radians(peri)), math.sin(math.radians(peri))
    cn, sn = math.cos(math.radians(nodo)), math.sin(math.radians(nodo))
    ci, si = math.cos(math.radians(i)), math.sin(math.radians(i))
    p = np.array([cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si])
    h = np.array([-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si])
    ecl = x * p + y * h
    co, so = math.cos(OBLICUIDAD), math.sin(OBLICUIDAD)
    return np.array([ecl[0], ecl[1] * co - ecl[2] * so, ecl[1] * so + ecl[2] * co])


def baricentrico(nombre, jd):
    pos, _ = get_body_barycentric_posvel(nombre, Time(jd, format="jd", scale="tt"))
    return pos.xyz.to(u.au).value


def astrometrico(el, jd):
    """The comet's barycentric place at the light's departure, the
    geocentric vector, and r."""
    tierra = baricentrico("earth", jd)
    tau = 0.0
    for _ in range(50):
        h = heliocentrico(el, jd - tau)
        b = h + baricentrico("sun", jd - tau)
        g = b - tierra
        nuevo = np.linalg.norm(g) / C_AU_DIA
        if abs(nuevo - tau) < 1e-13:
            break
        tau = nuevo
    return b, g, np.linalg.norm(h)


def pyephem(el, jd):
    q, e, i, nodo, peri, tp = el
    if abs(e - 1) < 1e-12:
        c = ephem.ParabolicBody()
        c._q = q
    elif e < 1:
        c = ephem.EllipticalBody()
        c._a, c._M, c._epoch_M = q / (1 - e), 0.0, ephem.Date(tp - DUBLIN)
    else:
        c = ephem.HyperbolicBody()
        c._q = q
    if e >= 1 - 1e-12:
        c._epoch_p = ephem.Date(tp - DUBLIN)
    if abs(e - 1) >= 1e-12:
        c._e = e
    c._inc, c._Om, c._om, c._epoch = i, nodo, peri, ephem.Date("2000/1/1 12:00")
    # PyEphem reckons TT from UT by its own Delta T: the UT it takes for
    # this TT.
    ut = jd - TT_MENOS_UTC - DUBLIN
    for _ in range(3):
        ut = jd - DUBLIN - ephem.delta_t(ephem.Date(ut)) / 86400
    c.compute(ephem.Date(ut))
    return math.degrees(c.a_ra), math.degrees(c.a_dec)


def de_fecha(b, jd):
    sitio = EarthLocation.from_geodetic(SITIO[1] * u.deg, SITIO[0] * u.deg, SITIO[2] * u.m)
    t = Time(jd - TT_MENOS_UTC, format="jd", scale="utc")
    icrs = SkyCoord(CartesianRepresentation(b * u.au), frame="icrs")
    f = icrs.transform_to(TETE(obstime=t, location=sitio))
    return f.ra.deg, f.dec.deg


def fechas(desde, hasta, paso):
    t0 = Time(desde, scale="tt").jd
    t1 = Time(hasta, scale="tt").jd
    return list(np.arange(t0, t1 + 1e-9, paso))


def main():
    septiembre = leer_lista(os.path.join(LISTAS, "CometEls-2024-09-07.txt"))
    enero = leer_lista(os.path.join(LISTAS, "CometEls-2024-01-04.txt"))
    datos = leer_lista(os.path.join(RAIZ, "datos", "CometEls.txt"))
    casos = [
        ("2P/Encke", septiembre["2P/Encke"], fechas("2024-08-15", "2024-10-15", 10)),
        # At whole hours of UTC, for the ephemeris' lines.
        ("2P/Encke", septiembre["2P/Encke"],
         [Time(t, scale="utc").tt.jd for t in ("2024-08-15T00:00:00", "2024-09-20T06:00:00")]),
        ("67P/Churyumov-Gerasimenko", enero["67P/Churyumov-Gerasimenko"],
         fechas("2023-03-01", "2023-03-31", 15)),
        ("C/1995 O1 (Hale-Bopp)", enero["C/1995 O1 (Hale-Bopp)"],
         fechas("2024-01-01", "2024-12-31", 120)),
        ("C/2022 E3 (ZTF)", enero["C/2022 E3 (ZTF)"], fechas("2023-02-01", "2023-02-02", 1)),
        ("3I/ATLAS", datos["3I/ATLAS"], fechas("2025-07-01", "2027-01-01", 90)),
        ("1I/`Oumuamua", datos["1I/`Oumuamua"], fechas("2027-01-15", "2027-01-15", 1)),
        ("2I/Borisov", datos["2I/Borisov"], fechas("2027-01-15", "2027-01-15", 1)),
        ("C/2020 P4-C (SOHO)", datos["C/2020 P4-C (SOHO)"], fechas("2027-01-15", "2027-01-15", 1)),
        ("C/2023 F2 (SOHO)", datos["C/2023 F2 (SOHO)"], fechas("2027-01-15", "2027-01-15", 1)),
        # A hand-made parabola through perihelion at 0.005 AU, a day after.
        ("parabola", (0.005, 1.0, 60.0, 30.0, 120.0, Time("2027-01-14", scale="tt").jd),
         fechas("2027-01-15", "2027-01-15", 1)),
    ]
    salida = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lugar_cometa.csv")
    with open(salida, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        f.write("# Written by tests/cielo/referencia/lugar_cometa.py (astropy 5.2.1 with\n"
                "# ERFA's eraEpv00, PyEphem 4.1.4); regenerate with\n"
                "#   /usr/bin/python3 tests/cielo/referencia/lugar_cometa.py\n"
                f"# Site of ar_fecha, dec_fecha: {SITIO[0]} N, {SITIO[1]} E, {SITIO[2]} m.\n")
        w.writerow(["nombre", "q", "e", "i", "nodo", "peri", "tp", "jd_tt", "ar", "dec", "delta",
                    "r", "ar_pyephem", "dec_pyephem", "ar_fecha", "dec_fecha"])
        for nombre, el, jds in casos:
            for jd in jds:
                b, g, r = astrometrico(el, jd)
                delta = np.linalg.norm(g)
                ar = math.degrees(math.atan2(g[1], g[0])) % 360
                dec = math.degrees(math.asin(g[2] / delta))
                ar_p, dec_p = pyephem(el, jd)
                ar_f, dec_f = de_fecha(b, jd)
                w.writerow([nombre] + ["%.10f" % x for x in el[:5]] +
                           ["%.8f" % el[5], "%.8f" % jd, "%.9f" % ar, "%.9f" % dec,
                            "%.10f" % delta, "%.10f" % r, "%.7f" % ar_p, "%.7f" % dec_p,
                            "%.9f" % ar_f, "%.9f" % dec_f])


if __name__ == "__main__":
    main()
