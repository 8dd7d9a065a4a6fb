#!/usr/bin/python3
"""The browser build played in headless Chromium, through its DevTools protocol.

Serves build/web/ on a free 127.0.0.1 port and plays a new player's story by touch events
(Input.dispatchTouchEvent): buy an archer, merge the two, reload the page (the money and the
castle must come back from IndexedDB), resize it, hide and show it (the game pauses and
resumes), start the battle and pull one volley; the mouse opens and closes the battle menu; a
page whose saves cannot be read plays without replacing them. The trace is read from the console (?trace=console);
screenshots (merge phase, aim, volley) are checked for content and saved in build/web-shots/.
Prints the figures: download size, time to the merge phase, frame times in the merge phase and
during the volley.

    scripts/web_test.py [--web build/web] [--shots build/web-shots] [--chromium chromium]

Exit 0 when every check passes; 1 with the failed checks listed.
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # Debian: python3-websocket

# The page's size in CSS pixels: a portrait phone at one device pixel per CSS pixel.
WIDTH, HEIGHT = 540, 960
# How long a page may take to reach the merge phase (software WebGL on a shared machine).
LOAD_TIMEOUT = 90
FAILURES = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        FAILURES.append(what)
    return ok


# ---- PNG: enough of a decoder for Chromium's screenshots (8-bit RGB/RGBA, not interlaced) ----

def decode_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, "unexpected PNG format"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def picture_facts(png):
    """Colours in a sample of the picture: how many distinct, and the shares of strong blue, strong
    red and the towers' brown."""
    w, h, bpp, rows = decode_png(png)
    colours, blue, red, roof, n = set(), 0, 0, 0, 0
    for y in range(0, h, 4):
        row = rows[y]
        for x in range(0, w, 4):
            r, g, b = row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            n += 1
            if b > r + 40 and b > g + 10:
                blue += 1
            if r > g + 60 and r > b + 60:
                red += 1
            if r > 120 and r > g + 30 and g > b + 20:  # the towers' timber and roofs
                roof += 1
    return {"size": (w, h), "colours": len(colours), "blue": blue / n, "red": red / n, "roof": roof / n}


