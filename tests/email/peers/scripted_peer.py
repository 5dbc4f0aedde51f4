#!/usr/bin/python3
"""A scripted SMTP peer for exact sequences a real server does not make.

Listens on 127.0.0.1 (--port, default one the system picks), prints its port, serves one
connection by its steps, then records whatever else the client sends until it closes:
  >TEXT     send TEXT and CR LF as one segment of its own
  <TEXT     read a line; it must be TEXT
  tls-fail  read the client's first TLS record and answer with bytes that are not TLS
  message   read the lines of a message up to its end-of-data line "."
Every line received is printed as "< LINE" (a TLS record as "< [tls]"), a line that does not
match is followed by "mismatch" and the connection is closed, and "closed" is printed when the
connection has ended.
"""
import argparse
import socket
import sys


def say(text):
    print(text, flush=True)


class Connection:
    def __init__(self, sock):
        self.sock = sock
        self.pending = b""

    def line(self):
        while b"\n" not in self.pending:
            data = self.sock.recv(65536)
            if not data:
                return None
            self.pending += data
        line, _, self.pending = self.pending.partition(b"\n")
        return line.rstrip(b"\r").decode("latin-1")

    def record(self):
        data = self.pending or self.sock.recv(65536)
        self.pending = b""
        return data


def serve(connection, steps):
    """Follows the steps; False when the client strayed from them."""
    for step in steps:
        if step.startswith(">"):
            connection.sock.sendall(step[1:].encode("latin-1") + b"\r\n")
        elif step.startswith("<"):
            line = connection.line()
            if line is None:
                return True
            say("< " + line)
            if line != step[1:]:
                say("mismatch")
                return False
        elif step == "message":
            while True:
                line = connection.line()
                if line is None:
                    return True
                if line == ".":
                    say("< [message]")
                    break
        elif step == "tls-fail":
            data = connection.record()
            if not data:
                return True
            say("< [tls]" if data[:1] == b"\x16" else "< " + data.decode("latin-1"))
            connection.sock.sendall(b"this is not TLS\r\n")
    return True


def main():
    options = argparse.ArgumentParser()
    options.add_argument("--port", type=int, default=0)
    options.add_argument("steps", nargs="*")
    args = options.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(1)
    say(str(listener.getsockname()[1]))
    sock, _ = listener.accept()
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    connection = Connection(sock)
    try:
        # A client that strayed is cut off at once rather than left waiting for a reply.
        if serve(connection, args.steps):
            while True:
                line = connection.line()
                if line is None:
                    break
                say("< " + line)
    except OSError:
        pass
    sock.close()
    say("closed")


if __name__ == "__main__":
    sys.exit(main())
