"""The level scenes: one compact table per level, turned into assets/scenes/Level_<n>.json by
make_content.py.

The stage. The player's bow stands at BOW_POSITION looking down the +z axis; the characters
keep to the walk area in front of it (x -8..8, z 4..19), within the 4..20 m the aimed arrow
covers (see content_props.py). Scenery (trees, rocks, flowers) lies outside the walk area;
obstacles inside it are low (under 1 m) so the characters walk around them while arrows still
fly over them to the characters behind.

Rules the tables keep, so every level can be won by hitting its targets in order: every
character type a target names is in the level, once; no emoji appears in two targets of one
level (a character keeps its emoji until the next couple is done, so a second target with the
same emoji would pair with the first one's character); every target's emoji is offered.
"""

import math

from content_objects import (LAYER_DEFAULT, LAYER_GROUND, TAG_DECORE, burst, color, comp, instance,
                             mesh, node, ref)

BOW_POSITION = (0.0, 2.3, 0.0)
BOW_PITCH = 9.0  # degrees down, so the walk area fills a phone held upright
WALK_CENTER = (0.0, 11.5)
WALK_SIZE = (16.0, 15.0)

THEMES = {
    "meadow": dict(ground="#7EC850", field="#8ED65A", sky="#87CEEB", light="#FFF4E0",
                   trees="round", crown=["#3E9B3E", "#4CAF50", "#5DBB63"], trunk="#7B5434",
                   rock="#9E9E9E", flowers=["#FF6B6B", "#FFD93D", "#FFFFFF", "#C77DFF"]),
    "forest": dict(ground="#5E9C3A", field="#6DAA45", sky="#9AD3E6", light="#F4F8E8",
                   trees="pine", crown=["#2E7D32", "#1B5E20", "#388E3C"], trunk="#5D4037",
                   rock="#78909C", flowers=["#FFFFFF", "#FFEB3B"]),
    "autumn": dict(ground="#A3B54A", field="#B5C45A", sky="#F9D9A6", light="#FFE0B2",
                   trees="round", crown=["#E67E22", "#D35400", "#F1C40F"], trunk="#6D4C41",
                   rock="#A1887F", flowers=["#E74C3C", "#F39C12"]),
    "beach": dict(ground="#F2D99C", field="#F7E3B0", sky="#7FD6F5", light="#FFFDE7",
                  trees="palm", crown=["#43A047", "#66BB6A"], trunk="#A1887F",
                  rock="#BCAAA4", flowers=["#FF8A65", "#4DD0E1"]),
    "snow": dict(ground="#EEF5F8", field="#E3EEF3", sky="#CFE8F3", light="#F0F8FF",
                 trees="snowpine", crown=["#2F5D50", "#35695A"], trunk="#4E342E",
                 rock="#90A4AE", flowers=[]),
}


def C(char_type, origin, roam=None, facing=180.0):
    """A character: standing at `origin` (x, z), or roaming between `origin` and `roam`."""
    return dict(type=char_type, origin=origin, roam=roam, facing=facing)


def T(emoji, *types):
    return (emoji, list(types))


def O(kind, x, z, width, depth, turn=0.0):
    """An obstacle of `kind` centred at (x, z), `width` along x and `depth` along z before
    turning by `turn` degrees."""
    return dict(kind=kind, x=x, z=z, width=width, depth=depth, turn=turn)


# ---- the levels ----------------------------------------------------------------------------
# speed: the characters' walking speed (m/s); stand: seconds they stand at each end of a walk
# and hold a couple's pose.

