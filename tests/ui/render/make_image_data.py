#!/usr/bin/env python3
"""Writes the image test data into OUT (the build tree):

OUT/generated/  small pictures with known pixels in the formats and PNG
                variants the loader must read (written here byte by byte,
                the JPEG and GIF by ImageMagick);
OUT/lookup/     the same pictures laid out to tell where a loaded picture
                came from: a resource directory holding an archive, and a
                directory to run in (see ImageLookupTests.cpp);
OUT/real/       PNG files installed by Debian packages under /usr/share,
                decoded by ImageMagick into raw 8-bit RGBA references, with
                manifest.txt naming each picture, its size and its source.

Usage: make_image_data.py --convert /usr/bin/convert --out OUT [--limit 300]
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib
from concurrent.futures import ThreadPoolExecutor

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ADAM7_PASSES = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
SAMPLES_PER_PIXEL = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}


# ---------------------------------------------------------------- generated

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def pack_row(pixels, depth):
    """One scan line: pixels are tuples of samples, packed MSB first."""
    samples = [s for pixel in pixels for s in pixel]
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    per_byte = 8 // depth
    out = bytearray()
    for i in range(0, len(samples), per_byte):
        group = samples[i:i + per_byte]
        byte = 0
        for j, s in enumerate(group):
            byte |= s << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def scanlines(rows, depth, interlaced):
    """The filtered image data: filter type 0 on every line, Adam7 when asked."""
    if not interlaced:
        return b"".join(b"\0" + pack_row(row, depth) for row in rows)
    data = b""
    for x0, y0, dx, dy in ADAM7_PASSES:
        for row in rows[y0::dy]:
            part = row[x0::dx]
            if part:
                data += b"\0" + pack_row(part, depth)
    return data


def png(rows, depth, colour_type, interlaced=False, palette=None, trns=None):
    height, width = len(rows), len(rows[0])
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    chunks = [png_chunk(b"IHDR", header)]
    if palette is not None:
        chunks.append(png_chunk(b"PLTE", bytes(c for entry in palette for c in entry)))
    if trns is not None:
        chunks.append(png_chunk(b"tRNS", trns))
    chunks.append(png_chunk(b"IDAT", zlib.compress(scanlines(rows, depth, interlaced), 9)))
    chunks.append(png_chunk(b"IEND", b""))
    return PNG_SIGNATURE + b"".join(chunks)


def bmp24(rows):
    """Uncompressed 24-bit BMP, stored bottom-up as the format prefers."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def ppm(rows):
    height, width = len(rows), len(rows[0])
    return b"P6 %d %d 255\n" % (width, height) + bytes(c for row in rows for pixel in row for c in pixel)


def pattern(width, height, channels, seed):
    """Deterministic pseudo-random pixels (a linear congruential sequence)."""
    state = seed
    rows = []
    for _ in range(height):
        row = []
        for _ in range(width):
            pixel = []
            for _ in range(channels):
                state = (state * 1103515245 + 12345) & 0x7FFFFFFF
                pixel.append(state >> 23)
            row.append(tuple(pixel))
        rows.append(row)
    return rows


