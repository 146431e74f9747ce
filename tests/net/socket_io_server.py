"""A socket.io server for the tests. It prints its loopback port, and stops when its standard input closes."""
import asyncio
import json
import socket
import sys

import socketio
from aiohttp import web

server = socketio.AsyncServer(async_mode="aiohttp", ping_interval=0.2, ping_timeout=30)


@server.on("*")
async def on_event(text, client):
    if not text:
        return await server.send({"route": "push", "body": {"empty": True}}, to=client)
    request_id, route_length, rest = text.split("-", 2)
    route, body = rest[: int(route_length)], json.loads(rest[int(route_length) :])
    response = {"id": int(request_id), "body": body}
    push = {"route": "push", "body": {"text": text}}

    if route == "echo":
        await server.send(response if response["id"] else push, to=client)
    elif route == "forms":
        await server.send("{not json", to=client)
        await server.send(json.dumps(json.dumps({**response, "body": '{"form":1}'})), to=client)
        await server.send([{**response, "body": {"form": 2}}, 17, json.dumps({**response, "body": {"form": 3}})], to=client)
    elif route == "afterPings":
        # The next ping is sent only once the client has answered the last.
        pings = set()
        connection = server.eio.sockets[server.manager.eio_sid_from_sid(client, "/")]
        while len(pings - {None}) < 3:
            pings.add(connection.last_ping)
            await asyncio.sleep(0)
        await server.send(response, to=client)
    elif route == "goodbye":
        await server.disconnect(client)


async def main():
    application = web.Application()
    server.attach(application)
    runner = web.AppRunner(application)
    await runner.setup()
    listener = socket.create_server(("127.0.0.1", 0))
    await web.SockSite(runner, listener).start()
    print(listener.getsockname()[1], flush=True)
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)


asyncio.run(main())
