#!/usr/bin/env python3
"""Crowd levels for the benchmarks: a shipped level rebuilt with many more characters.

    make_crowd_levels.py --assets ASSETS --out DIR [--template Level_20] [--counts 10 50 100 200]

writes DIR as an assets folder of its own: every entry of ASSETS is linked in, the shipped
scenes included, and DIR/scenes gets Crowd_<n>.json for each count. Point the game at DIR
(engine::SetAssetsDir, or --assets) and load "Crowd_<n>" like any level. The shipped assets
and GameData's level list are left alone, so no player ever meets these levels.

A crowd level keeps the template's stage (sun, ground, scenery, bow, targets, emoji row) and
replaces its characters with `n` of them on a grid in front of the bow, cycling through the
character prefabs, every other one walking to a point beside it and back as the template's
roaming characters do. The walk area and the grid grow with the crowd; the template's
obstacles go, since a grid of characters would stand on them.
"""

import argparse
import copy
import json
import math
import os
import sys

SPACING = 1.6  # metres between neighbouring characters
NEAREST_Z = 5.0  # the front row, in front of the bow (which looks down +z)
ROAM_STEP = 1.2  # how far a walking character goes to the side


def character_prefabs(assets):
    folder = os.path.join(assets, "resources", "Characters")
    return sorted(os.path.splitext(f)[0] for f in os.listdir(folder) if f.endswith(".json"))


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    return None


def crowd_level(template, prefabs, count):
    doc = copy.deepcopy(template)
    objects = doc["objects"]
    characters = [o for o in objects if str(o.get("prefab", "")).startswith("Characters/")]
    if not characters:
        raise ValueError("the template level has no characters")
    model = characters[0]
    speed = model["overrides"][0]["fields"].get("moveSpeed", 1.8)
    standing = model["overrides"][0]["fields"].get("standingTime", 3.0)

    columns = max(1, math.ceil(math.sqrt(count * 1.2)))
    rows = math.ceil(count / columns)
    width = (columns - 1) * SPACING + 2 * ROAM_STEP
    depth = (rows - 1) * SPACING

    kept = [o for o in objects if o not in characters and o.get("name") not in ("Obstacles", "RoamPoints")]
    points = {"name": "RoamPoints", "children": []}
    made = []
    for i in range(count):
        column, row = i % columns, i // columns
        x = -((columns - 1) * SPACING) / 2 + column * SPACING
        z = NEAREST_Z + row * SPACING
        walks = i % 2 == 1
        cid = f"c{i + 1}"
        prefab = prefabs[i % len(prefabs)]
        points["children"].append({"id": f"{cid}_origin", "name": f"{prefab}_{i + 1}_Origin",
                                   "transform": {"localPosition": [x, 0, z]}})
        roam = f"{cid}_origin"
        if walks:
            roam = f"{cid}_roam"
            points["children"].append({"id": roam, "name": f"{prefab}_{i + 1}_Roam",
                                       "transform": {"localPosition": [x + ROAM_STEP, 0, z]}})
        made.append({
            "prefab": f"Characters/{prefab}", "id": cid,
            "transform": {"localPosition": [x, 0, z], "localRotation": [0, 180.0, 0]},
            "overrides": [
                {"type": "CharacterArrowController",
                 "fields": {"moveType": "MoveLoop" if walks else "Idle", "moveSpeed": speed,
                            "standingTime": standing, "roamPointTrans": {"ref": roam},
                            "originTrans": {"ref": f"{cid}_origin"}}},
                {"type": "NavMeshAgent", "fields": {"speed": speed}},
            ],
        })

    walk = find(kept, "WalkArea")
    if walk is not None:
        walk["transform"]["localPosition"] = [0.0, 0, NEAREST_Z + depth / 2]
        walk["components"][0]["fields"]["size"] = [max(16.0, width + 4), 1, max(15.0, depth + 4)]
    loader = find(kept, "LevelLoader")
    if loader is None:
        raise ValueError("the template level has no LevelLoader")
    loader["components"][0]["fields"]["characterControllers"] = [{"ref": c["id"]} for c in made]

    at = kept.index(loader)
    doc["objects"] = kept[:at] + [points] + made + kept[at:]
    doc["name"] = f"Crowd_{count}"
    return doc


def link_assets(assets, out):
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for entry in os.listdir(assets):
        if entry == "scenes":
            continue
        link = os.path.join(out, entry)
        if not os.path.lexists(link):
            os.symlink(os.path.join(assets, entry), link)
    for scene in os.listdir(os.path.join(assets, "scenes")):
        link = os.path.join(out, "scenes", scene)
        if not os.path.lexists(link):
            os.symlink(os.path.join(assets, "scenes", scene), link)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the packaged assets folder")
    parser.add_argument("--out", required=True, help="the assets folder to write")
    parser.add_argument("--template", default="Level_20", help="the shipped level to grow")
    parser.add_argument("--counts", type=int, nargs="+", default=[10, 50, 100, 200])
    args = parser.parse_args()

    assets = os.path.abspath(args.assets)
    out = os.path.abspath(args.out)
    with open(os.path.join(assets, "scenes", args.template + ".json")) as f:
        template = json.load(f)
    prefabs = character_prefabs(assets)
    link_assets(assets, out)
    for count in args.counts:
        if count < 1:
            sys.exit(f"--counts: {count} is not a number of characters")
        path = os.path.join(out, "scenes", f"Crowd_{count}.json")
        if os.path.islink(path):
            os.unlink(path)
        with open(path, "w") as f:
            json.dump(crowd_level(template, prefabs, count), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
