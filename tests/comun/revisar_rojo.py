#!/usr/bin/env python3
"""Checks a page in its red night theme as a browser rendered it.

    revisar_rojo.py --preparar PAGINA.html MEDIR.html
    revisar_rojo.py MEDIDAS.html
    revisar_rojo.py --captura CAPTURA.png

The first form writes MEDIR.html, the page with MEDIR (below) added. The
second reads MEDIDAS.html, the DOM the browser dumped of MEDIR.html opened
with #rojo, and prints "clase CLASS", the class of the page's root (or -);
"textos N", the texts of the page's drawings; and "textos_con_trazo N",
those the browser draws with an outline (a computed stroke other than
none), each kind named before it on a line "trazo CLASS:STROKE".

The third reads a screenshot of the page in red and prints "pixeles N" and
"ajenos N", the pixels of another colour than a red, a dark grey or black,
the commonest of them first on lines "ajeno R,G,B COUNT X,Y" (the first
such pixel). A red is a colour whose red exceeds both green and blue by 24
or more, green and blue within 24 of each other (so light reds and the
blends of red with black pass, a blue or a green does not); a dark grey
has no channel above 0x60 and none more than 24 from another.
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from medidas_navegador import leer_medidas, pagina_para_medir, pixeles_png  # noqa: E402

# Run in the page before its DOM is dumped: the root's class and the
# computed stroke of every text of its drawings, as JSON in
# <pre id="medidas">.
MEDIR = """<script>
addEventListener("load", function () {
  var textos = [];
  document.querySelectorAll("svg text").forEach(function (t) {
    textos.push([t.getAttribute("class") || "-", getComputedStyle(t).stroke]);
  });
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = JSON.stringify({clase: document.documentElement.className || "-",
                                    textos: textos});
  document.body.appendChild(pre);
});
</script>
"""


def de_noche(r, g, b):
    """A red, a dark grey or black."""
    if abs(g - b) > 24:
        return False
    if r - max(g, b) >= 24:
        return True
    return max(r, g, b) <= 0x60 and max(r, g, b) - min(r, g, b) <= 24


def revisar_captura(ruta):
    with open(ruta, "rb") as f:
        ancho, alto, bpp, filas = pixeles_png(f.read())
    ajenos, primero = collections.Counter(), {}
    for y, fila in enumerate(filas):
        for x in range(ancho):
            c = (fila[x * bpp], fila[x * bpp + 1], fila[x * bpp + 2])
            if not de_noche(*c):
                ajenos[c] += 1
                primero.setdefault(c, (x, y))
    for c, n in ajenos.most_common(10):
        print("ajeno %d,%d,%d %d %d,%d" % (c + (n,) + primero[c]))
    print("pixeles", ancho * alto)
    print("ajenos", sum(ajenos.values()))


def main():
    if sys.argv[1] == "--preparar":
        pagina_para_medir(sys.argv[2], sys.argv[3], MEDIR)
        return
    if sys.argv[1] == "--captura":
        revisar_captura(sys.argv[2])
        return
    m = leer_medidas(sys.argv[1])
    print("clase", m["clase"])
    print("textos", len(m["textos"]))
    con_trazo = [(c, s) for c, s in m["textos"] if s != "none"]
    for c, s in sorted(set(con_trazo)):
        print("trazo", c.replace(" ", ".") + ":" + s.replace(" ", ""))
    print("textos_con_trazo", len(con_trazo))


if __name__ == "__main__":
    main()
