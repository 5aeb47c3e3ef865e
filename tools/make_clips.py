#!/usr/bin/env python3
"""Writes the animation clips: assets/clips/<State>.json for every state a character or the
bow's wand plays.

Re-run from the repository root after changing the table below:

    python3 tools/make_clips.py            # writes assets/clips/*.json
    python3 tools/make_clips.py --out DIR  # somewhere else

A clip is {"name", "length" (seconds of one pass), "loop", "motion", "events": [{"time",
"function"}]}. "motion" is how the renderer acts the clip out on a figure without a skeleton
(the whole figure sways, hops, slumps, ... about its feet): one of MOTIONS below.
Events call the character's effect switches through its model's CharacterEvent, so they sit
where the motion makes the effect read: the kiss of the love couple, the first blow of a
fight, the moment the clown lets go of the cake. Looping clips fire their events on every
pass; the switches only ever switch effects on, so repeats keep the effect going.

The character states cover every member of the emoji actions, couples and bystander
reactions (their names are the state names), plus the two locomotion states. The table is
written out in full, so the output does not depend on anything else in the repository.
"""

import argparse
import json
import os

# The renderer's whole-figure motions (engine::MotionStyle, by member name).
MOTIONS = {"Still", "Idle", "Walk", "Couple", "Dance", "Jump", "Shake", "Slump", "Fall", "Float",
           "Bow", "Recoil", "Lunge"}

# state: (length in seconds, loops, motion, [(event time, operation), ...])
LOCOMOTION = {
    "Walking": (1.0, True, "Walk", []),
    "Idle": (2.0, True, "Idle", []),
}

# A single hit: the emoji's own act, held while the character stands.
ACTIONS = {
    "LoveIdle": (2.0, True, "Idle", []),
    "HappyIdle": (1.6, True, "Idle", []),
    "AngryIdle": (1.2, True, "Idle", []),
    "SadIdle": (2.4, True, "Idle", []),
    # Shared with the vomit couple and with bystanders who retch: the heave comes a moment
    # after the start and the mess stops before the next heave.
    "VomitPuke": (2.5, True, "Slump", [(0.45, "PlayActionVomit"), (2.1, "StopActionVomit")]),
    "ClownDance": (1.6, True, "Dance", []),
    "CoolShowoff": (2.0, True, "Dance", []),
    # Once up from the ground in a burst of fire; the last pose is held.
    "DevilRise": (1.8, False, "Float", [(0.5, "PlayActionDevilRise")]),
    "AngelIdle": (2.2, True, "Idle", []),
    "HungryIdle": (1.8, True, "Idle", []),
    "ScareIdle": (0.8, True, "Idle", []),
}

# The two partners of a couple.
COUPLES = {
    "LoveCouple": (2.0, True, "Couple", [(0.35, "PlayActionLove")]),
    "HappyDance": (1.0, True, "Dance", []),
    "AngryFight": (1.5, True, "Shake", [(0.3, "PlayActionFight")]),
    "SadRain": (2.4, True, "Slump", [(0.2, "PlayActionSad")]),
    # The thrower winds up and lets go once; the struck clown reacts when the cake lands.
    "ClownThrow": (1.4, False, "Lunge", [(0.7, "PlayClownThrowObjectMoveInParabola")]),
    "ClownHit": (1.6, False, "Recoil", []),
    "CoolDance": (1.2, True, "Dance", [(0.1, "PlayActionCoolDance")]),
    # The circle lights first, then fire bursts at the height of the chant on every pass.
    "DevilRitual": (2.0, True, "Bow", [(0.4, "PlayActionDevilRitual"), (1.0, "PlayActionDevilRise")]),
    "AngelFly": (2.0, True, "Float", [(0.3, "PlayActionAngleLight")]),
    "HungryFeed": (1.4, True, "Lunge", []),
    "HungryOpenMouth": (1.4, True, "Lunge", []),
    # A faint: the stars come as the body hits the ground, then it lies there.
    "ScareFall": (2.2, False, "Fall", [(0.9, "PlayActionScareFall")]),
}

# Bystanders while a couple performs ("VomitPuke" is above).
REACTIONS = {
    "HappyClap": (0.6, True, "Jump", []),
    "AngryCheer": (1.0, True, "Jump", []),
    "SadPacify": (2.0, True, "Slump", []),
    "VomitDisappointed": (1.6, False, "Slump", []),
    "DevilThroat": (1.8, True, "Lunge", []),
    "AngelPray": (2.4, True, "Bow", []),
    "ScareLaugh": (1.0, True, "Jump", []),
}

# The bow's wand: the string snapping back on release.
WAND = {
    "shoot": (0.35, False, "Still", []),
}


def all_clips():
    clips = {}
    for table in (LOCOMOTION, ACTIONS, COUPLES, REACTIONS, WAND):
        for name, clip in table.items():
            assert name not in clips, name
            clips[name] = clip
    return clips


def character_states():
    """Every state a character's animator plays, in a stable order."""
    return list(LOCOMOTION) + list(ACTIONS) + list(COUPLES) + list(REACTIONS)


def write(out, name, clip):
    length, loop, motion, events = clip
    assert motion in MOTIONS, (name, motion)
    for time, _ in events:
        assert 0 < time < length, (name, time)
    doc = {
        "name": name,
        "length": length,
        "loop": loop,
        "motion": motion,
        "events": [{"time": t, "function": f} for t, f in events],
    }
    with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "clips"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    clips = all_clips()
    for name, clip in clips.items():
        write(args.out, name, clip)
    print(f"{len(clips)} clips in {args.out}")


if __name__ == "__main__":
    main()
