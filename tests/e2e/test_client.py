"""The built client under Wine on the headless display, used as a person
would: its windows are found by title, looked at in screenshots and handled
with the mouse and keyboard through xdotool.

Runs under scripts/with-wine.sh (DISPLAY, WINEPREFIX, the Wine loader WINE
and a running wineserver come from there). Every case ends the client processes it
started, by their process id."""
import http.server
import os
import re
import shutil
import subprocess
import sys
import threading
import time
import unittest

SKINSHOT_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "skinshot")
sys.path.insert(0, SKINSHOT_TESTS)
import png_pixels  # noqa: E402

WINE = os.environ["WINE"]
REFERENCE_LOGIN = os.path.join(SKINSHOT_TESTS, "reference", "login.png")
SCREEN_OUT = os.environ.get("VELMORA_E2E_OUT", "/tmp")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PORTAL_PAGES = os.path.join(ROOT, "demo", "portal")
TAIL_BLOCK_SCRIPT = os.path.join(ROOT, "scripts", "append-tail-block.py")

LOGIN_SIZE = (1024, 545)
WEB_OFFSET = (292, 139)
WEB_SIZE = (570, 350)
MINI_RECT = (827, 86, 852, 111)
CLOSE_RECT = (857, 86, 882, 111)
# A point of the login picture's opaque face, away from both buttons and
# from the login web window: pressing there drags the window.
FACE_POINT = (150, 300)

GAME_TITLE = "korvane"
# The game window's size before the hand-over maximises it.
GAME_RESTORED_SIZE = (1286, 768)
# The title bar's buttons are 27 pixels wide and end at the window's right
# edge: the close button last, the restore or maximise button before it.
# Centres as (distance from the right edge, y).
GAME_CLOSE_POINT = (14, 13)
GAME_RESTORE_POINT = (41, 13)
GAME_MINIMISE_POINT = (68, 13)
BOX_TITLE = "提示"
# Without a tray manager on the display, Wine's explorer shows the
# notification-area icons in a small window of its own, and hides that
# window while no icon is left.
TRAY_TITLE = "Wine System Tray"
TRAY_PROGRAM = "explorer.exe"
# The first icon's centre in that window, below the window's caption.
TRAY_ICON_POINT = (13, 32)

STARTUP_SECONDS = 40
# Until its first paint the login window has neither its buttons laid out
# (a click there finds no control) nor its final X window: Wine draws
# a per-pixel alpha window into an X window of a 32-bit visual and replaces
# the one the window was first shown in, and clicks that reached that one
# are lost. Cases wait for the layered window before they click, after which
# no click has been seen to go astray; the repeats remain as a margin for
# that first moment only, in which no one on Windows clicks. The tray
# window, raised from under the game window just before, gets the same margin.
CLICK_ATTEMPTS = 4
CENTRING_SLACK = 2
CHANNEL_TOLERANCE = 24
MAX_DIFFERING = 0.02


def exe(variable):
    return os.environ[variable]


def run(*command):
    return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                          encoding="utf-8", errors="replace", timeout=30).stdout


def xdotool(*args):
    return run("xdotool", *args)


# A window without a name (a popup menu) has the title None.
TREE_LINE = re.compile(r'^\s+(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \("([^"]*)" ')


