#!/usr/bin/env python3
"""Writes the screen templates of the win screen and the bow shop:
assets/resources/Popups/PopupWin.json and assets/resources/Popups/PopupShop.json.

Re-run from the repository root after changing it:

    python3 tools/make_popups.py              # writes into assets/
    python3 tools/make_popups.py --out DIR    # writes DIR/resources/Popups/*.json

The output is committed (the build never runs this) and a re-run writes the same file.

Both screens are laid out for the shell's 1080 x 1920 reference canvas (matched half by
width, half by height); nothing spans more than 940 units, so they fit the narrowest portrait
phones (1080 x 2340 leaves about 980 units across). The shop's card stays within 1060 units
high, so it fits a landscape screen (about 1080 units high) too. The dimming background
stretches over the whole screen.

The win screen is shown with an MREC that the ad network puts at the centre of the screen
(300 x 250 dp: 600 x 500 units on a 540 x 960 screen at 160 dpi), so it is portrait only and
keeps the middle free. From the top of the screen: three stars on the "Level complete!"
ribbon, the level's reward (a coin and its amount) and the new-bow bar with the bow it leads
to and the video button that fills it; from the bottom, above the collapsible native ad's
strip: the big video claim and the plain claim under it. Two coin piles (one per claim) wait
hidden at the reward. The new-bow panel covers the screen when the bar is full.

The shop: the title and the close button, the turning preview of the bow in use, three tabs
(common, rare, epic: three bows each), the bow buttons with their lock and tick, and at the
bottom the random unlock with its price and the video cash button.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the helper modules sit beside this script; keep tools/ clean

from content_objects import STRETCH, comp, rect, ref, repo_root, ui, write_json  # noqa: E402

WHITE = "#FFFFFF"
INK = "#37474F"
GOLD = "#FFD54F"
BOWS = 9
TAB_NAMES = ("Common", "Rare", "Epic")
COINS = 10


def scaled(transform, factor):
    t = dict(transform)
    t["localScale"] = [factor, factor, 1]
    return t


def image(colour=WHITE, sprite=None, raycast=False, **more):
    fields = {"color": colour}
    if sprite is not None:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    fields.update(more)
    return comp("Image", **fields)


def text(value, size, colour=WHITE, bold=True):
    fields = {"text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour,
              "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return comp("Text", **fields)


def label(id, value, size, colour=WHITE, transform=None):
    return ui("Label", transform or rect(**STRETCH), id=id, components=[text(value, size, colour)])


def button(id, name, transform, sprite, caption, size, children=(), colour=WHITE):
    return ui(name, transform, id=id, components=[image(colour, sprite, raycast=True), comp("Button")],
              children=[label(f"{id}_label", caption, size)] + list(children))


def coin_pile(id, at, top=False):
    """Ten coins in a loose heap, each at scale 0 until its copy pops in; `at` from the centre, or
    from the top's middle when `top`."""
    spots = [(-90, 10), (-45, 40), (0, 0), (45, 35), (90, 5), (-70, -40), (-20, -30), (25, -45),
             (70, -35), (0, 55)]
    coins = [ui(f"Coin{i}", scaled(rect(size=(84, 84), at=spots[i]), 0), id=f"{id}_coin{i}",
                components=[image(sprite="coin")]) for i in range(COINS)]
    place = rect(anchor_min=(0.5, 1) if top else (0.5, 0.5), size=(240, 160), at=at)
    return ui("PileOfCoins", place, id=id, active=False, children=coins)


def dim(colour="#0B1A2BC0"):
    return ui("Background", rect(**STRETCH), components=[image(colour, raycast=True)])


def popup(name, id, type_name, fields, children, background_alpha):
    """A screen: the root stretches over the canvas and dims it; the content moves."""
    fields = dict(fields)
    fields.update(background=ref(f"{id}_background"), content=ref(f"{id}_content"),
                  animationType="scale", backgroundEndAlpha=background_alpha)
    background = ui("Background", rect(**STRETCH), id=f"{id}_background",
                    components=[image("#0B1A2B", raycast=True)])
    # Made switched off: showing a screen is switching it on (which plays its entrance).
    return {"root": ui(name, rect(**STRETCH), id=id, active=False, components=[comp(type_name, **fields)],
                       children=[background] + list(children))}


# ---- the win screen -----------------------------------------------------------------------

# The win screen carries an MREC, which the ad network puts at the centre of the screen: the
# title, the reward and the bar hang from the top of the screen, the claims stand on its
# bottom (above the collapsible native ad's strip), and the middle stays free for the ad at
# any portrait height. Offsets below are canvas units from the top, or from the bottom.
WIN_RIBBON_Y = 290
WIN_CARD_Y = 495
WIN_REWARD_Y = 435
WIN_PROGRESS_Y = 575
WIN_VIDEO_CLAIM_Y = 560
WIN_CLAIM_Y = 370


