#!/usr/bin/env python3
"""Packs the skin archive: pack-skin-archive.py ARCHIVE MEMBER...

Members are stored flat (by file name only), in the order given, all with
deflate even where it does not shrink them (the client's archive reader
expects deflate members), with a fixed time stamp so that the same inputs
always give the same archive bytes.
"""

import os
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def pack(archive, members):
    names = [os.path.basename(m) for m in members]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise SystemExit('pack-skin-archive: duplicate member name(s): ' + ', '.join(duplicates))
    partial = archive + '.partial'
    with zipfile.ZipFile(partial, 'w') as zf:
        for path, name in zip(members, names):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, 'rb') as f:
                zf.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, archive)


def main(argv):
    if len(argv) < 3:
        raise SystemExit('usage: pack-skin-archive.py ARCHIVE MEMBER...')
    pack(argv[1], argv[2:])


if __name__ == '__main__':
    main(sys.argv)
