#!/usr/bin/env python3
"""Checks a page of graficar as a browser rendered it (for navegador_test).

    revisar_pagina.py --preparar PAGINA.html MEDIR.html
    revisar_pagina.py --estrecha MEDIR.html ESTRECHA.html
    revisar_pagina.py --svgs CARPETA
    revisar_pagina.py PAGINA.html DOM.html CAPTURA.png DATOS MEDIDAS.html...

The first form writes MEDIR.html, the page with MEDIR (below) added. The
second writes ESTRECHA.html, a page that holds MEDIR.html (its address, with
any #fragment) in a frame 400 px wide, the width of a phone, narrower than a
headless browser's window may be, and copies the frame's measures into its
own DOM when loaded (the browser run with --allow-file-access-from-files).
The third parses every .svg file of CARPETA as XML and prints "svgs N".

PAGINA.html is parsed whole as XML. Every <svg> element of DOM.html (the DOM
that headless Chromium dumped) is parsed as XML. Prints one line per SVG,
"svg CLASS POINTS STRETCHES": the points of its first series' polylines
(a finder chart's of class "camino", a chart's of data-serie "0") and how
many polylines they are, then "captura WIDTH HEIGHT FRACTION", the fraction
of pixels of the screenshot that differ from its first pixel.

Each MEDIDAS.html is the DOM of a page with MEDIR (below) run in it: the
boxes the browser laid out for every text, star, mark and deep-sky object of
each finder chart, and the page's own measures. Summed over them all, it
prints "solapes N", the pairs of texts of one chart whose boxes overlap;
"sobre_estrellas N" and "sobre_marcas N", the texts whose box overlaps a
star's or a mark's; "estrellas N", the stars drawn; "estrellas_fuera N",
those whose drawn centre is more than 0.12 px from where the chart's
projection (computed here from its data- attributes, by the textbook
formulas) puts the catalogue place, or that has no star of
DATOS/estrellas_tycho2.bin (read here by its documented layout) of the same
magnitude within 10 arcseconds; "objetos N" and "objetos_fuera N", the same
for the deep-sky objects against DATOS/objetos.txt (place and
designation); "estrella_mas_debil M", the faintest star drawn. Then for
each MEDIDAS file in order "pagina WIDTH OVERFLOW CLASS SMALLEST", the
window's width, 1 when the page is wider than the window, the class of the
page's root, and the smallest text of its drawings in CSS pixels; and
"resumen_ordenado 1" when the summary's rows go from the brightest magnitude
to the faintest. Exits 1 on any parse error. Python's own xml, json and zlib
modules are the independent tools here.
"""
import html
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
from medidas_navegador import leer_medidas, pagina_para_medir, pixeles_png, solapes  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


def revisar_svgs(dom):
    for texto in re.findall(r"<svg\b.*?</svg>", dom, re.S):
        raiz = ET.fromstring(texto)
        trazas = [p for p in raiz.iter(SVG + "polyline")
                  if "camino" in p.get("class", "").split() or p.get("data-serie") == "0"]
        puntos = sum(len(p.get("points").split()) for p in trazas)
        print("svg", raiz.get("class"), puntos, len(trazas))


def revisar_archivos_svg(carpeta):
    n = 0
    for nombre in sorted(os.listdir(carpeta)):
        if nombre.endswith(".svg"):
            raiz = ET.parse(os.path.join(carpeta, nombre)).getroot()
            assert raiz.tag == SVG + "svg" and raiz.get("class") == "cielo", nombre
            n += 1
    print("svgs", n)


