#!/usr/bin/env python3
"""A daytime server on 127.0.0.1 whose stated second is exact when it is written.

Each connection waits for the next second boundary S and then writes the
NIST-format line for S, so the time it states is right to within the lateness
of the write. Prints "port N" once listening, then one line per answer:
"sent HH:MM:SS late_us L" (how long after S the write returned).
Stops when its standard input closes.

  daytime_server.py [--port N] [--late-ms MS]

--late-ms writes each line that long after its second, a known error for
checking that the benchmark sees it.
"""
import argparse
import datetime
import socket
import sys
import threading
import time

MJD_EPOCH = datetime.date(1858, 11, 17)


def nist_line(second):
    t = datetime.datetime.fromtimestamp(second, datetime.timezone.utc)
    mjd = (t.date() - MJD_EPOCH).days
    # The advance field is 0.0: the line is not sent ahead of its second.
    return "\n%05d %s 00 0 0   0.0 UTC(NIST) * \n" % (mjd, t.strftime("%y-%m-%d %H:%M:%S"))


def answer(conn, late):
    with conn:
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        boundary = int(time.time()) + 1
        due = boundary + late
        # Sleep most of the way, then spin: sleep alone wakes up to a scheduler
        # tick late on some kernels.
        while True:
            left = due - time.time()
            if left <= 0:
                break
            if left > 0.002:
                time.sleep(left - 0.002)
        line = nist_line(boundary).encode("ascii")
        conn.sendall(line)
        late_us = int((time.time() - boundary) * 1e6)
        conn.shutdown(socket.SHUT_WR)
        print("sent %s late_us %d" % (line[16:24].decode(), late_us), flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--late-ms", type=float, default=0.0)
    opts = ap.parse_args()
    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", opts.port))
    srv.listen(8)
    print("port %d" % srv.getsockname()[1], flush=True)

    def serve():
        while True:
            conn, _ = srv.accept()
            threading.Thread(target=answer, args=(conn, opts.late_ms / 1000.0), daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    sys.stdin.read()  # the bench closes it when done


if __name__ == "__main__":
    main()
