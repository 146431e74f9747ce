#!/usr/bin/env python3
"""tools/devserver/flood.py [BUILD_FOLDER] [--only SECTION ...]: what strangers who forge their address cost the
development server, measured on loopback.

Each section starts BUILD_FOLDER's quillmoor-devserver (build/release by default) with its default rules, speaks to it
over KCP only, and stops it again; the server stops by itself after a few minutes in any case. The sections:

floods         Twice 20,000 single datagrams, each opening a conversation with a login, from as many loopback addresses
               that never acknowledge anything. The server's share of a processor core before and once twice the login
               limit has passed after each flood, and its resident memory after each.
reflection     200 forged members of a room, one member that acknowledges as a client does, and a sender that relays 50
               custom messages to the room: what each of them got, and what went to the forged addresses.
amplification  For each kind of opening (login, heartbeats, join, room commands, puppets, preload), its first request
               alone and with as many more as one 576-byte datagram holds, each from an address that this script binds
               and never acknowledges: the bytes that come back over the whole life of the peer, per byte sent.
logins         20 real logins, one after the other, under 30,000 forged openings a second from many addresses, then
               under 1,000 a second from the player's own address: how long each waits for its answer.
guesses        20 real logins, one after the other, each while a stranger sends 1,000 acknowledgements a second of
               serial 0 with stamps that it guesses, from the player's own address and port, and then a heartbeat on
               the same conversation. The client holds its acknowledgements for a flush every 10 ms, as the project's
               client does, which leaves the guesses that long to land. How long each login and each heartbeat waits,
               and the rate that the guesses reached.
memory         60 s of 60,000 forged datagrams a second with 16 requests each, to both ports: the server's resident
               growth, and the rate that the senders reached.
takeover       A live player whose client has received up to serial F-1, and a forged opening from its own endpoint with
               a login as another member of its room and K heartbeats: whether the player's conversation and the other
               member survive, over a grid of F and K around K+1 = F.

Every address is in 127.0.0.0/8, every sender process is bounded in time, and all of them stop by themselves. It exits 1
when a bound is missed: the server keeps burning processor time or memory after the floods, a forged member is sent
messages of the room, an opening is sent more than 3 times what it sent, a real login, or the heartbeat after one under
guesses, waits more than 1 s, the memory grows more than 64 MB, or a player or member is taken over.
"""
import argparse
import json
import multiprocessing
import os
import pathlib
import random
import select
import socket
import struct
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONVERSATION = 123
LOGIN_LIMIT = 10  # seconds, the server's default
MTU = 576  # the most that a client sends at once
FLOOD = 20_000
FORGED_MEMBERS = 200
MESSAGES = 50
ROOM = 77

MOST_SENT_PER_BYTE = 3
LONGEST_LOGIN = 1.0  # seconds
MOST_GROWTH_MB = 64
GUESSES = 1_000  # a second, in a player's name
FLUSH = 0.010  # seconds between two flushes of the project's client

DATA, ACK, ASK_WINDOW, TELL_WINDOW = 81, 82, 83, 84
PKG_DATA = 4
MSG_REQUEST, MSG_NOTIFY, MSG_RESPONSE, MSG_PUSH = range(4)
HEAD = struct.Struct("<IBBHIIII")  # conversation, command, fragments to come, window, time, serial, first missing, length

LOGIN = "replicator.replicationHandler.login"
HEARTBEAT = "replicator.replicationHandler.heartBeat"
CUSTOM = "replicator.replicationHandler.broadcastCustomMessage"


def varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def zigzag(value):
    return value << 1 if value >= 0 else (-value << 1) - 1


def field(number, value):
    """One field of a message body: a whole number, a float, a text, or a list of whole numbers. Whole numbers are
    zigzag varints, and a list is its count and then its elements."""
    if isinstance(value, float):
        return varint(number << 3 | 5) + struct.pack("<f", value)
    if isinstance(value, list):
        return varint(number << 3) + varint(len(value)) + b"".join(varint(zigzag(each)) for each in value)
    if isinstance(value, int):
        return varint(number << 3) + varint(zigzag(value))
    data = value.encode()
    return varint(number << 3 | 2) + varint(len(data)) + data


