#!/usr/bin/env python3
"""Draws the fourteen pictures of the client's skin archive.

    python3 resources/art/draw_skin.py [--out DIR] [picture ...]

Without picture names every picture is drawn. The results are committed under
resources/skin/, so the build never runs this script; rerun it after changing
the artwork and look at the pictures before committing them. Lettering uses
ImageMagick (/usr/bin/convert) with the DejaVu fonts; all else is drawn here.
"""

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True     # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, Mask, Noise, arc_points, clamp01, lerp, mix, ramp,  # noqa: E402
                    rgb, sd_circle, sd_polygon, sd_polyline, sd_round_rect,
                    sd_segment, smoothstep)

MAGENTA = (255, 0, 255, 255)
TITLE_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf'

# Palette shared by every picture: a dusk over mountains, trimmed in old gold.
GOLD_LIGHT = rgb('#f6dc9a')
GOLD = rgb('#d2a44e')
GOLD_DARK = rgb('#7c5522')
INK = rgb('#0b0a16')
GLYPH = rgb('#eadfc4')
GLYPH_HOT = rgb('#fff8e2')


def sdf_mask(sdf, w, h):
    return Mask.from_sdf(sdf, 0, 0, w, h)


def stroke(sdf_fn, half_width):
    return lambda x, y: sdf_fn(x, y) - half_width


def union_sdf(*fns):
    return lambda x, y: min(f(x, y) for f in fns)


# ------------------------------------------------------------ title buttons

def glyph_kefu(cx, cy):
    """Headset: head band, two ear cups and a microphone boom."""
    band = arc_points(cx, cy + 0.5, 6.2, math.radians(195), math.radians(345), 16)
    boom = [(cx + 6.0, cy + 5.0), (cx + 5.2, cy + 7.4), (cx + 2.6, cy + 8.2), (cx + 0.8, cy + 8.2)]
    return union_sdf(
        stroke(lambda x, y: sd_polyline(x, y, band), 0.85),
        lambda x, y: sd_round_rect(x, y, cx - 8.2, cy - 0.2, cx - 4.4, cy + 5.6, 1.4),
        lambda x, y: sd_round_rect(x, y, cx + 4.4, cy - 0.2, cx + 8.2, cy + 5.6, 1.4),
        stroke(lambda x, y: sd_polyline(x, y, boom), 0.7),
        lambda x, y: sd_circle(x, y, cx + 0.2, cy + 8.2, 1.3))


def glyph_refresh(cx, cy):
    """Clockwise circular arrow with its head at the top."""
    cy += 0.8
    r = 5.6
    a0, a1 = math.radians(-35), math.radians(255)
    ring = arc_points(cx, cy, r, a0, a1, 36)
    px, py = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    head = [(px + tx * 3.6, py + ty * 3.6),
            (px - tx * 0.8 + nx * 3.4, py - ty * 0.8 + ny * 3.4),
            (px - tx * 0.8 - nx * 3.4, py - ty * 0.8 - ny * 3.4)]
    return union_sdf(stroke(lambda x, y: sd_polyline(x, y, ring[:-2]), 0.95),
                     lambda x, y: sd_polygon(x, y, head) - 0.15)


def glyph_minimise(cx, cy):
    return lambda x, y: sd_round_rect(x, y, cx - 5.5, cy + 3.0, cx + 5.5, cy + 5.0, 0.6)


def window_frame(x0, y0, x1, y1):
    """A window: a thin frame with a thicker title edge."""
    outer = lambda x, y: sd_round_rect(x, y, x0, y0, x1, y1, 1.0)
    inner = lambda x, y: sd_round_rect(x, y, x0 + 1.5, y0 + 2.3, x1 - 1.5, y1 - 1.5, 0.3)
    return lambda x, y: max(outer(x, y), -inner(x, y))


def glyph_maximise(cx, cy):
    return window_frame(cx - 5.5, cy - 5.5, cx + 5.5, cy + 5.5)


def glyph_restore(cx, cy):
    """Two smaller windows, the front one over the lower left of the other,
    which shows only where a gap around the front one leaves it."""
    front = (cx - 6.0, cy - 2.5, cx + 2.5, cy + 6.0)
    back = window_frame(cx - 2.5, cy - 6.0, cx + 6.0, cy + 2.5)
    front_area = lambda x, y: sd_round_rect(x, y, *front, 1.0)
    return union_sdf(window_frame(*front), lambda x, y: max(back(x, y), 1.0 - front_area(x, y)))


def glyph_close(cx, cy):
    r = 4.9
    return union_sdf(
        stroke(lambda x, y: sd_segment(x, y, cx - r, cy - r, cx + r, cy + r), 1.05),
        stroke(lambda x, y: sd_segment(x, y, cx - r, cy + r, cx + r, cy - r), 1.05))


