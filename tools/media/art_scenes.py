"""Screen-sized pictures: the four doors of the main window, the key board of
the door sign-in, title, credits, the backgrounds of the word search
(beach), the telephone (clouds), stars and the plain background, and the logo.

The door and key pictures are drawn in the forms' design coordinates: the
program stretches them over the same area over which it scales its click
areas and captions, so what lies under an area here lies under it on screen.

Every picture here is stretched to the screen's shape, from 5:4 to 16:9, so
none carries lettering or a large circle: a stretch would show in them at
once (wide letters, egg-shaped rings). Signs are drawn as rounded rectangles
and keypads, whose true proportions nobody knows; the program's name is in
the logo, which is always shown at its natural size.
"""

import math
import random

from svg import (BAR, BG, BTN, INK, TEAL, WHITE, circle, document, ellipse, group, line, linear_gradient,
                 path, poly, polyline, rect, text)

# ---------------------------------------------------------------- main window doors
# Design of the main window: 800 x 600, status bar 40 high, so the picture
# covers 800 x 560. Click areas Image1..4 and captions Label1..4:
DOOR_VIEW = (800, 560)
DOOR_LEFTS = (49, 227, 407, 586)
DOOR_TOP, DOOR_W, DOOR_H = 140, 169, 295
CAPTION_LEFTS = (51, 229, 409, 588)
CAPTION_TOP, CAPTION_W, CAPTION_H = 152, 169, 18
DOOR_COLOURS = (("#52BFA0", "#3E9C82"), ("#E8914A", "#C6732F"), ("#F2C14E", "#D4A030"),
                ("#D96A7F", "#B84E63"))
PLATE = "#FFF6DC"

# Door sign-in: key areas Box1..4 and plates Panel1..4. The sign-in form is
# designed at 804 x 585, but its controls are scaled from the 800 x 600 screen
# design while the picture is stretched over the whole screen; drawn in an
# 800 x 600 frame, keys and plates stay under their controls on any screen.
KEY_VIEW = (800, 600)
KEY_LEFTS = (56, 229, 403, 584)
KEY_TOP, KEY_W, KEY_H = 151, 160, 250
TAG_LEFTS = (99, 278, 457, 637)
TAG_TOP, TAG_W, TAG_H = 330, 103, 23


def _icon_words(cx, cy):
    paper = rect(cx - 26, cy - 30, 52, 60, WHITE, 2.5, rx=4)
    rows = (-18, -9, 0, 9, 18)
    lines = "".join(line(cx - 17, cy + y, cx + 17 - (k % 2) * 10, cy + y, 2.5, "#8A96A3")
                    for k, y in enumerate(rows) if k != 2)
    # the word being searched for, marked with a highlighter
    found = rect(cx - 19, cy - 5, 28, 10, "#F2C14E", 0, rx=2) + line(cx - 15, cy, cx + 5, cy, 3.5, INK)
    return paper + lines + found


def _icon_picture(cx, cy):
    frame = rect(cx - 30, cy - 24, 60, 48, WHITE, 2.5, rx=3)
    sky = rect(cx - 24, cy - 18, 48, 36, "#BFE6FA", 0)
    hills = path(f"M{cx - 24},{cy + 18} L{cx - 8},{cy - 2} L{cx + 2},{cy + 8} L{cx + 12},{cy - 6} "
                 f"L{cx + 24},{cy + 18} Z", "#3FA34D", 2)
    sun = circle(cx + 12, cy - 9, 5, "#F2C14E", 1.5)
    return frame + sky + hills + sun + rect(cx - 24, cy - 18, 48, 36, "none", 2)


def _icon_phone(cx, cy):
    body = path(f"M{cx - 26},{cy + 22} L{cx - 20},{cy - 4} Q{cx},{cy - 12} {cx + 20},{cy - 4} "
                f"L{cx + 26},{cy + 22} Z", "#D9463E", 2.5)
    pad = rect(cx - 12, cy - 1, 24, 20, WHITE, 2, rx=2)
    keys = "".join(rect(cx - 9 + c * 7, cy + 2 + r * 5.5, 4, 3, INK, 0) for c in range(3) for r in range(3))
    dial = pad + keys
    handset = path(f"M{cx - 30},{cy - 10} Q{cx - 32},{cy - 24} {cx - 20},{cy - 24} L{cx + 20},{cy - 24} "
                   f"Q{cx + 32},{cy - 24} {cx + 30},{cy - 10} L{cx + 20},{cy - 10} L{cx + 18},{cy - 16} "
                   f"L{cx - 18},{cy - 16} L{cx - 20},{cy - 10} Z", "#B03A30", 2.5)
    return body + dial + handset


