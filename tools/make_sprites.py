#!/usr/bin/env python3
"""Draws the game's icon sprites as PNG files, with nothing but the standard library.

Re-run from the repository root after changing a recipe below:

    python3 tools/make_sprites.py            # writes assets/sprites/*.png
    python3 tools/make_sprites.py --out DIR  # somewhere else

Every picture is RGBA, drawn from shapes given as signed distance functions, so edges are
smooth at any size; the output is committed and the build never runs this.

Sprites (names are what Image.sprite and SpriteRenderer.sprite use):
    emoji_<name>               the eleven emoji faces, 128 x 128 (love, happy, angry, sad,
                               vomit, clown, cool, devil, angel, hungry, scare)
    target_<name>_single       HUD target frame: one face on a round badge, 128 x 128
    target_<name>_couple       HUD target frame: two faces joined by a heart, 160 x 128
    bow_1 .. bow_9             shop icons: nine bows, each its own wood, string and grip
    coin, lock, tick, star     small icons, 96 x 96
    star_off                   the star not chosen (rate prompt), 96 x 96
    button_green, button_blue, button_yellow, button_red, button_grey
                               rounded buttons, 256 x 96
    panel                      a white rounded panel, 256 x 256
    frame_target               an empty target frame, 128 x 128
    icon_close, icon_play, icon_settings, icon_sound_on, icon_sound_off, icon_shop
                               screen buttons' glyphs, 96 x 96
    portrait_<character type>  the HUD card's "who": each character's face, hair and top,
                               96 x 96 (char_man_1 .. char_woman_5, from the character looks)
    marker_pointer             the bobbing pointer over the current target's characters, 96 x 96
    reticle                    where a released arrow would strike, 96 x 96 (white, tinted)
    overlay_round              a white rounded square for see-through overlays, 128 x 128
    slot_selected              the glow around the chosen emoji button, 160 x 160
    step_done, step_current, step_todo
                               the menu's progress strip: a level played, the level now,
                               a level to come, 96 x 96
    bar                        a white rounded bar for progress tracks and fills, 256 x 40
    switch_on, switch_off      the settings' on/off switches, 180 x 90
    icon_music_on, icon_music_off, icon_vibrate_on, icon_vibrate_off, icon_debug
                               the settings' and the debug button's glyphs, 96 x 96
"""

import argparse
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # the helper modules sit beside this script; keep tools/ clean
from content_characters import LOOKS  # noqa: E402

# ---------------------------------------------------------------- PNG writing


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) floats 0..1, straight alpha."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((_byte(r), _byte(g), _byte(b), _byte(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


# ---------------------------------------------------------------- canvas and shapes


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


