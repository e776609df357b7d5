#!/usr/bin/python3
"""A user-session server for the user-session client's tests, on 127.0.0.1.

Usage: user_session_peer.py --user U --password P [--uuid ID] [--basic-only] [--open-status]
                             [--cert cert.pem --key key.pem]
Prints "PORT n" once listening; stops on SIGTERM.

Every service path asks for the one user's credentials: Digest (and Basic too,
which it also accepts; with --basic-only the challenge offers Basic alone).
With --open-status, /service/status answers without credentials, as a
service's status page does for a connection test that has none.

Service paths:
  /service/status                      200 "<service><codename>Tiskar</codename>...": or the scripted answer
  /service/users/authenticate          200 "<user><uuid>ID</uuid></user>" or the scripted answer
  /service/users/sessions/list         the finalized datasets, oldest first, with their files
  /service/users/sessions/get_file     ?dataset_file_id=N: the file with its contents in base64
  /service/users/sessions/create       POST "dataset_create": a new dataset; files whose checksum is not
                                       in the store come back with state="missing"
  /service/users/sessions/add_file     POST "dataset_add_file": stores the contents by their MD5
  /service/users/sessions/add_files    POST "dataset_add_files": the same for each file
  /service/users/sessions/finalize     ?dataset_id=N: the dataset becomes listed

Control paths (no credentials, not logged), answering "ok" or JSON:
  POST /_control/reset                 empties the store, the log and the scripts
  POST /_control/script {"path", "status", "body"[, "content_type"]}  a fixed answer for path
  POST /_control/dataset {"created", "files": [{"filename", "datatype", "filetype", "contents"(base64)
                          [, "checksum"]}]}  a finalized dataset; answers {"id", "file_ids"}
  POST /_control/fail_file {"filename"}  get_file of that name answers 500
  POST /_control/slow {"seconds"}      every service answer waits that long first
  GET  /_control/log                   [{"method", "path", "query", "headers": [[name, value]], "body"}]
  GET  /_control/store                 {"md5": base64 contents}
"""
import base64
import hashlib
import json
import signal
import ssl
import sys
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

REALM = "usersessions"
NONCE = "5e55i0n5n0nce"
CREATED_BASE = 1700000000

lock = threading.Lock()
config = {"user": "", "password": "", "uuid": "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", "basic_only": False,
          "open_status": False}
state = {}


def reset_state():
    state.clear()
    state.update({"datasets": [], "store": {}, "log": [], "scripts": {}, "fail_files": set(), "slow": 0.0,
                  "next_dataset": 1, "next_file": 1, "clock": CREATED_BASE})


def parse_digest(header):
    fields = {}
    for item in header[len("Digest "):].split(","):
        if "=" in item:
            k, v = item.strip().split("=", 1)
            fields[k.strip()] = v.strip().strip('"')
    return fields


def file_attributes(f, with_id=True):
    attrs = ""
    if with_id:
        attrs += " id=%s" % quoteattr(str(f["id"]))
    for name in ("checksum", "datatype", "filetype", "filename"):
        attrs += " %s=%s" % (name, quoteattr(f[name]))
    return attrs


def new_file(dataset_id, name, checksum, datatype, filetype):
    f = {"id": state["next_file"], "dataset_id": dataset_id, "filename": name, "checksum": checksum,
         "datatype": datatype, "filetype": filetype}
    state["next_file"] += 1
    return f


def new_dataset(version, created=None):
    if created is None:
        state["clock"] += 1
        created = state["clock"]
    d = {"id": state["next_dataset"], "created": created, "version": version, "files": [], "finalized": False}
    state["next_dataset"] += 1
    state["datasets"].append(d)
    return d