TITLE_BUTTONS = {
    'kefubtn.png': (glyph_kefu, False),
    'refreshbtn.png': (glyph_refresh, False),
    'minibtn.png': (glyph_minimise, False),
    'maxbtn.png': (glyph_maximise, False),
    'restorebtn.png': (glyph_restore, False),
    'closebtn.png': (glyph_close, True),
}


def title_button_face(glyph, danger, state):
    """One 27 x 27 face: state 0 normal, 1 hot, 2 pushed."""
    c = Canvas(27, 27)
    plate = sdf_mask(lambda x, y: sd_round_rect(x, y, 1.5, 1.5, 25.5, 25.5, 4.0), 27, 27)
    rim = sdf_mask(lambda x, y: abs(sd_round_rect(x, y, 1.5, 1.5, 25.5, 25.5, 4.0)) - 0.5, 27, 27)
    if state == 1:
        if danger:
            c.paint(plate, lambda x, y: mix(rgb('#e0525a'), rgb('#a3222c'), y / 27.0))
            c.paint(rim, rgb('#ffb0a0', 0.55))
        else:
            c.paint(plate, lambda x, y: mix(rgb('#ffffff', 0.22), rgb('#ffe7b0', 0.08), y / 27.0))
            c.paint(rim, rgb('#f2cf86', 0.55))
    elif state == 2:
        if danger:
            c.paint(plate, lambda x, y: mix(rgb('#7d1820'), rgb('#a8323a'), y / 27.0))
        else:
            c.paint(plate, lambda x, y: mix(rgb('#000000', 0.45), rgb('#000000', 0.18), y / 27.0))
        c.paint(rim, rgb('#000000', 0.45))
    shift = 1.0 if state == 2 else 0.0
    shape = glyph(13.5, 13.5 + shift)
    body = sdf_mask(shape, 27, 27)
    c.paint(body.moved(0, 1), rgb('#000000', 0.55 if state != 1 or not danger else 0.3))
    colour = GLYPH_HOT if state == 1 else (GLYPH if state == 0 else rgb('#cfc2a4'))
    c.paint(body, colour)
    return c


def draw_title_button(name):
    glyph, danger = TITLE_BUTTONS[name]
    strip = Canvas(81, 27)
    for state in range(3):
        strip.paste(title_button_face(glyph, danger, state), 27 * state, 0)
    return strip, None


# ------------------------------------------------------------ login buttons

def gem_button(size_w, size_h, glyph, danger, state):
    """Round gold-rimmed gem with a glyph; drawn large, shown at 25 x 25."""
    c = Canvas(size_w, size_h)
    cx, cy = size_w / 2.0, size_h / 2.0
    r = min(size_w, size_h) / 2.0 - 1.0
    ring_w = r * 0.2
    shadow = Mask.from_sdf(lambda x, y: sd_circle(x, y, cx, cy + 0.8, r), 0, 0, size_w, size_h)
    c.paint(shadow, rgb('#000000', 0.5))
    outer = Mask.from_sdf(lambda x, y: sd_circle(x, y, cx, cy, r - 0.4), 0, 0, size_w, size_h)
    gold_hi = GOLD_LIGHT if state != 2 else GOLD
    c.paint(outer, lambda x, y: ramp([(0.0, gold_hi), (0.5, GOLD), (1.0, GOLD_DARK)],
                                     (y - cy + r) / (2 * r)))
    disc_r = r - ring_w
    disc = Mask.from_sdf(lambda x, y: sd_circle(x, y, cx, cy, disc_r), 0, 0, size_w, size_h)
    c.paint(Mask.from_sdf(lambda x, y: sd_circle(x, y, cx, cy, disc_r + 0.9), 0, 0, size_w, size_h),
            rgb('#2a1a0a', 0.9))
    if danger:
        tops = [rgb('#8e2f3c'), rgb('#d8525c'), rgb('#5a121c')]
        bottoms = [rgb('#3a0c14'), rgb('#7c1824'), rgb('#2a060c')]
    else:
        tops = [rgb('#3b4a8a'), rgb('#6478d0'), rgb('#1c2450')]
        bottoms = [rgb('#10142e'), rgb('#25306e'), rgb('#0a0c1e')]
    top, bottom = tops[state], bottoms[state]
    c.paint(disc, lambda x, y: mix(top, bottom, clamp01((y - cy + disc_r) / (2 * disc_r))))
    if state == 1:
        glow = Mask.from_sdf(lambda x, y: sd_circle(x, y, cx, cy + disc_r * 0.35, disc_r * 0.55),
                             0, 0, size_w, size_h).blurred(max(1, int(r * 0.15))).times(disc)
        c.paint(glow, rgb('#ffd27a' if not danger else '#ffb090', 0.3), additive=True)
    gleam = Mask.from_sdf(
        lambda x, y: max(sd_circle(x, y, cx, cy - disc_r * 0.55, disc_r * 0.78),
                         sd_circle(x, y, cx, cy, disc_r - 1.0)), 0, 0, size_w, size_h)
    c.paint(gleam, lambda x, y: rgb('#ffffff', 0.28 * (1 - clamp01((y - (cy - disc_r)) / disc_r))))
    shift = 1.0 if state == 2 else 0.0
    body = Mask.from_sdf(glyph(cx, cy + shift, disc_r), 0, 0, size_w, size_h)
    c.paint(body.moved(0, 1), rgb('#000000', 0.5))
    c.paint(body, GLYPH_HOT if state == 1 else (GLYPH if state == 0 else rgb('#cdbf9e')))
    return c