class Canvas:
    """A picture being painted, top-left origin, y down, in pixels."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]

    def paint(self, sdf, colour, box, soft=0.75):
        """Lays `colour` where the signed distance `sdf(x, y)` is negative, blending the edge
        over `soft` pixels; only pixels inside `box` (x0, y0, x1, y1) are visited."""
        x0, y0, x1, y1 = box
        x0 = max(0, int(math.floor(x0 - 2)))
        y0 = max(0, int(math.floor(y0 - 2)))
        x1 = min(self.width, int(math.ceil(x1 + 2)))
        y1 = min(self.height, int(math.ceil(y1 + 2)))
        cr, cg, cb, ca = colour
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d / (2 * soft) * 1.0))
                if cover <= 0:
                    continue
                a = ca * cover
                r, g, b, da = row[x]
                out_a = a + da * (1 - a)
                if out_a <= 0:
                    continue
                row[x] = (
                    (cr * a + r * da * (1 - a)) / out_a,
                    (cg * a + g * da * (1 - a)) / out_a,
                    (cb * a + b * da * (1 - a)) / out_a,
                    out_a,
                )

    # Shapes: each paints a filled form.
    def circle(self, cx, cy, r, colour):
        self.paint(lambda x, y: math.hypot(x - cx, y - cy) - r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, colour):
        self.paint(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2, colour,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width))

    def ellipse(self, cx, cy, rx, ry, colour):
        def sdf(x, y):
            # Scaled circle: close enough to a true distance for the soft edge.
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1) * min(rx, ry)
        self.paint(sdf, colour, (cx - rx, cy - ry, cx + rx, cy + ry))

    def ellipse_ring(self, cx, cy, rx, ry, width, colour):
        def sdf(x, y):
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return abs(k - 1) * min(rx, ry) - width / 2
        self.paint(sdf, colour, (cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width))

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def sdf(x, y):
            qx = abs(x - cx) - hx
            qy = abs(y - cy) - hy
            outside = math.hypot(max(qx, 0), max(qy, 0))
            return outside + min(max(qx, qy), 0) - radius
        self.paint(sdf, colour, (x0, y0, x1, y1))

    def line(self, ax, ay, bx, by, width, colour):
        def sdf(x, y):
            px, py = x - ax, y - ay
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, (px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9)))
            return math.hypot(px - dx * t, py - dy * t) - width / 2
        self.paint(sdf, colour, (min(ax, bx) - width, min(ay, by) - width,
                                 max(ax, bx) + width, max(ay, by) + width))

    def polyline(self, points, width, colour):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.line(ax, ay, bx, by, width, colour)

    def polygon(self, points, colour):
        def sdf(x, y):
            inside = False
            best = 1e9
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    inside = not inside
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-9)))
                best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
            return -best if inside else best
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.paint(sdf, colour, (min(xs), min(ys), max(xs), max(ys)))

    def arc(self, cx, cy, r, start, end, width, colour, steps=24):
        """A stroked arc, angles in degrees, 0 to the right, growing clockwise (y down)."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polyline(pts, width, colour)

    def heart(self, cx, cy, size, colour):
        r = size * 0.3
        self.circle(cx - r * 0.95, cy - r * 0.3, r, colour)
        self.circle(cx + r * 0.95, cy - r * 0.3, r, colour)
        self.polygon([(cx - r * 1.9, cy - r * 0.05), (cx + r * 1.9, cy - r * 0.05), (cx, cy + size * 0.55)], colour)

    def star(self, cx, cy, r, colour, inner=0.45):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, colour)

    def rows(self):
        return self.px


# ---------------------------------------------------------------- emoji faces

YELLOW = hex_colour("FFCC33")
YELLOW_RIM = hex_colour("E89B14")
DARK = hex_colour("4A2C16")
WHITE = hex_colour("FFFFFF")
RED = hex_colour("E8384F")
PINK = hex_colour("FF7BA8")


def face_base(c, cx, cy, r, fill=YELLOW, rim=YELLOW_RIM):
    c.circle(cx, cy + r * 0.04, r, rim)
    c.circle(cx, cy, r * 0.97, fill)
    # A soft highlight high on the face reads as roundness.
    c.ellipse(cx - r * 0.3, cy - r * 0.5, r * 0.35, r * 0.18, (1, 1, 1, 0.35))


def eyes_dots(c, cx, cy, r, colour=DARK):
    c.ellipse(cx - r * 0.33, cy - r * 0.2, r * 0.1, r * 0.15, colour)
    c.ellipse(cx + r * 0.33, cy - r * 0.2, r * 0.1, r * 0.15, colour)


def smile(c, cx, cy, r, width=None, colour=DARK):
    c.arc(cx, cy + r * 0.05, r * 0.5, 20, 160, width or r * 0.09, colour)


