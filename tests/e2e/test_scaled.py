"""The built client on a screen of another scale (150 % or 200 %), in the
build tree's prefix of that scale: the login window's size and place, the
login web window over it, and the game window maximised; screenshots of
both are written for people to look at.

Runs under scripts/with-wine.sh --dpi <dots per inch>; VELMORA_TEST_DPI
names the same scale."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_client as e2e  # noqa: E402

DPI = int(os.environ["VELMORA_TEST_DPI"])


def scale(length):
    """A logical length in device pixels, rounded as the client rounds."""
    return (length * DPI + 48) // 96


class ScaledClientTests(e2e.ClientCase):
    def test_login_window_and_its_web_window_take_the_screens_scale(self):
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
        x, y, width, height = login.rect()
        self.assertEqual((width, height), tuple(scale(length) for length in e2e.LOGIN_SIZE))
        screen_width, screen_height = e2e.screen_size()
        self.assertLessEqual(abs(2 * x + width - screen_width), 2 * e2e.CENTRING_SLACK)
        self.assertLessEqual(abs(2 * y + height - screen_height), 2 * e2e.CENTRING_SLACK)
        # Right and bottom edges scaled, as the toolkit scales its controls'.
        right, bottom = (scale(e2e.WEB_OFFSET[i] + e2e.WEB_SIZE[i]) for i in (0, 1))
        self.assertEqual(web.rect(), (x + offset[0], y + offset[1], right - offset[0], bottom - offset[1]))
        e2e.screenshot("login")

    def test_game_window_is_maximised_over_the_whole_screen(self):
        client = self.start(e2e.exe("VELMORA_GAME_AT_START_EXE"))
        game = client.window(e2e.GAME_TITLE)
        full = (0, 0) + e2e.screen_size()
        e2e.wait_for("the maximised game window", lambda: game.rect() == full, 10)
        e2e.screenshot("game")


if __name__ == "__main__":
    unittest.main(verbosity=2)
