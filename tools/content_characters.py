"""The characters: ten prefabs built from primitives, their accessories, the emotion effect of
every emoji, the couple effects and the clown's cake. Used by make_content.py.

Every character prefab has the same shape, so the controller's references line up:

    char_<type>                  CharacterArrowController, NavMeshAgent, CapsuleCollider,
                                 ActionPuke; tag "Character", layer 9
      Model                      Animator (every character state) + CharacterEvent; the
                                 body, then the accessories, switched off
      Emotions                   one Emotion_<Emoji> per emoji, switched off (copies of them
                                 are what shows), clear of the head and of the tallest hat
      Overhead                   over the head: HeldEmoji (the small emoji shown while the
                                 character holds one) and TargetMarker (the bobbing pointer
                                 over the current target's characters), switched off
      Effects                    the couple effects and the clown-hit splash, switched off
      ThrowCake                  the object a clown throws, switched off (each throw flies a copy)

The root is not scaled (the agent and the collider work in world units); a character's
height factor scales Model, Emotions and Effects.
"""

import math

import make_clips
from content_objects import (GROUND_MASK, LAYER_CHARACTER, TAG_CHARACTER, burst, color, comp,
                             glyph, instance, mesh, node, ref)

# EmojiName order: the controller indexes its emotion effects by the emoji's value.
EMOJIS = ["Love", "Happy", "Angry", "Sad", "Vomit", "Clown", "Cool", "Devil", "Angel", "Hungry",
          "Scare"]

# What shows over a hit character's head, and the colour of the puff around it.
EMOTION_LOOK = {
    "Love": ("😍", "#FF4F7B"),
    "Happy": ("😄", "#FFD23F"),
    "Angry": ("😡", "#E63946"),
    "Sad": ("😢", "#4EA8DE"),
    "Vomit": ("🤮", "#7CB518"),
    "Clown": ("🤡", "#FF6F3C"),
    "Cool": ("😎", "#3A86FF"),
    "Devil": ("😈", "#8E44AD"),
    "Angel": ("😇", "#FFF3B0"),
    "Hungry": ("😋", "#F4A259"),
    "Scare": ("😱", "#B8C0FF"),
}

# Seconds an emotion stays up: its copy goes when the burst is over.
EMOTION_SECONDS = 3.0

# A character's size: body heights are for a 1.0 factor.
CAPSULE_RADIUS = 0.35
CAPSULE_HEIGHT = 1.8

# The looks. outfit: trousers (legs in `bottom`), skirt (skin legs, a short cone in `bottom`)
# or dress (skin legs, a long cone in `top`). hair: the style of hair or hat, in `hair_color`.
LOOKS = {
    "char_man_1": dict(height=1.0, skin="#F2C7A5", top="#2E86DE", bottom="#2C3E50",
                       shoes="#3B2F2F", outfit="trousers", hair="short", hair_color="#5C3A21",
                       extra="backpack", extra_color="#F39C12"),
    "char_man_2": dict(height=0.98, skin="#E0AC69", top="#27AE60", bottom="#D2B48C",
                       shoes="#FAFAFA", outfit="trousers", hair="cap", hair_color="#C0392B",
                       extra=None, extra_color=None),
    "char_man_3": dict(height=1.04, skin="#FAD7B5", top="#E67E22", bottom="#555B66",
                       shoes="#222222", outfit="trousers", hair="tophat", hair_color="#1B1B1B",
                       extra="beard", extra_color="#8D6E63"),
    "char_man_4": dict(height=0.96, skin="#F5CBA7", top="#8E44AD", bottom="#1E1E24",
                       shoes="#B03A2E", outfit="trousers", hair="spiky", hair_color="#F7DC6F",
                       extra="glasses", extra_color="#111111"),
    "char_man_5": dict(height=1.06, skin="#8D5524", top="#F4F6F7", bottom="#1F618D",
                       shoes="#E74C3C", outfit="trousers", hair="afro", hair_color="#1C1C1C",
                       extra="chain", extra_color="#F1C40F"),
    "char_woman_1": dict(height=0.95, skin="#FCE0C8", top="#FF7EB6", bottom="#FF7EB6",
                         shoes="#C2185B", outfit="dress", hair="long", hair_color="#F4D03F",
                         extra="hairbow", extra_color="#E91E63"),
    "char_woman_2": dict(height=0.93, skin="#E8B48E", top="#F9E79F", bottom="#2471A3",
                         shoes="#5D4037", outfit="skirt", hair="bob", hair_color="#C0392B",
                         extra="scarf", extra_color="#16A085"),
    "char_woman_3": dict(height=0.97, skin="#C68642", top="#17A589", bottom="#17A589",
                         shoes="#0B5345", outfit="dress", hair="bun", hair_color="#17202A",
                         extra=None, extra_color=None),
    "char_woman_4": dict(height=0.96, skin="#F1C27D", top="#C0392B", bottom="#212F3D",
                         shoes="#212121", outfit="trousers", hair="sunhat",
                         hair_color="#E5C07B", extra=None, extra_color=None),
    "char_woman_5": dict(height=0.92, skin="#FFDBAC", top="#BB8FCE", bottom="#BB8FCE",
                         shoes="#6C3483", outfit="dress", hair="pigtails", hair_color="#7B4B2A",
                         extra="glasses", extra_color="#6C3483"),
}
CHARACTER_TYPES = list(LOOKS)

