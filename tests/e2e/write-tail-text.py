#!/usr/bin/env python3
"""Puts TEXT, NUL-padded to 64 bytes, where a built client reads its tail
block (the end of the raw data of its last section), dropping whatever
followed the sections. For test clients whose block the shipping script
would refuse to write, such as one without the item separator.

    write-tail-text.py EXE TEXT
"""
import struct
import sys

BLOCK_SIZE = 64


def sections_end(image):
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    count = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    table = pe + 24 + optional_size
    last = table + 40 * (count - 1)
    raw_size, raw_pointer = struct.unpack_from("<II", image, last + 16)
    return raw_pointer + raw_size


def main(path, text):
    block = text.encode("ascii")
    if len(block) >= BLOCK_SIZE:
        sys.exit("the text does not fit the block")
    with open(path, "rb") as f:
        image = f.read()
    end = sections_end(image)
    with open(path, "wb") as f:
        f.write(image[:end] + block + b"\0" * (BLOCK_SIZE - len(block)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
