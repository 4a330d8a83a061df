#!/usr/bin/env python3
"""Tests of scripts/append-tail-block.py on hand-made PE32 and PE32+ files and,
when VELMORA_TEST_EXE names one, on a copy of a real linked executable."""

import importlib.util
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(ROOT, 'scripts', 'append-tail-block.py')
LOGIN, SERVICE = 'http://127.0.0.1:8470/login', 'http://127.0.0.1:8470/service'
NT_OFFSET = 0x80


def make_pe(plus=False, sections=((0x400, 0x200), (0x600, 0x180)), symbols=0, tail=b'',
            certificate=False):
    """A minimal PE image: headers, section data filled with the section's
    number, an optional COFF symbol table with a string table, then `tail`."""
    optional_size = 240 if plus else 224
    ends = max(p + s for p, s in sections)
    symbol_pointer = ends if symbols else 0
    dos = bytearray(NT_OFFSET)
    dos[0:2] = b'MZ'
    struct.pack_into('<I', dos, 0x3C, NT_OFFSET)
    file_header = struct.pack('<4sHHIIIHH', b'PE\0\0', 0x8664 if plus else 0x14C,
                              len(sections), 0, symbol_pointer, symbols, optional_size, 0x22)
    optional = bytearray(optional_size)
    struct.pack_into('<H', optional, 0, 0x20B if plus else 0x10B)
    directories = 112 if plus else 96
    struct.pack_into('<I', optional, directories - 4, 16)
    if certificate:
        struct.pack_into('<II', optional, directories + 8 * 4, ends + 16, 32)
    table = b''
    for i, (pointer, size) in enumerate(sections):
        table += struct.pack('<8sIIIIIIHHI', b'.s%d' % i, size, 0x1000 * (i + 1), size,
                             pointer, 0, 0, 0, 0, 0x40000040)
    image = bytearray(dos + file_header + optional + table)
    for i, (pointer, size) in enumerate(sections):
        if len(image) < pointer:
            image += bytes(pointer - len(image))
        image[pointer:pointer + size] = bytes([0x11 * (i + 1)]) * size
    if symbols:
        strings = b'/4\0.debug_info\0'
        image += bytes(range(18)) * symbols + struct.pack('<I', 4 + len(strings)) + strings
    return bytes(image) + tail


def client_block(data, plus):
    """The block as the client reads it: from the last section header's end of
    raw data, up to the first NUL, at most 256 bytes."""
    nt = struct.unpack_from('<I', data, 0x3C)[0]
    count = struct.unpack_from('<H', data, nt + 6)[0]
    optional_size = struct.unpack_from('<H', data, nt + 20)[0]
    assert optional_size == (240 if plus else 224)
    last = nt + 24 + optional_size + 40 * (count - 1)
    size, pointer = struct.unpack_from('<II', data, last + 16)
    raw = data[pointer + size:pointer + size + 256]
    return raw.split(b'\0', 1)[0]