def draw_face(c, name, cx, cy, r):
    if name == "happy":
        face_base(c, cx, cy, r)
        c.arc(cx - r * 0.33, cy - r * 0.12, r * 0.14, 200, 340, r * 0.08, DARK)
        c.arc(cx + r * 0.33, cy - r * 0.12, r * 0.14, 200, 340, r * 0.08, DARK)
        c.polygon([(cx - r * 0.5, cy + r * 0.15), (cx + r * 0.5, cy + r * 0.15), (cx + r * 0.3, cy + r * 0.5),
                   (cx, cy + r * 0.6), (cx - r * 0.3, cy + r * 0.5)], DARK)
        c.ellipse(cx, cy + r * 0.45, r * 0.2, r * 0.1, RED)
    elif name == "love":
        face_base(c, cx, cy, r)
        c.heart(cx - r * 0.35, cy - r * 0.2, r * 0.42, RED)
        c.heart(cx + r * 0.35, cy - r * 0.2, r * 0.42, RED)
        smile(c, cx, cy + r * 0.05, r)
    elif name == "angry":
        face_base(c, cx, cy, r, hex_colour("F2553A"), hex_colour("B8321F"))
        c.line(cx - r * 0.55, cy - r * 0.45, cx - r * 0.12, cy - r * 0.25, r * 0.1, DARK)
        c.line(cx + r * 0.55, cy - r * 0.45, cx + r * 0.12, cy - r * 0.25, r * 0.1, DARK)
        eyes_dots(c, cx, cy + r * 0.08, r)
        c.arc(cx, cy + r * 0.75, r * 0.4, 220, 320, r * 0.09, DARK)
    elif name == "sad":
        face_base(c, cx, cy, r, hex_colour("FFD75E"), YELLOW_RIM)
        c.line(cx - r * 0.5, cy - r * 0.3, cx - r * 0.15, cy - r * 0.45, r * 0.07, DARK)
        c.line(cx + r * 0.5, cy - r * 0.3, cx + r * 0.15, cy - r * 0.45, r * 0.07, DARK)
        eyes_dots(c, cx, cy + r * 0.05, r)
        c.arc(cx, cy + r * 0.75, r * 0.38, 225, 315, r * 0.08, DARK)
        # A tear running down one cheek.
        tx, ty = cx + r * 0.38, cy + r * 0.15
        c.polygon([(tx, ty - r * 0.15), (tx - r * 0.1, ty + r * 0.05), (tx + r * 0.1, ty + r * 0.05)],
                  hex_colour("4FB3FF"))
        c.circle(tx, ty + r * 0.08, r * 0.1, hex_colour("4FB3FF"))
    elif name == "vomit":
        face_base(c, cx, cy, r, hex_colour("9BD35A"), hex_colour("5E9E2E"))
        c.line(cx - r * 0.48, cy - r * 0.3, cx - r * 0.2, cy - r * 0.18, r * 0.08, DARK)
        c.line(cx - r * 0.48, cy - r * 0.06, cx - r * 0.2, cy - r * 0.18, r * 0.08, DARK)
        c.line(cx + r * 0.48, cy - r * 0.3, cx + r * 0.2, cy - r * 0.18, r * 0.08, DARK)
        c.line(cx + r * 0.48, cy - r * 0.06, cx + r * 0.2, cy - r * 0.18, r * 0.08, DARK)
        c.ellipse(cx, cy + r * 0.35, r * 0.28, r * 0.2, DARK)
        c.polygon([(cx - r * 0.22, cy + r * 0.38), (cx + r * 0.22, cy + r * 0.38), (cx + r * 0.3, cy + r * 1.0),
                   (cx - r * 0.3, cy + r * 1.0)], hex_colour("7CC242"))
    elif name == "clown":
        face_base(c, cx, cy, r, hex_colour("FFF6EE"), hex_colour("D9CFC8"))
        c.circle(cx - r * 0.85, cy - r * 0.35, r * 0.3, hex_colour("FF5A8A"))
        c.circle(cx + r * 0.85, cy - r * 0.35, r * 0.3, hex_colour("4FB3FF"))
        c.star(cx - r * 0.33, cy - r * 0.22, r * 0.18, hex_colour("4FB3FF"))
        c.star(cx + r * 0.33, cy - r * 0.22, r * 0.18, hex_colour("FF5A8A"))
        eyes_dots(c, cx, cy - r * 0.02, r * 0.6)
        c.arc(cx, cy + r * 0.1, r * 0.45, 15, 165, r * 0.16, RED)
        c.circle(cx, cy + r * 0.08, r * 0.16, RED)
    elif name == "cool":
        face_base(c, cx, cy, r)
        glass = hex_colour("222831")
        c.rounded_rect(cx - r * 0.7, cy - r * 0.38, cx - r * 0.06, cy, r * 0.12, glass)
        c.rounded_rect(cx + r * 0.06, cy - r * 0.38, cx + r * 0.7, cy, r * 0.12, glass)
        c.line(cx - r * 0.1, cy - r * 0.3, cx + r * 0.1, cy - r * 0.3, r * 0.07, glass)
        c.line(cx - r * 0.55, cy - r * 0.3, cx - r * 0.4, cy - r * 0.2, r * 0.05, (1, 1, 1, 0.6))
        c.arc(cx + r * 0.05, cy + r * 0.05, r * 0.45, 30, 120, r * 0.09, DARK)
    elif name == "devil":
        purple = hex_colour("9B4FD6")
        c.polygon([(cx - r * 0.8, cy - r * 0.45), (cx - r * 0.95, cy - r * 1.05), (cx - r * 0.4, cy - r * 0.8)], purple)
        c.polygon([(cx + r * 0.8, cy - r * 0.45), (cx + r * 0.95, cy - r * 1.05), (cx + r * 0.4, cy - r * 0.8)], purple)
        face_base(c, cx, cy, r, purple, hex_colour("6A2E9E"))
        c.line(cx - r * 0.55, cy - r * 0.4, cx - r * 0.15, cy - r * 0.2, r * 0.09, DARK)
        c.line(cx + r * 0.55, cy - r * 0.4, cx + r * 0.15, cy - r * 0.2, r * 0.09, DARK)
        eyes_dots(c, cx, cy + r * 0.05, r)
        c.arc(cx, cy + r * 0.05, r * 0.5, 25, 155, r * 0.09, DARK)
    elif name == "angel":
        face_base(c, cx, cy, r)
        c.ellipse_ring(cx, cy - r * 0.92, r * 0.55, r * 0.17, r * 0.1, hex_colour("FFD23F"))
        c.arc(cx - r * 0.33, cy - r * 0.18, r * 0.14, 20, 160, r * 0.07, DARK)
        c.arc(cx + r * 0.33, cy - r * 0.18, r * 0.14, 20, 160, r * 0.07, DARK)
        smile(c, cx, cy, r)
        c.ellipse(cx - r * 0.55, cy + r * 0.15, r * 0.14, r * 0.08, PINK)
        c.ellipse(cx + r * 0.55, cy + r * 0.15, r * 0.14, r * 0.08, PINK)
    elif name == "hungry":
        face_base(c, cx, cy, r)
        eyes_dots(c, cx, cy - r * 0.05, r)
        c.ellipse(cx, cy + r * 0.35, r * 0.4, r * 0.28, DARK)
        c.ellipse(cx, cy + r * 0.5, r * 0.25, r * 0.13, RED)
        c.ellipse(cx + r * 0.32, cy + r * 0.62, r * 0.07, r * 0.14, hex_colour("8FD3FF"))
    elif name == "scare":
        face_base(c, cx, cy, r, hex_colour("FFE699"), YELLOW_RIM)
        c.circle(cx - r * 0.32, cy - r * 0.2, r * 0.2, WHITE)
        c.circle(cx + r * 0.32, cy - r * 0.2, r * 0.2, WHITE)
        c.circle(cx - r * 0.32, cy - r * 0.2, r * 0.08, DARK)
        c.circle(cx + r * 0.32, cy - r * 0.2, r * 0.08, DARK)
        c.ellipse(cx, cy + r * 0.45, r * 0.18, r * 0.27, DARK)
        c.arc(cx - r * 0.32, cy - r * 0.3, r * 0.3, 230, 310, r * 0.07, DARK)
        c.arc(cx + r * 0.32, cy - r * 0.3, r * 0.3, 230, 310, r * 0.07, DARK)
    else:
        raise ValueError(name)