def from_top(size, y, x=0):
    return rect(anchor_min=(0.5, 1), size=size, at=(x, -y))


def from_bottom(size, y, x=0):
    return rect(anchor_min=(0.5, 0), size=size, at=(x, y))


def win_new_skin_panel():
    no_thanks = ui("BtnNoThanks", rect(size=(360, 90), at=(0, -330)), id="win_btn_no_thanks", active=False,
                   components=[image("#00000000", raycast=True), comp("Button")],
                   children=[label("win_no_thanks_label", "No thanks", 44, "#CFD8DC")])
    card = ui("Card", rect(size=(820, 860), at=(0, 30)), id="win_new_skin_card",
              components=[image(sprite="panel")],
              children=[
                  label("win_new_skin_title", "🎁 New bow!", 76, INK, rect(size=(760, 130), at=(0, 320))),
                  ui("Glow", rect(size=(420, 420), at=(0, 60)), components=[image("#FFF59D", "slot_selected")]),
                  ui("IconHolder", scaled(rect(size=(128, 128), at=(0, 60)), 2.6),
                     children=[ui("IcNewSkin", rect(size=(128, 128)), id="win_ic_new_skin",
                                  components=[image(sprite="bow_2")])]),
                  button("win_btn_get_new_skin", "BtnGetNewSkin", rect(size=(560, 150), at=(0, -250)),
                         "button_green", "🎬 Get it!", 60),
              ])
    return ui("PopupNewSkin", rect(**STRETCH), id="win_new_skin", active=False,
              children=[dim("#0B1A2BE0"), card, no_thanks])


def win_progress():
    """One row under the reward: the bar, the locked bow it leads to and the video that fills it."""
    fill = ui("Fill", rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(-16, -16)), id="win_progress_fill",
              components=[image("#66BB6A", "panel", type="Filled", fillMethod="Horizontal", fillOrigin=0,
                                fillAmount=0.25)])
    bar = ui("Bar", rect(size=(400, 70), at=(-220, 0)), id="win_progress_bar",
             components=[image("#B0BEC5", "panel")],
             children=[fill, label("win_progress_label", "New bow", 34, INK)])
    locked_bow = ui("NextBow", rect(size=(104, 104), at=(48, 0)), id="win_next_bow",
                    components=[image("#263238", "bow_2")],
                    children=[ui("Lock", rect(size=(52, 52), at=(35, -35)), components=[image(sprite="lock")])])
    percent = button("win_btn_percent", "BtnPercent", rect(size=(280, 96), at=(275, 0)), "button_blue",
                     "🎬 Fill now", 40)
    return ui("ProgressSkin", rect(anchor_min=(0.5, 1), size=(840, 110), at=(0, -WIN_PROGRESS_Y)),
              id="win_progress", children=[bar, locked_bow, percent])


