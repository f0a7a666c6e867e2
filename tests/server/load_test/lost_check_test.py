#!/usr/bin/env python3
"""The load test's `lost` count: its comparison of a stored state with the merge of what a player
sent, case by case, and whole runs against the real server (nothing lost) and against a server
that keeps only each player's last upload and last time (something lost).

Usage: lost_check_test.py SCRIPTS/services-load-test BUILD/mazeline-services
"""

import http.server
import json
import re
import subprocess
import sys
import threading
import types
import unittest

LOAD_TEST, SERVER = sys.argv[1], sys.argv[2]
# The script has no .py name to import it by: its text is run as a module of its own.
load_test = types.ModuleType("load_test")
with open(LOAD_TEST, encoding="utf-8") as source:
    exec(compile(source.read(), LOAD_TEST, "exec"), load_test.__dict__)


def upload(time, coins=None, **flags):
    variables = {name: {"value": value, "time": time} for name, value in flags.items()}
    if coins:
        variables["TotalCoins"] = {"resets": 0, "devices": {d: {"gains": g, "losses": l} for d, (g, l) in coins.items()}}
    return {"variables": variables}


def stored(*uploads):
    """What a correct server stores for these uploads."""
    variables = {}
    for name in load_test.FLAGS + load_test.COUNTS:
        record = load_test.merge_latest(load_test.records_of(list(uploads), name))
        if record:
            variables[name] = record
    coins = load_test.merge_coins(load_test.records_of(list(uploads), "TotalCoins"))
    if coins:
        variables["TotalCoins"] = {"resets": 0, "devices": coins}
    return variables


class CloudComparison(unittest.TestCase):
    def test_a_table_of_stored_states(self):
        a = upload(10, {"d1": (100, 0)}, GamePlayedBefore=1)
        b = upload(20, {"d2": (50, 5)}, Cloth_1_Bought=1, GamePlayedBefore=1)
        c = upload(30, {"d1": (150, 10)}, Level_3_PlayedBefore=1)
        cases = [
            ("the merge of all", stored(a, b, c), [a, b, c], [], False),
            ("an answered upload missing", stored(a, b), [a, b, c], [], True),
            ("another device's coins overwritten", stored(a, c), [a, b, c], [], True),
            ("only the last upload kept", stored(c), [a, b, c], [], True),
            ("an unanswered upload stored", stored(a, b, c), [a, b], [c], False),
            ("an unanswered upload not stored", stored(a, b), [a, b], [c], False),
            ("coins beyond anything sent", stored(a, upload(40, {"d1": (999, 0)})), [a], [], True),
            ("a record nobody sent", stored(a, upload(40, TotalLCHints=7)), [a], [], True),
            ("nothing sent, nothing stored", {}, [], [], False),
        ]
        for name, state, answered, unanswered, lost in cases:
            with self.subTest(name):
                self.assertEqual(load_test.cloud_lost(state, answered, unanswered), lost)

    def test_best_times(self):
        cases = [((40, 40, 40), False), ((50, 40, 40), True), ((30, 40, 30), False), ((20, 40, 30), True),
                 ((None, 40, 40), True), ((None, None, 30), False), ((30, None, 30), False)]
        for (stored_seconds, answered, sent), lost in cases:
            with self.subTest(stored=stored_seconds, answered=answered, sent=sent):
                self.assertEqual(load_test.best_lost(stored_seconds, answered, sent), lost)


class Forgetful(http.server.BaseHTTPRequestHandler):
    """A server with the bugs the check is for: each upload replaces the save, each time the best."""
    protocol_version = "HTTP/1.1"
    saves, times, lock = {}, {}, threading.Lock()

    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        length = int(self.headers.get("Content-Length", 0))
        return json.loads(self.rfile.read(length)) if length else {}

    def token(self):
        return self.headers.get("Authorization", "")[len("Bearer "):]

    def do_POST(self):
        body = self.body()
        with self.lock:
            if self.path == "/v1/players":
                return self.answer(201, {"token": f"t{len(self.saves)}", "playerId": "p", "displayName": "x"})
            if self.path == "/v1/cloud":
                self.saves[self.token()] = body["variables"]
                return self.answer(200, body)
            board = re.match(r"/v1/boards/(\w+)/scores", self.path).group(1)
            self.times[(self.token(), board)] = body["seconds"]
            return self.answer(200, {"board": board, "seconds": body["seconds"]})

    def do_GET(self):
        with self.lock:
            if self.path == "/v1/cloud":
                return self.answer(200, {"variables": self.saves.get(self.token(), {})})
            match = re.match(r"/v1/boards/(\w+)", self.path)
            seconds = self.times.get((self.token(), match.group(1))) if match else None
            own = {"rank": 1, "displayName": "x", "seconds": seconds, "own": True} if seconds is not None else None
            return self.answer(200, {"board": "b", "entries": [], "own": own, "boards": []})


def run_load_test(url):
    done = subprocess.run([sys.executable, LOAD_TEST, "--url", url, "--seconds", "1.5", "--players", "20",
                           "--clients", "4"], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout


class WholeRuns(unittest.TestCase):
    def test_the_real_server_loses_nothing(self):
        server = subprocess.Popen([SERVER, "--port", "0", "--db", ":memory:", "--sign-in-limit", "1000",
                                   "--rate-limit", "100000", "--burst", "100000"], stderr=subprocess.PIPE, text=True)
        try:
            port = None
            for line in server.stderr:
                found = re.search(r"listening on http://127\.0\.0\.1:(\d+)", line)
                if found:
                    port = found.group(1)
                    break
            self.assertIsNotNone(port, "the server did not start")
            threading.Thread(target=server.stderr.read, daemon=True).start()
            code, out = run_load_test(f"http://127.0.0.1:{port}")
            self.assertEqual((code, out.splitlines()[-1]), (0, "lost 0"), out)
        finally:
            server.terminate()
            server.wait(timeout=20)

    def test_a_forgetful_server_is_caught(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Forgetful)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            code, out = run_load_test(f"http://127.0.0.1:{server.server_address[1]}")
            lost = int(out.splitlines()[-1].split()[1])
            self.assertEqual(code, 1, out)
            self.assertGreater(lost, 10, out)
        finally:
            server.shutdown()
            server.server_close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
