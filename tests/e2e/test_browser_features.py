"""The feature controls that give the embedded browser its document mode,
as the built client leaves them in the Wine prefix's registry: under its own
file name, under the name of a renamed copy, a mode the player set kept, and
nothing at all from a client whose settings say `system`.

Runs under scripts/with-wine.sh like the client's own end-to-end tests,
whose helpers it uses. Every case ends the client processes it started, by
their process id, and removes the values of the names it made up."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from test_client import WINE, ClientCase, exe  # noqa: E402

FEATURE_CONTROL = r"HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl"
EMULATION = FEATURE_CONTROL + r"\FEATURE_BROWSER_EMULATION"
GPU_RENDERING = FEATURE_CONTROL + r"\FEATURE_GPU_RENDERING"
EDGE_MODE = 11001
LOGIN_TITLE = "Velmora"
OUT = os.environ["VELMORA_BROWSER_FEATURES_OUT"]

# One value of `reg query`: four blanks, the name, its type and its data,
# four blanks apart.
VALUE_LINE = re.compile(r"^ {4}(.*?) {4}(REG_[A-Z_]+) {4}(.*)$")


def reg(*args):
    """Wine's reg with its streams detached: the output comes through a
    file, never a pipe that a Wine process could keep open. Returns the
    exit code and the output."""
    with tempfile.TemporaryFile() as out:
        code = subprocess.run([WINE, "reg"] + list(args), stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.STDOUT, timeout=120).returncode
        out.seek(0)
        return code, out.read().decode("utf-8", "replace")


def values(key):
    """{name in lower case: (type, data)} of every value of a key; None
    when there is no such key."""
    code, out = reg("query", key)
    if code != 0:
        return None
    found = {}
    for line in out.splitlines():
        match = VALUE_LINE.match(line.rstrip("\r"))
        if match:
            found[match.group(1).lower()] = (match.group(2), match.group(3).strip())
    return found


def value(key, name):
    """(type, data) of one value, None when it is missing."""
    return (values(key) or {}).get(name.lower())


def dword(number):
    return ("REG_DWORD", "0x%x" % number)


def forget(name):
    for key in (EMULATION, GPU_RENDERING):
        reg("delete", key, "/v", name, "/f")


class BrowserFeatureTests(ClientCase):
    def setUp(self):
        super().setUp()
        os.makedirs(OUT, exist_ok=True)

    def started(self, path):
        """Starts a client and waits for its login window, which is made
        after the feature controls are written and makes the first
        browser."""
        client = self.start(path)
        client.window(LOGIN_TITLE)
        return client

    def renamed_copy(self, stem):
        """A copy of the built client under a file name of this case alone,
        without values in the registry; both go again after the case."""
        name = "%s-%d.exe" % (stem, os.getpid())
        path = os.path.join(OUT, name)
        shutil.copyfile(exe("VELMORA_EXE"), path)
        forget(name)
        # Cleanups run after tearDown, which ends the copy first.
        self.addCleanup(os.remove, path)
        self.addCleanup(forget, name)
        return path

    def test_the_client_and_a_renamed_copy_each_name_their_own_file(self):
        shipped = exe("VELMORA_EXE")
        forget(os.path.basename(shipped))
        copy = self.renamed_copy("velmora-renamed")
        for path in (shipped, copy):
            name = os.path.basename(path)
            with self.subTest(name=name):
                # One copy at a time, as both carry the same client name:
                # the first ends before anything is asserted.
                client = self.started(path)
                written = value(EMULATION, name), value(GPU_RENDERING, name)
                self.end(client)
                self.assertEqual(written, (dword(EDGE_MODE), dword(1)))

    def test_a_mode_the_player_set_is_kept(self):
        copy = self.renamed_copy("velmora-player-mode")
        name = os.path.basename(copy)
        code, out = reg("add", EMULATION, "/v", name, "/t", "REG_DWORD", "/d", "10000", "/f")
        self.assertEqual(code, 0, out)
        self.started(copy)
        self.assertEqual(value(EMULATION, name), dword(10000))
        self.assertEqual(value(GPU_RENDERING, name), dword(1))

    def test_system_leaves_the_registry_untouched(self):
        path = exe("VELMORA_SYSTEM_BROWSER_EXE")
        forget(os.path.basename(path))
        before = {key: values(key) for key in (EMULATION, GPU_RENDERING)}
        self.started(path)
        self.assertEqual({key: values(key) for key in (EMULATION, GPU_RENDERING)}, before)


if __name__ == "__main__":
    unittest.main()
