"""Drawing helpers shared by the artwork generators.

Shapes are drawn into supersampled 8-bit masks with Pillow and box-filtered down; colours are
blended in floating point with numpy. Captions use the engraving stroke font defined here, so no
outside font file is involved. Everything is deterministic: noise comes from fixed seeds.
"""
import numpy as np
from PIL import Image, ImageDraw

SUPERSAMPLE = 4

# Engraving stroke font: capitals, digits and a little punctuation on a grid 10 units high
# (y grows downwards, 0 is the cap line, 10 the baseline). Each glyph is (advance, polylines);
# a polyline of one point is a dot.
_O = [(1.5, 0), (4.5, 0), (6, 1.5), (6, 8.5), (4.5, 10), (1.5, 10), (0, 8.5), (0, 1.5), (1.5, 0)]
STROKES = {
    " ": (3.5, []),
    "A": (6, [[(0, 10), (3, 0), (6, 10)], [(0.9, 7), (5.1, 7)]]),
    "B": (6, [[(0, 5), (4.5, 5), (6, 3.5), (6, 1.5), (4.5, 0), (0, 0), (0, 10), (4.5, 10), (6, 8.5),
               (6, 6.5), (4.5, 5)]]),
    "C": (6, [[(6, 1.5), (4.5, 0), (1.5, 0), (0, 1.5), (0, 8.5), (1.5, 10), (4.5, 10), (6, 8.5)]]),
    "D": (6, [[(0, 0), (4, 0), (6, 2), (6, 8), (4, 10), (0, 10), (0, 0)]]),
    "E": (5.5, [[(5.5, 0), (0, 0), (0, 10), (5.5, 10)], [(0, 5), (4.5, 5)]]),
    "F": (5.5, [[(5.5, 0), (0, 0), (0, 10)], [(0, 5), (4.5, 5)]]),
    "G": (6, [[(6, 1.5), (4.5, 0), (1.5, 0), (0, 1.5), (0, 8.5), (1.5, 10), (4.5, 10), (6, 8.5), (6, 5.5),
               (3.5, 5.5)]]),
    "H": (6, [[(0, 0), (0, 10)], [(6, 0), (6, 10)], [(0, 5), (6, 5)]]),
    "I": (0, [[(0, 0), (0, 10)]]),
    "J": (5.5, [[(5.5, 0), (5.5, 8.5), (4, 10), (1.5, 10), (0, 8.5), (0, 7)]]),
    "K": (6, [[(0, 0), (0, 10)], [(6, 0), (0, 6)], [(2.2, 3.8), (6, 10)]]),
    "L": (5.5, [[(0, 0), (0, 10), (5.5, 10)]]),
    "M": (7.5, [[(0, 10), (0, 0), (3.75, 6.5), (7.5, 0), (7.5, 10)]]),
    "N": (6, [[(0, 10), (0, 0), (6, 10), (6, 0)]]),
    "O": (6, [_O]),
    "P": (6, [[(0, 10), (0, 0), (4.5, 0), (6, 1.5), (6, 4), (4.5, 5.5), (0, 5.5)]]),
    "Q": (6, [_O, [(3.6, 7.6), (6.2, 10.4)]]),
    "R": (6, [[(0, 10), (0, 0), (4.5, 0), (6, 1.5), (6, 3.5), (4.5, 5), (0, 5)], [(3.2, 5), (6, 10)]]),
    "S": (6, [[(6, 1.5), (4.5, 0), (1.5, 0), (0, 1.5), (0, 3.5), (1.5, 5), (4.5, 5), (6, 6.5), (6, 8.5),
               (4.5, 10), (1.5, 10), (0, 8.5)]]),
    "T": (6, [[(0, 0), (6, 0)], [(3, 0), (3, 10)]]),
    "U": (6, [[(0, 0), (0, 8.5), (1.5, 10), (4.5, 10), (6, 8.5), (6, 0)]]),
    "V": (6.4, [[(0, 0), (3.2, 10), (6.4, 0)]]),
    "W": (8.5, [[(0, 0), (2.1, 10), (4.25, 3), (6.4, 10), (8.5, 0)]]),
    "X": (6, [[(0, 0), (6, 10)], [(6, 0), (0, 10)]]),
    "Y": (6, [[(0, 0), (3, 5), (6, 0)], [(3, 5), (3, 10)]]),
    "Z": (6, [[(0, 0), (6, 0), (0, 10), (6, 10)]]),
    "0": (5, [[(1.25, 0), (3.75, 0), (5, 1.5), (5, 8.5), (3.75, 10), (1.25, 10), (0, 8.5), (0, 1.5),
               (1.25, 0)]]),
    "1": (2.5, [[(0, 2), (2.5, 0), (2.5, 10)]]),
    "2": (5, [[(0, 1.5), (1.5, 0), (3.5, 0), (5, 1.5), (5, 3.8), (0, 10), (5, 10)]]),
    "3": (5, [[(0, 1.5), (1.5, 0), (3.5, 0), (5, 1.5), (5, 3.5), (3.5, 5), (2, 5)],
              [(3.5, 5), (5, 6.5), (5, 8.5), (3.5, 10), (1.5, 10), (0, 8.5)]]),
    "4": (5.2, [[(3.8, 10), (3.8, 0), (0, 7), (5.2, 7)]]),
    "5": (5, [[(5, 0), (0.5, 0), (0.2, 4.6), (3.5, 4.6), (5, 6.1), (5, 8.5), (3.5, 10), (1.5, 10),
               (0, 8.5)]]),
    "6": (5, [[(4.5, 0), (2, 0), (0, 2.5), (0, 8.5), (1.5, 10), (3.5, 10), (5, 8.5), (5, 6.5), (3.5, 5),
               (0, 5)]]),
    "7": (5, [[(0, 0), (5, 0), (1.6, 10)]]),
    "8": (5, [[(1.5, 5), (0, 3.5), (0, 1.5), (1.5, 0), (3.5, 0), (5, 1.5), (5, 3.5), (3.5, 5), (1.5, 5),
               (0, 6.5), (0, 8.5), (1.5, 10), (3.5, 10), (5, 8.5), (5, 6.5), (3.5, 5)]]),
    "9": (5, [[(5, 5), (1.5, 5), (0, 3.5), (0, 1.5), (1.5, 0), (3.5, 0), (5, 1.5), (5, 7.5), (2.5, 10),
               (0.5, 10)]]),
    ".": (0, [[(0, 10)]]),
    ",": (0.6, [[(0.6, 9.6), (0, 11.6)]]),
    ":": (0, [[(0, 3.5)], [(0, 10)]]),
    "-": (4, [[(0, 5.5), (4, 5.5)]]),
    "+": (5, [[(0, 5.5), (5, 5.5)], [(2.5, 3), (2.5, 8)]]),
    "/": (4, [[(0, 10), (4, 0)]]),
    "(": (2, [[(2, -0.5), (0, 2.5), (0, 7.5), (2, 10.5)]]),
    ")": (2, [[(0, -0.5), (2, 2.5), (2, 7.5), (0, 10.5)]]),
    "'": (0, [[(0, 0), (0, 2.5)]]),
    '"': (1.6, [[(0, 0), (0, 2.5)], [(1.6, 0), (1.6, 2.5)]]),
    "!": (0, [[(0, 0), (0, 7)], [(0, 10)]]),
    "?": (5, [[(0, 1.5), (1.5, 0), (3.5, 0), (5, 1.5), (5, 3.5), (2.5, 5.5), (2.5, 7)], [(2.5, 10)]]),
    "=": (5, [[(0, 4), (5, 4)], [(0, 7), (5, 7)]]),
    "%": (6, [[(0, 10), (6, 0)], [(0, 0), (1.6, 0), (1.6, 2.2), (0, 2.2), (0, 0)],
              [(4.4, 7.8), (6, 7.8), (6, 10), (4.4, 10), (4.4, 7.8)]]),
    "&": (6.5, [[(6.5, 10), (1, 3.5), (1, 1.5), (2.5, 0), (4, 0), (5, 1.2), (5, 2.5), (0, 6.5), (0, 8.5),
                 (1.5, 10), (3.5, 10), (6, 6.5)]]),
    ">": (5, [[(0, 2), (5, 5.5), (0, 9)]]),
    "<": (5, [[(5, 2), (0, 5.5), (5, 9)]]),
}
TRACKING = 2.4  # space between glyphs, in grid units