# Run in the page before its DOM is dumped: each finder chart's text boxes,
# star centres and boxes, marks' boxes and deep-sky objects' centres as the
# browser lays them out (getBBox, in the chart's own units), and the page's
# width, overflow, root class and smallest text of its drawings (a text's
# font size times its drawing's scale on the screen), as JSON in
# <pre id="medidas">.
MEDIR = """<style>section.cometa{content-visibility:visible!important}</style>
<script>
addEventListener("load", function () {
  function caja(e) { var b = e.getBBox(); return [b.x, b.y, b.width, b.height]; }
  var cartas = [], menor = 1e9;
  document.querySelectorAll("svg.cielo").forEach(function (svg) {
    var c = {centro: [+svg.dataset.ar, +svg.dataset.dec], proyeccion: svg.dataset.proyeccion,
             escala: +svg.dataset.escala, x: +svg.dataset.x, y: +svg.dataset.y,
             espejo: svg.dataset.espejo === "1", textos: [], estrellas: [], marcas: [], objetos: []};
    svg.querySelectorAll("text").forEach(function (t) {
      c.textos.push([t.textContent].concat(caja(t)));
    });
    svg.querySelectorAll("circle.estrella").forEach(function (e) {
      var b = e.getBBox();
      c.estrellas.push([e.dataset.ar, e.dataset.dec, e.dataset.mag, b.x + b.width / 2, b.y + b.height / 2,
                        b.x, b.y, b.width, b.height]);
    });
    svg.querySelectorAll("circle.marca").forEach(function (e) { c.marcas.push(caja(e)); });
    svg.querySelectorAll("g.dso").forEach(function (e) {
      var b = e.getBBox();
      c.objetos.push([e.dataset.ar, e.dataset.dec, e.dataset.nombre, b.x + b.width / 2, b.y + b.height / 2]);
    });
    cartas.push(c);
  });
  document.querySelectorAll("svg text").forEach(function (t) {
    var m = t.getScreenCTM();
    if (m) menor = Math.min(menor, parseFloat(getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b));
  });
  var pagina = {ancho: innerWidth, desborde: document.documentElement.scrollWidth > innerWidth ? 1 : 0,
                clase: document.documentElement.className || "-", menor: menor};
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = JSON.stringify({cartas: cartas, pagina: pagina});
  document.body.appendChild(pre);
});
</script>
"""


