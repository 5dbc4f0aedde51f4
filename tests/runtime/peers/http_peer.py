#!/usr/bin/python3
"""An HTTP/1.0 server on 127.0.0.1 for the download tests. It binds a port of its own, prints it
as its first line and serves until it is killed.

Every connection stays open on the server's side until the client closes it, and each new one
records how many of the client's earlier connections were still open then: GET /most-open
answers the most seen, so a client that keeps one connection while it makes the next shows.
"""
import http.server
import select
import socket
import sys
import threading
import time

BODY = bytes(range(256)) * 20  # every byte value, more than one block of the download
LOCK = threading.Lock()
LIVE = set()
MOST_OPEN = [0]


def closed_by_client(connection):
    readable, _, _ = select.select([connection], [], [], 0)
    try:
        return bool(readable) and connection.recv(1, socket.MSG_PEEK) == b""
    except OSError:
        return True


def still_open(connections):
    """The connections the client has not closed. Its close of one and its next connection can
    reach this server in either order when the machine is busy, so each gets up to a second to
    show its end; a client that really kept one open is still seen."""
    deadline = time.monotonic() + 1.0
    left = [c for c in connections if not closed_by_client(c)]
    while left and time.monotonic() < deadline:
        select.select(left, [], [], max(0.0, deadline - time.monotonic()))
        left = [c for c in left if not closed_by_client(c)]
    return left


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def count_open(self):
        """Counted once the request is read: the client has had the time of a whole exchange to
        let its earlier connections go."""
        with LOCK:
            earlier = still_open([c for c in LIVE if c is not self.connection])
            MOST_OPEN[0] = max(MOST_OPEN[0], len(earlier) + 1)
            LIVE.add(self.connection)

    def finish(self):
        super().finish()
        try:
            self.connection.shutdown(socket.SHUT_WR)
            self.connection.settimeout(30)
            while self.connection.recv(4096):
                pass
        except OSError:
            pass
        with LOCK:
            LIVE.discard(self.connection)

    def reply(self, code, headers, body=b""):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.count_open()
        path = self.path
        if path in ("/length", "/new"):
            self.reply(200, [("Content-Length", str(len(BODY)))], BODY)
        elif path == "/unstated":
            self.reply(200, [], BODY)
        elif path == "/empty":
            self.reply(200, [("Content-Length", "0")])
        elif path == "/short":
            self.reply(200, [("Content-Length", str(len(BODY) + 100))], BODY)
        elif path == "/a/b":
            self.reply(302, [("Location", "/new")])
        elif path.startswith("/hop/"):
            left = int(path[5:])
            if left > 0:
                self.reply(302, [("location", "../%d" % (left - 1))])
            else:
                self.reply(200, [("Content-Length", str(len(BODY)))], BODY)
        elif path == "/loop":
            self.reply(301, [("Location", "http://127.0.0.1:%d/loop" % PORT)])
        elif path == "/no-location":
            self.reply(302, [("Content-Length", "0")])
        elif path == "/length-cut":
            # The header ends with the connection, before its empty line.
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n")
        elif path == "/not-http":
            self.wfile.write(b"ICY 200 OK\r\n\r\nbody")
        elif path == "/most-open":
            self.reply(200, [], str(MOST_OPEN[0]).encode())
        else:
            self.reply(404, [("Content-Length", "9")], b"not found")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
PORT = server.server_address[1]
print(PORT, flush=True)
server.serve_forever()