def gem_minus(cx, cy, r):
    hw, hh = r * 0.5, max(1.3, r * 0.13)
    return lambda x, y: sd_round_rect(x, y, cx - hw, cy - hh, cx + hw, cy + hh, hh * 0.6)


def gem_cross(cx, cy, r):
    k, w = r * 0.4, max(1.2, r * 0.12)
    return union_sdf(
        stroke(lambda x, y: sd_segment(x, y, cx - k, cy - k, cx + k, cy + k), w),
        stroke(lambda x, y: sd_segment(x, y, cx - k, cy + k, cx + k, cy - k), w))


LOGIN_BUTTONS = {
    'minimize_n.png': (31, 32, gem_minus, False, 0),
    'minimize_h.png': (31, 32, gem_minus, False, 1),
    'minimize_p.png': (31, 32, gem_minus, False, 2),
    'close_n.png': (41, 42, gem_cross, True, 0),
    'close_h.png': (41, 42, gem_cross, True, 1),
    'close_p.png': (41, 42, gem_cross, True, 2),
}


def draw_login_button(name):
    w, h, glyph, danger, state = LOGIN_BUTTONS[name]
    return gem_button(w, h, glyph, danger, state), None


# ------------------------------------------------------------ game window frame

def draw_game_frame(_name):
    """126 x 101 frame drawn with corners 10,32,10,10: the middle row and column
    are stretched, so everything but the corners is uniform along its stretch."""
    w, h, title = 126, 101, 32
    c = Canvas(w, h)
    body_top, body_bottom = rgb('#12142a'), rgb('#0c0d1c')
    band = [(0.0, rgb('#3a2f66')), (0.45, rgb('#241f4a')), (1.0, rgb('#161532'))]

    def face(x, y):
        if y < title:
            return ramp(band, y / (title - 1.0))
        return mix(body_top, body_bottom, clamp01((y - title) / (h - title)))

    c.fill_pixels(face)
    sheen = Mask(0, 1, w, 1, [1.0] * w)
    c.paint(sheen, rgb('#ffffff', 0.10))
    c.paint(Mask(0, title - 2, w, 1, [1.0] * w), GOLD_DARK)
    c.paint(Mask(0, title - 1, w, 1, [1.0] * w), mix(GOLD, GOLD_LIGHT, 0.3))
    c.paint(Mask(0, title, w, 1, [1.0] * w), rgb('#000000', 0.55))
    outline = lambda x, y: sd_round_rect(x, y, 0, 0, w, h, 5.0)
    gold_rim = sdf_mask(lambda x, y: abs(outline(x, y) + 1.5) - 0.5, w, h)
    c.paint(gold_rim, lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, clamp01(y / title)) if y < title
            else mix(GOLD, GOLD_DARK, 0.6))
    dark_rim = sdf_mask(lambda x, y: abs(outline(x, y) + 0.5) - 0.5, w, h)
    c.paint(dark_rim, INK)
    c.clip(sdf_mask(outline, w, h))
    return c, MAGENTA


# ------------------------------------------------------------ login background

LOGIN_W, LOGIN_H = 1024, 545
WEB = (292, 139, 862, 489)          # where the login page is shown (loginWebRect)
BODY = (6, 58, 1018, 539)           # the window's rounded body
BODY_RADIUS = 20.0
SUN = (577.0, 405.0)                 # sets behind the login page
HORIZON = 420.0


def login_crest():
    """Banner that rises above the body and hangs over the sky; carries the name."""
    cx = 577.0
    return [(cx - 170, 60), (cx - 150, 34), (cx - 96, 20), (cx - 40, 8), (cx, 2),
            (cx + 40, 8), (cx + 96, 20), (cx + 150, 34), (cx + 170, 60),
            (cx + 154, 112), (cx + 60, 120), (cx, 130), (cx - 60, 120), (cx - 154, 112)]


