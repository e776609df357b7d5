#!/usr/bin/python3
"""Tile server for the map tests, on 127.0.0.1.

Usage: tile_server.py [--cert cert.pem --key key.pem] [--latency-ms N]
Prints "PORT n" once listening; stops on SIGTERM.

Tiles (256x256 PNG made here; the colour carries the tile numbers:
red = column % 256, green = row % 256, blue = 10 for default tiles and 200
for satellite tiles, which are served under .jpg and recognised from the bytes):
  /service/tiles/default/{z}/{x}/{y}.png
  /service/tiles/satellite/{z}/{x}/{y}.jpg
Tiles beyond the world's edge (column or row not below 2^z) answer 404.
Answers carry "Cache-Control: public, max-age=86400" so that a disk cache keeps them.

Control (not logged):
  /control/log               every tile request so far, one "path<TAB>User-Agent" line each
  /control/concurrency       the most tile requests that were in progress at once
  /control/reset             forgets the log and every script below
  /control/fail?tile=z/x/y&code=N   that tile answers HTTP N
  /control/garbage?tile=z/x/y      that tile answers 200 with bytes that are no picture
  /control/big?tile=z/x/y&size=N   that tile answers 200 with N bytes (a PNG followed by padding)
  /control/delay?ms=N        every tile answer waits N ms first
  /control/stall?tile=z/x/y  that tile sends its headers and a few body bytes, then nothing more
"""
import argparse
import signal
import ssl
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TILE = 256
LOCK = threading.Lock()
STATE = {"log": [], "fail": {}, "garbage": set(), "big": {}, "stall": set(), "delay": 0.0, "inflight": 0,
         "maxinflight": 0}
STOP = threading.Event()
PNG_CACHE = {}


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgb) * width
    raw = row * height
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def tile_png(x, y, satellite):
    key = (x % 256, y % 256, satellite)
    with LOCK:
        if key not in PNG_CACHE:
            PNG_CACHE[key] = png(TILE, TILE, (key[0], key[1], 200 if satellite else 10))
        return PNG_CACHE[key]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, content_type="application/octet-stream", cacheable=False):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if cacheable:
            self.send_header("Cache-Control", "public, max-age=86400")
            self.send_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT")
        self.end_headers()
        self.wfile.write(body)

    def control(self, name, query):
        def one(key, default=""):
            return query.get(key, [default])[0]

        with LOCK:
            if name == "concurrency":
                body = b"%d\n" % STATE["maxinflight"]
            elif name == "log":
                text = "".join("%s\t%s\n" % entry for entry in STATE["log"])
                body = text.encode()
            else:
                if name == "reset":
                    STATE.update(log=[], fail={}, garbage=set(), big={}, stall=set(), delay=0.0, maxinflight=0)
                elif name == "fail":
                    STATE["fail"][one("tile")] = int(one("code", "404"))
                elif name == "garbage":
                    STATE["garbage"].add(one("tile"))
                elif name == "stall":
                    STATE["stall"].add(one("tile"))
                elif name == "big":
                    STATE["big"][one("tile")] = int(one("size", "0"))
                elif name == "delay":
                    STATE["delay"] = int(one("ms", "0")) / 1000.0
                body = b"ok\n"
        self.send_body(200, body, "text/plain")

    def do_GET(self):
        parsed = urllib.parse.urlparse(self.path)
        parts = parsed.path.strip("/").split("/")
        if len(parts) == 2 and parts[0] == "control":
            self.control(parts[1], urllib.parse.parse_qs(parsed.query))
            return
        with LOCK:
            STATE["log"].append((parsed.path, self.headers.get("User-Agent", "-")))
            delay = STATE["delay"]
            STATE["inflight"] += 1
            STATE["maxinflight"] = max(STATE["maxinflight"], STATE["inflight"])
        try:
            self.tile(parts, delay)
        finally:
            with LOCK:
                STATE["inflight"] -= 1

    def tile(self, parts, delay):
        if delay > 0:
            time.sleep(delay)
        if len(parts) != 6 or parts[:2] != ["service", "tiles"] or parts[2] not in ("default", "satellite"):
            self.send_body(404, b"not found\n", "text/plain")
            return
        satellite = parts[2] == "satellite"
        name, _, ext = parts[5].partition(".")
        if ext != ("jpg" if satellite else "png"):
            self.send_body(404, b"not found\n", "text/plain")
            return
        try:
            z, x, y = int(parts[3]), int(parts[4]), int(name)
        except ValueError:
            self.send_body(404, b"not found\n", "text/plain")
            return
        if not (0 <= x < 2 ** z and 0 <= y < 2 ** z):
            # Beyond the world's edge, as a tile service answers it.
            self.send_body(404, b"no such tile\n", "text/plain")
            return
        key = "%d/%d/%d" % (z, x, y)
        with LOCK:
            code = STATE["fail"].get(key)
            garbage = key in STATE["garbage"]
            big = STATE["big"].get(key)
            stall = key in STATE["stall"]
        if stall:
            body = tile_png(x, y, satellite)
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[:16])
            self.wfile.flush()
            STOP.wait(600)
            return
        if code:
            self.send_body(code, b"scripted failure\n", "text/plain")
        elif garbage:
            self.send_body(200, b"this is not a picture\n" * 20, "image/png", True)
        elif big:
            body = tile_png(x, y, satellite)
            self.send_body(200, body + b"\x00" * max(0, big - len(body)), "image/png", True)
        else:
            self.send_body(200, tile_png(x, y, satellite), "image/jpeg" if satellite else "image/png", True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--latency-ms", type=int, default=0)
    args = parser.parse_args()
    STATE["delay"] = args.latency_ms / 1000.0
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
