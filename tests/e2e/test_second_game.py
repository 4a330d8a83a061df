"""A second game made by clientkit from the built client, as a publisher
would make it: another name, titles, login picture and size, button places,
pages, keyword and icon. Under Wine on the headless display, it shows its
own login window, hands over on its own keyword only, and runs beside
Velmora.

Runs under scripts/with-wine.sh like the client's own end-to-end tests,
whose helpers it uses. Every case ends the client processes it started, by
their process id."""
import os
import shutil
import struct
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tools", "skinshot"))
import png_pixels  # noqa: E402
from test_client import (CENTRING_SLACK, TRAY_PROGRAM, TRAY_TITLE, ClientCase, Window, exe,  # noqa: E402
                         screen_size, screenshot, tray_shown, wait_for, xdotool)

OUT = os.environ["VELMORA_SECOND_GAME_OUT"]
FOLDER = os.path.join(OUT, "tidewatch")

NAME = "Tidewatch"
LOGIN_TITLE = "Tidewatch"
GAME_TITLE = "Tidewatch Online"
KEYWORD = "play=tidewatch"
LOGIN_SIZE = (800, 450)
WEB_RECT = (40, 100, 440, 400)
MINI_RECT = (700, 20, 725, 45)
CLOSE_RECT = (740, 20, 765, 45)
SERVICE_PAGE = "http://127.0.0.1:8470/service"
# Velmora's own game address: the second game must not take it for its game.
LOGIN_PAGE = "http://127.0.0.1:8470/?client=pc"
# Its own game address as its login page: its first navigation hands over,
# as the player's login would.
PLAY_AT_START_PAGE = "http://127.0.0.1:8470/tide?" + KEYWORD

SETTINGS = """<?xml version="1.0" encoding="utf-8"?>
<microClient>
  <loginFrameSize value="%d,%d"/>
  <loginWebRect value="%d,%d,%d,%d"/>
  <miniRect value="%d,%d,%d,%d"/>
  <closeRect value="%d,%d,%d,%d"/>
  <playGamekeyWord value="%s"/>
  <clientName value="%s"/>
  <loginTitle value="%s"/>
  <gameTitle value="%s"/>
</microClient>
""" % (LOGIN_SIZE + WEB_RECT + MINI_RECT + CLOSE_RECT + (KEYWORD, NAME, LOGIN_TITLE, GAME_TITLE))

CHANNEL_TOLERANCE = 24
MAX_DIFFERING = 0.02
# Long enough for the login page's first navigation, which would hand over.
NAVIGATION_SECONDS = 4