def sky_colour(noise):
    stops = [(0.0, rgb('#0a0d2a')), (0.28, rgb('#1f1c55')), (0.5, rgb('#4a2a6e')),
             (0.68, rgb('#8e3d72')), (0.82, rgb('#d26862')), (0.93, rgb('#f39a55')),
             (1.0, rgb('#ffd086'))]
    sx, sy = SUN

    def colour(x, y):
        t = clamp01(y / HORIZON)
        r, g, b, _ = ramp(stops, t)
        d = math.hypot((x - sx) / 1.6, y - sy)
        glow = math.exp(-d / 150.0) * 0.75 + math.exp(-d / 45.0) * 0.5
        r, g, b = r + glow * 1.0, g + glow * 0.62, b + glow * 0.30
        streak = noise.fbm(x / 260.0, y / 26.0, 4)
        band = smoothstep(0.52, 0.78, streak) * smoothstep(60, 220, y) * (1 - smoothstep(380, 430, y))
        lit = mix(rgb('#5a3a80'), rgb('#ffb080'), clamp01((y - 150) / 230.0))
        r, g, b = lerp(r, lit[0], band * 0.55), lerp(g, lit[1], band * 0.55), lerp(b, lit[2], band * 0.55)
        return (min(r, 1.0), min(g, 1.0), min(b, 1.0), 1.0)
    return colour


def paint_stars(c, rng):
    for _ in range(260):
        x, top = rng.uniform(10, 1014), rng.uniform(60, 300)
        y = 58 + (top - 58) * rng.random() ** 0.6   # crowd the stars towards the zenith
        fade = 1 - smoothstep(120, 300, y)
        if fade <= 0.05:
            continue
        r = rng.choice((0.45, 0.55, 0.7, 0.9, 1.2))
        m = Mask.from_sdf(lambda px, py: sd_circle(px, py, x, y, r), x - 3, y - 3, x + 3, y + 3)
        c.paint(m, rgb('#fff4e0', fade * rng.uniform(0.45, 1.0)), additive=True)
        if r >= 1.2:
            c.paint(m.blurred(2), rgb('#bcc8ff', 0.5 * fade), additive=True)


def paint_moon(c):
    mx, my, mr = 948.0, 168.0, 17.0
    disc = Mask.from_sdf(lambda x, y: sd_circle(x, y, mx, my, mr), mx - 20, my - 20, mx + 20, my + 20)
    c.paint(disc.blurred(6), rgb('#c8c8ff', 0.35), additive=True)
    c.paint(disc.blurred(16), rgb('#8080d0', 0.25), additive=True)
    crescent = Mask.from_sdf(
        lambda x, y: max(sd_circle(x, y, mx, my, mr), -sd_circle(x, y, mx + 7.5, my - 4.5, mr * 0.92)),
        mx - 20, my - 20, mx + 20, my + 20)
    c.paint(crescent, lambda x, y: mix(rgb('#fff6de'), rgb('#f0c8a8'), clamp01((y - my + mr) / (2 * mr))))


def ridge(rng, base, peaks, rough, noise):
    """Mountain crest heights at every x (y down, so smaller is higher)."""
    detail = midpoint_line(rng, LOGIN_W + 2, rough)
    heights = [0.0] * (LOGIN_W + 2)
    owner = [0] * (LOGIN_W + 2)
    for x in range(LOGIN_W + 2):
        best, lift = 0, 0.0
        for i, (px, height, half) in enumerate(peaks):
            k = 1.0 - abs(x - px) / half
            if k > 0 and height * k ** 1.5 > lift:
                best, lift = i, height * k ** 1.5
        owner[x] = best
        heights[x] = base - lift + (noise.fbm(x / 90.0, base / 50.0, 3) - 0.5) * rough * 3.0 + detail[x]
    return heights, owner


def midpoint_line(rng, n, rough):
    size = 1
    while size < n:
        size *= 2
    line = [0.0] * (size + 1)
    step, amp = size, rough
    while step > 1:
        half = step // 2
        for i in range(half, size, step):
            line[i] = (line[i - half] + line[i + half]) * 0.5 + rng.uniform(-amp, amp)
        step, amp = half, amp * 0.56
    return line[:n]


def below_ridge_mask(heights, y_limit=LOGIN_H):
    top = int(min(heights)) - 1
    m = Mask(0, top, LOGIN_W, y_limit - top)
    subs = (0.125, 0.375, 0.625, 0.875)
    for x in range(LOGIN_W):
        h0, h1 = heights[x], heights[x + 1]
        rs = [lerp(h0, h1, s) for s in subs]
        lo, hi = min(rs), max(rs)
        for y in range(max(top, int(lo) - 1), y_limit):
            if y >= hi:
                m.v[(y - top) * LOGIN_W + x] = 1.0
                continue
            m.v[(y - top) * LOGIN_W + x] = sum(clamp01(y + 1 - r) for r in rs) * 0.25
    return m


