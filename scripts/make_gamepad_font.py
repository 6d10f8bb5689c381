#!/usr/bin/env python3
"""Writes resources/GamePadGlyphs.ttf, the games' display font.

Every printable ASCII character is a round game-pad button: a ring with the
character inside drawn on a 5 x 7 pixel grid. The space stays empty. The
games embed the file as binary data; run this script again after a change
and commit the new file.

Needs fontTools (Debian: python3-fonttools); scripts/make_gamepad_font.sh
installs it when missing and runs this script.
"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# Rows of each character, top first, five bits each (bit 4 = left column).
ROWS = {
    '!': "04 04 04 04 04 00 04", '"': "0A 0A 0A 00 00 00 00", '#': "0A 0A 1F 0A 1F 0A 0A",
    '$': "04 0F 14 0E 05 1E 04", '%': "18 19 02 04 08 13 03", '&': "0C 12 14 08 15 12 0D",
    "'": "04 04 08 00 00 00 00", '(': "02 04 08 08 08 04 02", ')': "08 04 02 02 02 04 08",
    '*': "00 04 15 0E 15 04 00", '+': "00 04 04 1F 04 04 00", ',': "00 00 00 00 0C 04 08",
    '-': "00 00 00 1F 00 00 00", '.': "00 00 00 00 00 0C 0C", '/': "00 01 02 04 08 10 00",
    '0': "0E 11 13 15 19 11 0E", '1': "04 0C 04 04 04 04 0E", '2': "0E 11 01 02 04 08 1F",
    '3': "1F 02 04 02 01 11 0E", '4': "02 06 0A 12 1F 02 02", '5': "1F 10 1E 01 01 11 0E",
    '6': "06 08 10 1E 11 11 0E", '7': "1F 01 02 04 08 08 08", '8': "0E 11 11 0E 11 11 0E",
    '9': "0E 11 11 0F 01 02 0C", ':': "00 0C 0C 00 0C 0C 00", ';': "00 0C 0C 00 0C 04 08",
    '<': "02 04 08 10 08 04 02", '=': "00 00 1F 00 1F 00 00", '>': "08 04 02 01 02 04 08",
    '?': "0E 11 01 02 04 00 04", '@': "0E 11 01 0D 15 15 0E",
    'A': "0E 11 11 11 1F 11 11", 'B': "1E 11 11 1E 11 11 1E", 'C': "0E 11 10 10 10 11 0E",
    'D': "1C 12 11 11 11 12 1C", 'E': "1F 10 10 1E 10 10 1F", 'F': "1F 10 10 1E 10 10 10",
    'G': "0E 11 10 17 11 11 0F", 'H': "11 11 11 1F 11 11 11", 'I': "0E 04 04 04 04 04 0E",
    'J': "07 02 02 02 02 12 0C", 'K': "11 12 14 18 14 12 11", 'L': "10 10 10 10 10 10 1F",
    'M': "11 1B 15 15 11 11 11", 'N': "11 11 19 15 13 11 11", 'O': "0E 11 11 11 11 11 0E",
    'P': "1E 11 11 1E 10 10 10", 'Q': "0E 11 11 11 15 12 0D", 'R': "1E 11 11 1E 14 12 11",
    'S': "0F 10 10 0E 01 01 1E", 'T': "1F 04 04 04 04 04 04", 'U': "11 11 11 11 11 11 0E",
    'V': "11 11 11 11 11 0A 04", 'W': "11 11 11 15 15 15 0A", 'X': "11 11 0A 04 0A 11 11",
    'Y': "11 11 11 0A 04 04 04", 'Z': "1F 01 02 04 08 10 1F",
    '[': "0E 08 08 08 08 08 0E", '\\': "00 10 08 04 02 01 00", ']': "0E 02 02 02 02 02 0E",
    '^': "04 0A 11 00 00 00 00", '_': "00 00 00 00 00 00 1F", '`': "08 04 02 00 00 00 00",
    'a': "00 00 0E 01 0F 11 0F", 'b': "10 10 16 19 11 11 1E", 'c': "00 00 0E 10 10 11 0E",
    'd': "01 01 0D 13 11 11 0F", 'e': "00 00 0E 11 1F 10 0E", 'f': "06 09 08 1C 08 08 08",
    'g': "00 0F 11 11 0F 01 0E", 'h': "10 10 16 19 11 11 11", 'i': "04 00 0C 04 04 04 0E",
    'j': "02 00 06 02 02 12 0C", 'k': "10 10 12 14 18 14 12", 'l': "0C 04 04 04 04 04 0E",
    'm': "00 00 1A 15 15 11 11", 'n': "00 00 16 19 11 11 11", 'o': "00 00 0E 11 11 11 0E",
    'p': "00 00 1E 11 1E 10 10", 'q': "00 00 0D 13 0F 01 01", 'r': "00 00 16 19 10 10 10",
    's': "00 00 0E 10 0E 01 1E", 't': "08 08 1C 08 08 09 06", 'u': "00 00 11 11 11 13 0D",
    'v': "00 00 11 11 11 0A 04", 'w': "00 00 11 11 15 15 0A", 'x': "00 00 11 0A 04 0A 11",
    'y': "00 00 11 11 0F 01 0E", 'z': "00 00 1F 02 04 08 1F",
    '{': "02 04 04 08 04 04 02", '|': "04 04 04 04 04 04 04", '}': "08 04 04 02 04 04 08",
    '~': "00 00 08 15 02 00 00",
}

UNITS = 1000
# An oval button, narrow enough for the games' twelve-letter captions.
ADVANCE = 560
CENTRE = (280, 340)
OUTER, INNER = (272, 400), (218, 348)   # the button's ring: half-widths, half-heights
PIXEL_W, PIXEL_H = 48, 64               # one grid pixel; the 5 x 7 grid fits inside the ring
GRID_LEFT = CENTRE[0] - 5 * PIXEL_W // 2
GRID_TOP = CENTRE[1] + 7 * PIXEL_H // 2


def circle(pen, radius, clockwise):
    steps = 48
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        points.append((round(CENTRE[0] + radius[0] * math.cos(a)), round(CENTRE[1] + radius[1] * math.sin(a))))
    if clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def square(pen, x, y, width, height):
    # Clockwise, as TrueType wants filled contours.
    pen.moveTo((x, y))
    pen.lineTo((x, y + height))
    pen.lineTo((x + width, y + height))
    pen.lineTo((x + width, y))
    pen.closePath()


def button_glyph(rows):
    pen = TTGlyphPen(None)
    circle(pen, OUTER, clockwise=True)
    circle(pen, INNER, clockwise=False)
    for r, bits in enumerate(int(v, 16) for v in rows.split()):
        for c in range(5):
            if bits & (1 << (4 - c)):
                square(pen, GRID_LEFT + c * PIXEL_W, GRID_TOP - (r + 1) * PIXEL_H, PIXEL_W, PIXEL_H)
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def build(path):
    order = [".notdef", "space"]
    glyphs = {".notdef": empty_glyph(), "space": empty_glyph()}
    cmap = {0x20: "space"}
    for ch in sorted(ROWS, key=ord):
        name = "uni%04X" % ord(ch)
        order.append(name)
        glyphs[name] = button_glyph(ROWS[ch])
        cmap[ord(ch)] = name
    missing = [chr(c) for c in range(0x21, 0x7F) if c not in cmap]
    if missing:
        sys.exit("characters without a glyph: " + "".join(missing))

    fb = FontBuilder(UNITS, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    for name in order:
        glyph = glyphs[name]
        left = getattr(glyph, "xMin", 0) if glyph.numberOfContours else 0
        metrics[name] = (ADVANCE if name != ".notdef" else 600, left)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Corvala Game Pad", "styleName": "Regular",
                       "copyright": "Made by the Corvala project's font script",
                       "version": "Version 1.0"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.font["head"].created = fb.font["head"].modified = 0  # the same bytes on every run
    fb.save(path)


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources", "GamePadGlyphs.ttf")
    build(out)
    print("wrote", out, os.path.getsize(out), "bytes")
