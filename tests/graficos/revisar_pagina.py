#!/usr/bin/env python3
"""Checks a page of graficar as a browser rendered it (for navegador_test).

    revisar_pagina.py PAGINA.html DOM.html CAPTURA.png

PAGINA.html is parsed whole as XML. Every <svg> element of DOM.html (the DOM
that headless Chromium dumped) is parsed as XML. Prints one line per SVG,
"svg CLASS POINTS" with the points of its first polyline of class "traza",
then "captura WIDTH HEIGHT FRACTION", the fraction of pixels of the
screenshot that differ from its first pixel. Exits 1 on any parse error.
Python's own xml and zlib modules are the independent tools here.
"""
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"


def revisar_svgs(dom):
    for texto in re.findall(r"<svg\b.*?</svg>", dom, re.S):
        raiz = ET.fromstring(texto)
        traza = next((p for p in raiz.iter(SVG + "polyline") if p.get("class") == "traza"), None)
        puntos = len(traza.get("points").split()) if traza is not None else 0
        print("svg", raiz.get("class"), puntos)


def pixeles_png(datos):
    assert datos[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(datos):
        largo, tipo = struct.unpack(">I4s", datos[pos:pos + 8])
        cuerpo = datos[pos + 8:pos + 8 + largo]
        if tipo == b"IHDR":
            ancho, alto, bits, color = struct.unpack(">IIBB", cuerpo[:10])
        elif tipo == b"IDAT":
            idat += cuerpo
        pos += 12 + largo
    assert bits == 8 and color in (2, 6), "unexpected PNG format"
    bpp = 3 if color == 2 else 4
    crudo, fila = zlib.decompress(idat), ancho * bpp
    anterior, filas = bytearray(fila), []
    for y in range(alto):
        filtro = crudo[y * (fila + 1)]
        f = bytearray(crudo[y * (fila + 1) + 1:(y + 1) * (fila + 1)])
        for i in range(fila):
            a = f[i - bpp] if i >= bpp else 0
            b = anterior[i]
            c = anterior[i - bpp] if i >= bpp else 0
            if filtro == 1:
                f[i] = (f[i] + a) & 255
            elif filtro == 2:
                f[i] = (f[i] + b) & 255
            elif filtro == 3:
                f[i] = (f[i] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                f[i] = (f[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        filas.append(bytes(f))
        anterior = f
    return ancho, alto, bpp, filas


def main():
    pagina, dom, captura = sys.argv[1:4]
    ET.parse(pagina)
    with open(dom, encoding="utf-8") as f:
        revisar_svgs(f.read())
    with open(captura, "rb") as f:
        ancho, alto, bpp, filas = pixeles_png(f.read())
    fondo = filas[0][:bpp]
    distintos = sum(1 for fila in filas for i in range(0, len(fila), bpp) if fila[i:i + bpp] != fondo)
    print("captura", ancho, alto, "%.4f" % (distintos / (ancho * alto)))


if __name__ == "__main__":
    try:
        main()
    except (ET.ParseError, AssertionError, OSError, zlib.error) as e:
        print("error", e)
        sys.exit(1)
