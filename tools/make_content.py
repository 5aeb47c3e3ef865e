#!/usr/bin/env python3
"""Writes the game's authored content from the tables of the content_*.py modules:

    assets/resources/EmojiData.json                   the emoji records, one per button
    assets/resources/Characters/char_*.json           the ten characters
    assets/resources/Prefabs/Arrow.json, Bow.json, Plane.json, ThrowCake.json
    assets/resources/Prefabs/Emotions/Emotion_*.json  the emoji shown over a hit character
    assets/resources/Prefabs/Effects/Vfx_*.json       the couple effects, the clown-hit splash
    assets/scenes/Level_<n>.json                      the levels

Re-run from the repository root after changing a table:

    python3 tools/make_content.py              # writes into assets/
    python3 tools/make_content.py --out DIR    # writes DIR/resources/... and DIR/scenes/...

The output is committed (the build never runs this) and the same tables always give the
same files. The animation states the records name have their clips from make_clips.py.

Layers, by number (the files store numbers and masks; the names are the ones to give them
with LayerMask::SetLayerName): 0 "Default" (scenery, obstacles, the bow and its arrows),
5 "UI" (screens), 8 "Ground" (what characters stand on and their height probe casts at;
characters hold it as the mask 256), 9 "Character" (the capsules arrows hit). Tags:
"Character" on characters, "Decore" on everything that stops an arrow (ground, trees,
obstacles), "MainCamera" on the bow's camera.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the helper modules sit beside this script; keep tools/ clean

import content_characters as chars  # noqa: E402
import content_levels as levels  # noqa: E402
import content_props as props  # noqa: E402
from content_objects import repo_root, write_json  # noqa: E402

# One record per emoji button, in button order (the order of EmojiName). Each couple plays
# differently: how close the partners stand (_distanceCenter; they stop within twice it),
# whether bystanders walk over (_otherDistance non-zero) or react where they are, which
# emotion the bystanders show, and whether the character hit last also shows the couple's
# effect (isPlayingOtherVfxCouple).
#   emoji    action        couple states by role           bystanders          their emoji  centre walk  fx
EMOJI_RECORDS = [
    ("Love", "LoveIdle", ["LoveCouple"], "HappyClap", "Love", 0.25, 0.0, True),
    # A dance party: everybody comes over to clap, and the dancers keep their distance.
    ("Happy", "HappyIdle", ["HappyDance"], "HappyClap", "Happy", 0.8, 1.0, True),
    # One fight cloud is enough: only the partner raises it.
    ("Angry", "AngryIdle", ["AngryFight"], "AngryCheer", "Angry", 0.4, 0.0, False),
    # Friends walk over to comfort the two under their rain cloud.
    ("Sad", "SadIdle", ["SadRain"], "SadPacify", "Sad", 0.5, 1.0, True),
    ("Vomit", "VomitPuke", ["VomitPuke"], "VomitDisappointed", "Vomit", 0.6, 0.0, True),
    # Thrower first, struck clown second; they never walk together.
    ("Clown", "ClownDance", ["ClownThrow", "ClownHit"], "ScareLaugh", "Happy", 0.2, 0.0, True),
    ("Cool", "CoolShowoff", ["CoolDance"], "HappyClap", "Cool", 0.7, 1.0, False),
    ("Devil", "DevilRise", ["DevilRitual"], "DevilThroat", "Scare", 0.5, 0.0, True),
    ("Angel", "AngelIdle", ["AngelFly"], "AngelPray", "Angel", 0.4, 0.0, True),
    # The partner feeds (role 0, its meat shows on arrival); the one hit last opens wide.
    ("Hungry", "HungryIdle", ["HungryFeed", "HungryOpenMouth"], "HappyClap", "Hungry", 0.3, 0.0, True),
    ("Scare", "ScareIdle", ["ScareFall"], "ScareLaugh", "Happy", 0.35, 0.0, True),
]


def emoji_data():
    records = []
    for name, action, couples, other, other_name, centre, walk, fx in EMOJI_RECORDS:
        records.append({
            "emojiName": name,
            "emojiAction": action,
            "emojiCouples": couples,
            "emojiOtherReaction": other,
            "emojiOtherName": other_name,
            "_distanceCenter": centre,
            "_otherDistance": walk,
            "isPlayingOtherVfxCouple": fx,
        })
    assert [r["emojiName"] for r in records] == chars.EMOJIS
    return {"emojiAnimationData": records}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo_root(), "assets"))
    args = parser.parse_args()
    resources = os.path.join(args.out, "resources")
    scenes = os.path.join(args.out, "scenes")

    levels.check(levels.LEVELS, chars.EMOJIS, chars.CHARACTER_TYPES)

    write_json(os.path.join(resources, "EmojiData.json"), emoji_data())
    for emoji in chars.EMOJIS:
        write_json(os.path.join(resources, "Prefabs", "Emotions", f"Emotion_{emoji}.json"),
                   {"root": chars.emotion_prefab(emoji)})
    for name, root in chars.effect_prefabs().items():
        write_json(os.path.join(resources, "Prefabs", "Effects", f"{name}.json"), {"root": root})
    write_json(os.path.join(resources, "Prefabs", "ThrowCake.json"), {"root": chars.throw_cake_prefab()})
    for char_type in chars.CHARACTER_TYPES:
        write_json(os.path.join(resources, "Characters", f"{char_type}.json"),
                   {"root": chars.character_prefab(char_type)})
    write_json(os.path.join(resources, "Prefabs", "Arrow.json"), {"root": props.arrow_prefab()})
    write_json(os.path.join(resources, "Prefabs", "Bow.json"), {"root": props.bow_prefab()})
    write_json(os.path.join(resources, "Prefabs", "Plane.json"), {"root": props.plane_prefab()})
    for number, level in enumerate(levels.LEVELS, 1):
        write_json(os.path.join(scenes, f"Level_{number}.json"), levels.level_scene(number, level))
    print(f"{len(levels.LEVELS)} levels, {len(chars.CHARACTER_TYPES)} characters, "
          f"{len(chars.EMOJIS)} emoji records in {args.out}")


if __name__ == "__main__":
    main()