def win():
    reward = ui("Reward", from_top((600, 110), WIN_REWARD_Y), id="win_reward",
                components=[image("#FFF8E1", "panel")],
                children=[ui("Coin", rect(size=(90, 90), at=(-120, 0)), components=[image(sprite="coin")]),
                          label("win_reward_amount", "+500", 68, "#F57F17", rect(size=(320, 110), at=(70, 0)))])
    stars = [ui(f"Star{i}", from_top((s, s), y, x), components=[image(sprite="star")])
             for i, (x, y, s) in enumerate([(-190, 185, 110), (0, 160, 150), (190, 185, 110)])]
    ribbon = ui("Ribbon", from_top((900, 140), WIN_RIBBON_Y), id="win_ribbon",
                components=[image("#FF7043", "panel")],
                children=[label("win_title", "Level complete!", 68)])
    video_claim = button("win_btn_video_claim", "BtnVideoClaim", from_bottom((680, 170), WIN_VIDEO_CLAIM_Y),
                         "button_green", "🎬 Claim x5", 66,
                         children=[ui("Coin", rect(size=(70, 70), at=(275, 0)), components=[image(sprite="coin")])])
    claim = button("win_btn_claim", "BtnClaim", from_bottom((440, 120), WIN_CLAIM_Y), "button_grey",
                   "Claim", 52)
    # Under the ribbon and down to the bar's row; nothing of the card reaches the middle.
    card = ui("Card", from_top((920, 350), WIN_CARD_Y), id="win_card", components=[image(sprite="panel")])
    claim_stream = comp("CashReward", pileOfCoins=ref("win_pile_claim"), _cashAmount=COINS, _cashValue=50)
    video_stream = comp("CashReward", pileOfCoins=ref("win_pile_video"), _cashAmount=COINS, _cashValue=250)
    # As tall as the screen, so its parts can hang from the top and stand on the bottom.
    content = ui("Content", rect(anchor_min=(0.5, 0), anchor_max=(0.5, 1), size=(940, 0)), id="win_content",
                 components=[claim_stream, video_stream],
                 children=[card, ribbon] + stars + [reward, win_progress(), video_claim, claim,
                                                    coin_pile("win_pile_claim", (0, -WIN_REWARD_Y), top=True),
                                                    coin_pile("win_pile_video", (0, -WIN_REWARD_Y), top=True)])
    # The collapsible native ad takes its place at the bottom when the ad layer provides one.
    native = ui("ContainerCollapNative", rect(anchor_min=(0, 0), anchor_max=(1, 0), size=(0, 200),
                                              pivot=(0.5, 0)), id="win_native_container",
                children=[ui("NativeCollap", rect(**STRETCH), id="win_native", active=False)])
    fields = dict(objProgressSkin=ref("win_progress"), progressFill=ref("win_progress_fill"),
                  btnPercent=ref("win_btn_percent"), btnClaim=ref("win_btn_claim"),
                  btnVideoClaim=ref("win_btn_video_claim"), popupNewSkin=ref("win_new_skin"),
                  icNewSkin=ref("win_ic_new_skin"), btnGetNewSkin=ref("win_btn_get_new_skin"),
                  btnNoThanks=ref("win_btn_no_thanks"),
                  cashRewardClaim={"ref": "win_content", "component": 0},
                  cashRewardVideoClaim={"ref": "win_content", "component": 1},
                  containerCollapNative=ref("win_native_container"), nativeCollap=ref("win_native"))
    return popup("PopupWin", "win", "PopupWin", fields, [content, native, win_new_skin_panel()], 0.8)


# ---- the shop -----------------------------------------------------------------------------

def bow_button(bow_id):
    b = f"shop_bow{bow_id}"
    return ui(f"Bow{bow_id}", rect(size=(230, 230)), id=b,
              components=[image(sprite="panel", raycast=True), comp("Button"),
                          comp("ButtonSelectBow", id=bow_id, icBow=ref(f"{b}_icon"), objTick=ref(f"{b}_tick"),
                               objLock=ref(f"{b}_lock"))],
              children=[
                  ui("IconHolder", scaled(rect(size=(128, 128)), 1.35),
                     children=[ui("Icon", rect(size=(128, 128)), id=f"{b}_icon",
                                  components=[image(sprite=f"bow_{bow_id}")])]),
                  ui("Lock", rect(**STRETCH), id=f"{b}_lock", active=False,
                     components=[image("#1B2A3A99", "overlay_round")],
                     children=[ui("Padlock", rect(size=(84, 84)), components=[image(sprite="lock")])]),
                  ui("Tick", rect(anchor_min=(1, 0), size=(70, 70), at=(-34, 34)), id=f"{b}_tick", active=False,
                     components=[image(sprite="tick")]),
              ])


def tab(i, name):
    t = f"shop_tab_{name.lower()}"
    x = (i - 1) * 290
    on = ui("On", rect(**STRETCH), id=f"{t}_on", active=i == 0, components=[image(sprite="button_yellow")],
            children=[label(f"{t}_on_label", name, 46, INK)])
    off = ui("Off", rect(**STRETCH), id=f"{t}_off", active=i != 0, components=[image(sprite="button_grey")],
             children=[label(f"{t}_off_label", name, 46, "#ECEFF1")])
    return ui(f"BtnTap{name}", rect(size=(270, 100), at=(x, 0)), id=t,
              components=[image("#FFFFFF00", raycast=True), comp("Button")], children=[on, off])


def shop_container(i, name):
    ids = range(i * 3 + 1, i * 3 + 4)
    return ui(f"Container{name}", rect(size=(860, 250), at=(0, -150)), id=f"shop_container_{name.lower()}",
              active=i == 0,
              components=[comp("HorizontalLayoutGroup", spacing=30, childAlignment="MiddleCenter")],
              children=[bow_button(b) for b in ids])


def shop_new_skin_panel():
    card = ui("Card", rect(size=(760, 760), at=(0, 0)), components=[image(sprite="panel")],
              children=[
                  label("shop_new_skin_title", "🎉 New bow unlocked!", 60, INK, rect(size=(720, 120), at=(0, 280))),
                  ui("Glow", rect(size=(380, 380), at=(0, 40)), components=[image("#FFF59D", "slot_selected")]),
                  ui("IconHolder", scaled(rect(size=(128, 128), at=(0, 40)), 2.4),
                     children=[ui("IcNewSkin", rect(size=(128, 128)), id="shop_ic_new_skin",
                                  components=[image(sprite="bow_2")])]),
                  button("shop_btn_close_new_skin", "BtnCloseNewSkin", rect(size=(420, 130), at=(0, -260)),
                         "button_green", "Great!", 58),
              ])
    return ui("PopupNewSkin", rect(**STRETCH), id="shop_new_skin", active=False,
              children=[dim("#0B1A2BE0"), card])


