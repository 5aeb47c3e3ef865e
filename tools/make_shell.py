#!/usr/bin/env python3
"""Writes the game shell template, assets/resources/Shell/GameShell.json: the persistent
objects a level plays under (the sound controller and the game canvas with the game
controller, the in-game HUD, the menu, the cash frame, the win screen and the shop (from their
templates, tools/make_popups.py), the settings and the
debug screen, and the back key's handler) and, on a canvas of its own above the game, the
connectivity gate. One function per screen.

Re-run from the repository root after changing it:

    python3 tools/make_shell.py              # writes into assets/
    python3 tools/make_shell.py --out DIR    # writes DIR/resources/Shell/GameShell.json

The output is committed (the build never runs this) and a re-run writes the same file.

The canvas is laid out for 1080 x 1920 (portrait phone) and holds from 540 x 960 to
1080 x 2340 (the canvas is then about 980 units wide: nothing spans more) and in landscape
(1080 units tall: the menu's top and bottom groups stay apart). The menu: the title, the
"Level N" ribbon and the five-step strip at the top; Play, settings and shop at the bottom;
the debug button in the top-left corner. The HUD, top to bottom: the back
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
from content_objects import LAYER_UI, STRETCH, comp, rect, ref, repo_root, ui, write_json  # noqa: E402

FRAMES = 5  # at least as many as the largest level has targets
WHITE = "#FFFFFF"
INK = "#37474F"  # text on the white panels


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
    # It simply appears (no entrance): the strip and the row are tapped at once after Play.
    # Its canvas group is what the debug screen's "Hide UI" fades.
    return ui("PopupIngame", rect(**STRETCH), id="hud", active=False,
              components=[comp("TargetHud", frameTargets=[ref(f"frame{i}") for i in range(FRAMES)],
                               btnSkip=ref("btn_skip"), btnBack=ref("btn_back")),
                          comp("PopupIngame", animationType="none", btnSkip=ref("btn_skip"),
                               btnBack=ref("btn_back"), targetHud=ref("hud")),
                          comp("CanvasGroup"),
                          comp("AimReticle", reticle=ref("reticle")),
                          comp("FirstShotHint", hint=ref("hint"))],
              children=[reticle, hint, targets, back, skip, row])


# ---- the other screens --------------------------------------------------------------------

STEPS = 5  # the menu's progress strip: one round of levels
STEP_SPACING = 128
TRACK = (640, 30)


def menu():
    """The screen over every freshly loaded level. Its elements are direct children so Play
    stays at GameCanvas/PopupMenu/BtnPlay; it appears at once (the level is behind it)."""
    title = ui("Title", rect(anchor_min=(0.5, 1), size=(900, 140), at=(0, -210)), id="menu_title",
               components=[text("🏹 Emoji Archery", 84)])
    ribbon = ui("LevelRibbon", rect(anchor_min=(0.5, 1), size=(520, 130), at=(0, -370)), id="menu_ribbon",
                components=[image(sprite="button_blue", raycast=False)],
                children=[ui("TxtLevel", rect(**STRETCH), id="menu_level", components=[text("Level 1", 76)])])
    track = ui("Track", rect(size=TRACK), id="menu_track", components=[image("#00000059", "bar", raycast=False)])
    fill = ui("Fill", rect(size=TRACK), id="menu_fill",
              components=[comp("Image", color="#FFC83D", sprite="bar", type="Filled", fillMethod="Horizontal",
                               fillOrigin=0, fillAmount=0.1, raycastTarget=False)])
    steps = [ui(f"Step{i}", rect(size=(90, 90), at=(-STEP_SPACING * (STEPS // 2) + STEP_SPACING * i, 0)),
                id=f"menu_step{i}", components=[image(sprite="step_todo", raycast=False)])
             for i in range(STEPS)]
    strip = ui("Progress", rect(anchor_min=(0.5, 1), size=(700, 100), at=(0, -520)), id="menu_progress",
               children=[track, fill, *steps])
    play = button("btn_play", "BtnPlay", rect(anchor_min=(0.5, 0), size=(480, 170), at=(0, 300)),
                  "button_green", "Play", 84)
    setting = ui("BtnSetting", rect(anchor_min=(0, 0), size=(140, 140), at=(120, 300)), id="btn_setting",
                 components=[image(sprite="icon_settings"), comp("Button")])
    shop = ui("BtnShop", rect(anchor_min=(1, 0), size=(140, 140), at=(-120, 300)), id="btn_shop",
              components=[image(sprite="icon_shop"), comp("Button")])
    debug = ui("ButtonDebug", rect(anchor_min=(0, 1), size=(110, 110), at=(85, -85)), id="btn_debug",
               components=[image(sprite="icon_debug"), comp("Button"), comp("ButtonDebug", popupDebug=ref("debug"))])
    return ui("PopupMenu", rect(**STRETCH), id="menu", active=False,
              components=[comp("PopupMenu", animationType="none", btnPlay=ref("btn_play"),
                               btnSetting=ref("btn_setting"), btnShop=ref("btn_shop"), txtLevel=ref("menu_level"),
                               progressFill=ref("menu_fill"),
                               ListProgress=[ref(f"menu_step{i}") for i in range(STEPS)],
                               progressCompleted="step_done", progressPlaying="step_current",
                               progressInCompleted="step_todo")],
              children=[title, ribbon, strip, play, setting, shop, debug])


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


def screen_template(name, id):
    """A screen made from its template "Popups/<name>" (tools/make_popups.py draws it)."""
    return {"prefab": f"Popups/{name}", "id": id, "name": name, "layer": LAYER_UI, "active": False,
            "transform": rect(**STRETCH)}


def win():
    return screen_template("PopupWin", "win")


def shop():
    return screen_template("PopupShop", "shop")


def dimmed_screen(name, id, popup, content_size, children):
    """A screen over the others: a dimming background that takes every touch and a white
    panel ("Content") that scales in."""
    background = ui("Background", rect(**STRETCH), id=f"{id}_background", components=[image("#000000CC")])
    content = ui("Content", rect(size=content_size), id=f"{id}_content", components=[image(sprite="panel")],
                 children=children)
    fields = dict(popup[1])
    fields.update(animationType="scale", background=ref(f"{id}_background"), content=ref(f"{id}_content"),
                  backgroundEndAlpha=0.8)
    return ui(name, rect(**STRETCH), id=id, active=False, components=[comp(popup[0], **fields)],
              children=[background, content])


def close_button(id, panel_size):
    w, h = panel_size
    return ui("BtnClose", rect(size=(110, 110), at=(w / 2 - 45, h / 2 - 45)), id=id,
              components=[image(sprite="icon_close"), comp("Button")])


SETTINGS_PANEL = (820, 720)
SETTINGS_ROWS = [("sound", "Sound", "icon_sound"), ("music", "Music", "icon_music"),
                 ("vibrate", "Vibration", "icon_vibrate")]


def settings():
    children = [ui("Title", rect(size=(700, 120), at=(0, 270)), id="settings_title",
                   components=[text("Settings", 72, INK)])]
    for row, (key, caption, icon) in enumerate(SETTINGS_ROWS):
        y = 120 - 170 * row
        children += [
            ui(f"Img{caption}", rect(size=(96, 96), at=(-290, y)), id=f"settings_img_{key}",
               components=[image(sprite=f"{icon}_on", raycast=False)]),
            ui(f"Txt{caption}", rect(size=(300, 96), at=(-70, y)), id=f"settings_txt_{key}",
               components=[text(caption, 56, INK, alignment="MiddleLeft")]),
            ui(f"Btn{caption}", rect(size=(180, 90), at=(250, y)), id=f"settings_btn_{key}",
               components=[image(sprite="switch_on"), comp("Button")]),
        ]
    children.append(close_button("settings_close", SETTINGS_PANEL))
    popup = ("PopupSettings", dict(
        btnSound=ref("settings_btn_sound"), btnMusic=ref("settings_btn_music"),
        btnVibrate=ref("settings_btn_vibrate"), btnClose=ref("settings_close"),
        imgSound=ref("settings_img_sound"), imgMusic=ref("settings_img_music"),
        imgVibrate=ref("settings_img_vibrate"), btnOn="switch_on", btnOff="switch_off",
        sprSoundOn="icon_sound_on", sprSoundOff="icon_sound_off", sprMusicOn="icon_music_on",
        sprMusicOff="icon_music_off", sprVibrateOn="icon_vibrate_on", sprVibrateOff="icon_vibrate_off"))
    return dimmed_screen("PopupSettings", "settings", popup, SETTINGS_PANEL, children)


DEBUG_PANEL = (860, 1120)
# Captions are plain words, so a scenario's "tap" finds each button by its text.
DEBUG_BUTTONS = [("btnNoAds", "BtnNoAds", "No ads"), ("btnHideUI", "BtnHideUI", "Hide UI"),
                 ("btnUnlockAll", "BtnUnlockAll", "All bows"), ("btnDebugView", "BtnDebugView", "Console"),
                 ("btnDebugCash", "BtnDebugCash", "+100000 cash"), ("btnRate", "BtnRate", "Rate prompt"),
                 ("btnCheckInternet", "BtnCheckInternet", "No internet")]
DEBUG_LEVEL_PICKS = 5


def debug():
    """The testers' cheats; opened by the menu's debug button."""
    children = [ui("Title", rect(size=(700, 110), at=(0, 460)), id="debug_title",
                   components=[text("Debug", 68, INK)])]
    fields = {}
    for i, (field, name, caption) in enumerate(DEBUG_BUTTONS):
        at = (-200 + 400 * (i % 2), 320 - 140 * (i // 2))
        id = f"debug_{field}"
        children.append(button(id, name, rect(size=(380, 110), at=at), "button_blue", caption, 44))
        fields[field] = ref(id)
    # The level entry: a number field and the button that plays it.
    entry = ui("InputLevel", rect(size=(380, 110), at=(-200, -240)), id="debug_input",
               components=[image(sprite="panel"), comp("InputField", contentType="IntegerNumber", characterLimit=4)],
               children=[ui("Text", rect(**STRETCH), id="debug_input_text",
                            components=[text("", 52, INK)]),
                         ui("Placeholder", rect(**STRETCH), id="debug_input_placeholder",
                            components=[text("Level #", 44, "#90A4AE", bold=False)])])
    go = button("debug_btnSelectedLevel", "BtnSelectedLevel", rect(size=(380, 110), at=(200, -240)),
                "button_green", "Go to level", 44)
    children += [entry, go]
    # Quick picks for the first levels: a pick fills the field.
    for i in range(DEBUG_LEVEL_PICKS):
        t = f"debug_pick{i}"
        children.append(ui(f"ToggleLevel{i + 1}", rect(size=(130, 110), at=(-300 + 150 * i, -390)), id=t,
                           components=[image(sprite="panel"), comp("Toggle"),
                                       comp("ToggleLevel", toggle=ref(t), BackGround=ref(f"{t}_bg"),
                                            txtToggle=ref(f"{t}_label"), inputField=ref("debug_input"))],
                           children=[ui("BackGround", rect(**STRETCH), id=f"{t}_bg", active=False,
                                        components=[image("#FFC83D99", "overlay_round", raycast=False)]),
                                     ui("Label", rect(**STRETCH), id=f"{t}_label",
                                        components=[text(str(i + 1), 52, INK)])]))
    children.append(close_button("debug_close", DEBUG_PANEL))
    fields.update(btnSelectedLevel=ref("debug_btnSelectedLevel"), inputField=ref("debug_input"),
                  canvasGroupInGameUI=ref("hud"), btnClose=ref("debug_close"),
                  popupCheckInternet=ref("check_internet"))
    return dimmed_screen("PopupDebug", "debug", ("PopupDebug", fields), DEBUG_PANEL, children)


GATE_PANEL = (820, 560)


def gate_content(name, id, children):
    """One of the gate's two faces: a dimming background that takes every touch and a panel."""
    background = ui("Background", rect(**STRETCH), id=f"{id}_background", components=[image("#000000CC")])
    panel = ui("Panel", rect(size=GATE_PANEL), id=f"{id}_panel", components=[image(sprite="panel")],
               children=children)
    return ui(name, rect(**STRETCH), id=id, active=False, children=[background, panel])


