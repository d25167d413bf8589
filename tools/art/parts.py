"""The small panel pictures: knob faces, lamps, power light, solo buttons, slider thumb, mascot."""
import math

import numpy as np
from PIL import Image

import artlib as al

SS = al.SUPERSAMPLE
ACCENT = (234, 159, 17)  # the read-outs' amber


def _polar(width, height, cx, cy):
    xs, ys = al.grid(width, height)
    dx, dy = xs - cx, ys - cy
    return xs, ys, dx, dy, np.sqrt(dx * dx + dy * dy)


def _coverage(inside):
    return al.downsample(inside.astype(np.float32))


def knob(width, height, seed):
    """A knob face: knurled black skirt, spun aluminium cap, cream pointer at seven o'clock.

    Lighting comes straight from the front so that turning the picture does not move the highlights."""
    cx, cy = width / 2.0, height / 2.0
    radius = min(width, height) / 2.0 - 0.6
    xs, ys, dx, dy, r = _polar(width, height, cx, cy)
    u = r / radius
    phi = np.arctan2(dy, dx)
    cap = 0.70

    # Height field: skirt bevel with ribs, a step up to the domed cap.
    skirt = np.clip((1.0 - u) / 0.16, 0, 1) ** 0.7 * 0.10
    ribs = np.where((u > 0.78) & (u <= 1.0), 0.012 * np.cos(phi * 48) * np.clip((u - 0.78) / 0.06, 0, 1), 0)
    dome = np.where(u < cap, 0.16 + 0.05 * (1 - (u / cap) ** 2), 0)
    chamfer = np.where((u >= cap) & (u < cap + 0.04), 0.10 + 0.06 * (cap + 0.04 - u) / 0.04, 0)
    h = np.maximum(skirt + ribs, np.maximum(dome, chamfer)) * radius * SS
    nx, ny, nz = al.normals(h, 1.0)
    diffuse, spec = al.sphere_light(nx, ny, nz, light=(0.0, 0.0, 1.0), shininess=12)

    rng = np.random.RandomState(seed)
    rings = rng.standard_normal(4096).astype(np.float32)
    rings = np.convolve(rings, np.ones(5) / 5, mode="same")
    spun = rings[np.clip((u * 1200).astype(int), 0, 4095)] * 0.035

    dark = np.array([0.11, 0.115, 0.125], np.float32)
    metal = np.array([0.50, 0.51, 0.53], np.float32)
    is_cap = (u < cap + 0.04)[..., None]
    base = np.where(is_cap, metal + spun[..., None], dark)
    lit = base * (0.35 + 0.75 * diffuse[..., None]) + spec[..., None] * np.where(is_cap, 0.10, 0.10)
    # A soft dark ring where the cap meets the skirt.
    lit *= (1 - 0.45 * np.exp(-((u - (cap + 0.045)) / 0.018) ** 2))[..., None]

    # Pointer at seven o'clock: 210 degrees clockwise from twelve.
    angle = math.radians(210)
    px, py = math.sin(angle), -math.cos(angle)
    along = dx * px + dy * py
    across = np.abs(-dx * py + dy * px)
    pointer = (along > radius * 0.22) & (along < radius * 0.96) & (across < radius * 0.055)
    groove = (along > radius * 0.22) & (along < radius * 0.97) & (across < radius * 0.085)
    lit = np.where(groove[..., None], lit * 0.35, lit)
    cream = np.array([0.96, 0.93, 0.84], np.float32)
    lit = np.where(pointer[..., None], cream * (0.85 + 0.15 * diffuse[..., None]), lit)

    inside = (u <= 1.0).astype(np.float32)
    alpha = al.downsample(inside)
    rgb = al.downsample(lit * inside[..., None]) / np.maximum(alpha, 1e-6)[..., None]
    return al.to_image(np.clip(rgb, 0, 1), alpha)


LAMP_COLOURS = {
    "low": (70, 230, 90),
    "mid": (255, 176, 30),
    "high": (255, 58, 40),
}