def _icon_memo(cx, cy):
    board = rect(cx - 24, cy - 28, 48, 58, "#C98B4E", 2.5, rx=4)
    paper = rect(cx - 18, cy - 20, 36, 45, WHITE, 2)
    clip_ = rect(cx - 10, cy - 32, 20, 9, "#8A96A3", 2, rx=2)
    note = (line(cx + 6, cy - 12, cx + 6, cy + 6, 2.5) + ellipse(cx + 1, cy + 7, 5, 4, INK, 0)
            + path(f"M{cx + 6},{cy - 12} Q{cx + 13},{cy - 8} {cx + 13},{cy - 2}", sw=2.5))
    ticks = polyline([(cx - 13, cy + 12), (cx - 10, cy + 16), (cx - 4, cy + 8)], 2.5, "#3FA34D") + \
        line(cx - 13, cy - 6, cx - 4, cy - 6, 2.5, "#8A96A3")
    return board + paper + clip_ + note + ticks


DOOR_ICONS = (_icon_words, _icon_picture, _icon_phone, _icon_memo)


def doors():
    vw, vh = DOOR_VIEW
    floor_y = DOOR_TOP + DOOR_H
    s = rect(0, 0, vw, vh, BG, 0)
    # picture rail and a lighter wall field behind the doors
    s += rect(0, 112, vw, floor_y - 112, "#24547F", 0)
    s += rect(0, 108, vw, 6, BAR, 0)
    # floor
    s += rect(0, floor_y, vw, vh - floor_y, "#173B60", 0)
    for k in range(6):
        y = floor_y + 14 + k * k * 5
        s += line(0, y, vw, y, 1.5, "#1B436B")
    s += rect(0, floor_y - 2, vw, 8, BAR, 0) + line(0, floor_y + 6, vw, floor_y + 6, 1.5, INK)
    for i, x in enumerate(DOOR_LEFTS):
        col, dark = DOOR_COLOURS[i]
        cx = x + DOOR_W / 2
        # doormat and the light falling out under the door
        s += rect(cx - 58, floor_y + 10, 116, 12, "#122E4C", 0, rx=5)
        # frame = click area; the leaf sits inside it
        s += rect(x, DOOR_TOP, DOOR_W, DOOR_H + 2, BTN, 2.5, rx=3)
        lx, ly, lw, lh = x + 10, DOOR_TOP + 10, DOOR_W - 20, DOOR_H - 8
        s += rect(lx, ly, lw, lh, col, 2.5, rx=2)
        # panels
        s += rect(lx + 12, ly + 48, lw - 24, 118, dark, 2, rx=4)
        s += rect(lx + 12, ly + 180, lw - 24, 88, dark, 2, rx=4)
        s += line(lx + 16, ly + 52, lx + lw - 16, ly + 52, 2, "#FFFFFF55")
        # caption plate under Label i (the program writes the caption on it)
        lx0 = CAPTION_LEFTS[i]
        pw = 142
        px = lx0 + CAPTION_W / 2 - pw / 2
        s += rect(px, CAPTION_TOP - 4, pw, CAPTION_H + 8, PLATE, 2, rx=5)
        s += circle(px + 6, CAPTION_TOP + CAPTION_H / 2, 1.8, "#B9A77C", 0)
        s += circle(px + pw - 6, CAPTION_TOP + CAPTION_H / 2, 1.8, "#B9A77C", 0)
        # sign of the work area
        icy = ly + 107
        s += rect(cx - 44, icy - 42, 88, 84, WHITE, 2.5, rx=12) + rect(cx - 39, icy - 37, 78, 74, "#EEF4FA", 0, rx=9)
        s += DOOR_ICONS[i](cx, icy)
        # handle
        hx, hy = lx + lw - 20, ly + 172
        s += rect(hx - 6, hy - 16, 12, 32, "#D4A030", 2, rx=4)
        s += rect(hx - 22, hy - 4, 26, 8, "#F2C14E", 2, rx=4)
        s += circle(hx, hy + 9, 2, INK, 0)
    return document(vw, vh, s)


# ---------------------------------------------------------------- door sign-in keys

