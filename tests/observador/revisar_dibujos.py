#!/usr/bin/python3
"""The standalone drawings of visibilidad (the finder chart, the horizon
view) laid out by the browser in a frame 400 px wide, a phone's width.

  revisar_dibujos.py --preparar DIBUJO.svg PAGINA.html
      writes a page that shows DIBUJO.svg alone in a frame 400 by 900 px and,
      once loaded, leaves in <pre id="medidas"> (as JSON) the drawing's box
      and every text's box as the browser lays them out in the frame.
  revisar_dibujos.py DOM.html...
      reads each dumped DOM's measures and prints, one line each,
      "dibujo ANCHO_PX TEXTOS FUERA SOLAPES": the drawing's width in the
      frame, its texts, those that reach outside the frame's 400 px or the
      drawing's box, and the pairs of texts that overlap (each pair also
      named on a line "solapan ...").

Python's own JSON module and the shared helpers of tests/comun are the
independent tools here."""
import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
from medidas_navegador import leer_medidas, solapes  # noqa: E402

PAGINA = """<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="marco" src="%s" width="400" height="900" style="border:0"></iframe>
<script>
addEventListener("load", function () {
  var doc = document.getElementById("marco").contentDocument, svg = doc.documentElement;
  function caja(e) { var b = e.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; }
  var textos = [];
  doc.querySelectorAll("text").forEach(function (t) { textos.push([t.textContent].concat(caja(t))); });
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = JSON.stringify({dibujo: caja(svg), textos: textos});
  document.body.appendChild(pre);
});
</script>
</body></html>
"""

ANCHO_MARCO = 400


def revisar(dom):
    m = leer_medidas(dom)
    x, y, ancho, alto = m["dibujo"]
    fuera = 0
    for t, tx, ty, tw, th in m["textos"]:
        if tx < max(0, x) - 0.5 or tx + tw > min(ANCHO_MARCO, x + ancho) + 0.5 or ty < y - 0.5 \
                or ty + th > y + alto + 0.5:
            print("fuera", repr(t), tx, ty, tw, th)
            fuera += 1
    print("dibujo %.1f %d %d %d" % (ancho, len(m["textos"]), fuera, solapes(m["textos"])))


def main():
    if sys.argv[1] == "--preparar":
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write(PAGINA % html.escape(sys.argv[2]))
        return
    for dom in sys.argv[1:]:
        revisar(dom)


if __name__ == "__main__":
    main()
