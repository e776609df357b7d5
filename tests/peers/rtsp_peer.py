#!/usr/bin/python3
"""RTSP peer for the RTSP/RTP client layer's tests: GStreamer's RTSP server on 127.0.0.1.

Usage: /usr/bin/python3 rtsp_peer.py [--port 0] [--auth none|basic|digest] [--tcp-only]
                                      [--session-timeout SECONDS] [--latin1-password TEXT]
                                      [--alias PATH=MOUNT]... [--mjpeg-alias PATH]...
Prints "PORT <n>" once listening, then one line per request it receives:
  "REQUEST <method> <uri> auth=<0|1> session=<0|1>"
"TEARDOWN <uri>" for each TEARDOWN, and "NOT FOUND DESCRIBE <path>" for a DESCRIBE of a path without a mount
(answered 404). When a client's connection closes, "CLOSED <path> teardown=<0|1>" for each session it played (the
path its PLAY named; 1 when a TEARDOWN of that session came first): a session ended by the close alone is told apart
from one whose connection is still open. Stops on SIGTERM or SIGINT. SIGUSR1 acts as a restart that comes back at
once: every session is forgotten and every connection closed ("RESTARTED"), the port still listening. SIGUSR2 takes
the camera down for --down-seconds (20 unless said): every session and connection ends and the port refuses
connections ("DOWN <seconds>"), then it listens on the same port again ("UP <port>"). SIGHUP makes the pictures of
/h264stopsdecoding stop decoding ("STOPS DECODING /h264stopsdecoding"). --answer-delay SECONDS
answers each OPTIONS, DESCRIBE, SETUP and PLAY that late (a camera behind a slow link). --down-at-play PATH answers
the first PLAY of PATH 503 and takes the camera down at once as SIGUSR2 does (a camera lost between a session's
set-up and its first picture). SIGWINCH hangs the camera ("HUNG"): the port goes on listening and accepting
connections, but no request gets an answer (its answer waits) and no media packet leaves; SIGCONT makes it answer
again ("ANSWERS"): the requests that waited are answered then and the media flows on.
The user is "admin" with password "s3cret"; with --auth basic, --latin1-password replaces it by a password
checked on its Latin-1 bytes, the way single-byte cameras do.
Mounts: /h264 (640x480, SPS and PPS in the SDP, the encoder's copies in band too; with PCMA), /h264small (320x240,
SPS and PPS only in the SDP; with PCMA), /h264inband,
/h264big (1280x720, FU-A), /h264hd (1920x1080 at 25 fps, one slice a picture, a key picture a second, one encoding
shared by every client), /h264hdslices (the same in 4 slices a picture, shared too), /h264sub (the /h264hd stream at
640x360 and 512 kbit/s, a camera's sub-stream, shared too), /h264hd12 and /h264hd60 (the /h264hd camera at 10 fps
and 2 Mbit/s with a key picture every 12 s or every minute, shared too; "KEY <path>" as each is encoded), /h265,
/h265cra (open GOP, parameter sets only in the SDP), /mjpeg (with PCMU), /h263, /aac, /g726, /l16, /jpegl16,
/bye (ends with RTCP BYE), /h264slices (4 slices a picture, SPS and PPS before each slice of a key picture), /h264ponly (640x360 P pictures
only: every key picture dropped, the parameter sets in the SDP), /h264badkey (640x360 whose key pictures never
decode: each comes with a sequence parameter set of 15 bits a sample), /h264stopsdecoding (640x360, one slice a
picture, a key picture a second, that decodes until SIGHUP; from then on every slice's header is one no decoder takes),
/h264hdspoiled (1920x1080, one slice a picture, a key picture a second, sound parameter sets and from the first picture
on slices no decoder takes),
/bars (SMPTE colour bars 640x360 at 10 fps, parameter sets in band), /barssmall (the same at 320x180), /meta,
/onvif/profile1/media.smp (JPEG video and Samsung motion metadata), /stall (three documents, then silence), /nomark
(no marker bit), /garbage264 (H.264 packets of random bytes that never decode); with --auth, /forbidden (a DESCRIBE
that brings credentials is answered 403).
--h265-file PATH=FILE@FPS serves a shared mount at PATH playing an H.265 file in a loop at FPS pictures a second.
--h265-once makes at start-up, with ffmpeg, the clips of the H.265 mounts that send their VPS, SPS and PPS once,
before the first picture each client gets (none after it, none from the payloader), in one slice (no rows
that decode apart), an IDR picture every 12:
/h265once4k (3840x2160 at 25 fps, no timing in its VUI) and /h265once6mp (3072x2048 at 30 fps, its rate in the VUI).
--alias PATH=MOUNT serves MOUNT at PATH too (its query is not matched), from the mount's own factory: a shared mount
keeps one encoding for every path of it (a camera's /Streaming/channels/101 and /102 on /h264hd and /h264sub, say).
--mjpeg-alias PATH is --alias PATH=/mjpeg.
"""
import argparse
import base64
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import threading

import gi

gi.require_version('Gst', '1.0')
gi.require_version('GstRtsp', '1.0')
gi.require_version('GstRtspServer', '1.0')
from gi.repository import GLib, Gst, GstRtsp, GstRtspServer  # noqa: E402

USER = 'admin'
PASSWORD = 's3cret'

VIDEO = 'videotestsrc is-live=true pattern=ball ! video/x-raw,format=I420,width=640,height=480,framerate=25/1'
SMALL_VIDEO = 'videotestsrc is-live=true pattern=ball ! video/x-raw,format=I420,width=320,height=240,framerate=25/1'
# 20 ms audio packets (160 samples at 8 kHz)
AUDIO = 'audiotestsrc is-live=true wave=sine samplesperbuffer=160 ! audio/x-raw,rate=8000,channels=1'

