#!/usr/bin/python3
"""Regenerates the seed corpora of fuzz_h265_stream and fuzz_h265_packetizer
from small H.265 streams made by ffmpeg with libx265."""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def hevc(size, frames, params):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "c.hevc")
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                        "testsrc=size=%s:rate=25" % size, "-frames:v", str(frames), "-c:v", "libx265",
                        "-x265-params", "log-level=none:" + params, "-pix_fmt", "yuv420p", "-f", "hevc", path],
                       check=True)
        return open(path, "rb").read()


def units(stream):
    out, start, i = [], None, 0
    while i + 3 <= len(stream):
        if stream[i:i + 3] == b"\0\0\1":
            if start is not None:
                out.append(stream[start:i].rstrip(b"\0"))
            start = i = i + 3
        else:
            i += 1
    if start is not None:
        out.append(stream[start:])
    return out


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    gop = hevc("64x64", 6, "keyint=3:min-keyint=3:bframes=2")
    headers = hevc("64x64", 4, "aud=1:repeat-headers=1:keyint=2:open-gop=1:bframes=0")
    window = hevc("66x50", 1, "")
    write("fuzz_h265_stream", "gop", gop)
    write("fuzz_h265_stream", "headers", headers)
    write("fuzz_h265_stream", "window", window)
    write("fuzz_h265_packetizer", "annexb", gop)
    write("fuzz_h265_packetizer", "units", b"PKT".join(units(headers)))
    # Annex B pieces of two units each, beside single units.
    parts = units(gop)
    mixed = [b"".join(b"\0\0\0\1" + u for u in parts[i:i + 2]) for i in range(0, len(parts), 2)]
    write("fuzz_h265_packetizer", "mixed", b"PKT".join(mixed) + b"PKT" + b"PKT".join(units(window)))


if __name__ == "__main__":
    main()