def lamp(width, height, colour, lit=True):
    """A round indicator lamp in a chrome bezel, transparent outside the bezel."""
    cx, cy = width / 2.0, height / 2.0
    radius = min(width, height) / 2.0 - 0.5
    xs, ys, dx, dy, r = _polar(width, height, cx, cy)
    u = r / radius
    glass_r = 0.74

    ring = np.where(u > glass_r, np.sqrt(np.clip(1 - ((u - 0.87) / 0.14) ** 2, 0, 1)) * 0.18, 0)
    glass = np.where(u <= glass_r, 0.10 + 0.06 * np.sqrt(np.clip(1 - (u / glass_r) ** 2, 0, 1)), 0)
    h = (ring + glass) * radius * SS
    nx, ny, nz = al.normals(h)
    diffuse, spec = al.sphere_light(nx, ny, nz, shininess=40)

    chrome = np.array([0.62, 0.63, 0.66], np.float32)
    bezel = chrome * (0.30 + 0.85 * diffuse[..., None]) + spec[..., None] * 0.6
    c = np.asarray(colour, np.float32) / 255.0
    g = np.clip(u / glass_r, 0, 1)[..., None]
    if lit:
        core = np.clip(c * (1.25 - 0.6 * g ** 2) + (1 - g) ** 3 * 0.55, 0, 1)
    else:
        core = c * 0.16 * (1.1 - 0.5 * g) + 0.03
    # Highlight spot on the glass, top left.
    hx, hy = cx - radius * 0.28, cy - radius * 0.30
    spot = np.exp(-(((xs - hx) ** 2 + (ys - hy) ** 2) / (radius * 0.16) ** 2))[..., None]
    core = core + spot * (0.55 if lit else 0.35) + spec[..., None] * 0.25
    # A dark seam between glass and bezel.
    seam = np.exp(-((u - glass_r) / 0.035) ** 2)[..., None]
    rgb = np.where((u <= glass_r)[..., None], core, bezel) * (1 - 0.7 * seam)

    inside = (u <= 1.0).astype(np.float32)
    alpha = al.downsample(inside)
    out = al.downsample(rgb * inside[..., None]) / np.maximum(alpha, 1e-6)[..., None]
    return al.to_image(np.clip(out, 0, 1), alpha)


def power_light(width, height, lit=True):
    """A pill-shaped red lens with the word POWER; the lit one glows, the unlit one is for the panel."""
    canvas = al.Canvas(width, height, unit=1.0, colour=(0, 0, 0), alpha=0.0)
    pad_x, pad_y = width * 0.06, height * 0.16
    x0, y0, x1, y1 = pad_x, pad_y, width - pad_x, height - pad_y
    rad = (y1 - y0) / 2
    if lit:
        glow = canvas.mask(lambda p: p.rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, radius=rad + 2))
        glow = al.blur(glow, max(2, int(height * 0.08)))
        canvas.paint(glow, (255, 60, 30), 0.55)
    bezel = canvas.mask(lambda p: p.rect(x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, radius=rad + 2.5))
    canvas.paint(bezel, (28, 28, 30))
    lens = canvas.mask(lambda p: p.rect(x0, y0, x1, y1, radius=rad))
    ys = np.linspace(0, 1, height, dtype=np.float32)[:, None, None]
    if lit:
        colour = np.clip(np.array([1.0, 0.30, 0.16]) * (1.15 - 0.5 * np.abs(ys - 0.45)), 0, 1)
    else:
        colour = np.array([0.26, 0.06, 0.05]) * (1.2 - 0.6 * ys)
    canvas.paint(lens, np.broadcast_to(colour, (height, width, 3)).astype(np.float32))
    shine = canvas.mask(lambda p: p.rect(x0 + rad * 0.6, y0 + 1.5, x1 - rad * 0.6, y0 + (y1 - y0) * 0.38,
                                         radius=rad * 0.3))
    canvas.paint(al.blur(shine, 1), (255, 255, 255), 0.35 if lit else 0.12)
    cap = (y1 - y0) * 0.42
    word = canvas.mask(lambda p: p.text(width / 2, height / 2 - cap / 2, "POWER", cap, weight=cap * 0.16,
                                        align="centre"))
    canvas.paint(word, (90, 10, 5) if lit else (10, 2, 2), 0.85)
    return canvas.image()


def solo_button(width, height, word, lit):
    """A push button with a lamp strip above the word; the lit one glows amber."""
    canvas = al.Canvas(width, height, unit=1.0, alpha=0.0)
    m = 1.5
    rad = height * 0.16
    outer = canvas.mask(lambda p: p.rect(m, m, width - m, height - m, radius=rad))
    canvas.paint(outer, (14, 14, 16))
    face = canvas.mask(lambda p: p.rect(m + 2.5, m + 2.5, width - m - 2.5, height - m - 2.5, radius=rad - 2))
    ys = np.linspace(0, 1, height, dtype=np.float32)[:, None, None]
    top = np.array([0.30, 0.31, 0.33]) if not lit else np.array([0.34, 0.33, 0.30])
    grad = np.broadcast_to(top * (1.15 - 0.45 * ys), (height, width, 3)).astype(np.float32)
    canvas.paint(face, grad)
    rim = canvas.mask(lambda p: p.rect(m + 2.5, m + 2.5, width - m - 2.5, height - m - 2.5, radius=rad - 2,
                                       fill=0, outline=255, width=1.2))
    canvas.paint(rim * (ys[..., 0] < 0.5), (200, 200, 205), 0.35)
    # Lamp strip.
    sx0, sx1, sy0, sy1 = width * 0.22, width * 0.78, height * 0.20, height * 0.32
    strip = canvas.mask(lambda p: p.rect(sx0, sy0, sx1, sy1, radius=(sy1 - sy0) / 2))
    if lit:
        glow = al.blur(strip, 3)
        canvas.paint(glow, (255, 190, 60), 0.8)
        canvas.paint(strip, (255, 214, 120))
    else:
        canvas.paint(strip, (52, 40, 20))
    cap = height * 0.24
    text = canvas.mask(lambda p: p.text(width / 2, height * 0.50, word, cap, weight=cap * 0.15, align="centre"))
    canvas.paint(text, (255, 205, 110) if lit else (190, 192, 196))
    return canvas.image()