def shop():
    title = label("shop_title", "🏹 Bow Shop", 76, INK, rect(size=(700, 120), at=(0, 450)))
    back = button("shop_btn_back", "BtnBack", rect(size=(110, 110), at=(405, 455)), "button_red", "", 10,
                  children=[ui("Icon", rect(size=(70, 70)), components=[image(sprite="icon_close")])])
    skins = [ui(f"Skin{b}", rect(size=(128, 128)), id=f"shop_skin{b}", active=b == 1,
                components=[image(sprite=f"bow_{b}")]) for b in range(1, BOWS + 1)]
    preview = ui("ShopBow", scaled(rect(size=(128, 128), at=(0, 240)), 2.2), id="shop_preview",
                 components=[comp("ShopBow", ListSkins=[ref(f"shop_skin{b}") for b in range(1, BOWS + 1)])],
                 children=skins)
    stand = ui("Stand", rect(size=(380, 380), at=(0, 240)), components=[image("#E3F2FD", "slot_selected")])
    tabs = ui("Tabs", rect(size=(880, 100), at=(0, 40)), id="shop_tabs",
              children=[tab(i, n) for i, n in enumerate(TAB_NAMES)])
    price = ui("Price", rect(anchor_min=(0.5, 0), size=(300, 60), at=(0, 40)), children=[
        ui("Coin", rect(size=(56, 56), at=(-60, 0)), components=[image(sprite="coin")]),
        ui("TxtPrice", rect(size=(200, 60), at=(50, 0)), id="shop_price",
           components=[text("500", 44, "#FFF59D")])])
    unlock = ui("BtnUnLockRandom", rect(size=(420, 170), at=(-220, -390)), id="shop_btn_unlock",
                components=[image(sprite="button_green", raycast=True), comp("Button")],
                children=[label("shop_unlock_label", "Unlock random", 44, WHITE,
                                rect(anchor_min=(0.5, 1), size=(400, 70), at=(0, -45))), price])
    video = button("shop_btn_video_cash", "BtnVideoCash", rect(size=(420, 170), at=(220, -390)), "button_blue",
                   "🎬 +500", 56,
                   children=[ui("Coin", rect(size=(64, 64), at=(150, 0)), components=[image(sprite="coin")])])
    card = ui("Card", rect(size=(940, 1060)), components=[image(sprite="panel")])
    stream = comp("CashReward", pileOfCoins=ref("shop_pile"), _cashAmount=COINS, _cashValue=50)
    containers = [shop_container(i, n) for i, n in enumerate(TAB_NAMES)]
    content = ui("Content", rect(size=(940, 1060)), id="shop_content", components=[stream],
                 children=[card, title, back, stand, preview, tabs] + containers
                 + [unlock, video, coin_pile("shop_pile", (220, -390))])
    lower = {n: n.lower() for n in TAB_NAMES}
    fields = dict(shopBow=ref("shop_preview"), txtUnlockRandomPrice=ref("shop_price"),
                  btnBack=ref("shop_btn_back"), btnVideoCash=ref("shop_btn_video_cash"),
                  btnUnLockRandom=ref("shop_btn_unlock"),
                  cashReward={"ref": "shop_content", "component": 0},
                  popupNewSkin=ref("shop_new_skin"), icNewSkin=ref("shop_ic_new_skin"),
                  btnCloseNewSkin=ref("shop_btn_close_new_skin"),
                  buttonSelectBows=[ref(f"shop_bow{b}") for b in range(1, BOWS + 1)])
    for n in TAB_NAMES:
        fields[f"btnTap{n}"] = ref(f"shop_tab_{lower[n]}")
        fields[f"btn{n}On"] = ref(f"shop_tab_{lower[n]}_on")
        fields[f"btn{n}Off"] = ref(f"shop_tab_{lower[n]}_off")
        fields[f"container{n}"] = ref(f"shop_container_{lower[n]}")
    return popup("PopupShop", "shop", "PopupShop", fields, [content, shop_new_skin_panel()], 0.85)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo_root(), "assets"))
    args = parser.parse_args()
    for name, document in (("PopupWin", win()), ("PopupShop", shop())):
        path = os.path.join(args.out, "resources", "Popups", f"{name}.json")
        write_json(path, document)
        print("wrote", path)


if __name__ == "__main__":
    main()