def find_file(file_id):
    for d in state["datasets"]:
        for f in d["files"]:
            if f["id"] == file_id:
                return f
    return None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, headers=(), content_type="application/xml"):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def authorized(self, method):
        auth = self.headers.get("Authorization", "")
        if auth.startswith("Basic "):
            try:
                user, _, password = base64.b64decode(auth[6:]).decode("utf-8").partition(":")
            except Exception:
                return False
            return user == config["user"] and password == config["password"]
        if auth.startswith("Digest ") and not config["basic_only"]:
            f = parse_digest(auth)
            if f.get("username") != config["user"]:
                return False
            ha1 = hashlib.md5(("%s:%s:%s" % (config["user"], REALM, config["password"])).encode()).hexdigest()
            ha2 = hashlib.md5(("%s:%s" % (method, f.get("uri", ""))).encode()).hexdigest()
            if "qop" in f:
                expect = hashlib.md5(("%s:%s:%s:%s:%s:%s" % (ha1, NONCE, f.get("nc"), f.get("cnonce"),
                                                            f.get("qop"), ha2)).encode()).hexdigest()
            else:
                expect = hashlib.md5(("%s:%s:%s" % (ha1, NONCE, ha2)).encode()).hexdigest()
            return f.get("response") == expect
        return False

    def challenge(self):
        headers = []
        if not config["basic_only"]:
            headers.append(("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5'
                            % (REALM, NONCE)))
        headers.append(("WWW-Authenticate", 'Basic realm="%s"' % REALM))
        self.send_body(401, b"", headers)

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        body = self.read_body()
        if url.path.startswith("/_control/"):
            self.control(url.path, body)
            return
        with lock:
            state["log"].append({"method": method, "path": url.path, "query": url.query,
                                 "headers": [[k, v] for k, v in self.headers.items()],
                                 "body": body.decode("latin-1")})
            slow = state["slow"]
        if slow:
            time.sleep(slow)
        anonymous = config["open_status"] and url.path == "/service/status"
        if not anonymous and not self.authorized(method):
            self.challenge()
            return
        with lock:
            script = state["scripts"].get(url.path)
        if script:
            self.send_body(script["status"], script.get("body", ""),
                           content_type=script.get("content_type", "application/xml"))
            return
        query = dict(urllib.parse.parse_qsl(url.query))
        try:
            with lock:
                status, answer = self.service(url.path, query, body)
        except Exception as e:  # a malformed request body
            status, answer = 400, str(e)
        self.send_body(status, answer)

    def service(self, path, query, body):
        if path == "/service/status":
            return 200, "<?xml version=\"1.0\"?><service><codename>Tiskar</codename><version>1</version></service>"
        if path == "/service/users/authenticate":
            return 200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><user><uuid>%s</uuid></user>" % config["uuid"]
        if path == "/service/users/sessions/list":
            out = ['<?xml version="1.0" encoding="UTF-8"?><datasets>']
            for d in state["datasets"]:
                if not d["finalized"]:
                    continue
                out.append('<dataset id="%d" created_timestamp="%d" application_version=%s>'
                           % (d["id"], d["created"], quoteattr(d["version"])))
                for f in d["files"]:
                    out.append("<dataset_file%s/>" % file_attributes(f))
                out.append("</dataset>")
            out.append("</datasets>")
            return 200, "".join(out)
        if path == "/service/users/sessions/get_file":
            f = find_file(int(query.get("dataset_file_id", "0")))
            if f is None:
                return 404, "no such file"
            if f["filename"] in state["fail_files"]:
                return 500, "failing on purpose"
            contents = state["store"].get(f["checksum"], b"")
            return 200, '<?xml version="1.0" encoding="UTF-8"?><dataset_file%s>%s</dataset_file>' % (
                file_attributes(f), base64.b64encode(contents).decode("ascii"))
        if path == "/service/users/sessions/create":
            root = ET.fromstring(body)
            element = root.find("dataset")
            d = new_dataset(element.get("application_version", ""))
            out = ['<?xml version="1.0" encoding="UTF-8"?><dataset id="%d" created_timestamp="%d" '
                   'application_version=%s>' % (d["id"], d["created"], quoteattr(d["version"]))]
            for item in element.findall("dataset_file"):
                f = new_file(d["id"], item.get("filename"), item.get("checksum"), item.get("datatype"),
                             item.get("filetype"))
                d["files"].append(f)
                missing = f["checksum"] not in state["store"]
                out.append("<dataset_file%s state=%s/>" % (file_attributes(f),
                                                          quoteattr("missing" if missing else "present")))
            out.append("</dataset>")
            return 200, "".join(out)
        if path in ("/service/users/sessions/add_file", "/service/users/sessions/add_files"):
            root = ET.fromstring(body)
            items = [root.find("dataset_file")] if path.endswith("add_file") else root.findall("dataset_file")
            for item in items:
                contents = base64.b64decode(item.text or "")
                if hashlib.md5(contents).hexdigest() != item.get("checksum"):
                    return 400, "checksum mismatch"
                state["store"][item.get("checksum")] = contents
            return 200, "<ok/>"
        if path == "/service/users/sessions/finalize":
            dataset_id = int(query.get("dataset_id", "0"))
            for d in state["datasets"]:
                if d["id"] == dataset_id:
                    if any(f["checksum"] not in state["store"] for f in d["files"]):
                        return 409, "contents missing"
                    d["finalized"] = True
                    return 200, "<ok/>"
            return 404, "no such dataset"
        return 404, "unknown"

    def control(self, path, body):
        with lock:
            if path == "/_control/reset":
                reset_state()
                answer = "ok"
            elif path == "/_control/script":
                s = json.loads(body)
                state["scripts"][s["path"]] = s
                answer = "ok"
            elif path == "/_control/dataset":
                s = json.loads(body)
                d = new_dataset(s.get("version", "1.0"), s.get("created"))
                d["finalized"] = True
                ids = []
                for item in s.get("files", []):
                    contents = base64.b64decode(item.get("contents", ""))
                    checksum = item.get("checksum") or hashlib.md5(contents).hexdigest()
                    state["store"][checksum] = contents
                    f = new_file(d["id"], item["filename"], checksum, item["datatype"], item["filetype"])
                    d["files"].append(f)
                    ids.append(f["id"])
                answer = json.dumps({"id": d["id"], "file_ids": ids})
            elif path == "/_control/fail_file":
                state["fail_files"].add(json.loads(body)["filename"])
                answer = "ok"
            elif path == "/_control/slow":
                state["slow"] = float(json.loads(body)["seconds"])
                answer = "ok"
            elif path == "/_control/log":
                answer = json.dumps(state["log"])
            elif path == "/_control/store":
                answer = json.dumps({k: base64.b64encode(v).decode("ascii") for k, v in state["store"].items()})
            else:
                self.send_body(404, "unknown control", content_type="text/plain")
                return
        self.send_body(200, answer, content_type="application/json")


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def main():
    args = sys.argv[1:]

    def value(flag, default=None):
        return args[args.index(flag) + 1] if flag in args else default

    config["user"] = value("--user", "")
    config["password"] = value("--password", "")
    config["uuid"] = value("--uuid", config["uuid"])
    config["basic_only"] = "--basic-only" in args
    config["open_status"] = "--open-status" in args
    reset_state()
    server = Server(("127.0.0.1", 0), Handler)
    cert = value("--cert")
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, value("--key"))
        server.socket = context.wrap_socket(server.socket, server_side=True)
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