def slider_thumb(width, height):
    """An opaque fader cap: brushed metal with grip ridges and a centre line."""
    s = SS
    xs, ys = al.grid(width, height)
    u = (xs / width) - 0.5
    v = (ys / height)
    # Cylindrical top across the width, ridges along the height.
    h = np.sqrt(np.clip(1 - (2 * u) ** 2 * 0.9, 0, 1)) * 0.2 * width * s
    h += np.where(np.abs(v - 0.5) < 0.40, 0.6 * s * np.sin(v * math.pi * 14) ** 2, 0)
    nx, ny, nz = al.normals(h)
    diffuse, spec = al.sphere_light(nx, ny, nz, shininess=25)
    metal = np.array([0.64, 0.65, 0.68], np.float32)
    rgb = metal * (0.30 + 0.80 * diffuse[..., None]) + spec[..., None] * 0.35
    line = (np.abs(xs - width / 2) < width * 0.05) & (np.abs(v - 0.5) < 0.44)
    rgb = np.where(line[..., None], np.array([0.97, 0.70, 0.20], np.float32), rgb)
    edge = (xs < 1) | (xs > width - 1) | (ys < 1) | (ys > height - 1)
    rgb = np.where(edge[..., None], rgb * 0.35, rgb)
    return al.to_image(np.clip(al.downsample(rgb), 0, 1))


# Mascot: the eye areas, in the picture's own pixels. The picture is drawn fitted into the
# 93 x 117 box at (536, 18) of the panel: scale 117/241, left edge 541.5. These ellipses land
# inside the eye meter's box (553, 47)-(611, 71).
MASCOT_SIZE = (169, 241)
MASCOT_EYES = [(55.0, 76.0, 21.0, 13.0), (114.0, 76.0, 21.0, 13.0)]  # cx, cy, rx, ry


