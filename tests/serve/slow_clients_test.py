#!/usr/bin/env python3
"""The settings page's server under slow and idle clients.

Starts `missiongen serve` over a copy of the example's settings, opens many idle
connections and a few that send a request's head one line a second (a "slowloris"),
then asks for the page's missions a dozen times, each on a new connection: every request
must be answered while those connections are held. Then every idle and slow connection
must have been closed by the server, requests sent together on one connection must all be
answered, and a request whose headers never end must be cut off.
"""
import argparse
import http.client
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

IDLE = 100  # more than the server keeps open at once
SLOW = 14
ANSWER_WITHIN = 10  # seconds for one request while the others are held
CLOSED_WITHIN = 40  # seconds for the server to close every idle and slow connection
FLOOD_MAX = 256 << 20  # bytes of request headers no server of the page may take


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def closed_by_server(connection, until):
    """Whether the server closes `connection` before `until` (a time.monotonic())."""
    while time.monotonic() < until:
        connection.settimeout(max(0.1, until - time.monotonic()))
        try:
            if connection.recv(4096) == b"":
                return True
        except socket.timeout:
            return False
        except OSError:
            return True
    return False


def slow_sender(port, host, closed, index):
    """Sends a request head one line a second, for as long as the server takes it."""
    with socket.create_connection(("127.0.0.1", port)) as connection:
        try:
            connection.sendall(f"GET /api/missions HTTP/1.1\r\nHost: {host}\r\n".encode())
            for line in range(120):
                time.sleep(1)
                connection.sendall(f"X-Slow-{line}: {'a' * 20}\r\n".encode())
                connection.settimeout(0.01)
                try:
                    connection.recv(4096)  # the server's refusal, or its end
                    break
                except socket.timeout:
                    pass
                except OSError:
                    break
        except OSError:
            pass
        closed[index] = time.monotonic()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()

    work = pathlib.Path(tempfile.mkdtemp(prefix="missiongen-slow-"))
    server = None
    idle = []
    try:
        shutil.copy(pathlib.Path(args.source) / "examples" / "config.ini", work / "config.ini")
        port = free_port()
        server = subprocess.Popen([args.program, "--config", str(work / "config.ini"), "serve", "--port", str(port)],
                                  stdout=subprocess.PIPE, text=True)
        first = server.stdout.readline()
        assert first.startswith("Settings page: http://127.0.0.1:"), first
        token = first.strip().split("?token=", 1)[1]
        host = f"127.0.0.1:{port}"

        started = time.monotonic()
        for _ in range(IDLE):
            idle.append(socket.create_connection(("127.0.0.1", port)))
        closed = [None] * SLOW
        senders = [threading.Thread(target=slow_sender, args=(port, host, closed, i), daemon=True) for i in range(SLOW)]
        for sender in senders:
            sender.start()
        time.sleep(2)

        for attempt in range(12):
            asked = time.monotonic()
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=ANSWER_WITHIN)
            try:
                connection.request("GET", "/api/missions", headers={"X-Missiongen-Token": token})
                answer = connection.getresponse()
                assert answer.status == 200, (attempt, answer.status, answer.read())
                answer.read()
            except (socket.timeout, TimeoutError) as error:
                sys.exit(f"request {attempt + 1} was not answered within {ANSWER_WITHIN} s "
                         f"while {IDLE} idle and {SLOW} slow connections were open: {error}")
            finally:
                connection.close()
            print(f"request {attempt + 1}: answered in {time.monotonic() - asked:.2f} s")

        until = started + CLOSED_WITHIN
        still_open = sum(not closed_by_server(connection, until) for connection in idle)
        assert still_open == 0, f"{still_open} of {IDLE} idle connections were still open after {CLOSED_WITHIN} s"
        for sender in senders:
            sender.join(timeout=max(0, until - time.monotonic()))
        slow_open = sum(1 for end in closed if end is None or end > until)
        assert slow_open == 0, f"{slow_open} of {SLOW} slow connections were still open after {CLOSED_WITHIN} s"

        # Three requests sent at once on one connection: each is answered, none waits.
        with socket.create_connection(("127.0.0.1", port)) as pipelined:
            request = f"GET /api/missions HTTP/1.1\r\nHost: {host}\r\nX-Missiongen-Token: {token}\r\n\r\n"
            pipelined.sendall(request.encode() * 3)
            pipelined.settimeout(ANSWER_WITHIN)
            answers = b""
            try:
                while answers.count(b"HTTP/1.1 200") < 3:
                    more = pipelined.recv(4096)
                    if not more:
                        break
                    answers += more
            except socket.timeout:
                pass
            assert answers.count(b"HTTP/1.1 200") == 3, answers

        # Header lines without end: the server cuts the request off after its limit.
        with socket.create_connection(("127.0.0.1", port)) as flood:
            flood.sendall(f"GET /api/missions HTTP/1.1\r\nHost: {host}\r\n".encode())
            line = b"X-Flood: " + b"a" * 8000 + b"\r\n"
            sent = 0
            try:
                while sent < FLOOD_MAX:
                    flood.sendall(line)
                    sent += len(line)
            except OSError:
                pass
            assert sent < FLOOD_MAX, f"the server took {sent >> 20} MiB of request headers"
        print(f"settings page: answered under {IDLE} idle and {SLOW} slow connections, closed them all, "
              f"and cut off a request head after {sent >> 20} MiB")
        return 0
    finally:
        for connection in idle:
            connection.close()
        if server is not None:
            server.terminate()
            server.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