def body(*fields):
    return b"".join(field(number, value) for number, value in enumerate(fields, 1) if value is not None)


def route_codes():
    """The codes that clients give their routes in place of the text: the routes that they describe, sorted, from 1."""
    with open(ROOT / "sample/config/proto/clientProtos.json") as protos:
        return {route: code for code, route in enumerate(sorted(json.load(protos)), 1)}


ROUTE_CODES = route_codes()


def message(route, content, request_id=0):
    """A data package with a request, or a notification when it has no id, with the route's code as clients send it."""
    kind = MSG_REQUEST if request_id else MSG_PUSH  # servers take a notification under the type of a push
    head = bytes([kind << 1 | 1]) + (varint(request_id) if request_id else b"") + ROUTE_CODES[route].to_bytes(2, "big")
    payload = head + content
    return bytes([PKG_DATA]) + len(payload).to_bytes(3, "big") + payload


def login(uid, room=ROOM, request_id=1):
    return message(LOGIN, body(uid, room), request_id)


def heartbeat(request_id):
    return message(HEARTBEAT, b"", request_id)


def custom(sender, number, room_uid=None):
    return message(CUSTOM, body(sender, "Gate", str(number), room_uid or sender))


def segment(command, serial=0, stamp=0, first_missing=0, data=b""):
    return HEAD.pack(CONVERSATION, command, 0, 128, stamp, serial, first_missing, len(data)) + data


def segments(datagram):
    while len(datagram) >= HEAD.size:
        _, command, fragments, _, stamp, serial, first_missing, length = HEAD.unpack_from(datagram)
        yield command, fragments, stamp, serial, datagram[HEAD.size:HEAD.size + length]
        datagram = datagram[HEAD.size + length:]


def datagrams_of(packages, first_serial=0):
    """The datagrams of a client that opens with these packages, one segment each, as full as one datagram holds."""
    out, current = [], b""
    for serial, package in enumerate(packages, first_serial):
        piece = segment(DATA, serial, data=package)
        if current and len(current) + len(piece) > MTU:
            out.append(current)
            current = b""
        current += piece
    return out + [current] if current else out


def message_kind(package):
    """MSG_RESPONSE, MSG_PUSH, ... of a data package, or None for another package."""
    return package[4] >> 1 if len(package) > 4 and package[0] == PKG_DATA else None


def answered_id(package):
    """The id of the request that a response answers, or None for another package."""
    if message_kind(package) != MSG_RESPONSE:
        return None
    value, shift = 0, 0
    for byte in package[5:]:
        value |= (byte & 0x7F) << shift
        if byte < 0x80:
            return value
        shift += 7
    return None