def mascot(width, height, seed):
    """Tivex, a round little tube creature peeking out of a dark window; its eyes are see-through."""
    canvas = al.Canvas(width, height, unit=1.0, colour=(20, 21, 24))
    ys = np.linspace(0, 1, height, dtype=np.float32)[:, None, None]
    back = np.broadcast_to(np.array([0.07, 0.075, 0.09]) + 0.06 * (1 - ys), (height, width, 3))
    canvas.rgb[:] = back
    # Glow behind the creature.
    halo = canvas.mask(lambda p: p.circle(width / 2, 86, 74))
    canvas.paint(al.blur(halo, 10), (234, 120, 30), 0.18)

    # Body: a glass-tube belly with a filament, standing on a base with pins.
    base = canvas.mask(lambda p: p.rect(42, 200, 127, 236, radius=8))
    canvas.paint(base, (30, 30, 33))
    for k in range(4):
        pin = canvas.mask(lambda p, k=k: p.rect(58 + k * 16, 232, 63 + k * 16, 241))
        canvas.paint(pin, (150, 150, 155))
    belly = canvas.mask(lambda p: p.rect(40, 128, 129, 212, radius=40))
    canvas.paint(belly, (60, 66, 76), 0.75)
    fil = canvas.mask(lambda p: p.line([(66, 196), (66, 160), (76, 150), (84, 166), (92, 150), (102, 160),
                                        (102, 196)], 3.2))
    canvas.paint(al.blur(fil, 3), (255, 150, 40), 0.6)
    canvas.paint(fil, (255, 200, 110))
    shine = canvas.mask(lambda p: p.rect(50, 140, 58, 196, radius=4))
    canvas.paint(shine, (255, 255, 255), 0.18)
    # Arms.
    arms = canvas.mask(lambda p: (p.line([(44, 160), (24, 178), (20, 194)], 9),
                                  p.line([(125, 160), (145, 178), (149, 194)], 9)))
    canvas.paint(arms, (182, 112, 60))

    # Head: a warm copper dome, shaded with light from the top left.
    hcx, hcy, hr = width / 2.0, 80.0, 66.0
    xs, ys2 = al.grid(width, height)
    d2 = ((xs - hcx) / hr) ** 2 + ((ys2 - hcy) / (hr * 0.86)) ** 2
    h = np.sqrt(np.clip(1 - d2, 0, 1)) * hr * SS
    nx, ny, nz = al.normals(h, 0.6)
    diffuse, spec = al.sphere_light(nx, ny, nz, shininess=18)
    copper = np.array([0.80, 0.50, 0.28], np.float32)
    shade = al.downsample(copper * (0.35 + 0.8 * diffuse[..., None]) + spec[..., None] * 0.45)
    head = canvas.mask(lambda p: p.ellipse(hcx - hr, hcy - hr * 0.86, hcx + hr, hcy + hr * 0.86))
    ears = canvas.mask(lambda p: (p.circle(hcx - hr * 0.86, hcy - hr * 0.62, 15),
                                  p.circle(hcx + hr * 0.86, hcy - hr * 0.62, 15)))
    canvas.paint(ears, (150, 86, 46))
    inner_ears = canvas.mask(lambda p: (p.circle(hcx - hr * 0.86, hcy - hr * 0.62, 8),
                                        p.circle(hcx + hr * 0.86, hcy - hr * 0.62, 8)))
    canvas.paint(inner_ears, (230, 150, 120))
    canvas.paint(head, np.clip(shade, 0, 1))
    # Antenna with a little glowing bulb.
    antenna = canvas.mask(lambda p: p.line([(hcx, hcy - hr * 0.84), (hcx + 4, 6)], 3))
    canvas.paint(antenna, (120, 120, 126))
    bulb = canvas.mask(lambda p: p.circle(hcx + 4, 7, 5))
    canvas.paint(al.blur(bulb, 3), (255, 170, 60), 0.7)
    canvas.paint(bulb, (255, 210, 130))

    # Eye sockets (opaque dark rims) around the see-through eyes.
    rims = canvas.mask(lambda p: [p.ellipse(cx - rx - 4, cy - ry - 4, cx + rx + 4, cy + ry + 4)
                                  for cx, cy, rx, ry in MASCOT_EYES])
    canvas.paint(rims, (40, 22, 14))
    # Cheeks, nose and a smile.
    cheeks = canvas.mask(lambda p: (p.circle(hcx - 44, 104, 9), p.circle(hcx + 44, 104, 9)))
    canvas.paint(al.blur(cheeks, 3), (240, 110, 90), 0.55)
    smile = canvas.mask(lambda p: p.line([(hcx - 20, 108), (hcx - 10, 117), (hcx, 119), (hcx + 10, 117),
                                          (hcx + 20, 108)], 3.6))
    canvas.paint(smile, (60, 26, 14))
    nose = canvas.mask(lambda p: p.ellipse(hcx - 5, 95, hcx + 5, 101))
    canvas.paint(nose, (70, 32, 18))

    img = canvas.image()
    # Eyes: semi-transparent so the meter's colour shows through, with an opaque-free pupil ring.
    arr = np.asarray(img, np.float32) / 255.0
    eyes = canvas.mask(lambda p: [p.ellipse(cx - rx, cy - ry, cx + rx, cy + ry) for cx, cy, rx, ry in MASCOT_EYES])
    pupils = canvas.mask(lambda p: [p.ellipse(cx - 5, cy - 6, cx + 5, cy + 6) for cx, cy, rx, ry in MASCOT_EYES])
    glints = canvas.mask(lambda p: [p.circle(cx - 8, cy - 5, 3.2) for cx, cy, rx, ry in MASCOT_EYES])
    eye_rgb = np.array([1.0, 0.95, 0.85], np.float32) * (1 - pupils[..., None]) \
        + np.array([0.05, 0.03, 0.02], np.float32) * pupils[..., None]
    eye_rgb = eye_rgb * (1 - glints[..., None]) + glints[..., None]
    eye_alpha = 80.0 / 255.0 + (96.0 - 80.0) / 255.0 * pupils - (80.0 - 64.0) / 255.0 * glints
    inside = eyes >= 0.999
    arr[..., :3] = np.where(inside[..., None], eye_rgb, arr[..., :3])
    arr[..., 3] = np.where(inside, eye_alpha, 1.0)
    # Edge pixels: blend the eye into the rim colour, keep them opaque.
    edge = (eyes > 0) & ~inside
    arr[..., :3] = np.where(edge[..., None], arr[..., :3] * (1 - eyes[..., None] * 0.5), arr[..., :3])
    return al.to_image(arr[..., :3], arr[..., 3])
