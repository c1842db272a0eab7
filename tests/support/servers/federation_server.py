#!/usr/bin/env python3
"""A stand-in for the federation's web scripts, on 127.0.0.1, for the tests.

The first part of a request's path chooses the answer, so one server plays
every answer form; every request is logged as a JSON line and every uploaded
body is kept, so that a test can check what the program sent.
Prints the port it listens on, then serves until killed."""
import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

ANSWERS = {
    "null": (200, "text/html", b"null"),
    "remarks": (200, "application/json; charset=utf-8",
                b'Warning: a notice of the script\n[{"message":"club unknown","value":"99"},{"message":"e-mail missing"}]'),
    "object": (200, "application/json", b'{"message":"guid refused","value":"abc"}'),
    "badjson": (200, "application/json", b'[{"message": '),
    "jsonnolist": (200, "application/json", b'{"ok":true}'),
    "scripterror": (200, "text/html", b"<b>Parse error</b>: syntax error in upload.php on line 3"),
    "empty": (200, "text/html", b""),
    "empty500": (500, "text/html", b""),
    "null500": (500, "text/html", b"null"),
    "ok": (200, "text/html", b"<html>ok</html>"),
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        parsed = urllib.parse.urlsplit(self.path)
        entry = {
            "method": self.command,
            "path": parsed.path,
            "query": parsed.query,
            "params": {k: v[0] for k, v in urllib.parse.parse_qs(parsed.query, keep_blank_values=True).items()},
            "agent": self.headers.get("User-Agent", ""),
            "length": len(body),
        }
        with self.server.lock:
            self.server.count += 1
            if self.command == "PUT":
                name = os.path.join(self.server.log_dir, "body-%d" % self.server.count)
                with open(name, "wb") as f:
                    f.write(body)
                entry["body"] = name
            with open(os.path.join(self.server.log_dir, "requests.jsonl"), "a") as log:
                log.write(json.dumps(entry) + "\n")

    def first(self):
        parts = urllib.parse.urlsplit(self.path).path.strip("/").split("/")
        return parts[0], parts[1:]

    def answer(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stall(self):
        # Accept and then never answer: the client has to give up by itself.
        time.sleep(120)

    def do_PUT(self):
        kind, _ = self.first()
        if kind == "stall":
            return self.stall()
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        self.record(body)
        self.answer(*ANSWERS.get(kind, ANSWERS["null"]))

    def do_GET(self):
        kind, rest = self.first()
        self.record()
        if kind == "stall":
            return self.stall()
        if kind == "list.php":
            with open(self.server.listing, "rb") as f:
                return self.answer(200, "application/json", f.read())
        if kind == "textlist":
            return self.answer(200, "text/html", b"<html>no listing here</html>")
        if kind not in ANSWERS and os.path.isfile(os.path.join(self.server.files, os.path.basename(kind))):
            # A file beside the listing script, as the listing names it.
            kind, rest = "files", [kind]
        if kind in ("files", "short"):
            name = urllib.parse.unquote("/".join(rest))
            path = os.path.join(self.server.files, os.path.basename(name))
            if not os.path.isfile(path):
                return self.answer(404, "text/html", b"<html>not found</html>")
            with open(path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if kind == "short":
                # Half the promised bytes, then the connection is cut.
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            return self.wfile.write(data)
        self.answer(*ANSWERS.get(kind, ANSWERS["ok"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log-dir", required=True)
    parser.add_argument("--files", default=".")
    parser.add_argument("--listing", default="/dev/null")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.lock = threading.Lock()
    server.count = 0
    server.log_dir = args.log_dir
    server.files = args.files
    server.listing = args.listing
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    # However the test ends, the server does not outlive it by long.
    threading.Timer(600, os._exit, [0]).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
