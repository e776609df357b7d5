#!/usr/bin/python3
"""Regenerates the seed corpora of fuzz_dummy_demux and fuzz_mxpeg_packetizer
from a small JPEG picture made by ffmpeg."""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def jpeg():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "p.jpg")
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                        "testsrc=size=16x16:rate=1", "-frames:v", "1", "-c:v", "mjpeg", "-f", "mjpeg", path],
                       check=True)
        return open(path, "rb").read()


def mxpeg(picture, key, audio):
    pos = 2
    while picture[pos + 1] != 0xDA:
        pos += 2 + (picture[pos + 2] << 8 | picture[pos + 3])
    extra = bytes([0xFF, 0xFE, 0x00, 0x06]) + b"MXM\0"
    if key:
        extra += bytes([0xFF, 0xFE, 0x00, 0x09, 0, 0]) + b"M1IMG"
    if audio:
        length = audio + 21 if audio > 0 else 16
        block = bytes([0xFF, 0xED, length >> 8, length & 0xFF]) + bytes([0x11] * 12)
        block += bytes([0x5A] * max(audio, 0))
        block += bytes([0x11] * (length + 2 - len(block)))
        extra += block
    return picture[:pos] + extra + picture[pos:]


def records(chunks):
    out = b""
    for control, data in chunks:
        out += bytes([control, len(data)]) + data
    return out


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    pic = jpeg()
    write("fuzz_mxpeg_packetizer", "key_audio", mxpeg(pic, True, 32))
    write("fuzz_mxpeg_packetizer", "delta", mxpeg(pic, False, 0))
    write("fuzz_mxpeg_packetizer", "bad_audio", mxpeg(pic, True, -1))
    write("fuzz_mxpeg_packetizer", "plain_jpeg", pic)
    mx = mxpeg(pic, True, 8)
    pieces = [mx[i:i + 200] for i in range(0, len(mx), 200)]
    write("fuzz_dummy_demux", "mxpeg_in_pieces",
          records([(0x00, p) for p in pieces[:-1]] + [(0x01, pieces[-1])]))
    plain = [pic[i:i + 250] for i in range(0, len(pic), 250)]
    write("fuzz_dummy_demux", "jpeg_adopted", records([(0x11, plain[0])] + [(0x48, p) for p in plain[1:-1]] +
                                                     [(0x49, plain[-1])]))
    write("fuzz_dummy_demux", "never_ending", records([(0x00, bytes([0xAB] * 255))] * 20))


if __name__ == "__main__":
    main()
