#!/usr/bin/env python3
"""Writes cifras_16.txt: doubles and their 16 significant digits rounded half
up from the exact binary value, computed with exact decimal arithmetic
(decimal.Decimal(float) is the double's exact expansion).

Run from this folder: python3 generar_cifras_16.py > cifras_16.txt
"""
import random
import struct
from decimal import Decimal


def cifras_16(x):
    if x == 0:
        return "0", 0
    t = abs(Decimal(x)).as_tuple()
    s, e = "".join(map(str, t.digits)), t.exponent
    if len(s) > 16:
        sube = s[16] >= "5"
        e += len(s) - 16
        s = s[:16]
        if sube:
            s = str(int(s) + 1)
            if len(s) > 16:
                s, e = s[:16], e + 1
    sin_ceros = s.rstrip("0")
    return sin_ceros, e + len(s) - len(sin_ceros)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def engañosa(x):
    # Rounded to 17 digits the 17th shows 5 while the exact one may be 4.
    s = "".join(map(str, abs(Decimal(x)).as_tuple().digits))
    return len(s) > 17 and s[16] == "4" and s[17] >= "5"


random.seed(2000)
valores = []
while len(valores) < 100:  # the rounded 17th digit misleads
    x = random.randint(1, 999999) / 1000 * random.choice([1, -1])
    if engañosa(x):
        valores.append(x)
while len(valores) < 250:  # any bit pattern of a finite double
    x = struct.unpack("<d", struct.pack("<Q", random.getrandbits(64)))[0]
    if x == x and abs(x) != float("inf"):
        valores.append(x)
print("# bits of the double (hex), 16 digits, power of ten of the last digit, negative")
for x in valores:
    s, e = cifras_16(x)
    print(f"{bits(x):016x} {s} {e} {int(x < 0)}")
