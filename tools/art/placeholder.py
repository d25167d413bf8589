#!/usr/bin/python3
"""Flat placeholder pictures with the right names, sizes and formats."""
import os
import sys
from PIL import Image, ImageDraw

SIZES = {
    "mascot": (169, 241), "power_light": (130, 48),
    "tube_solo_off": (82, 53), "tube_solo_on": (82, 53), "solid_solo_off": (82, 53), "solid_solo_on": (82, 53),
    "meter_low": (33, 34), "meter_mid": (33, 34), "meter_high": (33, 34),
    "knob_big": (140, 140), "knob_small": (96, 97), "info": (2176, 2692),
    "menu_power_off": (22, 22), "menu_power_on": (22, 22), "menu_website": (41, 41), "menu_website_over": (41, 41),
    "menu_info": (16, 41), "menu_info_over": (16, 41), "menu_manuals": (51, 41), "menu_manuals_over": (51, 41),
    "menu_load": (40, 41), "menu_load_over": (40, 41), "menu_presets": (40, 41), "menu_presets_over": (40, 41),
    "menu_previous": (26, 41), "menu_previous_over": (26, 41), "menu_next": (26, 41), "menu_next_over": (26, 41),
    "menu_save": (41, 41), "menu_save_over": (41, 41), "menu_delete": (32, 41), "menu_delete_over": (32, 41),
    "menu_a_off": (34, 33), "menu_a_on": (34, 33), "menu_copy": (35, 33), "menu_copy_over": (35, 33),
    "menu_b_off": (24, 33), "menu_b_on": (24, 33),
}
out = sys.argv[1]
for name, (w, h) in SIZES.items():
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    lit = name.endswith(("_on", "_over", "high"))
    col = (230, 160, 30, 255) if lit else (150, 150, 150, 255)
    if name.startswith(("knob", "meter")):
        d.ellipse((1, 1, w - 2, h - 2), fill=col)
        if name.startswith("knob"):
            d.line((w / 2, h / 2, w / 2 - 0.4 * w * 0.5, h / 2 + 0.4 * h * 0.866), fill=(20, 20, 20, 255), width=max(2, w // 20))
    elif name == "mascot":
        im.paste((90, 140, 90, 255), (0, 0, w, h))
        d.rectangle((34, 63, 71, 80), fill=(0, 0, 0, 80))
        d.rectangle((97, 63, 134, 80), fill=(0, 0, 0, 80))
    elif name == "info":
        im.paste((30, 30, 34, 255), (0, 0, w, h))
    else:
        d.rounded_rectangle((1, 1, w - 2, h - 2), radius=min(w, h) // 5, fill=col)
    im.save(os.path.join(out, name + ".png"))
Image.new("RGB", (38, 45), (200, 200, 200)).save(os.path.join(out, "slider_thumb.png"))
Image.new("RGB", (2326, 95), (25, 25, 28)).save(os.path.join(out, "menu_background.png"))
Image.new("RGB", (2326, 396), (120, 122, 126)).save(os.path.join(out, "background.jpg"), quality=90)
