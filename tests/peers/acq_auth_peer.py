#!/usr/bin/python3
"""HTTP server for the acquisition tests, on 127.0.0.1 only. Prints "PORT n".

  /ok       200 with the body "OK"
  /digest   Digest MD5 (qop auth); the password is checked on its Latin-1
            bytes, the way single-byte devices do
  /results  one line per Digest answer received: "good" or "bad"
  /big?size=N  N bytes (Content-Length N), written in 64 KiB pieces as the
            client takes them
  /sent     the bytes of the last /big answer that the client took, once
            that answer has ended ("running" before)
Stops on SIGTERM.
"""
import argparse
import hashlib
import http.server
import os
import re
import signal
import socketserver
import sys
import threading

REALM = "acq"
NONCE = "6a0c1f5e2d9b4c7a"
results = []
sent = ["none"]
lock = threading.Lock()


def md5(data):
    return hashlib.md5(data).hexdigest()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/ok":
            self.answer(200, b"OK")
        elif path == "/results":
            with lock:
                self.answer(200, ("\n".join(results) + "\n").encode())
        elif path == "/digest":
            self.digest()
        elif path == "/big":
            self.big(int(self.path.partition("size=")[2] or "0"))
        elif path == "/sent":
            with lock:
                self.answer(200, str(sent[0]).encode())
        else:
            self.answer(404, b"missing")

    def big(self, size):
        with lock:
            sent[0] = "running"
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        piece = bytes(range(256)) * 256
        total = 0
        try:
            while total < size:
                n = min(len(piece), size - total)
                self.wfile.write(piece[:n])
                total += n
        except (BrokenPipeError, ConnectionResetError, OSError):
            self.close_connection = True
        with lock:
            sent[0] = total

    def digest(self):
        auth = self.headers.get("Authorization", "")
        challenge = ("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE))
        if not auth.startswith("Digest "):
            self.answer(401, b"unauthorized", [challenge])
            return
        fields = dict(re.findall(r'(\w+)="?([^",]*)"?', auth[7:]))
        ha1 = md5(("%s:%s:" % (self.server.user, REALM)).encode("latin-1") + self.server.password.encode("latin-1"))
        ha2 = md5(("GET:%s" % fields.get("uri", "")).encode())
        if "qop" in fields:
            expected = md5(("%s:%s:%s:%s:%s:%s" % (ha1, fields.get("nonce"), fields.get("nc"), fields.get("cnonce"),
                                                   fields.get("qop"), ha2)).encode())
        else:
            expected = md5(("%s:%s:%s" % (ha1, fields.get("nonce"), ha2)).encode())
        good = fields.get("response") == expected and fields.get("username") == self.server.user
        with lock:
            results.append("good" if good else "bad")
        if good:
            self.answer(200, b"secret page")
        else:
            self.answer(401, b"unauthorized", [challenge])


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", default="admin")
    parser.add_argument("--password", default="p\u00e4ssw\u00f6rd")
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    server.user = args.user
    server.password = args.password
    signal.signal(signal.SIGTERM, lambda *a: os._exit(0))
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
