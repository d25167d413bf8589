#!/usr/bin/python3
"""Composes the artwork sheet: the resources put together as the menu bar over the panel, 1163 x 245,
with every picture at the place and size the editor gives it (knobs at their defaults, MIX at 0.5, some
lamps lit). Every text on it is set in our own label font, including the two frequency read-outs, which
the editor itself draws in the system's sans-serif face: the sheet is not a screenshot of the editor.

Usage: compose_preview.py RESOURCE_DIR OUTPUT_PNG
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout as lo  # noqa: E402

LANCZOS = Image.Resampling.LANCZOS


def _load(folder, name):
    return Image.open(os.path.join(folder, name)).convert("RGBA")


def _place(canvas, picture, box, dy=0):
    """Draws a picture fitted into a box keeping proportions, centred (sub-pixel placement rounded)."""
    x, y, w, h = lo.fitted(box, picture.size)
    size = (max(1, round(w)), max(1, round(h)))
    canvas.alpha_composite(picture.resize(size, LANCZOS), (round(x), round(y) + dy))


def compose(folder):
    """The artwork sheet as an RGB picture (also shown on the information page)."""
    width = lo.PANEL[0]
    menu_h = lo.MENU_PICTURE[1] // 2
    out = Image.new("RGBA", (width, lo.PANEL[1] + menu_h), (0, 0, 0, 255))

    # Menu bar: the strip stretched over the bar, buttons and label at half their bounds.
    strip = _load(folder, "menu_background.png").resize((width, menu_h), LANCZOS)
    out.alpha_composite(strip, (0, 0))
    for index, (base, (normal, lit), _, (x, y, w, h)) in enumerate(lo.MENU_BUTTONS):
        name = base + (lit if index in (0, 10) else normal) + ".png"
        _place(out, _load(folder, name), (x / 2, y / 2, w / 2, h / 2))
    lx, ly, lw, lh = [v / 2 for v in lo.MENU_LABEL]
    draw = ImageDraw.Draw(out)
    draw.rectangle((lx, ly, lx + lw - 1, ly + lh - 1), fill=(14, 14, 14, 255))
    label_font = ImageFont.truetype(os.path.join(folder, "label_font.otf"), 15)
    draw.text((lx + 4.5, ly + lh / 2), "01.", font=label_font, fill=(255, 0, 0, 255), anchor="lm")
    draw.text((lx + 24.5 + 2.5, ly + lh / 2), "Default", font=label_font, fill=(255, 0, 0, 255), anchor="lm")

    # Panel.
    panel = _load(folder, "background.jpg").resize(lo.PANEL, LANCZOS)
    panel_img = Image.new("RGBA", lo.PANEL, (0, 0, 0, 255))
    panel_img.alpha_composite(panel, (0, 0))
    ex, ey, ew, eh = lo.EYES_BOX
    ImageDraw.Draw(panel_img).rectangle((ex, ey, ex + ew - 1, ey + eh - 1), fill=(234, 99, 17, 255))
    _place(panel_img, _load(folder, "mascot.png"), lo.MASCOT_BOX)
    _place(panel_img, _load(folder, "power_light.png"), lo.POWER_LIGHT_BOX)
    lamps = {"IN_TUBE": "meter_mid.png", "OUT_TUBE": "meter_low.png", "IN_SOLID": "meter_mid.png",
             "OUT_SOLID": "meter_low.png", "OUT_MASTER": "meter_high.png"}
    for name, box, _ in lo.METERS:
        _place(panel_img, _load(folder, lamps[name]), box)
    pictures = {"big": _load(folder, "knob_big.png"), "small": _load(folder, "knob_small.png")}
    for name, proportion, _, _, bounds, kind in lo.KNOBS:
        left, top, side = lo.knob_square(bounds)
        face = pictures[kind].resize((side, side), LANCZOS)
        angle = proportion * lo.KNOB_TRAVEL_DEGREES
        face = face.rotate(-angle, resample=Image.Resampling.BICUBIC)
        panel_img.alpha_composite(face, (round(left), round(top)))
    sx, sy, sw, sh = lo.MIX_SLIDER
    thumb = _load(folder, "slider_thumb.png").resize((lo.THUMB_SIZE[0] // 2, lo.THUMB_SIZE[1] // 2), LANCZOS)
    panel_img.alpha_composite(thumb, (sx + lo.mix_thumb_left(0.5), sy + 9 - 11))
    for name, box, word in lo.SOLO_BUTTONS:
        _place(panel_img, _load(folder, word.lower() + "_solo_off.png"), box)
    draw = ImageDraw.Draw(panel_img)
    font = ImageFont.truetype(os.path.join(folder, "label_font.otf"), 12)
    for name, (x, y, w, h), text in lo.READOUTS:
        tw = draw.textlength(text, font=font)
        clip = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(clip).text(((w - tw) / 2, -2), text, font=font, fill=(234, 159, 17, 255))
        panel_img.alpha_composite(clip, (x, y))
    out.alpha_composite(panel_img, (0, menu_h))
    return out.convert("RGB")


def main():
    compose(sys.argv[1]).save(sys.argv[2], format="PNG", optimize=False, compress_level=6)


if __name__ == "__main__":
    main()
