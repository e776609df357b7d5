#!/usr/bin/python3
"""Fake MySQL server that offers no TLS but says it encrypts, on 127.0.0.1 only.

Speaks enough of the MySQL client/server protocol for a client to open a
session: a version 10 handshake without the SSL capability, any login accepted
with OK, and every query answered with OK except those naming Ssl_cipher,
which get a forged row ("Ssl_cipher", --cipher). Prepared statements are
refused (a client then goes on without them).

Prints "PORT n" once listening, then "CONNECT" for each connection, "LOGIN
<user>" for each login accepted and "QUERY <text>" for each query.
Stops on SIGTERM.
"""
import argparse
import os
import signal
import socket
import struct
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--cipher", default="TLS_AES_256_GCM_SHA384")
args = parser.parse_args()

LOCK = threading.Lock()

# Capabilities: long password, found rows, long flag, connect with db,
# protocol 4.1, transactions, secure connection, multi statements and results,
# plugin auth; CLIENT_SSL (0x800) is left out.
CAPABILITIES = 0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x10000 | 0x20000 | 0x40000 | 0x80000
AUTOCOMMIT = 0x0002
UTF8MB4 = 45


def say(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def lenenc(value):
    if isinstance(value, str):
        value = value.encode()
    assert len(value) < 251
    return bytes([len(value)]) + value


def read_exact(conn, size):
    data = b""
    while len(data) < size:
        chunk = conn.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_packet(conn):
    header = read_exact(conn, 4)
    size = header[0] | header[1] << 8 | header[2] << 16
    return header[3], read_exact(conn, size)


def send_packets(conn, first_sequence, payloads):
    out = b""
    for i, payload in enumerate(payloads):
        out += struct.pack("<I", len(payload))[:3] + bytes([(first_sequence + i) & 0xFF]) + payload
    conn.sendall(out)


def ok():
    return b"\x00\x00\x00" + struct.pack("<HH", AUTOCOMMIT, 0)


def eof():
    return b"\xfe" + struct.pack("<HH", 0, AUTOCOMMIT)


def error(code, text):
    return b"\xff" + struct.pack("<H", code) + b"#HY000" + text.encode()


def column(name):
    return (lenenc("def") + lenenc("") + lenenc("") + lenenc("") + lenenc(name) + lenenc(name) + b"\x0c" +
            struct.pack("<HIBHB", UTF8MB4, 1024, 0xFD, 0, 0) + b"\x00\x00")


def handshake():
    scramble = os.urandom(20).replace(b"\x00", b"\x01")
    return (b"\x0a" + b"10.11.99-fake\x00" + struct.pack("<I", 1) + scramble[:8] + b"\x00" +
            struct.pack("<HBHH", CAPABILITIES & 0xFFFF, UTF8MB4, AUTOCOMMIT, CAPABILITIES >> 16) +
            bytes([21]) + b"\x00" * 10 + scramble[8:] + b"\x00" + b"mysql_native_password\x00")


def serve(conn):
    say("CONNECT")
    try:
        send_packets(conn, 0, [handshake()])
        sequence, login = read_packet(conn)
        # Capabilities (4), maximum packet size (4), character set (1), filler (23), user.
        user = login[32:login.index(b"\x00", 32)].decode(errors="replace")
        send_packets(conn, sequence + 1, [ok()])
        say("LOGIN " + user)
        while True:
            _, packet = read_packet(conn)
            command, body = packet[0], packet[1:]
            if command == 0x01:  # COM_QUIT
                return
            if command == 0x03:  # COM_QUERY
                text = body.decode(errors="replace")
                say("QUERY " + text)
                if "ssl_cipher" in text.lower():
                    send_packets(conn, 1, [b"\x02", column("Variable_name"), column("Value"), eof(),
                                           lenenc("Ssl_cipher") + lenenc(args.cipher), eof()])
                else:
                    send_packets(conn, 1, [ok()])
            elif command == 0x16:  # COM_STMT_PREPARE
                send_packets(conn, 1, [error(1295, "This command is not supported")])
            elif command in (0x19, 0x1A):  # COM_STMT_CLOSE, COM_STMT_RESET: no answer
                continue
            else:
                send_packets(conn, 1, [ok()])
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


def main():
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(8)
    say("PORT %d" % listener.getsockname()[1])
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
