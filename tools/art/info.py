"""The information page (2176 x 2692, shown at 0.4): a placeholder until the page is designed."""
import artlib as al


def build(folder):
    canvas = al.Canvas(2176, 2692, unit=1.0, colour=(30, 31, 34))
    return canvas.image()
