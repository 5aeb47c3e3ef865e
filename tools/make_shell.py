#!/usr/bin/env python3
"""Writes the game shell template, assets/resources/Shell/GameShell.json: the persistent
objects a level plays under (the sound controller and the game canvas with the game
controller, the in-game HUD, the menu, the cash frame and the plain win panel).

Re-run from the repository root after changing it:

    python3 tools/make_shell.py              # writes into assets/
    python3 tools/make_shell.py --out DIR    # writes DIR/resources/Shell/GameShell.json

The output is committed (the build never runs this) and a re-run writes the same file.

The canvas is laid out for 1080 x 1920 (portrait phone). The HUD, top to bottom: the back
and skip buttons, then the strip of target cards centred under them (each card the target's
picture and the portraits of the characters it wants; a rounded see-through veil and a
padlock over cards not yet playable; a tick when done), the aim reticle and the first-shot
hint in the field of view, and the emoji buttons in a centred row at the bottom (a layout
group keeps them in the level's order without gaps; the chosen one glows).
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the helper modules sit beside this script; keep tools/ clean

from content_characters import EMOJIS, EMOTION_LOOK  # noqa: E402
from content_objects import LAYER_UI, comp, ref, repo_root, write_json  # noqa: E402

FRAMES = 5  # at least as many as the largest level has targets
WHITE = "#FFFFFF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), at=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(at)}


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


def image(colour=WHITE, sprite=None, raycast=True):
    fields = {"color": colour}
    if sprite is not None:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    return comp("Image", **fields)


def text(value, size, colour=WHITE, bold=True, alignment="MiddleCenter"):
    fields = {"text": value, "fontSize": size, "alignment": alignment, "color": colour,
              "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return comp("Text", **fields)


def label(id, value, size, colour=WHITE):
    return ui("Label", rect(**STRETCH), id=id, components=[text(value, size, colour)])


def button(id, name, transform, sprite, caption, size):
    return ui(name, transform, id=id, components=[image(sprite=sprite), comp("Button")],
              children=[label(f"{id}_label", caption, size)])


# ---- the HUD ------------------------------------------------------------------------------

CARD = (230, 150)
PORTRAIT = 62


def target_card(i):
    """Frame i: the target's picture on the left, who it wants on the right."""
    f = f"frame{i}"
    who = ui("Who", rect(anchor_min=(1, 0.5), size=(PORTRAIT + 4, 136), at=(-40, 0)),
             id=f"{f}_who",
             components=[comp("HorizontalLayoutGroup", spacing=6, childAlignment="MiddleCenter", wrap=True)],
             children=[ui(f"Portrait{j}", rect(size=(PORTRAIT, PORTRAIT)), id=f"{f}_who{j}", active=False,
                          components=[image(raycast=False)]) for j in range(2)])
    icon = ui("Icon", rect(anchor_min=(0, 0.5), size=(120, 120), at=(80, 0)),
              id=f"{f}_icon", components=[image(raycast=False)])
    # A see-through veil with a small padlock in the corner: the target stays readable.
    lock = ui("Lock", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-8, -8)), id=f"{f}_lock",
              active=False, components=[image("#1B2A3A5C", "overlay_round", raycast=False)],
              children=[ui("Padlock", rect(anchor_min=(1, 1), size=(46, 46), at=(-24, -24)),
                           id=f"{f}_lock_icon", components=[image(sprite="lock", raycast=False)])])
    tick = ui("Tick", rect(anchor_min=(1, 0), size=(60, 60), at=(-20, 20)), id=f"{f}_tick", active=False,
              components=[image(sprite="tick", raycast=False)])
    return ui(f"Frame{i}", rect(size=CARD), id=f,
              components=[image(sprite="panel"),
                          comp("FrameTarget", imgTarget=ref(f"{f}_icon"), objCompleted=ref(f"{f}_tick"),
                               objLock=ref(f"{f}_lock"), imgWho=[ref(f"{f}_who{j}") for j in range(2)])],
              children=[icon, who, lock, tick])


def emoji_button(emoji):
    e = f"emoji_{emoji}"
    glyph, _ = EMOTION_LOOK[emoji]
    selected = ui("Selected", rect(size=(176, 176)), id=f"{e}_selected", active=False,
                  components=[image(sprite="slot_selected", raycast=False)])
    return ui(f"Emoji_{emoji}", rect(size=(150, 150)), id=e,
              components=[image(sprite="panel"), comp("Button"),
                          comp("ButtonSelectEmoji", selectedMark=ref(f"{e}_selected"))],
              children=[selected, label(f"{e}_label", glyph, 84)])


