#!/usr/bin/env python3
"""Draws the logos of the about box into resources/logos/, and the program's icon.

Each logo is a coloured plate with its name in a small block font, drawn here
so that nothing is taken from elsewhere. The PNG files are written directly;
the about picture is written as PNG and turned into JPEG by the ffmpeg tool.
The program's icon (one drawing, ICON_SHAPES) is written at each size of
ICON_SIZES under resources/icons/hicolor/, as an SVG beside them, and at 48
pixels as the window icon resources/talvenor-viewer.png.
Run from anywhere; rerun after a change and commit the results.
"""
import os
import struct
import subprocess
import sys
import zlib

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(TOP, 'resources', 'logos')
ICON_OUT = os.path.join(TOP, 'resources', 'icons', 'hicolor')
# The application id of the launcher (AppIdentity::DesktopId).
ICON_NAME = 'example.talvenor.viewer'
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The program's icon on a unit square, painted in order: a rounded plate, a
# camera lens (ring, glass, highlight) and a recording light.
# ('rect', x, y, w, h, radius, colour) or ('circle', cx, cy, r, colour).
ICON_SHAPES = (
    ('rect', 0.0625, 0.0625, 0.875, 0.875, 0.18, (78, 103, 161)),
    ('circle', 0.5, 0.53, 0.31, (255, 255, 255)),
    ('circle', 0.5, 0.53, 0.21, (30, 36, 52)),
    ('circle', 0.43, 0.46, 0.065, (190, 205, 235)),
    ('circle', 0.78, 0.22, 0.075, (220, 40, 40)),
)

# 5 x 7 glyphs, one string of five bits per row.
FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'c': ['00000', '00000', '01110', '10000', '10000', '10001', '01110'],
    'e': ['00000', '00000', '01110', '10001', '11111', '10000', '01110'],
    'g': ['00000', '01111', '10001', '10001', '01111', '00001', '01110'],
    'l': ['01100', '00100', '00100', '00100', '00100', '00100', '01110'],
    'm': ['00000', '00000', '11010', '10101', '10101', '10101', '10101'],
    'p': ['00000', '11110', '10001', '10001', '11110', '10000', '10000'],
    'r': ['00000', '00000', '10110', '11001', '10000', '10000', '10000'],
    't': ['01000', '01000', '11100', '01000', '01000', '01001', '00110'],
    'u': ['00000', '00000', '10001', '10001', '10001', '10011', '01101'],
    'b': ['10000', '10000', '11110', '10001', '10001', '10001', '11110'],
    'i': ['00100', '00000', '01100', '00100', '00100', '00100', '01110'],
    ' ': ['00000'] * 7,
}


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(c for px in pixels[y * width:(y + 1) * width] for c in px)
                   for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def plate(width, height, background, foreground, text, scale, rounded=True):
    pixels = [(0, 0, 0, 0)] * (width * height)
    radius = min(width, height) // 6 if rounded else 0
    for y in range(height):
        for x in range(width):
            dx = max(radius - x, x - (width - 1 - radius), 0)
            dy = max(radius - y, y - (height - 1 - radius), 0)
            if dx * dx + dy * dy <= radius * radius:
                pixels[y * width + x] = background + (255,)
    text_width = len(text) * 6 * scale - scale
    left = (width - text_width) // 2
    top = (height - 7 * scale) // 2
    for i, letter in enumerate(text):
        glyph = FONT[letter]
        for row in range(7):
            for column in range(5):
                if glyph[row][column] != '1':
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        x = left + (i * 6 + column) * scale + sx
                        y = top + row * scale + sy
                        if 0 <= x < width and 0 <= y < height:
                            pixels[y * width + x] = foreground + (255,)
    return png(width, height, pixels)


def inside(shape, x, y):
    if shape[0] == 'circle':
        _, cx, cy, r, _colour = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, left, top, w, h, r, _colour = shape
    if not (left <= x <= left + w and top <= y <= top + h):
        return False
    dx = max(left + r - x, x - (left + w - r), 0)
    dy = max(top + r - y, y - (top + h - r), 0)
    return dx * dx + dy * dy <= r * r


def program_icon(size, samples=4):
    """The icon at size pixels, each pixel the average of samples x samples points (smooth edges, alpha outside)."""
    pixels = []
    n = samples * samples
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = None
                    for shape in ICON_SHAPES:
                        if inside(shape, x, y):
                            colour = shape[-1]
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                pixels.append((r // a, g // a, b // a, a * 255 // n))
            else:
                pixels.append((0, 0, 0, 0))
    return png(size, size, pixels)


def program_icon_svg():
    def colour(c):
        return '#%02x%02x%02x' % c
    body = []
    for shape in ICON_SHAPES:
        if shape[0] == 'circle':
            _, cx, cy, r, c = shape
            body.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx * 256, cy * 256, r * 256, colour(c)))
        else:
            _, x, y, w, h, r, c = shape
            body.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' %
                        (x * 256, y * 256, w * 256, h * 256, r * 256, colour(c)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n' +
            '\n'.join(body) + '\n</svg>\n').encode('ascii')


def write_icons():
    for size in ICON_SIZES:
        folder = os.path.join(ICON_OUT, '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ICON_NAME + '.png'), 'wb') as f:
            f.write(program_icon(size))
    folder = os.path.join(ICON_OUT, 'scalable', 'apps')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ICON_NAME + '.svg'), 'wb') as f:
        f.write(program_icon_svg())
    with open(os.path.join(TOP, 'resources', 'talvenor-viewer.png'), 'wb') as f:
        f.write(program_icon(48))


def write(name, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write('qt-logo.png', plate(96, 96, (65, 205, 82), (255, 255, 255), 'Qt', 6))
    write('ffmpeg-logo.png', plate(96, 96, (20, 120, 40), (255, 255, 255), 'FF', 6))
    write('libcurl-logo.png', plate(96, 96, (7, 54, 66), (255, 255, 255), 'curl', 3))
    about_png = os.path.join(OUT, 'logo-about.png')
    with open(about_png, 'wb') as f:
        f.write(plate(400, 100, (78, 103, 161), (255, 255, 255), 'TALVENOR VIEWER', 4, rounded=False))
    subprocess.run(['ffmpeg', '-loglevel', 'error', '-y', '-i', about_png, '-vf',
                    'format=yuvj420p', '-q:v', '2', os.path.join(OUT, 'logo-about.jpg')], check=True)
    os.remove(about_png)
    write_icons()
    return 0


if __name__ == '__main__':
    sys.exit(main())
