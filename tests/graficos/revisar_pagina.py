#!/usr/bin/env python3
"""Checks a page of graficar as a browser rendered it (for navegador_test).

    revisar_pagina.py --preparar PAGINA.html MEDIR.html
    revisar_pagina.py PAGINA.html DOM.html CAPTURA.png MEDIDAS.html ESTRELLAS.txt

The first form writes MEDIR.html, the page with MEDIR (below) added.

PAGINA.html is parsed whole as XML. Every <svg> element of DOM.html (the DOM
that headless Chromium dumped) is parsed as XML. Prints one line per SVG,
"svg CLASS POINTS" with the points of its first polyline of class "traza",
then "captura WIDTH HEIGHT FRACTION", the fraction of pixels of the
screenshot that differ from its first pixel.

MEDIDAS.html is the DOM of the page with MEDIR (below) run in it: the boxes
the browser laid out for every text and every star of each finder chart.
Prints "solapes N", the pairs of texts of one chart whose boxes overlap;
"estrellas N", the stars drawn; "estrellas_fuera N", those whose drawn centre
is more than 0.12 px from where the chart's projection (computed here from
its data- attributes, by the textbook formulas) puts the catalogue place,
or whose place and magnitude are not a line of ESTRELLAS.txt; and
"resumen_ordenado 1" when the summary's rows go from the brightest
magnitude to the faintest. Exits 1 on any parse error. Python's own xml,
json and zlib modules are the independent tools here.
"""
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
from medidas_navegador import leer_medidas, pagina_para_medir, solapes  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


def revisar_svgs(dom):
    for texto in re.findall(r"<svg\b.*?</svg>", dom, re.S):
        raiz = ET.fromstring(texto)
        traza = next((p for p in raiz.iter(SVG + "polyline") if p.get("class") == "traza"), None)
        puntos = len(traza.get("points").split()) if traza is not None else 0
        print("svg", raiz.get("class"), puntos)


# Run in the page before its DOM is dumped: each finder chart's text boxes
# and star centres as the browser lays them out (getBBox, in the chart's own
# units), as JSON in <pre id="medidas">.
MEDIR = """<style>section.cometa{content-visibility:visible!important}</style>
<script>
addEventListener("load", function () {
  var cartas = [];
  document.querySelectorAll("svg.cielo").forEach(function (svg) {
    var c = {centro: [+svg.dataset.ar, +svg.dataset.dec], proyeccion: svg.dataset.proyeccion,
             escala: +svg.dataset.escala, x: +svg.dataset.x, y: +svg.dataset.y,
             espejo: svg.dataset.espejo === "1", textos: [], estrellas: []};
    svg.querySelectorAll("text").forEach(function (t) {
      var b = t.getBBox();
      c.textos.push([t.textContent, b.x, b.y, b.width, b.height]);
    });
    svg.querySelectorAll("circle.estrella").forEach(function (e) {
      var b = e.getBBox();
      c.estrellas.push([e.dataset.ar, e.dataset.dec, e.dataset.mag, b.x + b.width / 2, b.y + b.height / 2]);
    });
    cartas.push(c);
  });
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = JSON.stringify(cartas);
  document.body.appendChild(pre);
});
</script>
"""


def proyectar(c, ar_horas, dec_grados):
    """The pixel of a place on chart c: standard coordinates about the centre,
    gnomonic or stereographic, east to the left unless mirrored."""
    a0, d0 = math.radians(c["centro"][0] * 15), math.radians(c["centro"][1])
    a, d = math.radians(ar_horas * 15), math.radians(dec_grados)
    coseno = math.sin(d0) * math.sin(d) + math.cos(d0) * math.cos(d) * math.cos(a - a0)
    k = 1 / coseno if c["proyeccion"] == "gnomonica" else 2 / (1 + coseno)
    xi = k * math.cos(d) * math.sin(a - a0)
    eta = k * (math.cos(d0) * math.sin(d) - math.sin(d0) * math.cos(d) * math.cos(a - a0))
    x = c["x"] + c["escala"] * xi if c["espejo"] else c["x"] - c["escala"] * xi
    return x, c["y"] - c["escala"] * eta


def revisar_medidas(medidas, estrellas):
    cartas = leer_medidas(medidas)
    with open(estrellas, encoding="utf-8") as f:
        catalogo = {tuple(l.split()) for l in f if not l.startswith("#")}
    total = fuera = pares = 0
    for c in cartas:
        pares += solapes(c["textos"])
        for ar, dec, mag, x, y in c["estrellas"]:
            total += 1
            px, py = proyectar(c, float(ar), float(dec))
            lugar = ("%.3f" % (float(ar) * 15), "%.3f" % float(dec), mag)
            if math.hypot(px - x, py - y) > 0.12 or lugar not in catalogo:
                print("estrella", lugar, x, y, "proyectada en", px, py)
                fuera += 1
    print("solapes", pares)
    print("estrellas", total)
    print("estrellas_fuera", fuera)


def revisar_resumen(pagina):
    with open(pagina, encoding="utf-8") as f:
        magnitudes = [float(m) for m in re.findall(r'<tr data-magnitud="([^"]+)"', f.read())]
    print("resumen_ordenado", int(len(magnitudes) > 1 and magnitudes == sorted(magnitudes)))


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
    if sys.argv[1] == "--preparar":
        pagina_para_medir(sys.argv[2], sys.argv[3], MEDIR)
        return
    pagina, dom, captura, medidas, estrellas = sys.argv[1:6]
    ET.parse(pagina)
    revisar_resumen(pagina)
    revisar_medidas(medidas, estrellas)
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
    except (ET.ParseError, AssertionError, OSError, zlib.error, ValueError, AttributeError) as e:
        print("error", e)
        sys.exit(1)
