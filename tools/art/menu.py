"""The menu bar: its background strip and the thirteen button pictures (normal and lit pairs)."""
import math

import numpy as np

import artlib as al
import layout as lo

NORMAL = (178, 180, 186)
LIT = (255, 180, 46)
GLOW = (255, 120, 20)


def _arc(cx, cy, r, a0, a1, steps=40):
    """Points of an arc, angles in degrees clockwise from twelve o'clock."""
    return [(cx + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)),
             cy - r * math.cos(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def _power(p, w, h):
    p.line(_arc(w / 2, h / 2 + 0.8, 7.2, 40, 320), 2.2)
    p.line([(w / 2, 2.6), (w / 2, 10.5)], 2.2)


def _website(p, w, h):
    cx, cy, r = w / 2, h / 2, 15.5
    p.circle(cx, cy, r, fill=0, outline=255, width=2.2)
    p.ellipse(cx - 6.5, cy - r, cx + 6.5, cy + r, fill=0, outline=255, width=2.0)
    p.line([(cx, cy - r), (cx, cy + r)], 2.0)
    p.line([(cx - r, cy), (cx + r, cy)], 2.0)
    for dy in (-8.5, 8.5):
        half = math.sqrt(r * r - dy * dy)
        p.line([(cx - half + 0.5, cy + dy), (cx + half - 0.5, cy + dy)], 1.8)


def _info(p, w, h):
    p.circle(w / 2, 10.5, 3.0)
    p.line([(w / 2 - 3, 17), (w / 2 + 0.5, 17), (w / 2 + 0.5, 33)], 3.4)
    p.line([(w / 2 - 4, 33.5), (w / 2 + 5, 33.5)], 2.6)


def _manuals(p, w, h):
    cx = w / 2
    p.line([(cx, 11), (cx - 10, 7), (5, 8.5), (5, 32), (cx - 10, 31), (cx, 35), (cx + 10, 31), (w - 5, 32),
            (w - 5, 8.5), (cx + 10, 7), (cx, 11), (cx, 35)], 2.2)
    for y in (14, 19, 24):
        p.line([(10, y), (cx - 5, y + 1)], 1.5)
        p.line([(cx + 5, y + 1), (w - 10, y)], 1.5)


def _load(p, w, h):
    p.line([(5, 12), (14, 12), (17.5, 15.5), (35, 15.5), (35, 33), (5, 33), (5, 12)], 2.2)
    p.line([(20, 30), (20, 19.5)], 2.4)
    p.line([(15.5, 24), (20, 19.5), (24.5, 24)], 2.4)


def _presets(p, w, h):
    for y in (12.5, 20.5, 28.5):
        p.circle(8, y, 2.4)
        p.line([(14, y), (33, y)], 2.4)


def _previous(p, w, h):
    p.polygon([(19.5, 10.5), (6, 20.5), (19.5, 30.5)])


def _next(p, w, h):
    p.polygon([(6.5, 10.5), (20, 20.5), (6.5, 30.5)])


def _save(p, w, h):
    p.line([(6, 6), (29, 6), (35, 12), (35, 35), (6, 35), (6, 6)], 2.2)
    p.rect(12, 6, 27, 15, fill=0, outline=255, width=2.0)
    p.line([(22.5, 8.5), (22.5, 12.5)], 2.0)
    p.rect(11, 21, 30, 35, fill=0, outline=255, width=2.0)


def _delete(p, w, h):
    p.line([(4.5, 10.5), (27.5, 10.5)], 2.2)
    p.line([(12, 10.5), (12.5, 6.5), (19.5, 6.5), (20, 10.5)], 2.0)
    p.line([(7.5, 14), (9.5, 35), (22.5, 35), (24.5, 14)], 2.2)
    for x in (12.5, 16, 19.5):
        p.line([(x, 17.5), (x, 31)], 1.6)


def _letter(ch):
    def draw(p, w, h):
        p.rect(2.5, 3, w - 2.5, h - 3, radius=5, fill=0, outline=255, width=1.8)
        p.text(w / 2, h / 2 - 7.5, ch, 15, weight=2.6, align="centre")
    return draw


def _copy(p, w, h):
    p.rect(4, 4, 20, 21, radius=2, fill=0, outline=255, width=2.0)
    p.rect(14, 12, 31, 29, radius=2, fill=0, outline=255, width=2.0)
    p.line([(18.5, 20.5), (26.5, 20.5)], 1.8)
    p.line([(22.5, 16.5), (22.5, 24.5)], 1.8)


ICONS = {
    "menu_power": _power,
    "menu_website": _website,
    "menu_info": _info,
    "menu_manuals": _manuals,
    "menu_load": _load,
    "menu_presets": _presets,
    "menu_previous": _previous,
    "menu_next": _next,
    "menu_save": _save,
    "menu_delete": _delete,
    "menu_a": _letter("A"),
    "menu_copy": _copy,
    "menu_b": _letter("B"),
}


def icon(name, size, lit):
    w, h = size
    canvas = al.Canvas(w, h, unit=1.0, colour=(0, 0, 0), alpha=0.0)
    shape = canvas.mask(lambda p: ICONS[name](p, w, h))
    if lit:
        canvas.paint(np.clip(al.blur(shape, 2) * 1.6, 0, 1), GLOW, 0.55)
        canvas.paint(shape, LIT)
    else:
        shadow = np.roll(np.roll(shape, 1, axis=0), 1, axis=1)
        canvas.paint(shadow, (0, 0, 0), 0.6)
        canvas.paint(shape, NORMAL)
    return canvas.image()


def background(seed=11):
    width, height = lo.MENU_PICTURE
    canvas = al.Canvas(width, height, unit=1.0)
    canvas.rgb[:] = al.brushed(width, height, seed, (30, 31, 34), 12, streak=60)
    ys = np.arange(height, dtype=np.float32)[:, None]
    canvas.shade(np.broadcast_to(np.clip(1 - ys / 5.0, 0, 1), (height, width)), 1.8)
    canvas.shade(np.broadcast_to(np.clip((ys - (height - 6)) / 6.0, 0, 1), (height, width)), 0.3)

    def well(x0, y0, x1, y1):
        lip = canvas.mask(lambda p: p.rect(x0, y0 + 1.5, x1, y1 + 1.5, radius=12))
        canvas.paint(lip, (90, 90, 95), 0.35)
        inner = canvas.mask(lambda p: p.rect(x0, y0, x1, y1, radius=12))
        canvas.paint(inner, (13, 13, 15), 0.9)

    for box in [(10, 19, 76, 83), (92, 17, 276, 85), (606, 17, 768, 81), (781, 17, 1544, 81),
                (1564, 17, 1725, 81), (1741, 19, 1914, 80)]:
        well(*box)
    # A frame around the preset label's own box.
    x, y, w, h = lo.MENU_LABEL
    frame = canvas.mask(lambda p: p.rect(x - 5, y - 5, x + w + 5, y + h + 5, radius=6, fill=0, outline=255,
                                         width=1.5))
    canvas.paint(frame, (120, 90, 40), 0.8)
    names = canvas.mask(lambda p: p.text(442, 36, "TARNWICK", 22, weight=3.0, align="centre"))
    canvas.paint(names, (150, 152, 158))
    product = canvas.mask(lambda p: p.text(2120, 36, "BRANTIVEX", 22, weight=3.0, align="centre"))
    canvas.paint(product, LIT)
    return canvas.image("RGB")
