#!/usr/bin/python3
"""A camera's live MJPEG over HTTP for any number of clients, one after another or at once, on 127.0.0.1.

Usage: /usr/bin/python3 mjpeg_relay.py [--port 0] [--path /bars.mjpg] [--fps 10] [--source smptebars=size=640x360]
ffmpeg encodes the lavfi source as JPEG pictures on a pipe; every client of the path gets them as a
multipart/x-mixed-replace stream (boundary "acqboundary") from the picture after its request on.
ffmpeg's own HTTP server serves a single client and ends: a viewer that stops a stream and plays it
again would find nobody listening. Prints "PORT <n>" once listening, "CLIENT <n>" per client served.
Other paths answer 404. Stops on SIGTERM or SIGINT (ffmpeg with it).
"""
import argparse
import http.server
import signal
import socketserver
import subprocess
import sys
import threading

BOUNDARY = 'acqboundary'


class Pictures:
    """The newest picture and its number, for the clients to wait on."""

    def __init__(self):
        self.condition = threading.Condition()
        self.picture = None
        self.number = 0
        self.ended = False

    def put(self, picture):
        with self.condition:
            self.picture = picture
            self.number += 1
            self.condition.notify_all()

    def end(self):
        with self.condition:
            self.ended = True
            self.condition.notify_all()

    def after(self, number):
        with self.condition:
            self.condition.wait_for(lambda: self.ended or self.number > number, timeout=5)
            if self.ended or self.number <= number:
                return None, number
            return self.picture, self.number


def read_pictures(stream, pictures):
    # JPEG pictures end with EOI; inside the entropy-coded data a 0xFF byte is always stuffed.
    buffer = b''
    while True:
        chunk = stream.read(65536)
        if not chunk:
            break
        buffer += chunk
        while True:
            start = buffer.find(b'\xff\xd8')
            end = buffer.find(b'\xff\xd9', start + 2) if start >= 0 else -1
            if start < 0 or end < 0:
                break
            pictures.put(buffer[start:end + 2])
            buffer = buffer[end + 2:]
    pictures.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--path', default='/bars.mjpg')
    parser.add_argument('--fps', type=int, default=10)
    parser.add_argument('--source', default='smptebars=size=640x360')
    args = parser.parse_args()

    ffmpeg = subprocess.Popen(
        ['ffmpeg', '-nostdin', '-v', 'error', '-re', '-f', 'lavfi', '-i', f'{args.source}:rate={args.fps}',
         '-c:v', 'mjpeg', '-q:v', '3', '-f', 'image2pipe', 'pipe:1'],
        stdout=subprocess.PIPE)
    pictures = Pictures()
    threading.Thread(target=read_pictures, args=(ffmpeg.stdout, pictures), daemon=True).start()
    clients = [0]
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.0'

        def log_message(self, *unused):
            pass

        def do_GET(self):
            if self.path.split('?')[0] != args.path:
                self.send_error(404)
                return
            with lock:
                clients[0] += 1
                print(f'CLIENT {clients[0]}', flush=True)
            self.send_response(200)
            self.send_header('Content-Type', 'multipart/x-mixed-replace;boundary=' + BOUNDARY)
            self.send_header('Cache-Control', 'no-cache')
            self.end_headers()
            number = pictures.number
            try:
                while True:
                    picture, number = pictures.after(number)
                    if picture is None:
                        if pictures.ended:
                            return
                        continue
                    self.wfile.write(f'--{BOUNDARY}\r\nContent-Type: image/jpeg\r\n'
                                     f'Content-Length: {len(picture)}\r\n\r\n'.encode('ascii'))
                    self.wfile.write(picture)
                    self.wfile.write(b'\r\n')
                    self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError, OSError):
                return

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server(('127.0.0.1', args.port), Handler)

    def stop(*unused):
        ffmpeg.terminate()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f'PORT {server.server_address[1]}', flush=True)
    server.serve_forever()
    server.server_close()
    try:
        ffmpeg.wait(timeout=5)
    except subprocess.TimeoutExpired:
        ffmpeg.kill()
    return 0


if __name__ == '__main__':
    sys.exit(main())
