#!/usr/bin/env python3
"""Writes the input tree that the archive tests pack with several tools, and
the archives that Python's zipfile writes from it.

usage: make_zip_fixtures.py <input-dir> <output-dir>
"""
import os
import random
import sys
import zipfile

# Members every tool archive holds; the tests compare each one with its file.
TREE = ["login.xml", "LoginBg.PNG", "img/a.png", "big.txt", "empty.txt"]
# Stored by zipfile with the UTF-8 name flag.
UTF8_NAME = "caf\u00e9.txt"


def tree_contents():
    rng = random.Random(20261215)
    login = "".join(
        '<Window size="1024,545"><Control name="c%d" pos="%d,%d,%d,%d"/></Window>\n'
        % (i, i, i * 2, i * 3, i * 4) for i in range(24))
    noise = bytes(rng.getrandbits(8) for _ in range(20000))
    mixed = bytes(rng.getrandbits(8) for _ in range(1500)) + b"\x89PNG" * 375
    big = "".join("line %06d of a long compressible text %s\n" % (i, "abc" * (i % 7))
                  for i in range(6000))
    return {
        "login.xml": login.encode(),
        "LoginBg.PNG": noise,
        "img/a.png": mixed,
        "big.txt": big.encode(),
        "empty.txt": b"",
    }


def write_tree(root):
    for name, data in tree_contents().items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def write_zipfile(path, method, comment=b""):
    with zipfile.ZipFile(path, "w", compression=method) as z:
        for name, data in tree_contents().items():
            z.writestr(name, data)
        z.writestr(UTF8_NAME, "named in UTF-8\n")
        z.comment = comment


def main():
    source, out = sys.argv[1], sys.argv[2]
    write_tree(source)
    write_zipfile(os.path.join(out, "python_deflate.zip"), zipfile.ZIP_DEFLATED)
    write_zipfile(os.path.join(out, "python_stored.zip"), zipfile.ZIP_STORED)
    # The longest comment there is, holding look-alikes of the end record.
    fake_end = b"PK\x05\x06" + b"\x00" * 18
    comment = (fake_end + b"comment ") * (65535 // 30) + b"\x00" * (65535 % 30)
    write_zipfile(os.path.join(out, "python_comment.zip"), zipfile.ZIP_DEFLATED, comment)


if __name__ == "__main__":
    main()