EMOJI = ["love", "happy", "angry", "sad", "vomit", "clown", "cool", "devil", "angel", "hungry", "scare"]


def emoji_sprite(name):
    c = Canvas(128, 128)
    draw_face(c, name, 64, 68, 52)
    return c


def badge(c, x0, y0, x1, y1):
    c.rounded_rect(x0 + 2, y0 + 4, x1 - 2, y1, 22, (0, 0, 0, 0.25))
    c.rounded_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 4, 22, hex_colour("FFFFFF"))
    c.rounded_rect(x0 + 8, y0 + 8, x1 - 8, y1 - 10, 16, hex_colour("DFF3FF"))


def target_single(name):
    c = Canvas(128, 128)
    badge(c, 0, 0, 128, 128)
    draw_face(c, name, 64, 66, 40)
    return c


def target_couple(name):
    c = Canvas(160, 128)
    badge(c, 0, 0, 160, 128)
    draw_face(c, name, 50, 70, 32)
    draw_face(c, name, 110, 70, 32)
    c.heart(80, 28, 26, hex_colour("FF4D6D"))
    return c


# ---------------------------------------------------------------- bows and small icons

BOWS = [
    # wood, grip, string, tips
    ("A0522D", "5C3317", "F5F5F5", "A0522D"),
    ("C68642", "8B4513", "FFF8DC", "FFD700"),
    ("3E8EDE", "1F4E79", "FFFFFF", "9AD0FF"),
    ("D64545", "7A1F1F", "FFE0E0", "FFD700"),
    ("3CB371", "1E6B40", "F0FFF0", "B6F2C8"),
    ("8E44AD", "4A235A", "F5E6FF", "F1C40F"),
    ("F39C12", "9C5B00", "FFFFFF", "E74C3C"),
    ("2C3E50", "111820", "E0E0E0", "1ABC9C"),
    ("FF69B4", "B03A74", "FFFFFF", "FFFFFF"),
]


