"""The arrow, the bow (with the player's camera) and the decorative plane. Used by
make_content.py.

Aiming. The bow hangs in front of the camera; the arrow is nocked at ROPE (camera space)
and points at AIM, a point slightly above the middle of the view far ahead. Together with
ARROW_SPEED and gravity, that makes an arrow loosed with a character in the middle of the
view strike within about 0.3 m of where the view points, from 4 m out to 20 m: the rise
towards AIM makes up for the drop. Levels keep their characters inside that range.

The arrow flies at Arrow's flight scale (70), so its parts are authored at 1/70 of their
size in the world.
"""

import math

from content_objects import (LAYER_DEFAULT, TAG_CAMERA, burst, color, comp, glyph, mesh, node,
                             ref, segment)
from content_characters import EMOJIS, EMOTION_LOOK

FLIGHT_SCALE = 70.0
W = 1.0 / FLIGHT_SCALE

ARROW_SPEED = 45.0  # m/s at release
ARROW_MASS = 0.1  # kg
ARROW_LENGTH = 0.85  # m, nock to point
# The nose-into-the-wind torque and the damping of tumbling, tuned together for a critically
# damped turn at release speed (the box below gives the body its inertia).
VELOCITY_MULT = 0.02
ANGULAR_VELOCITY_MULT = 0.004
# The trigger is longer than the distance the arrow covers in one physics step (0.9 m at
# release), so a character's capsule cannot slip between two steps.
ARROW_BOX = (0.22, 0.22, 1.0)

ROPE = (0.05, -0.22, 0.55)  # the nocking point, camera space
AIM = (0.0, 1.0, 25.0)  # the aim point, camera space
# The bow is held canted and turned well round, so the archer sees the curve of its limbs
# and the string come back with the draw; it sits where its string passes the nocking point.
BOW_TURN = (0.0, 40.0, -12.0)
STRING_Z = -0.15  # the string's distance behind the grip, along the bow's own z
STRING_PULL = 0.12  # how far the string (and the nocked arrow with it) comes back at full draw
STRING_THICKNESS = 0.004
START_FOV = 60.0
DRAWN_FOV = 70.0


# ---- the arrow ---------------------------------------------------------------------------

def arrow_prefab():
    shaft_len = ARROW_LENGTH - 0.1
    skin = node("Skin", id="skin", children=[
        mesh("Shaft", "Cylinder", "#C8A165", pos=(0, 0, shaft_len / 2 * W), rot=(90, 0, 0),
             scale=(0.025 * W, shaft_len / 2 * W, 0.025 * W)),
        mesh("Head", "Cone", "#9E9E9E", pos=(0, 0, (shaft_len + 0.05) * W), rot=(90, 0, 0),
             scale=(0.06 * W, 0.12 * W, 0.06 * W), emission="#202020"),
        mesh("Nock", "Box", "#333333", pos=(0, 0, 0.01 * W), scale=(0.03 * W, 0.03 * W, 0.03 * W)),
    ] + [
        mesh(f"Vane{i + 1}", "Box", "#E53935" if i != 1 else "#FAFAFA",
             pos=(0.035 * math.sin(a) * W, 0.035 * math.cos(a) * W, 0.1 * W),
             rot=(0, 0, -math.degrees(a)), scale=(0.004 * W, 0.06 * W, 0.15 * W))
        for i, a in enumerate([0.0, 2 * math.pi / 3, 4 * math.pi / 3])
    ])
    emoji_children = []
    for e in EMOJIS:
        text, _ = EMOTION_LOOK[e]
        emoji_children.append(node(f"Emoji_{e}", id=f"arrow_emoji_{e}", active=False,
                                   components=[comp("ArrowEmoji", emojiName=e), glyph(text, 0.065 * W)]))
    # Small and low in the view: near the nock and under the shaft, so the emoji the arrow
    # carries never covers the characters in the middle of the view.
    emojis = node("Emojis", id="emojis", pos=(0, -0.03 * W, 0.34 * W), children=emoji_children)
    hit = node("VfxHit", id="hit", pos=(0, 0, ARROW_LENGTH * W),
               components=[burst(24, "#FFFFFF", 2.5, 0.5, 0.08, gravity=3, play_on_enable=False)])
    box = [ARROW_BOX[0] * W, ARROW_BOX[1] * W, ARROW_BOX[2] * W]
    return node("Arrow", id="arrow", scale=FLIGHT_SCALE, layer=LAYER_DEFAULT,
                components=[
                    comp("Arrow", rb=ref("arrow"), boxCollider=ref("arrow"), skin=ref("skin"),
                         emojis=ref("emojis"), vfxHit=ref("hit"), trailRenderer=ref("arrow"),
                         arrowEmojis=[ref(f"arrow_emoji_{e}") for e in EMOJIS]),
                    comp("Rigidbody", mass=ARROW_MASS, drag=0.0, angularDrag=0.05, useGravity=True,
                         isKinematic=True, maxAngularVelocity=20.0),
                    comp("BoxCollider", isTrigger=True, center=[0, 0, ARROW_LENGTH / 2 * W], size=box),
                    comp("ArrowTorque", rb=ref("arrow"), VelocityMult=VELOCITY_MULT,
                         AngularVelocityMult=ANGULAR_VELOCITY_MULT),
                    comp("TrailRenderer", time=0.25, startWidth=0.04, endWidth=0.0,
                         color=color("#FFFFFF", 0.6), emitting=True, minVertexDistance=0.1),
                ],
                children=[skin, emojis, hit])