class ScriptRun:
    def __init__(self, test, data):
        self.dir = tempfile.mkdtemp(prefix='tail-block-')
        test.addCleanup(shutil.rmtree, self.dir)
        self.path = os.path.join(self.dir, 'client.exe')
        with open(self.path, 'wb') as f:
            f.write(data)

    def run(self, login=LOGIN, service=SERVICE):
        return subprocess.run([sys.executable, '-B', SCRIPT, self.path, login, service],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def data(self):
        with open(self.path, 'rb') as f:
            return f.read()


def expected_block(login=LOGIN, service=SERVICE):
    """The text and its NUL, padded to 64 bytes when shorter."""
    text = ('%s|%s' % (login, service)).encode()
    return text + bytes(max(1, 64 - len(text)))


def urls_of_length(total, service='http://x.example/help'):
    """A login URL with a campaign query and a service URL whose text,
    joined by '|', is total bytes long."""
    login = 'http://x.example/login?utm_campaign='
    login += 'c' * (total - len(login) - 1 - len(service))
    return login, service


class AppendTailBlockTest(unittest.TestCase):
    def test_block_follows_the_last_section_in_both_formats(self):
        for plus in (False, True):
            with self.subTest(plus=plus):
                original = make_pe(plus)
                run = ScriptRun(self, original)
                result = run.run()
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(run.data(), original + expected_block())
                self.assertEqual(client_block(run.data(), plus), ('%s|%s' % (LOGIN, SERVICE)).encode())

    def test_running_again_leaves_exactly_one_block(self):
        for plus in (False, True):
            with self.subTest(plus=plus):
                original = make_pe(plus)
                run = ScriptRun(self, original)
                run.run('http://old.example/login/with/a/longer/path', 'http://old/s')
                result = run.run()
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(run.data(), original + expected_block())
                once = run.data()
                run.run()
                self.assertEqual(run.data(), once)

    def test_whatever_followed_the_sections_is_replaced(self):
        cases = [('older block', b'http://a|http://b' + bytes(47)),
                 ('junk without NUL', b'\xff' * 300),
                 ('certificate-sized tail', b'\x30\x82' + bytes(510))]
        for name, tail in cases:
            with self.subTest(name):
                original = make_pe(tail=tail)
                run = ScriptRun(self, original)
                self.assertEqual(run.run().returncode, 0)
                self.assertEqual(run.data(), original[:len(original) - len(tail)] + expected_block())

    def test_symbol_table_moves_behind_the_block(self):
        for plus in (False, True):
            with self.subTest(plus=plus):
                original = make_pe(plus, symbols=3)
                end = 0x780
                run = ScriptRun(self, original)
                run.run()
                run.run()
                data = run.data()
                pointer, count = struct.unpack_from('<II', data, NT_OFFSET + 12)
                self.assertEqual((pointer, count), (end + 64, 3))
                self.assertEqual(data[end:end + 64], expected_block())
                self.assertEqual(data[pointer:], original[end:])
                self.assertEqual(data[:NT_OFFSET + 12], original[:NT_OFFSET + 12])
                self.assertEqual(data[NT_OFFSET + 20:end], original[NT_OFFSET + 20:end])

    def test_certificate_entry_is_cleared_with_the_certificate(self):
        for plus in (False, True):
            with self.subTest(plus=plus):
                run = ScriptRun(self, make_pe(plus, certificate=True, tail=bytes(48)))
                self.assertEqual(run.run().returncode, 0)
                entry = NT_OFFSET + 24 + (112 if plus else 96) + 8 * 4
                self.assertEqual(struct.unpack_from('<II', run.data(), entry), (0, 0))

    def test_refusals_leave_the_file_untouched(self):
        good = make_pe()
        no_pe = bytearray(good)
        no_pe[NT_OFFSET:NT_OFFSET + 4] = b'NE\0\0'
        no_sections = bytearray(good)
        struct.pack_into('<H', no_sections, NT_OFFSET + 6, 0)
        cases = [
            ('not an executable', b'#!/bin/sh\n' * 10, LOGIN, SERVICE, 'no MZ header'),
            ('no PE signature', bytes(no_pe), LOGIN, SERVICE, 'no PE signature'),
            ('no sections', bytes(no_sections), LOGIN, SERVICE, 'no sections'),
            ('last section without raw data', make_pe(sections=((0x400, 0x200), (0, 0))),
             LOGIN, SERVICE, 'no raw data'),
            ('last section not last in the file', make_pe(sections=((0x600, 0x200), (0x400, 0x200))),
             LOGIN, SERVICE, 'not the last in the file'),
            ('file shorter than its sections', good[:0x700], LOGIN, SERVICE, 'shorter'),
            ('empty login URL', good, '', SERVICE, 'login URL is empty'),
            ('empty service URL', good, LOGIN, '', 'service URL is empty'),
            ("'|' in a URL", good, 'http://a|b', SERVICE, "contains '|'"),
            ('blank in a URL', good, 'http://a b', SERVICE, 'printable ASCII'),
            ('non-ASCII URL', good, LOGIN, 'http://例え.jp', 'printable ASCII'),
            ('256-byte text', good, *urls_of_length(256), 'take 256 bytes, 1 more than the 255 the client reads'),
            ('much longer text', good, *urls_of_length(1000), 'take 1000 bytes'),
        ]
        for name, data, login, service, message in cases:
            with self.subTest(name):
                run = ScriptRun(self, data)
                result = run.run(login, service)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(run.data(), data)

    def test_nul_in_a_url_is_refused(self):
        # A command line cannot carry a NUL, so ask the block maker directly.
        spec = importlib.util.spec_from_file_location('append_tail_block', SCRIPT)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        with self.assertRaisesRegex(module.TailBlockError, 'NUL'):
            module.make_block(LOGIN, 'http://a\0b')

    def test_texts_up_to_255_bytes_fit_whole(self):
        for total in (63, 64, 97, 140, 254, 255):
            for plus in (False, True):
                with self.subTest(total=total, plus=plus):
                    login, service = urls_of_length(total)
                    original = make_pe(plus)
                    run = ScriptRun(self, original)
                    result = run.run(login, service)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    block = run.data()[len(original):]
                    self.assertEqual(len(block), max(64, total + 1))
                    self.assertEqual(block, expected_block(login, service))
                    self.assertEqual(client_block(run.data(), plus), ('%s|%s' % (login, service)).encode())

    def test_symbol_table_moves_behind_a_long_block(self):
        login, service = urls_of_length(200)
        original = make_pe(symbols=2)
        end = 0x780
        run = ScriptRun(self, original)
        run.run()
        self.assertEqual(run.run(login, service).returncode, 0)
        data = run.data()
        pointer, count = struct.unpack_from('<II', data, NT_OFFSET + 12)
        self.assertEqual((pointer, count), (end + 201, 2))
        self.assertEqual(data[end:end + 201], expected_block(login, service))
        self.assertEqual(data[pointer:], original[end:])

    @unittest.skipUnless(os.environ.get('VELMORA_TEST_EXE'), 'no linked executable given')
    def test_real_executable(self):
        with open(os.environ['VELMORA_TEST_EXE'], 'rb') as f:
            original = f.read()
        plus = struct.unpack_from('<H', original, struct.unpack_from('<I', original, 0x3C)[0] + 24)[0] == 0x20B
        run = ScriptRun(self, original)
        for login, service in (('http://x/first', 'http://x/s'), (LOGIN, SERVICE)):
            result = run.run(login, service)
            self.assertEqual(result.returncode, 0, result.stderr)
        data = run.data()
        self.assertEqual(client_block(data, plus), ('%s|%s' % (LOGIN, SERVICE)).encode())
        self.assertEqual(data.count(expected_block()), 1)
        self.assertNotIn(b'http://x/first', data)


if __name__ == '__main__':
    unittest.main()
