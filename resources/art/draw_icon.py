#!/usr/bin/env python3
"""Draws the client's icon, resources/velmora.ico: a gold-rimmed night-blue
shield bearing a gold V under a star, as 32-bit BGRA images of 64, 48, 32
and 16 pixels (the window, tray and Explorer pick the size they need).

    python3 resources/art/draw_icon.py [--out FILE] [--preview DIR]

--preview also writes each size as a PNG to look at. The icon is committed;
the build never runs this script.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True     # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Canvas, Mask, clamp01, lerp, mix, rgb, sd_polygon, write_ico  # noqa: E402

SIZES = (64, 48, 32, 16)


def shield_outline(s):
    """Heater shield on a 64-unit grid, scaled by s."""
    pts = [(6, 7), (32, 3), (58, 7), (58, 30)]
    for i in range(1, 9):                         # right flank curving to the point
        t = i / 9.0
        pts.append((lerp(58, 32, t * t), lerp(30, 61, t)))
    pts.append((32, 61))
    left = [(64 - x, y) for x, y in reversed(pts[3:-1])]
    return [(x * s, y * s) for x, y in pts + left]


def draw(size):
    s = size / 64.0
    c = Canvas(size, size)
    shield = shield_outline(s)
    rim_w = max(1.0, 3.2 * s) if size > 16 else 1.2
    box = (0, 0, size, size)
    outline = lambda x, y: sd_polygon(x, y, shield)
    c.paint(Mask.from_sdf(lambda x, y: outline(x, y - 0.6 * s) - 0.3, *box), rgb('#000000', 0.5))
    c.paint(Mask.from_sdf(outline, *box),
            lambda x, y: mix(rgb('#ffe6a6'), rgb('#8a5e24'), clamp01(y / size)))
    c.paint(Mask.from_sdf(lambda x, y: outline(x, y) + rim_w, *box),
            lambda x, y: mix(rgb('#3d3488'), rgb('#120f34'), clamp01(y / size)))
    glow = Mask.from_sdf(lambda x, y: outline(x, y) + rim_w, *box).times(
        Mask.from_sdf(lambda x, y: ((x - size / 2) ** 2 + (y - size * 0.72) ** 2) ** 0.5 - size * 0.3,
                      *box).blurred(max(1, size // 10)))
    c.paint(glow, rgb('#ff9a5a', 0.45), additive=True)
    grow = 0.0 if size > 16 else 0.5
    letter = [(x * s, y * s) for x, y in ((15, 21), (27, 21), (32, 38), (37, 21), (49, 21),
                                           (35.5, 52), (28.5, 52))]
    vee = lambda x, y: sd_polygon(x, y, letter) - grow
    c.paint(Mask.from_sdf(lambda x, y: vee(x, y - 0.8 * s) - 0.2, *box), rgb('#000000', 0.55))
    c.paint(Mask.from_sdf(vee, *box),
            lambda x, y: mix(rgb('#fff3c8'), rgb('#d49a3c'), clamp01((y - 18 * s) / (34 * s))))
    if size > 16:
        star = [(32, 8.5), (34.2, 13.2), (39, 14), (34.2, 14.8), (32, 19.5), (29.8, 14.8),
                (25, 14), (29.8, 13.2)]
        star = [(x * s, y * s) for x, y in star]
        c.paint(Mask.from_sdf(lambda x, y: sd_polygon(x, y, star), *box), rgb('#fff8e0'))
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(here, '..', 'velmora.ico'))
    parser.add_argument('--preview', help='directory for PNG copies of each size')
    args = parser.parse_args()
    canvases = [draw(size) for size in SIZES]
    write_ico(args.out, canvases)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for canvas in canvases:
            canvas.write_png(os.path.join(args.preview, 'velmora-%d.png' % canvas.w))


if __name__ == '__main__':
    main()