KEY_COLOURS = (("#F2C14E", "#D4A030"), ("#C9D3DD", "#9AA8B6"), ("#E0925A", "#B8683A"),
               ("#5FC3B0", "#3E9C82"))


def _key(cx, top, colour, dark, bow):
    s = ""
    by = top + 56  # centre of the bow
    # shaft and bit
    s += rect(cx - 9, by + 26, 18, 140, colour, 2.5, rx=4)
    s += rect(cx - 13, by + 38, 26, 9, dark, 2, rx=3)
    bit_top = top + 172
    s += path(f"M{cx + 8},{bit_top} L{cx + 40},{bit_top} L{cx + 40},{bit_top + 14} L{cx + 30},{bit_top + 14} "
              f"L{cx + 30},{bit_top + 24} L{cx + 40},{bit_top + 24} L{cx + 40},{bit_top + 40} L{cx + 8},{bit_top + 40} Z",
              colour, 2.5)
    s += rect(cx - 7, bit_top + 38, 14, 10, colour, 2.5, rx=3)
    if bow == "wide":
        s += rect(cx - 40, by - 30, 80, 60, colour, 2.5, rx=24) + rect(cx - 30, by - 8, 60, 28, "none", 2, dark,
                                                                       rx=12)
    elif bow == "notched":
        notch = (f"M{cx - 34},{by - 34} L{cx + 34},{by - 34} L{cx + 34},{by - 10} L{cx + 24},{by} "
                 f"L{cx + 34},{by + 10} L{cx + 34},{by + 32} L{cx - 34},{by + 32} L{cx - 34},{by + 10} "
                 f"L{cx - 24},{by} L{cx - 34},{by - 10} Z")
        s += path(notch, colour, 2.5) + line(cx - 16, by + 16, cx + 16, by + 16, 3, dark)
    elif bow == "square":
        s += rect(cx - 34, by - 32, 68, 64, colour, 2.5, rx=16) + rect(cx - 25, by - 23, 50, 46, "none", 2,
                                                                      dark, rx=10)
    else:  # tall, with a row of studs
        s += rect(cx - 28, by - 36, 56, 72, colour, 2.5, rx=10)
        for k in range(3):
            s += rect(cx - 14 + k * 11, by + 16, 6, 6, dark, 0, rx=1.5)
    s += rect(cx - 12, by - 25, 24, 14, "#8E5A22", 2.5, rx=6)  # slot, showing the board
    s += line(cx + 2, by - 21, cx + 7, by - 21, 1.5, "#FFFFFF")
    return s


def keys():
    vw, vh = KEY_VIEW
    s = rect(0, 0, vw, vh, BG, 0)
    # key board
    s += rect(30, 118, vw - 60, 312, "#6B4A2E", 3, rx=14)
    s += rect(42, 130, vw - 84, 288, "#8E5A22", 2, rx=8)
    for k in range(5):
        y = 150 + k * 58
        s += path(f"M46,{y} Q{vw / 2},{y + 6} {vw - 46},{y}", sw=1.5, stroke="#7D4E1D")
    s += rect(42, 150, vw - 84, 14, "#6B4A2E", 2, rx=4)  # hook rail
    for i, bx in enumerate(KEY_LEFTS):
        cx = bx + KEY_W / 2
        col, dark = KEY_COLOURS[i]
        bow = ("wide", "notched", "square", "tall")[i]
        s += _key(cx, KEY_TOP + 20, col, dark, bow)
        # hook, passing through the key's hole
        s += rect(cx - 7, 148, 14, 18, "#C9D3DD", 2, rx=3)
        hook = f"M{cx},{164} L{cx},{204} Q{cx},{214} {cx + 8},{209}"
        s += path(hook, sw=6, stroke=INK) + path(hook, sw=3, stroke="#DDE3EA")
        # name tag under Panel i, tied to the bow with a red string
        tx = TAG_LEFTS[i]
        ty = TAG_TOP
        s += path(f"M{tx - 3},{ty + TAG_H / 2} C{tx - 24},{ty - 20} {cx - 30},{KEY_TOP + 120} {cx - 14},{KEY_TOP + 100}",
                  sw=2.5, stroke="#D9463E")
        # The tag ends at the plate's right edge, so every part of it lies on the
        # plate or on the key area and answers a click.
        tag = (f"M{tx - 12},{ty + TAG_H / 2} L{tx + 2},{ty - 5} L{tx + TAG_W - 6},{ty - 5} "
               f"Q{tx + TAG_W},{ty - 5} {tx + TAG_W},{ty + 1} L{tx + TAG_W},{ty + TAG_H - 1} "
               f"Q{tx + TAG_W},{ty + TAG_H + 5} {tx + TAG_W - 6},{ty + TAG_H + 5} L{tx + 2},{ty + TAG_H + 5} Z")
        s += path(tag, PLATE, 2.5)
        s += circle(tx - 3, ty + TAG_H / 2, 3, "#8E5A22", 1.5)
    return document(vw, vh, s)


