#!/usr/bin/python3
"""RTSP server on 127.0.0.1 that fails the way broken or lost cameras do, for the RTSP access tests.

Usage: /usr/bin/python3 rtsp_fault_peer.py --mode MODE [--port 0] [--keepalive-status CODE]
                                            [--echo-unknown-session] [--reuse-session-id]
                                            [--frames-after-close N] [--ignore-keepalives] [--offer-get-parameter]
                                            [--frame-interval S] [--close-after-play S] [--pause-at S --pause-for S]
                                            [--intruder ADDRESS] [--end-after SECONDS]
                                            [--send-from ADDRESS [--name-source]]
                                            [--codec jpeg|h264|h265] [--no-marker] [--marker last|slice|none]
                                            [--slices N] [--key-interval N] [--sdp-parameter-sets] [--pictures N]
                                            [--hold-before-key] [--sets-every-slice] [--pps-every-slice]
Modes:
  silent       accepts connections, reads requests and never answers
  short-body   answers OPTIONS; the DESCRIBE answer's body is shorter than its Content-Length
  stray-frame  answers OPTIONS and DESCRIBE; a "$" frame header of channel 0 and length 65535 comes before
               the SETUP answer, so that a reader waits for the frame and never sees the answer
  stream       plays one RTP/JPEG track interleaved on the RTSP connection (TCP only), 10 frames a second;
               with --keepalive-status, OPTIONS after PLAY is answered with that status
  garbage      as stream, then after 10 frames bytes that are neither an answer nor a frame
  udp-stream   plays one RTP/JPEG track over UDP to the client's ports, 10 frames a second; "Public" lists no
               GET_PARAMETER; an OPTIONS naming a session this process made is answered with its "Session:"
               header, one naming another session without it (as a restarted server that forgot it does);
               with --echo-unknown-session that OPTIONS is answered with the "Session:" header it named, as
               servers that answer a keep-alive whatever the session do; with --reuse-session-id a restart
               hands out the same session id again, so that the old session's keep-alive names a known one;
               with --frames-after-close N a stream sends N more frames once its connection closed on SIGUSR1
               or SIGUSR2 (packets still on their way when a client sees the connection go), then stops;
               "ANSWERED <method>" follows each answer sent, so that a restart can come after an answer;
               with --keepalive-status, OPTIONS naming the session is answered with that status;
               with --close-after-play S the server closes the connection S seconds after PLAY ("CLOSED") while
               the stream goes on and the session stays known, as a server or a middlebox dropping idle connections
               does; with --frame-interval S a frame comes every S seconds (0.1 by default); with --pause-at S
               --pause-for L the stream sends nothing for L seconds from S seconds after PLAY;
               with --intruder ADDRESS a second sender on that (local) address sends RTP/JPEG with the stream's
               payload type and SSRC to the client's RTP port from the SETUP answer on, 50 packets a second, each
               a whole frame whose scan bytes are all 0xEE; the stream pauses for 1 s after its 10th frame
               ("PAUSED <sequence>", "RESUMED <sequence>"), and during the pause the second sender also sends an
               RTCP BYE for the stream's SSRC to the client's RTCP port ("INTRUDER BYE <SSRC in hex>");
               with --end-after SECONDS the stream ends that long after PLAY as VLC's does when it re-creates its
               output (a looped file restarting) in a session younger than its first sender report: one RTCP
               packet of a sender report, SDES and BYE, all for SSRC 0 (the sender does not know its SSRC yet),
               from the server's host to the client's RTCP port ("BYE SENT 00000000"), then the stream stops
               and the connection closes;
               with --send-from ADDRESS the stream's RTP goes out from that (local) address instead of the server's,
               as from a camera whose encoder has an address of its own; with --name-source the SETUP answer's
               Transport names it ("source=ADDRESS");
               with --codec h264 or h265 the track is real H.264 or H.265 made by ffmpeg at start instead of JPEG:
               each picture an IDR picture of 160x120 with its parameter sets (SPS and PPS, with VPS for H.265) in
               front of it, as cameras and encoders send them, each unit in its own packet (fragmented past
               1400 bytes), none in the SDP; the marker bit is set on the last packet of each picture unless
               --no-marker; "PICTURE <k> <CLOCK_MONOTONIC seconds>" is printed as picture k (from 0) goes out;
               with --slices N each picture has N slices; with --key-interval N only every Nth picture is an IDR
               picture (parameter sets before it), the others P pictures; with --sdp-parameter-sets the parameter
               sets go only in the SDP ("sprop-parameter-sets", "sprop-vps/sps/pps"), never in band; with
               --sets-every-slice the parameter sets in band go before every slice of a key picture, not only
               before its first, as GStreamer's payloaders with config-interval=-1 send a sliced picture; with
               --pps-every-slice the PPS goes again before every slice after the first of every picture, key or not
               (a crafted layout no known sender makes); --marker slice sets the marker bit on the last packet of
               every slice, --marker none as --no-marker;
               with --pictures N the stream sends N pictures, then nothing while the session goes on;
               with --hold-before-key the last packet of each picture before a key picture is held back and sent
               with the key picture's first packet (both in one write over TCP), as from a sender whose last small
               write of a picture waits for the next one; a held packet whose key picture is never sent stays unsent;
               with --codec h264 or h265 a SETUP asking for RTP over TCP gets it interleaved on the connection
With --ignore-keepalives (stream, udp-stream), keep-alives (OPTIONS and GET_PARAMETER naming a session) are read and
never answered ("IGNORED <method>"); with --offer-get-parameter, "Public" lists GET_PARAMETER, answered as OPTIONS is.
With --redirect-to URL (any mode), DESCRIBE of any other URI asks for Basic credentials until a request brings
some (any), then is answered 302 with that URL as Location; each request that carries an Authorization header
prints "AUTHORIZATION <method> <uri>".
SIGUSR1 acts as a restart that comes back at once: sessions are forgotten, streams stop and connections close
("RESTARTED"), the port still listening. SIGUSR2 ends the streams without RTCP BYE: they stop and the
connections close, while the server still knows the session ("ENDED").
Prints "PORT <n>" once listening, "CONNECTION <k>" for each connection accepted and
"REQUEST <method> <uri>" for each request read. Stops on SIGTERM or SIGINT.
"""
import argparse
import base64
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

