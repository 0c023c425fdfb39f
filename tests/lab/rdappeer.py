#!/usr/bin/env python3
"""An RDAP server for the lab whose answers the tests choose.

    rdappeer.py ADDRESS PORT

/domain/example.test  a domain object      /ip/ADDRESS     an IP network
/domain/missing.test  404                  /domain/huge.test  a 50 MiB body
/domain/slow.test     a body that trickles a byte every 0.2 s, never ending
/domain/moved.test    a redirect to ftp:// /domain/hop.test   a redirect here
/domain/turned.test   a redirect whose path holds U+202E (right-to-left override)
/domain/port25.test   a redirect to port 25
/domain/short.test    a body shorter than its Content-Length, then a close
/domain/wide.test     a domain object with 200,000 remarks (about 8 MB of JSON)
Each connection is served on a thread of its own; nothing outlives the peer.
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DOMAIN = {
    "objectClassName": "domain",
    "handle": "EX-1",
    "ldhName": "example.test",
    "status": ["active", "client transfer prohibited"],
    "events": [{"eventAction": "registration", "eventDate": "2020-01-02T03:04:05Z"},
               {"eventAction": "expiration", "eventDate": "2030-01-02T03:04:05Z"}],
    "nameservers": [{"objectClassName": "nameserver", "ldhName": "ns.knot.test"}],
    "entities": [{"objectClassName": "entity", "handle": "REG-7", "roles": ["registrar"],
                  "vcardArray": ["vcard", [["version", {}, "text", "4.0"], ["fn", {}, "text", "The Lab Registrar"]]]}],
    "remarks": [{"title": "Terms", "description": ["For the lab only."]}],
}


class Peer(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def start(self, status, headers):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()

    def send_json(self, status, body):
        data = json.dumps(body).encode()
        self.start(status, {"Content-Type": "application/rdap+json", "Content-Length": str(len(data))})
        self.wfile.write(data)

    def do_GET(self):
        path = self.path
        if path == "/domain/example.test":
            self.send_json(200, DOMAIN)
        elif path.startswith("/ip/"):
            self.send_json(200, {"objectClassName": "ip network", "handle": "NET-198-18",
                                 "startAddress": "198.18.0.0", "endAddress": "198.19.255.255",
                                 "name": "LAB-NET", "status": ["active"]})
        elif path == "/domain/huge.test":
            size = 50 * 1024 * 1024
            self.start(200, {"Content-Type": "application/rdap+json", "Content-Length": str(size)})
            chunk = b" " * 65536
            try:
                for _ in range(size // len(chunk)):
                    self.wfile.write(chunk)
            except OSError:
                pass
        elif path == "/domain/slow.test":
            self.start(200, {"Content-Type": "application/rdap+json"})
            try:
                self.wfile.write(b"{")
                while True:
                    time.sleep(0.2)
                    self.wfile.write(b" ")
                    self.wfile.flush()
            except OSError:
                pass
        elif path == "/domain/moved.test":
            self.start(302, {"Location": "ftp://198.18.3.2/domain/example.test"})
        elif path == "/domain/hop.test":
            self.start(301, {"Location": "/domain/example.test"})
        elif path == "/domain/turned.test":
            # The override's UTF-8 bytes, sent as they are.
            self.start(301, {"Location": "/domain/exa\u202emple.test".encode().decode("latin-1")})
        elif path == "/domain/port25.test":
            self.start(302, {"Location": "http://198.18.3.2:25/domain/example.test"})
        elif path == "/domain/short.test":
            data = json.dumps(DOMAIN).encode()
            self.start(200, {"Content-Type": "application/rdap+json", "Content-Length": str(len(data) + 1000),
                             "Connection": "close"})
            self.wfile.write(data)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/domain/wide.test":
            self.send_json(200, dict(DOMAIN, ldhName="wide.test", remarks=[{"description": ["r"]}] * 200000))
        else:
            self.send_json(404, {"errorCode": 404, "title": "Not found"})


class Server(ThreadingHTTPServer):
    daemon_threads = True
    address_family = __import__("socket").AF_INET6 if ":" in sys.argv[1] else __import__("socket").AF_INET


if __name__ == "__main__":
    Server((sys.argv[1], int(sys.argv[2])), Peer).serve_forever()