def hud():
    # Centred under the back and skip buttons (their bottom edge is 235 below the top).
    targets = ui("Targets", rect(anchor_min=(0.5, 1), size=(1060, 170), at=(0, -335)), id="targets",
                 components=[comp("HorizontalLayoutGroup", spacing=12, childAlignment="MiddleCenter",
                                  wrap=True)],
                 children=[target_card(i) for i in range(FRAMES)])
    reticle = ui("Reticle", rect(size=(64, 64)), id="reticle", active=False,
                 components=[image(sprite="reticle", raycast=False)])
    hint = ui("Hint", rect(size=(840, 120), at=(0, -300)), id="hint", active=False,
              components=[image("#FFFFFFE6", "panel", raycast=False)],
              children=[ui("Label", rect(**STRETCH), id="hint_label",
                           components=[text("👆 Drag to aim, release to shoot", 44, "#37474F")])])
    back = button("btn_back", "BtnBack", rect(anchor_min=(0, 1), size=(150, 110), at=(110, -180)),
                  "button_red", "↩", 64)
    skip = button("btn_skip", "BtnSkip", rect(anchor_min=(1, 1), size=(230, 110), at=(-145, -180)),
                  "button_blue", "Skip ⏭", 44)
    # The row sits low, clear of the field; it wraps to a second row only when the level
    # offers more emojis than fit.
    row = ui("EmojiRow", rect(anchor_min=(0, 0), anchor_max=(1, 0), size=(-40, 340), at=(0, 110),
                              pivot=(0.5, 0)), id="emoji_row",
             components=[comp("HorizontalLayoutGroup", spacing=18, childAlignment="LowerCenter", wrap=True)],
             children=[emoji_button(e) for e in EMOJIS])
    return ui("PopupIngame", rect(**STRETCH), id="hud", active=False,
              components=[comp("TargetHud", frameTargets=[ref(f"frame{i}") for i in range(FRAMES)],
                               btnSkip=ref("btn_skip"), btnBack=ref("btn_back")),
                          comp("AimReticle", reticle=ref("reticle")),
                          comp("FirstShotHint", hint=ref("hint"))],
              children=[reticle, hint, targets, back, skip, row])


# ---- the other screens --------------------------------------------------------------------

def menu():
    return ui("PopupMenu", rect(**STRETCH), id="menu", active=False, children=[
        ui("Title", rect(size=(900, 200), at=(0, 450)), id="menu_title",
           components=[text("🏹 Emoji Archery", 90)]),
        button("btn_play", "BtnPlay", rect(anchor_min=(0.5, 0), size=(480, 180), at=(0, 420)),
               "button_green", "Play", 80),
    ])


def cash():
    return ui("FrameCash", rect(anchor_min=(1, 1), size=(300, 100), at=(-170, -60)), id="cash",
              active=False,
              components=[image("#00000073"), comp("UserCash", txtCash=ref("cash_text"), icCash=ref("cash_icon"))],
              children=[
                  ui("Coin", rect(anchor_min=(0, 0.5), size=(80, 80), at=(55, 0)), id="cash_icon",
                     components=[image(sprite="coin", raycast=False)]),
                  ui("TxtCash", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-110, 0), at=(45, 0)),
                     id="cash_text", components=[text("0", 56, "#FFEB3B")]),
              ])


def win():
    return ui("PopupWin", rect(**STRETCH), id="win", active=False,
              components=[image("#00000099"), comp("PlainWinPanel", btnNext=ref("btn_next"))],
              children=[
                  ui("Card", rect(size=(900, 760), at=(0, 40)), id="win_card", components=[image(sprite="panel")]),
                  ui("Title", rect(size=(860, 200), at=(0, 230)), id="win_title",
                     components=[text("🎉 Level complete!", 68, "#37474F")]),
                  button("btn_next", "BtnNext", rect(size=(440, 170), at=(0, -150)), "button_green", "Next", 76),
              ])


def shell():
    sound = {"id": "sound", "name": "SoundController",
             "components": [comp("SoundController", audioSourceSFX=ref("sfx"), audioSourceBG=ref("bgm"),
                                 sfx_button_click="sfx_click", sfx_win="sfx_win", sfx_cakeHit="sfx_cake_hit")],
             "children": [
                 {"id": "sfx", "name": "SFX", "components": [comp("AudioSource", volume=1.0, playOnAwake=False)]},
                 {"id": "bgm", "name": "Music",
                  "components": [comp("AudioSource", clip="bgm_main", volume=0.45, loop=True, playOnAwake=False)]},
             ]}
    controller = comp("GameController", clickArrow=True,
                      buttonSelectEmojis=[ref(f"emoji_{e}") for e in EMOJIS], popupIngame=ref("hud"),
                      popupMenu=ref("menu"), popupWin=ref("win"), frameCash=ref("cash"))
    canvas = ui("GameCanvas", rect(anchor_min=(0, 0), size=(1080, 1920)), id="canvas",
                components=[comp("Canvas", sortingOrder=10),
                            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
                                 screenMatchMode="MatchWidthOrHeight", matchWidthOrHeight=0.5),
                            controller],
                children=[hud(), menu(), cash(), win()])
    return {"root": {"id": "shell", "name": "GameShell", "children": [sound, canvas]}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo_root(), "assets"))
    args = parser.parse_args()
    path = os.path.join(args.out, "resources", "Shell", "GameShell.json")
    write_json(path, shell())
    print("wrote", path)


if __name__ == "__main__":
    main()