# ---- the page's server and the browser ----

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, chromium, profile, extra=()):
        self.proc = subprocess.Popen(
            [chromium, *extra, "--headless", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-port=0", "--remote-allow-origins=*", "--user-data-dir=" + profile,
             "--window-size=%d,%d" % (WIDTH, HEIGHT), "--no-first-run", "--no-default-browser-check",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not start its DevTools server")
            time.sleep(0.1)
        port = int(open(port_file).read().split("\n")[0])
        pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(p for p in pages if p["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True, timeout=60)
        self.next_id = 0
        self.console = []  # (time, type, text)
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def _event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            p = msg["params"]
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
            self.console.append((time.time(), p["type"], text))
        elif msg.get("method") == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self.console.append((time.time(), "exception", d.get("exception", {}).get("description", d["text"])))

    def send(self, method, params=None):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params or {}}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self._event(msg)

    def pump(self, seconds):
        """Lets the page run for `seconds`, collecting its console lines."""
        end = time.time() + seconds
        while True:
            left = end - time.time()
            if left <= 0:
                return
            self.ws.settimeout(left)
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.ws.settimeout(60)

    def js(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError("page script failed: %s" % r["exceptionDetails"].get("text"))
        return r["result"].get("value")

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


# ---- the game's hooks (apps/keepfire_web/main_web.cpp) ----

class Game:
    def __init__(self, browser):
        self.b = browser

    def hook(self, name, arg):
        v = self.b.js("(typeof Module !== 'undefined' && Module.calledRun) ? Module.ccall(%s, 'string', ['string'], [%s]) : '!not started'"
                      % (json.dumps(name), json.dumps(arg)))
        return v

    def value(self, path):
        v = self.hook("kf_print", path)
        return None if v.startswith("!") else json.loads(v)

    def point(self, hook, path):
        v = self.hook(hook, path)
        if v.startswith("!"):
            raise RuntimeError("%s %s: %s" % (hook, path, v[1:]))
        x, y = (float(t) for t in v.split())
        left, top = self.b.js("(function(){var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top];})()")
        return x + left, y + top

    def wait(self, path, want, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            if self.value(path) == want:
                return True
            self.b.pump(0.1)
        return False

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.b.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap_button(self, path):
        x, y = self.point("kf_button_point", path)
        self.touch("touchStart", x, y)
        self.b.pump(0.15)
        self.touch("touchEnd")
        self.b.pump(0.3)

    def click_mouse(self, path, timeout=5):
        """A left click where the button is, once a touch could reach it."""
        end = time.time() + timeout
        while self.hook("kf_button_point", path).startswith("!") and time.time() < end:
            self.b.pump(0.1)
        x, y = self.point("kf_button_point", path)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.b.send("Input.dispatchMouseEvent",
                        {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                         "clickCount": 1 if kind != "mouseMoved" else 0})
            self.b.pump(0.12)
        self.b.pump(0.3)

    def drag(self, points, hold=0.15, step=0.08, before_end=None):
        self.touch("touchStart", *points[0])
        self.b.pump(hold)
        for p in points[1:]:
            self.touch("touchMove", *p)
            self.b.pump(step)
        if before_end:
            before_end()
        self.touch("touchEnd")

    def stats(self, reset):
        return self.b.js("Module.ccall('kf_stats', 'string', ['number'], [%d])" % (1 if reset else 0))

    def screenshot(self, path):
        png = base64.b64decode(self.b.send("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as f:
            f.write(png)
        return png


def load(browser, game, url):
    """Opens the page; seconds until the merge phase takes a touch (the buy button is reachable)."""
    start = time.time()
    browser.send("Page.navigate", {"url": url})
    while time.time() - start < LOAD_TIMEOUT:
        if browser.js("typeof Module !== 'undefined' && Module.kfFailed === true"):
            return None
        if not game.hook("kf_button_point", "MergeView.ButtonAddUnit").startswith("!"):
            return time.time() - start
        browser.pump(0.05)
    return None


def screen_point(x, y):
    """The battle stories' pull points (screen pixels of 1080x1920, origin bottom-left) on the page."""
    return x * WIDTH / 1080.0, HEIGHT - y * HEIGHT / 1920.0


# Level 1 past the tutorial, two rooms of top-kind archers: the battle stories' record, so a few
# volleys win the battle and the victory screen can be seen.
STRONG_RECORD = {"LevelNumber": 1, "LevelCount": 0, "BlueCastleIndex": 0, "BlueArcherCounter": 0,
                 "BlueBallistaCounter": 0, "UsedUnits": [], "AmountBombs": 2, "TutorStep": 10,
                 "Towers": [{"Position": {"x": -3.5 * i, "y": 0, "z": 0}, "TowerID": i + 1, "RoomID": 1,
                             "UnitID": 9} for i in range(2)]}


def seed_saved_game(browser, origin, keepfire):
    """Puts a saved game made by the desktop build's `prefs set` where the page reads its saves
    (IndexedDB '/data', in the layout of emscripten's IDBFS), before the page first loads."""
    folder = tempfile.mkdtemp(prefix="kf-seed-")
    try:
        subprocess.run([keepfire, "prefs", "set", "level_data", json.dumps(STRONG_RECORD), "--data-dir", folder],
                       check=True, stdout=subprocess.DEVNULL)
        db = base64.b64encode(open(os.path.join(folder, "prefs.db"), "rb").read()).decode()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    put_saves(browser, origin, "t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33152, contents: "
                               "Uint8Array.from(atob('%s'), function (c) { return c.charCodeAt(0); })}, '/data/prefs.db');" % db)


def put_saves(browser, origin, put):
    """Runs `put` (JavaScript with the store transaction `t`) on the page's IndexedDB saves."""
    browser.send("Page.navigate", {"url": origin + "/no-page-here"})  # the origin, without the game
    browser.pump(0.5)
    browser.js("""new Promise(function (done, fail) {
        var open = indexedDB.open('/data', 21);
        open.onupgradeneeded = function () {
            open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
        };
        open.onerror = function () { fail(open.error); };
        open.onsuccess = function () {
            var t = open.result.transaction(['FILE_DATA'], 'readwrite');
            %s
            t.oncomplete = function () { open.result.close(); done(true); };
            t.onerror = function () { fail(t.error); };
        };
    })""" % put)


def stored_keys(browser):
    return browser.js("""new Promise(function (done, fail) {
        var open = indexedDB.open('/data', 21);
        open.onerror = function () { fail(open.error); };
        open.onsuccess = function () {
            var r = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
            r.onsuccess = function () { open.result.close(); done(r.result); };
        };
    })""")


def play_to_victory(browser, game, shots):
    """Starts the battle and pulls volleys on each blue turn until the victory screen is up."""
    game.tap_button("MergeView.ButtonStart")
    pulls = [(366, 666), (330, 630), (330, 630), (330, 630), (330, 630), (330, 630)]
    for to in pulls:
        end = time.time() + 20
        while time.time() < end and game.value("LevelsData.CurrentLevel.State") != 20:
            if game.value("VictoryView.ButtonContinue.activeSelf") is True:
                break
            browser.pump(0.2)
        if game.value("VictoryView.ButtonContinue.activeSelf") is True:
            break
        browser.pump(0.5)
        game.drag([screen_point(600, 900), screen_point(550, 850), screen_point(*to), screen_point(*to)],
                  hold=0.2, step=0.2)
    end = time.time() + 20
    while time.time() < end and game.value("VictoryView.ButtonContinue.activeSelf") is not True:
        browser.pump(0.2)
    won = game.value("LevelsData.IsWin") is True
    browser.pump(1.5)  # the screen's entrance
    game.screenshot(os.path.join(shots, "victory.png"))
    return won


def main():
    # A stopped test still closes its browser (the `finally` blocks run on SystemExit).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--web", default="build/web")
    ap.add_argument("--shots", default="build/web-shots")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    ap.add_argument("--uncapped", action="store_true",
                    help="frames as fast as the browser can draw them (no vsync); the GPU process can then fall "
                         "behind and stall, so the figures are rough")
    ap.add_argument("--victory", metavar="KEEPFIRE",
                    help="instead: seed a strong army with this desktop build's `prefs set`, win the "
                         "battle and save victory.png")
    a = ap.parse_args()
    for f in ("index.html", "keepfire.js", "keepfire.wasm", "keepfire.data"):
        if not os.path.isfile(os.path.join(a.web, f)):
            print("web_test: %s is missing: build the page first (./scripts/web.sh --no-serve)" % os.path.join(a.web, f))
            return 2
    os.makedirs(a.shots, exist_ok=True)

    sizes = {f: os.path.getsize(os.path.join(a.web, f)) for f in ("keepfire.wasm", "keepfire.data", "keepfire.js", "index.html")}
    gz = {f: len(gzip.compress(open(os.path.join(a.web, f), "rb").read(), 9)) for f in sizes}

    server = serve(a.web)
    url = "http://127.0.0.1:%d/index.html?trace=console" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="kf-chromium-")
    browser = Browser(a.chromium, profile,
                      ("--disable-gpu-vsync", "--disable-frame-rate-limit") if a.uncapped else ())
    game = Game(browser)
    figures = {}
    if a.victory:
        try:
            seed_saved_game(browser, "http://127.0.0.1:%d" % server.server_address[1], a.victory)
            check(load(browser, game, url) is not None, "the page with the seeded save reaches the merge phase")
            check(play_to_victory(browser, game, a.shots), "the battle is won: %s/victory.png" % a.shots)
        finally:
            browser.close()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
        return 1 if FAILURES else 0
    try:
        t = load(browser, game, url)
        if not check(t is not None, "the page reaches the merge phase"):
            for line in browser.console[-30:]:
                print("      console %s: %s" % (line[1], line[2]))
            return 1
        figures["load_to_merge_s"] = t
        trace = [json.loads(l[2]) for l in browser.console if l[1] == "log" and l[2].startswith("{")]
        check(any(j.get("kind") == "log" and "scene 'Game' loaded" in j.get("msg", "") for j in trace) or
              any(j.get("kind") == "state" for j in trace), "the trace reaches the console")
        check(game.value("WalletData.Money") == 30, "a new player has 30 coins")
        audio_before = browser.js("Module.kfAudioState()")

        game.stats(True)
        browser.pump(4)
        figures["merge_frames"] = game.stats(True)
        facts = picture_facts(game.screenshot(os.path.join(a.shots, "merge.png")))
        check(facts["size"] == (WIDTH, HEIGHT), "the screenshot is the page's size (%dx%d)" % facts["size"])
        check(facts["colours"] > 200, "the merge phase is drawn (%d colours)" % facts["colours"])
        check(facts["roof"] > 0.02 and facts["blue"] > 0.01,
              "the blue castle is on screen (%.1f %% tower brown, %.1f %% blue)" % (100 * facts["roof"], 100 * facts["blue"]))

        # Buy: the first touch also lets the page start its sound.
        game.tap_button("MergeView.ButtonAddUnit")
        check(game.wait("WalletData.Money", 10), "a touch on the buy button buys an archer (30 -> 10 coins)")
        check(browser.js("Module.kfAudioState()") == "running",
              "the sound runs after the first touch (before: %s)" % audio_before)

        # Merge: the bought archer dragged onto the castle's own.
        saved = browser.js("Module.kfPersisted")
        rooms = "CastleData.BlueCastle.Rooms"
        a_pt = game.point("kf_screen_point", rooms + "[1].UnitPoint")
        b_pt = game.point("kf_screen_point", rooms + "[0].UnitPoint")
        game.drag([a_pt, ((a_pt[0] + b_pt[0]) / 2, (a_pt[1] + b_pt[1]) / 2), b_pt, b_pt])
        check(game.wait("TutorUIData.TutorStep", 10), "dragging one archer onto the other merges them")
        end = time.time() + 5  # the store is written once the merge's animation ends
        while time.time() < end:
            towers = game.value("LevelsData.LevelStore.Towers")
            if isinstance(towers, list) and towers and towers[0].get("UnitID") == 2:
                break
            browser.pump(0.1)
        check(isinstance(towers, list) and towers and towers[0].get("UnitID") == 2,
              "the merged group is of the next kind (%s)" % towers)
        end = time.time() + 10
        while time.time() < end and not browser.js("Module.kfPersisted > %d && !Module.kfPersisting" % saved):
            browser.pump(0.1)
        check(browser.js("Module.kfPersisted > %d" % saved), "the save is copied to IndexedDB")

        # Reload: the money and the castle come back.
        money = game.value("WalletData.Money")
        t2 = load(browser, game, url)
        check(t2 is not None, "the reloaded page reaches the merge phase")
        figures["reload_to_merge_s"] = t2
        check(game.value("WalletData.Money") == money, "a reload keeps the money (%s)" % money)
        after = game.value("LevelsData.LevelStore.Towers")
        check(after == towers, "a reload keeps the castle" + ("" if after == towers else " (%s, was %s)" % (after, towers)))

        # A resize to a wider page with two device pixels per CSS pixel: the canvas stays the
        # tallest portrait column, drawn at the device's pixels, and touches still find the buttons.
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 600, "height": 900, "deviceScaleFactor": 2, "mobile": True})
        browser.pump(1.0)
        size = browser.js("[Module.canvas.width, Module.canvas.height, Module.canvas.getBoundingClientRect().width]")
        check(abs(size[0] - 2 * 900 * 9 / 16) <= 2 and size[1] == 1800 and abs(size[2] - 900 * 9 / 16) <= 1,
              "the canvas follows a resize and the pixel ratio (%s)" % size)
        x, y = game.point("kf_button_point", "MergeView.ButtonStart")
        left = (600 - 900 * 9 / 16) / 2
        check(left <= x <= 600 - left and 0 <= y <= 900, "the start button is on the resized canvas (%.0f, %.0f)" % (x, y))
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        browser.pump(1.0)
        check(browser.js("[Module.canvas.width, Module.canvas.height]") == [WIDTH, HEIGHT], "and back to 540x960")

        # Hidden and shown: the app's pause hook pauses the game and gives it back.
        hide = ("(function(h){Object.defineProperty(document,'hidden',{configurable:true,get:function(){return h;}});"
                "Object.defineProperty(document,'visibilityState',{configurable:true,get:function(){return h?'hidden':'visible';}});"
                "document.dispatchEvent(new Event('visibilitychange'));})(%s)")
        browser.js(hide % "true")
        check(game.value("GameData.GamePause") is True, "a hidden page pauses the game")
        browser.js(hide % "false")
        browser.pump(0.3)
        check(game.value("GameData.GamePause") is False, "the page shown again resumes it")

        # The battle: start, then one volley pulled on the screen.
        if game.value("UnitInfoView.ButtonClaim.activeSelf"):
            game.tap_button("UnitInfoView.ButtonClaim")
        game.tap_button("MergeView.ButtonStart")
        check(game.wait("LevelsData.CurrentLevel.State", 11), "the start button starts the battle")
        end = time.time() + 15
        while time.time() < end and game.value("LevelsData.CurrentLevel.State") != 20:
            browser.pump(0.1)
        check(game.value("LevelsData.CurrentLevel.State") == 20, "the blue side's turn comes (state 20)")
        browser.pump(0.5)
        before = len(browser.console)
        pull = [screen_point(600, 900), screen_point(550, 850), screen_point(366, 666), screen_point(366, 666)]
        aim = {}
        game.drag(pull, hold=0.2, step=0.2,
                  before_end=lambda: aim.update(png=game.screenshot(os.path.join(a.shots, "aim.png"))))
        game.stats(True)
        browser.pump(0.6)
        volley_png = game.screenshot(os.path.join(a.shots, "volley.png"))
        browser.pump(2.4)
        figures["volley_frames"] = game.stats(True)
        lines = [json.loads(l[2]) for l in browser.console[before:] if l[1] == "log" and l[2].startswith("{")]
        states = [j["to"] for j in lines if j.get("kind") == "state"]
        sounds = [j.get("preset") for j in lines if j.get("kind") == "sound"]
        check(21 in states, "the pull lets the volley go (states %s)" % states)
        check(len(sounds) > 0, "the volley is heard (%s)" % sorted(set(sounds)))
        for name, png in (("aim", aim.get("png")), ("volley", volley_png)):
            f = picture_facts(png)
            check(f["colours"] > 200 and f["roof"] > 0.002 and f["blue"] > 0.005 and f["red"] > 0.002,
                  "the %s screenshot shows both castles (%d colours, %.2f %% tower brown, %.1f %% blue, %.2f %% red)"
                  % (name, f["colours"], 100 * f["roof"], 100 * f["blue"], 100 * f["red"]))
        # The mouse is a pointer too: the battle menu opened and closed by clicks.
        game.click_mouse("BattleView.ButtonPause")
        check(game.wait("GameData.GamePause", True, 5), "a mouse click on the pause button opens the menu")
        game.click_mouse("PauseView.ButtonResume")
        check(game.wait("GameData.GamePause", False, 5), "a mouse click on resume closes it")
        errors = [l for l in browser.console if l[1] in ("error", "exception")]
        check(not errors, "no errors on the console" + ("" if not errors else ": %s" % errors[:3]))

        # Saves that cannot be read: the game is played, the player told, the store left alone.
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        browser.send("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
        put_saves(browser, origin, "t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0}, '/data/broken');")
        check(load(browser, game, url) is not None, "with unreadable saves the game still starts")
        shown = browser.js("document.getElementById('notice').style.display === 'block' && "
                           "document.getElementById('notice').textContent")
        check(bool(shown) and "could not be read" in shown, "and the player is told (%s)" % shown)
        game.tap_button("MergeView.ButtonAddUnit")
        check(game.wait("WalletData.Money", 10), "a purchase is made")
        browser.pump(1.0)
        keys = stored_keys(browser)
        check(keys == ["/data/broken"], "and nothing replaces the stored saves (%s)" % keys)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    print("figures:")
    print("  download: wasm %d, data %d, js %d, html %d bytes; gzip -9: %d + %d + %d + %d = %d bytes"
          % (sizes["keepfire.wasm"], sizes["keepfire.data"], sizes["keepfire.js"], sizes["index.html"],
             gz["keepfire.wasm"], gz["keepfire.data"], gz["keepfire.js"], gz["index.html"], sum(gz.values())))
    for k, v in figures.items():
        print("  %s: %s" % (k, ("%.2f" % v) if isinstance(v, float) else v))
    print("  screenshots: %s/{merge,aim,volley}.png" % a.shots)
    if FAILURES:
        print("web_test: %d check(s) failed" % len(FAILURES))
        return 1
    print("web_test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
