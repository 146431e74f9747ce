#!/usr/bin/env python3
"""Makes the arena's model and the gate's doors: flat faces whose colours hold the firelight and shade."""

import json
import math
import random
import struct
from pathlib import Path

from picture import clamp, mix, rgb

SCENES = Path(__file__).resolve().parent.parent / "scene"
WALL = 14.7  # the radius of the low wall
PAVING, JOINT, GOLD, ROCK = rgb("#8A8498"), rgb("#3A3C44"), rgb("#C8A05A"), rgb("#8C88A4")
GRASS, MOSS, HEATHER, PINE = rgb("#46604A"), rgb("#5E7A52"), rgb("#94589C"), rgb("#2C4C4C")
OAK, IRON = rgb("#A87450"), rgb("#4C4A5C")

chance = random.Random(7)


def polar(radius, degrees, height=0.0):
    """Angles count from +z towards +x, as a yaw does."""
    return radius * math.sin(math.radians(degrees)), height, radius * math.cos(math.radians(degrees))


BRAZIERS = [polar(WALL, angle) for angle in range(30, 360, 60)]


def scaled(color, factor):
    return tuple(part * factor for part in color)


def varied(color, spread=0.08):
    return scaled(color, chance.uniform(1 - spread, 1 + spread))


def firelit(color, point):
    glow = sum(math.exp(-((point[0] - x) ** 2 + (point[2] - z) ** 2) / 14) for x, _, z in BRAZIERS)
    outskirts = clamp((math.hypot(point[0], point[2]) - 5) / 22)
    return tuple(part * (1 - 0.35 * outskirts) + glow * warmth for part, warmth in zip(color, (0.42, 0.18, 0.0)))


class Mesh:
    def __init__(self, name, shade=firelit):
        self.name, self.shade, self.vertices, self.indices = name, shade, [], []

    def face(self, points, colors):
        """A convex face whose points run clockwise when seen from outside; one colour, or a list with one for each."""
        colors = colors if isinstance(colors, list) else [colors] * len(points)
        u, v = ([b - a for a, b in zip(points[0], points[corner])] for corner in (1, 2))
        normal = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        normal = scaled(normal, 1 / math.hypot(*normal))
        first = len(self.vertices)
        self.vertices += [(point, normal, self.shade(color, point)) for point, color in zip(points, colors)]
        for corner in range(1, len(points) - 1):
            self.indices += [first, first + corner + 1, first + corner]

    def column(self, foot, profile, color, sides=5, rough=0.0, turn=None, depth=1.0):
        """An upright solid from (height, radius) pairs, darker towards its foot. `depth` flattens it."""
        turn = math.radians(chance.uniform(0, 360) if turn is None else turn)

        def corner(side, height, radius):
            x, _, z = polar(radius * chance.uniform(1 - rough, 1 + rough), 360 * (side + 0.5) / sides)
            x, z = x * math.cos(turn) + z * depth * math.sin(turn), z * depth * math.cos(turn) - x * math.sin(turn)
            return foot[0] + x, foot[1] + height, foot[2] + z

        rings = [[corner(side, *level) for side in range(sides)] for level in profile]
        tones = [scaled(color, 0.62 + 0.38 * height / profile[-1][0]) for height, _ in profile]
        for level, (below, above) in enumerate(zip(rings, rings[1:])):
            corners = 4 if profile[level + 1][1] else 3
            for side in range(sides):
                points = [below[side - 1], below[side], above[side], above[side - 1]]
                self.face(points[:corners], ([tones[level]] * 2 + [tones[level + 1]] * 2)[:corners])
        if profile[-1][1]:
            self.face(rings[-1], color)

    def slab(self, outline, depth, color):
        """A convex outline of (x, y) points, clockwise as seen from -z, that is `depth` thick."""
        front, back = ([(x, y, side * depth / 2) for x, y in outline] for side in (-1, 1))
        self.face(front, color)
        self.face(back[::-1], color)
        for corner in range(len(outline)):
            self.face([front[corner], front[corner - 1], back[corner - 1], back[corner]], scaled(color, 0.8))

    def sector(self, inner, outer, start, end, color, height=0.0):
        self.face([polar(inner, start, height), polar(outer, start, height), polar(outer, end, height),
                   polar(inner, end, height)], color)