def mountain_colour(layer, heights, owner, noise):
    """Each peak has a sunlit face and a shadowed face split by a wandering
    spine; colour fades into haze towards the valley floor."""
    peaks, base = layer['peaks'], layer['base']
    lit_col, shade_col, rim, haze = layer['lit'], layer['shade'], layer['rim'], layer['haze']
    snow_line = layer.get('snow')

    def colour(x, y):
        crest = heights[x]
        depth = y - crest
        px, height, _ = peaks[owner[x]]
        summit = base - height
        side = 1.0 if px < SUN[0] else -1.0
        spine = px + (y - summit) * 0.35 * side + (noise.fbm(y / 18.0, px / 40.0, 3) - 0.5) * 26.0
        lit = smoothstep(-1.5, 1.5, (x - spine) * side)
        grain = noise.fbm(x / 16.0 + y / 30.0, y / 11.0 - x / 40.0, 3) - 0.5
        col = mix(shade_col, lit_col, lit * (0.75 + grain * 0.6))
        if snow_line is not None and y < snow_line + grain * 40.0:
            cover = smoothstep(0.0, 6.0, snow_line + grain * 40.0 - y)
            snow = mix(rgb('#8a76b4'), rgb('#ffd9d6'), lit)
            col = mix(col, snow, cover * 0.9)
        col = mix(col, rim, math.exp(-depth / 2.0) * 0.35)
        col = mix(col, haze, smoothstep(crest + 10, base + 90, y) * layer['hazy'])
        return col
    return colour


def paint_mountains(c, rng):
    noise = Noise(11)
    layers = [
        dict(base=330, peaks=[(20, 120, 150), (150, 70, 110), (400, 60, 140), (760, 55, 120),
                              (902, 172, 130), (1000, 120, 110)],
             rough=9, lit=rgb('#c07f9a'), shade=rgb('#5c4480'), rim=rgb('#ffd0b0'),
             haze=rgb('#d98c8c'), hazy=0.8, snow=205),
        dict(base=390, peaks=[(100, 70, 130), (250, 40, 90), (860, 110, 120), (990, 70, 100)],
             rough=8, lit=rgb('#8c5478'), shade=rgb('#33275a'), rim=rgb('#ffb090'),
             haze=rgb('#9a6282'), hazy=0.7),
        dict(base=455, peaks=[(30, 60, 130), (960, 45, 120), (700, 20, 200)],
             rough=6, lit=rgb('#4a2e52'), shade=rgb('#1a1432'), rim=rgb('#e08a80'),
             haze=rgb('#4c3258'), hazy=0.6),
    ]
    for i, layer in enumerate(layers):
        heights, owner = ridge(rng, layer['base'], layer['peaks'], layer['rough'], Noise(20 + i))
        c.paint(below_ridge_mask(heights), mountain_colour(layer, heights, owner, noise))
        mist = Mask(0, int(layer['base']) - 30, LOGIN_W, 130)
        for y in range(mist.h):
            yy = mist.y + y
            k = math.exp(-((yy - layer['base'] - 30) / 34.0) ** 2)
            for x in range(LOGIN_W):
                mist.v[y * LOGIN_W + x] = k * (0.3 + 0.7 * noise.fbm(x / 140.0, yy / 16.0 + i * 7, 3))
        c.paint(mist, mix(layer['haze'], rgb('#ffffff'), 0.2)[:3] + (0.35,))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def battlement(x0, x1, top, bottom, merlon=6.0, gap=5.0):
    """Wall with merlons along its top."""
    pts = [(x0, bottom), (x0, top)]
    x = x0
    while x + merlon < x1:
        pts += [(x + merlon, top), (x + merlon, top + 5), (min(x + merlon + gap, x1), top + 5),
                (min(x + merlon + gap, x1), top)]
        x += merlon + gap
    pts += [(x1, top), (x1, bottom)]
    return pts


def tower(cx, top, bottom, half, roof):
    """A round tower with a conical roof and a thin finial."""
    return [rect(cx - half, top, cx + half, bottom),
            [(cx - half - 3, top + 1), (cx, top - roof), (cx + half + 3, top + 1)],
            rect(cx - 0.8, top - roof - 9, cx + 0.8, top - roof + 2)]


def oriented(polys):
    """Same winding for every polygon, so that the non-zero fill is a union."""
    out = []
    for poly in polys:
        area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]))
        out.append(poly if area > 0 else list(reversed(poly)))
    return out