class XWindow:
    """One top-level X window: its id, title and the executable that Wine
    names its class after."""

    def __init__(self, wid, title, program):
        self.wid, self.title, self.program = wid, title, program

    def info(self):
        return run("xwininfo", "-id", self.wid)

    def viewable(self):
        return "Map State: IsViewable" in self.info()

    def rect(self):
        """(x, y, width, height) on the screen, None once the window is gone."""
        info = self.info()
        fields = [re.search(name + r":\s+(-?\d+)", info) for name in
                  ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return None if None in fields else tuple(int(field.group(1)) for field in fields)


def top_level_windows():
    return [XWindow(*match.groups()) for match in
            map(TREE_LINE.match, run("xwininfo", "-root", "-children").splitlines()) if match]


def wait_for(what, predicate, seconds):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


class Window:
    """A client window, found by its title and executable. Wine may replace
    the X window behind a client window (it does when the window turns
    layered), so every question looks the window up again."""

    def __init__(self, title, program):
        self.title, self.program = title, program

    def shown(self):
        return [window for window in top_level_windows()
                if window.title == self.title and window.program == self.program
                and window.viewable()]

    def viewable(self):
        return bool(self.shown())

    def layered(self):
        """Shown with the 32-bit visual of a per-pixel alpha window."""
        return any("Depth: 32" in window.info() for window in self.shown())

    def placed(self):
        """(x, y, width, height) of the window, shown or not."""
        for window in top_level_windows():
            if window.title == self.title and window.program == self.program:
                return window.rect()
        return None

    def rect(self):
        """(x, y, width, height) of the shown window, None when none is shown."""
        for window in self.shown():
            rect = window.rect()
            if rect:
                return rect
        return None


class Client:
    """One started copy of a client executable. A second copy of the same
    file has windows of the same program; the caller tells them apart."""

    def __init__(self, path):
        self.program = os.path.basename(path)
        self.process = subprocess.Popen([WINE, path], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def find(self, title):
        """The shown windows of this program with exactly this title."""
        return Window(title, self.program).shown()

    def window(self, title, seconds=STARTUP_SECONDS):
        window = Window(title, self.program)
        wait_for("a window titled " + title, window.viewable, seconds)
        return window

    def exit_code(self, seconds=20):
        return self.process.wait(timeout=seconds)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()


class ClientCase(unittest.TestCase):
    """Starts clients on request and ends whichever still run afterwards."""

    def setUp(self):
        self.clients = []
        # The pointer starts away from every control of the login window.
        xdotool("mousemove", "0", "0")

    def tearDown(self):
        for client in self.clients:
            client.stop()
        # The next case must not find windows of an ended copy.
        programs = {client.program for client in self.clients}
        wait_for("the windows of the ended clients to go",
                 lambda: not any(window.program in programs for window in top_level_windows()), 10)

    def start(self, path):
        client = Client(path)
        self.clients.append(client)
        return client

    @staticmethod
    def end(client):
        """Stops a client and waits for its windows to go, so that the next
        copy started in the same case does not find them."""
        client.stop()
        wait_for("the windows of the ended client to go",
                 lambda: not any(window.program == client.program for window in top_level_windows()),
                 10)

    def start_login(self, path):
        """A client whose login window and login web window are shown."""
        client = self.start(path)
        login = client.window("Velmora")
        # Wine replaces the login window's first X window when it turns layered.
        wait_for("the layered login window", login.layered, STARTUP_SECONDS)
        web = client.window("TamoWindow")
        # The web window is placed over the login window once that is centred.
        wait_for("the login web window over the login window",
                 lambda: self.web_at_offset(login, web), 10)
        return client, login, web

    @staticmethod
    def web_at_offset(login, web):
        login_rect, web_rect = login.rect(), web.rect()
        return (login_rect and web_rect
                and (web_rect[0] - login_rect[0], web_rect[1] - login_rect[1]) == WEB_OFFSET)

    def assert_web_over_login(self, login, web):
        lx, ly, _, _ = login.rect()
        self.assertEqual(web.rect(), (lx + WEB_OFFSET[0], ly + WEB_OFFSET[1]) + WEB_SIZE)

    @staticmethod
    def click(window, point, button="1"):
        """Moves the mouse to point (window coordinates), then clicks."""
        x, y, _, _ = wait_for("the window shown", window.rect, 10)
        xdotool("mousemove", str(x + point[0]), str(y + point[1]))
        time.sleep(0.3)
        xdotool("click", button)

    def click_until(self, window, point, what, done, button="1"):
        """Clicks point (window coordinates) of a window that may have just
        been replaced or raised until done() holds, at most CLICK_ATTEMPTS
        times."""
        for _ in range(CLICK_ATTEMPTS):
            self.click(window, point, button)
            try:
                return wait_for(what, done, 2)
            except AssertionError:
                continue
        raise AssertionError("%d clicks brought no %s" % (CLICK_ATTEMPTS, what))


def screen_size():
    # Wine reserves nothing of a display without a window manager or panel:
    # the work area is the whole screen.
    info = run("xwininfo", "-root")
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
            int(re.search(r"Height:\s+(\d+)", info).group(1)))


def screenshot(name):
    path = os.path.join(SCREEN_OUT, name + ".png")
    os.makedirs(SCREEN_OUT, exist_ok=True)
    run("import", "-window", "root", "PNG24:" + path)
    return png_pixels.read_png(path)


def differing_share(shot, origin, reference, rect):
    """Share of the opaque reference pixels inside rect (login window
    coordinates) that the screen shows in another colour."""
    _, _, shot_rows = shot
    _, _, reference_rows = reference
    left, top, right, bottom = rect
    compared = differing = 0
    for y in range(top, bottom):
        for x in range(left, right):
            expected = reference_rows[y][x]
            if expected[3] != 255:
                continue
            actual = shot_rows[origin[1] + y][origin[0] + x]
            compared += 1
            if any(abs(a - e) > CHANNEL_TOLERANCE for a, e in zip(actual[:3], expected[:3])):
                differing += 1
    return differing / compared if compared else 1.0


class LoginWindowTests(ClientCase):
    def test_login_window_is_centred_with_its_web_window_over_its_face(self):
        _, login, web = self.start_login(exe("VELMORA_EXE"))
        x, y, width, height = login.rect()
        self.assertEqual((width, height), LOGIN_SIZE)
        screen_width, screen_height = screen_size()
        self.assertLessEqual(abs(x - (screen_width - width) // 2), CENTRING_SLACK)
        self.assertLessEqual(abs(y - (screen_height - height) // 2), CENTRING_SLACK)
        self.assert_web_over_login(login, web)

    def test_buttons_are_drawn_where_the_settings_put_them(self):
        _, login, _ = self.start_login(exe("VELMORA_EXE"))
        time.sleep(1)
        shot = screenshot("login-buttons")
        reference = png_pixels.read_png(REFERENCE_LOGIN)
        origin = login.rect()[:2]
        for name, rect in (("minimise", MINI_RECT), ("close", CLOSE_RECT)):
            with self.subTest(button=name):
                self.assertLessEqual(differing_share(shot, origin, reference, rect), MAX_DIFFERING)

    def drag_face(self, login, web, shift):
        """Drags the login window by its face and waits for both windows
        to arrive."""
        x, y, _, _ = login.rect()
        start = (x + FACE_POINT[0], y + FACE_POINT[1])
        xdotool("mousemove", str(start[0]), str(start[1]))
        time.sleep(0.3)
        xdotool("mousedown", "1")
        for step in range(1, 11):
            xdotool("mousemove", str(start[0] + shift[0] * step // 10),
                    str(start[1] + shift[1] * step // 10))
            time.sleep(0.05)
        xdotool("mouseup", "1")
        wait_for("the login window at its new place",
                 lambda: (login.rect() or ())[:2] == (x + shift[0], y + shift[1]), 10)
        wait_for("the login web window following it", lambda: self.web_at_offset(login, web), 10)

    def test_dragging_the_face_moves_both_windows(self):
        _, login, web = self.start_login(exe("VELMORA_EXE"))
        self.drag_face(login, web, (-120, -90))
        self.assert_web_over_login(login, web)

    def test_minimise_hides_both_login_windows(self):
        client, login, web = self.start_login(exe("VELMORA_EXE"))
        self.click_until(login, button_centre(MINI_RECT), "the login web window hidden",
                         lambda: not web.viewable())
        # Wine, placing its windows itself, keeps the X window of an iconic
        # window mapped, shrunk to the icon size in the screen's bottom-left
        # corner; the web window has followed it there.
        x, y, _, _ = wait_for("the iconic login window", lambda: iconic_rect(login), 10)
        self.assertEqual(web.placed()[:2], (x + WEB_OFFSET[0], y + WEB_OFFSET[1]))
        self.assertTrue(client.running())

    def press_on_login(self, key):
        client, login, web = self.start_login(exe("VELMORA_EXE"))
        # The login page has the keyboard at start; a click on the picture
        # gives it to the login window, as a player would.
        self.click(login, FACE_POINT)
        time.sleep(0.5)
        xdotool("key", key)
        time.sleep(1.5)
        self.assertTrue(client.running())
        self.assertEqual(login.rect()[2:], LOGIN_SIZE)
        self.assertTrue(web.viewable())

    def test_escape_leaves_the_login_window_alone(self):
        self.press_on_login("Escape")

    def test_return_leaves_the_login_window_alone(self):
        self.press_on_login("Return")

    def test_keys_in_the_login_page_keep_it(self):
        # The login page has the keyboard at start and again after every
        # drag of the login window: the keys reach the login web window.
        for key in ("Escape", "Return"):
            with self.subTest(key=key):
                client, login, web = self.start_login(exe("VELMORA_EXE"))
                try:
                    for moment in ("at start", "after a drag"):
                        if moment == "after a drag":
                            self.drag_face(login, web, (-100, -80))
                        xdotool("key", key)
                        time.sleep(1.5)
                        self.assertTrue(client.running(), moment)
                        self.assertTrue(web.viewable(), moment)
                        self.assert_web_over_login(login, web)
                finally:
                    self.end(client)

    def test_close_ends_the_client_and_frees_its_name(self):
        client, login, _ = self.start_login(exe("VELMORA_EXE"))
        self.click_until(login, button_centre(CLOSE_RECT), "end of the client",
                         lambda: not client.running())
        self.assertEqual(client.exit_code(), 0)
        again = self.start(exe("VELMORA_EXE"))
        again.window("Velmora")
        self.assertEqual(again.find("提示"), [])


def iconic_rect(window):
    """The window's rectangle once it is shown as an icon in the screen's
    bottom-left corner, None before."""
    rect = window.rect()
    if not rect or rect[2:] == LOGIN_SIZE:
        return None
    x, y, _, height = rect
    return rect if x == 0 and y + height == screen_size()[1] else None


def button_centre(rect):
    left, top, right, bottom = rect
    return ((left + right) // 2, (top + bottom) // 2)


def tray_shown():
    return Window(TRAY_TITLE, TRAY_PROGRAM).viewable()


def popup_menu(program):
    """The (x, y, width, height) of a shown nameless window of program
    larger than a pixel, None when there is none."""
    for window in top_level_windows():
        if window.title is None and window.program == program and window.viewable():
            rect = window.rect()
            if rect and rect[2:] > (1, 1):
                return rect
    return None


class GameWindowTests(ClientCase):
    """A client whose login page already is the game's address hands over
    at its first navigation, as it would once the player logs in."""

    def start_game(self):
        client = self.start(exe("VELMORA_GAME_AT_START_EXE"))
        game = client.window(GAME_TITLE)
        full = (0, 0) + screen_size()
        wait_for("the maximised game window", lambda: game.rect() == full, 10)
        return client, game

    def click_game_button(self, game, point, what, done):
        """One click: the game window is never replaced behind our back."""
        _, _, width, _ = game.rect()
        self.click(game, (width - point[0], point[1]))
        wait_for(what, done, 10)

    def alt_f4_to_game(self, client, game):
        """Alt+F4 to the game window. On a busy machine Wine can take the
        keys before the focus has moved to the window, and they go nowhere:
        they are sent again while no question has come."""
        for attempt in range(3):
            xdotool("windowfocus", "--sync", game.shown()[0].wid)
            xdotool("key", "alt+F4")
            try:
                wait_for("the question", lambda: client.find(BOX_TITLE), 5)
                return
            except AssertionError:
                if attempt == 2:
                    raise

    def answer(self, client, key, shot=None):
        """Answers the exit question with key; photographs it first when
        shot names a picture."""
        box = client.window(BOX_TITLE, 10)
        self.assertEqual(len(client.find(BOX_TITLE)), 1)
        if shot:
            time.sleep(0.5)
            screenshot(shot)
        xdotool("windowfocus", "--sync", box.shown()[0].wid)
        xdotool("key", key)
        wait_for("the question to go", lambda: not box.viewable(), 10)

    def tray_menu_entry(self, client, share):
        """Opens the tray menu and clicks the entry at share of its height."""
        tray = Window(TRAY_TITLE, TRAY_PROGRAM)
        # A panel would show the tray window; here the game window covers it.
        xdotool("windowraise", tray.shown()[0].wid)
        x, y, width, height = self.click_until(tray, TRAY_ICON_POINT, "the tray menu",
                                               lambda: popup_menu(client.program), "3")
        xdotool("mousemove", str(x + width // 2), str(y + int(height * share)))
        time.sleep(0.3)
        xdotool("click", "1")

    def quit_from_tray_menu(self, client):
        # Two entries of equal height: "退出游戏" is the lower one.
        self.tray_menu_entry(client, 0.75)

    def assert_still_playing(self, client, game):
        time.sleep(1)
        self.assertTrue(client.running())
        self.assertEqual(game.rect(), (0, 0) + screen_size())
        self.assertTrue(tray_shown())

    def test_hand_over_shows_only_the_maximised_game_window_and_the_tray_icon(self):
        client, _ = self.start_game()
        # Both login windows exist still, hidden.
        for title in ("Velmora", "TamoWindow"):
            with self.subTest(window=title):
                self.assertIsNotNone(Window(title, client.program).placed())
                self.assertFalse(Window(title, client.program).viewable())
        wait_for("the tray icon", tray_shown, 10)
        self.assertEqual(client.find(BOX_TITLE), [])

    def test_closing_asks_and_no_keeps_the_game(self):
        client, game = self.start_game()
        wait_for("the tray icon", tray_shown, 10)
        ways = (("close button", lambda: self.click_game_button(
                    game, GAME_CLOSE_POINT, "the question", lambda: client.find(BOX_TITLE))),
                ("Alt+F4", lambda: self.alt_f4_to_game(client, game)),
                ("tray menu", lambda: self.quit_from_tray_menu(client)))
        for way, close in ways:
            with self.subTest(way=way):
                close()
                # The box's buttons answer to their underlined letters.
                self.answer(client, "n", "exit-question" if way == "close button" else None)
                self.assert_still_playing(client, game)

    def test_yes_ends_the_client_with_zero_and_removes_the_tray_icon(self):
        # Another client keeps Wine's explorer, and with it the tray
        # window, alive after this one has ended.
        self.start_login(exe("VELMORA_OTHER_NAME_EXE"))
        client, game = self.start_game()
        wait_for("the tray icon", tray_shown, 10)
        self.click_game_button(game, GAME_CLOSE_POINT, "the question",
                               lambda: client.find(BOX_TITLE))
        self.answer(client, "y")
        self.assertEqual(client.exit_code(), 0)
        wait_for("the tray icon to go", lambda: not tray_shown(), 10)

    def test_tray_brings_a_minimised_game_back_at_its_size(self):
        client, game = self.start_game()
        wait_for("the tray icon", tray_shown, 10)
        full = (0, 0) + screen_size()
        tray = Window(TRAY_TITLE, TRAY_PROGRAM)

        def click_icon():
            xdotool("windowraise", tray.shown()[0].wid)
            self.click_until(tray, TRAY_ICON_POINT, "the game window back", lambda: game.rect() == full)

        # "显示游戏界面" is the upper of the menu's two entries.
        ways = (("tray click", click_icon),
                ("show entry of the tray menu", lambda: self.tray_menu_entry(client, 0.25)))
        for way, bring_back in ways:
            with self.subTest(way=way):
                self.click_game_button(game, GAME_MINIMISE_POINT, "the minimised game window",
                                       lambda: game.rect() != full)
                bring_back()
                wait_for("the game window back at its size", lambda: game.rect() == full, 10)
                self.assertTrue(client.running())

    def test_restore_and_maximise_buttons_swap_the_window_size(self):
        client, game = self.start_game()
        full = (0, 0) + screen_size()
        self.click_game_button(game, GAME_RESTORE_POINT, "the restored game window",
                               lambda: game.rect() != full)
        x, y, width, height = game.rect()
        self.assertEqual((width, height), GAME_RESTORED_SIZE)
        screen_width, screen_height = screen_size()
        self.assertLessEqual(abs(x - (screen_width - width) // 2), CENTRING_SLACK)
        self.assertLessEqual(abs(y - (screen_height - height) // 2), CENTRING_SLACK)
        # The maximise button has taken the restore button's place.
        self.click_game_button(game, GAME_RESTORE_POINT, "the maximised game window",
                               lambda: game.rect() == full)
        self.assertTrue(client.running())


class SingleInstanceTests(ClientCase):
    def test_second_copy_says_so_and_ends_with_zero(self):
        first, _, _ = self.start_login(exe("VELMORA_EXE"))
        second = self.start(exe("VELMORA_EXE"))
        box = second.window("提示")
        self.assertEqual(len(second.find("Velmora")), 1, "the refused copy showed a login window")
        xdotool("windowfocus", "--sync", box.shown()[0].wid)
        xdotool("key", "Return")
        self.assertEqual(second.exit_code(), 0)
        self.assertTrue(first.running())
        self.assertTrue(first.find("Velmora"))

    def test_client_with_another_name_runs_beside(self):
        first, _, _ = self.start_login(exe("VELMORA_EXE"))
        other, _, _ = self.start_login(exe("VELMORA_OTHER_NAME_EXE"))
        self.assertEqual(other.find("提示"), [])
        self.assertEqual(len([window for window in top_level_windows() if window.title == "Velmora"]), 2)
        self.assertTrue(first.running())
        self.assertTrue(other.running())


class DataVariantTests(ClientCase):
    def test_without_usable_settings_the_client_says_so_and_ends_with_one(self):
        for variable in ("VELMORA_NO_SETTINGS_EXE", "VELMORA_BROKEN_SETTINGS_EXE"):
            with self.subTest(client=variable):
                client = self.start(exe(variable))
                box = client.window(BOX_TITLE)
                self.assertEqual(len(client.find(BOX_TITLE)), 1)
                time.sleep(0.5)
                screenshot("settings-message-" + client.program)
                # No window of size 0 x 0 was ever left behind it.
                for title in ("Velmora", "TamoWindow"):
                    self.assertIsNone(Window(title, client.program).placed(), title)
                xdotool("windowfocus", "--sync", box.shown()[0].wid)
                xdotool("key", "Return")
                self.assertEqual(client.exit_code(), 1)

    def test_without_separator_in_the_tail_block_the_login_screen_still_works(self):
        client, login, web = self.start_login(exe("VELMORA_NO_SEPARATOR_EXE"))
        self.assertEqual(login.rect()[2:], LOGIN_SIZE)
        self.assert_web_over_login(login, web)
        time.sleep(2)
        self.assertEqual(client.find("提示"), [])
        self.click_until(login, button_centre(CLOSE_RECT), "end of the client",
                         lambda: not client.running())
        self.assertEqual(client.exit_code(), 0)


class DemoPortal:
    """The demo portal's pages served on a free port of 127.0.0.1 for one
    case (another demo may hold the usual port), noting every path and query
    asked for."""

    def __init__(self):
        asked = self.asked = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=PORTAL_PAGES, **kwargs)

            def do_GET(self):
                asked.append(self.path)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class TailBlockTests(ClientCase):
    def test_login_page_with_a_campaign_query_is_asked_for_whole(self):
        portal = DemoPortal()
        self.addCleanup(portal.close)
        query = ("utm_source=partner-portal-east&utm_medium=display-banner&utm_campaign="
                 "spring-festival-2025-returning-players&utm_content=728x90-animated-b"
                 "&utm_term=fantasy-mmo&ref=invite-7f3a9c2e")
        login_url = portal.origin + "/login/?" + query
        service_url = portal.origin + "/service"
        text = login_url + "|" + service_url
        self.assertGreater(len(text), 200)
        self.assertLessEqual(len(text), 255)
        path = os.path.join(SCREEN_OUT, "velmora-campaign.exe")
        os.makedirs(SCREEN_OUT, exist_ok=True)
        shutil.copyfile(exe("VELMORA_EXE"), path)
        self.addCleanup(os.remove, path)
        written = subprocess.run([sys.executable, "-B", TAIL_BLOCK_SCRIPT, path, login_url, service_url],
                                 capture_output=True, encoding="utf-8", timeout=30)
        self.assertEqual(written.returncode, 0, written.stderr)

        self.start_login(path)
        wanted = login_url[len(portal.origin):]
        wait_for("the login page asked for", lambda: wanted in portal.asked, STARTUP_SECONDS)
        self.assertEqual([asked for asked in portal.asked if asked.startswith("/login")], [wanted])


if __name__ == "__main__":
    unittest.main()