ESTRECHA = """<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="marco" src="%s" width="400" height="900" style="border:0"></iframe>
<script>
addEventListener("load", function () {
  var medidas = document.getElementById("marco").contentDocument.getElementById("medidas");
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = medidas.textContent;
  document.body.appendChild(pre);
});
</script>
</body></html>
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


def solapa(a, b):
    x0, y0, w0, h0 = a
    x1, y1, w1, h1 = b
    return x0 < x1 + w1 and x1 < x0 + w0 and y0 < y1 + h1 and y1 < y0 + h0


def catalogo_entero(ruta, campos):
    """The lines of a file of datos/ as tuples of their first `campos` fields
    and the rest (for the objects, the designation before any '|')."""
    filas = set()
    with open(ruta, encoding="utf-8") as f:
        for l in f:
            if l.startswith("#"):
                continue
            partes = l.rstrip("\n").split(" ", campos)
            filas.add(tuple(partes[:campos]) + ((partes[campos].split("|")[0],) if len(partes) > campos else ()))
    return filas


def estrellas_tycho(ruta):
    """The stars of the star file by cells of a tenth of a degree: for
    each, [(ra, dec, V hundredths, proper motion mas/yr)] at J2000
    (docs/formatos.md's layout)."""
    with open(ruta, "rb") as f:
        b = f.read()
    h = (b.index(b"\0") + 1 + 7) // 8 * 8
    assert b[h:h + 8] == b"EFETYC2\0", "not a star file"
    _, bandas, celdas, n, _, capas = struct.unpack_from("<IIIIiI", b, h + 8)
    indice = h + 32 + 4 * capas + 4
    por_banda = struct.unpack_from("<%dH" % bandas, b, indice)
    inicios = struct.unpack_from("<%dI" % (capas * celdas + 1), b, indice + 2 * bandas)
    registros = indice + 2 * bandas + 4 * (2 * capas * celdas + 1)
    assert len(b) == registros + 10 * n, "star file of the wrong size"
    estrellas, c = {}, 0
    for _ in range(capas):
        for banda in range(bandas):
            ancho = 360.0 / por_banda[banda]
            for k in range(por_banda[banda]):
                for i in range(inicios[c], inicios[c + 1]):
                    x, y, pa, pd, v = struct.unpack_from("<HHhhh", b, registros + 10 * i)
                    ar = (k + (x + 0.5) / 65536) * ancho
                    dec = banda - 90 + (y + 0.5) / 65536
                    estrellas.setdefault((round(ar * 10), round(dec * 10)), []).append(
                        (ar, dec, v, math.hypot(pa, pd)))
                c += 1
    return estrellas


def en_tycho(estrellas, ar, dec, mag):
    """Whether a star of the file of magnitude `mag` lies within 10" of the
    place drawn, or as far as its proper motion takes it in 40 years."""
    for i in (-1, 0, 1):
        for j in (-1, 0, 1):
            for a, d, v, pm in estrellas.get((round(ar * 10) + i, round(dec * 10) + j), ()):
                seno = math.sin(math.radians(dec - d) / 2) ** 2 + math.cos(math.radians(dec)) * \
                    math.cos(math.radians(d)) * math.sin(math.radians(ar - a) / 2) ** 2
                if v == round(mag * 100) and 2 * math.degrees(math.asin(math.sqrt(seno))) * 3600 <= 10 + pm * 40 / 1000:
                    return True
    return False


def milesimas(v):
    return "%d" % round(v * 1000)


def revisar_medidas(archivos, datos):
    estrellas = estrellas_tycho(os.path.join(datos, "estrellas_tycho2.bin"))
    objetos = {(f[0], f[1], f[6]) for f in catalogo_entero(os.path.join(datos, "objetos.txt"), 6)}
    cuenta = dict.fromkeys(["solapes", "sobre_estrellas", "sobre_marcas", "estrellas", "estrellas_fuera",
                            "objetos", "objetos_fuera"], 0)
    debil, paginas = -99, []
    for medidas in archivos:
        m = leer_medidas(medidas)
        paginas.append(m["pagina"])
        for c in m["cartas"]:
            cuenta["solapes"] += solapes(c["textos"])
            for t in c["textos"]:
                for e in c["estrellas"]:
                    if solapa(t[1:5], e[5:9]):
                        print("sobre estrella", repr(t[0]), e[:3])
                        cuenta["sobre_estrellas"] += 1
                for k in c["marcas"]:
                    if solapa(t[1:5], k):
                        print("sobre marca", repr(t[0]))
                        cuenta["sobre_marcas"] += 1
            for ar, dec, mag, x, y, *_ in c["estrellas"]:
                cuenta["estrellas"] += 1
                debil = max(debil, float(mag))
                px, py = proyectar(c, float(ar), float(dec))
                if math.hypot(px - x, py - y) > 0.12 or not en_tycho(estrellas, float(ar) * 15, float(dec), float(mag)):
                    print("estrella", ar, dec, mag, x, y, "proyectada en", px, py)
                    cuenta["estrellas_fuera"] += 1
            for ar, dec, nombre, x, y in c["objetos"]:
                cuenta["objetos"] += 1
                px, py = proyectar(c, float(ar), float(dec))
                lugar = (milesimas(float(ar) * 15), milesimas(float(dec)), nombre)
                if math.hypot(px - x, py - y) > 0.12 or lugar not in objetos:
                    print("objeto", lugar, x, y, "proyectado en", px, py)
                    cuenta["objetos_fuera"] += 1
    for k, v in cuenta.items():
        print(k, v)
    print("estrella_mas_debil", debil)
    for p in paginas:
        print("pagina", p["ancho"], p["desborde"], p["clase"], "%.2f" % p["menor"])


def revisar_resumen(pagina):
    with open(pagina, encoding="utf-8") as f:
        magnitudes = [float(m) for m in re.findall(r'<tr data-magnitud="([^"]+)"', f.read())]
    print("resumen_ordenado", int(len(magnitudes) > 1 and magnitudes == sorted(magnitudes)))


def main():
    if sys.argv[1] == "--preparar":
        pagina_para_medir(sys.argv[2], sys.argv[3], MEDIR)
        return
    if sys.argv[1] == "--estrecha":
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write(ESTRECHA % html.escape(sys.argv[2]))
        return
    if sys.argv[1] == "--svgs":
        revisar_archivos_svg(sys.argv[2])
        return
    pagina, dom, captura, datos = sys.argv[1:5]
    ET.parse(pagina)
    revisar_resumen(pagina)
    revisar_medidas(sys.argv[5:], datos)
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
    except (ET.ParseError, AssertionError, OSError, zlib.error, ValueError, AttributeError, KeyError) as e:
        print("error", e)
        sys.exit(1)
