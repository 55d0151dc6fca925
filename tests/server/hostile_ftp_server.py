#!/usr/bin/python3
"""A local FTP server whose listings of some folders are hostile, for the listing-bound tests.

Binds 127.0.0.1 on a free port, prints "PORT <n>" as its first line and serves until it is
killed. One user (--user NAME:PASSWORD) whose home is --root. Folders are listed as they are,
except those named:
  endless          a listing that never ends (one more file line for as long as the client reads)
  long-name        one entry whose name is 50 million characters long
  many-<N>         N short file entries
  names            names that cannot be local file names among names that can (see NAMES)
With --no-mlsd the server lists by LIST only (Unix-style lines), else by MLSD. What a hostile
listing sent so far is written to --sent as "<bytes>" (rewritten at every piece).
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

# The "names" folder: (name, whether it can be a local file name).
NAMES = [
    ("a" * 255, True),                       # 255 bytes: the longest local name
    ("b" * 256, False),                      # one byte too long
    ("\u00e9" * 127 + "x", True),            # 255 bytes in UTF-8
    ("\u00e9" * 128, False),                 # 128 characters, 256 bytes in UTF-8
    ("x/y.idl", False),                      # a path, not a name
    ("x\\y.idl", False),
    ("ctl\x01.idl", False),
    ("del\x7f.idl", False),
    ("ok.idl", True),
]

CHUNK = 64 * 1024


def file_line(name, mlsd):
    if mlsd:
        return ("type=file;size=1;modify=20240101000000; " + name + "\r\n").encode("utf-8")
    return ("-rw-r--r--   1 o g 1 Jan  1 10:00 " + name + "\r\n").encode("utf-8")


class Producer(object):
    """Hands out `pieces` (an iterator of bytes) and counts what it handed out."""

    def __init__(self, pieces, sent_path):
        self.pieces = pieces
        self.sent_path = sent_path
        self.sent = 0

    def more(self):
        try:
            data = next(self.pieces)
        except StopIteration:
            return b""
        self.sent += len(data)
        if self.sent_path:
            with open(self.sent_path, "w") as f:
                f.write("%d\n" % self.sent)
        return data


def endless(mlsd):
    n = 0
    while True:
        buf = bytearray()
        while len(buf) < CHUNK:
            buf += file_line("f%09d.idl" % n, mlsd)
            n += 1
        yield bytes(buf)


def long_name(mlsd):
    head = file_line("", mlsd)[:-2]  # the line up to where the name begins
    yield head
    left = 50 * 1000 * 1000
    while left > 0:
        piece = min(left, CHUNK)
        yield b"n" * piece
        left -= piece
    yield b"\r\n"


def many(count, mlsd):
    buf = bytearray()
    for i in range(count):
        buf += file_line("m%d.idl" % i, mlsd)
        if len(buf) >= CHUNK:
            yield bytes(buf)
            buf = bytearray()
    if buf:
        yield bytes(buf)


def names(mlsd):
    yield b"".join(file_line(n, mlsd) for n, _ in NAMES)


def hostile_pieces(folder, mlsd):
    if folder == "endless":
        return endless(mlsd)
    if folder == "long-name":
        return long_name(mlsd)
    if folder.startswith("many-"):
        return many(int(folder[5:]), mlsd)
    if folder == "names":
        return names(mlsd)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", required=True)
    ap.add_argument("--sent", default="")
    ap.add_argument("--no-mlsd", action="store_true")
    args = ap.parse_args()

    name, password = args.user.split(":", 1)
    authorizer = DummyAuthorizer()
    authorizer.add_user(name, password, args.root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def _hostile(self, path, cmd):
            pieces = hostile_pieces(os.path.basename(os.path.normpath(path)), cmd == "MLSD")
            if pieces is None:
                return False
            self.push_dtp_data(Producer(pieces, args.sent), isproducer=True, cmd=cmd)
            return True

        def ftp_MLSD(self, path):
            if self._hostile(path, "MLSD"):
                return path
            return super().ftp_MLSD(path)

        def ftp_LIST(self, path):
            if self._hostile(path, "LIST"):
                return path
            return super().ftp_LIST(path)

    Handler.authorizer = authorizer
    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}
    Handler.banner = "hostile test server ready"
    server = FTPServer(("127.0.0.1", 0), Handler)
    sys.stdout.write("PORT %d\n" % server.socket.getsockname()[1])
    sys.stdout.flush()
    server.serve_forever(timeout=0.2, blocking=True)


if __name__ == "__main__":
    main()
