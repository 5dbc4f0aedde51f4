#!/usr/bin/python3
"""A raw TCP peer on 127.0.0.1 for the line-reader tests. It binds a port of its own, prints it
as its first line, takes one connection and plays its arguments in order:

  send:HEX   send these bytes as one segment
  wait       wait for one byte from the client before going on
  close      close the connection

then waits for the client to close (or for its own end, when killed).
"""
import socket
import sys

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
print(listener.getsockname()[1], flush=True)
connection, _ = listener.accept()
connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
for action in sys.argv[1:]:
    if action.startswith("send:"):
        connection.sendall(bytes.fromhex(action[5:]))
    elif action == "wait":
        connection.recv(1)
    elif action == "close":
        connection.close()
        sys.exit(0)
while connection.recv(4096):
    pass
