"""The panel background (2326 x 396, drawn at half size): a dark brushed-steel rack unit with
rack ears, screws, section frames, knob scales, captions and the sockets of the lamps and lights."""
import math

import numpy as np
from PIL import Image

import artlib as al
import layout as lo
import parts

UNIT = 2  # background pixels per on-screen pixel
INK = (226, 222, 210)  # engraving
DIM_INK = (150, 150, 146)
ACCENT = (234, 159, 17)
EAR = 18  # width of each rack ear, on screen
SCREWS_Y = (24, 174)


def _scale(pen, cx, cy, radius, big):
    """Tick marks from seven o'clock clockwise through 298.8 degrees."""
    count = 11
    for i in range(count):
        a = math.radians(lo.KNOB_START_DEGREES + lo.KNOB_TRAVEL_DEGREES * i / (count - 1))
        major = i in (0, 5, 10)
        r0 = radius + (1.5 if major else 2.5)
        r1 = radius + (6.5 if big else 5.0) + (0.5 if major else 0)
        sx, sy = math.sin(a), -math.cos(a)
        pen.line([(cx + sx * r0, cy + sy * r0), (cx + sx * r1, cy + sy * r1)], 1.3 if major else 0.8)


def _screw(canvas, cx, cy, r, seed):
    # Shaded screw head drawn as a small separate picture and laid over the panel.
    size = int(math.ceil(r * 2 * UNIT)) + 4
    img = _screw_picture(size, r * UNIT, seed)
    canvas.overlay(img, int(round(cx * UNIT - size / 2)), int(round(cy * UNIT - size / 2)))


def _screw_picture(size, radius, seed):
    c = size / 2.0
    xs, ys = al.grid(size, size)
    dx, dy = xs - c, ys - c
    u = np.sqrt(dx * dx + dy * dy) / radius
    h = np.sqrt(np.clip(1 - u * u, 0, 1)) * radius * 0.5 * al.SUPERSAMPLE
    angle = [0.6, 1.1, 0.25, 0.9][seed % 4]
    ca, sa = math.cos(angle), math.sin(angle)
    slot1 = np.abs(dx * ca + dy * sa) < radius * 0.12
    slot2 = np.abs(-dx * sa + dy * ca) < radius * 0.12
    cross = (slot1 | slot2) & (u < 0.62)
    h = np.where(cross, h * 0.3, h)
    nx, ny, nz = al.normals(h)
    diffuse, spec = al.sphere_light(nx, ny, nz, shininess=20)
    metal = np.array([0.66, 0.67, 0.70], np.float32)
    rgb = metal * (0.25 + 0.85 * diffuse[..., None]) + spec[..., None] * 0.45
    rgb = np.where(cross[..., None], rgb * 0.35, rgb)
    inside = (u <= 1).astype(np.float32)
    shadow = np.clip(1 - (np.sqrt((dx - radius * 0.12) ** 2 + (dy - radius * 0.15) ** 2) / radius - 1) / 0.25,
                     0, 1) * (1 - inside)
    alpha = al.downsample(inside + shadow * 0.6)
    col = al.downsample(rgb * inside[..., None]) / np.maximum(al.downsample(inside), 1e-6)[..., None]
    return al.to_image(np.clip(col, 0, 1), np.clip(alpha, 0, 1))


def _window(canvas, x0, y0, x1, y1, radius, fill):
    """A recessed dark window with a light lower edge and a dark upper edge."""
    lip = canvas.mask(lambda p: p.rect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, radius=radius + 1.5))
    canvas.paint(lip, (12, 12, 14), 0.9)
    low = canvas.mask(lambda p: p.rect(x0 - 1.5, y0 + 1, x1 + 1.5, y1 + 1.5, radius=radius + 1.5))
    canvas.paint(low * (1 - canvas.mask(lambda p: p.rect(x0, y0, x1, y1 + 0.5, radius=radius))),
                 (150, 150, 150), 0.35)
    inner = canvas.mask(lambda p: p.rect(x0, y0, x1, y1, radius=radius))
    canvas.paint(inner, fill)