def bow_sprite(index):
    wood, grip, string, tips = (hex_colour(x) for x in BOWS[index])
    c = Canvas(128, 128)
    c.circle(64, 64, 60, hex_colour("FFFFFF", 0.9))
    c.ring(64, 64, 60, 4, hex_colour("D0E4F5"))
    # The limbs: an arc bent towards the left, the string straight on the right.
    top, bottom = (78, 16), (78, 112)
    c.line(top[0], top[1], bottom[0], bottom[1], 2.5, string)
    c.arc(118, 64, 68, 135, 225, 9, wood, steps=32)
    c.arc(118, 64, 68, 137, 223, 3, (1, 1, 1, 0.35), steps=32)
    c.rounded_rect(44, 52, 58, 76, 5, grip)
    c.circle(top[0], top[1], 5, tips)
    c.circle(bottom[0], bottom[1], 5, tips)
    # An arrow nocked across.
    c.line(30, 64, 104, 64, 3, hex_colour("6B4F2A"))
    c.polygon([(104, 57), (118, 64), (104, 71)], hex_colour("9AA5B1"))
    c.polygon([(30, 64), (22, 56), (36, 56), (40, 64)], RED)
    c.polygon([(30, 64), (22, 72), (36, 72), (40, 64)], RED)
    return c


def coin():
    c = Canvas(96, 96)
    c.circle(48, 51, 42, hex_colour("C98A00"))
    c.circle(48, 48, 42, hex_colour("FFC83D"))
    c.ring(48, 48, 32, 4, hex_colour("E0A000"))
    c.star(48, 48, 20, hex_colour("FFF1B0"))
    c.ellipse(34, 28, 12, 6, (1, 1, 1, 0.5))
    return c


def lock():
    c = Canvas(96, 96)
    c.arc(48, 42, 20, 180, 360, 9, hex_colour("8A96A3"))
    c.line(28, 42, 28, 50, 9, hex_colour("8A96A3"))
    c.line(68, 42, 68, 50, 9, hex_colour("8A96A3"))
    c.rounded_rect(18, 44, 78, 88, 10, hex_colour("F2B632"))
    c.rounded_rect(18, 44, 78, 54, 6, hex_colour("FFD36B"))
    c.circle(48, 64, 7, hex_colour("6B4A00"))
    c.line(48, 66, 48, 78, 6, hex_colour("6B4A00"))
    return c


def tick():
    c = Canvas(96, 96)
    c.circle(48, 50, 42, hex_colour("2E9E4F"))
    c.circle(48, 48, 42, hex_colour("43C467"))
    c.polyline([(26, 50), (42, 66), (72, 32)], 11, WHITE)
    return c


def star_icon():
    c = Canvas(96, 96)
    c.star(48, 52, 44, hex_colour("E0A000"))
    c.star(48, 49, 42, hex_colour("FFD23F"))
    c.star(42, 40, 14, (1, 1, 1, 0.4))
    return c


def star_off_icon():
    c = Canvas(96, 96)
    c.star(48, 52, 44, hex_colour("8E97A3"))
    c.star(48, 49, 42, hex_colour("D5DCE3"))
    return c


def button(top, bottom, edge):
    c = Canvas(256, 96)
    c.rounded_rect(4, 10, 252, 94, 34, hex_colour(edge))
    c.rounded_rect(4, 2, 252, 86, 34, hex_colour(bottom))
    c.rounded_rect(10, 6, 246, 50, 26, hex_colour(top))
    return c


