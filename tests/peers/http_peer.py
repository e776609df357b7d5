#!/usr/bin/python3
"""Small HTTP(S) server for the HTTP access tests, on 127.0.0.1 only.

Prints "PORT n" once listening. Paths:
  /echo            method, path, request headers in order and the body, as text
  /basic, /digest  need the credentials given by --user/--password (Basic / Digest MD5)
  /slow?ms=N       answers after N milliseconds
  /missing         404 with a body
  /type?ct=T       a short body with Content-Type T
  /jpeg            a small picture, image/jpeg; every request is counted
  /count?path=P    how many requests P has had
  /multipart       an endless multipart/x-mixed-replace stream (a part every 20 ms)
  /garbage         the same with image/jpeg parts of random bytes that never decode (a part every 100 ms)
  /via             a header whose value looks like a status line
  /bare            an answer without Content-Type
  /cookie          sets a cookie and echoes the Cookie header received
  /auths           the Authorization headers received so far, one per line
  /silent?ms=N     reads the request and sends nothing for N ms (default 60000)
  /headers-only?ms=N  multipart answer headers, then nothing for N ms
  /trickle?ms=N&count=M  a multipart stream of M parts, one every N ms, then the end
  /talkback        a device's audio input: reads the POST body as it streams in (no answer
                   until the client ends it); ?status=N answers N before the body instead;
                   ?auth=basic needs Basic credentials first; ?deaf=1 accepts and never reads
  /talkback-log    what /talkback received: "posts=n", the headers of the last POST
                   ("header=Name:value"), "body=" and the body bytes received so far

Scripted routes (the fake devices and recording servers of the driver tests):
  --fixture FILE   JSON list of routes loaded at start (see Route below)
  POST /_control/route   adds the JSON route of the body in front of the others
  POST /_control/reset   drops the routes added by control requests and the request log
                   (the fixtures' routes stay, their answer lists start again)
  POST /_control/latency every later scripted answer waits the body's milliseconds
                   first (0 switches it off; a reset keeps it)
  GET  /_control/log     JSON list of every request since the last reset:
                   method, path, query (raw), headers ([name, value] in order),
                   body (Latin-1 text), received_ms and ended_ms (wall clock, ms: when
                   the request line was read and when the answer's last write began or
                   it failed; null while it runs) and, for a "parts" route, the decoded parts
A route matches on "path" and, when given, "method" and "query" (the raw query,
exactly). It answers with "status", "headers" ({name: value}), "body" (text) or
"body_file", after "delay_ms" (a client that goes meanwhile gets nothing, and its
log entry ends then); "responses" (a list of such answers) answers in
turn, the last one repeating. "auth": "basic" or "digest" asks for --user and
--password first. "stall": true sends nothing (until the client goes). "params" (text) or
"params_file" answers a device parameter list: the "root.<group>..." lines of
the groups named in the request's "group" query item (comma-separated).
"chunked": true sends the body in chunks of "chunk_size" bytes (or cut at the
byte offsets of "cuts"), "chunk_delay_ms" apart (a client closing during a delay
ends the answer at once); with "gate": NAME the last chunk
waits (at most "gate_ms", 30 s) until POST /_control/release with body NAME; the request's log entry counts the chunks sent so far ("chunks_sent"). "multipart": {"boundary", "parts": [{"headers", "body" or "body_file",
"delay_ms"}], "repeat": bool, "end": bool} streams parts; a header value
"%FRAMETIME%" becomes the current time as "seconds,microseconds". "parts":
true answers "100 Continue", then reads an endless POST body whose parts begin
with the boundary parameter's own text, each with header lines, a Content-Length
and the payload, and logs each part (its headers and payload) as it arrives.
"form": {name: value} needs a form-encoded request body holding those items
(a site-directory log-in, say); any other body gets "form_refused" (an answer,
default status 401) in place of the route's answers.
"bosch_head": {...} answers a Bosch camera's PTZ pass-through command from a
head kept in the route (tests/peers/bosch_head.py).
"ranged": true serves the body as a file that a "Range: bytes=K-" request
resumes (206 with Content-Range from byte K); with "ignore_range": true it
answers 200 and the whole body to every request, with "range_start": N a 206
whose Content-Range starts at N whatever was asked. "disposition": NAME adds
"Content-Disposition: attachment; filename=NAME". "pace_bytes" and
"pace_ms" send the body in pieces of that size that far apart; "stall_after":
N sends N body bytes, then nothing (until the client goes).
"replay": {"frames": [files], "frame_ms", "step_us", "data": [{"after", "content_type",
"body"}]} answers a recording server's recorded video: a multipart stream of the
frames whose "X-FrameTime" starts at the request's "starttime" and moves
"step_us" per frame (back for "backward" or "rspeed"), live time without a
start; "framecount" frames then the end, else the frames over and over; each
"data" part follows the frame numbered "after" once, or each frame from it on
with "repeat": true. With "until_endtime": true a request's "endtime" ends the
stream at the first frame past it, as a recording server ends a played range.
  GET  /_control/replays the replay requests since the last reset, in order: id, start
                   ("seconds,microseconds" or null when live), seconds, microseconds,
                   speed (negative backward), backward, framecount, first_closest, endtime
                   (raw text or null), end_us, analyze_type (raw or null), analyze_stream_id
Stops on SIGTERM.
"""
import argparse
import base64
import hashlib
import json
import os
import select
import signal
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

