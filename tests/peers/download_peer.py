#!/usr/bin/python3
"""HTTP/HTTPS server for the file downloader's tests, on 127.0.0.1.

Usage: download_peer.py [--cert cert.pem --key key.pem]
Prints "PORT n" once listening; stops on SIGTERM.

Paths:
  /data?size=N       N bytes (byte i = i % 251); "Range: bytes=K-" gives 206 from byte K
  /headers           200, body: the request's Range, Authorization and User-Agent, one "Name: value" line
                     each ("-" when absent)
  /notfound          404 with a short body
  /redirect          302 to /data?size=10
  /attachment?name=X 200 with "Content-Disposition: attachment; filename=X"
  /basic             401 with a Basic challenge unless Basic credentials came; then as /headers
  /digest            401 with a Digest challenge (user u, password p), then as /headers
  /stall-headers     reads the request, never answers
  /stall-body?size=N 200 with Content-Length N, sends 1000 bytes, then nothing
  /trickle?size=N    200 with Content-Length N, sends 1000 bytes, then 100 bytes every 100 ms
"""
import hashlib
import signal
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

STALL_SECONDS = 60
REALM = "downloads"
NONCE = "a1b2c3d4e5f6"


def pattern(start, end):
    return bytes(i % 251 for i in range(start, end))


def parse_digest(header):
    fields = {}
    for item in header[len("Digest "):].split(","):
        if "=" in item:
            k, v = item.strip().split("=", 1)
            fields[k.strip()] = v.strip().strip('"')
    return fields


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def headers_body(self):
        lines = []
        for name in ("Range", "Authorization", "User-Agent"):
            lines.append("%s: %s" % (name, self.headers.get(name, "-")))
        return ("\n".join(lines) + "\n").encode()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        path = url.path
        if path == "/data":
            size = int(query.get("size", "0"))
            rng = self.headers.get("Range")
            if rng and rng.startswith("bytes=") and rng.endswith("-"):
                start = int(rng[6:-1])
                self.send_body(206, pattern(start, size),
                               [("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))])
            else:
                self.send_body(200, pattern(0, size))
        elif path == "/headers":
            self.send_body(200, self.headers_body())
        elif path == "/notfound":
            self.send_body(404, b"missing")
        elif path == "/redirect":
            self.send_body(302, b"", [("Location", "/data?size=10")])
        elif path == "/attachment":
            name = query.get("name", "")
            self.send_body(200, b"x", [("Content-Disposition", "attachment; filename=" + name)])
        elif path == "/basic":
            if self.headers.get("Authorization", "").startswith("Basic "):
                self.send_body(200, self.headers_body())
            else:
                self.send_body(401, b"", [("WWW-Authenticate", 'Basic realm="%s"' % REALM)])
        elif path == "/digest":
            auth = self.headers.get("Authorization", "")
            if auth.startswith("Digest "):
                f = parse_digest(auth)
                ha1 = hashlib.md5(("u:%s:p" % REALM).encode()).hexdigest()
                ha2 = hashlib.md5(("GET:%s" % f.get("uri", "")).encode()).hexdigest()
                if "qop" in f:
                    expect = hashlib.md5(("%s:%s:%s:%s:%s:%s" % (ha1, NONCE, f.get("nc"), f.get("cnonce"),
                                                                f.get("qop"), ha2)).encode()).hexdigest()
                else:
                    expect = hashlib.md5(("%s:%s:%s" % (ha1, NONCE, ha2)).encode()).hexdigest()
                if f.get("response") == expect:
                    self.send_body(200, self.headers_body())
                    return
            self.send_body(401, b"", [("WWW-Authenticate",
                                       'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE))])
        elif path == "/stall-headers":
            time.sleep(STALL_SECONDS)
            self.close_connection = True
        elif path == "/stall-body":
            size = int(query.get("size", "100000"))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.write(pattern(0, 1000))
            self.wfile.flush()
            time.sleep(STALL_SECONDS)
            self.close_connection = True
        elif path == "/trickle":
            size = int(query.get("size", "100000"))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            sent = min(1000, size)
            self.wfile.write(pattern(0, sent))
            self.wfile.flush()
            try:
                while sent < size:
                    time.sleep(0.1)
                    step = min(100, size - sent)
                    self.wfile.write(pattern(sent, sent + step))
                    self.wfile.flush()
                    sent += step
            except OSError:
                pass
            self.close_connection = True
        else:
            self.send_body(404, b"unknown")


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def main():
    args = sys.argv[1:]
    cert = key = None
    if "--cert" in args:
        cert = args[args.index("--cert") + 1]
        key = args[args.index("--key") + 1]
    server = Server(("127.0.0.1", 0), Handler)
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
