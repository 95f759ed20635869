"""What the browser tests' checkers share: a page with a measuring script
added before </body>, the JSON the script leaves in <pre id="medidas"> of the
DOM the browser dumped, and the pairs of text boxes that overlap."""
import html
import json
import re


def pagina_para_medir(pagina, salida, script):
    """Writes `salida`: the page `pagina` with `script` added before </body>."""
    with open(pagina, encoding="utf-8") as f:
        texto = f.read()
    with open(salida, "w", encoding="utf-8") as f:
        f.write(texto.replace("</body>", script + "</body>"))


def leer_medidas(dom):
    """The JSON of <pre id="medidas"> in the dumped DOM file `dom`."""
    with open(dom, encoding="utf-8") as f:
        texto = f.read()
    return json.loads(html.unescape(re.search(r'<pre id="medidas">(.*?)</pre>', texto, re.S).group(1)))


def solapes(textos):
    """How many pairs of boxes [texto, x, y, ancho, alto] overlap; each named."""
    n = 0
    for i in range(len(textos)):
        for j in range(i + 1, len(textos)):
            _, x0, y0, w0, h0 = textos[i]
            _, x1, y1, w1, h1 = textos[j]
            if x0 < x1 + w1 and x1 < x0 + w0 and y0 < y1 + h1 and y1 < y0 + h0:
                print("solapan", repr(textos[i][0]), repr(textos[j][0]))
                n += 1
    return n
