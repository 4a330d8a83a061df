"""A small anti-aliased rasteriser for the client's artwork.

Python 3 standard library only, so that the pictures can be redrawn on any
developer machine. Shapes become coverage masks (signed distance fields for
smooth primitives, a supersampled scanline filler for polygons); masks are
painted onto an RGBA canvas kept in premultiplied floats; canvases are
written as 8-bit RGBA PNGs (colour type 6) and icons as 32-bit BGRA ICOs.
Everything is deterministic: same script, same bytes.
"""

import math
import struct
import subprocess
import zlib


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def rgb(hexstr, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) with channels in 0..1 (straight alpha)."""
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0,
            int(h[4:6], 16) / 255.0, alpha)


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def ramp(stops, t):
    """Piecewise-linear colour ramp; stops are (position, colour) ascending."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


class Noise:
    """Value noise on a hashed lattice, smooth-interpolated; fbm sums octaves."""

    def __init__(self, seed):
        self.seed = seed

    def _lattice(self, ix, iy):
        n = (ix * 374761393 + iy * 668265263 + self.seed * 2147483647) & 0xFFFFFFFF
        n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0

    def value(self, x, y):
        ix, iy = math.floor(x), math.floor(y)
        fx, fy = x - ix, y - iy
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self._lattice(ix, iy)
        b = self._lattice(ix + 1, iy)
        c = self._lattice(ix, iy + 1)
        d = self._lattice(ix + 1, iy + 1)
        return lerp(lerp(a, b, sx), lerp(c, d, sx), sy)

    def fbm(self, x, y, octaves=4):
        total, amp, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += self.value(x, y) * amp
            norm += amp
            x, y, amp = x * 2.03, y * 2.03, amp * 0.5
        return total / norm


# ---------------------------------------------------------------- distances

