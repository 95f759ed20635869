#!/usr/bin/python3
"""Writes datos/constelaciones.txt, the IAU constellation boundaries as
Roman (1987) tabled them for finding the constellation of a place, from the
copy of that table in Debian's python3-astropy.

Source: N. G. Roman, "Identification of a Constellation from a Position",
PASP 99, 695 (1987); CDS catalogue VI/42 (data.dat). Copy read:
/usr/lib/python3/dist-packages/astropy/coordinates/data/constellation_data_roman87.dat
of python3-astropy (Astropy, BSD-3-Clause licence: Copyright (c) 2011-2017
Astropy Developers; redistribution with this notice is permitted).

The output keeps every row in the table's order, one a line, as
"AR_DESDE AR_HASTA DEC_DESDE ABR": right ascensions in hours, declination in
degrees, equinox B1875.0, the numbers as the table writes them without
padding. Lines starting with '#' are the header.

    apt-get install python3-astropy
    /usr/bin/python3 scripts/derivar_constelaciones.py > datos/constelaciones.txt
"""
import sys

FUENTE = ("/usr/lib/python3/dist-packages/astropy/coordinates/data/"
          "constellation_data_roman87.dat")

CABECERA = """\
# IAU constellation boundaries (Delporte, 1930) for finding the constellation
# of a place: N. G. Roman, PASP 99, 695 (1987), CDS catalogue VI/42.
# Derived by scripts/derivar_constelaciones.py from the copy in Debian's
# python3-astropy (constellation_data_roman87.dat; Astropy, BSD-3-Clause
# licence, Copyright (c) 2011-2017 Astropy Developers).
# Each line: AR_DESDE AR_HASTA DEC_DESDE ABR (hours, hours, degrees, B1875.0).
# The first line, in order, whose right ascensions hold the place and whose
# lower declination lies at or below it, names its constellation.
"""


def numero(texto):
    """The table's number without padding or trailing zeros ("24", "-82.5")."""
    t = texto.rstrip("0").rstrip(".") if "." in texto else texto
    return "0" if t in ("", "-0") else t


def main():
    sys.stdout.write(CABECERA)
    with open(FUENTE, encoding="ascii") as f:
        for linea in f:
            if linea.startswith("#") or not linea.strip():
                continue
            ar_desde, ar_hasta, dec_desde, abreviatura = linea.split()
            sys.stdout.write(f"{numero(ar_desde)} {numero(ar_hasta)} {numero(dec_desde)} {abreviatura}\n")


if __name__ == "__main__":
    main()