HEAD = (0.0, 1.62, 0.0)  # centre of the head; its diameter is 0.38

# What floats over a head sits above the highest thing a character can wear, hats and the
# emojis' accessories (the clown's hat, the halo, the horns) alike, so it never sinks into
# one: the small held emoji just above, the emotion of a hit above that, the target marker
# above all. Heights are above that top, for a 1.0 height factor.
HELD_EMOJI_ABOVE = 0.2
HELD_EMOJI_SIZE = 0.3
EMOTION_ABOVE = 0.4
MARKER_ABOVE = 0.95
MARKER_SIZE = 0.35
MARKER_BOB = 0.08  # metres up and down
MARKER_BOB_SECONDS = 0.8  # one bob, down and up


def part_top(part):
    """The highest point of a primitive part (turns ignored: the tilted ones lean little)."""
    renderer = part["components"][0]["fields"]
    t = part.get("transform", {})
    y = t.get("localPosition", [0, 0, 0])[1]
    scale = t.get("localScale", [1, 1, 1])
    sy = scale[1] if isinstance(scale, list) else scale
    half = {"Sphere": 0.5, "Box": 0.5, "Cone": 0.5, "Cylinder": 1.0, "Capsule": 1.0}[renderer["mesh"]]
    return y + half * sy


def parts_of(entries):
    for e in entries:
        if e.get("components") and e["components"][0]["type"] == "MeshRenderer":
            yield e
        yield from parts_of(e.get("children", []))


def overhead_top(look):
    """The top of the head, the hair or hat, the extras and every accessory, in model units."""
    parts = (body_parts(look) + hair_parts(look["hair"], look["hair_color"]) +
             extra_parts(look["extra"], look["extra_color"]) + accessories())
    return max(part_top(p) for p in parts_of(parts))


# ---- the body -------------------------------------------------------------------------

def body_parts(look):
    skin, top, bottom, shoes = look["skin"], look["top"], look["bottom"], look["shoes"]
    parts = []
    if look["outfit"] == "trousers":
        parts += [mesh("LegL", "Cylinder", bottom, pos=(-0.1, 0.42, 0), scale=(0.15, 0.42, 0.15)),
                  mesh("LegR", "Cylinder", bottom, pos=(0.1, 0.42, 0), scale=(0.15, 0.42, 0.15))]
        parts.append(mesh("Torso", "Capsule", top, pos=(0, 1.12, 0), scale=(0.44, 0.3, 0.28)))
    else:
        parts += [mesh("LegL", "Cylinder", skin, pos=(-0.08, 0.32, 0), scale=(0.11, 0.32, 0.11)),
                  mesh("LegR", "Cylinder", skin, pos=(0.08, 0.32, 0), scale=(0.11, 0.32, 0.11))]
        if look["outfit"] == "dress":
            parts.append(mesh("Dress", "Cone", top, pos=(0, 0.8, 0), scale=(0.62, 0.76, 0.55)))
        else:
            parts.append(mesh("Skirt", "Cone", bottom, pos=(0, 0.84, 0), scale=(0.58, 0.5, 0.5)))
        parts.append(mesh("Torso", "Capsule", top, pos=(0, 1.18, 0), scale=(0.38, 0.26, 0.26)))
    parts += [
        mesh("ShoeL", "Box", shoes, pos=(-0.1, 0.04, 0.04), scale=(0.15, 0.08, 0.26)),
        mesh("ShoeR", "Box", shoes, pos=(0.1, 0.04, 0.04), scale=(0.15, 0.08, 0.26)),
        mesh("ArmL", "Capsule", top, pos=(-0.29, 1.1, 0), rot=(0, 0, -6), scale=(0.11, 0.28, 0.11)),
        mesh("ArmR", "Capsule", top, pos=(0.29, 1.1, 0), rot=(0, 0, 6), scale=(0.11, 0.28, 0.11)),
        mesh("HandL", "Sphere", skin, pos=(-0.31, 0.8, 0), scale=0.12),
        mesh("HandR", "Sphere", skin, pos=(0.31, 0.8, 0), scale=0.12),
        mesh("Neck", "Cylinder", skin, pos=(0, 1.45, 0), scale=(0.12, 0.05, 0.12)),
        mesh("Head", "Sphere", skin, pos=HEAD, scale=0.38),
        mesh("EyeL", "Sphere", "#1A1A1A", pos=(-0.075, 1.65, 0.17), scale=0.055),
        mesh("EyeR", "Sphere", "#1A1A1A", pos=(0.075, 1.65, 0.17), scale=0.055),
        mesh("Nose", "Sphere", skin, pos=(0, 1.6, 0.19), scale=(0.05, 0.06, 0.05)),
        mesh("Mouth", "Box", "#8B2F2F", pos=(0, 1.54, 0.178), scale=(0.1, 0.022, 0.02)),
    ]
    return parts