MOUNTS = {
    # H.264 (parameter sets only in the SDP) with G.711 a-law audio
    '/h264': f'( {VIDEO} ! x264enc tune=zerolatency key-int-max=25 bitrate=1500 '
             f'! video/x-h264,stream-format=avc,alignment=au ! rtph264pay name=pay0 pt=96 config-interval=0 '
             f'{AUDIO} ! alawenc ! rtppcmapay name=pay1 pt=8 )',
    # RFC 2435 JPEG (static type 26) with G.711 mu-law (static type 0)
    '/mjpeg': f'( {VIDEO} ! jpegenc quality=50 ! rtpjpegpay name=pay0 pt=26 '
              f'{AUDIO} ! mulawenc ! rtppcmupay name=pay1 pt=0 )',
    # x265 is slow to start: a small picture keeps DESCRIBE quick
    '/h265': f'( {SMALL_VIDEO} ! x265enc tune=zerolatency speed-preset=ultrafast key-int-max=25 ! h265parse '
             f'! video/x-h265,stream-format=hvc1,alignment=au ! rtph265pay name=pay0 pt=96 config-interval=0 )',
    '/h263': '( videotestsrc is-live=true ! video/x-raw,format=I420,width=352,height=288,framerate=10/1 '
             '! avenc_h263 ! rtph263ppay name=pay0 pt=96 )',
    '/aac': '( audiotestsrc is-live=true ! audio/x-raw,rate=16000,channels=1 ! voaacenc ! rtpmp4gpay name=pay0 pt=97 )',
    '/g726': f'( {AUDIO} ! avenc_g726 bitrate=24000 ! rtpg726pay name=pay0 pt=97 )',
    '/l16': '( audiotestsrc is-live=true samplesperbuffer=160 ! audio/x-raw,format=S16BE,rate=8000,channels=1 '
            '! rtpL16pay name=pay0 pt=97 )',
    # H.264 with SPS and PPS repeated in band before every IDR picture
    '/h264inband': f'( {SMALL_VIDEO} ! x264enc tune=zerolatency key-int-max=10 ! rtph264pay name=pay0 pt=96 '
                   f'config-interval=-1 )',
    # large 1280x720 pictures (noise): every IDR picture goes as FU-A fragments
    '/h264big': '( videotestsrc is-live=true pattern=snow ! video/x-raw,format=I420,width=1280,height=720,framerate=5/1 '
                '! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=5 bitrate=8000 '
                '! video/x-h264,stream-format=avc,alignment=au ! rtph264pay name=pay0 pt=96 mtu=1200 config-interval=0 )',
    # JPEG video beside an audio format outside the module's table
    '/jpegl16': f'( {SMALL_VIDEO} ! jpegenc ! rtpjpegpay name=pay0 pt=26 '
                'audiotestsrc is-live=true samplesperbuffer=160 ! audio/x-raw,format=S16BE,rate=8000,channels=1 '
                '! rtpL16pay name=pay1 pt=97 )',
    # 640x360 at 25 fps in 4 slices (x264's sliced threads: one slice each, which a smaller picture would not give
    # them all), a key picture every 4, SPS and PPS before each slice of a key picture, no access unit delimiters
    '/h264slices': '( videotestsrc is-live=true pattern=ball '
                   '! video/x-raw,format=I420,width=640,height=360,framerate=25/1 '
                   '! x264enc tune=zerolatency threads=4 aud=false key-int-max=4 option-string=min-keyint=4:scenecut=0 '
                   '! rtph264pay name=pay0 pt=96 config-interval=-1 )',
    # SMPTE colour bars for pixel checks: 640x360 at 10 fps, SPS and PPS before every IDR picture
    '/bars': '( videotestsrc is-live=true pattern=smpte ! video/x-raw,format=I420,width=640,height=360,framerate=10/1 '
             '! x264enc tune=zerolatency key-int-max=10 ! rtph264pay name=pay0 pt=96 config-interval=-1 )',
    # the same bars at 320x180
    '/barssmall': '( videotestsrc is-live=true pattern=smpte '
                  '! video/x-raw,format=I420,width=320,height=180,framerate=10/1 '
                  '! x264enc tune=zerolatency key-int-max=10 ! rtph264pay name=pay0 pt=96 config-interval=-1 )',
    # a finite stream: 40 JPEG frames, then end of stream and RTCP BYE
    '/bye': '( videotestsrc is-live=true num-buffers=40 ! video/x-raw,format=I420,width=320,height=240,framerate=20/1 '
            '! jpegenc ! rtpjpegpay name=pay0 pt=26 )',
}

# The mounts whose one encoding every client shares: the encoder's part of the pipeline and the payloader each
# client's media puts after it.
RELAYED_MOUNTS = {
    # a camera's main stream: 1920x1080 at 25 fps, moving bars, CABAC, one slice a picture and a key picture every
    # second (no scene cuts on the pattern's noise), parameter sets before every IDR picture; one encoding is shared
    # by every client (sixteen cells of one grid). One encoder thread: x264 would otherwise cut a slice per thread
    # of the cores it inherits.
    '/h264hd': ('videotestsrc is-live=true pattern=smpte horizontal-speed=4 '
                '! video/x-raw,format=I420,width=1920,height=1080,framerate=25/1 '
                '! x264enc tune=zerolatency speed-preset=superfast threads=1 key-int-max=25 bitrate=4000 '
                'option-string=scenecut=0 ! video/x-h264,stream-format=avc,alignment=au,profile=high',
                'rtph264pay name=pay0 pt=96 config-interval=-1'),
    # the camera's sub-stream beside /h264hd: the same pictures and encoder settings at 640x360 and 512 kbit/s,
    # shared by every client too
    '/h264sub': ('videotestsrc is-live=true pattern=smpte horizontal-speed=4 '
                 '! video/x-raw,format=I420,width=640,height=360,framerate=25/1 '
                 '! x264enc tune=zerolatency speed-preset=superfast threads=1 key-int-max=25 bitrate=512 '
                 'option-string=scenecut=0 ! video/x-h264,stream-format=avc,alignment=au,profile=high',
                 'rtph264pay name=pay0 pt=96 config-interval=-1'),
    # the same picture in 4 slices, as /h264slices makes them (sliced threads, no access unit delimiters, SPS and PPS
    # before each slice of a key picture), a key picture every second; shared by every client like /h264hd
    '/h264hdslices': ('videotestsrc is-live=true pattern=smpte horizontal-speed=4 '
                      '! video/x-raw,format=I420,width=1920,height=1080,framerate=25/1 '
                      '! x264enc tune=zerolatency speed-preset=superfast threads=4 aud=false key-int-max=25 '
                      'bitrate=4000 option-string=scenecut=0 '
                      '! video/x-h264,stream-format=avc,alignment=au,profile=high',
                      'rtph264pay name=pay0 pt=96 config-interval=-1'),
    # the /h264hd camera with a "smart" codec mode on: a key picture every 12 s, or every minute, shared by every
    # client, so a client joins mid-way between two; the peer says "KEY <path>" as each key picture is encoded. At
    # 10 fps its encoding keeps the pace of the clock on a loaded machine, and with it the key interval.
    '/h264hd12': ('videotestsrc is-live=true pattern=smpte horizontal-speed=4 '
                  '! video/x-raw,format=I420,width=1920,height=1080,framerate=10/1 '
                  '! x264enc tune=zerolatency speed-preset=superfast threads=1 key-int-max=120 bitrate=2000 '
                  'option-string=scenecut=0:min-keyint=120 '
                  '! video/x-h264,stream-format=avc,alignment=au,profile=high',
                  'rtph264pay name=pay0 pt=96 config-interval=-1'),
    '/h264hd60': ('videotestsrc is-live=true pattern=smpte horizontal-speed=4 '
                  '! video/x-raw,format=I420,width=1920,height=1080,framerate=10/1 '
                  '! x264enc tune=zerolatency speed-preset=superfast threads=1 key-int-max=600 bitrate=2000 '
                  'option-string=scenecut=0:min-keyint=600 '
                  '! video/x-h264,stream-format=avc,alignment=au,profile=high',
                  'rtph264pay name=pay0 pt=96 config-interval=-1'),
}
# The relayed mounts whose key pictures the peer announces.
KEY_ANNOUNCED = {'/h264hd12', '/h264hd60'}