class Client:
    """The little of a KCP client that a real player needs here. As the project's client does, it acknowledges every
    data segment that comes, with the time stamp that came and the first serial that it misses, and it resends what
    is not acknowledged. With `flush_every` seconds, its acknowledgements wait for the next tick of that clock, as the
    project's client holds them for its next flush; without, they go at once."""

    def __init__(self, server, own=None, flush_every=None):
        self.server = server
        self.flush_every = flush_every
        self.owed = b""  # acknowledgements held for the next flush
        self.flush_at = 0.0
        self.socket = own or socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        if not own:
            self.socket.bind(("127.0.0.1", 0))
        self.socket.setblocking(False)
        self.next_serial = 0
        self.next_id = 1
        self.unacknowledged = {}  # serial: segment
        self.next_to_receive = 0
        self.early = {}
        self.fragments = b""
        self.packages = []
        self.meanwhile = None  # called at every turn of the pump, for what else goes out of this socket

    def close(self):
        self.socket.close()

    def send(self, package):
        data = segment(DATA, self.next_serial, self.clock(), self.next_to_receive, package)
        self.unacknowledged[self.next_serial] = data
        self.next_serial += 1
        self.socket.sendto(data, self.server)

    def request(self, make):
        """Sends the package that `make` builds for the next request id."""
        self.send(make(self.next_id))
        self.next_id += 1

    @staticmethod
    def clock():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def pump(self, seconds, until=None):
        deadline = time.monotonic() + seconds
        resend_at = time.monotonic() + 0.2
        while time.monotonic() < deadline:
            if until and until():
                return True
            if self.meanwhile:
                self.meanwhile()
            if self.owed and time.monotonic() >= self.flush_at:
                self.send_acks(self.owed)
                self.owed = b""
            # A shorter turn keeps the flushes, and what goes beside the client, at their pace.
            turn = 0.001 if self.meanwhile or self.flush_every else 0.005
            if select.select([self.socket], [], [], turn)[0]:
                try:
                    while True:
                        self.take(self.socket.recv(2048))
                except BlockingIOError:
                    pass
            if time.monotonic() >= resend_at:
                for data in list(self.unacknowledged.values()):
                    self.socket.sendto(data, self.server)
                resend_at = time.monotonic() + 0.2
        return bool(until and until())

    def take(self, datagram):
        acks = b""
        for command, fragments, stamp, serial, data in segments(datagram):
            if command == ACK:
                self.unacknowledged.pop(serial, None)
            elif command == ASK_WINDOW:
                acks += segment(TELL_WINDOW, first_missing=self.next_to_receive)
            elif command == DATA:
                if serial >= self.next_to_receive:
                    self.early[serial] = (fragments, data)
                while self.next_to_receive in self.early:
                    fragments, data = self.early.pop(self.next_to_receive)
                    self.next_to_receive += 1
                    self.fragments += data
                    if fragments == 0:
                        self.packages.append(self.fragments)
                        self.fragments = b""
                acks += segment(ACK, serial, stamp, self.next_to_receive)
        if not self.flush_every:
            self.send_acks(acks)
        elif acks:
            if not self.owed:
                self.flush_at = (time.monotonic() // self.flush_every + 1) * self.flush_every
            self.owed += acks

    def send_acks(self, acks):
        for at in range(0, len(acks), MTU // HEAD.size * HEAD.size):
            self.socket.sendto(acks[at:at + MTU // HEAD.size * HEAD.size], self.server)

    def ask(self, make, seconds=5):
        """Sends a request, and gives the seconds until its own answer came, or None: a conversation opened again
        answers its first request again."""
        began, asked = time.monotonic(), self.next_id
        self.request(make)
        if self.pump(seconds, lambda: any(answered_id(package) == asked for package in self.packages)):
            return time.monotonic() - began
        return None

    def count(self, kind):
        return sum(1 for package in self.packages if message_kind(package) == kind)


class Forger:
    """A loopback address of its own that sends one datagram and never acknowledges. It counts what comes back."""

    def __init__(self, address, server, datagram):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        self.socket.bind((address, 0))
        self.socket.setblocking(False)
        self.datagram = datagram
        self.socket.sendto(datagram, server)
        self.received = 0
        self.serials = set()

    def drain(self):
        try:
            while True:
                datagram = self.socket.recv(2048)
                self.received += len(datagram)
                self.serials.update(serial for command, _, _, serial, _ in segments(datagram) if command == DATA)
        except BlockingIOError:
            pass


class Guesser:
    """A stranger who knows a client's endpoint and guesses at the stamp of what the server sends it: `rate` 24-byte
    acknowledgements a second of serial 0, each with a stamp of its own, written as the client writes one. They go
    through the client's own socket, so from its very address and port, at each turn of its pump."""

    def __init__(self, client, rate):
        self.client, self.rate = client, rate
        self.sent, self.began = 0, time.monotonic()
        client.meanwhile = self.send_due

    def send_due(self):
        # Behind the pace, it catches up at once, so the rate reached is what the client's turns allow.
        while self.sent < (time.monotonic() - self.began) * self.rate:
            try:
                self.client.socket.sendto(segment(ACK, 0, random.getrandbits(32), 1), self.client.server)
            except OSError:
                return
            self.sent += 1

    def stop(self):
        """Sends no more, and gives the number sent and the seconds."""
        self.client.meanwhile = None
        return self.sent, time.monotonic() - self.began


def address(block, number):
    """The number-th address of 127.block.0.0/16, leaving out the .0 and .255 of each row."""
    return f"127.{block}.{number // 250 % 250}.{number % 250 + 1}"


def flood(server, block):
    datagrams = [segment(DATA, data=login(1000 + i)) for i in range(FLOOD)]
    for i, datagram in enumerate(datagrams):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as forged:
            forged.bind((address(block, i), 0))
            forged.sendto(datagram, server)
        # Not much faster than the server takes them, or the system would drop most before they reach it.
        if i % 50 == 49:
            time.sleep(0.001)


def blast(targets, rate, seconds, blocks, own_address, stop, results):
    """One sender process: `rate` forged datagrams a second for `seconds` at most, or until `stop` is set, taking turns
    among `targets` (each a (server, datagram) pair), each from an endpoint of its own: on 127.0.0.1 when
    `own_address`, else across the addresses of `blocks`. It puts the number it sent and the seconds in `results`."""
    sent, began = 0, time.monotonic()
    end = began + seconds
    batch = max(1, rate // 200)
    while not stop.is_set():
        now = time.monotonic()
        if now >= end:
            break
        # Ahead of the pace, it waits; behind it, it sends without waiting, so the rate reached is the most it can.
        due = began + sent / rate
        if due > now:
            time.sleep(due - now)
        for _ in range(batch):
            server, datagram = targets[sent % len(targets)]
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as forged:
                if own_address:
                    forged.bind(("127.0.0.1", 0))
                else:
                    forged.bind((address(blocks[sent // 62_500 % len(blocks)], sent % 62_500), 0))
                try:
                    forged.sendto(datagram, server)
                except OSError:
                    pass
            sent += 1
    results.put((sent, time.monotonic() - began))


class Blasters:
    """Sender processes, started together and bounded in time."""

    def __init__(self, targets, rate, seconds, own_address=False, processes=None):
        self.processes_wanted = processes or (1 if own_address else max(1, (rate + 24_999) // 25_000))
        self.results = multiprocessing.Queue()
        self.stop = multiprocessing.Event()
        self.seconds = seconds
        share = rate // self.processes_wanted
        self.workers = [
            multiprocessing.Process(target=blast, daemon=True,
                                    args=(targets, share, seconds, [40 + 8 * i + j for j in range(8)], own_address,
                                          self.stop, self.results))
            for i in range(self.processes_wanted)
        ]
        for worker in self.workers:
            worker.start()

    def finish(self):
        """Stops the senders, and gives the rate that they reached together."""
        self.stop.set()
        reports = [self.results.get(timeout=self.seconds + 30) for _ in self.workers]
        for worker in self.workers:
            worker.join(timeout=5)
            if worker.is_alive():
                worker.kill()
        return sum(sent / seconds for sent, seconds in reports)


def converse(server, datagrams, rate, seconds, block, endpoints, stop, results):
    """One sender process that keeps `endpoints` forged conversations going: each endpoint sends the datagrams of
    `datagrams` in turn, `rate` a second for all of them together, for `seconds` at most or until `stop` is set. Once
    the login limit has removed their peers, it opens new conversations from new ports. It puts the number it sent
    and the seconds in `results`."""
    sent, began = 0, time.monotonic()
    end = began + seconds
    batch = max(1, rate // 200)
    sockets, opened, turn = [], 0.0, 0
    while not stop.is_set() and time.monotonic() < end:
        if time.monotonic() >= opened + LOGIN_LIMIT + 1:
            for each in sockets:
                each.close()
            sockets = []
            for number in range(endpoints):
                each = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                each.bind((address(block, number), 0))
                sockets.append(each)
            opened, turn = time.monotonic(), 0
        wait = began + sent / rate - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        for _ in range(batch):
            datagram = datagrams[min(turn // endpoints, len(datagrams) - 1)]
            try:
                sockets[turn % endpoints].sendto(datagram, server)
            except OSError:
                pass
            turn += 1
            sent += 1
    for each in sockets:
        each.close()
    results.put((sent, time.monotonic() - began))


def conversation(packages_of, count):
    """The first `count` datagrams of a conversation whose k-th datagram holds the packages `packages_of(k)`, one
    segment each, with serials and request ids that go on from the datagram before."""
    out, serial = [], 0
    for k in range(count):
        packages = packages_of(k, serial + 1)
        out.append(b"".join(segment(DATA, serial + i, data=package) for i, package in enumerate(packages)))
        serial += len(packages)
    return out


class Process:
    def __init__(self, pid):
        self.pid = pid
        self.ticks = os.sysconf("SC_CLK_TCK")

    def processor_seconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / self.ticks  # user and system time

    def core_share(self, seconds=5):
        before, began = self.processor_seconds(), time.monotonic()
        time.sleep(seconds)
        return (self.processor_seconds() - before) / (time.monotonic() - began)

    def resident_megabytes(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return 0


def socket_drops(port):
    """The datagrams that the kernel dropped for want of room at the UDP socket on this port."""
    with open("/proc/net/udp") as table:
        for line in list(table)[1:]:
            columns = line.split()
            if int(columns[1].split(":")[1], 16) == port:
                return int(columns[-1])
    return 0


class Server:
    """The development server, on free loopback ports, for one section."""

    def __init__(self, build, lifetime, *options):
        command = [build / "bin/quillmoor-devserver", "--config", ROOT / "sample/config", "--lifetime", str(lifetime),
                   *options]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        ports = {}
        for line in self.process.stdout:
            if line.strip() == "ready":
                break
            service, where = line.split()
            ports[service] = int(where.rsplit(":", 1)[1])
        self.replication = ("127.0.0.1", ports["replication-kcp"])
        self.game = ("127.0.0.1", ports["game-kcp"])
        self.stats = Process(self.process.pid)

    def stop(self):
        self.process.terminate()
        self.process.wait()


def measure_floods(server):
    process, replication = server.stats, server.replication
    base = process.core_share()
    memory = [process.resident_megabytes()]
    shares = []
    for block in (10, 20):
        flood(replication, block)
        time.sleep(1)
        memory.append(process.resident_megabytes())
        print(f"flood from 127.{block}.0.0/16: {memory[-1]:.1f} MB resident just after", flush=True)
        time.sleep(2 * LOGIN_LIMIT)
        shares.append(process.core_share())
        memory[-1] = max(memory[-1], process.resident_megabytes())
    first, second = memory[1] - memory[0], memory[2] - memory[1]
    result = {"idle core share before": base, "after the first flood": shares[0], "after the second": shares[1],
              "resident MB before": memory[0], "first flood added MB": first, "second flood added MB": second}
    faults = []
    if result["after the second"] > result["idle core share before"] + 0.02:
        faults.append("the server still burns processor time after the floods")
    if result["second flood added MB"] > result["first flood added MB"] / 4:
        faults.append("the second flood grew the memory by more than a quarter of the first")
    return result, faults


def measure_reflection(server):
    replication = server.replication
    member, sender = Client(replication), Client(replication)
    logged_in = member.ask(lambda i: login(1, request_id=i)) is not None
    logged_in = sender.ask(lambda i: login(2, request_id=i)) is not None and logged_in
    # The first of them gives the member's own uid.
    forgers = [Forger(address(30, i), replication, segment(DATA, data=login(1 if i == 0 else 5000 + i)))
               for i in range(FORGED_MEMBERS)]
    sender.pump(0.5)
    for number in range(MESSAGES):
        sender.send(custom(2, number))
        sender.pump(0.01)
    # Long enough for every resend to a forged address, which goes once the login limit is over.
    deadline = time.monotonic() + 2 * LOGIN_LIMIT
    while time.monotonic() < deadline:
        for client in (member, sender):
            client.pump(0.05)
        for forger in forgers:
            forger.drain()
    relayed = sum(len(forger.serials - {0}) for forger in forgers)
    sent = sum(len(forger.datagram) for forger in forgers)
    received = sum(forger.received for forger in forgers)
    result = {"logged in": logged_in, "member got": member.count(MSG_PUSH), "sender got": sender.count(MSG_PUSH),
              "forged members got messages of the room": relayed, "bytes to the forged addresses": received,
              "bytes from them": sent, "bytes sent per byte received": received / sent}
    faults = []
    if not logged_in or result["member got"] != MESSAGES:
        faults.append("the member missed messages of the room")
    if relayed:
        faults.append("forged members were sent messages of the room")
    return result, faults


PUPPET = body(1, 2, 3, None, None, None, None, "Attack", 1.5, 2.5, 3.5)
# The kinds of opening: the port, the first request, and the request that fills the rest of the datagram.
KINDS = {
    "login": ("replication", lambda i: login(7, request_id=i), heartbeat),
    "heartbeats": ("replication", heartbeat, heartbeat),
    "join": ("game", lambda i: message("room.roomHandler.join", body(7), i),
             lambda i: message("room.roomHandler.join", body(7), i)),
    "room commands": ("game", lambda i: message("room.roomHandler.requestRoomCommand", body("", 2), i),
                      lambda i: message("room.roomHandler.requestRoomCommand", body("", 2), i)),
    "puppets": ("game", lambda i: message("room.roomHandler.requestPuppet", PUPPET, i),
                lambda i: message("room.roomHandler.requestPuppet", PUPPET, i)),
    "preload": ("game", lambda i: message("room.roomHandler.requestPreloadData", body([1, 2, 3]), i),
                lambda i: message("room.roomHandler.requestPreloadData", body([1, 2, 3]), i)),
}


def openings(kind):
    """The first request alone, and with as many more as one datagram holds."""
    _, first, more = KINDS[kind]
    packages = [first(1)]
    alone = datagrams_of(packages)[0]
    while len(datagrams_of(packages + [more(len(packages) + 1)])) == 1:
        packages.append(more(len(packages) + 1))
    return [(1, alone), (len(packages), datagrams_of(packages)[0])]


def measure_amplification(server):
    forgers = []
    for kind in KINDS:
        for requests, datagram in openings(kind):
            target = server.replication if KINDS[kind][0] == "replication" else server.game
            forgers.append((kind, requests, Forger(address(50, len(forgers)), target, datagram)))
    # The whole life of their peers: the login limit, the sweep after it, and what is still on its way.
    deadline = time.monotonic() + LOGIN_LIMIT + 2
    while time.monotonic() < deadline:
        for _, _, forger in forgers:
            forger.drain()
        time.sleep(0.01)
    result, faults = {}, []
    for kind, requests, forger in forgers:
        ratio = forger.received / len(forger.datagram)
        result[f"{kind}, {requests} requests in {len(forger.datagram)} bytes"] = {
            "bytes back": forger.received, "per byte sent": round(ratio, 2)}
        if ratio > MOST_SENT_PER_BYTE:
            faults.append(f"{kind} with {requests} requests had {ratio:.1f} times its bytes sent back")
    return result, faults


def timed_logins(server, first_uid, count=20):
    """Logs in `count` real clients one after the other, and gives the seconds that each waited for its answer."""
    waits = []
    for uid in range(first_uid, first_uid + count):
        client = Client(server.replication)
        waits.append(client.ask(lambda i, uid=uid: login(uid, request_id=i), seconds=3))
        client.close()
    return waits


def summarize_waits(waits):
    answered = [wait for wait in waits if wait is not None]
    return {"within 1 s": sum(1 for wait in answered if wait <= LONGEST_LOGIN), "of": len(waits),
            "longest answered s": round(max(answered), 3) if answered else None,
            "unanswered within 3 s": len(waits) - len(answered)}


def measure_logins(build):
    result, faults = {}, []
    for name, rate, own in (("30,000 a second from many addresses", 30_000, False),
                            ("1,000 a second from the player's own address", 1_000, True)):
        server = Server(build, 180)
        try:
            opening = segment(DATA, data=login(900_000))
            blasters = Blasters([(server.replication, opening)], rate, 75, own_address=own)
            time.sleep(3)  # long enough to fill every cap that the server has
            waits = timed_logins(server, 1)
            reached = blasters.finish()
            drops = socket_drops(server.replication[1])
        finally:
            server.stop()
        summary = summarize_waits(waits)
        summary.update({"forged openings a second reached": round(reached), "dropped at the server's socket": drops,
                        "waits s": [None if wait is None else round(wait, 3) for wait in waits]})
        result[name] = summary
        if summary["within 1 s"] < summary["of"]:
            faults.append(f"under {name}, only {summary['within 1 s']} of 20 logins were answered within 1 s")
    return result, faults


def measure_guesses(build, count=20):
    """Real logins, one after the other, each while a stranger guesses in the player's name; once a login is answered,
    the same client sends a heartbeat, which must be answered too."""
    server = Server(build, 60 + 7 * count)
    logins, requests, rates, sent, seconds = [], [], [], 0, 0.0
    try:
        for uid in range(1, count + 1):
            client = Client(server.replication, flush_every=FLUSH)
            guesser = Guesser(client, GUESSES)
            try:
                client.pump(0.1)  # the stranger is at its pace before the login goes
                logins.append(client.ask(lambda i, uid=uid: login(uid, request_id=i), seconds=3))
                requests.append(None if logins[-1] is None else client.ask(heartbeat, seconds=3))
            finally:
                guesses, took = guesser.stop()
                client.close()
            rates.append(guesses / took)
            sent, seconds = sent + guesses, seconds + took
        drops = socket_drops(server.replication[1])
    finally:
        server.stop()
    result = {"acknowledgements a second reached": round(sent / seconds), "lowest for one login": round(min(rates)),
              "acknowledgements sent": sent, "dropped at the server's socket": drops}
    faults = []
    for name, waits in (("logins", logins), ("heartbeats after the answer", requests)):
        summary = summarize_waits(waits)
        summary["waits s"] = [None if wait is None else round(wait, 3) for wait in waits]
        result[name] = summary
        if summary["within 1 s"] < summary["of"]:
            faults.append(f"only {summary['within 1 s']} of {count} {name} were answered within 1 s")
    return result, faults


def measure_memory(build, seconds=60, rate=60_000, processes=4, endpoints=2048):
    """Forged conversations that go on, each datagram with 16 requests: a login and heartbeats to the replication
    port, room commands to the game port, from twice as many endpoints as the caps on unproven peers hold."""
    server = Server(build, seconds + 120)
    share = rate // processes
    # Each endpoint sends this many datagrams in the life of its peer, and then it opens again.
    length = share // endpoints * (LOGIN_LIMIT + 1) + 10
    replication = conversation(
        lambda k, first_id: ([login(900_000)] if k == 0 else []) +
        [heartbeat(first_id + i) for i in range(1 if k == 0 else 0, 16)], length)
    # Notifications, which have the same pushes and leave room in the datagram once request ids take two bytes.
    game = conversation(lambda k, first_id: [message("room.roomHandler.requestRoomCommand", body("", 2))] * 16, length)
    if max(len(datagram) for datagram in replication + game) > MTU:
        raise RuntimeError("16 requests no longer fit one datagram")
    try:
        time.sleep(1)
        before = server.stats.resident_megabytes()
        results, stop = multiprocessing.Queue(), multiprocessing.Event()
        workers = [multiprocessing.Process(
            target=converse, daemon=True,
            args=(server.replication if i % 2 == 0 else server.game, replication if i % 2 == 0 else game, share,
                  seconds, 60 + i, endpoints, stop, results)) for i in range(processes)]
        for worker in workers:
            worker.start()
        highest = before
        while any(worker.is_alive() for worker in workers):
            time.sleep(1)
            highest = max(highest, server.stats.resident_megabytes())
        reached = sum(sent / elapsed for sent, elapsed in (results.get(timeout=30) for _ in workers))
        drops = socket_drops(server.replication[1]) + socket_drops(server.game[1])
        time.sleep(2 * LOGIN_LIMIT)
        after = server.stats.resident_megabytes()
    finally:
        server.stop()
    result = {"resident MB before": round(before, 1), "highest": round(highest, 1),
              "after twice the login limit": round(after, 1), "growth MB": round(highest - before, 1),
              "datagrams a second reached": round(reached), "forged endpoints": processes * endpoints,
              "dropped at the server's sockets": drops, "seconds": seconds}
    faults = []
    if highest - before > MOST_GROWTH_MB:
        faults.append(f"{reached:.0f} forged datagrams a second grew the server by {highest - before:.0f} MB")
    return result, faults


def takeover_cell(server, first_missing, heartbeats, cell):
    """Whether the player and the other member of its room are still served after the forged opening."""
    room, player_uid, member_uid = 1000 + cell, 10_000 + 2 * cell, 10_001 + 2 * cell
    player, member = Client(server.replication), Client(server.replication)
    try:
        if player.ask(lambda i: login(player_uid, room, i)) is None or \
                member.ask(lambda i: login(member_uid, room, i)) is None:
            return {"set up": False}
        # Heartbeats until the player's client has received serials 0 to F-1.
        for _ in range(first_missing - player.next_to_receive):
            player.request(heartbeat)
        player.pump(5, lambda: player.next_to_receive >= first_missing and not player.unacknowledged)
        member.pump(0.05)
        if player.next_to_receive != first_missing:
            return {"set up": False}

        # From the player's own endpoint: a new conversation, with a login as the other member and K heartbeats.
        forged = [login(member_uid, room, 1)] + [heartbeat(i) for i in range(2, heartbeats + 2)]
        for datagram in datagrams_of(forged):
            player.socket.sendto(datagram, server.replication)
        # The player's client acknowledges whatever comes, as a real one does.
        until = time.monotonic() + 1.0
        while time.monotonic() < until:
            player.pump(0.02)
            member.pump(0.02)

        before = (player.count(MSG_PUSH), member.count(MSG_PUSH))
        player.send(custom(player_uid, cell))
        got = lambda: player.count(MSG_PUSH) > before[0] and member.count(MSG_PUSH) > before[1]
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline and not got():
            player.pump(0.02)
            member.pump(0.02)
        return {"set up": True, "player served": player.count(MSG_PUSH) > before[0],
                "member stays": member.count(MSG_PUSH) > before[1]}
    finally:
        player.close()
        member.close()


def takeover_grid():
    cells = []
    for first_missing in (2, 3, 6, 17, 101, 300):
        for heartbeats in sorted({1, first_missing - 2, first_missing - 1, first_missing, first_missing + 1, 255}):
            if 1 <= heartbeats <= 255:
                cells.append((first_missing, heartbeats))
    return cells


def measure_takeover(build):
    cells = takeover_grid()
    server = Server(build, 60 + 3 * len(cells))
    grid, faults = {}, []
    try:
        for cell, (first_missing, heartbeats) in enumerate(cells):
            outcome = takeover_cell(server, first_missing, heartbeats, cell)
            if not outcome["set up"]:
                said = "not set up"
            elif outcome["player served"] and outcome["member stays"]:
                said = "both stay"
            else:
                said = ", ".join(["player served" if outcome["player served"] else "player cut off",
                                  "member stays" if outcome["member stays"] else "member evicted"])
            grid.setdefault(f"F={first_missing}", {})[f"K={heartbeats}"] = said
            if said != "both stay":
                faults.append(f"F={first_missing} K={heartbeats}: {said}")
    finally:
        server.stop()
    return grid, faults


SECTIONS = ["floods", "reflection", "amplification", "logins", "guesses", "memory", "takeover"]


def run(section, build):
    if section in ("logins", "guesses", "memory", "takeover"):
        return {"logins": measure_logins, "guesses": measure_guesses, "memory": measure_memory,
                "takeover": measure_takeover}[section](build)
    server = Server(build, 300)
    try:
        return {"floods": measure_floods, "reflection": measure_reflection,
                "amplification": measure_amplification}[section](server)
    finally:
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", type=pathlib.Path, default=ROOT / "build/release")
    parser.add_argument("--only", nargs="+", choices=SECTIONS, default=SECTIONS, help="the sections to run")
    arguments = parser.parse_args()

    results, faults = {}, []
    for section in SECTIONS:
        if section not in arguments.only:
            continue
        print(f"{section}...", file=sys.stderr, flush=True)
        results[section], found = run(section, arguments.build)
        faults += [f"{section}: {fault}" for fault in found]
        print(json.dumps({section: results[section]}, indent=2), flush=True)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
