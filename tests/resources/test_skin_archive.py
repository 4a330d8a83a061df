#!/usr/bin/env python3
"""Checks the packed skin archive (VELMORA_SKIN_ARCHIVE) and the settings
document against what the client's readers and windows rely on: the member
set and its format, picture formats and sizes, the control names the windows
look up, and pictures and source rectangles that the skin documents name."""

import io
import os
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ET
import zipfile
import zlib

sys.dont_write_bytecode = True

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SETTINGS = os.path.join(ROOT, 'resources', 'settings.xml')

PICTURES = {
    'loginBg.png': (1024, 545),
    'minimize_n.png': (31, 32), 'minimize_h.png': (31, 32), 'minimize_p.png': (31, 32),
    'close_n.png': (41, 42), 'close_h.png': (41, 42), 'close_p.png': (41, 42),
    'PlayGameBg.png': (126, 101),
    'kefubtn.png': (81, 27), 'refreshbtn.png': (81, 27), 'minibtn.png': (81, 27),
    'maxbtn.png': (81, 27), 'restorebtn.png': (81, 27), 'closebtn.png': (81, 27),
}
TITLE_BUTTONS = ('kefubtn.png', 'refreshbtn.png', 'minibtn.png', 'maxbtn.png', 'restorebtn.png',
                 'closebtn.png')
DOCUMENTS = ('login.xml', 'loginWebWnd.xml', 'playGameWindow.xml')
LOOKED_UP = {
    'login.xml': {'minbtn', 'closebtn'},
    'loginWebWnd.xml': {'WebBrowser'},
    'playGameWindow.xml': {'WebBrowser', 'maxbtn', 'restorebtn', 'logo', 'titelLabel',
                           'kefubtn', 'refreshbtn', 'minbtn', 'closebtn'},
}
CLASSES = {'Container', 'VerticalLayout', 'HorizontalLayout', 'Label', 'Button', 'WebBrowser'}
IMAGE_ATTRIBUTES = {'bkimage', 'normalimage', 'hotimage', 'pushedimage'}
MAGENTA = (255, 0, 255, 255)


def decode_png(data):
    """(width, height, bit depth, colour type, rows of RGBA tuples) of an
    8-bit RGBA PNG; other formats return no rows."""
    width, height, depth, colour = struct.unpack('>IIBB', data[16:26])
    if (depth, colour) != (8, 6):
        return width, height, depth, colour, None
    pos, idat = 8, b''
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        if tag == b'IDAT':
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = prev[i], (prev[i - 4] if i >= 4 else 0)
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return width, height, depth, colour, rows


def descriptor_pairs(text):
    """key='value' pairs of an image descriptor; a bare name gives file=name."""
    pairs = dict(re.findall(r"(\w+)='([^']*)'", text))
    return pairs if pairs else {'file': text}


def numbers(text):
    return [int(n) for n in text.split(',')]


class SkinArchiveTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        path = os.environ.get('VELMORA_SKIN_ARCHIVE')
        if not path:
            raise unittest.SkipTest('VELMORA_SKIN_ARCHIVE is not set')
        with open(path, 'rb') as f:
            cls.archive = zipfile.ZipFile(io.BytesIO(f.read()))
        cls.pictures = {name: decode_png(cls.archive.read(name))
                        for name in PICTURES if name in cls.archive.namelist()}

    def test_seventeen_flat_deflate_members(self):
        infos = self.archive.infolist()
        self.assertEqual(sorted(i.filename for i in infos), sorted(set(DOCUMENTS) | set(PICTURES)))
        for info in infos:
            with self.subTest(info.filename):
                self.assertNotIn('/', info.filename)
                self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)
        self.assertIsNone(self.archive.testzip())

    def test_pictures_are_8_bit_rgba_of_their_sizes(self):
        for name, size in PICTURES.items():
            with self.subTest(name):
                width, height, depth, colour, rows = self.pictures[name]
                self.assertEqual((width, height), size)
                self.assertEqual((depth, colour), (8, 6))

    def test_masked_backgrounds_are_magenta_outside_their_shape(self):
        cases = [('loginBg.png', [(0, 0), (1023, 0), (0, 544), (1023, 544), (200, 20)],
                  [(577, 314), (100, 400), (577, 30), (950, 300)]),
                 ('PlayGameBg.png', [(0, 0), (125, 0), (0, 100), (125, 100)],
                  [(63, 16), (63, 60), (5, 50)])]
        for name, outside, inside in cases:
            rows = self.pictures[name][4]
            with self.subTest(name):
                for x, y in outside:
                    self.assertEqual(rows[y][x], MAGENTA, (x, y))
                for x, y in inside:
                    self.assertEqual(rows[y][x][3], 255, (x, y))
                    self.assertNotEqual(rows[y][x], MAGENTA, (x, y))

    def test_button_faces_differ_from_state_to_state(self):
        for name in TITLE_BUTTONS:
            rows = self.pictures[name][4]
            faces = [tuple(tuple(row[27 * k:27 * (k + 1)]) for row in rows) for k in range(3)]
            with self.subTest(name):
                self.assertEqual(len(set(faces)), 3)

    def test_title_buttons_differ_from_each_other_in_every_state(self):
        for k in range(3):
            faces = {name: tuple(tuple(row[27 * k:27 * (k + 1)]) for row in self.pictures[name][4])
                     for name in TITLE_BUTTONS}
            with self.subTest(state=k):
                self.assertEqual(len(set(faces.values())), len(TITLE_BUTTONS))

    def test_restore_and_maximise_buttons_show_their_own_pictures(self):
        root = ET.fromstring(self.archive.read('playGameWindow.xml'))
        buttons = {e.get('name'): e for e in root.iter('Button')}
        for name, picture in (('restorebtn', 'restorebtn.png'), ('maxbtn', 'maxbtn.png')):
            for attribute in ('normalimage', 'hotimage', 'pushedimage'):
                with self.subTest(button=name, attribute=attribute):
                    self.assertEqual(descriptor_pairs(buttons[name].get(attribute))['file'], picture)

    def test_documents_use_known_classes_and_the_names_the_windows_look_up(self):
        for name in DOCUMENTS:
            with self.subTest(name):
                root = ET.fromstring(self.archive.read(name))
                self.assertEqual(root.tag, 'Window')
                controls = [e for e in root.iter() if e is not root and e.tag != 'Font']
                self.assertEqual({e.tag for e in controls} - CLASSES, set())
                names = [e.get('name') for e in controls if e.get('name')]
                self.assertEqual(len(names), len(set(names)))
                self.assertLessEqual(LOOKED_UP[name], set(names))

    def test_game_window_document_starts_with_a_byte_order_mark(self):
        self.assertTrue(self.archive.read('playGameWindow.xml').startswith(b'\xef\xbb\xbf'))

    def test_descriptors_name_members_and_rectangles_inside_them(self):
        for name in DOCUMENTS:
            root = ET.fromstring(self.archive.read(name))
            for element in root.iter():
                for attribute in IMAGE_ATTRIBUTES & set(element.attrib):
                    descriptor = element.get(attribute)
                    with self.subTest(document=name, control=element.get('name'), descriptor=descriptor):
                        pairs = descriptor_pairs(descriptor)
                        self.assertIn(pairs['file'], PICTURES)
                        width, height = PICTURES[pairs['file']]
                        if 'source' in pairs:
                            left, top, right, bottom = numbers(pairs['source'])
                            self.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height)
                        if 'corner' in pairs:
                            left, top, right, bottom = numbers(pairs['corner'])
                            self.assertTrue(left + right < width and top + bottom < height)
                        if 'mask' in pairs:
                            self.assertEqual(pairs['mask'].lower(), '0xffff00ff')


class SettingsDocumentTest(unittest.TestCase):
    def setUp(self):
        root = ET.parse(SETTINGS).getroot()
        self.assertEqual(root.tag, 'microClient')
        self.values = {}
        for element in root:
            self.assertEqual(list(element.attrib)[:1], ['value'], element.tag)
            self.values[element.tag] = element.get('value')

    def test_every_setting_is_present(self):
        self.assertEqual(set(self.values), {'loginFrameSize', 'loginWebRect', 'miniRect', 'closeRect',
                                            'loginURL', 'playGamekeyWord', 'clientName'})
        self.assertRegex(self.values['loginURL'], r'^http://127\.0\.0\.1(:\d+)?/')

    def test_rectangles_fit_the_login_picture_and_do_not_overlap(self):
        width, height = numbers(self.values['loginFrameSize'])
        self.assertEqual((width, height), PICTURES['loginBg.png'])
        rects = {k: numbers(self.values[k]) for k in ('loginWebRect', 'miniRect', 'closeRect')}
        for name, (left, top, right, bottom) in rects.items():
            with self.subTest(name):
                self.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height)
        names = sorted(rects)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (al, at, ar, ab), (bl, bt, br, bb) = rects[a], rects[b]
                with self.subTest(a=a, b=b):
                    self.assertTrue(ar <= bl or br <= al or ab <= bt or bb <= at)


if __name__ == '__main__':
    unittest.main()