class RelayedFactory(GstRtspServer.RTSPMediaFactory):
    """A mount whose one encoding every client shares, each client with a media of its own that sends it on.

    The server's own shared media sends to every client from one media, and on a loaded machine it was seen to stop
    for good when clients came and went at once (sixteen cells of a grid restarting): every client, the peer's own
    too, then got nothing more. Here one pipeline encodes from the first client on, for the peer's whole run, and
    hands each picture to every client's media; a client that does not keep up loses its oldest pictures (its
    queue holds four seconds) and holds up neither the encoder nor the others. The encoding stops when the mount
    has had no client for IDLE_STOP_MS (a grid's cells restarting together keep it), and starts again with the
    next client: an encoder left running for the peer's whole life would take the CPU of every mount used once."""

    QUEUED = 100
    IDLE_STOP_MS = 3000

    def __init__(self, encoder, payloader, announce=None):
        super().__init__()
        self.encoder = encoder
        self.payloader = payloader
        # the path said in "KEY <path>" as each key picture is encoded, or None
        self.announce = announce
        self.pipeline = None
        self.lock = threading.Lock()
        self.sources = []
        self.idle_check = None
        # every client's payloader sends as the one source of the mount
        self.ssrc = struct.unpack('!I', os.urandom(4))[0]
        self.connect('media-configure', self.on_media_configure)

    def stop(self):
        with self.lock:
            pipeline, self.pipeline = self.pipeline, None
        # Outside the lock: the encoder's last sample may be waiting for it.
        if pipeline is not None:
            pipeline.set_state(Gst.State.NULL)

    def stop_when_idle(self):
        with self.lock:
            self.idle_check = None
            pipeline = None
            if not self.sources:
                pipeline, self.pipeline = self.pipeline, None
        if pipeline is not None:
            pipeline.set_state(Gst.State.NULL)
        return False

    def start_encoder(self):
        self.pipeline = Gst.parse_launch(f'{self.encoder} ! appsink name=out emit-signals=true sync=false')
        self.pipeline.get_by_name('out').connect('new-sample', self.on_sample)
        self.pipeline.set_state(Gst.State.PLAYING)

    def on_sample(self, sink):
        sample = sink.emit('pull-sample')
        if sample is None:
            return Gst.FlowReturn.OK
        buf, caps = sample.get_buffer(), sample.get_caps()
        if self.announce and not buf.has_flags(Gst.BufferFlags.DELTA_UNIT):
            say(f'KEY {self.announce}')
        with self.lock:
            sources = list(self.sources)
        for src in sources:
            if src.get_property('caps') is None or not src.get_property('caps').is_equal(caps):
                src.set_property('caps', caps)
            # each client's copy is stamped with its own pipeline's time as it comes
            out = buf.copy()
            out.pts = out.dts = Gst.CLOCK_TIME_NONE
            src.emit('push-buffer', out)
        return Gst.FlowReturn.OK

    def do_create_element(self, url):
        with self.lock:
            if self.pipeline is None:
                self.start_encoder()
        return Gst.parse_launch(f'( appsrc name=src is-live=true format=time do-timestamp=true '
                                f'max-buffers={self.QUEUED} leaky-type=downstream '
                                f'! {self.payloader} ssrc={self.ssrc} )')

    def on_media_configure(self, _factory, media):
        src = media.get_element().get_by_name('src')
        # A picture stamped as the client's media starts playing may get its time before the media's base time is
        # set: it then runs at the clock's whole time, hours ahead, and the media's sinks wait for it with
        # everything behind it (the client gets RTCP and no picture). The media's running time never exceeds its
        # age: such a picture is dropped, and the next one is stamped in time.
        made = time.monotonic_ns()

        def stamped_in_time(_pad, info):
            pts = info.get_buffer().pts
            if pts != Gst.CLOCK_TIME_NONE and pts > time.monotonic_ns() - made + Gst.SECOND:
                return Gst.PadProbeReturn.DROP
            return Gst.PadProbeReturn.OK

        src.get_static_pad('src').add_probe(Gst.PadProbeType.BUFFER, stamped_in_time)
        with self.lock:
            self.sources.append(src)
            # The encoding may have stopped while this client's media was made.
            if self.pipeline is None:
                self.start_encoder()

        def forget(*_):
            with self.lock:
                if src in self.sources:
                    self.sources.remove(src)
                if not self.sources and self.idle_check is None:
                    self.idle_check = GLib.timeout_add(self.IDLE_STOP_MS, self.stop_when_idle)

        media.connect('unprepared', forget)


META_DOC = (b'<?xml version="1.0" encoding="UTF-8"?><tt:MetadataStream '
            b'xmlns:tt="http://www.onvif.org/ver10/schema"><tt:Event>' + b'e' * 2500 +
            b'</tt:Event></tt:MetadataStream>')


def samsung_motion(active):
    """One ONVIF metadata document with a Samsung motion alarm notification."""
    state = b'true' if active else b'false'
    return (b'<?xml version="1.0" encoding="UTF-8"?><tt:MetadataStream xmlns:tt="http://www.onvif.org/ver10/schema" '
            b'xmlns:wsnt="http://docs.oasis-open.org/wsn/b-2" xmlns:tns1="http://www.onvif.org/ver10/topics">'
            b'<tt:Event><wsnt:NotificationMessage><wsnt:Topic Dialect="http://www.onvif.org/ver10/tev/'
            b'topicExpression/ConcreteSet">tns1:VideoSource/MotionAlarm</wsnt:Topic><wsnt:Message>'
            b'<tt:Message UtcTime="2026-12-15T00:00:00Z" PropertyOperation="Changed"><tt:Source>'
            b'<tt:SimpleItem Name="Source" Value="0"/></tt:Source><tt:Data><tt:SimpleItem Name="State" Value="' +
            state + b'"/></tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage></tt:Event>'
            b'</tt:MetadataStream>')


class SharedFactory(GstRtspServer.RTSPMediaFactory):
    """A shared mount: the server keys its shared media by the requested path, so every path of the mount (its
    aliases) gets the one media of the mount's own key."""

    def __init__(self, key):
        super().__init__()
        self.key = key

    def do_gen_key(self, url):
        return self.key