def jagged(points, rng, amp, depth=4):
    """Roughen an outline by repeated midpoint displacement across each edge."""
    for _ in range(depth):
        out = []
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            nx, ny = ay - by, bx - ax
            length = math.hypot(nx, ny) or 1.0
            k = rng.uniform(-amp, amp) / length
            out += [(ax, ay), ((ax + bx) / 2 + nx * k, (ay + by) / 2 + ny * k)]
        points = out + [points[-1]]
        amp *= 0.55
    return points


def paint_castle(c, rng):
    noise = Noise(5)
    parts = [battlement(52, 250, 282, 340),
             battlement(88, 214, 238, 300, 5, 4)]
    parts += tower(70, 246, 340, 13, 40)
    parts += tower(232, 256, 346, 12, 34)
    parts += tower(151, 170, 300, 17, 58)
    parts += tower(118, 214, 260, 9, 30)
    parts += tower(186, 208, 260, 9, 32)
    castle = Mask.from_polygons(oriented(parts))
    c.paint(castle, lambda x, y: mix(rgb('#1c1634'), rgb('#0b0918'), clamp01((y - 150) / 250.0)))
    c.paint(castle.minus(castle.moved(-2, 1)), rgb('#ff9c7a', 0.55))
    outline = jagged([(92, 545), (84, 500), (72, 470), (80, 436), (62, 398), (70, 366),
                      (54, 338), (110, 334), (170, 336), (226, 338), (252, 346), (236, 372),
                      (250, 404), (228, 436), (238, 470), (222, 506), (230, 545)], rng, 6.0, depth=2)
    rock = Mask.from_polygons([outline])

    def rock_colour(x, y):
        grain = noise.fbm(x / 9.0 + y / 20.0, y / 6.0, 3)
        shade = mix(rgb('#140f24'), rgb('#0a0816'), clamp01((y - 336) / 120.0))
        return mix(shade, rgb('#04030a'), clamp01(0.6 - grain) * 0.4)

    c.paint(rock, rock_colour)
    c.paint(rock.minus(rock.moved(-2, 0)), rgb('#ff9c7a', 0.4))
    windows = [(151, 196, 3.0, 6.0), (151, 222, 3.0, 6.0), (70, 270, 2.4, 5.0), (232, 276, 2.4, 5.0),
               (118, 230, 2.0, 4.0), (186, 226, 2.0, 4.0), (110, 280, 2.0, 4.0), (130, 280, 2.0, 4.0),
               (172, 280, 2.0, 4.0), (192, 280, 2.0, 4.0), (140, 250, 1.8, 3.6), (162, 250, 1.8, 3.6)]
    lights = None
    for wx, wy, hw, hh in windows:
        m = Mask.from_sdf(lambda x, y, wx=wx, wy=wy, hw=hw, hh=hh:
                          min(sd_round_rect(x, y, wx - hw, wy - hh * 0.3, wx + hw, wy + hh, 0.4),
                              sd_circle(x, y, wx, wy - hh * 0.3, hw)),
                          wx - 6, wy - 8, wx + 6, wy + 8)
        lights = m if lights is None else lights.union(m)
    c.paint(lights.blurred(4), rgb('#ff9a40', 0.55), additive=True)
    c.paint(lights, rgb('#ffd98a'))


def paint_watchtower(c):
    rock = [(872, 545), (880, 470), (905, 430), (930, 418), (958, 424), (985, 446),
            (1010, 470), (1024, 480), (1024, 545)]
    parts = [rock, battlement(918, 962, 372, 430, 4, 4)]
    parts += tower(940, 344, 420, 11, 36)
    m = Mask.from_polygons(oriented(parts))
    c.paint(m, lambda x, y: mix(rgb('#1a1430'), rgb('#09081a'), clamp01((y - 330) / 200.0)))
    c.paint(m.minus(m.moved(2, 1)), rgb('#ff9c7a', 0.45))
    light = Mask.from_sdf(lambda x, y: sd_round_rect(x, y, 938, 372, 942, 381, 1.2), 930, 364, 950, 390)
    c.paint(light.blurred(4), rgb('#ff9a40', 0.6), additive=True)
    c.paint(light, rgb('#ffd98a'))


def pine(x, base, height, width):
    tiers = []
    for i in range(4):
        t0 = base - height * (0.18 + 0.22 * i)
        w = width * (1.0 - 0.2 * i)
        tiers.append([(x - w / 2, t0 + height * 0.16), (x, t0 - height * 0.3), (x + w / 2, t0 + height * 0.16)])
    tiers.append(rect(x - width * 0.06, base - height * 0.2, x + width * 0.06, base + 2))
    return tiers


