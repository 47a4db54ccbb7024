#!/usr/bin/env python3
"""A local stand-in for the video site, for the demo, the tests and the benchmarks.

Serves on 127.0.0.1 only. The first line printed on standard output is the port
the site listens on (useful with --port 0, which picks a free port); everything
else goes to standard error. The contract is documented in docs/demosite.md.
"""

import argparse
import html
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Fault switches. A video id whose text before its first "-" is one of these
# names behaves so (e.g. "cut-01"); --fault ID=MODE and /_control/fault set a
# mode for any id.
STREAM_FAULTS = {
    "status500": "every stream request answers 500 with an HTML error page",
    "flaky500": "the first two stream requests of the id answer 500, later ones the stream",
    "nolength": "the stream is sent without Content-Length (the connection closes at its end)",
    "zerolength": "the stream answers with Content-Length: 0 and no body",
    "cut": "the full Content-Length is announced, the connection is cut after half the body",
    "slow": "the body is paced (--slow-rate bytes per second)",
    "stall": "half the body is sent, then nothing more while the connection stays open",
    "noanswer": "the stream request is never answered (the connection stays open)",
    "big": "the stream is --big-size bytes of filler (for benchmarks)",
}
PAGE_FAULTS = {
    "nomap": "the page has no stream map",
    "unknownitag": "the map holds only itags outside 22, 18, 34, 35, 37, 38",
    "https": "the map's stream addresses are https ones",
    "neverends": "the page is sent up to just past its map and never finishes",
    "hang": "the start of the page (without the map) is sent and the page never finishes",
    "small": "a page below 32,767 characters whose map is encoded once (as on large pages)",
    "smalldouble": "a page below 32,767 characters whose map is encoded twice",
    "only22": "the map holds itag 22 twice (the later entry names variant=late) and itag 34",
}
FAULTS = dict(STREAM_FAULTS, **PAGE_FAULTS)

# itag -> (media kind, quality label, type) as named in the map.
ITAGS = {
    "22": ("mp4", "hd720", "video/mp4"),
    "18": ("mp4small", "medium", "video/mp4"),
    "34": ("flv", "medium", "video/x-flv"),
    "35": ("flv", "large", "video/x-flv"),
    "37": ("mp4", "hd1080", "video/mp4"),
    "38": ("mp4", "highres", "video/mp4"),
    "5": ("flv", "small", "video/x-flv"),
    "43": ("mp4small", "medium", "video/webm"),
    "45": ("mp4", "hd720", "video/webm"),
}
DEFAULT_MAP = ["22", "18", "34", "35", "5"]


def make_media(folder, seconds):
    """Makes the demo streams with ffmpeg: a test pattern with a tone."""
    common = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
              "-f", "lavfi", "-i", "testsrc=size=%s:rate=25",
              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100",
              "-t", str(seconds)]
    jobs = {
        "mp4": ("640x360", ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                            "-c:a", "aac", "-b:a", "64k"], "mp4"),
        "mp4small": ("320x240", ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                 "-c:a", "aac", "-b:a", "64k"], "mp4"),
        "flv": ("320x240", ["-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100", "-b:a", "64k"],
                "flv"),
    }
    running = {}
    for kind, (size, codec, ext) in jobs.items():
        path = os.path.join(folder, "%s.%s" % (kind, ext))
        cmd = [c % size if "%s" in c else c for c in common] + codec + [path]
        running[kind] = (subprocess.Popen(cmd, stdin=subprocess.DEVNULL), path)
    media = {}
    for kind, (proc, path) in running.items():
        if proc.wait() != 0:
            raise SystemExit("demosite: ffmpeg could not make the %s stream" % kind)
        with open(path, "rb") as f:
            media[kind] = f.read()
    return media