def panel():
    c = Canvas(256, 256)
    c.rounded_rect(4, 10, 252, 254, 36, (0, 0, 0, 0.2))
    c.rounded_rect(4, 4, 252, 248, 36, WHITE)
    c.rounded_rect(14, 14, 242, 238, 28, hex_colour("F4FAFF"))
    return c


def frame_target():
    c = Canvas(128, 128)
    badge(c, 0, 0, 128, 128)
    c.ring(64, 64, 34, 6, hex_colour("B9D7EE"))
    c.circle(64, 64, 10, hex_colour("B9D7EE"))
    return c


def round_icon(colour, draw):
    c = Canvas(96, 96)
    c.circle(48, 51, 44, hex_colour("000000", 0.25))
    c.circle(48, 48, 44, hex_colour(colour))
    c.ellipse(36, 26, 20, 9, (1, 1, 1, 0.3))
    draw(c)
    return c


def icon_close():
    return round_icon("E8384F", lambda c: (c.line(32, 32, 64, 64, 10, WHITE), c.line(64, 32, 32, 64, 10, WHITE)))


def icon_play():
    return round_icon("43C467", lambda c: c.polygon([(38, 28), (72, 48), (38, 68)], WHITE))


def icon_settings():
    def draw(c):
        for i in range(8):
            a = math.radians(i * 45)
            c.line(48 + 14 * math.cos(a), 48 + 14 * math.sin(a), 48 + 27 * math.cos(a), 48 + 27 * math.sin(a), 10, WHITE)
        c.circle(48, 48, 20, WHITE)
        c.circle(48, 48, 8, hex_colour("3E8EDE"))
    return round_icon("3E8EDE", draw)


def speaker(c, on):
    c.polygon([(26, 40), (38, 40), (52, 28), (52, 68), (38, 56), (26, 56)], WHITE)
    if on:
        c.arc(52, 48, 12, -45, 45, 5, WHITE)
        c.arc(52, 48, 22, -45, 45, 5, WHITE)
    else:
        c.line(60, 38, 76, 58, 6, WHITE)
        c.line(76, 38, 60, 58, 6, WHITE)


def icon_sound_on():
    return round_icon("F39C12", lambda c: speaker(c, True))


def icon_sound_off():
    return round_icon("8A96A3", lambda c: speaker(c, False))


def icon_shop():
    def draw(c):
        c.rounded_rect(26, 40, 70, 72, 6, WHITE)
        c.arc(48, 40, 12, 180, 360, 5, WHITE)
        c.circle(48, 56, 6, hex_colour("9B4FD6"))
    return round_icon("9B4FD6", draw)


# ---------------------------------------------------------------- the HUD's helpers

def portrait(char_type):
    """A round badge with the character's face: skin, hair (or hat) and the top it wears, so a
    target card tells who as well as what."""
    look = LOOKS[char_type]
    skin, hair, top = (hex_colour(look[k].lstrip("#")) for k in ("skin", "hair_color", "top"))
    c = Canvas(96, 96)
    c.circle(48, 50, 44, hex_colour("000000", 0.25))
    c.circle(48, 48, 44, WHITE)
    c.circle(48, 48, 40, hex_colour("DFF3FF"))
    # Shoulders in the top's colour, then the head.
    c.ellipse(48, 92, 34, 24, top)
    style = look["hair"]
    if style == "long":
        c.ellipse(48, 52, 27, 30, hair)
    if style == "afro":
        c.circle(48, 34, 28, hair)
    c.circle(48, 46, 21, skin)
    if style in ("short", "spiky", "long", "bob", "bun", "pigtails"):
        c.ellipse(48, 31, 22, 11, hair)
    if style == "spiky":
        for dx in (-14, -5, 5, 14):
            c.polygon([(48 + dx - 6, 30), (48 + dx + 6, 30), (48 + dx, 14)], hair)
    if style == "bun":
        c.circle(48, 19, 9, hair)
    if style == "pigtails":
        c.circle(22, 48, 9, hair)
        c.circle(74, 48, 9, hair)
    if style == "cap":
        c.ellipse(48, 31, 23, 12, hair)
        c.rounded_rect(46, 31, 76, 37, 3, hair)
    if style == "tophat":
        c.rounded_rect(24, 27, 72, 32, 2, hair)
        c.rounded_rect(33, 6, 63, 29, 3, hair)
        c.rounded_rect(33, 22, 63, 26, 1, hex_colour("B71C1C"))
    if style == "sunhat":
        c.ellipse(48, 29, 36, 7, hair)
        c.ellipse(48, 23, 17, 10, hair)
    c.circle(41, 47, 2.6, DARK)
    c.circle(55, 47, 2.6, DARK)
    c.arc(48, 50, 8, 30, 150, 2.5, DARK)
    if look.get("extra") == "glasses":
        c.ring(41, 47, 5.5, 2, hex_colour(look["extra_color"].lstrip("#")))
        c.ring(55, 47, 5.5, 2, hex_colour(look["extra_color"].lstrip("#")))
    if look.get("extra") == "beard":
        c.ellipse(48, 60, 13, 8, hex_colour(look["extra_color"].lstrip("#")))
    return c


