"""The built client on a screen of another scale (150 % or 200 %), in the
build tree's prefix of that scale: the login window's size and place, the
login web window over it, the buttons at their scaled places, and the game
window maximised; screenshots of both are written for people to look at.

Runs under scripts/with-wine.sh --dpi <dots per inch>; VELMORA_TEST_DPI
names the same scale."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_client as e2e  # noqa: E402

DPI = int(os.environ["VELMORA_TEST_DPI"])


def scale(length):
    """A logical length in device pixels, rounded as the client rounds."""
    return (length * DPI + 48) // 96


def scaled_centre(rect):
    """The centre of a logical rectangle whose edges the toolkit scales."""
    left, top, right, bottom = (scale(edge) for edge in rect)
    return ((left + right) // 2, (top + bottom) // 2)


class ScaledClientTests(e2e.ClientCase):
    def start_scaled_login(self):
        client = self.start(e2e.exe("VELMORA_EXE"))
        login = client.window("Velmora")
        e2e.wait_for("the layered login window", login.layered, e2e.STARTUP_SECONDS)
        web = client.window("TamoWindow")
        offset = tuple(scale(length) for length in e2e.WEB_OFFSET)

        def web_over_login():
            login_rect, web_rect = login.rect(), web.rect()
            return (login_rect and web_rect
                    and (web_rect[0] - login_rect[0], web_rect[1] - login_rect[1]) == offset)

        e2e.wait_for("the login web window over the login window", web_over_login, 10)
        return client, login, web

    def test_login_window_and_its_web_window_take_the_screens_scale(self):
        _, login, web = self.start_scaled_login()
        offset = tuple(scale(length) for length in e2e.WEB_OFFSET)
        x, y, width, height = login.rect()
        self.assertEqual((width, height), tuple(scale(length) for length in e2e.LOGIN_SIZE))
        screen_width, screen_height = e2e.screen_size()
        self.assertLessEqual(abs(2 * x + width - screen_width), 2 * e2e.CENTRING_SLACK)
        self.assertLessEqual(abs(2 * y + height - screen_height), 2 * e2e.CENTRING_SLACK)
        # Right and bottom edges scaled, as the toolkit scales its controls'.
        right, bottom = (scale(e2e.WEB_OFFSET[i] + e2e.WEB_SIZE[i]) for i in (0, 1))
        self.assertEqual(web.rect(), (x + offset[0], y + offset[1], right - offset[0], bottom - offset[1]))
        e2e.screenshot("login")

    def test_minimise_button_answers_at_its_scaled_place(self):
        _, login, web = self.start_scaled_login()
        self.click_until(login, scaled_centre(e2e.MINI_RECT), "the login web window hidden",
                         lambda: not web.viewable())

    def test_close_button_answers_at_its_scaled_place(self):
        client, login, _ = self.start_scaled_login()
        # The window goes at once; the process may take a while longer to end
        # on a busy machine, and a click meanwhile would find nothing.
        self.click_until(login, scaled_centre(e2e.CLOSE_RECT), "the login window gone",
                         lambda: not login.viewable())
        self.assertEqual(client.exit_code(), 0)

    def test_game_window_is_maximised_and_its_close_button_asks_at_its_scaled_place(self):
        client = self.start(e2e.exe("VELMORA_GAME_AT_START_EXE"))
        game = client.window(e2e.GAME_TITLE)
        full = (0, 0) + e2e.screen_size()
        e2e.wait_for("the maximised game window", lambda: game.rect() == full, 10)
        # Maximised is not yet painted: the tray icon comes with the window's
        # set-up, and its first paint shortly after.
        e2e.wait_for("the tray icon", e2e.tray_shown, 10)
        time.sleep(1)
        e2e.screenshot("game")
        # The title bar's buttons sit at logical offsets from its right edge.
        x, y = (scale(length) for length in e2e.GAME_CLOSE_POINT)
        self.click_until(game, (full[2] - x, y), "the question", lambda: client.find(e2e.BOX_TITLE))
        e2e.GameWindowTests.answer(self, client, "n")
        time.sleep(1)
        self.assertTrue(client.running())
        self.assertEqual(game.rect(), full)


if __name__ == "__main__":
    unittest.main(verbosity=2)