class Site:
    """Everything the handlers share. Guarded by one lock."""

    def __init__(self, args, media):
        self.args = args
        self.media = media
        self.lock = threading.Lock()
        self.faults = {}
        self.captcha = args.captcha
        self.log = []
        self.reports = []
        self.stream_requests = {}
        self.stopping = threading.Event()
        self.filler = bytes(range(256)) * 4096  # 1 MiB
        for item in args.fault or []:
            vid, _, mode = item.partition("=")
            self.faults[vid] = mode

    def fault_of(self, vid):
        with self.lock:
            if vid in self.faults:
                return self.faults[vid]
        prefix = vid.split("-", 1)[0]
        return prefix if prefix in FAULTS else ""

    def record(self, entry):
        with self.lock:
            entry["seq"] = len(self.log) + 1
            self.log.append(entry)


def quote_all(text):
    return urllib.parse.quote(text, safe="")


def stream_map(host, vid, itags, scheme="http", twice=False):
    """The map as the page's script data hold it: entries separated by ",", fields
    by the escaped separator \\u0026; each entry starts with its url field."""
    entries = []
    for n, itag in enumerate(itags):
        kind, quality, mime = ITAGS[itag]
        url = "%s://%s/videoplayback?id=%s&itag=%s&sig=%08X.%04d" % (
            scheme, host, vid, itag, zlib.crc32(vid.encode("utf-8")), n)
        if itags.count(itag) > 1 and n == len(itags) - 1 - itags[::-1].index(itag):
            url += "&variant=late"
        encoded = quote_all(url)
        if twice:
            encoded = quote_all(encoded)
        entries.append("url=%s\\u0026quality=%s\\u0026fallback_host=tc.v%d.cache.example"
                       "\\u0026type=%s\\u0026itag=%s" % (encoded, quality, n + 1,
                                                          quote_all(mime), itag))
    return ",".join(entries)


def related_block(n):
    return ('<li class="video-list-item related-list-item"><a href="/watch?v=rel%05d" '
            'class="related-video yt-uix-contextlink" title="Related clip number %d">'
            '<span class="ux-thumb-wrap"><img src="/i/rel%05d/default.jpg" width="120" '
            'height="90" alt="Thumbnail"></span><span class="title">Related clip number %d'
            '</span><span class="stat view-count">%d views</span></a></li>\n'
            % (n, n, n, n, 1000 + 37 * n))


