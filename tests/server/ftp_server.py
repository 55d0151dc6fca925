#!/usr/bin/python3
"""A local FTP server for the server-link tests.

Binds 127.0.0.1 on a free port, prints "PORT <n>" as its first line and serves until it is
killed. Users (name:password:home, all below --root):
  --user NAME:PASSWORD:HOME      full rights
  --slow NAME:PASSWORD:HOME      full rights, data transfers throttled to --rate bytes/s
--no-mlsd makes it a server without MLSD (listings by LIST only). --port binds that port instead
of a free one (a server started again where the last one was).
Every command line the server receives (PASS included, masked) is appended to --log.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", action="append", default=[])
    ap.add_argument("--slow", action="append", default=[])
    ap.add_argument("--rate", type=int, default=1000)
    ap.add_argument("--log", default="")
    ap.add_argument("--no-mlsd", action="store_true", help="answer MLSD as an unknown command")
    ap.add_argument("--port", type=int, default=0)
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    slow_users = set()
    for spec, slow in [(s, False) for s in args.user] + [(s, True) for s in args.slow]:
        name, password, home = spec.split(":", 2)
        path = os.path.join(args.root, home)
        os.makedirs(path, exist_ok=True)
        authorizer.add_user(name, password, path, perm="elradfmwMT")
        if slow:
            slow_users.add(name)

    rate = args.rate

    class DTP(ThrottledDTPHandler):
        def __init__(self, sock, cmd_channel):
            if cmd_channel.username in slow_users:
                self.read_limit = rate
                self.write_limit = rate
            else:
                self.read_limit = 0
                self.write_limit = 0
            super().__init__(sock, cmd_channel)

    class Handler(FTPHandler):
        dtp_handler = DTP
        authorizer_ = authorizer

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                shown = "PASS ****" if cmd == "PASS" else line
                with open(args.log, "a", encoding="utf-8") as f:
                    f.write(shown + "\n")
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}
    Handler.banner = "test server ready"
    server = FTPServer(("127.0.0.1", args.port), Handler)
    port = server.socket.getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
    server.serve_forever(timeout=0.2, blocking=True)


if __name__ == "__main__":
    main()