SDP = ('v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=fault\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n'
       'm=video 0 RTP/AVP 26\r\na=control:track1\r\n')
NAL_SDP = ('v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=fault\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n'
           'm=video 0 RTP/AVP 96\r\na=rtpmap:96 {codec}/90000\r\na=fmtp:96 {fmtp}\r\n'
           'a=control:track1\r\n')
NAL_PAYLOAD_TYPE = 96
MAX_NAL_PAYLOAD = 1400
SESSION = '5EED'
# Each process makes its own session id, so that a restarted peer does not know the session of the one before.
UDP_SESSION = '%08X' % (int.from_bytes(__import__('os').urandom(4), 'big'))
connections = []
FRAME_INTERVAL = 0.1
GARBAGE_AFTER_FRAMES = 10
lock = threading.RLock()  # also taken by the SIGUSR1 handler, which runs in the main thread


def say(text):
    with lock:
        print(text, flush=True)


STREAM_SSRC = 0x4A504547
INTRUDER_SCAN = b'\xee' * 64


def jpeg_packet(sequence, timestamp, scan=bytes(range(64))):
    """One whole RTP/JPEG frame (RFC 2435): 40x32, type 1, Q 50, made-up scan bytes."""
    rtp = struct.pack('!BBHII', 0x80, 0x80 | 26, sequence & 0xFFFF, timestamp & 0xFFFFFFFF, STREAM_SSRC)
    jpeg = struct.pack('!BBHBBBB', 0, 0, 0, 1, 50, 40 // 8, 32 // 8)
    return rtp + jpeg + scan


def nal_type(codec, nal):
    return nal[0] & 0x1F if codec == 'h264' else (nal[0] >> 1) & 0x3F


def is_slice(codec, nal):
    return 1 <= nal_type(codec, nal) <= 5 if codec == 'h264' else nal_type(codec, nal) <= 31


PARAMETER_SETS = {'h264': (7, 8), 'h265': (32, 33, 34)}


def encoded_pictures(args):
    """--codec: pictures of ffmpeg's test source, each as its list of NAL units (parameter sets first), and the
    parameter sets by type. A group of --key-interval pictures (at least 4 pictures) begins with an IDR picture;
    the list plays in a loop."""
    key = args.key_interval
    common = f'keyint={key}:min-keyint={key}:scenecut=0:bframes=0:repeat-headers=1:aud=1:slices={args.slices}'
    if args.codec == 'h264':
        encoder = ['-c:v', 'libx264', '-x264-params', common, '-f', 'h264']
        delimiter = 9
    else:
        # Slices of x265 are rows of coding tree units: small ones give 160x120 enough rows.
        encoder = ['-c:v', 'libx265', '-x265-params', common + ':open-gop=0:log-level=error' +
                   (':ctu=16' if args.slices > 1 else ''), '-f', 'hevc']
        delimiter = 35
    count = key * max(1, -(-4 // key))
    stream = subprocess.run(['ffmpeg', '-v', 'error', '-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=25',
                             '-frames:v', str(count), '-threads', '1', '-pix_fmt', 'yuv420p'] + encoder + ['-'],
                            check=True, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL).stdout
    units = [u.lstrip(b'\x00') for u in stream.split(b'\x00\x00\x01')]
    pictures, parameter_sets = [], {}
    for nal in (u.rstrip(b'\x00') if u else u for u in units):
        if not nal:
            continue
        # The encoder's access unit delimiters tell where a picture begins; they are not sent.
        if nal_type(args.codec, nal) == delimiter:
            pictures.append([])
            continue
        if nal_type(args.codec, nal) in PARAMETER_SETS[args.codec]:
            parameter_sets.setdefault(nal_type(args.codec, nal), nal)
            if args.sdp_parameter_sets:
                continue
        pictures[-1].append(nal)
    if args.sets_every_slice:
        pictures = [sets_before_every_slice(args.codec, picture) for picture in pictures]
    if args.pps_every_slice:
        pps = parameter_sets[PARAMETER_SETS[args.codec][-1]]
        pictures = [pps_before_every_slice(args.codec, picture, pps) for picture in pictures]
    return pictures, parameter_sets


def sets_before_every_slice(codec, picture):
    """--sets-every-slice: a picture's parameter sets repeated before each of its slices after the first."""
    sets = [nal for nal in picture if nal_type(codec, nal) in PARAMETER_SETS[codec]]
    out, slices = [], 0
    for nal in picture:
        if is_slice(codec, nal):
            if slices:
                out.extend(sets)
            slices += 1
        out.append(nal)
    return out


def pps_before_every_slice(codec, picture, pps):
    """--pps-every-slice: the PPS again before each slice of a picture after its first."""
    out, slices = [], 0
    for nal in picture:
        if is_slice(codec, nal):
            if slices:
                out.append(pps)
            slices += 1
        out.append(nal)
    return out


def nal_sdp(args):
    """The SDP of --codec h264 or h265, with the parameter sets when --sdp-parameter-sets."""
    fmtp = 'packetization-mode=1'
    if args.sdp_parameter_sets:
        b64 = lambda t: base64.b64encode(args.parameter_sets[t]).decode('ascii')
        if args.codec == 'h264':
            fmtp += f';sprop-parameter-sets={b64(7)},{b64(8)}'
        else:
            fmtp += f';sprop-vps={b64(32)};sprop-sps={b64(33)};sprop-pps={b64(34)}'
    return NAL_SDP.format(codec=args.codec.upper(), fmtp=fmtp)


def nal_payloads(codec, nal):
    """Single NAL unit packets, or fragmentation units (RFC 6184 FU-A, RFC 7798 FU) past MAX_NAL_PAYLOAD."""
    if len(nal) <= MAX_NAL_PAYLOAD:
        return [nal]
    header_size = 1 if codec == 'h264' else 2
    if codec == 'h264':
        nal_type = nal[0] & 0x1F
        head = bytes([(nal[0] & 0xE0) | 28])
    else:
        nal_type = (nal[0] >> 1) & 0x3F
        head = bytes([(nal[0] & 0x81) | (49 << 1), nal[1]])
    rest = nal[header_size:]
    payloads = []
    for at in range(0, len(rest), MAX_NAL_PAYLOAD):
        start = 0x80 if at == 0 else 0
        end = 0x40 if at + MAX_NAL_PAYLOAD >= len(rest) else 0
        payloads.append(head + bytes([start | end | nal_type]) + rest[at:at + MAX_NAL_PAYLOAD])
    return payloads


def nal_packets(args, picture, sequence, timestamp):
    """The RTP packets of one picture; the marker bit as --marker says."""
    units = args.pictures[picture % len(args.pictures)]
    payloads = []
    for u, nal in enumerate(units):
        pieces = nal_payloads(args.codec, nal)
        for i, payload in enumerate(pieces):
            unit_end = i == len(pieces) - 1
            marked = ((args.marker == 'last' and unit_end and u == len(units) - 1) or
                      (args.marker == 'slice' and unit_end and is_slice(args.codec, nal)))
            payloads.append((payload, marked))
    return [struct.pack('!BBHII', 0x80, (0x80 if marked else 0) | NAL_PAYLOAD_TYPE, (sequence + i) & 0xFFFF,
                        timestamp & 0xFFFFFFFF, STREAM_SSRC) + payload for i, (payload, marked) in enumerate(payloads)]


def intrude(connection, address, port):
    """--intruder: another host sends the stream's packets, and its BYE during the stream's pause."""
    out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    out.bind((address, 0))
    sequence, timestamp, bye_sent = 30000, 5000000, False
    try:
        while connection.intruding:
            out.sendto(jpeg_packet(sequence, timestamp, INTRUDER_SCAN), ('127.0.0.1', port))
            if connection.paused and not bye_sent:
                out.sendto(struct.pack('!BBHI', 0x81, 203, 1, STREAM_SSRC), ('127.0.0.1', port + 1))
                bye_sent = True
                say(f'INTRUDER BYE {STREAM_SSRC:08X}')
            sequence += 1
            timestamp += 1800
            time.sleep(0.02)
    except OSError:
        return
    finally:
        out.close()


def vlc_young_bye():
    """The RTCP packet VLC sends at the end of a session younger than its first sender report."""
    report = struct.pack('!BBHIIIIII', 0x80, 200, 6, 0, 0, 0, 0, 0, 0)
    cname = b'fault'
    item = bytes([1, len(cname)]) + cname + b'\x00'
    item += b'\x00' * (-(4 + len(item)) % 4)
    sdes = struct.pack('!BBHI', 0x81, 202, (4 + len(item)) // 4, 0) + item
    bye = struct.pack('!BBHI', 0x81, 203, 1, 0)
    return report + sdes + bye


def header(request, name):
    for line in request.split('\r\n')[1:]:
        key, _, value = line.partition(':')
        if key.strip().lower() == name.lower():
            return value.strip()
    return ''


class Connection:
    def __init__(self, sock, args):
        self.sock = sock
        self.args = args
        self.write_lock = threading.RLock()  # also taken by the SIGUSR1 handler, which runs in the main thread
        self.playing = False
        self.frames_left = 0
        self.intruding = False
        self.paused = False
        self.interleaved = False
        with lock:
            connections.append(self)

    def send(self, data):
        with self.write_lock:
            self.sock.sendall(data)

    def answer(self, cseq, status='200 OK', headers='', body=''):
        text = f'RTSP/1.0 {status}\r\nCSeq: {cseq}\r\n{headers}'
        if body:
            text += f'Content-Type: application/sdp\r\nContent-Length: {len(body)}\r\n'
        self.send((text + '\r\n' + body).encode('latin-1'))

    def stream(self):
        sequence, timestamp, frames = 1, 0, 0
        try:
            while True:
                packet = jpeg_packet(sequence, timestamp)
                self.send(b'$\x00' + struct.pack('!H', len(packet)) + packet)
                sequence += 1
                timestamp += 9000
                frames += 1
                if self.args.mode == 'garbage' and frames == GARBAGE_AFTER_FRAMES:
                    self.send(b'\x00\x17 not RTSP at all \x01\x02\r\n\r\n')
                    return
                time.sleep(self.args.frame_interval)
        except OSError:
            return

    def stream_udp(self, port):
        sequence, timestamp, picture = 1, 0, 0
        out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        if self.args.send_from:
            out.bind((self.args.send_from, 0))
        framed = lambda packet: b'$\x00' + struct.pack('!H', len(packet)) + packet
        if self.interleaved:
            send = lambda packet: self.send(framed(packet))
        else:
            send = lambda packet: out.sendto(packet, ('127.0.0.1', port))
        held = None
        started = time.monotonic()
        pause_end = self.args.pause_at + self.args.pause_for
        ends_at = started + self.args.end_after if self.args.end_after else None
        try:
            while self.playing or self.frames_left > 0:
                if ends_at is not None and time.monotonic() >= ends_at:
                    out.sendto(vlc_young_bye(), ('127.0.0.1', port + 1))
                    say('BYE SENT 00000000')
                    self.playing = False
                    self.sock.shutdown(socket.SHUT_RDWR)
                    return
                if not self.playing:
                    self.frames_left -= 1
                silent = self.args.picture_count and picture >= self.args.picture_count
                if not silent and not self.args.pause_at <= time.monotonic() - started < pause_end:
                    before_key = False
                    if self.args.codec == 'jpeg':
                        packets = [jpeg_packet(sequence, timestamp)]
                    else:
                        packets = nal_packets(self.args, picture, sequence, timestamp)
                        before_key = self.args.hold_before_key and (picture + 1) % self.args.key_interval == 0
                        say(f'PICTURE {picture} {time.monotonic():.6f}')
                        picture += 1
                    sequence += len(packets)
                    if held is not None:
                        if self.interleaved:
                            self.send(framed(held) + framed(packets.pop(0)))
                        else:
                            send(held)
                        held = None
                    if before_key:
                        held = packets.pop()
                    for packet in packets:
                        send(packet)
                timestamp += int(90000 * self.args.frame_interval)
                time.sleep(self.args.frame_interval)
                if self.args.intruder and sequence == 11:
                    self.paused = True
                    say(f'PAUSED {sequence}')
                    time.sleep(1.0)
                    self.paused = False
                    say(f'RESUMED {sequence}')
        except OSError:
            return
        finally:
            self.intruding = False
            out.close()

    def public(self):
        extra = ', GET_PARAMETER' if self.args.offer_get_parameter else ''
        return f'Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN{extra}\r\n'

    def close_later(self):
        """--close-after-play: the connection goes, the stream and the session stay."""
        def close():
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            say('CLOSED')
        timer = threading.Timer(self.args.close_after_play, close)
        timer.daemon = True
        timer.start()

    def handle_udp(self, method, cseq, request):
        session = header(request, 'Session').split(';')[0]
        if method == 'OPTIONS' and self.args.keepalive_status and session == UDP_SESSION:
            self.answer(cseq, f'{self.args.keepalive_status} Refused')
        elif method == 'OPTIONS':
            named = f'Session: {UDP_SESSION}\r\n' if session == UDP_SESSION else ''
            if session and self.args.echo_unknown_session:
                named = f'Session: {session}\r\n'
            self.answer(cseq, headers=self.public() + named)
        elif method == 'DESCRIBE':
            base = f'Content-Base: rtsp://127.0.0.1:{self.args.bound_port}/fault/\r\n'
            sdp = SDP if self.args.codec == 'jpeg' else nal_sdp(self.args)
            self.answer(cseq, headers=base, body=sdp)
        elif method == 'SETUP':
            transport = header(request, 'Transport')
            ports = [p for p in transport.split(';') if p.startswith('client_port=')]
            if '/TCP' in transport and self.args.codec != 'jpeg':
                self.interleaved = True
                self.client_port = 0
                self.answer(cseq, headers=f'Session: {UDP_SESSION};timeout=60\r\n'
                                          'Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n')
                return
            if '/TCP' in transport or not ports:
                self.answer(cseq, '461 Unsupported Transport')
                return
            self.client_port = int(ports[0].split('=')[1].split('-')[0])
            source = f';source={self.args.send_from}' if self.args.name_source else ''
            self.answer(cseq, headers=f'Session: {UDP_SESSION};timeout=60\r\n'
                                      f'Transport: RTP/AVP;unicast;client_port={self.client_port}-'
                                      f'{self.client_port + 1};server_port=9-9{source}\r\n')
            if self.args.intruder and not self.intruding:
                self.intruding = True
                threading.Thread(target=intrude, args=(self, self.args.intruder, self.client_port),
                                 daemon=True).start()
        elif session != UDP_SESSION:
            self.answer(cseq, '454 Session Not Found')
        elif method == 'PLAY':
            self.answer(cseq, headers=f'Session: {UDP_SESSION}\r\n')
            if not self.playing:
                self.playing = True
                threading.Thread(target=self.stream_udp, args=(self.client_port,), daemon=True).start()
                if self.args.close_after_play > 0:
                    self.close_later()
        elif method == 'GET_PARAMETER' and self.args.offer_get_parameter:
            self.answer(cseq, headers=f'Session: {UDP_SESSION}\r\n')
        else:
            self.playing = False
            self.intruding = False
            self.answer(cseq, headers=f'Session: {UDP_SESSION}\r\n')

    def redirect(self, method, uri, cseq, request):
        """--redirect-to: True when the request was answered here."""
        authorized = bool(header(request, 'Authorization'))
        if authorized:
            say(f'AUTHORIZATION {method} {uri}')
        if method != 'DESCRIBE' or uri == self.args.redirect_to:
            return False
        if authorized:
            self.answer(cseq, '302 Moved Temporarily', headers=f'Location: {self.args.redirect_to}\r\n')
        else:
            self.answer(cseq, '401 Unauthorized', headers='WWW-Authenticate: Basic realm="fault"\r\n')
        return True

    def handle(self, request):
        method, _, rest = request.partition(' ')
        uri = rest.split(' ')[0]
        say(f'REQUEST {method} {uri}')
        cseq = header(request, 'CSeq')
        if self.args.redirect_to and self.redirect(method, uri, cseq, request):
            return
        if (self.args.ignore_keepalives and method in ('OPTIONS', 'GET_PARAMETER') and
                header(request, 'Session')):
            say(f'IGNORED {method}')
            return
        mode = self.args.mode
        if mode == 'silent':
            return
        if mode == 'udp-stream':
            self.handle_udp(method, cseq, request)
            say(f'ANSWERED {method}')
            return
        if method == 'OPTIONS':
            if self.playing and self.args.keepalive_status:
                self.answer(cseq, f'{self.args.keepalive_status} Refused')
            else:
                self.answer(cseq, headers=self.public())
        elif method == 'DESCRIBE':
            if mode == 'short-body':
                self.send((f'RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nContent-Type: application/sdp\r\n'
                           f'Content-Length: {len(SDP) + 200}\r\n\r\n{SDP}').encode('latin-1'))
                return
            base = f'Content-Base: rtsp://127.0.0.1:{self.args.bound_port}/fault/\r\n'
            self.answer(cseq, headers=base, body=SDP)
        elif method == 'SETUP':
            if mode == 'stray-frame':
                self.send(b'$\x00\xff\xff')
            transport = header(request, 'Transport')
            if '/TCP' not in transport:
                self.answer(cseq, '461 Unsupported Transport')
                return
            self.answer(cseq, headers=f'Session: {SESSION};timeout=60\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n')
        elif method == 'PLAY':
            self.answer(cseq, headers=f'Session: {SESSION}\r\n')
            if not self.playing:
                self.playing = True
                threading.Thread(target=self.stream, daemon=True).start()
        else:
            self.answer(cseq, headers=f'Session: {SESSION}\r\n')

    def run(self):
        buffer = b''
        try:
            while True:
                chunk = self.sock.recv(4096)
                if not chunk:
                    return
                buffer += chunk
                while True:
                    if buffer[:1] == b'$':  # the client's RTCP on the connection
                        if len(buffer) < 4:
                            break
                        length = struct.unpack('!H', buffer[2:4])[0]
                        if len(buffer) < 4 + length:
                            break
                        buffer = buffer[4 + length:]
                        continue
                    end = buffer.find(b'\r\n\r\n')
                    if end < 0:
                        break
                    request = buffer[:end].decode('latin-1')
                    buffer = buffer[end + 4:]
                    self.handle(request)
        except OSError:
            return
        finally:
            # A stream over UDP outlives its control connection, as a server's session does.
            with lock:
                if self in connections:
                    connections.remove(self)
            self.sock.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--mode', required=True, choices=['silent', 'short-body', 'stray-frame', 'stream', 'garbage',
                                                           'udp-stream'])
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--keepalive-status', type=int, default=0)
    parser.add_argument('--echo-unknown-session', action='store_true')
    parser.add_argument('--reuse-session-id', action='store_true')
    parser.add_argument('--frames-after-close', type=int, default=0)
    parser.add_argument('--redirect-to', default='')
    parser.add_argument('--ignore-keepalives', action='store_true')
    parser.add_argument('--offer-get-parameter', action='store_true')
    parser.add_argument('--frame-interval', type=float, default=FRAME_INTERVAL)
    parser.add_argument('--close-after-play', type=float, default=0)
    parser.add_argument('--pause-at', type=float, default=0)
    parser.add_argument('--pause-for', type=float, default=0)
    parser.add_argument('--intruder', default='')
    parser.add_argument('--end-after', type=float, default=0)
    parser.add_argument('--send-from', default='')
    parser.add_argument('--name-source', action='store_true')
    parser.add_argument('--codec', choices=['jpeg', 'h264', 'h265'], default='jpeg')
    parser.add_argument('--no-marker', action='store_true')
    parser.add_argument('--marker', choices=['last', 'slice', 'none'], default='last')
    parser.add_argument('--slices', type=int, default=1)
    parser.add_argument('--key-interval', type=int, default=1)
    parser.add_argument('--sdp-parameter-sets', action='store_true')
    parser.add_argument('--pictures', type=int, default=0, dest='picture_count')
    parser.add_argument('--hold-before-key', action='store_true')
    parser.add_argument('--sets-every-slice', action='store_true')
    parser.add_argument('--pps-every-slice', action='store_true')
    args = parser.parse_args()
    if args.no_marker:
        args.marker = 'none'
    args.pictures, args.parameter_sets = encoded_pictures(args) if args.codec != 'jpeg' else ([], {})

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(('127.0.0.1', args.port))
    listener.listen(8)
    args.bound_port = listener.getsockname()[1]
    for sig in (signal.SIGTERM, signal.SIGINT):
        signal.signal(sig, lambda *_: sys.exit(0))

    def close_everything():
        with lock:
            gone = list(connections)
            connections.clear()
        for connection in gone:
            connection.frames_left = args.frames_after_close
            connection.playing = False
            try:
                connection.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def forget_everything(*_):
        global UDP_SESSION
        if not args.reuse_session_id:
            UDP_SESSION = '%08X' % (int.from_bytes(__import__('os').urandom(4), 'big'))
        close_everything()
        say('RESTARTED')

    def end_streams(*_):
        close_everything()
        say('ENDED')

    signal.signal(signal.SIGUSR1, forget_everything)
    signal.signal(signal.SIGUSR2, end_streams)
    say(f'PORT {args.bound_port}')
    count = 0
    while True:
        sock, _ = listener.accept()
        count += 1
        say(f'CONNECTION {count}')
        threading.Thread(target=Connection(sock, args).run, daemon=True).start()


if __name__ == '__main__':
    sys.exit(main())
