#!/usr/bin/python3
"""Fake Foxstream analysis server for the access tests, on 127.0.0.1 only.

Prints "PORT n" once listening, then "CONNECT tcp" for every connection and
"MSG <text>" for every message a client sends (messages are XML elements
ending with "/>"). Answers as the server does:
  auth        ok answer, or an answer with type="error" when user/pass differ
              from --user/--password (entities decoded); nothing with --silent-auth
  replay      create: an answer with session="--session"; get: one answer
              "<fox type=\"replay\" ...>...</fox>" sent in two writes, up to
              --replay-answers answers, then silence; close: no answer
  live        --live-answers answers, then silence (--live-close: the connection closes);
              with --live-jpeg one answer holding that many pictures of the JPEG file, 40 ms apart
  ping        a pong answer; the --alarm-at'th ping gets the --alarm answer instead;
              nothing at all with --silent-pings
  config      the --cameras answer (with --split-config in two writes 50 ms apart)
  info        the --info answer
With --http it also serves the server's HTTP interface on --http-port (0: any;
prints "HTTP n"): POST /api/auth.php answers --auth-status and prints "AUTHFORM ok"
or "AUTHFORM bad" as the form's decoded user and pass match --user/--password; GET
/api/system_info.php answers --system-info-status with --system-info-body;
every connection prints "CONNECT http", every request "HTTP <method> <path and query>".
Stops on SIGTERM.
"""
import argparse
import base64
import html
import http.server
import urllib.parse
import re
import os
import signal
import socket
import sys
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--user", default="operator")
parser.add_argument("--password", default="")
parser.add_argument("--silent-auth", action="store_true")
parser.add_argument("--session", default="S42")
parser.add_argument("--replay-answers", type=int, default=1000)
parser.add_argument("--live-answers", type=int, default=3)
parser.add_argument("--live-close", action="store_true")
parser.add_argument("--alarm-at", type=int, default=0)
parser.add_argument("--alarm", default='<fox type="alarm" id="7"><event camid="2"/></fox>')
parser.add_argument("--live-jpeg", default="")
parser.add_argument("--silent-pings", action="store_true")
parser.add_argument("--cameras", default='<fox type="config" id="1"><camera camid="1" name="Gate"/></fox>')
parser.add_argument("--split-config", action="store_true")
parser.add_argument("--info", default='<fox type="info" id="1"><module name="FoxXml" version="2"/></fox>')
parser.add_argument("--http", action="store_true")
parser.add_argument("--http-port", type=int, default=0)
parser.add_argument("--auth-status", type=int, default=200)
parser.add_argument("--system-info-status", type=int, default=200)
parser.add_argument("--system-info-body", default='{"FoxBox": "1.4", "serial": "X1", "Hardware": "2"}')
args = parser.parse_args()

LOCK = threading.Lock()
PICTURE = ""
if args.live_jpeg:
    with open(args.live_jpeg, "rb") as f:
        PICTURE = base64.b64encode(f.read()).decode("ascii")


def say(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def attribute(message, name):
    m = re.search(r'\s' + name + r'="([^"]*)"', message)
    return html.unescape(m.group(1)) if m else None


def serve(conn):
    pending = b""
    replays = 0
    lives = 0
    pings = 0
    try:
        while True:
            data = conn.recv(65536)
            if not data:
                return
            pending += data
            while True:
                end = pending.find(b"/>")
                if end < 0:
                    break
                message = pending[:end + 2].decode("latin-1")
                pending = pending[end + 2:]
                say("MSG " + message)
                kind = attribute(message, "type")
                if kind == "auth":
                    if args.silent_auth:
                        continue
                    if attribute(message, "user") == args.user and attribute(message, "pass") == args.password:
                        conn.sendall(b'<fox type="auth" result="ok"></fox>')
                    else:
                        conn.sendall(b'<fox type="error" reason="auth"></fox>')
                elif kind == "replay":
                    mode = attribute(message, "sessionmode")
                    if mode == "create":
                        conn.sendall(('<fox type="replay" id="1" session="%s"></fox>' % args.session).encode())
                    elif mode == "get":
                        replays += 1
                        if replays > args.replay_answers:
                            continue
                        conn.sendall(b'<fox type="replay" id="2"><frame n="%d">' % replays)
                        time.sleep(0.02)
                        conn.sendall(b"</frame></fox>")
                elif kind == "live":
                    if PICTURE:
                        # One answer lasting the whole stream, a picture per image element.
                        conn.sendall(b'<fox type="live">')
                        for i in range(args.live_answers):
                            at = int(time.time() * 1000)
                            conn.sendall(('<image timestamp="%d" timestamp_ms="%d"><data>%s</data></image>'
                                          % (at // 1000, at % 1000, PICTURE)).encode())
                            time.sleep(0.04)
                        conn.sendall(b'</fox>')
                    for i in range(0 if PICTURE else args.live_answers):
                        conn.sendall(b'<fox type="live"><frame n="%d"/></fox>' % (i + 1))
                        time.sleep(0.02)
                    if args.live_close:
                        conn.shutdown(socket.SHUT_RDWR)
                        return
                elif kind == "config":
                    answer = args.cameras.encode("utf-8")
                    if args.split_config:
                        half = len(answer) // 2
                        conn.sendall(answer[:half])
                        time.sleep(0.05)
                        conn.sendall(answer[half:])
                    else:
                        conn.sendall(answer)
                elif kind == "info":
                    conn.sendall(args.info.encode("utf-8"))
                elif kind == "ping":
                    pings += 1
                    if args.silent_pings:
                        continue
                    if pings == args.alarm_at:
                        conn.sendall(args.alarm.encode("utf-8"))
                    else:
                        conn.sendall(b'<fox type="pong"></fox>')
    except OSError:
        pass
    finally:
        conn.close()


class HttpInterface(http.server.BaseHTTPRequestHandler):
    def log_message(self, *_):
        pass

    def setup(self):
        say("CONNECT http")
        super().setup()

    def answer(self, status, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        say("HTTP POST " + self.path)
        length = int(self.headers.get("Content-Length", "0"))
        form = urllib.parse.parse_qs(self.rfile.read(length).decode("latin-1"), keep_blank_values=True)
        if self.path.startswith("/api/auth.php"):
            user = form.get("user", [None])[0]
            password = form.get("pass", [None])[0]
            say("AUTHFORM " + ("ok" if user == args.user and password == args.password else "bad"))
            self.answer(args.auth_status, '{"result": "ok"}')
        else:
            self.answer(404, "{}")

    def do_GET(self):
        say("HTTP GET " + self.path)
        if self.path.startswith("/api/system_info.php"):
            self.answer(args.system_info_status, args.system_info_body)
        else:
            self.answer(404, "{}")


def start_http():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.http_port), HttpInterface)
    say("HTTP %d" % server.server_address[1])
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    if args.http:
        start_http()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(8)
    say("PORT %d" % server.getsockname()[1])
    while True:
        conn, _ = server.accept()
        say("CONNECT tcp")
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
