"""Where the editor places each picture, in on-screen pixels of the 1163 x 198 panel and of the
1163 x 47 menu bar (menu bounds in the bar picture's own pixels, twice the on-screen units)."""

PANEL = (1163, 198)
MENU = (1163, 47)

# name, parameter default as a proportion of its range, caption, scale ends,
# slider bounds (x, y, w, h), picture ("big" or "small")
KNOBS = [
    ("TRIM", (0.3 + 10) / 15, "TRIM", ("-10", "+5"), (57, 74, 47, 46), "small"),
    ("INPUT_TUBE", 0.5, "INPUT", ("-20", "+20"), (130, 72, 47, 40), "small"),
    ("FREQ_TUBE", (1530 - 60) / 2940, "FREQ", ("60", "3K"), (187, 59, 93, 67), "big"),
    ("Q_TUBE", (2.66 - 0.3) / 4.7, "BANDWIDTH", ("0.3", "5"), (279, 59, 93, 67), "big"),
    ("GAIN_TUBE", 0.5, "ATTN/GAIN", ("-10", "+10"), (372, 59, 93, 67), "big"),
    ("OUTPUT_TUBE", 1.0, "OUTPUT", ("0", "10"), (473, 72, 47, 40), "small"),
    ("INPUT_SOLID", 0.5, "INPUT", ("-20", "+20"), (637, 72, 47, 40), "small"),
    ("FREQ_SOLID", (7000 - 2000) / 10000, "FREQ", ("2K", "12K"), (690, 59, 93, 67), "big"),
    ("Q_SOLID", (2.66 - 0.3) / 4.7, "BANDWIDTH", ("0.3", "5"), (786, 59, 93, 67), "big"),
    ("GAIN_SOLID", 0.5, "ATTN/GAIN", ("-10", "+10"), (879, 59, 93, 67), "big"),
    ("OUTPUT_SOLID", 1.0, "OUTPUT", ("0", "10"), (976, 72, 47, 40), "small"),
    ("MASTER", 1.0 / 3.16, "VOLUME", ("OFF", "+10"), (1045, 77, 47, 46), "small"),
]

KNOB_TRAVEL_DEGREES = 298.8
KNOB_START_DEGREES = 210.0  # seven o'clock, clockwise from twelve


def knob_square(bounds):
    """The square a knob picture is drawn in: (left, top, side) in panel pixels."""
    x, y, w, h = bounds
    r = min(w // 2, h // 2)
    return (x + w * 0.5 - r, y + h * 0.5 - r, 2 * r)


def knob_centre(bounds):
    x, y, w, h = bounds
    return (x + w / 2.0, y + h / 2.0)


# name, meter box (x, y, w, h), caption
METERS = [
    ("IN_TUBE", (102, 48, 105, 18), "IN"),
    ("OUT_TUBE", (444, 48, 105, 18), "OUT"),
    ("IN_SOLID", (609, 48, 105, 18), "IN"),
    ("OUT_SOLID", (946, 48, 105, 18), "OUT"),
    ("OUT_MASTER", (1017, 51, 105, 18), "MASTER"),
]
LAMP_SIZE = (33, 34)

MASCOT_BOX = (536, 18, 93, 117)
EYES_BOX = (553, 47, 58, 24)
POWER_LIGHT_BOX = (20, 13, 116, 20)
POWER_LIGHT_SIZE = (130, 48)
MIX_SLIDER = (531, 154, 101, 19)
THUMB_SIZE = (38, 45)
SOLO_BUTTONS = [("TUBE_SOLO", (304, 158, 47, 30), "TUBE"), ("SOLID_SOLO", (809, 158, 47, 30), "SOLID")]
SOLO_SIZE = (82, 53)
READOUTS = [("FREQ_TUBE", (207, 24, 58, 10), "1530 Hz"), ("FREQ_SOLID", (708, 24, 64, 10), "7000 Hz")]


def fitted(box, size):
    """A picture of `size` fitted into `box` keeping proportions, centred: (x, y, w, h), floats."""
    bx, by, bw, bh = box
    w, h = size
    s = min(bw / w, bh / h)
    return (bx + (bw - w * s) / 2.0, by + (bh - h * s) / 2.0, w * s, h * s)


def mix_thumb_left(proportion):
    """Left edge of the 19 x 22 thumb inside the slider for a MIX proportion."""
    return int(9 + proportion * 83) - 9


# Menu bar buttons: picture base name, lit suffix, picture size, bounds in bar-picture pixels.
MENU_BUTTONS = [
    ("menu_power", ("_off", "_on"), (22, 22), (20, 28, 46, 46)),
    ("menu_website", ("", "_over"), (41, 41), (102, 28, 46, 46)),
    ("menu_info", ("", "_over"), (16, 41), (158, 25, 45, 45)),
    ("menu_manuals", ("", "_over"), (51, 41), (210, 25, 56, 56)),
    ("menu_load", ("", "_over"), (40, 41), (620, 26, 44, 44)),
    ("menu_presets", ("", "_over"), (40, 41), (710, 26, 44, 44)),
    ("menu_previous", ("", "_over"), (26, 41), (795, 29, 40, 40)),
    ("menu_next", ("", "_over"), (26, 41), (1490, 29, 40, 40)),
    ("menu_save", ("", "_over"), (41, 41), (1578, 29, 40, 40)),
    ("menu_delete", ("", "_over"), (32, 41), (1667, 26, 44, 44)),
    ("menu_a", ("_off", "_on"), (34, 33), (1755, 32, 35, 35)),
    ("menu_copy", ("", "_over"), (35, 33), (1810, 30, 35, 35)),
    ("menu_b", ("_off", "_on"), (24, 33), (1865, 32, 35, 35)),
]
MENU_LABEL = (856, 31, 608, 40)
MENU_PICTURE = (2326, 95)