# ---- the bow -----------------------------------------------------------------------------

# Nine bows, one per shop entry (bow id = index + 1): limb colour(s), half-length, thickness,
# recurve, grip colour, string colour, emission, tip decoration.
BOWS = [
    dict(name="Wooden", limb=["#8B5A2B"], half=0.255, thick=0.022, recurve=0.0, grip="#3E2723",
         string="#F5F5F5", emission=None, tips=None),
    dict(name="Recurve", limb=["#C62828"], half=0.255, thick=0.02, recurve=0.06, grip="#212121",
         string="#ECEFF1", emission=None, tips=("Sphere", "#FFD54F", 0.025)),
    dict(name="Longbow", limb=["#D7B377"], half=0.306, thick=0.018, recurve=0.0, grip="#6D4C41",
         string="#FFF8E1", emission=None, tips=None, wrap="#A1887F"),
    dict(name="Compound", limb=["#37474F"], half=0.204, thick=0.03, recurve=0.0, grip="#263238",
         string="#90A4AE", emission=None, tips=("Cam", "#B0BEC5", 0.06)),
    dict(name="Golden", limb=["#FFC107"], half=0.255, thick=0.022, recurve=0.04, grip="#7B1FA2",
         string="#FFFDE7", emission="#5A4300", tips=("Sphere", "#FFD700", 0.03), gem="#E53935"),
    dict(name="Frost", limb=[color("#B3E5FC", 0.85)], half=0.264, thick=0.024, recurve=0.03,
         grip="#0277BD", string="#E1F5FE", emission="#1E5A78", tips=("Cone", "#E1F5FE", 0.05)),
    dict(name="Inferno", limb=["#B71C1C"], half=0.255, thick=0.024, recurve=0.05, grip="#1A1A1A",
         string="#FFCC80", emission="#400000", tips=("Cone", "#FF6D00", 0.05), flames="#FF6D00"),
    dict(name="Bone", limb=["#F5F0E1", "#D7CCC8"], half=0.255, thick=0.026, recurve=0.02,
         grip="#5D4037", string="#BCAAA4", emission=None, tips=("Horn", "#4E342E", 0.07)),
    dict(name="Candy", limb=["#FF80AB", "#FFFFFF"], half=0.246, thick=0.026, recurve=0.0,
         grip="#F06292", string="#FCE4EC", emission=None, tips=("Sphere", "#81D4FA", 0.04)),
]

LIMB_SEGMENTS = 6


def rotate(euler_degrees, v):
    """v turned by Euler angles as the runtime applies them (z, then x, then y)."""
    x, y, z = (math.radians(a) for a in euler_degrees)
    vx, vy, vz = v
    vx, vy = vx * math.cos(z) - vy * math.sin(z), vx * math.sin(z) + vy * math.cos(z)
    vy, vz = vy * math.cos(x) - vz * math.sin(x), vy * math.sin(x) + vz * math.cos(x)
    vx, vz = vx * math.cos(y) + vz * math.sin(y), -vx * math.sin(y) + vz * math.cos(y)
    return (vx, vy, vz)