def check_internet():
    """The connectivity gate: its own canvas above the game and its screens (under the ad
    overlays and the fade), always on, since it watches the connection every frame; the message
    with OK and the checking indicator come and go."""
    message = gate_content("ContentPopup", "check_internet_popup", [
        ui("Title", rect(size=(740, 110), at=(0, 180)), id="check_internet_title",
           components=[text("No internet", 68, INK)]),
        ui("Message", rect(size=(740, 160), at=(0, 40)), id="check_internet_message",
           components=[text("Connect to the internet to keep playing.", 44, INK, bold=False)]),
        button("check_internet_ok", "BtnOk", rect(size=(320, 120), at=(0, -160)), "button_green", "OK", 56),
    ])
    checking = gate_content("ContentLoading", "check_internet_loading", [
        ui("Spinner", rect(size=(140, 140), at=(0, 70)), id="check_internet_spinner",
           components=[image(sprite="reticle", raycast=False)]),
        ui("Label", rect(size=(740, 110), at=(0, -110)), id="check_internet_checking",
           components=[text("Checking connection...", 52, INK)]),
    ])
    gate = comp("PopupCheckInternet", animationType="none", contentPopup=ref("check_internet_popup"),
                contentLoading=ref("check_internet_loading"), btnOk=ref("check_internet_ok"), timeOutCheck=2.5)
    return ui("InternetCanvas", rect(anchor_min=(0, 0), size=(1080, 1920)), id="check_internet",
              components=[comp("Canvas", sortingOrder=40),
                          comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
                               screenMatchMode="MatchWidthOrHeight", matchWidthOrHeight=0.5),
                          gate],
              children=[message, checking])


def back_key_targets():
    """What the back key acts on, top first: the screen on top closes, else the HUD's Back."""
    return [ref("debug_close"), ref("settings_close"), ref("shop"), ref("btn_back")]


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
                      popupMenu=ref("menu"), popupSetting=ref("settings"), popupShop=ref("shop"),
                      popupWin=ref("win"), frameCash=ref("cash"))
    canvas = ui("GameCanvas", rect(anchor_min=(0, 0), size=(1080, 1920)), id="canvas",
                components=[comp("Canvas", sortingOrder=10),
                            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
                                 screenMatchMode="MatchWidthOrHeight", matchWidthOrHeight=0.5),
                            controller, comp("BackKeyHandler", targets=back_key_targets())],
                children=[hud(), menu(), win(), shop(), cash(), settings(), debug()])
    return {"root": {"id": "shell", "name": "GameShell", "children": [sound, canvas, check_internet()]}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo_root(), "assets"))
    args = parser.parse_args()
    path = os.path.join(args.out, "resources", "Shell", "GameShell.json")
    write_json(path, shell())
    print("wrote", path)


if __name__ == "__main__":
    main()