LEVELS = [
    dict(theme="meadow", speed=1.2, stand=5.0, plane=False,
         emojis=["Love", "Happy"],
         targets=[T("Love", "char_man_1")],
         characters=[C("char_man_1", (0.0, 9.0))]),
    dict(theme="meadow", speed=1.2, stand=5.0, plane=False,
         emojis=["Happy", "Love", "Sad"],
         targets=[T("Happy", "char_woman_1")],
         characters=[C("char_woman_1", (-2.0, 10.0), (2.5, 11.0)),
                     C("char_man_2", (-4.0, 13.0))]),
    dict(theme="meadow", speed=1.3, stand=5.0, plane=False,
         emojis=["Love", "Angry"],
         targets=[T("Love", "char_man_1", "char_woman_1")],
         characters=[C("char_man_1", (-3.0, 9.0)),
                     C("char_woman_1", (3.0, 10.0)),
                     C("char_man_3", (-1.0, 15.0), (4.0, 14.0))]),
    dict(theme="meadow", speed=1.3, stand=4.5, plane=True,
         emojis=["Angry", "Sad", "Love"],
         targets=[T("Angry", "char_man_2"), T("Sad", "char_woman_2")],
         characters=[C("char_man_2", (-4.0, 8.0), (-0.5, 11.0)),
                     C("char_woman_2", (3.0, 12.0)),
                     C("char_man_3", (1.0, 16.0), (-3.0, 15.5))]),
    dict(theme="forest", speed=1.4, stand=4.5, plane=False,
         emojis=["Cool", "Happy", "Angry"],
         targets=[T("Cool", "char_man_3"), T("Happy", "char_woman_1", "char_woman_3")],
         characters=[C("char_man_3", (-3.5, 12.0), (3.5, 12.5)),
                     C("char_woman_1", (-4.0, 8.0)),
                     C("char_woman_3", (4.0, 9.0)),
                     C("char_man_1", (0.0, 16.0))],
         obstacles=[O("hedge", 0.0, 12.2, 3.0, 0.8)]),
    dict(theme="forest", speed=1.4, stand=4.5, plane=True,
         emojis=["Clown", "Love", "Sad"],
         targets=[T("Clown", "char_man_4", "char_man_5")],
         characters=[C("char_man_4", (-3.5, 9.0)),
                     C("char_man_5", (3.5, 13.0)),
                     C("char_woman_2", (-1.0, 15.0), (3.0, 16.0)),
                     C("char_woman_4", (1.0, 7.0), (-2.5, 6.5))]),
    dict(theme="autumn", speed=1.4, stand=4.0, plane=False,
         emojis=["Vomit", "Love", "Happy", "Cool"],
         targets=[T("Vomit", "char_woman_4"), T("Love", "char_man_1", "char_woman_5")],
         characters=[C("char_woman_4", (-4.5, 10.0), (-4.5, 15.0)),
                     C("char_man_1", (2.0, 8.0)),
                     C("char_woman_5", (3.5, 15.0), (5.5, 10.0)),
                     C("char_man_2", (-1.0, 13.5))],
         obstacles=[O("crates", -4.5, 12.5, 1.6, 1.0), O("bench", 4.6, 12.5, 1.8, 0.6, 70.0)]),
    dict(theme="autumn", speed=1.5, stand=4.0, plane=True,
         emojis=["Hungry", "Angry", "Cool"],
         targets=[T("Angry", "char_man_5"), T("Hungry", "char_man_2", "char_woman_3")],
         characters=[C("char_man_5", (0.0, 10.0), (3.0, 13.5)),
                     C("char_man_2", (-5.0, 9.0)),
                     C("char_woman_3", (4.5, 15.0)),
                     C("char_woman_1", (-3.0, 15.5), (-0.5, 16.5))]),
    dict(theme="beach", speed=1.5, stand=4.0, plane=False,
         emojis=["Devil", "Angel", "Sad", "Happy"],
         targets=[T("Devil", "char_man_3"), T("Angel", "char_woman_1"),
                  T("Sad", "char_man_4", "char_woman_4")],
         characters=[C("char_man_3", (-2.0, 8.0)),
                     C("char_woman_1", (2.5, 9.5), (5.0, 13.0)),
                     C("char_man_4", (-5.0, 14.0), (-2.0, 16.0)),
                     C("char_woman_4", (4.0, 16.0)),
                     C("char_man_2", (0.5, 12.5), (-3.5, 11.0))]),
    dict(theme="beach", speed=1.5, stand=4.0, plane=True,
         emojis=["Scare", "Cool", "Love", "Angry"],
         targets=[T("Scare", "char_woman_2", "char_man_1"), T("Cool", "char_man_5", "char_woman_5")],
         characters=[C("char_woman_2", (-4.0, 8.5), (-4.0, 14.0)),
                     C("char_man_1", (3.0, 9.0)),
                     C("char_man_5", (-1.5, 16.0), (3.5, 16.0)),
                     C("char_woman_5", (5.0, 12.5)),
                     C("char_woman_3", (0.0, 12.0), (0.0, 6.5))],
         obstacles=[O("rocks", -4.0, 11.3, 1.8, 1.2), O("rocks", 1.0, 16.0, 1.2, 1.0)]),
    dict(theme="snow", speed=1.6, stand=4.0, plane=False,
         emojis=["Angry", "Happy", "Clown", "Love"],
         targets=[T("Happy", "char_woman_4"), T("Angry", "char_man_2", "char_man_3"),
                  T("Clown", "char_woman_2", "char_woman_5")],
         characters=[C("char_woman_4", (0.0, 8.0)),
                     C("char_man_2", (-5.0, 10.5), (-2.0, 13.0)),
                     C("char_man_3", (5.0, 11.0)),
                     C("char_woman_2", (-3.0, 16.0)),
                     C("char_woman_5", (3.0, 15.5), (0.5, 17.0)),
                     C("char_man_1", (2.0, 6.0), (-2.5, 6.0))]),
    dict(theme="snow", speed=1.6, stand=3.5, plane=True,
         emojis=["Devil", "Angel", "Vomit", "Sad"],
         targets=[T("Vomit", "char_man_5"), T("Devil", "char_man_4", "char_woman_3"),
                  T("Angel", "char_man_1", "char_woman_2")],
         characters=[C("char_man_5", (0.0, 9.0), (0.0, 13.0)),
                     C("char_man_4", (-5.5, 12.0)),
                     C("char_woman_3", (-1.5, 16.5), (-4.5, 15.0)),
                     C("char_man_1", (5.0, 8.0), (5.0, 12.5)),
                     C("char_woman_2", (3.0, 16.0)),
                     C("char_woman_1", (-1.3, 5.8))]),
    dict(theme="meadow", speed=1.6, stand=3.5, plane=False,
         emojis=["Love", "Sad", "Hungry", "Cool", "Happy"],
         targets=[T("Love", "char_man_2"), T("Sad", "char_woman_5"),
                  T("Hungry", "char_man_1", "char_woman_4"), T("Cool", "char_man_4")],
         characters=[C("char_man_2", (-2.0, 7.5)),
                     C("char_woman_5", (3.0, 9.0), (5.5, 13.0)),
                     C("char_man_1", (-5.5, 13.0), (-2.0, 16.5)),
                     C("char_woman_4", (2.0, 16.0)),
                     C("char_man_4", (0.0, 12.0), (-3.5, 10.0)),
                     C("char_woman_1", (5.5, 16.5))],
         obstacles=[O("flowerbed", -3.7, 14.8, 2.2, 0.9, 45.0), O("hedge", 4.4, 11.0, 0.8, 2.4)]),
    dict(theme="forest", speed=1.7, stand=3.5, plane=True,
         emojis=["Scare", "Clown", "Happy", "Angry"],
         targets=[T("Scare", "char_woman_1"), T("Clown", "char_man_3", "char_woman_3"),
                  T("Happy", "char_man_5", "char_woman_2"), T("Angry", "char_man_1")],
         characters=[C("char_woman_1", (0.0, 8.0), (3.0, 10.0)),
                     C("char_man_3", (-5.0, 11.0)),
                     C("char_woman_3", (5.0, 14.0)),
                     C("char_man_5", (-2.5, 15.5), (1.5, 16.5)),
                     C("char_woman_2", (2.5, 12.5)),
                     C("char_man_1", (-3.0, 7.0), (-5.5, 8.5)),
                     C("char_man_4", (0.0, 17.0))]),
    dict(theme="autumn", speed=1.7, stand=3.5, plane=False,
         emojis=["Devil", "Angel", "Vomit", "Love"],
         targets=[T("Devil", "char_man_4"), T("Angel", "char_woman_1", "char_man_2"),
                  T("Vomit", "char_man_5", "char_woman_4"), T("Love", "char_woman_3")],
         characters=[C("char_man_4", (-1.0, 8.0), (2.5, 8.5)),
                     C("char_woman_1", (-5.5, 10.0)),
                     C("char_man_2", (5.0, 13.0), (5.0, 9.0)),
                     C("char_man_5", (-3.0, 16.0), (0.5, 16.5)),
                     C("char_woman_4", (2.0, 15.0)),
                     C("char_woman_3", (-2.5, 9.0)),
                     C("char_man_3", (0.5, 11.5), (-5.0, 13.0))],
         obstacles=[O("crates", -2.3, 12.3, 1.2, 1.2), O("hedge", 5.0, 11.0, 1.6, 0.7)]),
    dict(theme="beach", speed=1.7, stand=3.5, plane=True,
         emojis=["Cool", "Sad", "Scare", "Hungry"],
         targets=[T("Cool", "char_man_1", "char_woman_5"), T("Sad", "char_man_3"),
                  T("Hungry", "char_woman_2", "char_man_4"), T("Scare", "char_woman_4")],
         characters=[C("char_man_1", (-4.0, 8.0)),
                     C("char_woman_5", (4.0, 9.0), (1.0, 12.0)),
                     C("char_man_3", (0.0, 15.0), (-4.0, 16.5)),
                     C("char_woman_2", (-5.5, 12.5)),
                     C("char_man_4", (5.5, 15.5), (5.5, 12.0)),
                     C("char_woman_4", (-1.5, 11.0)),
                     C("char_man_2", (1.5, 6.5), (-1.5, 6.0))]),
    dict(theme="snow", speed=1.8, stand=3.0, plane=False,
         emojis=["Clown", "Happy", "Devil", "Angry", "Love"],
         targets=[T("Happy", "char_man_5"), T("Clown", "char_man_2", "char_woman_1"),
                  T("Devil", "char_woman_3"), T("Angry", "char_man_3", "char_woman_5")],
         characters=[C("char_man_5", (0.0, 7.0), (3.0, 7.5)),
                     C("char_man_2", (-5.0, 9.0)),
                     C("char_woman_1", (5.0, 14.0), (2.0, 16.5)),
                     C("char_woman_3", (-3.5, 13.0), (-5.5, 16.0)),
                     C("char_man_3", (3.0, 11.0)),
                     C("char_woman_5", (-1.0, 16.5)),
                     C("char_man_1", (-1.5, 10.5), (1.0, 13.0)),
                     C("char_woman_2", (5.5, 8.5))],
         obstacles=[O("snowbank", -4.5, 14.5, 2.0, 0.9, -34.0), O("snowbank", 3.6, 15.4, 1.6, 0.9, -50.0),
                    O("crates", 0.0, 11.8, 1.0, 1.0, 15.0)]),
    dict(theme="meadow", speed=1.8, stand=3.0, plane=True,
         emojis=["Angel", "Hungry", "Scare", "Vomit", "Cool"],
         targets=[T("Angel", "char_woman_2"), T("Hungry", "char_man_3", "char_woman_4"),
                  T("Scare", "char_man_1", "char_woman_3"), T("Vomit", "char_man_4")],
         characters=[C("char_woman_2", (-3.0, 8.0), (0.0, 9.5)),
                     C("char_man_3", (5.0, 9.0)),
                     C("char_woman_4", (-5.5, 15.0), (-2.0, 16.5)),
                     C("char_man_1", (2.5, 16.5)),
                     C("char_woman_3", (-4.5, 11.5)),
                     C("char_man_4", (3.0, 12.5), (0.0, 13.5)),
                     C("char_man_5", (0.0, 6.0))]),
    dict(theme="forest", speed=1.8, stand=3.0, plane=True,
         emojis=["Love", "Devil", "Clown", "Sad", "Happy"],
         targets=[T("Love", "char_man_4", "char_woman_2"), T("Devil", "char_man_1"),
                  T("Clown", "char_woman_4", "char_man_5"), T("Sad", "char_woman_1")],
         characters=[C("char_man_4", (-5.0, 8.0), (-5.0, 12.5)),
                     C("char_woman_2", (4.5, 10.0)),
                     C("char_man_1", (0.0, 12.0), (-2.5, 9.5)),
                     C("char_woman_4", (-3.0, 16.5)),
                     C("char_man_5", (0.8, 14.2)),
                     C("char_woman_1", (-1.5, 7.0), (1.5, 7.5)),
                     C("char_man_2", (-2.0, 14.0)),
                     C("char_woman_3", (2.0, 17.0), (5.5, 13.0))],
         obstacles=[O("hedge", -5.0, 10.3, 1.6, 0.7), O("rocks", 3.75, 15.0, 1.2, 1.0),
                    O("flowerbed", -1.25, 10.75, 1.8, 0.8, 45.0)]),
    dict(theme="autumn", speed=1.8, stand=3.0, plane=True,
         emojis=["Angry", "Cool", "Angel", "Hungry", "Scare"],
         targets=[T("Angry", "char_man_2", "char_woman_5"), T("Cool", "char_woman_3"),
                  T("Angel", "char_man_3"), T("Hungry", "char_man_5", "char_woman_1")],
         characters=[C("char_man_2", (-4.5, 8.0)),
                     C("char_woman_5", (4.5, 12.0), (4.5, 8.0)),
                     C("char_woman_3", (-1.0, 10.0), (2.0, 11.0)),
                     C("char_man_3", (-5.0, 14.5), (-2.0, 17.0)),
                     C("char_man_5", (2.5, 16.5)),
                     C("char_woman_1", (0.0, 14.0)),
                     C("char_man_4", (1.5, 6.0), (-2.0, 6.0)),
                     C("char_woman_4", (-5.5, 11.0)),
                     C("char_man_1", (5.5, 15.5), (2.5, 14.0))],
         obstacles=[O("crates", 4.0, 14.75, 1.0, 1.0), O("bench", -3.5, 15.75, 1.8, 0.6, 50.0),
                    O("hedge", 4.8, 10.1, 1.4, 0.7)]),
]