def bow_grip():
    offset = rotate(BOW_TURN, (0.0, 0.0, STRING_Z))
    return tuple(ROPE[i] - offset[i] for i in range(3))


def limb_points(half, recurve, sign):
    """Points of one limb from the grip to its tip, in the bow's own space (y along the
    bow, z towards the target): the limb bends back towards the string and, for a recurve,
    flicks forward at the end; the tip always lies on the string line."""
    depth = -STRING_Z + recurve
    points = []
    for i in range(LIMB_SEGMENTS + 1):
        s = i / LIMB_SEGMENTS
        flick = recurve * (max(0.0, s - 0.7) / 0.3) ** 2
        points.append((0.0, sign * (0.06 + half * s), -depth * s * s + flick))
    return points


def bow_skin(index, style):
    parts = [mesh("Grip", "Box", style["grip"], scale=(0.035, 0.13, 0.045)),
             mesh("Rest", "Box", style["grip"], pos=(0, 0.07, -0.02), scale=(0.02, 0.01, 0.03))]
    if style.get("wrap"):
        parts += [mesh(f"Wrap{i + 1}", "Box", style["wrap"], pos=(0, -0.04 + 0.04 * i, 0),
                       scale=(0.038, 0.012, 0.048)) for i in range(3)]
    if style.get("gem"):
        parts.append(mesh("Gem", "Sphere", style["gem"], pos=(0, 0, 0.03), scale=0.03, emission="#5A0000"))
    tips = []
    for sign, side in ((1, "Upper"), (-1, "Lower")):
        pts = limb_points(style["half"], style["recurve"], sign)
        for i in range(LIMB_SEGMENTS):
            colour = style["limb"][i % len(style["limb"])]
            # Limbs are wide across the bow and thin in the way they bend, so the archer,
            # who sees the bow edge on, sees their full width.
            parts.append(segment(f"{side}Limb{i + 1}", pts[i], pts[i + 1], style["thick"] * 1.5, colour,
                                 emission=style["emission"], depth=style["thick"]))
            if style.get("flames") and i in (1, 3):
                parts.append(mesh(f"{side}Flame{i + 1}", "Cone", style["flames"],
                                  pos=(0, pts[i][1], pts[i][2] + 0.02), rot=(0 if sign > 0 else 180, 0, 0),
                                  scale=(0.025, 0.06, 0.025), emission="#B33C00"))
        tips.append((side, pts[-1], sign))
    for side, tip, sign in tips:
        if style["tips"]:
            kind, colour, size = style["tips"]
            if kind == "Sphere":
                parts.append(mesh(f"{side}Tip", "Sphere", colour, pos=tip, scale=size))
            elif kind == "Cone":
                parts.append(mesh(f"{side}Tip", "Cone", colour, pos=(0, tip[1] + sign * size / 2, tip[2]),
                                  rot=(0 if sign > 0 else 180, 0, 0), scale=(size * 0.5, size, size * 0.5),
                                  emission=style["emission"]))
            elif kind == "Cam":
                parts.append(mesh(f"{side}Cam", "Cylinder", colour, pos=tip, rot=(0, 0, 90),
                                  scale=(size, 0.01, size)))
            elif kind == "Horn":
                parts.append(mesh(f"{side}Horn", "Cone", colour, pos=(0, tip[1], tip[2] + size / 2),
                                  rot=(90 * sign, 0, 0), scale=(size * 0.4, size, size * 0.4)))
    top, bottom = tips[0][1], tips[1][1]
    # The string in two halves that meet at the nocking point; BowString draws them back with
    # the draw (here they are at rest).
    nock = (0.0, 0.0, STRING_Z)
    parts.append(segment("StringUpper", top, nock, STRING_THICKNESS, style["string"]))
    parts.append(segment("StringLower", nock, bottom, STRING_THICKNESS, style["string"]))
    if style["tips"] and style["tips"][0] == "Cam":
        parts.append(segment("Cable", (0, top[1], top[2] + 0.02), (0, bottom[1], bottom[2] + 0.02),
                             0.004, style["string"]))
    names = [p["name"] for p in parts]
    string = comp("BowString", upperHalf=ref(f"skin_{index + 1}_string_upper"),
                  lowerHalf=ref(f"skin_{index + 1}_string_lower"), upperTip=list(top),
                  lowerTip=list(bottom), nock=list(nock), thickness=STRING_THICKNESS)
    for half, part_id in (("StringUpper", "upper"), ("StringLower", "lower")):
        i = names.index(half)
        parts[i] = {"id": f"skin_{index + 1}_string_{part_id}", **parts[i]}
    return node(f"Bow_{index + 1}", id=f"skin_{index + 1}", active=False, components=[string],
                children=parts)


