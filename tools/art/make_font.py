#!/usr/bin/python3
"""Builds label_font.otf: a monospaced seven-segment display face (CFF outlines).

Every printable ASCII character (0x20-0x7E) gets a glyph of the same advance, made of bevelled
segment polygons. Run with SOURCE_DATE_EPOCH set for byte-identical output (tools/art/generate does).

Usage: make_font.py OUTPUT_DIR
"""
import os
import sys

import fontforge

EM = 1000
ADVANCE = 400
ASCENT = 800
DESCENT = 200

# Cell of the digit: left/right edges, bottom/middle/top of the segment centre lines.
X0, X1 = 45, 320
Y0, YM, Y1 = 0, 350, 700
T = 62  # segment thickness
H = T / 2
GAP = 10  # gap between neighbouring segments


def horizontal(y, x0, x1):
    """A bevelled horizontal segment centred on y between the two vertical centre lines."""
    a, b = x0 + GAP, x1 - GAP
    return [(a, y), (a + H, y + H), (b - H, y + H), (b, y), (b - H, y - H), (a + H, y - H)]


def vertical(x, y0, y1):
    a, b = y0 + GAP, y1 - GAP
    return [(x, a), (x - H, a + H), (x - H, b - H), (x, b), (x + H, b - H), (x + H, a + H)]


def box(cx, cy, half):
    return [(cx - half, cy - half), (cx - half, cy + half), (cx + half, cy + half), (cx + half, cy - half)]


def bar(x0, y0, x1, y1):
    """A straight stroke of thickness T between two points (for the diagonal extras)."""
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    nx, ny = -dy / length * H, dx / length * H
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


XC = (X0 + X1) / 2
SEGMENTS = {
    "a": horizontal(Y1, X0, X1),
    "b": vertical(X1, YM, Y1),
    "c": vertical(X1, Y0, YM),
    "d": horizontal(Y0, X0, X1),
    "e": vertical(X0, Y0, YM),
    "f": vertical(X0, YM, Y1),
    "g": horizontal(YM, X0, X1),
    # Half-width middle segments and a centre stem for the characters seven segments cannot show.
    "gl": horizontal(YM, X0, XC),
    "gr": horizontal(YM, XC, X1),
    "ju": vertical(XC, YM, Y1),
    "jd": vertical(XC, Y0, YM),
    # Dots: the point of "!" below its bar; the full stop and the comma at the left of their cell, so
    # that they follow the character before them ("01." reads as one number); colon; top dot.
    "p": box(X1 + 44, Y0, 30),
    "dot": box(H + 4, Y0, 30),
    "tail": bar(H + 20, Y0 - 10, H + 2, Y0 - 150),
    "cu": box(XC, 520, 32),
    "cd": box(XC, 180, 32),
    "top": box(XC, Y1 + 0, 32),
    "low": box(XC, Y0, 32),
    # Diagonals.
    "slash": bar(X0 + 20, Y0 + 20, X1 - 20, Y1 - 20),
    "back": bar(X0 + 20, Y1 - 20, X1 - 20, Y0 + 20),
    "lt_u": bar(X0 + 30, YM, X1 - 30, Y1 - 60),
    "lt_d": bar(X0 + 30, YM, X1 - 30, Y0 + 60),
    "gt_u": bar(X1 - 30, YM, X0 + 30, Y1 - 60),
    "gt_d": bar(X1 - 30, YM, X0 + 30, Y0 + 60),
    # Spokes from the centre to the corners, and the two lower strokes of a V.
    "to_tl": bar(XC, YM + 30, X0 + 38, Y1 - 50),
    "to_tr": bar(XC, YM + 30, X1 - 38, Y1 - 50),
    "to_bl": bar(XC, YM - 30, X0 + 38, Y0 + 50),
    "to_br": bar(XC, YM - 30, X1 - 38, Y0 + 50),
    "v_l": bar(X0, YM - 30, XC - 8, Y0 + 30),
    "v_r": bar(X1, YM - 30, XC + 8, Y0 + 30),
    # The arm and leg of a small k, below the middle.
    "k_arm": bar(X0 + H, 190, X1 - 38, YM + 10),
    "k_leg": bar(XC - 30, 250, X1 - 38, Y0 + 50),
}