# ---- building a scene -------------------------------------------------------------------------

def yaw_towards(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def tree(kind, name, x, z, theme, index):
    crown = theme["crown"][index % len(theme["crown"])]
    trunk = theme["trunk"]
    parts = []
    if kind == "round":
        parts = [mesh("Trunk", "Cylinder", trunk, pos=(0, 0.8, 0), scale=(0.35, 0.8, 0.35)),
                 mesh("Crown", "Sphere", crown, pos=(0, 2.4, 0), scale=2.2),
                 mesh("CrownTop", "Sphere", crown, pos=(0.3, 3.2, 0.2), scale=1.3)]
        radius, height = 1.1, 3.6
    elif kind in ("pine", "snowpine"):
        parts = [mesh("Trunk", "Cylinder", trunk, pos=(0, 0.5, 0), scale=(0.3, 0.5, 0.3)),
                 mesh("Lower", "Cone", crown, pos=(0, 1.8, 0), scale=(2.2, 2.0, 2.2)),
                 mesh("Upper", "Cone", crown, pos=(0, 3.1, 0), scale=(1.5, 1.6, 1.5))]
        if kind == "snowpine":
            parts.append(mesh("Snow", "Cone", "#FAFAFA", pos=(0, 3.65, 0), scale=(0.7, 0.6, 0.7)))
        radius, height = 1.0, 4.0
    else:  # palm
        parts = [mesh("Trunk", "Cylinder", trunk, pos=(0, 1.6, 0), rot=(0, 0, 6), scale=(0.25, 1.6, 0.25))]
        for i in range(5):
            a = 72 * i
            parts.append(mesh(f"Leaf{i + 1}", "Box", crown, pos=(math.sin(math.radians(a)) * 0.7, 3.1,
                                                                    math.cos(math.radians(a)) * 0.7),
                              rot=(20, a, 0), scale=(0.35, 0.06, 1.6)))
        parts.append(mesh("Coconuts", "Sphere", "#6D4C41", pos=(0.1, 3.0, 0), scale=0.3))
        radius, height = 0.4, 3.4
    return node(name, pos=(x, 0, z), tag=TAG_DECORE, layer=LAYER_DEFAULT,
                components=[comp("CapsuleCollider", center=[0, height / 2, 0], radius=radius, height=height)],
                children=parts)


# Tree spots outside the walk area: behind it and along both sides.
TREE_SPOTS = [(-12.0, 22.0), (-7.0, 24.0), (-2.0, 23.0), (3.5, 24.5), (8.5, 22.5), (13.0, 21.0),
              (-12.5, 14.0), (-11.5, 7.0), (12.0, 15.5), (11.5, 8.0), (-14.0, 1.5), (14.5, 2.5)]


def scenery(theme, level_index):
    items = []
    kind = theme["trees"]
    for i, (x, z) in enumerate(TREE_SPOTS):
        # Each level leaves out a different few, so no two fields look the same.
        if (i + level_index) % 5 == 0:
            continue
        items.append(tree(kind, f"Tree_{i + 1}", x, z, theme, i + level_index))
    rocks = [(-9.5, 18.0, 0.9), (9.8, 19.5, 1.2), (-10.0, 3.5, 0.7), (10.5, 4.5, 0.8)]
    for i, (x, z, s) in enumerate(rocks):
        # A rock looks solid, so it stops arrows: a box inside the half-sunk stone.
        size = (s * 1.4, s * 0.7, s)
        items.append(node(f"Rock_{i + 1}", pos=(x, s * 0.25, z), tag=TAG_DECORE, layer=LAYER_DEFAULT,
                          components=[comp("BoxCollider", size=[v * 0.85 for v in size])],
                          children=[mesh("Stone", "Sphere", theme["rock"], scale=size)]))
    # Flowers line the front edge of the field, clear of the middle of the view.
    for i in range(10 if theme["flowers"] else 0):
        side = -1 if i % 2 == 0 else 1
        x = side * (2.5 + ((i * 37 + level_index * 11) % 11) * 0.5)
        z = 3.0 + ((i * 53 + level_index * 7) % 4) * 0.5
        c = theme["flowers"][i % len(theme["flowers"])]
        items.append(node(f"Flower_{i + 1}", pos=(x, 0, z), children=[
            mesh("Stem", "Cylinder", "#2E7D32", pos=(0, 0.12, 0), scale=(0.02, 0.12, 0.02)),
            mesh("Bloom", "Sphere", c, pos=(0, 0.26, 0), scale=0.12)]))
    return node("Scenery", children=items)


OBSTACLE_LOOK = {
    "hedge": dict(height=0.8, parts=lambda w, d: [
        mesh("Hedge", "Box", "#2E7D32", pos=(0, 0.4, 0), scale=(w, 0.8, d)),
        mesh("HedgeTop", "Box", "#388E3C", pos=(0, 0.82, 0), scale=(w * 0.92, 0.06, d * 0.85))]),
    "crates": dict(height=0.9, parts=lambda w, d: [
        mesh("Crate", "Box", "#A1662F", pos=(0, 0.3, 0), scale=(w, 0.6, d)),
        mesh("CrateTop", "Box", "#8D5524", pos=(w * 0.15, 0.75, 0), scale=(w * 0.5, 0.3, d * 0.6))]),
    "bench": dict(height=0.75, parts=lambda w, d: [
        mesh("Seat", "Box", "#8D6E63", pos=(0, 0.45, 0), scale=(w, 0.08, d)),
        mesh("Back", "Box", "#8D6E63", pos=(0, 0.7, -d * 0.4), scale=(w, 0.3, 0.06)),
        mesh("LegL", "Box", "#424242", pos=(-w * 0.4, 0.22, 0), scale=(0.08, 0.45, d * 0.9)),
        mesh("LegR", "Box", "#424242", pos=(w * 0.4, 0.22, 0), scale=(0.08, 0.45, d * 0.9))]),
    "flowerbed": dict(height=0.5, parts=lambda w, d: [
        mesh("Bed", "Box", "#795548", pos=(0, 0.2, 0), scale=(w, 0.4, d)),
        mesh("Soil", "Box", "#4E342E", pos=(0, 0.41, 0), scale=(w * 0.9, 0.03, d * 0.8))] + [
        mesh(f"Bloom{i + 1}", "Sphere", c, pos=(-w * 0.35 + i * w * 0.175, 0.5, 0), scale=0.18)
        for i, c in enumerate(["#E91E63", "#FFEB3B", "#FFFFFF", "#9C27B0", "#FF5722"])]),
    "rocks": dict(height=0.7, parts=lambda w, d: [
        mesh("Boulder", "Sphere", "#8D8D8D", pos=(0, 0.3, 0), scale=(w, 0.7, d)),
        mesh("Pebble", "Sphere", "#9E9E9E", pos=(w * 0.4, 0.15, d * 0.3), scale=(w * 0.4, 0.3, d * 0.4))]),
    "snowbank": dict(height=0.7, parts=lambda w, d: [
        mesh("Bank", "Sphere", "#FAFAFA", pos=(0, 0.2, 0), scale=(w, 0.7, d)),
        mesh("Drift", "Sphere", "#F0F4F8", pos=(w * 0.3, 0.15, 0), scale=(w * 0.5, 0.45, d * 0.8))]),
}


def obstacle(index, o):
    look = OBSTACLE_LOOK[o["kind"]]
    h = look["height"]
    return node(f"Obstacle_{index}_{o['kind']}", pos=(o["x"], 0, o["z"]), rot=(0, o["turn"], 0),
                tag=TAG_DECORE, layer=LAYER_DEFAULT,
                components=[comp("NavObstacle", center=[0, h / 2, 0], size=[o["width"], h, o["depth"]]),
                            comp("BoxCollider", center=[0, h / 2, 0], size=[o["width"], h, o["depth"]])],
                children=look["parts"](o["width"], o["depth"]))


def plane_entries(level_index):
    """The plane and its loop in the sky; the last waypoint is the first again, so each pass
    of the endless loop starts where the last one ended."""
    cx, cz, radius, height = 0.0, 14.0, 14.0, 12.0 + (level_index % 3)
    start = (level_index * 45) % 360
    points = []
    for i in range(8):
        a = math.radians(start + i * 45)
        points.append((cx + radius * math.sin(a), height + (0.8 if i % 2 else 0), cz + radius * math.cos(a)))
    points.append(points[0])
    wps = [node(f"Waypoint_{i + 1}", id=f"wp_{i + 1}", pos=p) for i, p in enumerate(points[:-1])]
    refs = [ref(f"wp_{i + 1}") for i in range(8)] + [ref("wp_1")]
    yaw = yaw_towards((points[0][0], points[0][2]), (points[1][0], points[1][2]))
    plane = instance("Prefabs/Plane", id="plane", pos=points[0], rot=(0, yaw, 0),
                     overrides=[("Plane", {"waypoints": refs, "_duration": 26.0})])
    return [node("PlaneRoute", children=wps), plane]


def icon_name(emoji, types):
    return f"target_{emoji.lower()}_{'couple' if len(types) == 2 else 'single'}"


def level_scene(number, level):
    theme = THEMES[level["theme"]]
    name = f"Level_{number}"
    objects = []
    objects.append(node("Sun", id="sun", rot=(50, -30, 0),
                        components=[comp("Light", type="Directional", color=theme["light"], intensity=1.1)]))
    objects.append(node("Ground", id="ground", pos=(0, 0, 12), tag=TAG_DECORE, layer=LAYER_GROUND,
                        components=[comp("BoxCollider", center=[0, -0.5, 0], size=[60, 1, 60])],
                        children=[mesh("Grass", "Plane", theme["ground"], scale=(6, 1, 6)),
                                  mesh("Field", "Plane", theme["field"], pos=(0, 0.01, WALK_CENTER[1] - 12),
                                       scale=(WALK_SIZE[0] / 10 + 0.1, 1, WALK_SIZE[1] / 10 + 0.1))]))
    objects.append(node("WalkArea", id="walk", pos=(WALK_CENTER[0], 0, WALK_CENTER[1]),
                        components=[comp("NavWalkable", center=[0, -0.5, 0],
                                         size=[WALK_SIZE[0], 1, WALK_SIZE[1]])]))
    objects.append(scenery(theme, number))
    if level.get("obstacles"):
        objects.append(node("Obstacles", children=[obstacle(i + 1, o) for i, o in enumerate(level["obstacles"])]))
    if level["plane"]:
        objects += plane_entries(number)
    objects.append(instance("Prefabs/Bow", id="bow", name="Bow", pos=BOW_POSITION, rot=(BOW_PITCH, 0, 0),
                            overrides=[("Camera", {"backgroundColor": theme["sky"]})]))

    points, characters, controllers = [], [], []
    for i, c in enumerate(level["characters"]):
        cid = f"c{i + 1}"
        ox, oz = c["origin"]
        points.append(node(f"{c['type']}_Origin", id=f"{cid}_origin", pos=(ox, 0, oz)))
        if c["roam"]:
            rx, rz = c["roam"]
            points.append(node(f"{c['type']}_Roam", id=f"{cid}_roam", pos=(rx, 0, rz)))
            roam_id, move, facing = f"{cid}_roam", "MoveLoop", yaw_towards(c["origin"], c["roam"])
        else:
            roam_id, move, facing = f"{cid}_origin", "Idle", c["facing"]
        characters.append(instance(f"Characters/{c['type']}", id=cid, pos=(ox, 0, oz), rot=(0, facing, 0),
                                   overrides=[("CharacterArrowController", {
                                       "moveType": move,
                                       "moveSpeed": level["speed"],
                                       "standingTime": level["stand"],
                                       "roamPointTrans": ref(roam_id),
                                       "originTrans": ref(f"{cid}_origin"),
                                   }), ("NavMeshAgent", {"speed": level["speed"]})]))
        controllers.append(ref(cid))
    objects.append(node("RoamPoints", children=points))
    objects += characters
    targets = [{"iconTarget": icon_name(e, types), "emojiName": e, "characterTypes": types}
               for e, types in level["targets"]]
    objects.append(node("LevelLoader", id="loader", components=[comp(
        "LevelLoader", levelEmojisSetup=level["emojis"], levelCharacterEmojiTarget=targets,
        characterControllers=controllers)]))
    return {"name": name, "objects": objects}


def check(levels, emojis, character_types):
    """The table's own rules (see the file comment); a broken table stops the generator."""
    used = set()
    for n, level in enumerate(levels, 1):
        types = [c["type"] for c in level["characters"]]
        assert len(types) == len(set(types)), f"Level_{n}: a character type appears twice"
        assert set(types) <= set(character_types), f"Level_{n}: unknown character type"
        target_emojis = [e for e, _ in level["targets"]]
        assert 1 <= len(target_emojis) <= 4, f"Level_{n}: 1 to 4 targets"
        assert len(target_emojis) == len(set(target_emojis)), f"Level_{n}: an emoji in two targets"
        assert set(target_emojis) <= set(level["emojis"]), f"Level_{n}: a target emoji is not offered"
        assert set(level["emojis"]) <= set(emojis) and len(level["emojis"]) == len(set(level["emojis"]))
        for e, ts in level["targets"]:
            assert len(ts) in (1, 2) and len(set(ts)) == len(ts) and set(ts) <= set(types), (n, e, ts)
        used |= set(level["emojis"])
        for c in level["characters"]:
            for p in [c["origin"]] + ([c["roam"]] if c["roam"] else []):
                assert abs(p[0]) <= 6.0 and 5.5 <= p[1] <= 17.0, f"Level_{n}: {c['type']} at {p}"
                for o in level.get("obstacles", []):
                    clear = max(o["width"], o["depth"]) / 2 + 0.7
                    assert math.hypot(p[0] - o["x"], p[1] - o["z"]) > clear, \
                        f"Level_{n}: {c['type']} stands in obstacle {o}"
    assert used == set(emojis), f"emojis never offered: {set(emojis) - used}"
