#!/usr/bin/env python3
"""Packs skin documents into a deflated zip archive, members named by their
file names: the skin archive the window base tests read as a "ZIPRES"
resource and as a zip file."""
import argparse
import os
import zipfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("members", nargs="+")
    args = parser.parse_args()
    with zipfile.ZipFile(args.out, "w", zipfile.ZIP_DEFLATED) as archive:
        for path in args.members:
            archive.write(path, os.path.basename(path))


if __name__ == "__main__":
    main()