import bosch_head

REALM = "tv-test"
# Set by POST /_control/latency: a slow server for every scripted answer.
LATENCY_MS = 0
NONCE = hashlib.md5(os.urandom(16)).hexdigest()
LOCK = threading.Lock()
COUNTS = {}
AUTHS = []
TALK = {"posts": 0, "headers": [], "body": bytearray()}
ROUTES = []
FIXTURE_ROUTES = []
REQUEST_LOG = []
# What each recorded-video request asked for (see replay_request).
REPLAY_LOG = []
# Named gates that hold the last chunk of a chunked answer until a test releases them.
GATES = {}
# Cap of one logged body or part: the log is for assertions, not storage.
MAX_LOGGED_BYTES = 1 << 20
# Cap of one part header line and of a part's length in the parts reader.
MAX_PART_LINE = 8192
MAX_PART_BYTES = 16 << 20
JPEG = bytes([0xFF, 0xD8, 0xFF, 0xE0]) + b"\x00\x10JFIF\x00" + bytes(200) + bytes([0xFF, 0xD9])


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def parse_digest(value):
    fields = {}
    rest = value[len("Digest "):]
    i = 0
    while i < len(rest):
        while i < len(rest) and rest[i] in " ,":
            i += 1
        eq = rest.find("=", i)
        if eq < 0:
            break
        key = rest[i:eq].strip()
        i = eq + 1
        if i < len(rest) and rest[i] == '"':
            i += 1
            out = []
            while i < len(rest) and rest[i] != '"':
                if rest[i] == "\\" and i + 1 < len(rest):
                    i += 1
                out.append(rest[i])
                i += 1
            i += 1
            fields[key] = "".join(out)
        else:
            end = rest.find(",", i)
            end = len(rest) if end < 0 else end
            fields[key] = rest[i:end].strip()
            i = end
    return fields


def latin1(data):
    return bytes(data[:MAX_LOGGED_BYTES]).decode("latin-1")


def find_route(method, path, query):
    with LOCK:
        for route in ROUTES + FIXTURE_ROUTES:
            if route.get("path") != path:
                continue
            if "method" in route and route["method"] != method:
                continue
            if "query" in route and route["query"] != query:
                continue
            return route
    return None


def form_matches(expected, body):
    # Byte for byte: the values, as every text of the control API, are bytes as Latin-1 characters.
    items = urllib.parse.parse_qs(body, keep_blank_values=True, encoding="latin-1")
    return all(items.get(name) == [value] for name, value in expected.items())


def next_answer(route):
    # Stateful routes answer their list in turn, the last one repeating.
    answers = route.get("responses")
    if not answers:
        return route
    with LOCK:
        index = route.setdefault("_next", 0)
        route["_next"] = min(index + 1, len(answers) - 1)
    return answers[index]