# ---------------------------------------------------------------- logo

LOGO_VIEW = (420, 120)


def _head_with_gears(cx, cy, r, gid_suffix=""):
    """A friendly head in profile with two gears inside: the program's sign."""
    k = r / 100.0
    head = ("M{a},{b} Q{c},{d} {e},{f} Q{g},{h} {i},{j} L{k1},{l} Q{m},{n} {o},{p} L{q},{r2} Q{s2},{t} {u},{v} "
            "L{w},{x} Q{y},{z} {a},{b} Z")
    pts = dict(a=cx - 60 * k, b=cy + 90 * k, c=cx - 90 * k, d=cy - 10 * k, e=cx - 20 * k, f=cy - 90 * k,
               g=cx + 60 * k, h=cy - 120 * k, i=cx + 80 * k, j=cy - 20 * k, k1=cx + 100 * k, l=cy + 10 * k,
               m=cx + 104 * k, n=cy + 18 * k, o=cx + 84 * k, p=cy + 20 * k, q=cx + 84 * k, r2=cy + 50 * k,
               s2=cx + 82 * k, t=cy + 66 * k, u=cx + 50 * k, v=cy + 62 * k, w=cx + 40 * k, x=cy + 90 * k,
               y=cx - 10 * k, z=cy + 100 * k)
    pts = {key: f"{val:.1f}" for key, val in pts.items()}
    s = path(head.format(**pts), BTN, 3 * k + 1)
    s += _gear(cx - 12 * k, cy - 18 * k, 34 * k, "#F2C14E", 3 * k + 1)
    s += _gear(cx + 34 * k, cy + 22 * k, 22 * k, TEAL, 3 * k + 1)
    return s


def _gear(cx, cy, r, fill, sw, teeth=8):
    pts = []
    for t in range(teeth * 4):
        a = 2 * math.pi * t / (teeth * 4)
        rr = r if (t % 4) in (0, 1) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, sw) + circle(cx, cy, r * 0.32, BG, sw)


def logo():
    vw, vh = LOGO_VIEW
    s = rect(0, 0, vw, vh, BG, 0)
    s += rect(4, 6, vw - 8, vh - 12, "#24547F", 3, BAR, rx=22)
    s += _head_with_gears(66, 62, 44)
    s += text(262, 66, "Kopf-Werk", 54, WHITE)
    s += text(262, 96, "Gedächtnistraining", 22, BTN, weight="normal")
    return document(vw, vh, s)


# ---------------------------------------------------------------- helpers for the big pictures

def _footprints(points, size, colour):
    """Shoe prints walking along the points (x, y, direction in degrees)."""
    s = ""
    for i, (x, y, ang) in enumerate(points):
        side = 1 if i % 2 else -1
        px = x + side * size * 0.3 * math.cos(math.radians(ang + 90))
        py = y + side * size * 0.3 * math.sin(math.radians(ang + 90))
        foot = (ellipse(size * 0.16, 0, size * 0.32, size * 0.17, colour, 0)
                + ellipse(-size * 0.4, 0, size * 0.15, size * 0.14, colour, 0))
        s += group(foot, transform=f"translate({px:.1f},{py:.1f}) rotate({ang:.1f})")
    return s


