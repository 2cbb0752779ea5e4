"""Debian's headless Chromium driven by Selenium, for the page's tests,
screenshots and benchmark; and a static server of the page on the loopback
address.

Chromium runs with a fresh profile and without its background connections
(updates, sync, safe browsing), so the only requests are the page's own.
"""

import base64
import functools
import http.server
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Browser:
    """One headless Chromium. width x height is the window's size in CSS
    pixels; dark emulates a system set to the dark colour scheme."""

    def __init__(self, width=1280, height=900, dark=False):
        self.profile = tempfile.mkdtemp(prefix="tarsevo-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--disable-extensions", "--hide-scrollbars", "--lang=en-US",
                     "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height)):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(600)
        self.set_dark(dark)
        self.set_width(width, height)

    def set_width(self, width, height=900):
        # The viewport itself, whatever the window's frame takes.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def set_dark(self, dark):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})

    def open(self, url):
        """Loads the page and waits for its engine."""
        self.driver.get(url)
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "tarsevo.ready.then(() => done(true), (e) => done(String(e)));")

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def async_script(self, source, *args):
        return self.driver.execute_async_script(source, *args)

    def console(self):
        """The console's messages since the last call."""
        return self.driver.get_log("browser")

    def requests(self):
        """The URLs the page asked for since the last call."""
        import json
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def run(self, args, stdin=b"", files=None):
        """tarsevo.run in the page: (stdout bytes, stderr bytes, status)."""
        encoded_files = {name: base64.b64encode(data).decode() for name, data in (files or {}).items()}
        answer = self.script(RUN_SCRIPT, args, base64.b64encode(stdin).decode(), encoded_files)
        return base64.b64decode(answer[0]), base64.b64decode(answer[1]), answer[2]

    def screenshot(self, path):
        height = self.script("return document.documentElement.scrollHeight")
        width = self.script("return window.innerWidth")
        self.set_width(width, min(height, 6000))
        self.driver.save_screenshot(path)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


# Bytes travel as base64 both ways, so every byte arrives as it is.
RUN_SCRIPT = """
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
const toBase64 = (bytes) => {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(binary);
};
const files = {};
for (const [name, data] of Object.entries(arguments[2])) files[name] = fromBase64(data);
const r = tarsevo.run(arguments[0], fromBase64(arguments[1]), {files});
return [toBase64(r.stdoutBytes), toBase64(r.stderrBytes), r.status];
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class StaticServer:
    """The site's folder served on 127.0.0.1 at a free port, in a thread."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def file_url(folder):
    return "file://" + os.path.abspath(folder) + "/index.html"
