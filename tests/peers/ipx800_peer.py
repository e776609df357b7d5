#!/usr/bin/python3
"""Fake IPX800 board (M2M protocol) for the access tests, on 127.0.0.1 only.

Prints "PORT n" once listening (--port takes a given one, "BUSY" when it is
taken), then "CONNECT tcp" for every connection and "MSG <text>" for every
request a client sends. Answers:
  key=K       "OK" when K is --key, "ERR" otherwise; nothing with --silent-key;
              the connection closed with --drop-key
  Get=R       the relay states "R=<16 digits>"
  Get=D       the input states "D=<16 digits>"; nothing with --no-inputs
--close-after n closes the connection after n answers.
--pairs answers "R01=v&...&R08=v" and "D01=v&...&D08=v" instead: D01 and D02
              swap between 1 and 0 at every input answer, the others stay 0.
Stops on SIGTERM.
"""
import argparse
import os
import signal
import socket
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--key", default="")
parser.add_argument("--silent-key", action="store_true")
parser.add_argument("--drop-key", action="store_true")
parser.add_argument("--no-inputs", action="store_true")
parser.add_argument("--close-after", type=int, default=0)
parser.add_argument("--pairs", action="store_true")
args = parser.parse_args()

LOCK = threading.Lock()
REQUESTS = (b"key=", b"Get=R", b"Get=D")


def say(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def serve(conn):
    answers = 0
    cycle = 0
    try:
        while True:
            data = conn.recv(4096)
            if not data:
                return
            text = data.decode("latin-1")
            say("MSG " + text)
            if text.startswith("key="):
                if args.silent_key:
                    continue
                if args.drop_key:
                    conn.shutdown(socket.SHUT_RDWR)
                    return
                conn.sendall(b"OK" if text[4:] == args.key else b"ERR")
            elif text == "Get=R":
                cycle += 1
                if args.pairs:
                    conn.sendall("&".join("R0%d=0" % n for n in range(1, 9)).encode())
                else:
                    conn.sendall(b"R=%016d" % (cycle % 2))
                answers += 1
            elif text == "Get=D":
                if args.no_inputs:
                    continue
                if args.pairs:
                    values = [cycle % 2, 1 - cycle % 2] + [0] * 6
                    conn.sendall("&".join("D0%d=%d" % (n + 1, v) for n, v in enumerate(values)).encode())
                else:
                    conn.sendall(b"D=%016d" % (10 + cycle % 2))
                answers += 1
            if args.close_after and answers >= args.close_after:
                conn.shutdown(socket.SHUT_RDWR)
                return
    except OSError:
        pass
    finally:
        conn.close()


def main():
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        server.bind(("127.0.0.1", args.port))
    except OSError:
        say("BUSY")
        return
    server.listen(8)
    say("PORT %d" % server.getsockname()[1])
    while True:
        conn, _ = server.accept()
        say("CONNECT tcp")
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