def hair_parts(style, c):
    cap = mesh("HairCap", "Sphere", c, pos=(0, 1.67, -0.05), scale=0.38)
    if style == "short":
        return [cap, mesh("HairTop", "Box", c, pos=(0, 1.79, -0.01), scale=(0.3, 0.06, 0.3))]
    if style == "cap":
        return [mesh("CapCrown", "Sphere", c, pos=(0, 1.72, -0.01), scale=(0.4, 0.26, 0.4)),
                mesh("CapVisor", "Box", c, pos=(0, 1.73, 0.22), scale=(0.3, 0.02, 0.2)),
                mesh("CapButton", "Sphere", "#FAFAFA", pos=(0, 1.85, 0), scale=0.04)]
    if style == "tophat":
        return [mesh("HatBrim", "Cylinder", c, pos=(0, 1.78, 0), scale=(0.46, 0.01, 0.46)),
                mesh("HatCrown", "Cylinder", c, pos=(0, 1.92, 0), scale=(0.3, 0.14, 0.3)),
                mesh("HatBand", "Cylinder", "#B71C1C", pos=(0, 1.81, 0), scale=(0.31, 0.025, 0.31))]
    if style == "spiky":
        spikes = [cap]
        for i, (x, z, tilt_x, tilt_z) in enumerate([(0, 0, 0, 0), (-0.1, -0.02, 0, 25),
                                                   (0.1, -0.02, 0, -25), (0, -0.1, -25, 0),
                                                   (0, 0.07, 20, 0)]):
            spikes.append(mesh(f"Spike{i + 1}", "Cone", c, pos=(x, 1.85, z),
                               rot=(tilt_x, 0, tilt_z), scale=(0.1, 0.16, 0.1)))
        return spikes
    if style == "afro":
        return [mesh("Afro", "Sphere", c, pos=(0, 1.74, -0.05), scale=(0.5, 0.44, 0.48))]
    if style == "long":
        return [cap, mesh("HairBack", "Capsule", c, pos=(0, 1.45, -0.13), scale=(0.34, 0.22, 0.12))]
    if style == "bob":
        return [cap, mesh("BobSides", "Box", c, pos=(0, 1.55, -0.05), scale=(0.42, 0.2, 0.3)),
                mesh("Fringe", "Box", c, pos=(0, 1.76, 0.1), scale=(0.3, 0.06, 0.12))]
    if style == "bun":
        return [cap, mesh("Bun", "Sphere", c, pos=(0, 1.86, -0.09), scale=0.18)]
    if style == "sunhat":
        return [cap, mesh("SunhatBrim", "Cylinder", c, pos=(0, 1.78, 0), scale=(0.72, 0.01, 0.72)),
                mesh("SunhatCrown", "Sphere", c, pos=(0, 1.83, 0), scale=(0.36, 0.2, 0.36)),
                mesh("SunhatRibbon", "Cylinder", "#E74C3C", pos=(0, 1.8, 0), scale=(0.37, 0.02, 0.37))]
    if style == "pigtails":
        return [cap, mesh("PigtailL", "Sphere", c, pos=(-0.22, 1.56, -0.06), scale=(0.14, 0.2, 0.14)),
                mesh("PigtailR", "Sphere", c, pos=(0.22, 1.56, -0.06), scale=(0.14, 0.2, 0.14))]
    raise ValueError(style)