def write_generated(out, convert):
    os.makedirs(out, exist_ok=True)
    files = {}
    files["rgba8.png"] = png([[(200, 100, 50, 128), (255, 0, 255, 255), (10, 20, 30, 255), (0, 0, 0, 0)],
                              [(255, 255, 255, 1), (1, 2, 3, 254), (255, 0, 255, 128), (77, 66, 55, 255)]], 8, RGBA)
    files["rgb8.png"] = png([[(255, 0, 255), (0, 0, 0), (12, 34, 56)]], 8, RGB)
    files["palette_trns.png"] = png([[(0,), (1,), (2,), (3,)]], 8, PALETTE,
                                    palette=[(200, 100, 50), (255, 0, 255), (0, 255, 0), (9, 9, 9)],
                                    trns=bytes([128, 255, 0]))
    files["grey8.png"] = png([[(0,), (128,), (255,)]], 8, GREY)
    files["grey_alpha8.png"] = png([[(100, 128), (255, 0)]], 8, GREY_ALPHA)
    files["grey_trns.png"] = png([[(0x40,), (0x80,)]], 8, GREY, trns=struct.pack(">H", 0x40))
    files["grey1.png"] = png([[(1,), (0,), (1,), (1,), (0,), (0,), (1,), (0,), (1,)]], 1, GREY)
    # 16-bit samples that are exact multiples of 257 have one 8-bit value,
    # whichever way a decoder reduces them.
    files["grey16.png"] = png([[(128 * 257,), (255 * 257,)]], 16, GREY)
    files["rgba16.png"] = png([[(200 * 257, 100 * 257, 50 * 257, 128 * 257), (65535, 0, 65535, 65535)]], 16, RGBA)

    # The same pictures plain and Adam7-interlaced; odd sizes leave passes
    # partly empty.
    big = pattern(13, 11, 4, 7)
    files["pattern_rgba8.png"] = png(big, 8, RGBA)
    files["pattern_rgba8_interlaced.png"] = png(big, 8, RGBA, interlaced=True)
    indices = [[(p[0] >> 6,) for p in row] for row in pattern(11, 9, 1, 3)]
    palette = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (250, 250, 250)]
    trns = bytes([255, 60, 0, 255])
    files["pattern_palette2.png"] = png(indices, 2, PALETTE, palette=palette, trns=trns)
    files["pattern_palette2_interlaced.png"] = png(indices, 2, PALETTE, interlaced=True, palette=palette, trns=trns)
    grey16 = [[(p[0] * 257,) for p in row] for row in pattern(9, 10, 1, 5)]
    files["pattern_grey16.png"] = png(grey16, 16, GREY)
    files["pattern_grey16_interlaced.png"] = png(grey16, 16, GREY, interlaced=True)

    files["bgr24.bmp"] = bmp24([[(255, 0, 0), (0, 255, 0), (0, 0, 255)], [(1, 2, 3), (255, 0, 255), (250, 251, 252)]])
    files["binary_alpha.png"] = png([[(255, 0, 0, 255), (0, 200, 0, 0), (0, 0, 255, 255), (1, 2, 3, 255)]], 8, RGBA)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    solid = os.path.join(out, "solid.ppm")
    with open(solid, "wb") as f:
        f.write(ppm([[(40, 160, 220)] * 16] * 8))
    run([convert, solid, "-quality", "100", "-sampling-factor", "1x1", os.path.join(out, "solid.jpg")])
    os.remove(solid)
    run([convert, os.path.join(out, "binary_alpha.png"), os.path.join(out, "binary_alpha.gif")])
    return files


