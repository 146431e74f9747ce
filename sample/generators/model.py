"""Builds a jointed figure from faceted shapes, and saves it with its motions as one skinned glTF mesh.

Everything is in the engine's space: metres, x to the figure's right, y up, z ahead, and Euler degrees that turn about
z, then x, then y. The file is mirrored in x as it is written, which the packer undoes.
"""
import json
import math
import struct

from picture import rgb

FRAME_RATE = 30


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def subtract(a, b):
    return tuple(x - y for x, y in zip(a, b))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def mirrored(point):
    return (-point[0], point[1], point[2])


def compose(a, b):
    """The turn `b` and then the turn `a`; both are quaternions."""
    vector = (a[3] * y + b[3] * x + z for x, y, z in zip(a, b, cross(a, b)))
    return (*vector, a[3] * b[3] - dot(a[:3], b[:3]))


def euler(angles):
    (sx, cx), (sy, cy), (sz, cz) = ((math.sin(math.radians(a) / 2), math.cos(math.radians(a) / 2)) for a in angles)
    return compose((0, sy, 0, cy), compose((sx, 0, 0, cx), (0, 0, sz, cz)))


def turned(turn, point):
    twice = tuple(2 * part for part in cross(turn, point))
    return tuple(p + turn[3] * t + c for p, t, c in zip(point, twice, cross(turn, twice)))


def lathe(profile, sides=8, depth=1.0):
    """The faces of a closed solid around the y axis, from (height, radius) pairs that rise. `depth` flattens it."""
    angles = [2 * math.pi * (side + 0.5) / sides for side in range(sides)]
    reach = 1 / math.cos(math.pi / sides)
    rings = [[(r * reach * math.sin(a), y, r * reach * depth * math.cos(a)) for a in angles] for y, r in profile]
    walls = [[low[i - 1], low[i], high[i], high[i - 1]] for low, high in zip(rings, rings[1:]) for i in range(sides)]
    faces = (list(dict.fromkeys(face)) for face in [rings[0][::-1], *walls, rings[-1]])
    return [face for face in faces if len(face) >= 3]


def box(width, height, depth, taper=1.0):
    return lathe([(-height / 2, width / 2), (height / 2, taper * width / 2)], 4, depth / width)


def ball(radius, height=1.0, depth=1.0, sides=8):
    rings = sides // 2 + 1
    turns = (math.pi * ring / rings for ring in range(rings + 1))
    return lathe([(-radius * height * math.cos(a), round(radius * math.sin(a), 6)) for a in turns], sides, depth)


def spike(radius, length, sides=4, depth=1.0):
    return lathe([(0, radius), (length, 0)], sides, depth)