def build(seed=7):
    width, height = lo.PANEL[0] * UNIT, lo.PANEL[1] * UNIT
    canvas = al.Canvas(width, height, unit=UNIT)
    canvas.rgb[:] = al.brushed(width, height, seed, (66, 68, 72), 22)
    # Rack ears: slightly lighter brushed aluminium with a groove against the face.
    ears = al.brushed(width, height, seed + 1, (120, 122, 126), 30)
    ear_mask = canvas.mask(lambda p: (p.rect(0, 0, EAR, 198), p.rect(1163 - EAR, 0, 1163, 198)))
    canvas.paint(ear_mask, ears)
    grooves = canvas.mask(lambda p: (p.line([(EAR, 0), (EAR, 198)], 1.2), p.line([(1163 - EAR, 0),
                                                                                  (1163 - EAR, 198)], 1.2)))
    canvas.paint(grooves, (20, 20, 22), 0.8)
    shine = canvas.mask(lambda p: (p.line([(EAR + 1, 0), (EAR + 1, 198)], 0.8),
                                   p.line([(1163 - EAR + 1, 0), (1163 - EAR + 1, 198)], 0.8)))
    canvas.paint(shine, (200, 200, 200), 0.25)
    # Slotted mounting holes in the ears.
    holes = canvas.mask(lambda p: [p.rect(EAR / 2 - 6.5 + dx, cy - 4.5, EAR / 2 + 6.5 + dx, cy + 4.5, radius=4.5)
                                   for dx in (0, 1163 - EAR) for cy in SCREWS_Y])
    canvas.paint(holes, (10, 10, 12))
    # Top and bottom bevels.
    ys = np.arange(height, dtype=np.float32)[:, None]
    canvas.shade(np.broadcast_to(np.clip(1 - ys / 6.0, 0, 1), (height, width)), 1.35)
    canvas.shade(np.broadcast_to(np.clip((ys - (height - 8)) / 8.0, 0, 1), (height, width)), 0.45)

    # Section frames: tube path and solid path, with their headers breaking the top line.
    def frame(p, x0, x1, title):
        tw = al.text_width(title, 7) + 10
        mid = (x0 + x1) / 2
        p.line([(mid - tw / 2, 9), (x0 + 6, 9), (x0, 15), (x0, 144), (x0 + 6, 150), (x1 - 6, 150), (x1, 144),
                (x1, 15), (x1 - 6, 9), (mid + tw / 2, 9)], 1.0)

    frames = canvas.mask(lambda p: (frame(p, 118, 530, "TUBE PATH"), frame(p, 630, 1036, "SOLID PATH")))
    canvas.paint(frames, DIM_INK, 0.8)
    headers = canvas.mask(lambda p: (p.text(324, 5.5, "TUBE PATH", 7, align="centre"),
                                     p.text(833, 5.5, "SOLID PATH", 7, align="centre")))
    canvas.paint(headers, ACCENT)

    # Knob seats (static shadows, the knobs themselves turn), scales, scale ends and captions.
    for name, _, caption, ends, bounds, kind in lo.KNOBS:
        cx, cy = lo.knob_centre(bounds)
        side = lo.knob_square(bounds)[2]
        r = side / 2.0
        seat = canvas.mask(lambda p: p.circle(cx + 1.0, cy + 1.5, r + 1.5))
        canvas.paint(al.blur(seat, 5), (0, 0, 0), 0.55)
        big = kind == "big"
        ticks = canvas.mask(lambda p: _scale(p, cx, cy, r, big))
        canvas.paint(ticks, INK, 0.9)
        end_r = r + (7 if big else 6)
        cap = 4.6
        a0, a1 = math.radians(lo.KNOB_START_DEGREES), math.radians(lo.KNOB_START_DEGREES + lo.KNOB_TRAVEL_DEGREES)
        lx, ly = cx + math.sin(a0) * end_r - 1.5, cy - math.cos(a0) * end_r
        rx, ry = cx + math.sin(a1) * end_r + 1.5, cy - math.cos(a1) * end_r
        end_text = canvas.mask(lambda p: (p.text(lx, ly, ends[0], cap, align="right"),
                                          p.text(rx, ry, ends[1], cap, align="left")))
        canvas.paint(end_text, DIM_INK)
        label = canvas.mask(lambda p: p.text(cx, 133, caption, 6.4, align="centre"))
        canvas.paint(label, INK)

    # Lamp sockets (the lamp pictures cover them when lit) and their captions.
    lamp_off = None
    for name, box, caption in lo.METERS:
        fx, fy, fw, fh = lo.fitted(box, lo.LAMP_SIZE)
        px, py = int(round(fx * UNIT)), int(round(fy * UNIT))
        pw, ph = int(round(fw * UNIT)), int(round(fh * UNIT))
        if lamp_off is None:
            lamp_off = parts.lamp(pw, ph, parts.LAMP_COLOURS["mid"], lit=False)
        ring = canvas.mask(lambda p: p.circle(fx + fw / 2 + 0.5, fy + fh / 2 + 0.8, fh / 2 + 0.8))
        canvas.paint(al.blur(ring, 3), (0, 0, 0), 0.6)
        canvas.overlay(lamp_off, px, py)
        text = canvas.mask(lambda p: p.text(fx + fw + 4, fy + fh / 2 - 2.6, caption, 5.2))
        canvas.paint(text, DIM_INK)

    # Power light socket: the unlit lens under the lit picture, and its caption.
    fx, fy, fw, fh = lo.fitted(lo.POWER_LIGHT_BOX, lo.POWER_LIGHT_SIZE)
    unlit = parts.power_light(int(round(fw * UNIT)), int(round(fh * UNIT)), lit=False)
    canvas.overlay(unlit, int(round(fx * UNIT)), int(round(fy * UNIT)))

    # Read-out windows for the frequency texts drawn by the editor.
    for name, (x, y, w, h), _ in lo.READOUTS:
        _window(canvas, x - 4, y - 3, x + w + 4, y + h + 4, 2.5, (10, 10, 11))

    # Mascot window.
    mx, my, mw, mh = lo.fitted(lo.MASCOT_BOX, parts.MASCOT_SIZE)
    _window(canvas, mx - 1.5, my - 1.5, mx + mw + 1.5, my + mh + 1.5, 3, (18, 19, 22))

    # Mix slider: slot, ticks and the tube / blend / solid captions.
    sx, sy, sw, sh = lo.MIX_SLIDER
    left = sx + lo.mix_thumb_left(0) + 9.5
    right = sx + lo.mix_thumb_left(1) + 9.5
    track_y = sy + 9.5
    _window(canvas, left - 5, track_y - 2.2, right + 5, track_y + 2.2, 2.2, (6, 6, 7))
    ticks = canvas.mask(lambda p: [p.line([(sx + lo.mix_thumb_left(t) + 9.5, sy + 22.5),
                                           (sx + lo.mix_thumb_left(t) + 9.5, sy + (26 if t in (0, 0.5, 1) else 24.5))],
                                          1.0) for t in (0, 0.25, 0.5, 0.75, 1)])
    canvas.paint(ticks, INK, 0.9)
    words = canvas.mask(lambda p: (p.text(left - 11, track_y - 3, "TUBE", 6.4, align="right"),
                                   p.text(right + 11, track_y - 3, "SOLID", 6.4, align="left"),
                                   p.text((left + right) / 2, 182, "BLEND", 6.4, align="centre")))
    canvas.paint(words, INK)

    # Solo buttons: a seat under each and a caption beside it.
    for name, (x, y, w, h), word in lo.SOLO_BUTTONS:
        fx, fy, fw, fh = lo.fitted((x, y, w, h), lo.SOLO_SIZE)
        seat = canvas.mask(lambda p: p.rect(fx + 1, fy + 2, fx + fw + 1, fy + fh + 2, radius=5))
        canvas.paint(al.blur(seat, 4), (0, 0, 0), 0.6)
    solo = canvas.mask(lambda p: (p.text(298, 170, "SOLO", 6.4, align="right"),
                                  p.text(862, 170, "SOLO", 6.4, align="left")))
    canvas.paint(solo, INK)

    # Name plate.
    plate = canvas.mask(lambda p: p.text(1094, 10, "BRANTIVEX", 10, weight=1.5, align="centre"))
    canvas.paint(plate, INK)
    maker = canvas.mask(lambda p: p.text(1094, 24, "TARNWICK", 4.6, align="centre"))
    canvas.paint(maker, ACCENT)
    model = canvas.mask(lambda p: p.text(1094, 178, "TWO-PATH PREAMP", 4.6, align="centre"))
    canvas.paint(model, DIM_INK)

    # Screws in the ears.
    for i, (cx, cy) in enumerate([(x, y) for x in (EAR / 2, 1163 - EAR / 2) for y in SCREWS_Y]):
        _screw(canvas, cx + (1.2 if i % 2 else -1.0), cy, 4.6, seed + i)
    return canvas.image("RGB")