def extra_parts(kind, c):
    if kind is None:
        return []
    if kind == "backpack":
        return [mesh("Backpack", "Box", c, pos=(0, 1.12, -0.2), scale=(0.32, 0.38, 0.14))]
    if kind == "beard":
        return [mesh("Beard", "Sphere", c, pos=(0, 1.5, 0.1), scale=(0.3, 0.2, 0.2))]
    if kind == "glasses":
        return [mesh("LensL", "Cylinder", c, pos=(-0.075, 1.65, 0.185), rot=(90, 0, 0),
                     scale=(0.09, 0.005, 0.09)),
                mesh("LensR", "Cylinder", c, pos=(0.075, 1.65, 0.185), rot=(90, 0, 0),
                     scale=(0.09, 0.005, 0.09)),
                mesh("Bridge", "Box", c, pos=(0, 1.655, 0.19), scale=(0.06, 0.012, 0.01))]
    if kind == "chain":
        return [mesh("Chain", "Cylinder", c, pos=(0, 1.4, 0.02), rot=(12, 0, 0),
                     scale=(0.3, 0.01, 0.26), emission="#3A2E00")]
    if kind == "hairbow":
        return [mesh("BowL", "Cone", c, pos=(-0.07, 1.83, -0.04), rot=(0, 0, 90), scale=(0.1, 0.12, 0.06)),
                mesh("BowR", "Cone", c, pos=(0.07, 1.83, -0.04), rot=(0, 0, -90), scale=(0.1, 0.12, 0.06)),
                mesh("BowKnot", "Sphere", c, pos=(0, 1.83, -0.04), scale=0.05)]
    if kind == "scarf":
        return [mesh("Scarf", "Cylinder", c, pos=(0, 1.42, 0), scale=(0.26, 0.05, 0.24)),
                mesh("ScarfEnd", "Box", c, pos=(0.06, 1.28, 0.13), rot=(0, 0, 8), scale=(0.07, 0.2, 0.02))]
    raise ValueError(kind)


# ---- accessories (switched on by emojis) ------------------------------------------------

def accessories():
    clown = node("Clown", id="acc_clown", active=False, children=[
        mesh("ClownNose", "Sphere", "#E53935", pos=(0, 1.6, 0.2), scale=0.08),
        mesh("WigL", "Sphere", "#FF3B3B", pos=(-0.19, 1.66, -0.02), scale=0.2),
        mesh("WigR", "Sphere", "#3BA3FF", pos=(0.19, 1.66, -0.02), scale=0.2),
        mesh("WigTop", "Sphere", "#FFD93B", pos=(0, 1.8, -0.04), scale=0.22),
        mesh("ClownHat", "Cone", "#2ECC71", pos=(0, 1.98, 0), scale=(0.16, 0.26, 0.16)),
        mesh("Pompom", "Sphere", "#FAFAFA", pos=(0, 2.12, 0), scale=0.07),
        mesh("Ruff", "Cylinder", "#FAFAFA", pos=(0, 1.43, 0), scale=(0.5, 0.03, 0.5)),
    ])
    wings = node("Wings", id="acc_wing", active=False, children=[
        mesh("WingL", "Sphere", "#FFFFFF", pos=(-0.22, 1.25, -0.22), rot=(0, 0, 28),
             scale=(0.06, 0.55, 0.32), emission="#262626"),
        mesh("WingR", "Sphere", "#FFFFFF", pos=(0.22, 1.25, -0.22), rot=(0, 0, -28),
             scale=(0.06, 0.55, 0.32), emission="#262626"),
        mesh("FeathersL", "Sphere", "#ECEFF1", pos=(-0.3, 1.05, -0.24), rot=(0, 0, 40),
             scale=(0.05, 0.32, 0.22)),
        mesh("FeathersR", "Sphere", "#ECEFF1", pos=(0.3, 1.05, -0.24), rot=(0, 0, -40),
             scale=(0.05, 0.32, 0.22)),
    ])
    beads = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        beads.append(mesh(f"Glow{i + 1}", "Sphere", "#FFD700", pos=(0.15 * math.cos(a), 2.0, 0.15 * math.sin(a)),
                          scale=0.06, emission="#7A6400"))
    halo = node("Halo", id="acc_circle", active=False, children=beads)
    horns = node("Horns", id="acc_horn", active=False, children=[
        mesh("HornL", "Cone", "#C0392B", pos=(-0.1, 1.83, 0.03), rot=(0, 0, 15),
             scale=(0.07, 0.16, 0.07), emission="#400000"),
        mesh("HornR", "Cone", "#C0392B", pos=(0.1, 1.83, 0.03), rot=(0, 0, -15),
             scale=(0.07, 0.16, 0.07), emission="#400000"),
    ])
    meat = node("Meat", id="acc_meat", active=False, pos=(0.31, 0.86, 0.12), children=[
        mesh("Drumstick", "Capsule", "#8D4B24", pos=(0, 0.07, 0.05), rot=(50, 0, 0),
             scale=(0.13, 0.09, 0.13)),
        mesh("Bone", "Cylinder", "#FFF8E1", pos=(0, -0.03, -0.05), rot=(50, 0, 0),
             scale=(0.035, 0.07, 0.035)),
        mesh("BoneEnd", "Sphere", "#FFF8E1", pos=(0, -0.07, -0.1), scale=0.05),
    ])
    return [clown, wings, halo, horns, meat]


