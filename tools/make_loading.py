#!/usr/bin/env python3
"""Writes the loading scene, assets/scenes/Loading.json: the scene a launch starts in. It
holds the run's main controller (start-up of the toolkit, the shell and the ads), the fade
put up while an ad loads, and the loading screen: a sky over a meadow, the game's title, a
bow between three emojis, and the bar that fills over five seconds with its percentage
above it ("Getting ready..." takes its place while the ads have their chance). Over it, switched
off, the age and privacy prompt: a build that asks for the player's age switches it on, and its
Continue completes the loading (with the bar's own completion, the level activates once).

Re-run from the repository root after changing it:

    python3 tools/make_loading.py              # writes into assets/
    python3 tools/make_loading.py --out DIR    # writes DIR/scenes/Loading.json

The output is committed (the build never runs this) and a re-run writes the same file.

The canvas is laid out for 1080 x 1920 (portrait phone) and scales with the screen's
shorter fit, so the bar stays whole from 540 x 960 to 1080 x 2340 and in landscape.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the helper modules sit beside this script; keep tools/ clean

from content_objects import STRETCH, comp, rect, ref, repo_root, ui, write_json  # noqa: E402

WHITE = "#FFFFFF"
SKY = "#6EC6FF"
MEADOW = "#7CB342"
MEADOW_EDGE = "#558B2F"
BAR_BACK = "#0D3B66"
BAR_FILL = "#FFD54F"
INK = "#0D3B66"

# Where the screenshot test looks: the bar's centre line, BAR_Y above the bottom edge.
BAR_Y = 300
BAR_SIZE = (840, 84)
BAR_INSET = 12


def image(colour=WHITE, sprite=None, raycast=False, **extra):
    fields = {"color": colour}
    if sprite is not None:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    fields.update(extra)
    return comp("Image", **fields)


def text(value, size, colour=WHITE, bold=True):
    fields = {"text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour,
              "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return comp("Text", **fields)


def canvas_components(order):
    return [comp("Canvas", sortingOrder=order),
            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
                 screenMatchMode="MatchWidthOrHeight", matchWidthOrHeight=0.5)]


def artwork():
    """The picture behind the bar: sky, meadow, title, a bow among emojis."""
    meadow = ui("Meadow", rect(anchor_min=(0, 0), anchor_max=(1, 0), size=(0, 620), pivot=(0.5, 0)),
                id="meadow", components=[image(MEADOW)],
                children=[ui("Edge", rect(anchor_min=(0, 1), anchor_max=(1, 1), size=(0, 24), pivot=(0.5, 1)),
                             id="meadow_edge", components=[image(MEADOW_EDGE)])])
    title = ui("Title", rect(anchor_min=(0.5, 1), size=(1000, 200), at=(0, -330)), id="title",
               components=[text("Emoji Archery", 120)])
    tagline = ui("Tagline", rect(anchor_min=(0.5, 1), size=(1000, 90), at=(0, -470)), id="tagline",
                 components=[text("Shoot an emoji, change a mood", 48, INK, bold=False)])
    bow = ui("Bow", rect(size=(460, 460), at=(0, 60)), id="bow",
             components=[image(sprite="bow_1", preserveAspect=True)])
    emojis = [ui(f"Emoji_{name}", rect(size=(170, 170), at=at), id=f"emoji_{name}",
                 components=[image(sprite=f"emoji_{name}", preserveAspect=True)])
              for name, at in (("love", (-330, 260)), ("happy", (330, 220)), ("cool", (0, -250)))]
    return [meadow, title, tagline, bow] + emojis


def bar():
    width, height = BAR_SIZE
    fill = ui("Fill", rect(size=(width - 2 * BAR_INSET, height - 2 * BAR_INSET)), id="bar_fill",
              components=[image(BAR_FILL, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])
    back = ui("Bar", rect(size=BAR_SIZE), id="bar_back", components=[image(BAR_BACK)], children=[fill])
    percent = ui("TxtLoading", rect(size=(600, 110), at=(0, height / 2 + 70)), id="txt_loading",
                 components=[text("0%", 72)])
    loading = ui("Loading", rect(anchor_min=(0.5, 0), size=(width, 300), at=(0, BAR_Y)), id="obj_loading",
                 children=[back, percent])
    waiting = ui("WaitData", rect(anchor_min=(0.5, 0), size=(width, 300), at=(0, BAR_Y)), id="obj_wait",
                 active=False, children=[ui("Label", rect(**STRETCH), id="wait_label",
                                            components=[text("Getting ready...", 64)])])
    return [loading, waiting]


def age_button(id, name, caption, at):
    return ui(name, rect(size=(340, 120), at=at), id=id,
              components=[image(sprite="button_grey", raycast=True), comp("Button")],
              children=[ui("Label", rect(**STRETCH), id=f"{id}_label", components=[text(caption, 44)])])


def ask_age():
    """The age and privacy prompt: over or under the limit, the policy accepted, then Continue."""
    check = ui("Checkmark", rect(**STRETCH), id="ask_age_check", components=[image(sprite="tick")])
    toggle = ui("AcceptPolicy", rect(size=(90, 90), at=(-300, -110)), id="ask_age_toggle",
                components=[image("#90A4AE", sprite="panel", raycast=True),
                            comp("Toggle", isOn=False, graphic={"ref": "ask_age_check", "component": 0})],
                children=[check])
    children = [
        ui("Title", rect(size=(760, 110), at=(0, 330)), id="ask_age_title", components=[text("How old are you?", 64, INK)]),
        age_button("ask_age_under", "BtnUnder", "Under 16", (-190, 170)),
        age_button("ask_age_over", "BtnOver", "16 or over", (190, 170)),
        ui("PolicyText", rect(size=(560, 110), at=(60, -110)), id="ask_age_policy_text",
           components=[text("I accept the privacy policy", 40, INK, bold=False)]),
        toggle,
        ui("BtnPolicy", rect(size=(700, 90), at=(0, -10)), id="ask_age_policy",
           components=[image("#00000000", raycast=True), comp("Button")],
           children=[ui("Label", rect(**STRETCH), id="ask_age_policy_label",
                        components=[text("Read the privacy policy", 40, "#1E88E5")])]),
        ui("BtnContinue", rect(size=(380, 120), at=(0, -290)), id="ask_age_continue", active=False,
           components=[image(sprite="button_green", raycast=True), comp("Button")],
           children=[ui("Label", rect(**STRETCH), id="ask_age_continue_label", components=[text("Continue", 52)])]),
    ]
    panel = ui("Panel", rect(size=(860, 820)), id="ask_age_panel", components=[image(sprite="panel")],
               children=children)
    background = ui("Background", rect(**STRETCH), id="ask_age_background", components=[image("#000000CC", raycast=True)])
    prompt = comp("PopupAskAge", btnOver=ref("ask_age_over"), btnUnder=ref("ask_age_under"),
                  btnPolicy=ref("ask_age_policy"), btnContinue=ref("ask_age_continue"),
                  acceptPolicyToggle=ref("ask_age_toggle"), sprEnable="button_green", sprDisable="button_grey")
    return ui("PopupAskAge", rect(**STRETCH), id="ask_age", active=False, components=[prompt],
              children=[background, panel])


def loading_canvas():
    controller = comp("LoadingController", loadingTime=5.0, loadingSlider=ref("bar_fill"),
                      txtLoading=ref("txt_loading"), objLoading=ref("obj_loading"),
                      objWaitData=ref("obj_wait"))
    background = ui("Background", rect(**STRETCH), id="background", components=[image(SKY, raycast=True)])
    return ui("LoadingCanvas", rect(anchor_min=(0, 0), size=(1080, 1920)), id="loading_canvas",
              components=canvas_components(50) + [comp("CanvasMatch"), controller],
              children=[background] + artwork() + bar() + [ask_age()])


def fade_canvas():
    # Above every screen: it covers the game while a full-screen ad loads.
    panel = ui("FadePanel", rect(**STRETCH), id="fade_panel", active=False,
               components=[image("#000000B3", raycast=True), comp("CanvasGroup", alpha=0.0)])
    flash = ui("FadingImage", rect(**STRETCH), id="fading_image", components=[image("#FFFFFF00")])
    return ui("FadeCanvas", rect(anchor_min=(0, 0), size=(1080, 1920)), id="fade_canvas",
              components=canvas_components(900) + [
                  comp("FadeController", fadingImage=ref("fading_image"), fadePanel=ref("fade_panel"),
                       fadeOutAmount=1.0, _timeFading=1.0)],
              children=[panel, flash])


def scene():
    main = {"id": "main", "name": "MainController", "components": [comp("MainController")]}
    return {"name": "Loading", "objects": [main, fade_canvas(), loading_canvas()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo_root(), "assets"))
    args = parser.parse_args()
    path = os.path.join(args.out, "scenes", "Loading.json")
    write_json(path, scene())
    print("wrote", path)


if __name__ == "__main__":
    main()