def _detective_hat(cx, cy, w):
    k = w / 200
    s = path(f"M{cx - 100 * k},{cy} Q{cx},{cy - 30 * k} {cx + 100 * k},{cy} Q{cx + 80 * k},{cy + 16 * k} "
             f"{cx},{cy + 8 * k} Q{cx - 80 * k},{cy + 16 * k} {cx - 100 * k},{cy} Z", "#4A4F57", 5 * k + 1)
    s += path(f"M{cx - 62 * k},{cy - 8 * k} Q{cx - 60 * k},{cy - 80 * k} {cx},{cy - 82 * k} "
              f"Q{cx + 60 * k},{cy - 80 * k} {cx + 62 * k},{cy - 8 * k} Z", "#59616C", 5 * k + 1)
    s += path(f"M{cx - 20 * k},{cy - 80 * k} Q{cx},{cy - 60 * k} {cx + 20 * k},{cy - 80 * k}", sw=4 * k + 1)
    s += path(f"M{cx - 62 * k},{cy - 30 * k} Q{cx},{cy - 20 * k} {cx + 62 * k},{cy - 30 * k} L{cx + 62 * k},"
              f"{cy - 10 * k} Q{cx},{cy} {cx - 62 * k},{cy - 10 * k} Z", "#2B2F36", 4 * k + 1)
    return s


# ---------------------------------------------------------------- title and credits (16:9)

