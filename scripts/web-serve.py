#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 only (scripts/web.sh --serve, scripts/web-check.sh).

With --isolated every answer carries Cross-Origin-Opener-Policy: same-origin and
Cross-Origin-Embedder-Policy: require-corp: the page is then crossOriginIsolated, the browser
lets it share memory with workers, and it loads the threaded program. Without, it is served as
any static host would, and the page loads the single-thread program.
  web-serve.py FOLDER PORT [--isolated] [--quiet]
"""
import argparse
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the folder; isolated: with the two headers on every answer; quiet: no log."""

    def __init__(self, *args, isolated, quiet, **kwargs):
        self.isolated = isolated
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serve a folder on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("port", type=int)
    parser.add_argument("--isolated", action="store_true", help="send the COOP and COEP headers")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        sys.exit(f"web-serve: {args.folder} is not a folder")
    if not 0 < args.port < 65536:
        sys.exit(f"web-serve: the port must be 1 to 65535 (got {args.port})")
    handler = functools.partial(SiteHandler, directory=args.folder, isolated=args.isolated, quiet=args.quiet)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit(f"web-serve: cannot listen on 127.0.0.1:{args.port}: {error.strerror}")
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
