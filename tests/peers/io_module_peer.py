#!/usr/bin/python3
"""Fake HTTP IO modules for the device tests, on 127.0.0.1 only.

Prints "PORT n" once listening, then "REQ <method> <path?query> <body>" for
every request it receives.

--kind ipx800: GET /api/xdevices.json without a query answers --status with
  --body; with a query (a switching command) it answers --switch-status.
--kind adam: Basic authentication with --user/--password (401 otherwise);
  GET /digitaloutput/all/value and /digitalinput/all/value answer the XML
  documents of --outputs and --inputs channels (root element --model); a form
  POST "DOn=v" to either path sets the value it serves and answers
  --switch-status. --broken-input answers the input document cut short.
--cert/--key: serve HTTPS with that certificate and key.
Stops on SIGTERM.
"""
import argparse
import base64
import os
import signal
import ssl
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--kind", choices=["ipx800", "adam"], default="ipx800")
parser.add_argument("--status", type=int, default=200)
parser.add_argument("--body", default='{"product":"IPX800_V4","status":"Success"}')
parser.add_argument("--switch-status", type=int, default=200)
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--model", default="ADAM-6050")
parser.add_argument("--outputs", type=int, default=4)
parser.add_argument("--inputs", type=int, default=4)
parser.add_argument("--broken-input", action="store_true")
parser.add_argument("--cert")
parser.add_argument("--key")
args = parser.parse_args()

LOCK = threading.Lock()
VALUES = {}
for n in range(args.outputs):
    VALUES["DO%d" % n] = 0
for n in range(args.inputs):
    VALUES["DI%d" % n] = n % 2


def say(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def adam_document(prefix, count):
    items = "".join("<%s><ID>%d</ID><VALUE>%d</VALUE></%s>" % (prefix, n, VALUES["%s%d" % (prefix, n)], prefix)
                    for n in range(count))
    return '<?xml version="1.0" ?><%s status="OK">%s</%s>' % (args.model, items, args.model)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *_):
        pass

    def answer(self, status, body=b"", content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if status == 401:
            self.send_header("WWW-Authenticate", 'Basic realm="adam"')
        self.end_headers()
        self.wfile.write(body)

    def request_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length).decode("latin-1") if length > 0 else ""

    def authorised(self):
        expected = "Basic " + base64.b64encode(("%s:%s" % (args.user, args.password)).encode()).decode()
        return self.headers.get("Authorization", "") == expected

    def handle_any(self, method):
        body = self.request_body()
        say("REQ %s %s %s" % (method, self.path, body))
        path, _, query = self.path.partition("?")
        if args.kind == "ipx800":
            if path != "/api/xdevices.json":
                return self.answer(404, b"not found")
            if query:
                return self.answer(args.switch_status, b'{"status":"Success"}', "application/json")
            return self.answer(args.status, args.body.encode(), "application/json")
        if not self.authorised():
            return self.answer(401, b"authentication needed")
        documents = {"/digitaloutput/all/value": ("DO", args.outputs), "/digitalinput/all/value": ("DI", args.inputs)}
        if path not in documents:
            return self.answer(404, b"not found")
        if method == "POST":
            if self.headers.get("Content-Type", "") != "application/x-www-form-urlencoded":
                return self.answer(415, b"form expected")
            for key, value in urllib.parse.parse_qsl(body):
                if key in VALUES and value.isdigit():
                    VALUES[key] = int(value)
            return self.answer(args.switch_status, b"", "text/xml")
        prefix, count = documents[path]
        text = adam_document(prefix, count)
        if prefix == "DI" and args.broken_input:
            text = text[: len(text) // 2]
        return self.answer(200, text.encode(), "text/xml")

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")


def main():
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    say("PORT %d" % server.server_address[1])
    server.serve_forever()


main()