def watch_page(host, vid, fault):
    """Returns (bytes of the page, offset after which a never-ending page stops)."""
    small = fault in ("small", "smalldouble")
    itags = DEFAULT_MAP
    scheme = "http"
    if fault == "unknownitag":
        itags = ["5", "43", "45"]
    elif fault == "only22":
        itags = ["22", "34", "22"]
    elif fault == "https":
        scheme = "https"
    title = "Demo clip %s" % html.escape(vid)
    head = ('<meta http-equiv="content-type" content="text/html; charset=utf-8">\n'
            "<title>%s - Demo video site</title>\n"
            '<link rel="stylesheet" href="/s/site.css">\n' % title)
    if not small:
        head += "<style>\n" + "".join(
            ".c%d{margin:%dpx;padding:%dpx;color:#%06x}\n" % (i, i % 7, i % 5, i * 977 % 0xFFFFFF)
            for i in range(900)) + "</style>\n"
    if fault == "nomap":
        config = '"video_id": "%s", "fmt_list": ""' % vid
    else:
        config = '"video_id": "%s", "url_encoded_fmt_stream_map": "%s", "fmt_list": "%s"' % (
            vid, stream_map(host, vid, itags, scheme, twice=(fault == "smalldouble")),
            ",".join(itags))
    script = ('<script>\nvar swfConfig = {"url": "/player.swf", "args": {%s, '
              '"title": "%s", "length_seconds": "3"}};\n</script>\n' % (config, title))
    related_count = 40 if small else 420
    body_top = ('<div id="masthead"><a href="/">Demo video site</a>'
                '<form action="/results"><input name="search_query"></form></div>\n'
                '<div id="watch-headline"><h1>%s</h1></div>\n<ul id="watch-related">\n' % title)
    related_first = "".join(related_block(i) for i in range(related_count // 2))
    related_rest = "".join(related_block(i) for i in range(related_count // 2, related_count))
    body_end = "</ul>\n<div id=\"footer\">Demo video site, served locally.</div>\n"
    before_map = ("<!DOCTYPE html>\n<html>\n<head>\n" + head + "</head>\n<body>\n"
                  + body_top + related_first + "</ul>\n")
    page = before_map + script + "<ul>\n" + related_rest + body_end + "</body>\n</html>\n"
    data = page.encode("utf-8")
    stop_at = len(before_map.encode("utf-8"))
    if fault == "neverends":
        stop_at += len(script.encode("utf-8")) + 64
    return data, stop_at


def simple_page(title, body):
    return ("<!DOCTYPE html>\n<html>\n<head>\n<title>%s</title>\n</head>\n<body>\n%s\n"
            "</body>\n</html>\n" % (html.escape(title), body)).encode("utf-8")


DEMO_IDS = ["demo0001", "demo0002", "demo0003"]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "DemoSite/1.0"

    def log_message(self, fmt, *args):
        if self.server.site.args.verbose:
            sys.stderr.write("demosite: " + (fmt % args) + "\n")

    # --- plumbing -------------------------------------------------------
    def send_bytes(self, status, data, ctype="text/html; charset=utf-8", headers=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def hold_open(self):
        """Keeps the connection open without sending anything, until the client
        goes away or the site stops."""
        self.close_connection = True
        self.connection.settimeout(0.5)
        while not self.server.site.stopping.is_set():
            try:
                if self.connection.recv(4096) == b"":
                    return
            except socket.timeout:
                continue
            except OSError:
                return

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        site = self.server.site
        parsed = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(parsed.query, keep_blank_values=True)
        path = parsed.path
        if not path.startswith("/_"):
            site.record({"path": self.path, "route": path,
                         "v": (query.get("v") or query.get("id") or [""])[0],
                         "itag": (query.get("itag") or [""])[0], "time": time.time()})
        try:
            if path == "/":
                self.home()
            elif path == "/watch":
                self.watch((query.get("v") or [""])[0])
            elif path == "/videoplayback":
                self.stream((query.get("id") or [""])[0], (query.get("itag") or [""])[0])
            elif path == "/results":
                self.results((query.get("search_query") or [""])[0])
            elif path == "/browse":
                self.browse()
            elif path == "/das_captcha":
                self.send_bytes(200, simple_page("Verify", "<p>Please type the code.</p>"))
            elif path == "/suggest/post.php":
                self.suggest(parsed.query, query)
            elif path.startswith("/_"):
                self.control(path, query)
            else:
                self.send_bytes(404, simple_page("Not found", "<p>No such page.</p>"))
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    # --- pages ----------------------------------------------------------
    def host(self):
        return self.headers.get("Host") or "127.0.0.1:%d" % self.server.server_address[1]

    def home(self):
        links = "".join('<li><a href="/watch?v=%s">Demo clip %s</a></li>' % (v, v)
                        for v in DEMO_IDS)
        self.send_bytes(200, simple_page("Demo video site",
                                         '<form action="/results"><input name="search_query">'
                                         "</form><ul>%s</ul>" % links))

    def results(self, words):
        items = "".join('<li><a href="/watch?v=%s">%s, clip %s</a></li>'
                        % (v, html.escape(words), v) for v in DEMO_IDS)
        self.send_bytes(200, simple_page("%s - Demo video site" % words, "<ul>%s</ul>" % items))

    def browse(self):
        if self.server.site.captcha:
            target = "/das_captcha?next=" + quote_all(self.path) + "&hl=en"
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_bytes(200, simple_page("Browse - Demo video site",
                                         "<p>Most popular clips.</p>"))

    def suggest(self, raw_query, query):
        site = self.server.site
        with site.lock:
            site.reports.append({"query": raw_query,
                                 "fields": {k: v[0] for k, v in query.items()}})
        self.send_bytes(200, simple_page("Thanks", "<p>Thank you for your report.</p>"))

    def watch(self, vid):
        site = self.server.site
        fault = site.fault_of(vid)
        data, stop_at = watch_page(self.host(), vid, fault)
        if fault in ("neverends", "hang"):
            if fault == "hang":
                stop_at = min(stop_at, 4096)
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:stop_at])
            self.wfile.flush()
            self.hold_open()
            return
        self.send_bytes(200, data)

    def stream(self, vid, itag):
        site = self.server.site
        fault = site.fault_of(vid)
        with site.lock:
            count = site.stream_requests.get(vid, 0) + 1
            site.stream_requests[vid] = count
        if fault == "status500" or (fault == "flaky500" and count <= 2):
            self.send_bytes(500, simple_page("Error", "<p>Internal server error.</p>"))
            return
        if fault == "big":
            self.send_big(site.args.big_size)
            return
        if fault == "noanswer":
            self.hold_open()
            return
        kind = ITAGS.get(itag, ("mp4", "", ""))[0]
        data = site.media[kind]
        ctype = "video/x-flv" if kind == "flv" else "video/mp4"
        if fault == "zerolength":
            self.send_bytes(200, b"", ctype)
            return
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        if fault == "nolength":
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command == "HEAD":
            return
        if fault == "cut":
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif fault == "stall":
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.hold_open()
        elif fault == "slow":
            step = 4096
            pause = step / float(site.args.slow_rate)
            for i in range(0, len(data), step):
                if site.stopping.is_set():
                    return
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                time.sleep(pause)
        else:
            self.wfile.write(data)

    def send_big(self, size):
        self.send_response(200)
        self.send_header("Content-Type", "video/mp4")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        filler = memoryview(self.server.site.filler)
        left = size
        while left > 0:
            n = min(left, len(filler))
            self.connection.sendall(filler[:n])
            left -= n

    # --- control, for tests ----------------------------------------------
    def control(self, path, query):
        site = self.server.site
        if path == "/_log":
            with site.lock:
                body = json.dumps({"requests": site.log, "reports": site.reports})
            self.send_bytes(200, body.encode("utf-8"), "application/json")
        elif path == "/_control/fault":
            with site.lock:
                site.faults[(query.get("v") or [""])[0]] = (query.get("mode") or [""])[0]
            self.send_bytes(200, b"ok", "text/plain")
        elif path == "/_control/captcha":
            site.captcha = (query.get("on") or ["1"])[0] == "1"
            self.send_bytes(200, b"ok", "text/plain")
        elif path == "/_control/reset":
            with site.lock:
                site.log.clear()
                site.reports.clear()
                site.stream_requests.clear()
            self.send_bytes(200, b"ok", "text/plain")
        elif path == "/_media":
            kind = ITAGS.get((query.get("itag") or ["18"])[0], ("mp4", "", ""))[0]
            self.send_bytes(200, site.media[kind], "application/octet-stream")
        else:
            self.send_bytes(404, b"unknown control", "text/plain")


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64

    def handle_error(self, request, client_address):
        # Clients hang up mid-answer on purpose (cancel, stall timeout).
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Local stand-in for the video site.")
    parser.add_argument("--port", type=int, default=8765, help="port; 0 picks a free one")
    parser.add_argument("--big-size", type=int, default=256 * 1024 * 1024,
                        help="bytes of the 'big' stream (default 256 MiB)")
    parser.add_argument("--media-seconds", type=float, default=2.0,
                        help="length of the generated media")
    parser.add_argument("--slow-rate", type=int, default=64 * 1024,
                        help="bytes per second of the 'slow' stream")
    parser.add_argument("--captcha", action="store_true",
                        help="/browse redirects to an address holding das_captcha")
    parser.add_argument("--fault", action="append", metavar="ID=MODE",
                        help="fault switch for a video id (repeatable); modes: "
                        + ", ".join(sorted(FAULTS)))
    parser.add_argument("--verbose", action="store_true", help="log requests on stderr")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="quillon-demosite-")
    try:
        media = make_media(folder, args.media_seconds)
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    server = Server(("127.0.0.1", args.port), Handler)
    server.site = Site(args, media)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.site.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