# ---- emotion and couple effects (prefabs of their own) --------------------------------

def emotion_prefab(emoji):
    text, colour = EMOTION_LOOK[emoji]
    return node(f"Emotion_{emoji}", pos=(0, 2.2, 0),
                components=[burst(12, colour, 0.9, EMOTION_SECONDS, 0.12, gravity=-0.4)],
                children=[node("Glyph", components=[glyph(text, 0.6)])])


def effect_prefabs():
    """The couple effects, each placed around its character (positions for a 1.0 height)."""
    fx = {}
    fx["Vfx_Love"] = node("Vfx_Love", pos=(0, 2.1, 0.25),
                          components=[burst(26, "#FF4F7B", 1.3, 1.6, 0.14, gravity=-0.6)],
                          children=[node("Hearts", pos=(0, 0.25, 0), components=[glyph("💕", 0.7)]),
                                    node("HeartL", pos=(-0.35, 0.05, 0), components=[glyph("💗", 0.3)]),
                                    node("HeartR", pos=(0.35, 0.0, 0), components=[glyph("💖", 0.35)])])
    puffs = [((0, 0, 0), 1.0), ((0.45, 0.2, 0.1), 0.8), ((-0.45, 0.15, -0.1), 0.85),
             ((0.1, 0.5, 0), 0.7), ((0, -0.3, 0.2), 0.75)]
    fx["Vfx_AngryFight"] = node(
        "Vfx_AngryFight", pos=(0, 1.0, 0.8),
        components=[burst(30, "#9E9E9E", 1.8, 1.0, 0.22, gravity=1.0)],
        children=[mesh(f"Puff{i + 1}", "Sphere", color("#D5D8DC", 0.9), pos=p, scale=s)
                  for i, (p, s) in enumerate(puffs)] +
                 [node("Bang", pos=(0.3, 0.7, 0), components=[glyph("💥", 0.5)]),
                  node("Anger", pos=(-0.4, 0.8, 0), components=[glyph("💢", 0.4)])])
    fx["Vfx_VomitPuke"] = node(
        "Vfx_VomitPuke", pos=(0, 1.52, 0.22),
        components=[burst(40, "#8BC34A", 2.2, 1.0, 0.09, gravity=7)],
        children=[mesh("Puddle", "Cylinder", color("#9CCC65", 0.85), pos=(0, -1.5, 0.6),
                       scale=(0.5, 0.005, 0.4))])
    fx["Vfx_SadRain"] = node(
        "Vfx_SadRain", pos=(0, 2.55, 0),
        components=[burst(45, "#5DADE2", 0.4, 1.1, 0.06, gravity=8)],
        children=[mesh("Cloud", "Sphere", "#5D6D7E", pos=(0, 0.1, 0), scale=(0.7, 0.35, 0.5)),
                  mesh("CloudL", "Sphere", "#566573", pos=(-0.3, 0.05, 0.05), scale=(0.5, 0.28, 0.4)),
                  mesh("CloudR", "Sphere", "#566573", pos=(0.3, 0.05, 0), scale=(0.5, 0.3, 0.4)),
                  node("Drop", pos=(0.35, -0.35, 0.1), components=[glyph("💧", 0.3)])])
    candles = []
    for i in range(5):
        a = 2 * math.pi * i / 5 + math.pi / 2
        x, z = 0.9 * math.cos(a), 0.9 * math.sin(a)
        candles += [mesh(f"Candle{i + 1}", "Cylinder", "#F5E6C8", pos=(x, 0.1, z), scale=(0.06, 0.1, 0.06)),
                    mesh(f"Flame{i + 1}", "Cone", "#FF9800", pos=(x, 0.25, z), scale=(0.05, 0.1, 0.05),
                         emission="#B35900")]
    fx["Vfx_DevilRitual"] = node(
        "Vfx_DevilRitual", pos=(0, 0.02, 0),
        components=[burst(30, "#E74C3C", 1.2, 1.5, 0.12, gravity=-1.5)],
        children=[mesh("Circle", "Cylinder", color("#7B241C", 0.8), scale=(2.0, 0.004, 2.0),
                       emission="#5A0F0A"),
                  mesh("Inner", "Cylinder", color("#1B0000", 0.8), pos=(0, 0.002, 0),
                       scale=(1.5, 0.005, 1.5))] + candles)
    fx["Vfx_CoolDance"] = node(
        "Vfx_CoolDance", pos=(0, 2.3, 0),
        children=[mesh("DiscoBall", "Sphere", "#D0D3D4", pos=(0, 0.7, 0), scale=0.3, emission="#606060"),
                  node("SparkCyan", components=[burst(15, "#00E5FF", 1.8, 1.2, 0.1)]),
                  node("SparkMagenta", components=[burst(15, "#FF00E5", 1.6, 1.2, 0.1)]),
                  node("SparkYellow", components=[burst(15, "#FFEA00", 1.4, 1.2, 0.1)]),
                  node("Notes", pos=(0.35, 0.15, 0), components=[glyph("🎶", 0.5)])])
    fx["Vfx_ScareFall"] = node(
        "Vfx_ScareFall", pos=(0, 0.6, 0.7),
        components=[burst(20, "#FFE066", 1.0, 1.4, 0.1, gravity=-0.3)],
        children=[node("Stars", components=[glyph("💫", 0.5)])])
    fx["Vfx_AngleLight"] = node(
        "Vfx_AngleLight",
        components=[burst(30, "#FFE98A", 0.8, 2.0, 0.1, gravity=-0.8)],
        children=[mesh("Beam", "Cylinder", color("#FFF9C4", 0.3), pos=(0, 3.0, 0),
                       scale=(1.0, 3.0, 1.0), emission="#8A8450"),
                  node("Sparkles", pos=(0, 2.5, 0), components=[glyph("✨", 0.5)])])
    flames = []
    for i in range(6):
        a = 2 * math.pi * i / 6
        flames.append(mesh(f"Flame{i + 1}", "Cone", "#FF9800" if i % 2 == 0 else "#FF5722",
                           pos=(0.45 * math.cos(a), 0.2, 0.45 * math.sin(a)),
                           scale=(0.18, 0.45, 0.18), emission="#B33C00"))
    fx["Vfx_DevilFire"] = node(
        "Vfx_DevilFire", pos=(0, 0.05, 0),
        components=[burst(40, "#FF6F00", 1.5, 1.0, 0.15, gravity=-3)],
        children=flames + [node("Fire", pos=(0, 0.6, 0.45), components=[glyph("🔥", 0.45)])])
    # Played by code when the cake lands, so it does not play on being switched on.
    fx["Vfx_ClownHit"] = node(
        "Vfx_ClownHit", pos=(0, 1.6, 0.2),
        components=[burst(36, "#FFF8E1", 2.4, 0.9, 0.12, gravity=5, play_on_enable=False)],
        children=[mesh("Cream", "Sphere", "#FFFDE7", scale=(0.32, 0.26, 0.12)),
                  mesh("Cherry", "Sphere", "#D50000", pos=(0.04, 0.1, 0.06), scale=0.06)])
    return fx