def body_of(answer):
    if "body_file" in answer:
        with open(answer["body_file"], "rb") as f:
            return f.read()
    return answer.get("body", "").encode("latin-1")


def parameter_lines(answer, query):
    # The lines of a full parameter list that belong to the asked groups.
    if "params_file" in answer:
        with open(answer["params_file"], "r", encoding="latin-1") as f:
            text = f.read()
    else:
        text = answer["params"]
    # Group names match without regard to case, as on the devices.
    groups = [g.lower() for g in urllib.parse.parse_qs(query).get("group", [""])[0].split(",") if g]
    out = []
    for line in text.splitlines():
        key = line.split("=", 1)[0].lower()
        if any(key == "root." + g or key.startswith("root." + g + ".") for g in groups):
            out.append(line)
    return ("\n".join(out) + "\n").encode("latin-1") if out else b""


def chunk_pieces(answer, payload):
    # "cuts" (byte offsets) splits the body where a test wants a record torn apart;
    # otherwise pieces of "chunk_size" bytes.
    if "cuts" in answer:
        bounds = sorted(set(int(c) for c in answer["cuts"] if 0 < int(c) < len(payload)))
        starts = [0] + bounds
        ends = bounds + [len(payload)]
        return [payload[a:b] for a, b in zip(starts, ends) if b > a]
    size = max(1, int(answer.get("chunk_size", 64)))
    return [payload[at:at + size] for at in range(0, len(payload), size)]


def client_gone_within(sock, seconds):
    """Waits up to seconds; True as soon as the client has closed its end (an
    answer that ends there logs the close's time, not that of a later write)."""
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        if isinstance(sock, ssl.SSLSocket):
            time.sleep(left)
            return False
        try:
            readable, _, _ = select.select([sock], [], [], left)
        except (OSError, ValueError):
            time.sleep(max(0.0, deadline - time.monotonic()))
            return False
        if not readable:
            return False
        try:
            data = sock.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT)
        except (BlockingIOError, InterruptedError):
            continue
        except OSError:
            return True
        if not data:
            return True
        # Bytes of a next request: nothing to learn until the delay is over.
        time.sleep(max(0.0, deadline - time.monotonic()))
        return False


def gate(name):
    with LOCK:
        return GATES.setdefault(name, threading.Event())


def now_ms():
    # Wall-clock milliseconds, the same clock for every request of the log.
    return int(time.time() * 1000)


def frame_time():
    now = time.time()
    return "%d,%06d" % (int(now), int((now - int(now)) * 1000000))


def replay_request(query):
    # A recording server's play request: "starttime=S,U", "speed=N" or
    # "rspeed=N", "backward", "framecount=N", "first_closest", "endtime".
    items = urllib.parse.parse_qs(query, keep_blank_values=True)

    def one(name, default=None):
        return items.get(name, [default])[0]

    start = one("starttime")
    seconds, microseconds = 0, 0
    if start is not None:
        head, _, tail = start.partition(",")
        seconds = int(head) if head.lstrip("-").isdigit() else 0
        microseconds = int(tail) if tail.isdigit() else 0
    speed = 1
    if one("speed", "").isdigit():
        speed = int(one("speed"))
    elif one("rspeed", "").isdigit():
        speed = -int(one("rspeed"))
    framecount = one("framecount", "")
    end = one("endtime")
    end_us = None
    if end is not None:
        head, _, tail = end.partition(",")
        if head.lstrip("-").isdigit():
            end_us = int(head) * 1000000 + (int(tail) if tail.isdigit() else 0)
    stream_id = one("analyze_stream_id", "")
    return {"id": one("id"), "start": start, "seconds": seconds, "microseconds": microseconds, "speed": speed,
            "backward": "backward" in items or speed < 0, "framecount": int(framecount) if framecount.isdigit() else 0,
            "first_closest": "first_closest" in items, "endtime": end, "end_us": end_us,
            "analyze_type": one("analyze_type"), "analyze_stream_id": int(stream_id) if stream_id.isdigit() else 0}