def text_width(text, cap):
    """Width of a caption in the same units as its cap height."""
    units = 0.0
    for i, ch in enumerate(text.upper()):
        units += STROKES[ch][0] + (TRACKING if i < len(text) - 1 else 0)
    return units * cap / 10.0


class Pen:
    """Draws on a Pillow image in design units; `scale` turns a unit into mask pixels."""

    def __init__(self, draw, scale):
        self.draw = draw
        self.scale = scale

    def _p(self, x, y):
        return (x * self.scale, y * self.scale)

    def line(self, points, width, fill=255):
        w = width * self.scale
        pts = [self._p(*p) for p in points]
        if len(pts) > 1:
            self.draw.line(pts, fill=fill, width=max(1, round(w)), joint="curve")
        for x, y in pts:
            self.draw.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=fill)

    def circle(self, cx, cy, r, fill=255, outline=None, width=0):
        x, y = self._p(cx, cy)
        rr = r * self.scale
        self.draw.ellipse((x - rr, y - rr, x + rr, y + rr), fill=fill, outline=outline,
                          width=round(width * self.scale))

    def ellipse(self, x0, y0, x1, y1, fill=255, outline=None, width=0):
        self.draw.ellipse(self._p(x0, y0) + self._p(x1, y1), fill=fill, outline=outline,
                          width=round(width * self.scale))

    def rect(self, x0, y0, x1, y1, radius=0, fill=255, outline=None, width=0):
        box = self._p(x0, y0) + self._p(x1, y1)
        self.draw.rounded_rectangle(box, radius=radius * self.scale, fill=fill, outline=outline,
                                    width=round(width * self.scale))

    def polygon(self, points, fill=255):
        self.draw.polygon([self._p(*p) for p in points], fill=fill)

    def text(self, x, y, text, cap, weight=None, align="left", fill=255):
        """Draws a caption with its cap line at y; x is its left edge, centre or right edge."""
        weight = cap * 0.13 if weight is None else weight
        width = text_width(text, cap)
        if align == "centre":
            x -= width / 2
        elif align == "right":
            x -= width
        k = cap / 10.0
        for ch in text.upper():
            advance, lines = STROKES[ch]
            for poly in lines:
                self.line([(x + px * k, y + py * k) for px, py in poly], weight, fill)
            x += (advance + TRACKING) * k