def paint_foreground(c, rng):
    trees = []
    for x, h in ((14, 120), (40, 92), (255, 70), (290, 58), (888, 64), (912, 88), (1000, 110),
                 (980, 76), (312, 40), (860, 46)):
        trees += pine(x, 545 + rng.uniform(-4, 4), h, h * 0.42)
    ground = [(-2, 545), (-2, 515), (120, 505), (260, 512), (420, 520), (620, 518), (800, 510),
              (900, 500), (1026, 508), (1026, 545)]
    m = Mask.from_polygons(oriented(trees + [ground]))
    c.paint(m, rgb('#07060f'))
    c.paint(m.minus(m.moved(-1, 1)), rgb('#d88070', 0.25))


def paint_panel(c):
    x0, y0, x1, y1 = WEB
    shadow = Mask.from_sdf(lambda x, y: sd_round_rect(x, y, x0 - 6, y0 - 2, x1 + 6, y1 + 14, 10),
                           x0 - 20, y0 - 20, x1 + 20, y1 + 30).blurred(5)
    c.paint(shadow, rgb('#000000', 0.55))
    frame = lambda x, y: sd_round_rect(x, y, x0 - 9, y0 - 9, x1 + 9, y1 + 9, 7.0)
    box = (x0 - 12, y0 - 12, x1 + 12, y1 + 12)
    c.paint(Mask.from_sdf(frame, *box), lambda x, y: ramp(
        [(0.0, GOLD_LIGHT), (0.4, GOLD), (1.0, GOLD_DARK)], clamp01((y - y0 + 9) / (y1 - y0 + 18))))
    c.paint(Mask.from_sdf(lambda x, y: frame(x, y) + 1.2, *box), rgb('#3a2612', 0.55))
    c.paint(Mask.from_sdf(lambda x, y: frame(x, y) + 2.2, *box), lambda x, y: ramp(
        [(0.0, GOLD_LIGHT), (0.5, GOLD), (1.0, GOLD_DARK)], clamp01((y - y0 + 9) / (y1 - y0 + 18))))
    inner = lambda x, y: sd_round_rect(x, y, x0 - 3, y0 - 3, x1 + 3, y1 + 3, 3.0)
    c.paint(Mask.from_sdf(inner, *box), INK)
    c.paint(Mask.from_sdf(lambda x, y: inner(x, y) + 1.0, *box),
            lambda x, y: mix(rgb('#1b1d44'), rgb('#0d0e24'), clamp01((y - y0) / (y1 - y0))))
    for gx, gy in ((x0 - 5, y0 - 5), (x1 + 5, y0 - 5), (x0 - 5, y1 + 5), (x1 + 5, y1 + 5),
                   ((x0 + x1) / 2, y0 - 5), ((x0 + x1) / 2, y1 + 5)):
        gem(c, gx, gy, 6.5)


def gem(c, gx, gy, r):
    diamond = [(gx, gy - r), (gx + r, gy), (gx, gy + r), (gx - r, gy)]
    box = (gx - r - 3, gy - r - 3, gx + r + 3, gy + r + 3)
    c.paint(Mask.from_sdf(lambda x, y: sd_polygon(x, y, diamond) - 1.2, *box), INK)
    c.paint(Mask.from_sdf(lambda x, y: sd_polygon(x, y, diamond), *box),
            lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, clamp01((y - gy + r) / (2 * r))))
    inner = [(gx, gy - r * 0.5), (gx + r * 0.5, gy), (gx, gy + r * 0.5), (gx - r * 0.5, gy)]
    c.paint(Mask.from_sdf(lambda x, y: sd_polygon(x, y, inner), *box),
            lambda x, y: mix(rgb('#9fb4ff'), rgb('#3a4cb0'), clamp01((y - gy + r) / (2 * r))))