def throw_cake_prefab():
    return node("ThrowCake", children=[
        mesh("Crust", "Cylinder", "#C68E17", scale=(0.34, 0.03, 0.34)),
        mesh("Cream", "Sphere", "#FFFDE7", pos=(0, 0.04, 0), scale=(0.32, 0.12, 0.32)),
        mesh("Cherry", "Sphere", "#D50000", pos=(0, 0.11, 0), scale=0.06),
    ])


# The couple effects a character carries: controller field -> effect prefab.
COUPLE_EFFECTS = [
    ("vfxVomitPuke", "Vfx_VomitPuke"),
    ("vfxAngryFight", "Vfx_AngryFight"),
    ("vfxLove", "Vfx_Love"),
    ("vfxSadRain", "Vfx_SadRain"),
    ("vfxDevilRitual", "Vfx_DevilRitual"),
    ("vfxCoolDance", "Vfx_CoolDance"),
    ("vfxScareFall", "Vfx_ScareFall"),
    ("vfxAngleLight", "Vfx_AngleLight"),
    ("vfxDevilFire", "Vfx_DevilFire"),
]


# ---- the character prefab ---------------------------------------------------------------

def character_prefab(char_type, move_speed=1.6, standing_time=4.0):
    look = LOOKS[char_type]
    s = look["height"]
    model = node("Model", id="model", scale=s,
                 components=[comp("Animator", stateNames=make_clips.character_states()),
                             comp("CharacterEvent")],
                 children=body_parts(look) + hair_parts(look["hair"], look["hair_color"]) +
                 extra_parts(look["extra"], look["extra_color"]) + accessories())
    top = overhead_top(look)
    emotions = node("Emotions", scale=s, children=[
        instance(f"Prefabs/Emotions/Emotion_{e}", id=f"emo_{e}", active=False,
                 pos=(0, top + EMOTION_ABOVE, 0)) for e in EMOJIS])
    overhead = node("Overhead", scale=s, children=[
        node("HeldEmoji", id="held_emoji", active=False, pos=(0, top + HELD_EMOJI_ABOVE, 0),
             components=[glyph("", HELD_EMOJI_SIZE)]),
        node("TargetMarker", id="target_marker", active=False, pos=(0, top + MARKER_ABOVE, 0),
             components=[comp("SpriteRenderer", sprite="marker_pointer", size=MARKER_SIZE,
                              billboard=True),
                         comp("Bobbing", amplitude=MARKER_BOB, period=MARKER_BOB_SECONDS)]),
    ])
    effects = node("Effects", scale=s, children=[
        instance(f"Prefabs/Effects/{prefab}", id=field, active=False) for field, prefab in COUPLE_EFFECTS
    ] + [instance("Prefabs/Effects/Vfx_ClownHit", id="vfxClownhHit", active=False)])
    cake = instance("Prefabs/ThrowCake", id="throw", active=False, pos=(0.34 * s, 1.25 * s, 0.3))

    controller = {
        "characterType": char_type,
        "moveType": "MoveLoop",
        "ListEmotionObjects": [ref(f"emo_{e}") for e in EMOJIS],
        "moveSpeed": move_speed,
        "standingTime": standing_time,
        "animatorChar": ref("model"),
        "isPlayingOtherVfxCouple": True,
        "clownObject": ref("acc_clown"),
        "objectWing": ref("acc_wing"),
        "objectCircle": ref("acc_circle"),
        "objectHorn": ref("acc_horn"),
        "objectMeat": ref("acc_meat"),
    }
    for field, _ in COUPLE_EFFECTS:
        controller[field] = ref(field)
    controller["vfxClownhHit"] = ref("vfxClownhHit")
    controller["clownThrowObject"] = ref("throw")
    controller["groundLayer"] = GROUND_MASK
    controller["heldEmoji"] = ref("held_emoji")
    controller["targetMarker"] = ref("target_marker")

    return node(char_type, id="character", tag=TAG_CHARACTER, layer=LAYER_CHARACTER,
                components=[
                    comp("CharacterArrowController", **controller),
                    comp("NavMeshAgent", speed=move_speed, acceleration=8.0, angularSpeed=360.0,
                         stoppingDistance=0.1, radius=CAPSULE_RADIUS),
                    comp("CapsuleCollider", center=[0, CAPSULE_HEIGHT * s / 2, 0],
                         radius=CAPSULE_RADIUS, height=CAPSULE_HEIGHT * s),
                    comp("ActionPuke"),
                ],
                children=[model, emotions, overhead, effects, cake])