def bow_prefab(sky="#87CEEB"):
    holder = node("BowHolder", id="holder", pos=bow_grip(), rot=BOW_TURN,
                  components=[comp("Animator", stateNames=["shoot"])],
                  children=[bow_skin(i, style) for i, style in enumerate(BOWS)] + [
                      node("Rope", id="rope", pos=(0, 0, STRING_Z)),
                      node("ReleaseSparkle", id="sparkle", pos=(0, 0, STRING_Z),
                           components=[burst(14, "#FFF6D5", 1.2, 0.35, 0.03, play_on_enable=False)]),
                  ])
    bow = comp("Bow",
               sensitivity=2.5,
               _camera=ref("camera"),
               startFieldOfView=START_FOV,
               shootMaxFieldOfView=DRAWN_FOV,
               _minVerticalAngle=-60.0,
               _maxVerticalAngle=20.0,
               RopeTransform=ref("rope"),
               directionTransform=ref("aim"),
               arrowPrefab="Prefabs/Arrow",
               ArrowSpeed=ARROW_SPEED,
               stringPull=STRING_PULL,
               BowAudio=ref("bow_audio"),
               ArrowAudio=ref("arrow_audio"),
               animatorWand=ref("holder"),
               particleWand=ref("sparkle"),
               ListSkins=[ref(f"skin_{i + 1}") for i in range(len(BOWS))])
    return node("BowCamera", id="camera", tag=TAG_CAMERA, layer=LAYER_DEFAULT,
                components=[comp("Camera", fieldOfView=START_FOV, nearClipPlane=0.05, farClipPlane=250.0,
                                 backgroundColor=sky), bow],
                children=[
                    node("AimPoint", id="aim", pos=AIM),
                    node("BowAudio", id="bow_audio", components=[
                        comp("AudioSource", clip="sfx_bow_draw", volume=0.8, playOnAwake=False)]),
                    node("ArrowAudio", id="arrow_audio", components=[
                        comp("AudioSource", clip="sfx_arrow_release", volume=1.0, playOnAwake=False)]),
                    holder,
                ])


# ---- the plane ---------------------------------------------------------------------------

def plane_prefab():
    fan = node("FanBlade", id="fan", pos=(0, 0, 1.0), children=[
        mesh("BladeA", "Box", "#333333", scale=(0.08, 0.9, 0.03)),
        mesh("BladeB", "Box", "#333333", scale=(0.9, 0.08, 0.03)),
        mesh("Spinner", "Cone", "#F1C40F", pos=(0, 0, 0.05), rot=(90, 0, 0), scale=(0.18, 0.18, 0.18)),
    ])
    return node("Plane", id="plane",
                components=[comp("Plane", waypoints=[], _duration=24.0, pathType=1, fanBlade=ref("fan"))],
                children=[
                    mesh("Fuselage", "Capsule", "#E74C3C", rot=(90, 0, 0), scale=(0.5, 0.9, 0.5)),
                    mesh("Wings", "Box", "#F4F6F7", pos=(0, -0.05, 0.15), scale=(3.0, 0.06, 0.5)),
                    mesh("Tailplane", "Box", "#F4F6F7", pos=(0, 0.1, -0.8), scale=(1.1, 0.05, 0.3)),
                    mesh("Fin", "Box", "#E74C3C", pos=(0, 0.32, -0.8), scale=(0.05, 0.45, 0.35)),
                    mesh("Cockpit", "Sphere", color("#85C1E9", 0.9), pos=(0, 0.22, 0.3), scale=(0.32, 0.25, 0.4)),
                    mesh("StripeL", "Box", "#2E86DE", pos=(-1.2, -0.01, 0.15), scale=(0.4, 0.065, 0.52)),
                    mesh("StripeR", "Box", "#2E86DE", pos=(1.2, -0.01, 0.15), scale=(0.4, 0.065, 0.52)),
                    fan,
                ])