class MetadataFactory(GstRtspServer.RTSPMediaFactory):
    """ONVIF-like metadata: hand-made RTP packets, the marker bit closes each document (one per second).
    limit: documents sent before the stream goes silent (the session stays); mark=False never sets the marker."""

    def __init__(self, limit=None, mark=True, documents=None, video=None):
        """documents: the documents sent in turn (default META_DOC); video: a launch fragment ending in a
        payloader named pay0 that goes before the metadata track (then pay1)."""
        super().__init__()
        self.limit = limit
        self.mark = mark
        self.documents = documents or [META_DOC]
        self.video = video

    def do_create_element(self, url):
        caps = 'application/x-rtp,media=application,clock-rate=90000,encoding-name=VND.ONVIF.METADATA,payload=107'
        name = 'pay1' if self.video else 'pay0'
        video = self.video + ' ' if self.video else ''
        bin_ = Gst.parse_launch(
            f'( {video}appsrc name={name} is-live=true format=time do-timestamp=true caps="{caps}" )')
        src = bin_.get_by_name(name)
        state = {'seq': 0, 'ts': 0, 'sent': 0}

        def push():
            if self.limit is not None and state['sent'] >= self.limit:
                return True
            document = self.documents[state['sent'] % len(self.documents)]
            state['sent'] += 1
            chunks = [document[i:i + 1000] for i in range(0, len(document), 1000)]
            for i, chunk in enumerate(chunks):
                marker = 0x80 if i == len(chunks) - 1 and self.mark else 0
                header = struct.pack('!BBHII', 0x80, marker | 107, state['seq'] & 0xFFFF, state['ts'] & 0xFFFFFFFF,
                                     0x5EED)
                state['seq'] += 1
                src.emit('push-buffer', Gst.Buffer.new_wrapped(header + chunk))
            state['ts'] += 90000
            return True

        GLib.timeout_add(1000, push)
        return bin_


class GarbageH264Factory(GstRtspServer.RTSPMediaFactory):
    """An H.264 track whose packets carry slices of random bytes (no parameter sets): data that never decodes."""

    def do_create_element(self, url):
        caps = 'application/x-rtp,media=video,clock-rate=90000,encoding-name=H264,payload=96'
        bin_ = Gst.parse_launch(f'( appsrc name=pay0 is-live=true format=time do-timestamp=true caps="{caps}" )')
        src = bin_.get_by_name('pay0')
        state = {'seq': 0, 'ts': 0}

        def push():
            header = struct.pack('!BBHII', 0x80, 0x80 | 96, state['seq'] & 0xFFFF, state['ts'] & 0xFFFFFFFF, 0xBAD)
            state['seq'] += 1
            state['ts'] += 9000
            src.emit('push-buffer', Gst.Buffer.new_wrapped(header + b'\x41' + os.urandom(800)))
            return True

        GLib.timeout_add(100, push)
        return bin_


def h265_access_units(data):
    """The access units of an H.265 elementary stream (Annex B), each with its start codes."""
    starts = []
    i = data.find(b'\x00\x00\x01')
    while i >= 0:
        starts.append(i + 3)
        i = data.find(b'\x00\x00\x01', i + 3)
    units, current, saw_slice = [], [], False
    for n, begin in enumerate(starts):
        end = starts[n + 1] - 3 if n + 1 < len(starts) else len(data)
        nal = data[begin:end].rstrip(b'\x00') if n + 1 < len(starts) else data[begin:end]
        if len(nal) < 3:
            continue
        kind = (nal[0] >> 1) & 0x3F
        first_slice = kind < 32 and nal[2] & 0x80
        if saw_slice and (32 <= kind <= 35 or kind == 39 or first_slice):
            units.append(b''.join(current))
            current, saw_slice = [], False
        current.append(b'\x00\x00\x00\x01' + nal)
        saw_slice = saw_slice or kind < 32
    if current:
        units.append(b''.join(current))
    return units