def _building(x, top, w, bottom, lit, rnd, fill="#173B60"):
    """A house of the night-time street: a block with rows of windows, some lit."""
    s = rect(x, top, w, bottom - top, fill, 0)
    s += rect(x - 6, top - 10, w + 12, 12, "#133253", 0)
    cols = max(1, int((w - 20) // 46))
    gap = (w - cols * 26) / (cols + 1)
    y = top + 30
    while y + 40 < bottom - 20:
        for c in range(cols):
            wx = x + gap + c * (26 + gap)
            colour = "#F2C14E" if rnd.random() < lit else "#24547F"
            s += rect(wx, y, 26, 36, colour, 0, rx=2)
        y += 66
    return s


def _street_lamp(x, ground, height):
    s = poly([(x - 16, ground), (x + 16, ground), (x + 8, ground - 14), (x - 8, ground - 14)], "#2B2F36", 0)
    s += rect(x - 5, ground - height, 10, height - 10, "#2B2F36", 0)
    head = ground - height
    s += poly([(x - 190, ground + 40), (x + 190, ground + 40), (x + 18, head + 18), (x - 18, head + 18)],
              "#F2C14E", 0, fill_opacity=0.13)
    s += poly([(x - 26, head + 20), (x + 26, head + 20), (x + 14, head - 12), (x - 14, head - 12)], "#FFE9A8", 4)
    s += rect(x - 18, head - 22, 36, 12, "#2B2F36", 0, rx=3)
    return s


def title():
    """A street of the detectives' town at night. The lower middle stays calm:
    the title screen shows the logo there (at three quarters of its height)."""
    vw, vh = 1920, 1080
    ground = 640
    # one flat night colour: the picture is kept as a palette bitmap, in which
    # a gradient would show bands
    s = rect(0, 0, vw, ground, "#11284A", 0)
    rnd = random.Random(23)
    for _ in range(120):
        s += rect(rnd.uniform(0, vw), rnd.uniform(10, 330), 3, 3, WHITE, 0, fill_opacity=f"{rnd.uniform(0.3, 0.9):.2f}")
    # the town: rows of houses, the nearer ones darker
    rnd = random.Random(5)
    x = -20
    while x < vw:
        w = rnd.uniform(150, 260)
        s += _building(x, rnd.uniform(250, 380), w, ground, 0.0, rnd, fill="#1A416A")
        x += w + rnd.uniform(-30, 10)
    x = -60
    while x < vw:
        w = rnd.uniform(180, 300)
        s += _building(x, rnd.uniform(360, 480), w, ground, 0.3, rnd)
        x += w + rnd.uniform(20, 60)
    # the agency: one lit window with a detective looking out
    ax, aw, atop = 860, 200, 300
    s += rect(ax, atop, aw, ground - atop, "#12304F", 0) + rect(ax - 8, atop - 12, aw + 16, 14, "#0E2742", 0)
    s += rect(ax + 40, atop + 60, 120, 150, "#FFD976", 0, rx=4)
    hat = (f"M{ax + 62},{atop + 142} L{ax + 138},{atop + 142} L{ax + 124},{atop + 132} L{ax + 118},{atop + 96} "
           f"L{ax + 82},{atop + 96} L{ax + 76},{atop + 132} Z")
    s += path(hat, "#17273B", 0)
    s += path(f"M{ax + 78},{atop + 210} L{ax + 82},{atop + 170} L{ax + 92},{atop + 148} L{ax + 108},{atop + 148} "
              f"L{ax + 118},{atop + 170} L{ax + 122},{atop + 210} Z", "#17273B", 0)
    s += rect(ax + 40, atop + 130, 120, 8, "#E0B24C", 0)
    s += line(ax + 100, atop + 60, ax + 100, atop + 210, 6, "#12304F")
    s += rect(ax + 30, atop + 210, 140, 12, "#0E2742", 0)
    # pavement, kerb and street
    s += rect(0, ground, vw, 44, "#2A5D8C", 0) + rect(0, ground + 44, vw, 10, "#17273B", 0)
    s += rect(0, ground + 54, vw, vh - ground - 54, BG, 0)
    for lx in (300, 1620):
        s += _street_lamp(lx, ground + 30, 330)
    # a trail of footprints across the street, below the logo's place
    trail = [(110 + i * 96, 985 - 40 * math.sin(i / 2.2), -10 * math.cos(i / 2.2)) for i in range(19)]
    s += _footprints(trail, 70, "#2A659A")
    return document(vw, vh, s)


def _notebook(x, y, w, h):
    s = rect(x, y, w, h, "#F3E6C4", 5, rx=8)
    s += rect(x, y, w, 34, "#E5403A", 5, rx=8)
    for k in range(6):
        s += rect(x + 22 + k * (w - 56) / 5, y - 14, 12, 30, "#C9D3DD", 3, rx=5)
    for k in range(5):
        yy = y + 64 + k * (h - 90) / 4
        s += line(x + 24, yy, x + w - 24 - (k % 2) * 50, yy, 5, "#8A96A3")
    return s


def credits():
    vw, vh = 1920, 1080
    s = rect(0, 0, vw, vh, BG, 0)
    s += rect(28, 28, vw - 56, vh - 56, "none", 6, BAR, rx=40)
    # left: a notebook and the hat; right: case files and a pen
    s += _notebook(110, 340, 230, 260)
    s += _detective_hat(230, 820, 300)
    files = ""
    for k, col in enumerate(("#E8D8B0", "#F2C14E", "#E8914A")):
        y = 880 - k * 46
        files += rect(1560 - k * 8, y, 250, 40, col, 5, rx=6)
        files += rect(1580 - k * 8, y - 14, 80, 18, col, 5, rx=5)
    s += files + line(1590, 660, 1780, 520, 18, INK) + line(1590, 660, 1780, 520, 10, "#2E86DE") + \
        poly([(1578, 672), (1592, 648), (1602, 662)], "#F3E6C4", 4)
    # soft stars
    rnd = random.Random(7)
    for _ in range(40):
        x = rnd.choice((rnd.uniform(60, 460), rnd.uniform(1460, 1860)))
        y = rnd.uniform(60, 1020)
        s += circle(x, y, rnd.uniform(2, 5), "#5C86B2", 0)
    return document(vw, vh, s)


# ---------------------------------------------------------------- backgrounds

def beach(vw=1920, vh=770):
    defs = linear_gradient("sky", [(0, "#7EC8F2"), (1, "#D6F0FB")]) + \
        linear_gradient("sea", [(0, "#2E86DE"), (1, "#1F6FC4")])
    horizon = vh * 0.46
    shore = vh * 0.66
    s = rect(0, 0, vw, vh, "url(#sky)", 0)
    s += circle(vw * 0.84, vh * 0.2, 80, "#FFE066", 0) + circle(vw * 0.84, vh * 0.2, 110, "#FFE066", 0,
                                                                 fill_opacity=0.35)
    for cx, cy, k in ((300, 120, 1.0), (900, 80, 0.7), (1300, 170, 0.85)):
        s += _cloud(cx, cy, 90 * k, outline=False)
    s += rect(0, horizon, vw, shore - horizon + 20, "url(#sea)", 0)
    for k in range(5):
        y = horizon + 24 + k * 30
        for x in range(40 + (k % 2) * 90, vw, 180):
            s += path(f"M{x},{y} q15,-10 30,0 q15,10 30,0", sw=4, stroke="#8CC8F0")
    sand = f"M0,{shore} Q{vw * 0.3},{shore - 30} {vw * 0.55},{shore + 6} Q{vw * 0.8},{shore + 30} {vw},{shore - 10} L{vw},{vh} L0,{vh} Z"
    s += path(sand, "#F3D9A4", 0)
    s += path(f"M0,{shore} Q{vw * 0.3},{shore - 30} {vw * 0.55},{shore + 6} Q{vw * 0.8},{shore + 30} {vw},{shore - 10}",
              sw=10, stroke=WHITE)
    rnd = random.Random(3)
    for _ in range(140):
        x, y = rnd.uniform(0, vw), rnd.uniform(shore + 30, vh)
        s += circle(x, y, rnd.uniform(2, 4), "#DDBE80", 0)
    # palm tree at the left
    px, py = 230, vh - 40
    trunk = path(f"M{px - 18},{py} Q{px - 30},{py - 220} {px + 40},{py - 420} L{px + 70},{py - 410} "
                 f"Q{px + 10},{py - 220} {px + 22},{py} Z", "#B07232", 7)
    for k in range(8):
        y = py - 40 - k * 46
        trunk += path(f"M{px - 22 + k * 4.5},{y} q24,10 44,0", sw=5, stroke="#8E5A22")
    top = (px + 55, py - 420)
    leaves = ""
    for ang, ln in ((-160, 230), (-120, 200), (-60, 210), (-20, 240), (20, 200), (160, 190)):
        a = math.radians(ang)
        ex, ey = top[0] + ln * math.cos(a), top[1] + ln * math.sin(a) + 60
        mx, my = top[0] + ln * 0.5 * math.cos(a), top[1] + ln * 0.5 * math.sin(a) - 40
        leaves += path(f"M{top[0]},{top[1]} Q{mx},{my - 30} {ex},{ey} Q{mx},{my + 30} {top[0]},{top[1]} Z",
                       "#3FA34D", 7)
    coconuts = circle(top[0] - 14, top[1] + 18, 18, "#6B3F1F", 5) + circle(top[0] + 16, top[1] + 22, 18, "#6B3F1F", 5)
    s += trunk + leaves + coconuts
    # parasol and towel at the right
    ux, uy = vw - 330, vh - 120
    s += rect(ux - 180, uy + 20, 230, 70, "#E5403A", 6, rx=10) + rect(ux - 180, uy + 42, 230, 18, WHITE, 0)
    s += line(ux, uy + 40, ux + 30, uy - 280, 12, INK) + line(ux, uy + 40, ux + 30, uy - 280, 6, WHITE)
    canopy = f"M{ux - 190},{uy - 190} Q{ux + 30},{uy - 420} {ux + 250},{uy - 170} Z"
    s += path(canopy, "#F7C948", 7)
    s += path(f"M{ux + 30},{uy - 296} Q{ux - 10},{uy - 220} {ux - 40},{uy - 183}", sw=6) + \
        path(f"M{ux + 30},{uy - 296} Q{ux + 70},{uy - 220} {ux + 100},{uy - 178}", sw=6)
    s += path(f"M{ux - 40},{uy - 183} Q{ux + 30},{uy - 300} {ux + 100},{uy - 178} Z", "#E5403A", 6)
    # gulls
    for gx, gy in ((700, 140), (760, 110), (1100, 230)):
        s += path(f"M{gx - 24},{gy} q12,-14 24,0 q12,-14 24,0", sw=5)
    # a crab on the sand
    s += _crab(1080, vh - 70)
    return document(vw, vh, s, defs)


def _crab(cx, cy):
    s = ""
    for side in (-1, 1):
        for k in range(3):
            s += path(f"M{cx + side * 30},{cy + 4 + k * 8} q{side * 20},{-6} {side * 30},{12}", sw=5)
        s += path(f"M{cx + side * 34},{cy - 14} q{side * 14},{-26} {side * 30},{-30}", sw=6)
        s += circle(cx + side * 64, cy - 46, 14, "#E5403A", 5)
    s += ellipse(cx, cy, 40, 26, "#E5403A", 6)
    s += line(cx - 10, cy - 24, cx - 12, cy - 40, 4) + line(cx + 10, cy - 24, cx + 12, cy - 40, 4)
    s += circle(cx - 12, cy - 42, 6, WHITE, 3) + circle(cx + 12, cy - 42, 6, WHITE, 3)
    s += path(f"M{cx - 10},{cy + 4} q10,8 20,0", sw=4)
    return s


def _cloud(cx, cy, r, outline=True, fill=WHITE):
    parts = [(-1.1, 0.25, 0.6), (-0.45, -0.15, 0.8), (0.35, -0.3, 0.9), (1.05, 0.15, 0.65), (0, 0.3, 0.7)]
    s = ""
    if outline:
        for dx, dy, rr in parts:
            s += circle(cx + dx * r, cy + dy * r, rr * r, "#9CC8EA", 10, "#9CC8EA")
    for dx, dy, rr in parts:
        s += circle(cx + dx * r, cy + dy * r, rr * r, fill, 0)
    s += rect(cx - 1.1 * r, cy + 0.1 * r, 2.2 * r, 0.55 * r, fill, 0, rx=0.27 * r)
    return s


def clouds(vw=1920, vh=819):
    defs = linear_gradient("sky", [(0, "#4F9AD8"), (1, "#CDEBFA")])
    s = rect(0, 0, vw, vh, "url(#sky)", 0)
    for cx, cy, r in ((220, 140, 90), (760, 90, 70), (1300, 160, 110), (1720, 110, 80), (480, 420, 100),
                      (1100, 470, 80), (1650, 430, 95), (200, 640, 70), (900, 700, 60), (1450, 690, 85)):
        s += _cloud(cx, cy, r)
    # telephone line: two poles with wires along the bottom
    for x in (110, 1810):
        s += rect(x - 10, vh - 270, 20, 270, "#8E5A22", 5) + rect(x - 60, vh - 250, 120, 14, "#8E5A22", 5)
        for d in (-44, 0, 44):
            s += rect(x + d - 5, vh - 266, 10, 16, WHITE, 3, rx=3)
    for d in (-44, 0, 44):
        s += path(f"M{110 + d},{vh - 262} Q960,{vh - 150} {1810 + d},{vh - 262}", sw=4, stroke="#2B2F36")
    for bx in (600, 640, 1290):
        s += _small_bird(bx, _wire_y(bx, vh) - 12)
    return document(vw, vh, s, defs)


def _wire_y(x, vh):
    # y of the middle wire at x (quadratic Bezier from 110 to 1810 with control at 960)
    t = (x - 110) / 1700
    return (1 - t) ** 2 * (vh - 262) + 2 * (1 - t) * t * (vh - 150) + t * t * (vh - 262)


def _small_bird(x, y):
    return (ellipse(x, y, 16, 13, "#2E86DE", 4) + circle(x - 12, y - 10, 9, "#2E86DE", 4)
            + poly([(x - 21, y - 11), (x - 30, y - 8), (x - 21, y - 6)], "#F39C12", 2) + circle(x - 14, y - 12, 2, INK, 0)
            + path(f"M{x + 14},{y - 2} l14,-6", sw=5))


def stars(vw=1280, vh=720):
    defs = linear_gradient("night", [(0, "#0C1E36"), (1, BG)])
    s = rect(0, 0, vw, vh, "url(#night)", 0)
    rnd = random.Random(11)
    for _ in range(260):
        s += circle(rnd.uniform(0, vw), rnd.uniform(0, vh), rnd.uniform(0.8, 2.4), WHITE, 0,
                    fill_opacity=f"{rnd.uniform(0.4, 1):.2f}")
    for _ in range(14):
        x, y, r = rnd.uniform(40, vw - 40), rnd.uniform(40, vh - 40), rnd.uniform(10, 24)
        pts = [(x + (r if i % 2 == 0 else r * 0.42) * math.cos(math.radians(-90 + i * 36)),
                y + (r if i % 2 == 0 else r * 0.42) * math.sin(math.radians(-90 + i * 36))) for i in range(10)]
        s += poly(pts, "#F2C14E", 3)
    s += circle(vw * 0.82, vh * 0.22, 70, "#FFF1B8", 0) + circle(vw * 0.82 + 34, vh * 0.22 - 16, 64, "#10243F", 0)
    return document(vw, vh, s, defs)


def background(vw=1280, vh=720):
    s = rect(0, 0, vw, vh, BG, 0)
    rnd = random.Random(5)
    tone = "#24507D"
    for _ in range(12):
        x, y = rnd.uniform(0, vw), rnd.uniform(0, vh)
        kind = rnd.randrange(3)
        if kind == 0:
            s += circle(x, y, 46, "none", 12, tone) + line(x + 34, y + 34, x + 80, y + 80, 16, tone)
        elif kind == 1:
            for k in range(5):
                s += ellipse(x, y, 10 + k * 9, 14 + k * 10, "none", 6, tone)
        else:
            s += text(x, y, "?", 120, tone)
    return document(vw, vh, s)
