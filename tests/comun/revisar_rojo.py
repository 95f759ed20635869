#!/usr/bin/env python3
"""Checks a page in its red night theme as a browser rendered it.

    revisar_rojo.py --preparar PAGINA.html MEDIR.html
    revisar_rojo.py MEDIDAS.html

The first form writes MEDIR.html, the page with MEDIR (below) added. The
second reads MEDIDAS.html, the DOM the browser dumped of MEDIR.html opened
with #rojo, and prints "clase CLASS", the class of the page's root (or -);
"textos N", the texts of the page's drawings; and "textos_con_trazo N",
those the browser draws with an outline (a computed stroke other than
none), each kind named before it on a line "trazo CLASS:STROKE".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from medidas_navegador import leer_medidas, pagina_para_medir  # noqa: E402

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


def main():
    if sys.argv[1] == "--preparar":
        pagina_para_medir(sys.argv[2], sys.argv[3], MEDIR)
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
