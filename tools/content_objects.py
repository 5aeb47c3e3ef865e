"""Helpers shared by the content generators: object entries in the format of the scene and
prefab files, primitive parts, colours and the layer table.

An object entry is {"id", "name", "active", "tag", "layer", "transform", "components",
"children"} (only what differs from the defaults is written); a prefab instance is
{"prefab", "id", "name", "active", "transform", "overrides"}. References are {"ref": id}
within one file. Rotations are Euler degrees [x, y, z] applied z, then x, then y; +x pitches
the forward axis down, +y turns it right.
"""

import json
import math
import os

# Object layers by number. The physics and navigation code takes masks as integer bits.
LAYER_DEFAULT = 0  # scenery, obstacles, the bow and its arrows
LAYER_UI = 5  # the screens (the bow ignores presses that start on this layer)
LAYER_GROUND = 8  # "Ground": what characters stand on (their height probe casts at it)
LAYER_CHARACTER = 9  # "Character": the capsules that arrows hit
GROUND_MASK = 1 << LAYER_GROUND

# Object tags the arrow tests (TagName member names).
TAG_CHARACTER = "Character"
TAG_DECORE = "Decore"
TAG_CAMERA = "MainCamera"


def r(value):
    """Rounds every number of a document (4 decimals, 5 significant digits below 1) so the
    files stay tidy and a re-run writes the same text."""
    if isinstance(value, dict):
        return {k: r(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [r(v) for v in value]
    if isinstance(value, float):
        v = float(f"{value:.5g}") if abs(value) < 1 else round(value, 4)
        return 0.0 if v == 0 else v
    return value


def ref(object_id):
    return {"ref": object_id}


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        t["localPosition"] = list(pos)
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        t["localRotation"] = list(rot)
    if scale is not None:
        if isinstance(scale, (int, float)):
            scale = [scale, scale, scale]
        if any(abs(v - 1) > 1e-9 for v in scale):
            t["localScale"] = list(scale)
    return t


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = dict(fields)
    return c


def node(name, *, id=None, pos=None, rot=None, scale=None, components=(), children=(),
         active=None, tag=None, layer=None):
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    if active is not None:
        o["active"] = active
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def instance(prefab, *, id=None, name=None, pos=None, rot=None, scale=None, active=None,
             tag=None, layer=None, overrides=()):
    o = {"prefab": prefab}
    if id is not None:
        o["id"] = id
    if name is not None:
        o["name"] = name
    if active is not None:
        o["active"] = active
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    if overrides:
        o["overrides"] = [{"type": t_, "fields": f} for t_, f in overrides]
    return o


# UI objects of the screen templates: a RectTransform and an object on the UI layer.
def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), at=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(at)}


# A rectangle that fills its parent.
STRETCH = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def ui(name, transform, *, id=None, components=(), children=(), active=None):
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    o["layer"] = LAYER_UI
    o["transform"] = transform
    if active is not None:
        o["active"] = active
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def color(hex_text, alpha=None):
    """'#RRGGBB' with an optional alpha 0..1 appended as two hex digits."""
    if alpha is None:
        return hex_text
    return hex_text + "%02X" % int(round(alpha * 255))


def mesh(name, primitive, colour, pos=None, rot=None, scale=None, emission=None, **kw):
    """A visible part: one primitive in a flat colour (see engine/render/primitive.h for the
    unit sizes: Box 1, Sphere diameter 1, Capsule and Cylinder height 2, Cone height 1,
    Plane 10 x 10)."""
    fields = {"mesh": primitive, "color": colour}
    if emission is not None:
        fields["emission"] = emission
    return node(name, pos=pos, rot=rot, scale=scale, components=[comp("MeshRenderer", **fields)], **kw)


def burst(count, colour, speed, lifetime, size, gravity=0.0, play_on_enable=True, seed=0):
    fields = {"count": count, "color": colour, "startSpeed": float(speed),
              "lifetime": float(lifetime), "startSize": float(size), "gravity": float(gravity),
              "playOnEnable": play_on_enable}
    if seed:
        fields["randomSeed"] = seed
    return comp("ParticleBurst", **fields)


def glyph(text, size, colour=None, billboard=True):
    fields = {"text": text, "size": float(size), "billboard": billboard}
    if colour is not None:
        fields["color"] = colour
    return comp("SpriteRenderer", **fields)


def segment(name, a, b, thickness, colour, primitive="Box", emission=None, depth=None):
    """A part from point a to point b: a box (or cylinder/capsule) whose local y runs along
    the segment, `thickness` across it."""
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    pitch, yaw = y_axis_euler(dx / length, dy / length, dz / length)
    along = length if primitive == "Box" else length / 2
    scale = [thickness, along, thickness if depth is None else depth]
    return mesh(name, primitive, colour, pos=mid, rot=[pitch, yaw, 0], scale=scale, emission=emission)


def y_axis_euler(vx, vy, vz):
    """Euler [x, y] (degrees) that turn the local up axis onto the unit vector v."""
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, vy))))
    yaw = math.degrees(math.atan2(vx, vz)) if abs(vx) + abs(vz) > 1e-9 else 0.0
    return pitch, yaw


def to_text(value, indent=0):
    """JSON with one object per line where that fits: short values stay on one line, long
    ones open up, so a file reads like the tree it describes."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + to_text(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + to_text(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(to_text(r(document)))
        f.write("\n")


def repo_root():
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
