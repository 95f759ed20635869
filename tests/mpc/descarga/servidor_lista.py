#!/usr/bin/python3
"""A small HTTP server on 127.0.0.1 for the download tests of importar_mpc.

    servidor_lista.py LISTA

Listens on a free port of 127.0.0.1, prints the port on one line of
standard output, and serves until killed. Paths:
  /buena        LISTA, with a Last-Modified of 2026-01-03 12:00:00 GMT; an
                If-Modified-Since not before that answers 304
  /no-existe    404
  /html         an HTML page with status 200
  /cortada      LISTA's first 250 bytes under a Content-Length of the whole
                LISTA, then the connection closed
  /media-linea  LISTA cut in the middle of its last line, with a matching
                Content-Length
  /lenta        the headers, then nothing for 60 seconds
  /enorme       LISTA repeated to 33 MiB, past importar_mpc's cap of 32 MiB
  /a-archivo    a redirect to file:///etc/passwd
  /a-buena      a redirect to /buena
  /sin-largo    LISTA's first two lines, without Content-Length, then the
                connection closed
  /troceada     LISTA in the chunked encoding, with /buena's Last-Modified
  /vieja        LISTA with every epoch of 2019
  /pocos        LISTA's first line
  /futura       LISTA with a Last-Modified of 2099-01-01 00:00:00 GMT
"""

import email.utils
import http.server
import sys
import time

MODIFICADA = email.utils.formatdate(1767441600, usegmt=True)  # 2026-01-03 12:00:00 GMT
FUTURA = email.utils.formatdate(4070908800, usegmt=True)  # 2099-01-01 00:00:00 GMT


class Manejador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responder(self, estado, cuerpo, tipo="text/plain", largo=None, cabeceras=()):
        self.send_response(estado)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(cuerpo) if largo is None else largo))
        for nombre, valor in cabeceras:
            self.send_header(nombre, valor)
        self.end_headers()
        self.wfile.write(cuerpo)
        self.wfile.flush()

    def do_GET(self):
        lista = self.server.lista
        if self.path == "/buena":
            desde = self.headers.get("If-Modified-Since")
            if desde and email.utils.parsedate_to_datetime(desde).timestamp() >= 1767441600:
                self.send_response(304)
                self.send_header("Last-Modified", MODIFICADA)
                self.end_headers()
                return
            self.responder(200, lista, cabeceras=[("Last-Modified", MODIFICADA)])
        elif self.path == "/html":
            self.responder(200, b"<!DOCTYPE html>\n<html><body>Mantenimiento</body></html>\n",
                           tipo="text/html")
        elif self.path == "/cortada":
            self.responder(200, lista[:250], largo=len(lista))
            self.close_connection = True
        elif self.path == "/media-linea":
            self.responder(200, lista[:-40])
        elif self.path == "/lenta":
            self.send_response(200)
            self.send_header("Content-Length", str(len(lista)))
            self.end_headers()
            self.wfile.flush()
            time.sleep(60)
        elif self.path == "/enorme":
            total = 33 << 20
            self.send_response(200)
            self.send_header("Content-Length", str(total))
            self.end_headers()
            trozo = lista * (65536 // len(lista) + 1)
            enviados = 0
            try:
                while enviados < total:
                    parte = trozo[:total - enviados]
                    self.wfile.write(parte)
                    enviados += len(parte)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif self.path == "/sin-largo":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"".join(lista.splitlines(keepends=True)[:2]))
            self.wfile.flush()
            self.close_connection = True
        elif self.path == "/troceada":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Last-Modified", MODIFICADA)
            self.end_headers()
            for trozo in lista.splitlines(keepends=True):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(trozo), trozo))
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
        elif self.path == "/vieja":
            self.responder(200, lista.replace(b"  2026", b"  2019"))
        elif self.path == "/pocos":
            self.responder(200, lista.splitlines(keepends=True)[0])
        elif self.path == "/futura":
            self.responder(200, lista, cabeceras=[("Last-Modified", FUTURA)])
        elif self.path in ("/a-archivo", "/a-buena"):
            self.send_response(302)
            self.send_header("Location", "file:///etc/passwd" if self.path == "/a-archivo"
                             else "/buena")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.responder(404, b"no existe\n")


def main():
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
    servidor.daemon_threads = True
    with open(sys.argv[1], "rb") as f:
        servidor.lista = f.read()
    print(servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