def paint_crest(c):
    crest = login_crest()
    xs = [p[0] for p in crest]
    ys = [p[1] for p in crest]
    box = (min(xs) - 4, min(ys) - 2, max(xs) + 4, max(ys) + 8)
    shape = lambda x, y: sd_polygon(x, y, crest)
    c.paint(Mask.from_sdf(lambda x, y: shape(x, y - 5) - 1, *box).blurred(3), rgb('#000000', 0.5))
    c.paint(Mask.from_sdf(shape, *box), INK)
    c.paint(Mask.from_sdf(lambda x, y: shape(x, y) + 1.5, *box),
            lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, clamp01((y - box[1]) / (box[3] - box[1]))))
    c.paint(Mask.from_sdf(lambda x, y: shape(x, y) + 4.0, *box), rgb('#2b1c0c'))
    c.paint(Mask.from_sdf(lambda x, y: shape(x, y) + 5.0, *box),
            lambda x, y: ramp([(0.0, rgb('#3b2a70')), (0.55, rgb('#1d1846')), (1.0, rgb('#100e28'))],
                              clamp01((y - box[1]) / (box[3] - box[1]))))
    gem(c, 577, 22, 7.5)
    text = Mask.from_text('VELMORA', TITLE_FONT, 46, 0, 0, kerning=5)
    text = text.moved(int(577 - text.w / 2), int(76 - text.h / 2))
    c.paint(text.blurred(6), rgb('#ffb060', 0.5), additive=True)
    halo = text.blurred(1, 2).scaled(3.0)
    halo.v = [min(1.0, v) for v in halo.v]
    c.paint(halo.moved(0, 2), rgb('#000000', 0.8))
    c.paint(halo, rgb('#1a0f06'))
    top, bottom = text.y, text.y + text.h
    c.paint(text, lambda x, y: ramp([(0.0, rgb('#fff6d6')), (0.45, rgb('#f3cf78')), (0.55, rgb('#c98f34')),
                                     (1.0, rgb('#f0c766'))], (y - top) / (bottom - top)))
    for side in (-1, 1):
        flourish = [(577 + side * (text.w / 2 + 12), 76), (577 + side * (text.w / 2 + 40), 76)]
        c.paint(Mask.from_sdf(lambda x, y: sd_polyline(x, y, flourish) - 1.0,
                              min(flourish[0][0], flourish[1][0]) - 3, 72,
                              max(flourish[0][0], flourish[1][0]) + 3, 81), GOLD)
        gem(c, 577 + side * (text.w / 2 + 46), 76, 4.0)


def window_shape_sdf():
    crest = login_crest()
    cx0, cy0 = min(p[0] for p in crest) - 4, min(p[1] for p in crest) - 4
    cx1, cy1 = max(p[0] for p in crest) + 4, max(p[1] for p in crest) + 4

    def sdf(x, y):
        d = sd_round_rect(x, y, *BODY, BODY_RADIUS)
        if cx0 <= x <= cx1 and cy0 <= y <= cy1:
            d = min(d, sd_polygon(x, y, crest))
        return d
    return sdf


def paint_window_frame(c):
    """Gold-trimmed rim along the window's outline, then cut the outline."""
    sdf = window_shape_sdf()
    dist = Mask(0, 0, LOGIN_W, LOGIN_H)
    for y in range(LOGIN_H):
        for x in range(LOGIN_W):
            near_edge = (x < 40 or x > LOGIN_W - 40 or y < 140 or y > LOGIN_H - 40)
            dist.v[y * LOGIN_W + x] = sdf(x + 0.5, y + 0.5) if near_edge else -50.0
    band = lambda lo, hi: Mask(0, 0, LOGIN_W, LOGIN_H,
                               [clamp01(min(d - lo + 0.5, hi - d + 0.5)) for d in dist.v])
    c.paint(band(-9.0, -5.0).blurred(2), rgb('#000000', 0.45))
    c.paint(band(-5.0, -1.5), lambda x, y: ramp([(0.0, GOLD_LIGHT), (0.35, GOLD), (1.0, GOLD_DARK)],
                                                 clamp01(y / LOGIN_H)))
    c.paint(band(-3.6, -3.0), rgb('#3a2612', 0.5))
    c.paint(band(-1.5, 0.5), INK)
    c.clip(Mask(0, 0, LOGIN_W, LOGIN_H, [clamp01(0.5 - d) for d in dist.v]))


def draw_login_background(_name):
    rng = random.Random(1024545)
    c = Canvas(LOGIN_W, LOGIN_H)
    c.fill_pixels(sky_colour(Noise(7)))
    paint_stars(c, rng)
    paint_moon(c)
    paint_mountains(c, rng)
    paint_castle(c, rng)
    paint_watchtower(c)
    paint_foreground(c, rng)
    paint_panel(c)
    paint_crest(c)
    paint_window_frame(c)
    return c, MAGENTA


PICTURES = {}
PICTURES.update({n: draw_title_button for n in TITLE_BUTTONS})
PICTURES.update({n: draw_login_button for n in LOGIN_BUTTONS})
PICTURES['PlayGameBg.png'] = draw_game_frame
PICTURES['loginBg.png'] = draw_login_background


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--out', default=os.path.join(here, '..', 'skin'))
    parser.add_argument('pictures', nargs='*', help='names to draw (default: all)')
    args = parser.parse_args()
    names = args.pictures or sorted(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        parser.error('unknown picture(s): ' + ', '.join(unknown))
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        canvas, key = PICTURES[name](name)
        canvas.write_png(os.path.join(args.out, name), key)
        print(name, canvas.w, 'x', canvas.h)


if __name__ == '__main__':
    main()