def marker_pointer():
    """A fat arrow pointing down, gold on a dark rim, that reads against sky and grass."""
    c = Canvas(96, 96)
    shape = [(30, 8), (66, 8), (66, 44), (84, 44), (48, 88), (12, 44), (30, 44)]
    c.polygon([(x, y + 3) for x, y in shape], hex_colour("000000", 0.3))
    c.polygon(shape, hex_colour("B36B00"))
    inner = [(35, 13), (61, 13), (61, 49), (73, 49), (48, 80), (23, 49), (35, 49)]
    c.polygon(inner, hex_colour("FFC83D"))
    c.polygon([(37, 15), (47, 15), (47, 47), (37, 47)], (1, 1, 1, 0.35))
    return c


def reticle():
    c = Canvas(96, 96)
    c.ring(48, 48, 30, 7, (0, 0, 0, 0.35))
    c.ring(48, 48, 30, 4, WHITE)
    for x0, y0, x1, y1 in ((48, 6, 48, 22), (48, 74, 48, 90), (6, 48, 22, 48), (74, 48, 90, 48)):
        c.line(x0, y0, x1, y1, 6, (0, 0, 0, 0.35))
        c.line(x0, y0, x1, y1, 3.5, WHITE)
    c.circle(48, 48, 4, WHITE)
    return c


def overlay_round():
    c = Canvas(128, 128)
    c.rounded_rect(2, 2, 126, 126, 24, WHITE)
    return c


def rounded_ring(c, x0, y0, x1, y1, radius, width, colour):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        return abs(d) - width / 2
    c.paint(sdf, colour, (x0 - width, y0 - width, x1 + width, y1 + width))


def slot_selected():
    """A glowing gold ring that frames the chosen emoji button."""
    c = Canvas(160, 160)
    rounded_ring(c, 8, 8, 152, 152, 34, 14, hex_colour("FFC83D", 0.4))
    rounded_ring(c, 10, 10, 150, 150, 32, 7, hex_colour("FFD54F"))
    rounded_ring(c, 10, 10, 150, 150, 32, 2.5, hex_colour("FFF8E1"))
    return c


# ---------------------------------------------------------------- menu and settings

def step(fill, rim, draw=None):
    c = Canvas(96, 96)
    c.circle(48, 51, 42, hex_colour("000000", 0.25))
    c.circle(48, 48, 42, hex_colour(rim))
    c.circle(48, 48, 34, hex_colour(fill))
    if draw:
        draw(c)
    return c


def step_done():
    return step("43C467", "FFFFFF", lambda c: c.polyline([(30, 50), (43, 62), (66, 36)], 10, WHITE))


def step_current():
    return step("FFB300", "FFFFFF", lambda c: c.star(48, 49, 22, WHITE))


def step_todo():
    return step("B0BEC5", "ECEFF1", lambda c: c.circle(48, 48, 10, hex_colour("ECEFF1")))


def bar():
    c = Canvas(256, 40)
    c.rounded_rect(2, 2, 254, 38, 18, WHITE)
    return c


