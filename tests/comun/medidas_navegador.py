"""What the browser tests' checkers share: a page with a measuring script
added before </body>, the JSON the script leaves in <pre id="medidas"> of the
DOM the browser dumped, the pairs of text boxes that overlap, and the pixels
of a screenshot."""
import html
import json
import re
import struct
import zlib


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


def pixeles_png(datos):
    """The width, height, bytes a pixel and rows of an 8-bit RGB or RGBA PNG."""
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