class Canvas:
    """An RGB(A) picture in floating point (0..1) with supersampled mask drawing.

    `unit` is the number of picture pixels per design unit (2 for the panel pictures, whose
    design units are on-screen pixels)."""

    def __init__(self, width, height, unit=1.0, colour=(0, 0, 0), alpha=1.0, supersample=SUPERSAMPLE):
        self.width, self.height, self.unit = width, height, unit
        self.supersample = supersample
        self.rgb = np.empty((height, width, 3), np.float32)
        self.rgb[:] = np.asarray(colour, np.float32) / 255.0
        self.alpha = np.full((height, width), alpha, np.float32)

    def mask(self, draw_fn):
        supersample = self.supersample
        m = Image.new("L", (self.width * supersample, self.height * supersample), 0)
        draw_fn(Pen(ImageDraw.Draw(m), self.unit * supersample))
        return np.asarray(m.reduce(supersample), np.float32) / 255.0

    def paint(self, mask, colour, opacity=1.0):
        """Lays a colour (RGB 0..255 or an HxWx3 array 0..1) over the picture through a mask."""
        a = (mask * opacity)[..., None]
        c = colour if isinstance(colour, np.ndarray) else np.asarray(colour, np.float32) / 255.0
        self.rgb = self.rgb * (1 - a) + c * a
        self.alpha = self.alpha * (1 - a[..., 0]) + a[..., 0]

    def shade(self, mask, factor):
        """Darkens (factor < 1) or lightens (factor > 1) through a mask."""
        f = 1 + (factor - 1) * mask[..., None]
        self.rgb = np.clip(self.rgb * f, 0, 1)

    def overlay(self, image, x, y):
        """Lays an RGBA Pillow image over the picture at pixel position x, y."""
        arr = np.asarray(image.convert("RGBA"), np.float32) / 255.0
        h, w = arr.shape[:2]
        region = (slice(y, y + h), slice(x, x + w))
        a = arr[..., 3:4]
        self.rgb[region] = self.rgb[region] * (1 - a) + arr[..., :3] * a
        self.alpha[region] = self.alpha[region] * (1 - a[..., 0]) + a[..., 0]

    def image(self, mode="RGBA"):
        rgb = np.clip(np.round(self.rgb * 255), 0, 255).astype(np.uint8)
        if mode == "RGB":
            return Image.fromarray(rgb, "RGB")
        alpha = np.clip(np.round(self.alpha * 255), 0, 255).astype(np.uint8)
        return Image.fromarray(np.dstack([rgb, alpha]), "RGBA")


