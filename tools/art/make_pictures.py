#!/usr/bin/python3
"""Writes every picture resource into OUTPUT_DIR (the repository's resources/ by default).

Usage: make_pictures.py OUTPUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib as al  # noqa: E402
import info  # noqa: E402
import layout as lo  # noqa: E402
import menu  # noqa: E402
import panel  # noqa: E402
import parts  # noqa: E402


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    def png(name, image):
        al.save_png(image, os.path.join(out, name + ".png"))

    panel.build().save(os.path.join(out, "background.jpg"), format="JPEG", quality=92, subsampling=0,
                       optimize=False, progressive=False)
    png("mascot", parts.mascot(*parts.MASCOT_SIZE, seed=3))
    png("power_light", parts.power_light(*lo.POWER_LIGHT_SIZE))
    for word in ("tube", "solid"):
        png(word + "_solo_off", parts.solo_button(*lo.SOLO_SIZE, word.upper(), lit=False))
        png(word + "_solo_on", parts.solo_button(*lo.SOLO_SIZE, word.upper(), lit=True))
    for level, colour in parts.LAMP_COLOURS.items():
        png("meter_" + level, parts.lamp(*lo.LAMP_SIZE, colour))
    png("knob_big", parts.knob(140, 140, seed=5))
    png("knob_small", parts.knob(96, 97, seed=6))
    png("slider_thumb", parts.slider_thumb(*lo.THUMB_SIZE))
    png("menu_background", menu.background())
    for base, (normal, lit), size, _ in lo.MENU_BUTTONS:
        png(base + normal, menu.icon(base, size, lit=False))
        png(base + lit, menu.icon(base, size, lit=True))
    png("info", info.build(out))


if __name__ == "__main__":
    main()
