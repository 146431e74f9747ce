#!/usr/bin/env python3
"""tools/devserver/flood.py [BUILD_FOLDER]: what forged logins cost the development server, measured on loopback.

Starts BUILD_FOLDER's quillmoor-devserver (build/release by default), which stops by itself after five minutes, and
speaks to its replication server over KCP only:

1. Twice 20,000 single datagrams, each opening a conversation with a login, from as many loopback addresses that never
   acknowledge anything. It prints the server's share of a processor core before, and once twice the login limit has
   passed after each flood, and its resident memory after each.
2. 200 forged members of a room, one member that acknowledges as a client does, and a sender that relays 50 custom
   messages to the room. It prints what each of them got, and what went to the forged addresses for what they sent.

Every address is in 127.0.0.0/8. It exits 1 when the server keeps burning processor time, grows by more than a quarter of
the first flood's memory in the second, sends a forged member any message of the room, or the member misses one.
"""
import json
import os
import pathlib
import select
import socket
import struct
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/release")
CONVERSATION = 123
LOGIN_LIMIT = 10  # seconds, the server's default
FLOOD = 20_000
FORGED_MEMBERS = 200
MESSAGES = 50
ROOM = 77

DATA, ACK, ASK_WINDOW, TELL_WINDOW = 81, 82, 83, 84
PKG_DATA = 4
MSG_REQUEST, MSG_NOTIFY, MSG_RESPONSE, MSG_PUSH = range(4)
HEAD = struct.Struct("<IBBHIIII")  # conversation, command, fragments to come, window, time, serial, first missing, length


def varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def field(number, value):
    """One protobuf field: a whole number or a text."""
    if isinstance(value, int):
        return varint(number << 3) + varint(value)
    data = value.encode()
    return varint(number << 3 | 2) + varint(len(data)) + data


def message(route, body, request_id=0):
    """A data package with a request, or a notification when it has no id. Client routes travel as text."""
    kind = MSG_REQUEST if request_id else MSG_PUSH  # servers take a notification under the type of a push
    head = bytes([kind << 1]) + (varint(request_id) if request_id else b"") + bytes([len(route)]) + route.encode()
    payload = head + body
    return bytes([PKG_DATA]) + len(payload).to_bytes(3, "big") + payload


def login(uid, request_id=1):
    return message("replicator.replicationHandler.login", field(1, uid) + field(2, ROOM), request_id)


def custom(sender, number):
    body = field(1, sender) + field(2, "Gate") + field(3, str(number)) + field(4, sender)
    return message("replicator.replicationHandler.broadcastCustomMessage", body)


def segment(command, serial=0, stamp=0, first_missing=0, data=b""):
    return HEAD.pack(CONVERSATION, command, 0, 128, stamp, serial, first_missing, len(data)) + data


def segments(datagram):
    while len(datagram) >= HEAD.size:
        _, command, fragments, _, stamp, serial, first_missing, length = HEAD.unpack_from(datagram)
        yield command, fragments, stamp, serial, datagram[HEAD.size:HEAD.size + length]
        datagram = datagram[HEAD.size + length:]


def message_kind(package):
    """MSG_RESPONSE, MSG_PUSH, ... of a data package, or None for another package."""
    return package[4] >> 1 if len(package) > 4 and package[0] == PKG_DATA else None


class Client:
    """The little of a KCP client that a real player needs here: it acknowledges what it gets, with the time stamp that
    came, and resends what is not acknowledged."""

    def __init__(self, server):
        self.server = server
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.setblocking(False)
        self.next_serial = 0
        self.unacknowledged = {}  # serial: (segment, last sent)
        self.next_to_receive = 0
        self.early = {}
        self.fragments = b""
        self.packages = []

    def send(self, package):
        data = segment(DATA, self.next_serial, self.clock(), self.next_to_receive, package)
        self.unacknowledged[self.next_serial] = data
        self.next_serial += 1
        self.socket.sendto(data, self.server)

    @staticmethod
    def clock():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        resend_at = time.monotonic() + 0.2
        while time.monotonic() < deadline:
            if select.select([self.socket], [], [], 0.01)[0]:
                self.take(self.socket.recv(2048))
            if time.monotonic() >= resend_at:
                for data in self.unacknowledged.values():
                    self.socket.sendto(data, self.server)
                resend_at = time.monotonic() + 0.2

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
        if acks:
            self.socket.sendto(acks, self.server)

    def ask(self, package, seconds=5):
        answers = self.count(MSG_RESPONSE)
        self.send(package)
        deadline = time.monotonic() + seconds
        while self.count(MSG_RESPONSE) == answers and time.monotonic() < deadline:
            self.pump(0.02)
        return self.count(MSG_RESPONSE) > answers

    def count(self, kind):
        return sum(1 for package in self.packages if message_kind(package) == kind)


class Forger:
    """A loopback address of its own that sends one datagram and never acknowledges. It counts what comes back."""

    def __init__(self, address, server, uid):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind((address, 0))
        self.socket.setblocking(False)
        self.datagram = segment(DATA, data=login(uid))
        self.socket.sendto(self.datagram, server)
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


def address(block, number):
    """The number-th address of 127.block.0.0/16, leaving out the .0 and .255 of each row."""
    return f"127.{block}.{number // 250}.{number % 250 + 1}"


def flood(server, block):
    datagrams = [segment(DATA, data=login(1000 + i)) for i in range(FLOOD)]
    for i, datagram in enumerate(datagrams):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as forged:
            forged.bind((address(block, i), 0))
            forged.sendto(datagram, server)
        # Not much faster than the server takes them, or the system would drop most before they reach it.
        if i % 50 == 49:
            time.sleep(0.001)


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


def start_server():
    command = [BUILD / "bin/quillmoor-devserver", "--config", ROOT / "sample/config", "--lifetime", "300"]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    ports = {}
    for line in server.stdout:
        if line.strip() == "ready":
            break
        service, where = line.split()
        ports[service] = int(where.rsplit(":", 1)[1])
    return server, ("127.0.0.1", ports["replication-kcp"])


def measure_floods(process, replication):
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
    return {"idle core share before": base, "after the first flood": shares[0], "after the second": shares[1],
            "resident MB before": memory[0], "first flood added MB": first, "second flood added MB": second}


def measure_reflection(replication):
    member, sender = Client(replication), Client(replication)
    logged_in = member.ask(login(1)) and sender.ask(login(2))
    # The first of them gives the member's own uid.
    forgers = [Forger(address(30, i), replication, 1 if i == 0 else 5000 + i) for i in range(FORGED_MEMBERS)]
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
    return {"logged in": logged_in, "member got": member.count(MSG_PUSH), "sender got": sender.count(MSG_PUSH),
            "forged members got messages of the room": relayed, "bytes to the forged addresses": received,
            "bytes from them": sent, "bytes sent per byte received": received / sent}


def main():
    server, replication = start_server()
    try:
        process = Process(server.pid)
        floods = measure_floods(process, replication)
        reflection = measure_reflection(replication)
    finally:
        server.terminate()
        server.wait()
    print(json.dumps({"floods": floods, "reflection": reflection}, indent=2))

    faults = []
    if floods["after the second"] > floods["idle core share before"] + 0.02:
        faults.append("the server still burns processor time after the floods")
    if floods["second flood added MB"] > floods["first flood added MB"] / 4:
        faults.append("the second flood grew the memory by more than a quarter of the first")
    if not reflection["logged in"] or reflection["member got"] != MESSAGES:
        faults.append("the member missed messages of the room")
    if reflection["forged members got messages of the room"]:
        faults.append("forged members were sent messages of the room")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
