#!/usr/bin/env python3
"""Writes the client's tail block into a built executable.

    append-tail-block.py EXE LOGIN_URL SERVICE_URL
    append-tail-block.py --check LOGIN_URL SERVICE_URL

The client reads "LOGIN_URL|SERVICE_URL" from the file offset where the raw
data of its last section ends (the last section header's PointerToRawData +
SizeOfRawData), up to the first NUL and at most 256 bytes. This script puts
exactly one block there: the text (at most 255 bytes) and its NUL, padded
with NULs to 64 bytes when shorter. Whatever followed the sections before
(an older block, a certificate table, anything else) is dropped, so running
it again on the same file, or after a relink, still leaves one block.

The COFF symbol table that the linker writes after the sections (with the
string table that holds long section names) is kept: it moves behind the
block and the file header is updated, so the file stays usable with the
usual tools. A code signature does not survive (the bytes it signed have
changed); sign after this step.

--check only validates the two URLs.
"""

import os
import struct
import sys

# The client reads 256 bytes: the text and its terminating NUL must fit.
MAX_TEXT = 255
# Shorter blocks are padded to the size the client has always been shipped
# with.
MIN_BLOCK_SIZE = 64
SECTION_HEADER_SIZE = 40
SYMBOL_SIZE = 18
PE32_MAGIC = 0x10B
PE32_PLUS_MAGIC = 0x20B
CERTIFICATE_DIRECTORY = 4
USAGE = ('usage: append-tail-block.py EXE LOGIN_URL SERVICE_URL\n'
         '       append-tail-block.py --check LOGIN_URL SERVICE_URL')


class TailBlockError(Exception):
    pass


def make_block(login_url, service_url):
    """The NUL-terminated block, or TailBlockError naming what is wrong."""
    for what, url in (('login URL', login_url), ('service URL', service_url)):
        if not url:
            # An empty item would be dropped by the client's splitter and
            # shift the service URL into the login page's place.
            raise TailBlockError('the %s is empty' % what)
        if '|' in url:
            raise TailBlockError("the %s contains '|', the item separator: %r" % (what, url))
        if '\0' in url:
            raise TailBlockError('the %s contains a NUL byte' % what)
        if any(not (0x21 <= ord(ch) <= 0x7E) for ch in url):
            raise TailBlockError('the %s must be printable ASCII without blanks '
                                 '(percent-encode anything else): %r' % (what, url))
    text = ('%s|%s' % (login_url, service_url)).encode('ascii')
    if len(text) > MAX_TEXT:
        raise TailBlockError('the two URLs and the "|" between them take %d bytes, %d more than '
                             'the %d the client reads: "%s"'
                             % (len(text), len(text) - MAX_TEXT, MAX_TEXT, text.decode()))
    return text + b'\0' * max(1, MIN_BLOCK_SIZE - len(text))


class PeLayout:
    """Where the sections end and where the symbol table lives in a PE file."""

    def __init__(self, data):
        if len(data) < 64 or data[:2] != b'MZ':
            raise TailBlockError('not an executable: no MZ header')
        self.nt = struct.unpack_from('<I', data, 0x3C)[0]
        if self.nt + 24 > len(data) or data[self.nt:self.nt + 4] != b'PE\0\0':
            raise TailBlockError('not a PE executable: no PE signature at offset %d' % self.nt)
        self.file_header = self.nt + 4
        (self.section_count, self.symbol_pointer, self.symbol_count,
         optional_size) = struct.unpack_from('<2xH4xIIH', data, self.file_header)
        self.optional = self.file_header + 20
        if optional_size < 2 or self.optional + optional_size > len(data):
            raise TailBlockError('truncated optional header')
        magic = struct.unpack_from('<H', data, self.optional)[0]
        if magic == PE32_MAGIC:
            directories_at = 96
        elif magic == PE32_PLUS_MAGIC:
            directories_at = 112
        else:
            raise TailBlockError('unknown optional header magic 0x%X' % magic)
        self.certificate_entry = None
        directory_count_at = self.optional + directories_at - 4
        if directories_at <= optional_size:
            count = struct.unpack_from('<I', data, directory_count_at)[0]
            entry = self.optional + directories_at + 8 * CERTIFICATE_DIRECTORY
            if count > CERTIFICATE_DIRECTORY and entry + 8 <= self.optional + optional_size:
                self.certificate_entry = entry
        if self.section_count == 0:
            raise TailBlockError('the executable has no sections')
        table = self.optional + optional_size
        if table + SECTION_HEADER_SIZE * self.section_count > len(data):
            raise TailBlockError('truncated section table')
        ends = []
        for i in range(self.section_count):
            size, pointer = struct.unpack_from('<II', data, table + SECTION_HEADER_SIZE * i + 16)
            ends.append(pointer + size if size else 0)
        self.sections_end = ends[-1]
        if self.sections_end == 0:
            raise TailBlockError('the last section header has no raw data; the client '
                                 'would look for the block at the start of the file')
        if self.sections_end < max(ends):
            raise TailBlockError('the last section header (raw data ends at %d) is not the '
                                 'last in the file (raw data up to %d); cutting there would '
                                 'destroy section data' % (self.sections_end, max(ends)))
        if self.sections_end > len(data):
            raise TailBlockError('the file is shorter (%d bytes) than its sections (%d bytes)'
                                 % (len(data), self.sections_end))

    def symbol_table(self, data):
        """Bytes of the symbol and string tables when they follow the sections."""
        if self.symbol_pointer < self.sections_end:
            return b''
        strings_at = self.symbol_pointer + SYMBOL_SIZE * self.symbol_count
        if strings_at + 4 > len(data):
            return b''
        strings_size = struct.unpack_from('<I', data, strings_at)[0]
        end = strings_at + max(strings_size, 4)
        return data[self.symbol_pointer:end] if end <= len(data) else b''


def rewrite(data, block):
    """The file's bytes with exactly one block after its sections."""
    layout = PeLayout(data)
    symbols = layout.symbol_table(data)
    out = bytearray(data[:layout.sections_end])
    if layout.symbol_pointer >= layout.sections_end:
        pointer = layout.sections_end + len(block) if symbols else 0
        count = layout.symbol_count if symbols else 0
        struct.pack_into('<II', out, layout.file_header + 8, pointer, count)
    if layout.certificate_entry is not None:
        address = struct.unpack_from('<I', out, layout.certificate_entry)[0]
        if address >= layout.sections_end:
            struct.pack_into('<II', out, layout.certificate_entry, 0, 0)
    return bytes(out) + block + symbols


def append_tail_block(path, login_url, service_url):
    block = make_block(login_url, service_url)
    with open(path, 'rb') as f:
        data = f.read()
    result = rewrite(data, block)
    partial = path + '.tail-block'
    with open(partial, 'wb') as f:
        f.write(result)
    os.chmod(partial, os.stat(path).st_mode & 0o7777)
    os.replace(partial, path)


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == '--check':
            make_block(argv[2], argv[3])
        elif len(argv) == 4:
            append_tail_block(argv[1], argv[2], argv[3])
        else:
            print(USAGE, file=sys.stderr)
            return 2
    except TailBlockError as e:
        print('append-tail-block: %s' % e, file=sys.stderr)
        return 1
    except OSError as e:
        print('append-tail-block: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