def write_lookup(out, files):
    """Each picture has its own size, so a test can tell which copy loaded."""
    layout = {
        "dir": {"only_in_dir.png": files["rgb8.png"], "both.png": files["rgb8.png"],
                "broken.png": files["rgba8.png"][:40]},
        "cwd": {"both.png": files["grey_alpha8.png"], "only_in_cwd.png": files["grey_alpha8.png"],
                "empty.png": files["palette_trns.png"], "corrupt.png": files["palette_trns.png"],
                "broken.png": files["palette_trns.png"]},
    }
    for folder, contents in layout.items():
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, data in contents.items():
            with open(os.path.join(out, folder, name), "wb") as f:
                f.write(data)
    members = {"both.png": files["grey1.png"], "Img/Member.png": files["rgba8.png"], "empty.png": b"",
               "corrupt.png": b"not a picture at all"}
    with zipfile.ZipFile(os.path.join(out, "dir", "images.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in members.items():
            archive.writestr(name, data)


# --------------------------------------------------------------------- real

def png_header(path):
    """(width, height, bit depth, colour type, interlace, colour chunks) or None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR" or len(data) < 33:
        return None
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    chunks = {kind for kind in (b"gAMA", b"iCCP", b"sRGB", b"cHRM", b"tRNS") if kind in data}
    return width, height, depth, colour_type, interlace, chunks


def find_pngs(root, max_bytes, max_pixels):
    found = []
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            if not name.lower().endswith(".png") or os.path.islink(path) or not os.path.isfile(path):
                continue
            if os.path.getsize(path) > max_bytes:
                continue
            header = png_header(path)
            if header is None or header[0] * header[1] == 0 or header[0] * header[1] > max_pixels:
                continue
            found.append((path, header))
    return found


def is_common(header):
    _, _, depth, colour_type, interlace, chunks = header
    return depth == 8 and colour_type == RGBA and not interlace and not chunks


def pick(found, limit):
    """Every uncommon variant first (other colour types and depths, interlace,
    colour chunks), then common RGBA files evenly spread over the sorted list."""
    uncommon = [entry for entry in found if not is_common(entry[1])][:limit]
    common = [entry for entry in found if is_common(entry[1])]
    room = min(limit - len(uncommon), len(common))
    spread = [common[i * len(common) // room] for i in range(room)] if room > 0 else []
    return sorted(uncommon + spread)


def variants(picked):
    """How many picked files are of each kind, for the manifest's header."""
    counts = {}
    for _, (_, _, depth, colour_type, interlace, chunks) in picked:
        keys = ["colour type %d depth %d" % (colour_type, depth)]
        keys += ["interlaced"] if interlace else []
        keys += [kind.decode() for kind in sorted(chunks)]
        for key in keys:
            counts[key] = counts.get(key, 0) + 1
    return ", ".join("%s: %d" % item for item in sorted(counts.items()))


def skip_reason(header):
    if header[2] == 16:
        # The loader keeps the high byte of a 16-bit sample, ImageMagick
        # rounds to the nearest 8-bit value: the reference would differ by
        # one in most samples for a reason that is no fault of the loader.
        return "16-bit samples"
    return None


def reference(convert, path, target, width, height):
    result = subprocess.run([convert, "png:" + path, "-depth", "8", "RGBA:" + target],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ok = result.returncode == 0 and os.path.isfile(target) and os.path.getsize(target) == width * height * 4
    if not ok and os.path.exists(target):
        os.remove(target)
    return ok


def write_real(out, convert, limit):
    os.makedirs(out, exist_ok=True)
    found = find_pngs("/usr/share", 256 * 1024, 512 * 512)
    picked = pick(found, limit)
    skipped = {}
    jobs = []
    for number, (path, header) in enumerate(picked):
        reason = skip_reason(header)
        if reason:
            skipped[reason] = skipped.get(reason, 0) + 1
            continue
        jobs.append(("%04d.rgba" % number, path, header[0], header[1]))
    with ThreadPoolExecutor(max_workers=2) as pool:
        made = list(pool.map(lambda job: reference(convert, job[1], os.path.join(out, job[0]), job[2], job[3]), jobs))
    lines = []
    for job, ok in zip(jobs, made):
        if ok:
            lines.append("%s\t%d\t%d\t%s" % (job[0], job[2], job[3], job[1]))
        else:
            skipped["not read by ImageMagick"] = skipped.get("not read by ImageMagick", 0) + 1
    with open(os.path.join(out, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("# %d PNG files found, %d picked\n" % (len(found), len(picked)))
        f.write("# picked: %s\n" % variants(picked))
        # Files with gAMA, iCCP, sRGB or cHRM chunks are compared like the
        # rest: ImageMagick's raw RGBA output carries the stored samples,
        # with no colour conversion, as the loader does.
        for reason, count in sorted(skipped.items()):
            f.write("# skipped %d: %s\n" % (count, reason))
        f.write("".join(line + "\n" for line in lines))


def run(command):
    result = subprocess.run(command)
    if result.returncode != 0:
        sys.exit("make_image_data: %s failed" % " ".join(command))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--convert", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--limit", type=int, default=300)
    args = parser.parse_args()
    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    files = write_generated(os.path.join(args.out, "generated"), args.convert)
    write_lookup(os.path.join(args.out, "lookup"), files)
    write_real(os.path.join(args.out, "real"), args.convert, args.limit)


if __name__ == "__main__":
    main()
