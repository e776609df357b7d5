#!/usr/bin/python3
"""Fake SafeZone analysis server (HTTP), on 127.0.0.1 only.

Prints "PORT n" once listening and "REQ <method> <path and query>" for every
request. Answers:
  /getAnalyticsVersion            --version-status with --version-body
  /getListVideoStreamsProperties  --streams-status with --streams-body
  /getMetadataStream              200 and --documents metadata documents (root
                                  NODE) for the analyticsId asked, written one
                                  by one 20 ms apart, then the connection closes
anything else 404. Stops on SIGTERM.
"""
import argparse
import http.server
import os
import signal
import sys
import threading
import time
import urllib.parse

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--version-status", type=int, default=200)
parser.add_argument("--version-body", default='{"engine": {"name": "SafeZoneEdge", "version": "4.2.1"}}')
parser.add_argument("--streams-status", type=int, default=200)
parser.add_argument("--streams-body",
                    default='{"status": "OK", "streams": [{"analyticsId": "7", "name": "Car park"},'
                            ' {"analyticsId": "3", "name": "Gate"}]}')
parser.add_argument("--documents", type=int, default=3)
args = parser.parse_args()

LOCK = threading.Lock()


def say(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def document(analytics_id, n):
    # An intrusion of actor n by a person, in a running analysis.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<NODE OSD_SIZE="1920x1080" STREAM="%s">'
            '<ACTOR ID="%d" TYPE="PERSON"><_2D_BBOX XMIN="10" XMAX="110" YMIN="20" YMAX="220"/></ACTOR>'
            '<STATUS>RUNNING</STATUS>'
            '<ALERT ID="%d" ACTOR_ID="%d" TYPE="Intrusion" SCENARIO_NAME="zone%d"/>'
            '</NODE>\n' % (analytics_id, n, n, n, n))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *_):
        pass

    def answer(self, status, body, content_type="application/json"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        say("REQ GET " + self.path)
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/getAnalyticsVersion":
            self.answer(args.version_status, args.version_body)
        elif url.path == "/getListVideoStreamsProperties":
            self.answer(args.streams_status, args.streams_body)
        elif url.path == "/getMetadataStream":
            analytics_id = query.get("analyticsId", [""])[0]
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Connection", "close")
            self.end_headers()
            for n in range(1, args.documents + 1):
                self.wfile.write(document(analytics_id, n).encode("utf-8"))
                self.wfile.flush()
                time.sleep(0.02)
        else:
            self.answer(404, "{}")


def main():
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    say("PORT %d" % server.server_address[1])
    server.serve_forever()


main()
