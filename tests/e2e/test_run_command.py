"""The run command's demo portal (demo/portal.sh) on a busy machine: it
serves the portal's pages when its port is free, and when another program
holds the port it says so and fails instead of letting the client talk to
that program. Runs without Wine, on free ports."""
import http.server
import os
import socket
import subprocess
import tempfile
import threading
import unittest
import urllib.request

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PORTAL_SCRIPT = os.path.join(ROOT, "demo", "portal.sh")

# Starts the portal, says "ready", waits for a line on its input, then stops
# the portal it started.
SESSION = ('. "$1"\n'
           'start_demo_portal "$2" "$3" || exit\n'
           'echo ready\n'
           'read -r _\n'
           'stop_demo_portal\n')


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


class OtherProgram:
    """Another program's web server, holding a port of 127.0.0.1."""

    def __init__(self):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.end_headers()
                self.wfile.write(b"someone else")

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class DemoPortalTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="demo-portal-")
        self.addCleanup(self.dir.cleanup)
        self.log = os.path.join(self.dir.name, "portal.log")

    def session(self, port):
        process = subprocess.Popen(["bash", "-c", SESSION, "portal", PORTAL_SCRIPT, str(port), self.log],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
        self.addCleanup(process.wait, 30)
        return process

    def test_serves_the_portal_pages_on_a_free_port_and_stops_them(self):
        port = free_port()
        process = self.session(port)
        if process.stdout.readline() != "ready\n":
            self.fail(process.communicate(timeout=30)[1])
        with urllib.request.urlopen("http://127.0.0.1:%d/login/" % port, timeout=5) as page:
            self.assertIn(b'href="/?client=pc"', page.read())
        out, err = process.communicate("\n", timeout=30)
        self.assertEqual(process.returncode, 0, err)
        self.assertFalse(answers(port), "the portal server still runs")

    def test_a_port_another_program_holds_is_reported_and_fails(self):
        other = OtherProgram()
        self.addCleanup(other.close)
        process = self.session(other.port)
        out, err = process.communicate("\n", timeout=30)
        self.assertNotEqual(process.returncode, 0)
        self.assertEqual(out, "")
        self.assertIn("port %d of 127.0.0.1 is taken by another program" % other.port, err)
        self.assertIn("Address already in use", err)
        with urllib.request.urlopen("http://127.0.0.1:%d/" % other.port, timeout=5) as page:
            self.assertEqual(page.read(), b"someone else")


if __name__ == "__main__":
    unittest.main()