class Model:
    def __init__(self, joints, loose=()):
        """`joints` maps each name to its parent and its place in the figure, parents first. The first one carries the
        figure; what hangs on the `loose` ones may dip into the ground."""
        self.joints, self.loose, self.faces = joints, loose, []

    def add(self, joint, shape, color, at=(0, 0, 0), turn=(0, 0, 0)):
        """`at` is from the joint."""
        self.faces += [(joint, color, [add(at, turned(euler(turn), p)) for p in face]) for face in shape]

    def add_pair(self, joint, shape, color, at=(0, 0, 0), turn=(0, 0, 0)):
        """Adds a shape on the right and its mirror image on the left; "Arm" stands for "ArmR" and "ArmL"."""
        right, left = (joint, joint) if joint in self.joints else (joint + "R", joint + "L")
        self.add(right, shape, color, at, turn)
        self.add(left, shape, color, mirrored(at), (turn[0], -turn[1], -turn[2]))

    def offset(self, joint):
        parent, place = self.joints[joint]
        return subtract(place, self.joints[parent][1]) if parent else place

    def grounded(self, poses):
        """For each pose, the height of the first joint at which the figure touches the ground."""
        corners = {joint: set() for joint in self.joints if joint not in self.loose}
        for joint, _, face in self.faces:
            corners.get(joint, set()).update(face)
        for pose in poses:
            placed, lowest = {None: ((0, 0, 0, 1), 0)}, math.inf
            for joint, (parent, _) in self.joints.items():
                above, height = placed[parent]
                turn = compose(above, euler(pose.get(joint, (0, 0, 0))))
                height += turned(above, self.offset(joint))[1] if parent else 0
                placed[joint] = turn, height
                ux, uy, uz = turned((-turn[0], -turn[1], -turn[2], turn[3]), (0, 1, 0))
                lowest = min([lowest, *(height + ux * x + uy * y + uz * z for x, y, z in corners.get(joint, ()))])
            yield -lowest

    def save(self, path, clips):
        """`clips` maps names to one pose for each frame. A pose has angles by joint, and a "lift" off the ground."""
        file, names = GltfFile(), list(self.joints)
        nodes = [{"name": name, "translation": mirrored(self.offset(name))} for name in names]
        for index, (parent, _) in enumerate(self.joints.values()):
            if parent:
                nodes[names.index(parent)].setdefault("children", []).append(index)
        binds = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, -y, -z, 1) for _, (x, y, z) in self.joints.values()]
        file.save(path, {
            "scenes": [{"nodes": [0, len(nodes)]}],
            "nodes": nodes + [{"name": "Skin", "mesh": 0, "skin": 0}],
            "meshes": [{"name": "Body", "primitives": [self.primitive(file)]}],
            "skins": [{"joints": list(range(len(nodes))), "inverseBindMatrices": file.accessor(binds)}],
            "animations": [self.animation(file, name, poses) for name, poses in clips.items()],
        })

    def primitive(self, file):
        positions, normals, colors, joints, indices = [], [], [], [], []
        for joint, color, face in self.faces:
            points = [mirrored(add(point, self.joints[joint][1])) for point in reversed(face)]
            normal = cross(subtract(points[1], points[0]), subtract(points[2], points[0]))
            indices += [(len(positions) + i,) for n in range(2, len(points)) for i in (0, n - 1, n)]
            positions += points
            normals += [tuple(part / math.hypot(*normal) for part in normal)] * len(points)
            colors += [(*(round(255 * part) for part in rgb(color)), 255)] * len(points)
            joints += [(list(self.joints).index(joint), 0, 0, 0)] * len(points)
        return {
            "indices": file.accessor(indices, "H"),
            "attributes": {
                "POSITION": file.accessor(positions, bounded=True),
                "NORMAL": file.accessor(normals),
                "COLOR_0": file.accessor(colors, "B", normalized=True),
                "JOINTS_0": file.accessor(joints, "B"),
                "WEIGHTS_0": file.accessor([(255, 0, 0, 0)] * len(joints), "B", normalized=True),
            },
        }

    def animation(self, file, name, poses):
        heights = zip(self.grounded(poses), poses)
        tracks = [(0, "translation", [(0, height + pose.get("lift", (0,))[0], 0) for height, pose in heights])]
        for node, joint in enumerate(self.joints):
            turns = (euler(pose.get(joint, (0, 0, 0))) for pose in poses)
            tracks.append((node, "rotation", [(x, -y, -z, w) for x, y, z, w in turns]))

        samplers, channels = [], []
        for node, channel, values in tracks:
            frames = range(len(values)) if len(set(values)) > 1 else (0, len(values) - 1)
            channels.append({"sampler": len(samplers), "target": {"node": node, "path": channel}})
            samplers.append({
                "input": file.accessor([(frame / FRAME_RATE,) for frame in frames], bounded=True),
                "output": file.accessor([values[frame] for frame in frames]),
            })
        return {"name": name, "samplers": samplers, "channels": channels}


class GltfFile:
    """The binary part of a .glb file. Equal arrays are stored once."""

    COMPONENTS = {"B": 5121, "H": 5123, "f": 5126}
    SHAPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}

    def __init__(self):
        self.data, self.accessors, self.known = bytearray(), [], {}

    def accessor(self, rows, code="f", normalized=False, bounded=False):
        packed = b"".join(struct.pack(f"<{len(row)}{code}", *row) for row in rows)
        key = (packed, code, len(rows))
        if key not in self.known:
            entry = {"bufferView": 0, "byteOffset": len(self.data), "count": len(rows),
                     "componentType": self.COMPONENTS[code], "type": self.SHAPES[len(rows[0])]}
            if normalized:
                entry["normalized"] = True
            if bounded:
                entry.update(min=list(map(min, zip(*rows))), max=list(map(max, zip(*rows))))
            self.known[key] = len(self.accessors)
            self.accessors.append(entry)
            self.data += packed + bytes(-len(packed) % 4)
        return self.known[key]

    def save(self, path, content):
        size = {"byteLength": len(self.data)}
        head = {"asset": {"version": "2.0"}, "buffers": [size], "bufferViews": [{"buffer": 0, **size}]}
        text = json.dumps({**head, "accessors": self.accessors, **content}, separators=(",", ":")).encode()
        chunks = [(b"JSON", text + b" " * (-len(text) % 4)), (b"BIN\0", self.data)]
        body = b"".join(struct.pack("<I", len(data)) + kind + data for kind, data in chunks)
        path.write_bytes(b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body)
