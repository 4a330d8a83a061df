"""The client's three skins as skinshot renders them from the built
executable, compared with reference pictures a person has looked at.

A pixel differs when a channel is off by more than TOLERANCE; fully
transparent pixels match whatever colour they carry. A render passes with
at most MAX_DIFFERING of its pixels differing (text goes through the fonts
of the machine). Failing renders and a picture of the differences are
written to VELMORA_RENDER_OUT; VELMORA_WRITE_REFERENCES=1 rewrites the
references instead of comparing."""
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pixels  # noqa: E402

TOLERANCE = 8
MAX_DIFFERING = 0.002
REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")

# The login buttons where the shipped settings put them (miniRect,
# closeRect): the client places them itself after building the skin.
LOGIN = ["--size", "1024x545",
         "--attr", "minbtn", 'pos="827,86,852,111"',
         "--attr", "closebtn", 'pos="857,86,882,111"']

CASES = {
    "login": LOGIN + ["login.xml"],
    "login-hover-close": LOGIN + ["--hover", "closebtn", "login.xml"],
    "login-press-close": LOGIN + ["--press", "closebtn", "login.xml"],
    "login-web": ["--size", "570x350", "loginWebWnd.xml"],
    "game-1024x768": ["--size", "1024x768", "playGameWindow.xml"],
    "game-800x600": ["--size", "800x600", "playGameWindow.xml"],
    "game-hover-refresh": ["--size", "800x600", "--hover", "refreshbtn", "playGameWindow.xml"],
    # The title bar of a restored window: the maximise button in the
    # restore button's place.
    "game-restored": ["--size", "800x600", "--attr", "restorebtn", 'visible="false"',
                      "--attr", "maxbtn", 'visible="true"', "playGameWindow.xml"],
}


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def render(name, args, out_dir):
    out = os.path.join(out_dir, name + ".png")
    if os.path.exists(out):
        os.remove(out)
    command = [os.environ["VELMORA_WINE_RUN"], os.environ["VELMORA_SKINSHOT"],
               "--exe", windows_path(os.environ["VELMORA_EXE"]), "--out", windows_path(out)] + args
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    return result, out


def differences(actual, expected):
    (aw, ah, arows), (ew, eh, erows) = actual, expected
    if (aw, ah) != (ew, eh):
        return None, None
    count, marks = 0, []
    for arow, erow in zip(arows, erows):
        line = []
        for a, e in zip(arow, erow):
            same = (a[3] == 0 and e[3] == 0) or all(abs(x - y) <= TOLERANCE for x, y in zip(a, e))
            count += 0 if same else 1
            line.append((0, 0, 0, 0) if same else (255, 0, 0, 255))
        marks.append(line)
    return count, marks


class SkinRenderTest(unittest.TestCase):
    def test_renders_match_references(self):
        out_dir = os.environ["VELMORA_RENDER_OUT"]
        os.makedirs(out_dir, exist_ok=True)
        rewrite = os.environ.get("VELMORA_WRITE_REFERENCES") == "1"
        for name, args in CASES.items():
            with self.subTest(render=name):
                result, out = render(name, args, out_dir)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                reference = os.path.join(REFERENCES, name + ".png")
                if rewrite:
                    shutil.copyfile(out, reference)
                    continue
                actual = png_pixels.read_png(out)
                count, marks = differences(actual, png_pixels.read_png(reference))
                self.assertIsNotNone(count, f"{name}: size differs from the reference")
                allowed = int(actual[0] * actual[1] * MAX_DIFFERING)
                if count > allowed:
                    png_pixels.write_png(os.path.join(out_dir, name + "-differences.png"),
                                         actual[0], actual[1], marks)
                self.assertLessEqual(count, allowed, f"{name}: {count} pixels differ; see {out_dir}")


if __name__ == "__main__":
    unittest.main()