def save_glb(path, meshes):
    data, views, accessors = bytearray(), [], []

    def accessor(rows, letter, component, kind, **more):
        packed = b"".join(struct.pack(f"<{len(row)}{letter}", *row) for row in rows)
        views.append({"buffer": 0, "byteOffset": len(data), "byteLength": len(packed)})
        accessors.append({"bufferView": len(views) - 1, "componentType": component, "count": len(rows), "type": kind, **more})
        data.extend(packed + bytes(-len(packed) % 4))
        return len(accessors) - 1

    def primitive(mesh):
        points, normals, colors = zip(*mesh.vertices)
        # The importer mirrors x.
        points, normals = ([(-x, y, z) for x, y, z in vectors] for vectors in (points, normals))
        colors = [[round(255 * clamp(part)) for part in color] + [255] for color in colors]
        bounds = {"min": [min(axis) for axis in zip(*points)], "max": [max(axis) for axis in zip(*points)]}
        attributes = {"POSITION": accessor(points, "f", 5126, "VEC3", **bounds), "NORMAL": accessor(normals, "f", 5126, "VEC3"),
                      "COLOR_0": accessor(colors, "B", 5121, "VEC4", normalized=True)}
        return {"attributes": attributes, "indices": accessor([[index] for index in mesh.indices], "H", 5123, "SCALAR")}

    model = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": list(range(len(meshes)))}],
             "nodes": [{"name": mesh.name, "mesh": index} for index, mesh in enumerate(meshes)],
             "meshes": [{"name": mesh.name + "Mesh", "primitives": [primitive(mesh)]} for mesh in meshes]}
    text = json.dumps({**model, "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(data)}]}).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN") + data
    path.write_bytes(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def land_height(x, z):
    swell = 1.1 + math.sin(x * 0.11 + 1) * math.cos(z * 0.09) + 0.5 * math.sin(x * 0.23 + z * 0.19)
    return clamp((math.hypot(x, z) - 19) / 22) * 1.7 * swell - 0.03


def on_land(radius, degrees):
    x, _, z = polar(radius, degrees)
    return x, land_height(x, z) - 0.1, z


def pave(ground):
    """Rings of flagstones around a compass rose. Grass takes over towards the wall."""
    for point in range(16):
        tip, dent = (point, point + 1) if point % 2 == 0 else (point + 1, point)
        tip, dent = polar(2.1 if tip % 4 == 0 else 1.45, tip * 22.5, 0.012), polar(0.6, dent * 22.5, 0.012)
        ground.face([(0, 0.012, 0), *((tip, dent) if point % 2 == 0 else (dent, tip))], scaled(GOLD, 1 - point % 2 * 0.25))
    ground.face([polar(2.25, angle) for angle in range(0, 360, 12)], scaled(PAVING, 0.7))
    for inner, outer in ((2.3, 2.45), (7.7, 7.85)):
        for angle in range(0, 360, 6):
            ground.sector(inner, outer, angle, angle + 6, GOLD)

    for inner in (2.5, 3.8, 5.1, 6.4, 7.9, 9.2, 10.5, 11.8):
        count, turn = round(inner * 3.2) + 6, chance.uniform(0, 360)
        for stone in range(count):
            if chance.random() < (inner - 9) * 0.14:
                continue
            start, gap = turn + 360 * stone / count, 2 / inner
            color = varied(mix(PAVING, MOSS, chance.random() ** 3 * inner / 14))
            ground.sector(inner + 0.02, inner + 1.25, start + gap, start + 360 / count - gap, color)


def lay_land(ground):
    ground.face([polar(8, angle, -0.03) for angle in range(0, 360, 10)], JOINT)
    radii = [8, 11, 13, 15, 17.5, 20, 23.5, 28, 33, 40, 48, 58, 72]
    rings = [[on_land(radius, angle) for angle in range(0, 360, 10)] for radius in radii]
    rings = [[(x, y + 0.1, z) for x, y, z in ring] for ring in rings]

    def color(point):
        x, _, z = point
        radius = math.hypot(x, z)
        bloom = (math.sin(x * 0.31) * math.sin(z * 0.27 + 2) + 0.25) * clamp((radius - 15) / 6)
        return mix(JOINT, mix(GRASS, scaled(HEATHER, 0.75), bloom), (radius - 8) / 4)

    for inner, outer in zip(rings, rings[1:]):
        for side in range(36):
            for corners in ([inner[side - 1], outer[side - 1], outer[side]], [inner[side - 1], outer[side], inner[side]]):
                tone = chance.uniform(0.96, 1.04)
                ground.face(corners, [scaled(color(corner), tone) for corner in corners])


def raise_stones(stones):
    for angle in range(0, 360, 5):
        if angle % 60 != 30:
            height = chance.uniform(0.4, 0.75)
            stones.column(polar(WALL, angle, -0.05), [(0, 0.92), (height, 0.8)], varied(ROCK, 0.14), 4, 0.1, angle, 0.6)
    for foot in BRAZIERS:
        stones.column(foot, [(0, 0.62), (0.3, 0.55), (0.35, 0.32), (1.25, 0.26), (1.6, 0.58)], scaled(ROCK, 0.7), 6)
        stones.column(foot[:1] + (1.55,) + foot[2:], [(0, 0.48), (0.25, 0)], rgb("#FFB040"), 6)

    # The standing stones keep outside the camera's orbit.
    for angle in range(15, 360, 30):
        height = chance.uniform(3.6, 5.4)
        profile = [(0, 1.2), (height * 0.45, 1.3), (height * 0.9, 0.9), (height, 0.45)]
        stones.column(on_land(26, angle + chance.uniform(-3, 3)), profile, varied(ROCK), 6, 0.12, angle, 0.6)
    for _ in range(36):
        size = chance.uniform(0.35, 0.95)
        foot = on_land(chance.uniform(16.5, 36), chance.uniform(0, 360))
        stones.column(foot, [(0, size), (size * 0.6, size * 0.9), (size, size * 0.4)], varied(ROCK, 0.15), 5, 0.2)


def grow_plants(plants):
    for _ in range(130):
        size, foot = chance.uniform(0.4, 0.85), on_land(15.8 + 20 * chance.random() ** 1.8, chance.uniform(0, 360))
        color = varied(HEATHER if chance.random() < 0.7 else MOSS, 0.2)
        plants.column(foot, [(0, size), (size * 0.65, size * 0.8), (size, 0)], color, 5, 0.2)
    for _ in range(70):
        x, _, z = polar(chance.uniform(11.5, 14.1), chance.uniform(0, 360))
        for _ in range(3):
            blade = x + chance.uniform(-0.15, 0.15), -0.03, z + chance.uniform(-0.15, 0.15)
            plants.column(blade, [(0, 0.07), (chance.uniform(0.25, 0.5), 0)], varied(scaled(MOSS, 1.4)), 3)
    for _ in range(60):
        # The view to the castle stays open.
        size, (x, y, z) = chance.uniform(0.8, 1.4), on_land(chance.uniform(32, 60), chance.uniform(32, 345))
        plants.column((x, y, z), [(0, 0.3 * size), (1.5 * size, 0.2 * size)], rgb("#4A3430"), 4)
        for tier in range(3):
            plants.column((x, y + (1.1 + 1.2 * tier) * size, z), [(0, (1.8 - 0.4 * tier) * size), (2.3 * size, 0)], varied(PINE), 6)


def paint_distance(distance):
    """Ridges, and the castle before the moon, as on the title screen."""
    for radius, height, phase, color in ((70, 4.2, 0, "#3C3460"), (110, 6.2, 2, "#54406E"), (160, 9, 5, "#7A5480")):
        def crest(angle):
            turn = math.radians(angle)
            return height * (1 + 0.3 * math.sin(5 * turn + phase) + 0.16 * math.sin(13 * turn + 2 * phase))

        top, foot = rgb(color), mix(rgb(color), rgb("#8A5C84"), 0.5)
        for angle in range(0, 360, 3):
            distance.face([polar(radius, angle, -2), polar(radius, angle, crest(angle)), polar(radius, angle + 3, crest(angle + 3)),
                           polar(radius, angle + 3, -2)], [foot, top, top, foot])

    def upright(radius, points, color):
        x, _, z = polar(radius, 12)
        distance.face([(x + right * 0.8, up * 0.8 - 1.5, z) for right, up in points], rgb(color))

    upright(200, [(9 * math.sin(step * math.pi / 16) + 3, 26 + 9 * math.cos(step * math.pi / 16)) for step in range(32)], "#FFF0D2")
    upright(90, [(-5, 0), (-5, 9.5), (5, 9.5), (5, 0)], "#2C2850")
    for middle, half, top in ((-4.6, 0.9, 11), (-0.6, 1.3, 14.5), (2.2, 0.8, 12), (4.6, 0.9, 11.2)):
        upright(90, [(middle - half, 0), (middle - half, top), (middle + half, top), (middle + half, 0)], "#2C2850")
        upright(90, [(middle - half - 0.3, top), (middle, top + 2.6 * half), (middle + half + 0.3, top)], "#2C2850")
        upright(89.5, [(middle - 0.2, top - 1.6), (middle - 0.2, top - 0.8), (middle + 0.2, top - 0.8), (middle + 0.2, top - 1.6)], "#FFC864")


def raise_gateposts(stones):
    for x in (-3.05, 3.05):
        stones.column((x, -0.05, 14.3), [(0, 0.9), (0.5, 0.8), (2.7, 0.62), (2.75, 0.8), (3.05, 0.8)], ROCK, 4, 0.03, 0)
        stones.column((x, 3.0, 14.3), [(0, 0.12), (0.3, 0.3), (0.75, 0)], GOLD, 4, turn=45)


def build_doors():
    """Pointed planks under iron bands and a golden seal, 5 wide and 2.8 high around the origin."""
    def diamond(x, y, size):
        return [(x - size, y), (x, y + size), (x + size, y), (x, y - size)]

    doors = Mesh("Doors", shade=lambda color, point: scaled(color, 0.85 + 0.12 * point[1]))
    for plank in range(10):
        left, right = plank * 0.5 - 2.485, plank * 0.5 - 2.015
        top = 1.4 - 0.1 * (left + 0.235) ** 2
        doors.slab([(left, -1.4), (left, top - 0.25), (left + 0.235, top), (right, top - 0.25), (right, -1.4)], 0.2, varied(OAK, 0.14))
    for y in (-0.9, 0.35):
        doors.slab([(-2.5, y - 0.12), (-2.5, y + 0.12), (2.5, y + 0.12), (2.5, y - 0.12)], 0.28, IRON)
        for stud in range(10):
            doors.slab(diamond(stud * 0.5 - 2.25, y, 0.07), 0.34, GOLD)
    for size, depth, color in ((0.5, 0.36, IRON), (0.38, 0.4, GOLD), (0.16, 0.44, IRON)):
        doors.slab(diamond(0, -0.27, size), depth, color)
    return doors


if __name__ == "__main__":
    ground, stones, plants = Mesh("Ground"), Mesh("Stones"), Mesh("Plants")
    distance = Mesh("Distance", shade=lambda color, point: color)
    pave(ground)
    lay_land(ground)
    raise_stones(stones)
    grow_plants(plants)
    paint_distance(distance)
    raise_gateposts(stones)
    save_glb(SCENES / "arena" / "stone_circle.glb", [ground, stones, plants, distance])
    save_glb(SCENES / "barrow" / "doors.glb", [build_doors()])
