#!/usr/bin/env python3
"""Checks the season's page as a browser lays it out.

revisar_temporada.py --preparar PAGINA MEDIR
    writes MEDIR: PAGINA with a script that, once laid out, writes the boxes
    of every calendar's texts and of the calendar itself as JSON in
    <pre id="medidas">.
revisar_temporada.py MEDIDAS
    reads the DOM the browser dumped of MEDIR and prints "calendarios N",
    "textos N", "solapes N" (pairs of texts of one calendar whose boxes
    overlap) and "fuera N" (texts not wholly inside their calendar).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
from medidas_navegador import leer_medidas, pagina_para_medir, solapes  # noqa: E402

MEDIR = """<script>
window.addEventListener("load", function () {
  var calendarios = [];
  document.querySelectorAll("section.cometa svg").forEach(function (svg) {
    var caja = svg.getBoundingClientRect();
    var c = {caja: [caja.left, caja.top, caja.width, caja.height], textos: []};
    svg.querySelectorAll("text").forEach(function (t) {
      var b = t.getBoundingClientRect();
      c.textos.push([t.textContent, b.left, b.top, b.width, b.height]);
    });
    calendarios.push(c);
  });
  var pre = document.createElement("pre");
  pre.id = "medidas";
  pre.textContent = JSON.stringify(calendarios);
  document.body.appendChild(pre);
});
</script>
"""


def fuera(caja, textos):
    x, y, w, h = caja
    n = 0
    for t, tx, ty, tw, th in textos:
        if tx < x - 0.5 or ty < y - 0.5 or tx + tw > x + w + 0.5 or ty + th > y + h + 0.5:
            print("fuera", repr(t), tx, ty, tw, th, "de", caja)
            n += 1
    return n


def main():
    if sys.argv[1] == "--preparar":
        pagina_para_medir(sys.argv[2], sys.argv[3], MEDIR)
        return
    calendarios = leer_medidas(sys.argv[1])
    print("calendarios", len(calendarios))
    print("textos", sum(len(c["textos"]) for c in calendarios))
    print("solapes", sum(solapes(c["textos"]) for c in calendarios))
    print("fuera", sum(fuera(c["caja"], c["textos"]) for c in calendarios))


main()
