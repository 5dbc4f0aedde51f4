#!/usr/bin/python3
"""A real SMTP server for the client's tests (aiosmtpd).

Prints its port first. Each message it accepts is stored as a file in the folder given with
--store (written under a temporary name and renamed, so a file that appears is complete), and
"stored NAME" is printed. "closed" is printed whenever a client connection ends.

Options: --cert/--key offer STARTTLS with that certificate; --user/--password accept AUTH LOGIN
for that account; --require-auth refuses mail before a login; --require-tls answers AUTH before
STARTTLS with 530; --refuse ADDRESS answers RCPT TO for that address with 550; --address and --port
bind that address (127.0.0.1 unless given) and port (one the system picks unless given).
"""
import argparse
import asyncio
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def say(text):
    print(text, flush=True)


class Handler:
    def __init__(self, store, refused):
        self.store = store
        self.refused = refused
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = "message%d.eml" % self.count
        temporary = os.path.join(self.store, "." + name)
        with open(temporary, "wb") as out:
            header = "X-Envelope-From: %s\r\nX-Envelope-To: %s\r\n" % (
                envelope.mail_from, ",".join(envelope.rcpt_tos))
            out.write(header.encode())
            out.write(envelope.original_content)
        os.rename(temporary, os.path.join(self.store, name))
        say("stored " + name)
        return "250 Message accepted for delivery"


class Server(SMTP):
    require_tls = False

    def connection_lost(self, error):
        super().connection_lost(error)
        say("closed")

    async def smtp_AUTH(self, arg):
        if self.require_tls and not self._tls_protocol:
            await self.push("530 5.7.0 Must issue a STARTTLS command first")
            return
        await super().smtp_AUTH(arg)


def main():
    options = argparse.ArgumentParser()
    options.add_argument("--store", required=True)
    options.add_argument("--address", default="127.0.0.1")
    options.add_argument("--port", type=int, default=0)
    options.add_argument("--cert")
    options.add_argument("--key")
    options.add_argument("--user")
    options.add_argument("--password")
    options.add_argument("--require-tls", action="store_true")
    options.add_argument("--require-auth", action="store_true")
    options.add_argument("--refuse", action="append", default=[])
    args = options.parse_args()

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, data):
        good = (isinstance(data, LoginPassword) and args.user is not None and
                data.login == args.user.encode() and data.password == args.password.encode())
        return AuthResult(success=good, handled=False)

    handler = Handler(args.store, set(args.refuse))

    def make():
        server = Server(handler, hostname="smtp.test", tls_context=context,
                        authenticator=authenticate, auth_require_tls=False,
                        auth_required=args.require_auth,
                        data_size_limit=64 * 1024 * 1024)
        server.require_tls = args.require_tls
        return server

    loop = asyncio.new_event_loop()
    listener = loop.run_until_complete(loop.create_server(make, args.address, args.port))
    say(str(listener.sockets[0].getsockname()[1]))
    loop.run_forever()


if __name__ == "__main__":
    sys.exit(main())