# The usual seven-segment spellings; letters that have no fair seven-segment form borrow the stem,
# half bars or diagonals above.
GLYPHS = {
    " ": [],
    "!": ["b", "p"],
    '"': ["b", "f"],
    "#": ["b", "c", "e", "f", "g", "a", "d"],
    "$": ["a", "f", "g", "c", "d", "ju", "jd"],
    "%": ["slash", "cu", "cd"],
    "&": ["a", "b", "e", "f", "g", "d", "c", "p"],
    "'": ["b"],
    "(": ["a", "f", "e", "d"],
    ")": ["a", "b", "c", "d"],
    "*": ["ju", "jd", "g", "slash", "back"],
    "+": ["ju", "jd", "g"],
    ",": ["dot", "tail"],
    "-": ["g"],
    ".": ["dot"],
    "/": ["slash"],
    "0": ["a", "b", "c", "d", "e", "f"],
    "1": ["b", "c"],
    "2": ["a", "b", "g", "e", "d"],
    "3": ["a", "b", "g", "c", "d"],
    "4": ["f", "g", "b", "c"],
    "5": ["a", "f", "g", "c", "d"],
    "6": ["a", "f", "g", "e", "c", "d"],
    "7": ["a", "b", "c"],
    "8": ["a", "b", "c", "d", "e", "f", "g"],
    "9": ["a", "b", "c", "d", "f", "g"],
    ":": ["cu", "cd"],
    ";": ["cu", "jd"],
    "<": ["lt_u", "lt_d"],
    "=": ["g", "d"],
    ">": ["gt_u", "gt_d"],
    "?": ["a", "b", "gr", "jd"],
    "@": ["a", "b", "c", "d", "e", "f", "gr", "jd"],
    "A": ["a", "b", "c", "e", "f", "g"],
    "B": ["c", "d", "e", "f", "g"],
    "C": ["a", "d", "e", "f"],
    "D": ["b", "c", "d", "e", "g"],
    "E": ["a", "d", "e", "f", "g"],
    "F": ["a", "e", "f", "g"],
    "G": ["a", "c", "d", "e", "f", "gr"],
    "H": ["b", "c", "e", "f", "g"],
    "I": ["a", "d", "ju", "jd"],
    "J": ["b", "c", "d", "e"],
    "K": ["e", "f", "gl", "to_tr", "to_br"],
    "L": ["d", "e", "f"],
    "M": ["b", "c", "e", "f", "to_tl", "to_tr"],
    "N": ["e", "f", "b", "c", "back"],
    "O": ["a", "b", "c", "d", "e", "f"],
    "P": ["a", "b", "e", "f", "g"],
    "Q": ["a", "b", "c", "d", "e", "f", "to_br"],
    "R": ["a", "b", "e", "f", "g", "to_br"],
    "S": ["a", "f", "g", "c", "d"],
    "T": ["a", "ju", "jd"],
    "U": ["b", "c", "d", "e", "f"],
    "V": ["f", "b", "v_l", "v_r"],
    "W": ["b", "c", "e", "f", "to_bl", "to_br"],
    "X": ["slash", "back"],
    "Y": ["to_tl", "to_tr", "jd"],
    "Z": ["a", "slash", "d"],
    "[": ["a", "d", "e", "f"],
    "\\": ["back"],
    "]": ["a", "b", "c", "d"],
    "^": ["f", "a", "b"],
    "_": ["d"],
    "`": ["f"],
    "a": ["a", "b", "c", "d", "e", "g"],
    "b": ["c", "d", "e", "f", "g"],
    "c": ["d", "e", "g"],
    "d": ["b", "c", "d", "e", "g"],
    "e": ["a", "b", "d", "e", "f", "g"],
    "f": ["a", "e", "f", "g"],
    "g": ["a", "b", "c", "d", "f", "g"],
    "h": ["c", "e", "f", "g"],
    "i": ["c", "top"],
    "j": ["c", "d", "top"],
    "k": ["e", "f", "k_arm", "k_leg"],
    "l": ["e", "f"],
    "m": ["c", "e", "g", "jd"],
    "n": ["c", "e", "g"],
    "o": ["c", "d", "e", "g"],
    "p": ["a", "b", "e", "f", "g"],
    "q": ["a", "b", "c", "f", "g"],
    "r": ["e", "g"],
    "s": ["a", "f", "g", "c", "d"],
    "t": ["d", "e", "f", "g"],
    "u": ["c", "d", "e"],
    "v": ["v_l", "v_r"],
    "w": ["c", "d", "e", "jd"],
    "x": ["lt_d", "gt_d"],
    "y": ["b", "c", "d", "f", "g"],
    "z": ["a", "b", "g", "e", "d"],
    "{": ["a", "d", "e", "f", "gl"],
    "|": ["b", "c"],
    "}": ["a", "b", "c", "d", "gr"],
    "~": ["gl", "ju", "gr"],
}


def draw(glyph, names):
    pen = glyph.glyphPen()
    for name in names:
        points = SEGMENTS[name]
        pen.moveTo(tuple(round(v) for v in points[0]))
        for point in points[1:]:
            pen.lineTo(tuple(round(v) for v in point))
        pen.closePath()
    pen = None
    glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = ADVANCE


def build(path):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.fontname = "BrantivexSegment-Regular"
    font.familyname = "Brantivex Segment"
    font.fullname = "Brantivex Segment Regular"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = "Copyright Tarnwick. Seven-segment face made for Brantivex."
    font.os2_panose = (2, 0, 5, 9, 0, 0, 0, 0, 0, 0)  # monospaced
    for flag in ("hhea_ascent_add", "hhea_descent_add", "os2_typoascent_add", "os2_typodescent_add",
                 "os2_winascent_add", "os2_windescent_add"):
        setattr(font, flag, False)
    font.hhea_ascent = ASCENT
    font.hhea_descent = -DESCENT
    font.os2_typoascent = ASCENT
    font.os2_typodescent = -DESCENT
    font.os2_winascent = ASCENT
    font.os2_windescent = DESCENT

    # .notdef is a hollow box, so a missing character never looks like a blank space.
    notdef = font.createChar(-1, ".notdef")
    pen = notdef.glyphPen()
    for contour in ([(X0, Y0), (X0, Y1), (X1, Y1), (X1, Y0)],
                    [(X0 + T, Y0 + T), (X1 - T, Y0 + T), (X1 - T, Y1 - T), (X0 + T, Y1 - T)]):
        pen.moveTo(contour[0])
        for point in contour[1:]:
            pen.lineTo(point)
        pen.closePath()
    pen = None
    notdef.correctDirection()
    notdef.width = ADVANCE
    # A zero-width space. Besides being correct for U+200B, it keeps the widths from all being
    # equal: with one width only, FreeType reads every unscaled advance as half of it.
    font.createChar(0x200B).width = 0
    for code in range(0x20, 0x7F):
        char = chr(code)
        glyph = font.createChar(code)
        draw(glyph, GLYPHS[char])
    font.generate(path, flags=("opentype", "omit-instructions"))
    font.close()


def main():
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("make_font.py: set SOURCE_DATE_EPOCH for a reproducible font")
    build(os.path.join(sys.argv[1], "label_font.otf"))


if __name__ == "__main__":
    main()
