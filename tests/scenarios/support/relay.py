#!/usr/bin/env python3
"""relay.py PORT bad|good TALLY_FILE: stands between one client and a UDP server on loopback, and prints its own port.

A bad line loses 20% of the datagrams each way, delays them by 100 ms and lets 4% fall behind later ones. The bytes that
the client has sent and been sent are kept in TALLY_FILE. It ends with the scenario's folder, or after ten minutes.
"""
import heapq
import os
import random
import select
import socket
import sys
import time

server, is_bad, tally_file = ("127.0.0.1", int(sys.argv[1])), sys.argv[2] == "bad", sys.argv[3]
LOSS, DELAY, REORDERING = (0.2, 0.1, 0.04) if is_bad else (0, 0, 0)

line = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
line.bind(("127.0.0.1", 0))
print(line.getsockname()[1], flush=True)

client, in_flight, sent, received = None, [], 0, 0
deadline = time.monotonic() + 600
with open(tally_file, "w") as tally:
    while time.monotonic() < deadline and os.path.exists(tally_file):
        if select.select([line], [], [], 0.002 if in_flight else 0.2)[0]:
            datagram, sender = line.recvfrom(65536)
            if sender == server:
                received += len(datagram)
            else:
                client, sent = sender, sent + len(datagram)
            os.pwrite(tally.fileno(), f"{sent:12} {received:12}".encode(), 0)
            if random.random() >= LOSS:
                delay = DELAY * (1.5 if random.random() < REORDERING else 1)
                heapq.heappush(in_flight, (time.monotonic() + delay, client if sender == server else server, datagram))
        while in_flight and in_flight[0][0] <= time.monotonic():
            _, receiver, datagram = heapq.heappop(in_flight)
            line.sendto(datagram, receiver)