def play_in_a_loop(src, units, fps):
    """Pushes the access units into the appsrc in a loop, fps a second from the first."""
    state = {'sent': 0, 'start': None}

    def push():
        now = GLib.get_monotonic_time()
        if state['start'] is None:
            state['start'] = now
        # every picture that is due by now, at its own time from the start
        while state['sent'] * 1000000 // fps <= now - state['start']:
            unit = units[state['sent'] % len(units)]
            state['sent'] += 1
            src.emit('push-buffer', Gst.Buffer.new_wrapped(unit))
        return True

    GLib.timeout_add(max(1, 500 // fps), push)


class H265FileFactory(SharedFactory):
    """A camera's H.265 stream from a file made beforehand, played in a loop at fps pictures a second: pictures too
    large for the peer to encode live. The file starts with a key picture and its parameter sets."""

    def __init__(self, key, file_name, fps):
        super().__init__(key)
        with open(file_name, 'rb') as f:
            self.units = h265_access_units(f.read())
        self.fps = fps

    def do_create_element(self, url):
        caps = 'video/x-h265,stream-format=byte-stream,alignment=au'
        bin_ = Gst.parse_launch(f'( appsrc name=src is-live=true format=time do-timestamp=true caps="{caps}" '
                                f'! h265parse ! video/x-h265,stream-format=hvc1,alignment=au '
                                f'! rtph265pay name=pay0 pt=96 config-interval=-1 )')
        play_in_a_loop(bin_.get_by_name('src'), self.units, self.fps)
        return bin_


# open GOP: an IDR picture first, then CRA key pictures; VPS, SPS and PPS only in the SDP (the encoder's
# own in-band copies before the first picture are taken out before the payloader)
OPEN_GOP_H265 = (f'( {SMALL_VIDEO} ! x265enc tune=zerolatency speed-preset=ultrafast key-int-max=25 '
                 f'option-string=open-gop=1 ! h265parse ! video/x-h265,stream-format=hvc1,alignment=au '
                 f'! rtph265pay name=pay0 pt=96 config-interval=0 )')


# 320x240 H.264 with G.711 a-law; SPS and PPS only in the SDP (the in-band copies are taken out)
SMALL_H264 = (f'( {SMALL_VIDEO} ! x264enc tune=zerolatency key-int-max=25 bitrate=500 '
              f'! video/x-h264,stream-format=avc,alignment=au ! rtph264pay name=pay0 pt=96 config-interval=0 '
              f'{AUDIO} ! alawenc ! rtppcmapay name=pay1 pt=8 )')


# The mounts of --h265-once: size, pictures a second and the x265 parameters of each clip.
ONCE_H265 = {
    '/h265once4k': ('3840x2160', 25, 'vui-timing-info=0'),
    '/h265once6mp': ('3072x2048', 30, 'vui-timing-info=1'),
}
ONCE_H265_PICTURES = 36


def make_once_clips(folder):
    """Encodes the clips of ONCE_H265 side by side into folder; their file names by path. Two frame threads: x265
    sizes its frame threads by the machine's CPUs whatever the process may run on, and a 4K encode on a machine of
    16 then holds 2 GB, so that a few peers started at once run it out of memory."""
    files, encoders = {}, []
    for path, (size, fps, params) in ONCE_H265.items():
        files[path] = os.path.join(folder, path.strip('/') + '.hevc')
        encoders.append(subprocess.Popen(
            ['ffmpeg', '-nostdin', '-v', 'error', '-y', '-f', 'lavfi', '-i', f'testsrc2=size={size}:rate={fps}',
             '-frames:v', str(ONCE_H265_PICTURES), '-c:v', 'libx265', '-preset', 'ultrafast', '-x265-params',
             f'log-level=none:bframes=0:wpp=0:frame-threads=2:keyint=12:min-keyint=12:open-gop=0:scenecut=0:{params}',
             '-pix_fmt', 'yuv420p', '-f', 'hevc', files[path]]))
    if any(encoder.wait() != 0 for encoder in encoders):
        raise RuntimeError('ffmpeg could not make the --h265-once clips')
    return files


def without_repeated_parameter_sets(units):
    """The access units with VPS, SPS and PPS left only in the first."""
    kept = [units[0]]
    for unit in units[1:]:
        nals = [b'\x00\x00\x00\x01' + nal for nal in unit.split(b'\x00\x00\x00\x01') if nal]
        kept.append(b''.join(nal for nal in nals if not is_h265_parameter_set(nal[4:])))
    return kept


class H265OnceFactory(GstRtspServer.RTSPMediaFactory):
    """A camera's H.265 stream that sends its parameter sets once: each client's media plays the clip from its
    start, in a loop at fps pictures a second, the sets only before the first picture it sends."""

    def __init__(self, file_name, fps):
        super().__init__()
        with open(file_name, 'rb') as f:
            self.units = without_repeated_parameter_sets(h265_access_units(f.read()))
        self.fps = fps

    def do_create_element(self, url):
        caps = 'video/x-h265,stream-format=byte-stream,alignment=au'
        bin_ = Gst.parse_launch(f'( appsrc name=src is-live=true format=time do-timestamp=true caps="{caps}" '
                                f'! rtph265pay name=pay0 pt=96 config-interval=0 )')
        play_in_a_loop(bin_.get_by_name('src'), self.units, self.fps)
        return bin_


def is_h265_parameter_set(nal):
    return 32 <= (nal[0] >> 1) & 0x3F <= 34


def is_h264_parameter_set(nal):
    return nal[0] & 0x1F in (7, 8)


def buffer_bytes(buf):
    """The bytes of a buffer, or None where it cannot be read."""
    ok, mapping = buf.map(Gst.MapFlags.READ)
    if not ok:
        return None
    data = bytes(mapping.data)
    buf.unmap(mapping)
    return data


def push_in_place_of(pad, buf, data):
    """Pushes data downstream of pad with the times and flags of buf, which the probe then drops."""
    out = Gst.Buffer.new_wrapped(bytes(data))
    out.pts, out.dts, out.duration = buf.pts, buf.dts, buf.duration
    out.set_flags(buf.get_flags())
    pad.get_peer().push(out)


def strip_parameter_sets(pad, info, is_parameter_set):
    """Pad probe: re-sends an avc/hvc1 buffer (4-byte NAL lengths) without its parameter-set units."""
    buf = info.get_buffer()
    data = buffer_bytes(buf)
    if data is None:
        return Gst.PadProbeReturn.OK
    kept = bytearray()
    pos = 0
    removed = False
    while pos + 4 <= len(data):
        size = struct.unpack('!I', data[pos:pos + 4])[0]
        nal = data[pos + 4:pos + 4 + size]
        if nal and is_parameter_set(nal):
            removed = True
        else:
            kept += data[pos:pos + 4 + size]
        pos += 4 + size
    if not removed:
        return Gst.PadProbeReturn.OK
    if kept:
        push_in_place_of(pad, buf, kept)
    return Gst.PadProbeReturn.DROP


class NoInBandParameterSetsFactory(GstRtspServer.RTSPMediaFactory):
    def __init__(self, launch, is_parameter_set):
        super().__init__()
        self.launch = launch
        self.is_parameter_set = is_parameter_set

    def do_create_element(self, url):
        bin_ = Gst.parse_launch(self.launch)
        bin_.get_by_name('pay0').get_static_pad('sink').add_probe(Gst.PadProbeType.BUFFER, strip_parameter_sets,
                                                                  self.is_parameter_set)
        return bin_


# ---- the cameras whose streams fail their viewer: a sub-stream that never sends a key picture, a camera that
# goes down for a while (--down-seconds, on SIGUSR2)

# A camera's 640x360 sub-stream (its parameter sets in the SDP) whose every key picture is dropped: P pictures only.
P_ONLY_H264 = ('( videotestsrc is-live=true pattern=ball ! video/x-raw,format=I420,width=640,height=360,framerate=25/1 '
               '! x264enc tune=zerolatency key-int-max=25 bitrate=512 ! video/x-h264,stream-format=avc,alignment=au '
               '! rtph264pay name=pay0 pt=96 config-interval=0 )')


def drop_key_pictures(_pad, info):
    """Pad probe: drops every access unit that is a key picture."""
    buf = info.get_buffer()
    if buf.has_flags(Gst.BufferFlags.DELTA_UNIT):
        return Gst.PadProbeReturn.OK
    return Gst.PadProbeReturn.DROP


class NoKeyPicturesFactory(GstRtspServer.RTSPMediaFactory):
    def __init__(self, launch):
        super().__init__()
        self.launch = launch

    def do_create_element(self, url):
        bin_ = Gst.parse_launch(self.launch)
        bin_.get_by_name('pay0').get_static_pad('sink').add_probe(Gst.PadProbeType.BUFFER, drop_key_pictures)
        return bin_


# The same sub-stream whose every key picture comes with a sequence parameter set of a bit depth (15) no decoder
# takes: its key pictures arrive and never decode.
BAD_KEY_H264 = ('( videotestsrc is-live=true pattern=ball ! video/x-raw,format=I420,width=640,height=360,framerate=25/1 '
                '! x264enc tune=zerolatency key-int-max=25 bitrate=512 ! video/x-h264,stream-format=byte-stream,'
                'alignment=au ! rtph264pay name=pay0 pt=96 config-interval=-1 )')


def unsupported_h264_sps():
    """A 640x368 sequence parameter set of profile 244 at 15 bits a sample (emulation prevention applied)."""
    def u(value, count):
        return format(value, f'0{count}b')

    def ue(value):
        code = value + 1
        return '0' * (code.bit_length() - 1) + format(code, 'b')

    bits = (u(244, 8) + u(0, 8) + u(30, 8) + ue(0) + ue(1) + ue(7) + ue(7) + u(0, 1) + u(0, 1) + ue(0) + ue(2) +
            ue(1) + u(0, 1) + ue(39) + ue(22) + u(1, 1) + u(1, 1) + u(0, 1) + u(0, 1) + '1')
    bits += '0' * (-len(bits) % 8)
    payload = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    escaped = bytearray()
    zeros = 0
    for byte in payload:
        if zeros >= 2 and byte <= 3:
            escaped.append(3)
            zeros = 0
        escaped.append(byte)
        zeros = zeros + 1 if byte == 0 else 0
    return b'\x67' + bytes(escaped)


def byte_stream_nals(data):
    """The NAL units of a byte-stream access unit, without their start codes."""
    starts = []
    pos = data.find(b'\x00\x00\x01')
    while pos >= 0:
        starts.append(pos + 3)
        pos = data.find(b'\x00\x00\x01', pos + 3)
    nals = []
    for i, start in enumerate(starts):
        end = starts[i + 1] - 3 if i + 1 < len(starts) else len(data)
        nals.append(data[start:end].rstrip(b'\x00') if i + 1 < len(starts) else data[start:end])
    return nals


def resend_nals(pad, info, change):
    """Pad probe: re-sends a byte-stream access unit with each NAL unit changed by change (None: sent as it is).
    The unit re-sent comes through the probe again, and passes: change leaves each of its units as it is."""
    buf = info.get_buffer()
    data = buffer_bytes(buf)
    if data is None:
        return Gst.PadProbeReturn.OK
    nals = byte_stream_nals(data)
    changed = [change(nal) if nal else nal for nal in nals]
    if all(new is None or new == nal for new, nal in zip(changed, nals)):
        return Gst.PadProbeReturn.OK
    out = bytearray()
    for nal, new in zip(nals, changed):
        out += b'\x00\x00\x00\x01' + (nal if new is None else new)
    push_in_place_of(pad, buf, out)
    return Gst.PadProbeReturn.DROP


def replace_sps(pad, info, sps):
    """Pad probe: re-sends a byte-stream access unit with each sequence parameter set replaced by sps."""
    return resend_nals(pad, info, lambda nal: sps if nal[0] & 0x1F == 7 and nal.rstrip(b'\x00') != sps else None)


# A slice header no decoder takes: the first macroblock 0 and a slice type of 30 (0 to 9 exist).
UNDECODABLE_SLICE = b'\x87\xe0'


def spoil_slices(pad, info):
    """Pad probe: re-sends a byte-stream access unit with each slice's header and data replaced by
    UNDECODABLE_SLICE, its NAL header (an IDR picture's or not) kept."""
    return resend_nals(pad, info,
                       lambda nal: nal[:1] + UNDECODABLE_SLICE if nal[0] & 0x1F in (1, 5) else None)


class UndecodableKeyPicturesFactory(GstRtspServer.RTSPMediaFactory):
    def __init__(self, launch):
        super().__init__()
        self.launch = launch
        self.sps = unsupported_h264_sps()

    def do_create_element(self, url):
        bin_ = Gst.parse_launch(self.launch)
        bin_.get_by_name('pay0').get_static_pad('sink').add_probe(Gst.PadProbeType.BUFFER, replace_sps, self.sps)
        return bin_


# A camera's 640x360 sub-stream in byte-stream form, one slice a picture (one encoder thread), a key picture a
# second.
STOPS_DECODING_H264 = ('( videotestsrc is-live=true pattern=ball '
                       '! video/x-raw,format=I420,width=640,height=360,framerate=25/1 '
                       '! x264enc tune=zerolatency threads=1 key-int-max=25 bitrate=512 option-string=scenecut=0 '
                       '! video/x-h264,stream-format=byte-stream,alignment=au ! rtph264pay name=pay0 pt=96 '
                       'config-interval=-1 )')


class StopsDecodingFactory(GstRtspServer.RTSPMediaFactory):
    """A camera's 640x360 sub-stream that decodes until the peer is told (SIGHUP, "STOPS DECODING <path>"): from
    then on every client's pictures, key pictures or not, come with slices no decoder takes, their parameter
    sets as before (an encoder gone wrong, or a stream ciphered on its way)."""

    def __init__(self, launch):
        super().__init__()
        self.launch = launch
        self.stopped = threading.Event()

    def do_create_element(self, url):
        bin_ = Gst.parse_launch(self.launch)
        bin_.get_by_name('pay0').get_static_pad('sink').add_probe(Gst.PadProbeType.BUFFER, self.probe)
        return bin_

    def probe(self, pad, info):
        return spoil_slices(pad, info) if self.stopped.is_set() else Gst.PadProbeReturn.OK


# A camera's 1920x1080 main stream, one slice a picture (one encoder thread), a key picture a second.
HD_ONE_SLICE_H264 = ('( videotestsrc is-live=true pattern=ball '
                     '! video/x-raw,format=I420,width=1920,height=1080,framerate=25/1 '
                     '! x264enc tune=zerolatency speed-preset=ultrafast threads=1 key-int-max=25 bitrate=1024 '
                     'option-string=scenecut=0 ! video/x-h264,stream-format=byte-stream,alignment=au '
                     '! rtph264pay name=pay0 pt=96 config-interval=-1 )')


class SpoiledSlicesFactory(StopsDecodingFactory):
    """The main stream whose slices no decoder takes from the first picture on, its parameter sets sound: its size
    is read, its pictures never decode."""

    def __init__(self):
        super().__init__(HD_ONE_SLICE_H264)
        self.stopped.set()


class CameraDown:
    """SIGUSR2: the camera goes down for `seconds`: every session and connection ends, its port refuses
    connections ("DOWN <seconds>"), then it listens on the same port again ("UP <port>").

    The sessions and connections end in the server's client thread, the one that reads and writes the
    connections: closed from the main loop, a connection that thread was reading had its stream freed under the
    read, and on a busy machine the peer wrote GIO criticals without end."""

    REQUESTS = ('options-request', 'describe-request', 'setup-request', 'play-request', 'teardown-request',
                'get-parameter-request')
    CLIENT_THREAD_MS = 2000

    def __init__(self, server, pool, seconds):
        self.server = server
        self.pool = pool
        self.seconds = seconds
        self.source = None
        self.port = 0
        # the main context each open connection is served from, known from its requests
        self.contexts = {}
        self.lock = threading.Lock()
        self.pending = False
        server.connect('client-connected', self.serve)

    def serve(self, _server, client):
        for name in self.REQUESTS:
            client.connect(name, self.served)
        client.connect('closed', self.closed)

    def served(self, client, _ctx):
        source = GLib.main_current_source()
        if source is not None:
            with self.lock:
                self.contexts[client] = source.get_context()

    def closed(self, client):
        with self.lock:
            self.contexts.pop(client, None)

    def listen(self):
        self.source = self.server.attach(None)
        self.port = self.server.get_bound_port()

    def go_down(self):
        if self.source is None:
            return True
        GLib.source_remove(self.source)
        self.source = None
        with self.lock:
            # The server has one client thread, which serves every open connection.
            context = next(iter(self.contexts.values()), None)
        self.pending = True
        if context is not None:
            idle = GLib.idle_source_new()
            idle.set_callback(self.end_everything)
            idle.attach(context)
            # from the main loop after all, should that thread have stopped with its last connection meanwhile
            GLib.timeout_add(self.CLIENT_THREAD_MS, self.end_everything)
        else:
            self.end_everything()
        return True

    def end_everything(self, *_):
        with self.lock:
            pending, self.pending = self.pending, False
        if not pending:
            return False
        self.pool.filter(lambda _pool, _session, *_: GstRtspServer.RTSPFilterResult.REMOVE, None)
        self.server.client_filter(lambda _server, _client, *_: GstRtspServer.RTSPFilterResult.REMOVE, None)
        say(f'DOWN {self.seconds:g}')
        GLib.timeout_add(int(self.seconds * 1000), self.come_back)
        return False

    def come_back(self):
        self.server.set_service(str(self.port))
        self.listen()
        say(f'UP {self.port}')
        return False


class Hang:
    """SIGWINCH: the camera hangs ("HUNG"), its port listening and accepting connections, no request answered and
    no media sent; SIGCONT: it answers again ("ANSWERS").

    A request waits in the server's client thread, before its answer, so every connection waits with it; the
    media's packets are dropped before their payloaders."""

    REQUESTS = ('pre-options-request', 'pre-describe-request', 'pre-setup-request', 'pre-play-request',
                'pre-pause-request', 'pre-teardown-request', 'pre-get-parameter-request',
                'pre-set-parameter-request')

    def __init__(self):
        self.answering = threading.Event()
        self.answering.set()

    def hang(self):
        self.answering.clear()
        say('HUNG')
        return True

    def answer(self):
        self.answering.set()
        say('ANSWERS')

    def serve(self, client):
        for name in self.REQUESTS:
            client.connect(name, self.wait)

    def wait(self, _client, _ctx):
        self.answering.wait()
        return GstRtsp.RTSPStatusCode.OK

    def watch(self, factory):
        factory.connect('media-constructed', self.media_constructed)

    def media_constructed(self, _factory, media):
        element = media.get_element()
        for index in range(16):
            payloader = element.get_by_name(f'pay{index}')
            if payloader is None:
                break
            payloader.get_static_pad('sink').add_probe(Gst.PadProbeType.BUFFER | Gst.PadProbeType.BUFFER_LIST,
                                                       self.pass_when_answering)

    def pass_when_answering(self, _pad, _info):
        return Gst.PadProbeReturn.OK if self.answering.is_set() else Gst.PadProbeReturn.DROP


def say(text):
    print(text, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port', default='0')
    parser.add_argument('--auth', choices=['none', 'basic', 'digest'], default='none')
    parser.add_argument('--tcp-only', action='store_true')
    parser.add_argument('--session-timeout', type=int, default=0,
                        help='session time-out in seconds (0 keeps the server default of 60)')
    parser.add_argument('--latin1-password', default=None,
                        help='with --auth basic: the password, checked on its Latin-1 bytes')
    parser.add_argument('--alias', action='append', default=[], metavar='PATH=MOUNT',
                        help='a further path serving a mount from its own factory (repeatable; the query of PATH '
                             'is not matched)')
    parser.add_argument('--mjpeg-alias', action='append', default=[], metavar='PATH',
                        help='the same as --alias PATH=/mjpeg')
    parser.add_argument('--h265-once', action='store_true',
                        help='make the clips of the mounts that send their parameter sets once and serve them')
    parser.add_argument('--answer-delay', type=float, default=0, metavar='SECONDS',
                        help='answers each OPTIONS, DESCRIBE, SETUP and PLAY this late: a camera behind a slow link')
    parser.add_argument('--down-at-play', default=None, metavar='PATH',
                        help='answers the first PLAY of PATH 503 and takes the camera down at once')
    parser.add_argument('--down-seconds', type=float, default=20,
                        help='how long the camera stays down after a SIGUSR2 (its port refusing connections)')
    parser.add_argument('--h265-file', action='append', default=[], metavar='PATH=FILE@FPS',
                        help='a shared mount at PATH playing the H.265 elementary stream FILE in a loop at FPS '
                             'pictures a second, as a camera sends it (for pictures too large to encode live)')
    args = parser.parse_args()
    aliases = [(path, '/mjpeg') for path in args.mjpeg_alias]
    for alias in args.alias:
        path, equal, mount = alias.rpartition('=')
        if not equal or not path:
            parser.error(f'--alias {alias}: PATH=MOUNT expected')
        aliases.append((path, mount))

    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address('127.0.0.1')
    server.set_service(args.port)

    if args.auth != 'none':
        auth = GstRtspServer.RTSPAuth()
        token = GstRtspServer.RTSPToken()
        token.set_string('media.factory.role', 'user')
        if args.auth == 'basic':
            if args.latin1_password is not None:
                credentials = (USER + ':' + args.latin1_password).encode('latin-1')
                auth.add_basic(base64.b64encode(credentials).decode('ascii'), token)
            else:
                auth.add_basic(GstRtspServer.RTSPAuth.make_basic(USER, PASSWORD), token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.BASIC)
        else:
            auth.add_digest(USER, PASSWORD, token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.DIGEST)
        server.set_auth(auth)

    hang = Hang()

    def configure(factory):
        hang.watch(factory)
        factory.set_shared(False)
        if args.tcp_only:
            factory.set_protocols(GstRtsp.RTSPLowerTrans.TCP)
        if args.auth != 'none':
            perms = GstRtspServer.RTSPPermissions()
            perms.add_permission_for_role('user', 'media.factory.access', True)
            perms.add_permission_for_role('user', 'media.factory.construct', True)
            factory.set_permissions(perms)

    mounts = server.get_mount_points()
    # every mount's factory by its path, for the aliases
    factories = {}

    def add(path, factory):
        configure(factory)
        mounts.add_factory(path, factory)
        factories[path] = factory

    for path, launch in MOUNTS.items():
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(launch)
        add(path, factory)
        # after configure()
        if path == '/bye':
            factory.set_eos_shutdown(True)
    relayed = [RelayedFactory(encoder, payloader, path if path in KEY_ANNOUNCED else None)
               for path, (encoder, payloader) in RELAYED_MOUNTS.items()]
    for path, factory in zip(RELAYED_MOUNTS, relayed):
        add(path, factory)
    if args.auth != 'none':
        forbidden = GstRtspServer.RTSPMediaFactory()
        forbidden.set_launch(MOUNTS['/mjpeg'])
        add('/forbidden', forbidden)
    add('/meta', MetadataFactory())
    add('/garbage264', GarbageH264Factory())
    # a Samsung camera's first profile: JPEG video and metadata whose motion alarm starts and stops in turn
    add('/onvif/profile1/media.smp',
        MetadataFactory(documents=[samsung_motion(True), samsung_motion(False)],
                        video=f'{SMALL_VIDEO} ! jpegenc quality=50 ! rtpjpegpay name=pay0 pt=26'))
    # three documents, then silence; documents that never end (no marker bit); the streams whose parameter
    # sets are only in the SDP
    for path, factory in (('/stall', MetadataFactory(limit=3)), ('/nomark', MetadataFactory(mark=False)),
                          ('/h265cra', NoInBandParameterSetsFactory(OPEN_GOP_H265, is_h265_parameter_set)),
                          ('/h264small', NoInBandParameterSetsFactory(SMALL_H264, is_h264_parameter_set)),
                          ('/h264ponly', NoKeyPicturesFactory(P_ONLY_H264)),
                          ('/h264badkey', UndecodableKeyPicturesFactory(BAD_KEY_H264))):
        add(path, factory)
    stops_decoding = StopsDecodingFactory(STOPS_DECODING_H264)
    add('/h264stopsdecoding', stops_decoding)
    add('/h264hdspoiled', SpoiledSlicesFactory())
    for option in args.h265_file:
        path, equal, rest = option.partition('=')
        file_name, at, fps = rest.rpartition('@')
        if not equal or not path or not at or not fps.isdigit() or int(fps) <= 0 or not os.path.isfile(file_name):
            parser.error(f'--h265-file {option}: PATH=FILE@FPS with an existing FILE expected')
        factory = H265FileFactory(path, file_name, int(fps))
        add(path, factory)
        factory.set_shared(True)
    if args.h265_once:
        clips = tempfile.mkdtemp(prefix='rtsp-peer-')
        try:
            for path, file_name in make_once_clips(clips).items():
                add(path, H265OnceFactory(file_name, ONCE_H265[path][1]))
        finally:
            shutil.rmtree(clips, ignore_errors=True)
    # after every mount, so that an alias may name any of them
    for path, mount in aliases:
        if mount not in factories:
            parser.error(f'alias {path}: no mount {mount}')
        mounts.add_factory(path.split('?', 1)[0], factories[mount])

    def on_request(client, ctx, method):
        request = ctx.request
        uri = request.get_uri() if hasattr(request, 'get_uri') else ''
        try:
            _res, _method, uri, _version = request.parse_request()
        except Exception:  # noqa: BLE001 - report what can be read
            pass
        res, _value = request.get_header(GstRtsp.RTSPHeaderField.AUTHORIZATION, 0)
        has_auth = 1 if res == GstRtsp.RTSPResult.OK else 0
        res, _value = request.get_header(GstRtsp.RTSPHeaderField.SESSION, 0)
        has_session = 1 if res == GstRtsp.RTSPResult.OK else 0
        say(f'REQUEST {method} {uri} auth={has_auth} session={has_session}')
        if method == 'TEARDOWN':
            say(f'TEARDOWN {uri}')

    def on_new_session(client, session):
        if args.session_timeout > 0:
            session.set_timeout(args.session_timeout)

    def refuse_forbidden(client, ctx):
        authorized = ctx.request.get_header(GstRtsp.RTSPHeaderField.AUTHORIZATION, 0)[0] == GstRtsp.RTSPResult.OK
        if ctx.uri.abspath == '/forbidden' and authorized:
            return GstRtsp.RTSPStatusCode.FORBIDDEN
        return GstRtsp.RTSPStatusCode.OK

    # The server signals a DESCRIBE only once it found the media: one of a path without a mount, answered 404,
    # is told apart on a line of its own.
    def pre_describe(client, ctx):
        factory, _matched = mounts.match(ctx.uri.abspath)
        if factory is None:
            say(f'NOT FOUND DESCRIBE {ctx.uri.abspath}')
        if args.auth != 'none':
            return refuse_forbidden(client, ctx)
        return GstRtsp.RTSPStatusCode.OK

    def answer_late(client_, ctx_):
        time.sleep(args.answer_delay)
        return GstRtsp.RTSPStatusCode.OK

    # --down-at-play: the first PLAY of its path is refused and the camera goes down once the answer is out.
    down_at_play_pending = [bool(args.down_at_play)]

    def down_at_play(client_, ctx):
        if not down_at_play_pending[0] or ctx.uri.abspath.rstrip('/') != args.down_at_play.rstrip('/'):
            return GstRtsp.RTSPStatusCode.OK
        down_at_play_pending[0] = False

        def go_down_once():
            down.go_down()
            return False

        GLib.idle_add(go_down_once)
        return GstRtsp.RTSPStatusCode.SERVICE_UNAVAILABLE

    def on_client(server_, client):
        # The sessions this connection played and those it tore down, by uri, for its CLOSED lines.
        played = {}

        def on_play(client_, ctx):
            played.setdefault(ctx.uri.abspath.rstrip('/'), False)

        def on_teardown(client_, ctx):
            played[ctx.uri.abspath.rstrip('/')] = True

        def on_closed(client_):
            for path, torn in played.items():
                say(f'CLOSED {path} teardown={1 if torn else 0}')
            played.clear()

        client.connect('play-request', on_play)
        client.connect('teardown-request', on_teardown)
        client.connect('closed', on_closed)
        for signal_name, method in (('options-request', 'OPTIONS'), ('describe-request', 'DESCRIBE'),
                                    ('setup-request', 'SETUP'), ('play-request', 'PLAY'),
                                    ('teardown-request', 'TEARDOWN'), ('get-parameter-request', 'GET_PARAMETER')):
            client.connect(signal_name, on_request, method)
        client.connect('new-session', on_new_session)
        # first: a hung camera says nothing, not even a 404
        hang.serve(client)
        client.connect('pre-describe-request', pre_describe)
        if args.down_at_play:
            client.connect('pre-play-request', down_at_play)
        if args.answer_delay > 0:
            # Before the server answers; the whole peer waits meanwhile, so a slow camera gets a peer of its own.
            for signal_name in ('pre-options-request', 'pre-describe-request', 'pre-setup-request',
                                'pre-play-request'):
                client.connect(signal_name, answer_late)

    server.connect('client-connected', on_client)
    # Expired sessions are only removed when the pool is cleaned up.
    pool = server.get_session_pool()
    down = CameraDown(server, pool, args.down_seconds)
    down.listen()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, down.go_down)

    def cleanup():
        pool.cleanup()
        return True

    GLib.timeout_add(500, cleanup)

    # SIGUSR1: a restart that comes back at once. Every session is forgotten (its streams stop) and every client
    # connection is closed, while the port goes on listening.
    def forget_everything():
        pool.filter(lambda _pool, _session, *_: GstRtspServer.RTSPFilterResult.REMOVE, None)
        server.client_filter(lambda _server, _client, *_: GstRtspServer.RTSPFilterResult.REMOVE, None)
        say('RESTARTED')
        return True

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, forget_everything)

    def stop_decoding():
        stops_decoding.stopped.set()
        say('STOPS DECODING /h264stopsdecoding')
        return True

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGHUP, stop_decoding)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGWINCH, hang.hang)
    # GLib takes no SIGCONT: Python's own handler, run from the main loop.
    signal.signal(signal.SIGCONT, lambda *_: hang.answer())

    say(f'PORT {server.get_bound_port()}')
    loop = GLib.MainLoop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
    loop.run()
    # the requests that wait end with the peer
    hang.answering.set()
    for factory in relayed:
        factory.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())
