#!/usr/bin/python3
"""FTP server for the FTP layer and its callers' tests, on 127.0.0.1 only.

Prints "PORT n" once listening. Users (home: --root):
  writer / --writer-password   may list, store, delete and make folders
  reader / --reader-password   may only list and read
  uploader / --writer-password may list and store, not delete
--refuse-store NAME   every upload of a file of that base name is refused (550)
--no-mlsd             MLSD is not understood (a server that lists with LIST only)
--passive FIRST-LAST  passive ports, a range on 127.0.0.1 (default: a port the system
                      chooses free for each data connection)
--log FILE            one line per event: "CONNECT" for each control connection,
                      "DATA ms" for each data connection of a passive transfer,
                      with the time from the passive answer to the client's connect,
                      "CMD VERB tls|plain" for each command with the state of the
                      control connection when it came
--tls-cert FILE       explicit FTPS (AUTH TLS) with this certificate chain and
--tls-key FILE        its key; TLS is then required on control and data connections.
                      Without them AUTH is not understood.
Stops on SIGTERM.
"""
import argparse
import os
import signal
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, PassiveDTP, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--root", required=True)
    parser.add_argument("--writer-password", required=True)
    parser.add_argument("--reader-password", required=True)
    parser.add_argument("--refuse-store", default="")
    parser.add_argument("--no-mlsd", action="store_true")
    parser.add_argument("--passive", default="")
    parser.add_argument("--log", default="")
    parser.add_argument("--tls-cert", default="")
    parser.add_argument("--tls-key", default="")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user("writer", args.writer_password, args.root, perm="elradfmwMT")
    authorizer.add_user("reader", args.reader_password, args.root, perm="elr")
    authorizer.add_user("uploader", args.writer_password, args.root, perm="elrw")

    refused = args.refuse_store
    no_mlsd = args.no_mlsd
    log_path = args.log

    def log(line):
        if log_path:
            with open(log_path, "a") as log_file:
                log_file.write(line + "\n")

    class Passive(PassiveDTP):
        def __init__(self, cmd_channel, extmode=False):
            # The answer goes out at the end of the constructor.
            self.answered_at = time.monotonic()
            super().__init__(cmd_channel, extmode)

        def handle_accepted(self, sock, addr):
            log("DATA %d" % int((time.monotonic() - self.answered_at) * 1000))
            return super().handle_accepted(sock, addr)

    class SecureData(TLS_DTPHandler):
        def readable(self):
            # The library's poll closes a data channel that is not yet
            # receiving, before its TLS handshake could start: wait for it.
            if self._ssl_accepting:
                return True
            return super().readable()

    base = TLS_FTPHandler if args.tls_cert else FTPHandler

    class Handler(base):
        passive_dtp = Passive

        def on_connect(self):
            log("CONNECT")

        def pre_process_command(self, line, cmd, arg):
            log("CMD %s %s" % (cmd, "tls" if getattr(self, "_ssl_established", False) else "plain"))
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if refused and os.path.basename(file) == refused:
                self.respond("550 Storing this file is refused.")
                return None
            return super().ftp_STOR(file, mode)

        def ftp_MLSD(self, path):
            if no_mlsd:
                self.respond("500 Command not understood.")
                return None
            return super().ftp_MLSD(path)

    Handler.authorizer = authorizer
    if args.tls_cert:
        Handler.certfile = args.tls_cert
        Handler.keyfile = args.tls_key or None
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        Handler.dtp_handler = SecureData
    if args.passive:
        first, last = (int(p) for p in args.passive.split("-"))
        Handler.passive_ports = range(first, last + 1)
    Handler.banner = "tv-test ftp ready"

    import logging
    logging.basicConfig(level=logging.CRITICAL)

    server = FTPServer(("127.0.0.1", args.port), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def stop(*_):
        server.close_all()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    server.serve_forever()


if __name__ == "__main__":
    main()