def replay_log_json():
    with LOCK:
        return json.dumps(REPLAY_LOG).encode("utf-8")


def reset_replays():
    with LOCK:
        del REPLAY_LOG[:]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TvPeer/1"

    def log_message(self, fmt, *args):
        pass

    def body_in(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def send(self, status, body=b"", ctype="text/plain", extra=()):
        self.send_response(status)
        if ctype is not None:
            self.send_header("Content-Type", ctype)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def authorized(self, path):
        auth = self.headers.get("Authorization")
        if auth:
            with LOCK:
                AUTHS.append(auth)
        user, password = self.server.user, self.server.password
        if path == "/basic":
            expected = "Basic " + base64.b64encode((user + ":" + password).encode()).decode()
            if auth == expected:
                return True
            self.send(401, b"denied", extra=[("WWW-Authenticate", 'Basic realm="%s"' % REALM)])
            return False
        if auth and auth.startswith("Digest "):
            f = parse_digest(auth)
            ha1 = md5("%s:%s:%s" % (user, REALM, password))
            ha2 = md5("%s:%s" % (self.command, f.get("uri", "")))
            expected = md5("%s:%s:%s:%s:%s:%s" % (ha1, NONCE, f.get("nc", ""), f.get("cnonce", ""),
                                                f.get("qop", ""), ha2))
            if f.get("username") == user and f.get("response") == expected:
                return True
        challenge = 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE)
        self.send(401, b"denied", extra=[("WWW-Authenticate", challenge)])
        return False

    def talkback_refusal(self):
        # The answer a /talkback request gets before its body, or None to go on.
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if "status" in query:
            return int(query["status"][0]), []
        if query.get("auth", [""])[0] == "basic":
            auth = self.headers.get("Authorization")
            if auth:
                with LOCK:
                    AUTHS.append(auth)
            expected = "Basic " + base64.b64encode((self.server.user + ":" + self.server.password).encode()).decode()
            if auth != expected:
                return 401, [("WWW-Authenticate", 'Basic realm="%s"' % REALM)]
        return None

    def handle_expect_100(self):
        url = urllib.parse.urlsplit(self.path)
        route = find_route(self.command, url.path, url.query)
        if route is not None and route.get("auth") and not self.route_authorized(route, quiet=True):
            self.close_connection = True
            self.ask_credentials(route)
            return False
        if url.path == "/talkback":
            refusal = self.talkback_refusal()
            if refusal:
                self.close_connection = True
                self.send(refusal[0], b"refused", extra=refusal[1])
                return False
        return BaseHTTPRequestHandler.handle_expect_100(self)

    def talkback(self, query):
        refusal = self.talkback_refusal()
        if refusal:
            self.close_connection = True
            self.send(refusal[0], b"refused", extra=refusal[1])
            return
        with LOCK:
            TALK["posts"] += 1
            TALK["headers"] = ["%s:%s" % (name, value) for name, value in self.headers.items()]
            TALK["body"] = bytearray()
        self.close_connection = True
        if query.get("deaf", [""])[0] == "1":
            # Takes the connection and reads nothing: the client's sends block.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            time.sleep(60)
            return
        # The body has no real end: read until the client goes.
        while True:
            try:
                data = self.rfile.read1(65536)
            except (OSError, ValueError):
                break
            if not data:
                break
            with LOCK:
                TALK["body"] += data

    def server_audio_output(self, path, query):
        # A recording server's audio output to a channel's speaker, read as
        # /talkback reads a device's audio input (its log is /talkback-log).
        if path != "/stream/audio_output":
            return False
        self.talkback(query)
        return True

    def route_authorized(self, route, quiet=False):
        kind = route.get("auth")
        auth = self.headers.get("Authorization")
        if kind == "basic":
            expected = "Basic " + base64.b64encode((self.server.user + ":" + self.server.password).encode()).decode()
            return auth == expected
        if kind == "digest" and auth and auth.startswith("Digest "):
            f = parse_digest(auth)
            ha1 = md5("%s:%s:%s" % (self.server.user, REALM, self.server.password))
            ha2 = md5("%s:%s" % (self.command, f.get("uri", "")))
            expected = md5("%s:%s:%s:%s:%s:%s" % (ha1, NONCE, f.get("nc", ""), f.get("cnonce", ""),
                                                f.get("qop", ""), ha2))
            return f.get("username") == self.server.user and f.get("response") == expected
        return kind not in ("basic", "digest")

    def ask_credentials(self, route):
        if route.get("auth") == "basic":
            challenge = 'Basic realm="%s"' % REALM
        else:
            challenge = 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE)
        self.send(401, b"denied", extra=[("WWW-Authenticate", challenge)])

    def control(self, path):
        body = self.body_in()
        if path == "/_control/route":
            route = json.loads(body.decode("utf-8"))
            with LOCK:
                ROUTES.insert(0, route)
            self.send(200, b"ok")
        elif path == "/_control/reset":
            with LOCK:
                del ROUTES[:]
                del REQUEST_LOG[:]
                for route in FIXTURE_ROUTES:
                    route.pop("_next", None)
                for held in GATES.values():
                    held.set()
                GATES.clear()
            reset_replays()
            self.send(200, b"ok")
        elif path == "/_control/latency":
            # Every later answer waits this long first (0 switches it off); a reset keeps it.
            global LATENCY_MS
            LATENCY_MS = int(body.decode("utf-8") or "0")
            self.send(200, b"ok")
        elif path == "/_control/release":
            gate(body.decode("utf-8")).set()
            self.send(200, b"ok")
        elif path == "/_control/replays":
            self.send(200, replay_log_json(), ctype="application/json")
        elif path == "/_control/log":
            with LOCK:
                text = json.dumps(REQUEST_LOG)
            self.send(200, text.encode("utf-8"), ctype="application/json")
        else:
            self.send(404, b"unknown control")

    def scripted(self, route, entry):
        if route.get("auth") and not self.route_authorized(route):
            self.body_in()
            self.ask_credentials(route)
            return
        if route.get("parts"):
            self.read_parts(entry)
            return
        entry["body"] = latin1(self.body_in())
        if "form" in route and not form_matches(route["form"], entry["body"]):
            refused = route.get("form_refused", {"status": 401})
            self.send(int(refused.get("status", 401)), body_of(refused), ctype="application/xml")
            return
        if "bosch_head" in route:
            with LOCK:
                payload = bosch_head.answer(route["bosch_head"], entry["query"])
            self.send(200, payload, ctype="text/xml")
            return
        answer = next_answer(route)
        if LATENCY_MS:
            time.sleep(LATENCY_MS / 1000.0)
        if answer.get("delay_ms") and not self.client_stays(int(answer["delay_ms"])):
            # The client went during the delay: nothing to answer; the log's
            # ended_ms tells when it went.
            self.close_connection = True
            return
        if answer.get("stall"):
            self.close_connection = True
            self.hold(int(answer.get("stall_ms", 60000)))
            return
        if "multipart" in answer:
            self.scripted_multipart(answer)
            return
        if "replay" in answer:
            self.scripted_replay(answer["replay"], entry["query"])
            return
        if answer.get("ranged"):
            self.ranged(answer)
            return
        status = int(answer.get("status", 200))
        headers = answer.get("headers", {})
        if "params" in answer or "params_file" in answer:
            payload = parameter_lines(answer, entry["query"])
        else:
            payload = body_of(answer)
        if answer.get("chunked"):
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            pieces = chunk_pieces(answer, payload)
            for index, piece in enumerate(pieces):
                if answer.get("gate") and index == len(pieces) - 1:
                    gate(answer["gate"]).wait(int(answer.get("gate_ms", 30000)) / 1000.0)
                # Counted before the write: a client may read the chunk before
                # this thread runs again, and must then see it counted.
                with LOCK:
                    entry["chunks_sent"] = entry.get("chunks_sent", 0) + 1
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                self.wfile.flush()
                if answer.get("chunk_delay_ms") and client_gone_within(self.connection,
                                                                       answer["chunk_delay_ms"] / 1000.0):
                    self.close_connection = True
                    return
            # Stamped before the last write, as the chunks are counted: the
            # client may send its next request before this thread runs again.
            with LOCK:
                entry["ended_ms"] = now_ms()
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
            return
        self.send_response(status)
        has_type = any(name.lower() == "content-type" for name in headers)
        if not has_type and "no_content_type" not in answer:
            self.send_header("Content-Type", "text/plain")
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(payload)))
        with LOCK:
            entry["ended_ms"] = now_ms()
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(payload)

    def ranged(self, answer):
        payload = body_of(answer)
        status, start = 200, 0
        asked = self.headers.get("Range") or ""
        if not answer.get("ignore_range") and asked.startswith("bytes=") and asked.endswith("-"):
            status, start = 206, int(asked[6:-1])
        if "range_start" in answer:
            status, start = 206, int(answer["range_start"])
        if start > len(payload):
            self.send(416, b"", extra=[("Content-Range", "bytes */%d" % len(payload))])
            return
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(payload) - 1, len(payload)))
        if "disposition" in answer:
            self.send_header("Content-Disposition", "attachment; filename=" + answer["disposition"])
        self.send_header("Content-Length", str(len(payload) - start))
        self.end_headers()
        body = payload[start:]
        limit = int(answer.get("stall_after", -1))
        if limit >= 0:
            body = body[:limit]
        piece = int(answer.get("pace_bytes", 0)) or len(body) or 1
        try:
            for at in range(0, len(body), piece):
                self.wfile.write(body[at:at + piece])
                self.wfile.flush()
                if answer.get("pace_ms"):
                    time.sleep(answer["pace_ms"] / 1000.0)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.close_connection = True
            return
        if limit >= 0:
            self.close_connection = True
            self.hold(int(answer.get("stall_ms", 60000)))

    def scripted_multipart(self, answer):
        plan = answer["multipart"]
        boundary = plan.get("boundary", "tvboundary")
        self.send_response(int(answer.get("status", 200)))
        self.send_header("Content-Type", plan.get("content_type", "multipart/x-mixed-replace;boundary=" + boundary))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        try:
            while True:
                for part in plan.get("parts", []):
                    if part.get("delay_ms"):
                        time.sleep(part["delay_ms"] / 1000.0)
                    payload = body_of(part)
                    head = b"--" + boundary.encode() + b"\r\n"
                    for name, value in part.get("headers", {}).items():
                        value = value.replace("%FRAMETIME%", frame_time())
                        head += ("%s: %s\r\n" % (name, value)).encode("latin-1")
                    head += b"Content-Length: %d\r\n\r\n" % len(payload)
                    self.wfile.write(head + payload + b"\r\n")
                    self.wfile.flush()
                if not plan.get("repeat"):
                    break
            if plan.get("end", True):
                self.wfile.write(b"--" + boundary.encode() + b"--\r\n")
                self.wfile.flush()
            else:
                self.hold(60000)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def scripted_replay(self, plan, query):
        asked = replay_request(query)
        with LOCK:
            REPLAY_LOG.append(asked)
        boundary = "replayframe"
        self.send_response(200)
        self.send_header("Content-Type", "multipart/x-mixed-replace;boundary=" + boundary)
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        frames = [body_of({"body_file": name}) for name in plan.get("frames", [])]
        data = plan.get("data", [])
        step = int(plan.get("step_us", 40000)) * (-1 if asked["backward"] else 1)
        start = None if asked["start"] is None else asked["seconds"] * 1000000 + asked["microseconds"]
        count = asked["framecount"]
        try:
            sent = 0
            while frames and (count <= 0 or sent < count):
                at = int(time.time() * 1000000) if start is None else start + sent * step
                if plan.get("until_endtime") and start is not None and asked["end_us"] is not None and (
                        at > asked["end_us"] if step >= 0 else at < asked["end_us"]):
                    break
                self.write_part(boundary, "image/jpeg", frames[sent % len(frames)],
                                "X-FrameTime: %d,%06d\r\n" % (at // 1000000, at % 1000000))
                for part in data:
                    after = int(part.get("after", 0))
                    if after == sent or (part.get("repeat") and sent > after):
                        self.write_part(boundary, part.get("content_type", "application/xml"),
                                        part.get("body", "").encode("latin-1"), "")
                sent += 1
                time.sleep(int(plan.get("frame_ms", 40)) / 1000.0)
            self.wfile.write(b"--" + boundary.encode() + b"--\r\n")
            self.wfile.flush()
            self.hold(60000)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def write_part(self, boundary, ctype, payload, extra):
        head = "--%s\r\nContent-Type: %s\r\n%sContent-Length: %d\r\n\r\n" % (boundary, ctype, extra, len(payload))
        self.wfile.write(head.encode("latin-1") + payload + b"\r\n")
        self.wfile.flush()

    def read_parts(self, entry):
        # The audio form: each part starts with the boundary parameter's own
        # text, then header lines, a blank line and Content-Length bytes, CR LF.
        ctype = self.headers.get("Content-Type") or ""
        boundary = ctype.split("boundary=", 1)[1].strip() if "boundary=" in ctype else ""
        self.close_connection = True
        parts = entry["parts"]

        def line():
            data = self.rfile.readline(MAX_PART_LINE + 2)
            if not data or not data.endswith(b"\n"):
                return None
            return data.rstrip(b"\r\n").decode("latin-1")
        try:
            while True:
                first = line()
                if first is None:
                    break
                if first == "":
                    continue
                if first != boundary:
                    with LOCK:
                        entry.setdefault("errors", []).append("unexpected line: " + first[:200])
                    break
                headers = []
                length = -1
                while True:
                    header = line()
                    if header is None or header == "":
                        break
                    name, _, value = header.partition(":")
                    headers.append([name.strip(), value.strip()])
                    if name.strip().lower() == "content-length":
                        length = int(value.strip()) if value.strip().isdigit() else -1
                if header is None or length < 0 or length > MAX_PART_BYTES:
                    break
                payload = self.rfile.read(length)
                if len(payload) != length:
                    break
                self.rfile.read(2)
                with LOCK:
                    parts.append({"headers": headers, "length": length, "body": latin1(payload)})
        except (OSError, ValueError):
            pass

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/_control/"):
            self.control(url.path)
            return
        entry = {"method": self.command, "path": url.path, "query": url.query,
                 "headers": [[name, value] for name, value in self.headers.items()], "body": "", "parts": [],
                 "received_ms": now_ms(), "ended_ms": None}
        with LOCK:
            REQUEST_LOG.append(entry)
        try:
            route = find_route(self.command, url.path, url.query)
            if route is not None:
                with LOCK:
                    COUNTS[url.path] = COUNTS.get(url.path, 0) + 1
                self.scripted(route, entry)
                return
            self.handle_builtin()
        finally:
            with LOCK:
                if entry["ended_ms"] is None:
                    entry["ended_ms"] = now_ms()

    def handle_builtin(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        path = url.path
        with LOCK:
            COUNTS[path] = COUNTS.get(path, 0) + 1
        if path == "/talkback":
            self.talkback(query)
            return
        if self.server_audio_output(path, query):
            return
        if path == "/talkback-log":
            with LOCK:
                text = ("posts=%d\n" % TALK["posts"]).encode()
                text += "".join("header=%s\n" % line for line in TALK["headers"]).encode()
                text += b"body=" + bytes(TALK["body"])
            self.send(200, text, ctype="application/octet-stream")
            return
        body = self.body_in()
        if path == "/echo":
            lines = ["method=" + self.command, "path=" + self.path]
            for name, value in self.headers.items():
                lines.append("header=%s:%s" % (name, value))
            text = ("\n".join(lines) + "\nbody=").encode() + body
            self.send(200, text)
        elif path in ("/basic", "/digest"):
            if self.authorized(path):
                self.send(200, b"welcome")
        elif path == "/slow":
            time.sleep(int(query.get("ms", ["3000"])[0]) / 1000.0)
            self.send(200, b"late")
        elif path == "/missing":
            self.send(404, b"nothing here")
        elif path == "/type":
            self.send(200, b"<a>1</a>", ctype=query.get("ct", ["text/plain"])[0])
        elif path == "/jpeg":
            self.send(200, JPEG, ctype="image/jpeg")
        elif path == "/count":
            with LOCK:
                n = COUNTS.get(query.get("path", [""])[0], 0)
            self.send(200, str(n).encode())
        elif path == "/auths":
            with LOCK:
                text = "\n".join(AUTHS)
            self.send(200, text.encode())
        elif path == "/via":
            self.send(200, b"ok", extra=[("Via", "HTTP/1.1 proxy"), ("X-Spaced", "  spaced value  ")])
        elif path == "/bare":
            self.send(200, b"no type", ctype=None)
        elif path == "/cookie":
            received = self.headers.get("Cookie") or ""
            self.send(200, received.encode(), extra=[("Set-Cookie", "session=abc123; Path=/")])
        elif path == "/multipart":
            self.stream_parts()
        elif path == "/garbage":
            self.stream_parts(garbage=True)
        elif path == "/silent":
            self.close_connection = True
            self.hold(int(query.get("ms", ["60000"])[0]))
        elif path == "/headers-only":
            self.multipart_headers()
            self.hold(int(query.get("ms", ["60000"])[0]))
        elif path == "/trickle":
            self.trickle(int(query.get("ms", ["100"])[0]), int(query.get("count", ["10"])[0]))
        else:
            self.send(404, b"unknown")

    def multipart_headers(self):
        self.send_response(200)
        self.send_header("Content-Type", "multipart/x-mixed-replace;boundary=tvboundary")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.flush()
        self.close_connection = True

    def client_stays(self, ms):
        # An answer's delay; False as soon as the client closes its side.
        end = time.monotonic() + ms / 1000.0
        try:
            self.connection.settimeout(0.05)
            while time.monotonic() < end:
                try:
                    if self.connection.recv(1, socket.MSG_PEEK) == b"":
                        return False
                    time.sleep(0.05)  # a next request already sent: plain waiting
                except socket.timeout:
                    pass
        except ValueError:
            # TLS sockets cannot peek: plain waiting.
            time.sleep(max(0.0, end - time.monotonic()))
        except (OSError, ssl.SSLError):
            return False
        finally:
            try:
                self.connection.settimeout(self.timeout)
            except OSError:
                pass
        return True

    def hold(self, ms):
        # Silence, ended early when the client goes away.
        end = time.monotonic() + ms / 1000.0
        self.connection.settimeout(0.05)
        while time.monotonic() < end:
            try:
                if self.connection.recv(1, socket.MSG_PEEK) == b"":
                    return
            except socket.timeout:
                pass
            except ValueError:
                # TLS sockets cannot peek: plain silence.
                time.sleep(max(0.0, end - time.monotonic()))
            except (OSError, ssl.SSLError):
                return

    def trickle(self, ms, count):
        self.multipart_headers()
        try:
            for _ in range(count):
                time.sleep(ms / 1000.0)
                part = (b"--tvboundary\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n" % len(JPEG)) + JPEG
                self.wfile.write(part + b"\r\n")
                self.wfile.flush()
            self.wfile.write(b"--tvboundary--\r\n")
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def stream_parts(self, garbage=False):
        self.send_response(200)
        self.send_header("Content-Type", "multipart/x-mixed-replace;boundary=tvboundary")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        try:
            n = 0
            while True:
                body = os.urandom(2000) if garbage else JPEG
                part = (b"--tvboundary\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n" % len(body)) + body
                self.wfile.write(part + b"\r\n")
                self.wfile.flush()
                n += 1
                time.sleep(0.1 if garbage else 0.02)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def handle_quietly(self):
        try:
            self.handle_any()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    do_GET = do_POST = do_PUT = do_DELETE = do_OPTIONS = do_PATCH = do_HEAD = handle_quietly


class Server(socketserver.ThreadingMixIn, HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", default="admin")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--fixture", action="append", default=[])
    args = parser.parse_args()
    for name in args.fixture:
        with open(name) as f:
            FIXTURE_ROUTES.extend(json.load(f))
    server = Server(("127.0.0.1", args.port), Handler)
    server.user, server.password = args.user, args.password
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