def blur_rows(field, length):
    """Box blur along each row (for brushed-metal streaks)."""
    pad = np.pad(field, ((0, 0), (length, length)), mode="wrap")
    c = np.cumsum(pad, axis=1, dtype=np.float64)
    out = (c[:, 2 * length:] - c[:, :-2 * length]) / (2 * length)
    return out[:, : field.shape[1]].astype(np.float32)


def blur(field, radius):
    """Separable box blur, applied twice (close to a Gaussian)."""
    out = field.astype(np.float32)
    for _ in range(2):
        for axis in (0, 1):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (radius + 1, radius)
            p = np.pad(out, pad, mode="edge")
            c = np.cumsum(p, axis=axis, dtype=np.float64)
            if axis == 0:
                out = ((c[2 * radius + 1:] - c[: -2 * radius - 1]) / (2 * radius + 1)).astype(np.float32)
            else:
                out = ((c[:, 2 * radius + 1:] - c[:, : -2 * radius - 1]) / (2 * radius + 1)).astype(np.float32)
    return out


def brushed(width, height, seed, base, spread, streak=80):
    """Brushed metal: an HxWx3 array (0..1) of horizontal streaks around a base colour."""
    rng = np.random.RandomState(seed)
    coarse = blur_rows(rng.standard_normal((height, width)).astype(np.float32), streak)
    fine = blur_rows(rng.standard_normal((height, width)).astype(np.float32), 6)
    rows = blur(rng.standard_normal((height, 1)).astype(np.float32), 1)
    v = coarse * 6.0 + fine * 0.9 + rows * 0.35
    v = v / (np.abs(v).max() + 1e-6)
    base = np.asarray(base, np.float32) / 255.0
    return np.clip(base[None, None, :] + v[..., None] * spread / 255.0, 0, 1)


def sphere_light(nx, ny, nz, light=(-0.45, -0.6, 0.66), shininess=30.0):
    """Diffuse and specular terms for unit normals (light from the top left by default)."""
    l = np.asarray(light, np.float32)
    l = l / np.linalg.norm(l)
    diffuse = np.clip(nx * l[0] + ny * l[1] + nz * l[2], 0, 1)
    hx, hy, hz = l[0], l[1], l[2] + 1.0
    hn = (hx * hx + hy * hy + hz * hz) ** 0.5
    spec = np.clip((nx * hx + ny * hy + nz * hz) / hn, 0, 1) ** shininess
    return diffuse, spec


def normals(height, scale=1.0):
    gy, gx = np.gradient(height * scale)
    n = np.sqrt(gx * gx + gy * gy + 1.0)
    return -gx / n, -gy / n, 1.0 / n


def grid(width, height, supersample=SUPERSAMPLE):
    """Pixel-centre coordinates of a supersampled grid, in output pixels."""
    s = supersample
    ys, xs = np.mgrid[0: height * s, 0: width * s].astype(np.float32)
    return (xs + 0.5) / s, (ys + 0.5) / s


def downsample(arr, supersample=SUPERSAMPLE):
    h, w = arr.shape[0] // supersample, arr.shape[1] // supersample
    shape = (h, supersample, w, supersample) + arr.shape[2:]
    return arr.reshape(shape).mean(axis=(1, 3))


def to_image(rgb, alpha=None):
    rgb8 = np.clip(np.round(rgb * 255), 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb8, "RGB")
    a8 = np.clip(np.round(alpha * 255), 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb8, a8]), "RGBA")


def save_png(image, path):
    image.save(path, format="PNG", optimize=False, compress_level=6)