def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_round_rect(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    qx = abs(px - cx) - ((x1 - x0) * 0.5 - r)
    qy = abs(py - cy) - ((y1 - y0) * 0.5 - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


def sd_polyline(px, py, points):
    return min(sd_segment(px, py, *a, *b) for a, b in zip(points, points[1:]))


def sd_polygon(px, py, points):
    """Exact signed distance to a simple polygon (negative inside)."""
    d = float('inf')
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i - 1]
        bx, by = points[i]
        d = min(d, sd_segment(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def arc_points(cx, cy, r, a0, a1, steps):
    """Points on a circle from angle a0 to a1 (radians, y down)."""
    return [(cx + r * math.cos(lerp(a0, a1, i / steps)),
             cy + r * math.sin(lerp(a0, a1, i / steps))) for i in range(steps + 1)]


# ---------------------------------------------------------------- masks

class Mask:
    """Coverage 0..1 over the pixel rectangle (x, y, w, h) of a canvas."""

    __slots__ = ('x', 'y', 'w', 'h', 'v')

    def __init__(self, x, y, w, h, v=None):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.v = v if v is not None else [0.0] * (w * h)

    @staticmethod
    def from_sdf(sdf, x0, y0, x1, y1, feather=1.0):
        """Coverage of {sdf < 0} inside the box; edges are `feather` px wide."""
        x0, y0 = int(math.floor(x0)), int(math.floor(y0))
        x1, y1 = int(math.ceil(x1)), int(math.ceil(y1))
        w, h = x1 - x0, y1 - y0
        v = [0.0] * (w * h)
        k = 1.0 / feather
        i = 0
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                c = 0.5 - sdf(x + 0.5, py) * k
                v[i] = 0.0 if c <= 0.0 else (1.0 if c >= 1.0 else c)
                i += 1
        return Mask(x0, y0, w, h, v)

    @staticmethod
    def from_polygons(polys, ss=5):
        """Non-zero winding fill of closed polygons; ss sub-rows per pixel,
        exact horizontal coverage along each sub-row."""
        xs = [p[0] for poly in polys for p in poly]
        ys = [p[1] for poly in polys for p in poly]
        x0, y0 = int(math.floor(min(xs))), int(math.floor(min(ys)))
        x1, y1 = int(math.ceil(max(xs))) + 1, int(math.ceil(max(ys))) + 1
        w, h = x1 - x0, y1 - y0
        edges = []
        for poly in polys:
            for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
                if ay == by:
                    continue
                d = 1
                if ay > by:
                    ax, ay, bx, by, d = bx, by, ax, ay, -1
                edges.append((ay, by, ax - x0, (bx - ax) / (by - ay), d))
        edges.sort()
        v = [0.0] * (w * h)
        wgt = 1.0 / ss
        for row in range(h):
            cov = [0.0] * (w + 1)
            diff = [0.0] * (w + 1)
            top = y0 + row
            live = [e for e in edges if e[0] < top + 1 and e[1] > top]
            for s in range(ss):
                sy = top + (s + 0.5) * wgt
                hits = sorted((ex + (sy - ey0) * slope, d)
                              for ey0, ey1, ex, slope, d in live if ey0 <= sy < ey1)
                wind = 0
                start = 0.0
                for hx, d in hits:
                    if wind == 0:
                        start = hx
                    wind += d
                    if wind == 0:
                        _add_span(cov, diff, start, hx, w, wgt)
            run = 0.0
            base = row * w
            for x in range(w):
                run += diff[x]
                c = cov[x] + run
                v[base + x] = 1.0 if c > 1.0 else c
        return Mask(x0, y0, w, h, v)

    @staticmethod
    def from_text(text, font, pointsize, x, y, kerning=0.0):
        """Anti-aliased lettering drawn by ImageMagick; (x, y) is the top-left
        of the text's bounding box."""
        w = int(pointsize * (len(text) + 2))
        h = int(pointsize * 2)
        raw = subprocess.run(
            ['/usr/bin/convert', '-size', '%dx%d' % (w, h), 'xc:black',
             '-font', font, '-pointsize', str(pointsize), '-kerning', str(kerning),
             '-fill', 'white', '-gravity', 'NorthWest',
             '-annotate', '+%d+%d' % (pointsize // 2, pointsize // 2), text,
             '-depth', '8', 'gray:-'],
            check=True, stdout=subprocess.PIPE).stdout
        m = Mask(0, 0, w, h, [b / 255.0 for b in raw]).trimmed()
        m.x, m.y = x, y
        return m

    def trimmed(self):
        cols = [x for x in range(self.w)
                if any(self.v[y * self.w + x] > 0.0 for y in range(self.h))]
        rows = [y for y in range(self.h)
                if any(self.v[y * self.w + x] > 0.0 for x in range(self.w))]
        if not cols:
            return Mask(self.x, self.y, 0, 0)
        return self.cropped(self.x + cols[0], self.y + rows[0],
                            self.x + cols[-1] + 1, self.y + rows[-1] + 1)

    def cropped(self, x0, y0, x1, y1):
        out = Mask(x0, y0, x1 - x0, y1 - y0)
        for y in range(y0, y1):
            for x in range(x0, x1):
                out.v[(y - y0) * out.w + x - x0] = self.at(x, y)
        return out

    def at(self, x, y):
        x -= self.x
        y -= self.y
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.v[y * self.w + x]
        return 0.0

    def moved(self, dx, dy):
        return Mask(self.x + dx, self.y + dy, self.w, self.h, self.v)

    def scaled(self, k):
        return Mask(self.x, self.y, self.w, self.h, [c * k for c in self.v])

    def _combine(self, other, op, box):
        x0, y0, x1, y1 = box
        out = Mask(x0, y0, x1 - x0, y1 - y0)
        i = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                out.v[i] = op(self.at(x, y), other.at(x, y))
                i += 1
        return out

    def _bounds(self):
        return (self.x, self.y, self.x + self.w, self.y + self.h)

    def union(self, other):
        a, b = self._bounds(), other._bounds()
        box = (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))
        return self._combine(other, lambda p, q: p + q - p * q, box)

    def minus(self, other):
        return self._combine(other, lambda p, q: p * (1.0 - q), self._bounds())

    def times(self, other):
        return self._combine(other, lambda p, q: p * q, self._bounds())

    def blurred(self, radius, passes=3):
        """Approximate Gaussian blur (repeated box blur) with a padded box."""
        pad = radius * passes
        w, h = self.w + 2 * pad, self.h + 2 * pad
        v = [0.0] * (w * h)
        for y in range(self.h):
            src = y * self.w
            dst = (y + pad) * w + pad
            v[dst:dst + self.w] = self.v[src:src + self.w]
        for _ in range(passes):
            v = _box_rows(v, w, h, radius)
            v = _transpose(_box_rows(_transpose(v, w, h), h, w, radius), h, w)
        return Mask(self.x - pad, self.y - pad, w, h, v)


def _add_span(cov, diff, a, b, w, wgt):
    a = 0.0 if a < 0.0 else (w if a > w else a)
    b = 0.0 if b < 0.0 else (w if b > w else b)
    if b <= a:
        return
    ia, ib = int(a), int(b)
    if ia == ib:
        cov[ia] += (b - a) * wgt
        return
    cov[ia] += (ia + 1 - a) * wgt
    diff[ia + 1] += wgt
    diff[ib] -= wgt
    if ib < w:
        cov[ib] += (b - ib) * wgt


def _box_rows(v, w, h, r):
    out = [0.0] * (w * h)
    span = 2 * r + 1
    for y in range(h):
        base = y * w
        row = v[base:base + w]
        acc = sum(row[0:r + 1])
        for x in range(w):
            out[base + x] = acc / span
            add = x + r + 1
            sub = x - r
            if add < w:
                acc += row[add]
            if sub >= 0:
                acc -= row[sub]
    return out


def _transpose(v, w, h):
    return [v[y * w + x] for x in range(w) for y in range(h)]


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA pixels, premultiplied floats 0..1, row-major, top row first."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [0.0] * (w * h * 4)

    def fill_pixels(self, fn):
        """Replace every pixel by fn(x, y) -> straight (r, g, b, a)."""
        p = self.p
        i = 0
        for y in range(self.h):
            for x in range(self.w):
                r, g, b, a = fn(x, y)
                p[i], p[i + 1], p[i + 2], p[i + 3] = r * a, g * a, b * a, a
                i += 4

    def paint(self, mask, color, additive=False):
        """Source-over (or additive light) of a colour through a mask.
        color is a straight (r, g, b, a) or a function (x, y) -> one."""
        p = self.p
        const = not callable(color)
        if const:
            cr, cg, cb, ca = color
        x0, y0 = max(mask.x, 0), max(mask.y, 0)
        x1, y1 = min(mask.x + mask.w, self.w), min(mask.y + mask.h, self.h)
        for y in range(y0, y1):
            mrow = (y - mask.y) * mask.w - mask.x
            for x in range(x0, x1):
                c = mask.v[mrow + x]
                if c <= 0.0:
                    continue
                if not const:
                    cr, cg, cb, ca = color(x, y)
                k = c * ca
                i = (y * self.w + x) * 4
                if additive:
                    p[i] = min(1.0, p[i] + cr * k)
                    p[i + 1] = min(1.0, p[i + 1] + cg * k)
                    p[i + 2] = min(1.0, p[i + 2] + cb * k)
                else:
                    j = 1.0 - k
                    p[i] = cr * k + p[i] * j
                    p[i + 1] = cg * k + p[i + 1] * j
                    p[i + 2] = cb * k + p[i + 2] * j
                    p[i + 3] = k + p[i + 3] * j

    def clip(self, mask):
        """Keep only what lies inside the mask (destination-in)."""
        p = self.p
        for y in range(self.h):
            for x in range(self.w):
                c = mask.at(x, y)
                if c < 1.0:
                    i = (y * self.w + x) * 4
                    p[i] *= c
                    p[i + 1] *= c
                    p[i + 2] *= c
                    p[i + 3] *= c

    def paste(self, other, dx, dy):
        for y in range(other.h):
            src = y * other.w * 4
            dst = ((y + dy) * self.w + dx) * 4
            self.p[dst:dst + other.w * 4] = other.p[src:src + other.w * 4]

    def straight_rgba(self, background_key=None):
        """8-bit straight RGBA rows; fully transparent pixels become
        background_key (an (r, g, b, a) byte tuple) when one is given."""
        out = bytearray(self.w * self.h * 4)
        p = self.p
        for i in range(0, len(p), 4):
            a = p[i + 3]
            ai = int(a * 255.0 + 0.5)
            if ai <= 0:
                if background_key:
                    out[i:i + 4] = bytes(background_key)
                continue
            inv = 1.0 / a
            out[i] = min(255, int(p[i] * inv * 255.0 + 0.5))
            out[i + 1] = min(255, int(p[i + 1] * inv * 255.0 + 0.5))
            out[i + 2] = min(255, int(p[i + 2] * inv * 255.0 + 0.5))
            out[i + 3] = min(255, ai)
        return out

    def write_png(self, path, background_key=None):
        write_png(path, self.w, self.h, self.straight_rgba(background_key))


# ---------------------------------------------------------------- files

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(kind, row, prev, bpp):
    n = len(row)
    if kind == 0:
        return bytes(row)
    out = bytearray(n)
    for i in range(n):
        left = row[i - bpp] if i >= bpp else 0
        up = prev[i]
        if kind == 1:
            pred = left
        elif kind == 2:
            pred = up
        elif kind == 3:
            pred = (left + up) >> 1
        else:
            pred = _paeth(left, up, prev[i - bpp] if i >= bpp else 0)
        out[i] = (row[i] - pred) & 0xFF
    return bytes(out)


def _row_cost(data):
    return sum(b if b < 128 else 256 - b for b in data)


def write_png(path, w, h, rgba):
    """8-bit RGBA PNG (colour type 6); each row takes the filter with the
    smallest sum of absolute differences, the usual cheap heuristic."""
    stride = w * 4
    prev = bytes(stride)
    raw = bytearray()
    for y in range(h):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = [_filter_row(k, row, prev, 4) for k in range(5)]
        kind = min(range(5), key=lambda k: _row_cost(candidates[k]))
        raw.append(kind)
        raw += candidates[kind]
        prev = row

    def chunk(tag, body):
        return (struct.pack('>I', len(body)) + tag + body
                + struct.pack('>I', zlib.crc32(tag + body) & 0xFFFFFFFF))

    png = (b'\x89PNG\r\n\x1a\n'
           + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
           + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def write_ico(path, canvases):
    """ICO of 32-bit BGRA DIB images (with the 1-bit AND mask the format
    still requires), one per canvas, largest first as Windows prefers."""
    images = []
    for c in canvases:
        rgba = c.straight_rgba()
        xor = bytearray()
        for y in reversed(range(c.h)):
            for x in range(c.w):
                i = (y * c.w + x) * 4
                xor += bytes((rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]))
        mask_stride = ((c.w + 31) // 32) * 4
        and_mask = bytearray()
        for y in reversed(range(c.h)):
            row = bytearray(mask_stride)
            for x in range(c.w):
                if rgba[(y * c.w + x) * 4 + 3] == 0:
                    row[x >> 3] |= 0x80 >> (x & 7)
            and_mask += row
        header = struct.pack('<IiiHHIIiiII', 40, c.w, c.h * 2, 1, 32, 0,
                             len(xor) + len(and_mask), 0, 0, 0, 0)
        images.append((c.w, c.h, header + bytes(xor) + bytes(and_mask)))
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for w, h, data in images:
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)