def login_pixel(x, y):
    """The second game's login picture: a sea-green gradient under a band
    of sand, unlike Velmora's night sky everywhere."""
    if 330 <= y < 360:
        return (226, 196, 120, 255)
    return (20, 90 + x * 60 // LOGIN_SIZE[0], 110 + y * 60 // LOGIN_SIZE[1], 255)


ICON_COLOUR = (240, 128, 32)


def icon_image(size):
    """A 32-bit icon image: an orange disc on transparency, bottom row
    first, with its all-zero AND mask."""
    rows = []
    centre = (size - 1) / 2.0
    for y in reversed(range(size)):
        row = b""
        for x in range(size):
            inside = (x - centre) ** 2 + (y - centre) ** 2 <= (size / 2.0 - 1) ** 2
            row += bytes(ICON_COLOUR[::-1] + (255,)) if inside else bytes(4)
        rows.append(row)
    mask = bytes(((size + 31) // 32 * 4) * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask


def write_icon(path, sizes):
    images = [icon_image(size) for size in sizes]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(sizes, images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(directory + b"".join(images))


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def clientkit(*arguments):
    command = [os.environ["VELMORA_WINE_RUN"], os.environ["VELMORA_CLIENTKIT"]] + list(arguments)
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError("clientkit %s: %d\n%s%s" % (arguments[0], result.returncode,
                                                         result.stdout, result.stderr))
    return result.stdout


def set_pages(login_page):
    with open(os.path.join(FOLDER, "client.txt"), "w", newline="\r\n") as f:
        f.write("loginPage = %s\nservicePage = %s\n" % (login_page, SERVICE_PAGE))


def make_second_game():
    """The folder from the built client, changed into the second game, its
    preview pictures, and two builds of it: one whose login page is
    Velmora's game address, one whose login page is its own."""
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    clientkit("init", windows_path(FOLDER), "--from", windows_path(exe("VELMORA_EXE")))
    with open(os.path.join(FOLDER, "settings.xml"), "w", newline="\r\n") as f:
        f.write(SETTINGS)
    width, height = LOGIN_SIZE
    png_pixels.write_png(os.path.join(FOLDER, "loginBg.png"), width, height,
                         [[login_pixel(x, y) for x in range(width)] for y in range(height)])
    write_icon(os.path.join(FOLDER, "icon.ico"), (16, 32, 48))
    set_pages(LOGIN_PAGE)
    report = clientkit("check", windows_path(FOLDER))
    if " 0 errors" not in report:
        raise AssertionError(report)
    # Pictures of its windows to look at, as the publisher would before
    # building.
    clientkit("preview", windows_path(FOLDER), windows_path(os.path.join(OUT, "preview")))
    clients = {}
    for name, page in (("tidewatch.exe", LOGIN_PAGE), ("tidewatch-play.exe", PLAY_AT_START_PAGE)):
        set_pages(page)
        clients[name] = os.path.join(OUT, name)
        clientkit("build", windows_path(exe("VELMORA_EXE")), windows_path(FOLDER), windows_path(clients[name]))
    return clients


CLIENTS = {}


def setUpModule():
    CLIENTS.update(make_second_game())


def centre_of(rect):
    left, top, right, bottom = rect
    return ((left + right) // 2, (top + bottom) // 2)


def differing_share(shot, origin, points):
    _, _, rows = shot
    differing = 0
    for x, y in points:
        actual = rows[origin[1] + y][origin[0] + x]
        if any(abs(a - e) > CHANNEL_TOLERANCE for a, e in zip(actual[:3], login_pixel(x, y)[:3])):
            differing += 1
    return differing / len(points)


def face_points():
    """Points of the login picture that neither the login page nor a
    button covers."""
    left, top, right, bottom = WEB_RECT
    points = []
    for y in range(5, LOGIN_SIZE[1] - 5, 9):
        for x in range(5, LOGIN_SIZE[0] - 5, 11):
            if left - 3 <= x < right + 3 and top - 3 <= y < bottom + 3:
                continue
            if y < 60 and x >= 690:
                continue
            points.append((x, y))
    return points


class SecondGameLoginTests(ClientCase):
    def start_second_login(self, name="tidewatch.exe"):
        client = self.start(CLIENTS[name])
        login = client.window(LOGIN_TITLE)
        wait_for("the layered login window", login.layered, 40)
        web = client.window("TamoWindow")
        wait_for("the login web window over the login window",
                 lambda: self.at_offset(login, web), 10)
        return client, login, web

    @staticmethod
    def at_offset(login, web):
        login_rect, web_rect = login.rect(), web.rect()
        return (login_rect and web_rect
                and (web_rect[0] - login_rect[0], web_rect[1] - login_rect[1]) == WEB_RECT[:2])

    def test_its_login_window_has_its_size_picture_title_and_buttons(self):
        client, login, web = self.start_second_login()
        x, y, width, height = login.rect()
        self.assertEqual((width, height), LOGIN_SIZE)
        screen_width, screen_height = screen_size()
        self.assertLessEqual(abs(x - (screen_width - width) // 2), CENTRING_SLACK)
        self.assertLessEqual(abs(y - (screen_height - height) // 2), CENTRING_SLACK)
        left, top, right, bottom = WEB_RECT
        self.assertEqual(web.rect(), (x + left, y + top, right - left, bottom - top))

        # Its login page holds Velmora's keyword, not its own: no hand-over.
        time.sleep(NAVIGATION_SECONDS)
        self.assertTrue(login.viewable())
        self.assertEqual(client.find(GAME_TITLE), [])
        shot = screenshot("second-game-login")
        self.assertLessEqual(differing_share(shot, (x, y), face_points()), MAX_DIFFERING)

        # The close button is where its settings put it.
        self.click_until(login, centre_of(CLOSE_RECT), "end of the client",
                         lambda: not client.running())
        self.assertEqual(client.exit_code(), 0)

    def test_it_runs_beside_velmora(self):
        velmora, _, _ = self.start_login(exe("VELMORA_EXE"))
        second, _, _ = self.start_second_login()
        for client in (velmora, second):
            self.assertEqual(client.find("提示"), [])
            self.assertTrue(client.running())
        self.assertTrue(velmora.find("Velmora"))
        self.assertTrue(second.find(LOGIN_TITLE))


class SecondGameHandOverTests(ClientCase):
    def test_it_hands_over_on_its_own_keyword_beside_velmoras_game(self):
        velmora = self.start(exe("VELMORA_GAME_AT_START_EXE"))
        velmora_game = velmora.window("korvane")
        second = self.start(CLIENTS["tidewatch-play.exe"])
        game = second.window(GAME_TITLE)
        full = (0, 0) + screen_size()
        wait_for("its maximised game window", lambda: game.rect() == full, 10)
        for title in (LOGIN_TITLE, "TamoWindow"):
            with self.subTest(window=title):
                self.assertIsNotNone(Window(title, second.program).placed())
                self.assertFalse(Window(title, second.program).viewable())
        wait_for("the tray icon", tray_shown, 10)
        screenshot("second-game-beside-velmora")
        self.assertTrue(velmora_game.viewable())
        # Both icons in the tray, its own among them: the game windows cover
        # the tray window, which a panel would show.
        tray = Window(TRAY_TITLE, TRAY_PROGRAM)
        xdotool("windowraise", tray.shown()[0].wid)
        time.sleep(0.5)
        x, y, width, height = tray.rect()
        _, _, rows = screenshot("second-game-tray")
        orange = [(px, py) for py in range(y, y + height) for px in range(x, x + width)
                  if all(abs(a - e) <= CHANNEL_TOLERANCE for a, e in zip(rows[py][px][:3], ICON_COLOUR))]
        self.assertGreater(len(orange), 20, "its icon is not in the tray")
        for client in (velmora, second):
            self.assertEqual(client.find("提示"), [])
            self.assertTrue(client.running())


if __name__ == "__main__":
    unittest.main()