def switch(on):
    c = Canvas(180, 90)
    c.rounded_rect(4, 8, 176, 88, 40, hex_colour("000000", 0.25))
    c.rounded_rect(4, 4, 176, 84, 40, hex_colour("43C467" if on else "A9B4BF"))
    knob = 132 if on else 48
    c.circle(knob, 46, 32, hex_colour("000000", 0.2))
    c.circle(knob, 44, 32, WHITE)
    return c


def note(c, on):
    c.circle(36, 64, 10, WHITE)
    c.circle(62, 58, 10, WHITE)
    c.line(44, 64, 44, 28, 5, WHITE)
    c.line(70, 58, 70, 22, 5, WHITE)
    c.line(44, 30, 70, 24, 8, WHITE)
    if not on:
        c.line(24, 24, 74, 74, 7, hex_colour("E8384F"))


def phone(c, on):
    c.rounded_rect(36, 24, 60, 72, 6, WHITE)
    c.rounded_rect(40, 30, 56, 62, 2, hex_colour("3E8EDE" if on else "8A96A3"))
    if on:
        for side in (-1, 1):
            x = 48 + side * 20
            c.polyline([(x, 34), (x + side * 5, 42), (x, 50), (x + side * 5, 58)], 4, WHITE)
    else:
        c.line(24, 24, 74, 74, 7, hex_colour("E8384F"))


def icon_debug():
    def draw(c):
        c.ellipse(48, 54, 16, 20, WHITE)
        c.circle(48, 32, 10, WHITE)
        for y in (44, 56, 68):
            c.line(26, y - 4, 36, y, 4, WHITE)
            c.line(70, y - 4, 60, y, 4, WHITE)
        c.line(48, 38, 48, 72, 3, hex_colour("607D8B"))
    return round_icon("607D8B", draw)


# ---------------------------------------------------------------- the set

def all_sprites():
    """(name, maker) pairs; a maker draws its sprite when called."""
    for name in EMOJI:
        yield "emoji_" + name, lambda n=name: emoji_sprite(n)
        yield "target_" + name + "_single", lambda n=name: target_single(n)
        yield "target_" + name + "_couple", lambda n=name: target_couple(n)
    for i in range(len(BOWS)):
        yield "bow_%d" % (i + 1), lambda i=i: bow_sprite(i)
    yield "coin", coin
    yield "lock", lock
    yield "tick", tick
    yield "star", star_icon
    yield "star_off", star_off_icon
    for name, colours in [("green", ("7EE08F", "43C467", "2E9E4F")), ("blue", ("8CCBFF", "3E8EDE", "1F5FA0")),
                          ("yellow", ("FFE48A", "FFC83D", "C98A00")), ("red", ("FF8A96", "E8384F", "A11F31")),
                          ("grey", ("D5DCE3", "A9B4BF", "77828C"))]:
        yield "button_" + name, lambda c=colours: button(*c)
    yield "panel", panel
    yield "frame_target", frame_target
    yield "icon_close", icon_close
    yield "icon_play", icon_play
    yield "icon_settings", icon_settings
    yield "icon_sound_on", icon_sound_on
    yield "icon_sound_off", icon_sound_off
    yield "icon_shop", icon_shop
    for char_type in LOOKS:
        yield "portrait_" + char_type, lambda t=char_type: portrait(t)
    yield "marker_pointer", marker_pointer
    yield "reticle", reticle
    yield "overlay_round", overlay_round
    yield "slot_selected", slot_selected
    yield "step_done", step_done
    yield "step_current", step_current
    yield "step_todo", step_todo
    yield "bar", bar
    yield "switch_on", lambda: switch(True)
    yield "switch_off", lambda: switch(False)
    yield "icon_music_on", lambda: round_icon("9B4FD6", lambda c: note(c, True))
    yield "icon_music_off", lambda: round_icon("8A96A3", lambda c: note(c, False))
    yield "icon_vibrate_on", lambda: round_icon("3E8EDE", lambda c: phone(c, True))
    yield "icon_vibrate_off", lambda: round_icon("8A96A3", lambda c: phone(c, False))
    yield "icon_debug", icon_debug


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("assets", "sprites"))
    parser.add_argument("--only", help="draw just this sprite")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in all_sprites():
        if args.only and name != args.only:
            continue
        canvas = make()
        write_png(os.path.join(args.out, name + ".png"), canvas.width, canvas.height, canvas.rows())
        print("wrote", name)


if __name__ == "__main__":
    main()
