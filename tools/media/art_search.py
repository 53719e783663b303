"""The picture-search items: eleven categories of four clearly different
things of one kind, drawn on a 256 x 256 view like the memo items.

Categories: Hut (hats), Schuh (shoes), Hemd (shirts), Tasche (bags),
Koffer (suitcases), LKW (trucks), Schluessel (keys), Tuch (cloths),
Mann (men), Abdruck (prints) and S (Sonnenbrillen, sunglasses).
Each drawing function returns (body, defs)."""

import math

from svg import (INK, WHITE, circle, ellipse, group, line, path, poly, polyline, rect)

W = 7
GOLD = "#F2C14E"
BROWN = "#8E5A22"


def clip(cid, shape, content):
    """content clipped to shape; returns (svg, defs)."""
    return f'<g clip-path="url(#{cid})">{content}</g>', f'<clipPath id="{cid}">{shape}</clipPath>'


def filled(shape_fn, fill, content_fn=None, cid="c"):
    """Draw a shape filled, with a clipped pattern, and its outline on top."""
    body = shape_fn(fill, 0)
    defs = ""
    if content_fn:
        c, defs = clip(cid, shape_fn("#000", 0), content_fn())
        body += c
    body += shape_fn("none", W)
    return body, defs


# ---------------------------------------------------------------- hats

def hut_1():  # top hat
    brim = path("M22,180 Q24,160 128,160 Q232,160 234,180 Q232,200 128,200 Q24,200 22,180 Z", "#2B2F36", W)
    crown = path("M80,50 L176,50 L170,176 L86,176 Z", "#2B2F36", W)
    top = ellipse(128, 50, 48, 12, "#3C424B", W)
    band = path("M84,140 L172,140 L171,164 L85,164 Z", "#D9463E", 5)
    shine = line(98, 66, 100, 130, 6, "#59616C")
    return brim + crown + band + top + shine, ""


def hut_2():  # bowler
    brim = path("M24,176 Q40,150 128,152 Q216,150 232,176 Q214,170 200,174 Q128,194 56,174 Q42,170 24,176 Z",
                "#6B4A2E", W)
    dome = path("M62,170 Q60,66 128,62 Q196,66 194,170 Q128,186 62,170 Z", "#7B5637", W)
    band = path("M64,140 Q128,152 192,140 L194,166 Q128,182 62,166 Z", "#2B2F36", 5)
    shine = path("M88,96 Q100,76 122,72", sw=7, stroke="#A07A56")
    return dome + band + brim + shine, ""


def hut_3():  # cowboy hat
    crown = path("M70,160 Q64,84 96,66 Q112,60 128,80 Q144,60 160,66 Q192,84 186,160 Z", "#C8934C", W)
    dent = path("M128,82 Q126,110 128,140", sw=5, stroke="#9E6E30")
    band = path("M68,136 Q128,148 188,136 L187,158 Q128,170 69,158 Z", "#6B3F1F", 5)
    brim = path("M12,116 Q28,186 128,186 Q228,186 244,116 Q212,160 128,160 Q44,160 12,116 Z", "#D9A45E", W)
    star = poly([(128 + 9 * math.cos(math.radians(-90 + i * 36)) * (1 if i % 2 == 0 else 0.45),
                  148 + 9 * math.sin(math.radians(-90 + i * 36)) * (1 if i % 2 == 0 else 0.45))
                 for i in range(10)], GOLD, 3)
    return crown + dent + band + star + brim, ""


def hut_4():  # straw sun hat with ribbon and flower
    brim_shape = lambda f, sw: ellipse(128, 164, 112, 40, f, sw)
    straw = "".join(ellipse(128, 164, 112 - k * 16, 40 - k * 5.7, "none", 2.5, "#D8A93A") for k in range(1, 6))
    brim, d1 = filled(brim_shape, "#F6D77A", lambda: straw, "b")
    crown = path("M72,162 Q70,88 128,86 Q186,88 184,162 Q128,178 72,162 Z", "#F3CE62", W)
    ribbon = path("M72,140 Q128,154 184,140 L185,160 Q128,176 71,160 Z", "#2E86DE", 5)
    tails = path("M170,156 L196,196 L182,198 Z", "#2E86DE", 5) + path("M160,158 L172,204 L158,202 Z", "#2E86DE", 5)
    flower = "".join(circle(86 + 10 * math.cos(a), 148 + 10 * math.sin(a), 8, "#F07C8C", 3)
                     for a in [i * math.pi * 2 / 5 for i in range(5)]) + circle(86, 148, 6, GOLD, 3)
    return brim + crown + ribbon + tails + flower, d1


# ---------------------------------------------------------------- shoes

def schuh_1():  # sneaker
    sole = path("M22,172 L232,172 Q236,196 212,198 L36,198 Q18,196 22,172 Z", WHITE, W)
    upper = path("M28,172 Q20,140 44,128 Q90,118 118,96 L128,70 L192,64 Q212,64 214,90 L222,172 Z",
                 "#2E86DE", W)
    toe = path("M28,172 Q22,140 46,130 Q70,126 84,140 Q80,164 84,172 Z", WHITE, 5)
    stripes = path("M128,96 L168,150", sw=9, stroke=WHITE) + path("M150,84 L188,140", sw=9, stroke=WHITE)
    laces = "".join(line(96 + i * 10, 112 - i * 10, 112 + i * 10, 122 - i * 10, 4, WHITE) for i in range(3))
    collar = path("M128,70 Q160,84 192,64", sw=6, stroke=INK)
    tread = "".join(line(40 + i * 18, 190, 48 + i * 18, 190, 4, "#9AA8B6") for i in range(10))
    return sole + upper + toe + stripes + laces + collar + tread, ""


def schuh_2():  # high heel
    body = path("M20,186 Q18,168 40,164 Q92,160 130,120 Q160,90 196,70 Q226,60 232,84 L236,110 "
                "Q214,112 206,124 L196,206 L182,206 L184,130 Q150,150 120,186 Z", "#D9463E", W)
    inner = path("M120,184 Q150,152 182,132 Q196,104 226,100", sw=5, stroke="#9E2A24")
    sole = path("M20,186 L120,186 L116,196 L26,196 Z", "#7A1F1A", 5)
    bow = path("M44,160 L36,146 L52,150 Z", "#F07C8C", 4) + path("M52,156 L66,146 L62,162 Z", "#F07C8C", 4)
    return body + inner + sole + bow, ""


def schuh_3():  # boot
    boot = path("M106,30 L182,30 L186,150 Q230,164 232,196 L232,210 L36,210 L36,190 Q40,166 90,160 "
                "L104,150 Z", "#8E5A22", W)
    sole = rect(32, 204, 204, 14, "#4A2E14", 5, rx=4)
    heel = rect(176, 196, 56, 22, "#4A2E14", 5, rx=3)
    cuff = rect(100, 26, 88, 26, "#B07232", W, rx=6)
    seam = path("M104,150 Q140,158 186,150", sw=4, stroke="#5E3A16")
    pull = path("M160,26 Q168,6 176,26", sw=5)
    return boot + sole + heel + cuff + seam + pull, ""


def schuh_4():  # brown leather lace-up shoe
    sole = path("M16,178 L236,178 L236,192 Q236,198 228,198 L26,198 Q14,196 16,178 Z", "#3A2616", 5)
    upper = path("M18,180 Q12,148 48,140 Q92,134 118,112 Q132,100 150,98 L206,94 Q230,94 232,124 "
                 "L236,180 Z", "#8B4A22", W)
    toe_cap = path("M22,176 Q18,150 50,144 Q68,142 76,152 Q78,168 72,178", sw=4, stroke="#5E2E12")
    heel_cap = path("M200,98 Q204,140 236,150", sw=4, stroke="#5E2E12")
    opening = path("M150,98 Q180,112 206,94", "#3A2616", 5)
    laces = "".join(line(112 + i * 12, 128 - i * 8, 126 + i * 12, 134 - i * 8, 5, "#F3E6C4") for i in range(3))
    shine = path("M36,156 Q50,150 62,152", sw=5, stroke="#C27A48")
    return upper + toe_cap + heel_cap + opening + laces + shine + sole, ""


# ---------------------------------------------------------------- shirts

LONG = ("M104,36 Q128,52 152,36 L190,50 Q208,70 216,130 L228,210 L198,214 L186,124 L184,226 "
        "L72,226 L70,124 L58,214 L28,210 L40,130 Q48,70 66,50 Z")
SHORT = ("M104,36 Q128,52 152,36 L190,50 L228,96 L200,122 L184,106 L184,226 L72,226 L72,106 "
         "L56,122 L28,96 L66,50 Z")


def _collar(fill):
    return (path("M104,36 L128,66 L110,80 L94,44 Z", fill, 5)
            + path("M152,36 L128,66 L146,80 L162,44 Z", fill, 5))


def _buttons(col=INK, r=4, x=128):
    return line(x, 70, x, 224, 3, "#00000033") + "".join(circle(x, 92 + i * 30, r, col, 0) for i in range(5))


def hemd_1():  # light blue business shirt with tie
    shape = lambda f, sw: path(LONG, f, sw)
    body, d = filled(shape, "#A9D3F5")
    tie = path("M122,66 L134,66 L138,78 L130,84 L142,170 L128,190 L114,170 L126,84 L118,78 Z", "#D9463E", 5)
    pocket = rect(146, 100, 24, 26, "none", 4, rx=2)
    cuffs = rect(28, 200, 30, 14, WHITE, 4, rx=2) + rect(198, 200, 30, 14, WHITE, 4, rx=2)
    return body + pocket + _collar(WHITE) + tie + cuffs, d


def hemd_2():  # red checked flannel
    shape = lambda f, sw: path(LONG, f, sw)

    def checks():
        s = ""
        for k in range(0, 260, 32):
            s += rect(k, 0, 12, 256, "#7A1F1A", 0, opacity=0.55) + rect(0, k, 256, 12, "#7A1F1A", 0, opacity=0.55)
            s += line(k + 22, 0, k + 22, 256, 2, "#F3E6C4") + line(0, k + 22, 256, k + 22, 2, "#F3E6C4")
        return s
    body, d = filled(shape, "#D9463E", checks)
    return body + _collar("#D9463E") + _buttons("#F3E6C4"), d


def hemd_3():  # Hawaii shirt
    shape = lambda f, sw: path(SHORT, f, sw)

    def flowers():
        s = ""
        spots = [(60, 80), (150, 70), (100, 130), (180, 140), (70, 190), (140, 200), (210, 100), (40, 120),
                 (200, 200), (120, 170)]
        for i, (x, y) in enumerate(spots):
            col = "#F07C8C" if i % 2 else WHITE
            for a in range(5):
                ang = a * 2 * math.pi / 5 + i
                s += ellipse(x + 9 * math.cos(ang), y + 9 * math.sin(ang), 7, 7, col, 0)
            s += circle(x, y, 5, "#D9463E", 0)
            s += ellipse(x + 18, y + 10, 10, 4, "#3FA34D", 0, transform=f"rotate(30 {x + 18} {y + 10})")
        return s
    body, d = filled(shape, "#F7C948", flowers)
    return body + _collar("#F7C948") + _buttons(WHITE, 4), d


def hemd_4():  # white shirt with blue stripes, short sleeves
    shape = lambda f, sw: path(SHORT, f, sw)
    stripes = lambda: "".join(rect(k, 0, 8, 256, "#2E86DE", 0) for k in range(4, 256, 22))
    body, d = filled(shape, WHITE, stripes)
    return body + _collar("#1F6FC4") + _buttons(INK, 4) + rect(146, 96, 26, 28, WHITE, 4, rx=3), d


# ---------------------------------------------------------------- bags

def tasche_1():  # handbag
    handle = path("M84,104 Q84,40 128,40 Q172,40 172,104", sw=14) + \
        path("M84,104 Q84,40 128,40 Q172,40 172,104", sw=7, stroke="#B03A30")
    body = path("M52,100 L204,100 L226,214 Q226,222 218,222 L38,222 Q30,222 30,214 Z", "#D9463E", W)
    flap = path("M50,100 L206,100 L198,148 Q128,168 58,148 Z", "#B03A30", W)
    clasp = rect(116, 140, 24, 18, GOLD, 5, rx=4)
    return handle + body + flap + clasp, ""


def tasche_2():  # backpack
    loop = path("M108,46 Q128,22 148,46", sw=8)
    body = path("M62,74 Q62,44 128,44 Q194,44 194,74 L198,214 Q198,226 186,226 L70,226 Q58,226 58,214 Z",
                "#3FA34D", W)
    flap = path("M62,74 Q62,44 128,44 Q194,44 194,74 L194,110 Q128,126 62,110 Z", "#2E7D3A", W)
    pocket = rect(84, 146, 88, 64, "#2E7D3A", W, rx=14)
    zip_ = line(96, 162, 160, 162, 4, GOLD)
    buckles = rect(92, 104, 14, 18, GOLD, 4, rx=2) + rect(150, 104, 14, 18, GOLD, 4, rx=2)
    return loop + body + flap + pocket + zip_ + buckles, ""


def tasche_3():  # shopping tote with vegetables
    handles = path("M82,96 Q82,28 112,28 Q130,28 130,96", sw=8) + path("M126,96 Q126,28 156,28 Q174,28 174,96",
                                                                         sw=8)
    bread = path("M80,100 L120,20 Q130,14 132,26 L104,102 Z", "#E0A54A", 5) + \
        line(108, 44, 118, 50, 3) + line(100, 60, 110, 66, 3)
    leek = rect(146, 36, 16, 70, "#F3F0DC", 5, rx=6) + path("M146,40 L136,6 L154,30 L166,4 L162,40 Z", "#3FA34D", 5)
    body = path("M56,96 L200,96 L214,226 L42,226 Z", "#E8D8B0", W)
    print_ = circle(128, 160, 22, "#D9463E", 0) + "".join(
        ellipse(128 + 22 * math.cos(a), 160 + 22 * math.sin(a), 10, 10, "#F07C8C", 0)
        for a in [i * math.pi / 3 for i in range(6)]) + circle(128, 160, 10, GOLD, 0)
    # the bread and the leek stick out of the top: shrunk and lowered to keep the other items' margin
    return group(bread + leek + handles + body + print_,
                 transform="translate(128 128) scale(0.88) translate(-128 -118)"), ""


def tasche_4():  # sports duffel bag
    strap = path("M52,110 Q128,10 204,110", sw=9)
    body = path("M40,110 L216,110 Q240,110 240,160 Q240,210 216,210 L40,210 Q16,210 16,160 Q16,110 40,110 Z",
                "#2E86DE", W)
    stripe = rect(16, 170, 224, 16, WHITE, 0) + line(18, 170, 238, 170, 4) + line(18, 186, 238, 186, 4)
    ends = ellipse(40, 160, 16, 44, "#1F6FC4", W) + ellipse(216, 160, 16, 44, "#1F6FC4", W)
    zip_ = line(60, 124, 196, 124, 4, GOLD) + rect(150, 118, 10, 16, GOLD, 3)
    handles = path("M100,112 Q128,84 156,112", sw=9, stroke="#1F6FC4") + path("M100,112 Q128,84 156,112", sw=3)
    return strap + body + stripe + ends + zip_ + handles, ""


# ---------------------------------------------------------------- suitcases

def koffer_1():  # blue trolley
    handle = rect(104, 16, 48, 12, "#5B6B7C", 5, rx=5) + rect(110, 24, 8, 40, "#9AA8B6", 4) + \
        rect(138, 24, 8, 40, "#9AA8B6", 4)
    body = rect(62, 60, 132, 160, "#2E86DE", W, rx=18)
    ridges = "".join(line(x, 76, x, 204, 6, "#1F6FC4") for x in (92, 128, 164))
    wheels = circle(84, 228, 11, "#2B2F36", 5) + circle(172, 228, 11, "#2B2F36", 5)
    return handle + wheels + body + ridges, ""


def koffer_2():  # old leather suitcase with straps and stickers
    handle = path("M104,76 Q104,50 128,50 Q152,50 152,76", sw=10)
    body = rect(26, 76, 204, 136, "#A0642C", W, rx=14)
    straps = rect(66, 76, 18, 136, "#5E3A16", 5) + rect(172, 76, 18, 136, "#5E3A16", 5)
    buckles = rect(62, 136, 26, 18, GOLD, 4, rx=2) + rect(168, 136, 26, 18, GOLD, 4, rx=2)
    sticker1 = circle(128, 118, 22, "#F7C948", 4) + circle(128, 118, 10, "#D9463E", 0)
    sticker2 = rect(102, 158, 48, 30, WHITE, 4, rx=4, transform="rotate(-10 126 173)") + \
        line(108, 170, 142, 164, 4, "#2E86DE") + line(110, 180, 136, 176, 4, "#2E86DE")
    corners = "".join(path(d, INK, 0) for d in ("M26,96 L26,90 Q26,76 40,76 L46,76 Z",
                                                "M230,96 L230,90 Q230,76 216,76 L210,76 Z",
                                                "M26,192 L26,198 Q26,212 40,212 L46,212 Z",
                                                "M230,192 L230,198 Q230,212 216,212 L210,212 Z"))
    return handle + body + straps + buckles + sticker1 + sticker2 + corners, ""


def koffer_3():  # black attache case
    handle = path("M100,98 Q100,70 128,70 Q156,70 156,98", sw=10)
    body = rect(20, 98, 216, 112, "#2B2F36", W, rx=10)
    seam = line(26, 128, 230, 128, 4, "#59616C")
    locks = rect(52, 118, 28, 22, GOLD, 4, rx=3) + rect(176, 118, 28, 22, GOLD, 4, rx=3)
    dials = "".join(rect(92 + i * 16, 120, 12, 18, "#C9D3DD", 3, rx=2) for i in range(5))
    return handle + body + seam + locks + dials, ""


def koffer_4():  # aluminium case
    handle = path("M100,74 Q100,48 128,48 Q156,48 156,74", sw=10)
    body = rect(24, 74, 208, 146, "#C9D3DD", W, rx=12)
    ridges = "".join(line(30, y, 226, y, 5, "#9AA8B6") for y in range(96, 214, 14))
    band = rect(24, 136, 208, 14, "#8A96A3", 5)
    corners = "".join(rect(x, y, 26, 26, "#5B6B7C", 5, rx=6)
                      for x, y in ((20, 70), (210, 70), (20, 198), (210, 198)))
    locks = rect(60, 130, 22, 26, "#5B6B7C", 4, rx=3) + rect(174, 130, 22, 26, "#5B6B7C", 4, rx=3)
    return handle + body + ridges + band + corners + locks, ""


# ---------------------------------------------------------------- trucks (facing left)

def _lorry(body):
    """The lorries are drawn on the full width; shrunk to keep the margin of the other items."""
    return group(body, transform="translate(128 136) scale(0.9) translate(-128 -136)"), ""


def _wheels(xs, y=196, r=20):
    return "".join(circle(x, y, r, "#2B2F36", W) + circle(x, y, 8, "#C9D3DD", 4) for x in xs)


def _cab(col, x0=14):
    cab = path(f"M{x0},196 L{x0},128 Q{x0},100 {x0 + 18},96 L{x0 + 60},92 L{x0 + 72},196 Z", col, W)
    win = path(f"M{x0 + 14},132 L{x0 + 18},108 L{x0 + 54},104 L{x0 + 58},132 Z", "#BFE6FA", 5)
    lamp = rect(x0 - 2, 168, 12, 12, "#FFE066", 4, rx=2)
    return cab + win + lamp


def lkw_1():  # box truck
    chassis = rect(14, 184, 228, 14, "#4A4F57", 5)
    box = rect(92, 58, 150, 130, WHITE, W, rx=6)
    logo = rect(120, 96, 94, 40, "#2E86DE", 0, rx=6) + path("M132,116 L150,104 L150,128 Z", WHITE, 0) + \
        rect(154, 110, 44, 12, WHITE, 0, rx=3)
    return _lorry(chassis + box + logo + _cab("#2E86DE") + _wheels((50, 132, 210)))


def lkw_2():  # tanker
    chassis = rect(14, 184, 228, 14, "#4A4F57", 5)
    tank = rect(92, 90, 152, 92, "#C9D3DD", W, rx=46)
    bands = line(136, 92, 136, 180, 5, "#8A96A3") + line(200, 92, 200, 180, 5, "#8A96A3")
    shine = line(108, 110, 226, 110, 6, WHITE)
    hatch = rect(156, 78, 26, 14, "#8A96A3", 5, rx=3)
    sign = rect(150, 134, 40, 26, "#F39C12", 4, rx=2)
    return _lorry(chassis + hatch + tank + bands + shine + sign + _cab("#D9463E") + _wheels((50, 150, 214)))


def lkw_3():  # dump truck
    chassis = rect(14, 184, 228, 14, "#4A4F57", 5)
    gravel = path("M110,92 Q140,48 170,70 Q200,40 234,84 Z", "#B08968", 5)
    bed = path("M96,90 L244,70 L244,176 L104,182 Z", "#F7C948", W)
    ribs = line(146, 84, 148, 178, 5, "#D4A52C") + line(196, 78, 198, 176, 5, "#D4A52C")
    piston = line(110, 182, 132, 150, 8, "#8A96A3")
    return _lorry(chassis + gravel + bed + ribs + piston + _cab("#F39C12") + _wheels((50, 150, 210)))


def lkw_4():  # timber lorry: green cab, flat bed with a stack of logs between stakes
    chassis = rect(14, 184, 228, 14, "#4A4F57", 5)
    bed = rect(88, 160, 156, 16, "#6B4A2E", W, rx=3)
    stakes = "".join(rect(x, 70, 12, 94, "#8A96A3", 5, rx=3) for x in (96, 200))
    logs = ""
    for y, x0, x1 in ((136, 100, 234), (112, 104, 228), (88, 112, 222)):
        logs += rect(x0, y - 11, x1 - x0, 24, "#9C6B3A", 5, rx=11)
        logs += line(x0 + 24, y + 1, x1 - 40, y + 1, 3, "#7A4E24")
        logs += ellipse(x1, y + 1, 9, 12, "#F0CF96", 5) + circle(x1, y + 1, 4, "none", 3, "#C8934C")
    chain = line(160, 74, 160, 162, 4, "#4A4F57")
    return _lorry(chassis + bed + logs + stakes + chain + _cab("#3FA34D") + _wheels((50, 150, 214)))


# ---------------------------------------------------------------- keys

def schluessel_1():  # antique brass key, clover bow
    g = ""
    for cx, cy in ((60, 70), (88, 48), (88, 92)):
        g += circle(cx, cy, 26, GOLD, W)
    g += circle(76, 70, 26, GOLD, 0)
    g += circle(80, 70, 10, ITEM_HOLE, 5)
    shaft = rect(100, 62, 130, 18, GOLD, W, rx=6)
    collar = rect(112, 56, 10, 30, "#D4A52C", 5, rx=3)
    bit = path("M190,80 L190,120 L206,120 L206,104 L218,104 L218,80 Z", GOLD, W)
    return group(g + shaft + collar + bit, transform="translate(0,40) rotate(20 128 90)"), ""


ITEM_HOLE = "#DCE8F4"  # the halo behind the items shows through key holes


def schluessel_2():  # silver cylinder key, round head
    head = circle(74, 128, 54, "#C9D3DD", W) + circle(52, 128, 14, ITEM_HOLE, 5)
    shine = path("M40,100 Q54,84 78,82", sw=6, stroke=WHITE)
    blade = path("M124,110 L238,110 L238,130 L228,138 L218,130 L208,142 L196,130 L184,144 L172,130 L160,140 "
                 "L148,130 L124,130 Z", "#C9D3DD", W)
    groove = line(130, 120, 226, 120, 3, "#8A96A3")
    return blade + head + shine + groove, ""


def schluessel_3():  # car key with remote
    fob = rect(24, 72, 98, 122, "#2B2F36", W, rx=30)
    buttons = (circle(73, 104, 13, "#59616C", 4) + circle(73, 142, 13, "#59616C", 4)
               + path("M66,108 L73,98 L80,108 Z", WHITE, 0) + rect(67, 137, 12, 10, WHITE, 0, rx=2))
    led = circle(73, 174, 5, "#D9463E", 0)
    ring = circle(40, 62, 18, "none", 6, "#8A96A3")
    blade = path("M120,122 L232,122 L236,140 L120,144 Z", "#C9D3DD", W)
    cut = polyline([(140, 132), (160, 128), (180, 136), (200, 128), (222, 132)], 3, "#8A96A3")
    return ring + blade + cut + fob + buttons + led, ""


def schluessel_4():  # key with blue rubber head and ring
    ring = circle(40, 128, 28, "none", 7, "#8A96A3")
    head = rect(56, 88, 76, 80, "#2E86DE", W, rx=18)
    hole = circle(76, 128, 10, ITEM_HOLE, 5)
    grip = "".join(line(104, 106 + i * 11, 118, 106 + i * 11, 4, "#1F6FC4") for i in range(6))
    blade = path("M130,116 L234,116 L234,128 L222,140 L210,128 L198,140 L186,128 L174,142 L160,128 L130,128 Z",
                 "#F2C14E", W)
    return ring + blade + head + hole + grip, ""


# ---------------------------------------------------------------- cloths

def tuch_1():  # knitted winter scarf, looped and knotted, striped ends with fringe
    wool, dark, stripe = "#8E5BC4", "#6E3FA3", "#F7C948"
    back = path("M62,78 Q62,38 128,38 Q194,38 194,78 Q194,112 152,116 L104,116 Q62,112 62,78 Z "
                "M88,80 Q88,60 128,60 Q168,60 168,80 Q168,94 128,96 Q88,94 88,80 Z",
                dark, W, fill_rule="evenodd")
    ribs = "".join(path(f"M{x},{y0} Q{x + 2},{y0 + 10} {x},{y0 + 20}", sw=3, stroke="#5A318A")
                   for x, y0 in ((76, 66), (100, 44), (128, 40), (156, 44), (180, 66)))

    def stripes():
        return "".join(rect(0, y, 256, 10, stripe, 0) for y in (150, 170, 190))

    tail_2 = lambda f, sw: path("M132,108 L168,100 Q186,142 196,180 L158,190 Q150,146 132,108 Z", f, sw)
    tail_1 = lambda f, sw: path("M100,110 L144,110 Q146,156 140,204 L96,204 Q104,156 100,110 Z", f, sw)
    t2, d2 = filled(tail_2, wool, stripes, "t2")
    t1, d1 = filled(tail_1, wool, stripes, "t1")
    fringe = "".join(line(99 + i * 8, 206, 98 + i * 8, 224, 4, stripe) for i in range(6))
    fringe += "".join(line(160 + i * 7.4, 190 - i * 2, 163 + i * 7.4, 208 - i * 2, 4, stripe) for i in range(6))
    knot = path("M96,96 Q96,86 112,86 L146,86 Q160,86 160,98 Q162,122 144,124 L112,124 Q94,122 96,96 Z", wool, W)
    knot_folds = path("M112,96 Q128,104 146,96", sw=4, stroke=dark) + path("M112,112 Q128,118 144,110", sw=4,
                                                                           stroke=dark)
    return back + ribs + fringe + t2 + t1 + knot + knot_folds, d2 + d1


def tuch_2():  # striped towel on a rail
    rail = line(30, 40, 226, 40, 10, "#8A96A3") + circle(30, 40, 9, "#5B6B7C", 5) + circle(226, 40, 9, "#5B6B7C", 5)
    shape = lambda f, sw: path("M60,36 L196,36 L196,216 L60,216 Z", f, sw)

    def stripes():
        return rect(0, 150, 256, 16, "#3FA34D", 0) + rect(0, 176, 256, 8, "#3FA34D", 0) + \
            rect(0, 70, 256, 8, "#3FA34D", 0)
    body, d = filled(shape, "#BDE8C4", stripes)
    front = path("M60,36 Q58,60 76,60 L180,60 Q198,60 196,36", "#9ED8A8", 5)
    fringe = "".join(line(66 + i * 9, 218, 66 + i * 9, 234, 4, "#3FA34D") for i in range(15))
    return rail + fringe + body + front, d


def tuch_3():  # triangular red neckerchief with dots, knotted
    shape = lambda f, sw: path("M24,60 L232,60 L128,212 Z", f, sw)

    def dots():
        return "".join(circle(x, y, 6, WHITE, 0) for x in range(30, 240, 28) for y in range(66, 220, 28)
                       if (x // 28 + y // 28) % 2 == 0)
    body, d = filled(shape, "#D9463E", dots)
    knot = circle(128, 58, 16, "#B03A30", W)
    ends = path("M116,50 Q90,20 70,30 Q86,44 112,62 Z", "#D9463E", 5) + \
        path("M140,50 Q166,20 186,30 Q170,44 144,62 Z", "#D9463E", 5)
    return ends + body + knot, d


def tuch_4():  # blue checked tea towel folded over a washing line, held by two pegs
    rope = path("M18,62 Q128,78 238,62", sw=5, stroke="#8A96A3")

    def checks():
        s = ""
        for k in range(0, 260, 26):
            s += rect(k, 0, 13, 256, "#2E86DE", 0, opacity=0.5) + rect(0, k, 256, 13, "#2E86DE", 0, opacity=0.5)
        return s

    back_shape = lambda f, sw: path("M54,70 Q128,84 202,70 L206,202 Q187,212 167,204 Q147,214 128,204 "
                                    "Q109,214 89,204 Q69,212 50,202 Z", f, sw)
    front_shape = lambda f, sw: path("M54,70 Q128,84 202,70 L204,150 Q186,162 166,154 Q146,166 128,156 "
                                     "Q110,166 90,154 Q70,162 52,150 Z", f, sw)
    back, d1 = filled(back_shape, "#D6E4F2", checks, "tb")
    front, d2 = filled(front_shape, WHITE, checks, "tf")
    folds = path("M96,84 Q92,110 96,142", sw=3, stroke="#9AB8D8") + path("M160,84 Q164,110 160,142", sw=3,
                                                                         stroke="#9AB8D8")
    pegs = "".join(rect(x - 7, 52, 14, 40, "#D9A45E", 5, rx=4) + line(x, 58, x, 86, 3, "#9E6E30")
                   for x in (74, 182))
    return rope + back + front + folds + pegs, d1 + d2


# ---------------------------------------------------------------- men (head and shoulders)

def _face(skin, eye_y=112):
    face = ellipse(128, 116, 50, 58, skin, W)
    ears = ellipse(78, 120, 10, 15, skin, W) + ellipse(178, 120, 10, 15, skin, W)
    eyes = circle(110, eye_y, 6, INK, 0) + circle(146, eye_y, 6, INK, 0)
    nose = path("M128,118 Q136,134 126,138", sw=5)
    return ears + face + eyes + nose


def _shoulders(col, collar=None):
    s = path("M28,256 Q30,186 96,174 L160,174 Q226,186 228,256 Z", col, W)
    neck = path("M106,160 L150,160 L152,182 Q128,196 104,182 Z", "#E0AC8A", 5)
    return s + neck + (collar or "")


def mann_1():  # dark hair, moustache, red jumper
    skin = "#F1C27D"
    hair = path("M76,110 Q70,50 128,50 Q188,50 180,110 Q172,80 150,76 Q120,90 90,80 Q80,90 76,110 Z", "#3B2A1E", W)
    tache = path("M104,150 Q128,136 152,150 Q140,156 128,148 Q116,156 104,150 Z", "#3B2A1E", 5)
    mouth = path("M116,160 Q128,168 140,160", sw=4)
    body = _shoulders("#D9463E", path("M106,176 L128,200 L150,176", "none", 5))
    return body + _face(skin) + hair + tache + mouth, ""


def mann_2():  # bald, glasses, white beard, green jumper
    skin = "#E8B48A"
    beard = path("M80,120 Q80,196 128,198 Q176,196 176,120 Q170,150 150,152 Q128,144 106,152 Q86,150 80,120 Z",
                 "#E6E6E6", W)
    side_hair = path("M78,100 Q74,120 80,130", sw=9, stroke="#C9C9C9") + path("M178,100 Q182,120 176,130", sw=9,
                                                                               stroke="#C9C9C9")
    glasses = (circle(110, 112, 16, "none", 5) + circle(146, 112, 16, "none", 5) + line(126, 112, 130, 112, 5))
    mouth = path("M116,164 Q128,170 140,164", sw=4)
    shine = path("M104,66 Q118,60 132,62", sw=5, stroke="#F6D2B4")
    body = _shoulders("#3FA34D", path("M100,176 Q128,196 156,176", "none", 5))
    return body + _face(skin) + side_hair + shine + beard + glasses + mouth, ""


def mann_3():  # blond with blue cap, yellow shirt
    skin = "#F6CFA6"
    hair = path("M76,118 Q74,90 84,84 L172,84 Q182,90 180,118 Q170,100 160,100 L96,100 Q86,100 76,118 Z",
                "#F2C94C", W)
    cap = path("M72,92 Q72,40 128,38 Q184,40 184,92 Z", "#2E86DE", W)
    peak = path("M72,90 Q128,80 214,96 Q200,110 128,104 Q90,104 72,100 Z", "#1F6FC4", W)
    button = circle(128, 40, 6, "#1F6FC4", 4)
    smile = path("M108,150 Q128,170 148,150", sw=5)
    body = _shoulders("#F7C948", path("M104,176 L128,210 L152,176", "none", 5))
    return body + _face(skin) + hair + cap + peak + button + smile, ""


def mann_4():  # red beard, fedora, trench coat
    skin = "#F1C27D"
    beard = path("M80,118 Q78,190 128,196 Q178,190 176,118 Q172,144 152,148 Q128,140 104,148 Q84,144 80,118 Z",
                 "#C8642D", W)
    mouth = path("M116,160 Q128,166 140,160", sw=4)
    hat_top = path("M84,82 Q84,30 128,30 Q172,30 172,82 Z", "#4A4F57", W)
    dent = path("M118,34 Q128,50 138,34", sw=5)
    band = rect(84, 66, 88, 14, "#2B2F36", 5)
    brim = path("M48,86 Q128,64 208,86 Q200,96 128,90 Q56,96 48,86 Z", "#4A4F57", W)
    coat = path("M28,256 Q30,186 96,174 L160,174 Q226,186 228,256 Z", "#C8A26A", W)
    lapels = path("M96,174 L124,256 L88,256 L70,200 Z", "#B08A52", 5) + \
        path("M160,174 L132,256 L168,256 L186,200 Z", "#B08A52", 5)
    neck = path("M106,160 L150,160 L152,182 Q128,196 104,182 Z", "#E0AC8A", 5)
    return coat + lapels + neck + _face(skin) + beard + mouth + hat_top + dent + band + brim, ""


# ---------------------------------------------------------------- prints

def _card(col="#FFFFFF"):
    return rect(34, 24, 188, 208, col, 5, rx=10, transform="rotate(-4 128 128)")


def abdruck_1():  # fingerprint
    ink = "#1F3A8A"
    s = ""
    for k in range(9):
        rx, ry = 14 + k * 9, 20 + k * 10
        gap = 0.25 + 0.05 * (k % 3)
        a0, a1 = -math.pi / 2 + gap, 3 * math.pi / 2 - gap
        pts = []
        for i in range(41):
            a = a0 + (a1 - a0) * i / 40
            pts.append((128 + rx * math.cos(a), 136 + ry * math.sin(a)))
        s += polyline(pts, 6, ink)
    return _card() + group(s, transform="rotate(-8 128 136)"), ""


def abdruck_2():  # shoe sole print
    mud = "#6B3F1F"
    sole = path("M128,24 Q176,24 178,86 Q180,120 166,146 Q158,160 162,190 Q164,232 128,234 Q92,232 94,190 "
                "Q98,160 90,146 Q76,120 78,86 Q80,24 128,24 Z", "none", 8, mud)
    treads = ""
    for y in range(44, 140, 16):
        treads += polyline([(96, y + 6), (112, y), (128, y + 6), (144, y), (160, y + 6)], 6, mud)
    heel = rect(104, 178, 48, 40, "none", 6, mud, rx=12) + line(112, 198, 144, 198, 6, mud)
    return group(sole + treads + heel, transform="rotate(12 128 128)"), ""


def abdruck_3():  # paw print
    col = "#2B2F36"
    pad = path("M128,136 Q168,136 184,178 Q192,212 160,214 Q144,214 128,204 Q112,214 96,214 Q64,212 72,178 "
               "Q88,136 128,136 Z", col, 0)
    toes = ellipse(70, 118, 18, 24, col, 0, transform="rotate(-20 70 118)") + \
        ellipse(108, 78, 19, 26, col, 0, transform="rotate(-6 108 78)") + \
        ellipse(150, 78, 19, 26, col, 0, transform="rotate(6 150 78)") + \
        ellipse(188, 118, 18, 24, col, 0, transform="rotate(20 188 118)")
    return group(pad + toes, transform="rotate(-10 128 140)"), ""


def abdruck_4():  # hand print in red paint
    col = "#D9463E"
    palm = path("M80,128 Q78,214 132,218 Q186,214 180,140 Z", col, 0)
    fingers = ""
    for x, top, w in ((88, 60, 22), (114, 36, 22), (140, 40, 22), (164, 64, 20)):
        fingers += rect(x - w / 2, top, w, 110 - top + 30, col, 0, rx=w / 2)
    thumb = rect(56, 118, 22, 74, col, 0, rx=11, transform="rotate(-40 66 156)")
    drips = circle(200, 200, 6, col, 0) + circle(60, 70, 5, col, 0) + circle(206, 60, 4, col, 0)
    return palm + fingers + thumb + drips, ""


# ---------------------------------------------------------------- sunglasses

def _temples(y=110, col=INK):
    return line(22, y, 10, y - 10, 6, col) + line(234, y, 246, y - 10, 6, col)


def s_1():  # aviator
    frame = "#D4A52C"
    lens = lambda cx: path(f"M{cx - 46},100 Q{cx - 48},92 {cx - 36},90 L{cx + 36},90 Q{cx + 48},92 {cx + 46},104 "
                           f"Q{cx + 40},164 {cx},164 Q{cx - 44},162 {cx - 46},100 Z", "#2F5D50", 6, frame)
    shine = lambda cx: path(f"M{cx - 30},104 L{cx - 12},104", sw=5, stroke="#7FB3A0")
    bridge = path("M106,98 Q128,86 150,98", sw=5, stroke=frame) + line(106, 92, 150, 92, 4, frame)
    return _temples(96, frame) + lens(62) + lens(194) + shine(62) + shine(194) + bridge, ""


def s_2():  # round black glasses
    lens = lambda cx: circle(cx, 128, 44, "#2B2F36", 10, "#111820")
    shine = lambda cx: path(f"M{cx - 26},110 Q{cx - 18},96 {cx - 4},92", sw=5, stroke="#8A96A3")
    bridge = path("M110,120 Q128,104 146,120", sw=8, stroke="#111820")
    return _temples(120, "#111820") + lens(64) + lens(192) + shine(64) + shine(192) + bridge, ""


def _star(cx, cy, r1, r2, n=5, rot=-90):
    return [(cx + (r1 if i % 2 == 0 else r2) * math.cos(math.radians(rot + i * 180 / n)),
             cy + (r1 if i % 2 == 0 else r2) * math.sin(math.radians(rot + i * 180 / n))) for i in range(2 * n)]


def s_3():  # star-shaped party glasses
    pink = "#E84393"
    stars = poly(_star(70, 128, 58, 28), "#6C3483", 8, pink) + poly(_star(186, 128, 58, 28), "#6C3483", 8, pink)
    shine = path("M54,120 L66,108", sw=5, stroke="#C39BD3") + path("M170,120 L182,108", sw=5, stroke="#C39BD3")
    bridge = path("M112,118 Q128,108 144,118", sw=7, stroke=pink)
    return _temples(112, pink) + stars + shine + bridge, ""


def s_4():  # sports wrap-around shield
    shape = lambda f, sw: path("M20,110 Q30,84 128,86 Q226,84 236,110 Q236,150 200,158 Q160,164 140,140 "
                               "Q128,128 116,140 Q96,164 56,158 Q20,150 20,110 Z", f, sw)

    def mirror():
        return rect(0, 80, 256, 30, "#5DADE2", 0) + rect(0, 110, 256, 24, "#2E86DE", 0) + \
            rect(0, 134, 256, 40, "#1B4F72", 0) + line(40, 100, 90, 96, 5, WHITE)
    body, d = filled(shape, "#2E86DE", mirror)
    frame = path("M20,106 Q30,78 128,80 Q226,78 236,106", sw=10, stroke="#E5403A")
    return _temples(100, "#E5403A") + body + frame, d


SEARCH_ITEMS = {}
for _cat, _names in (("Hut", "hut"), ("Schuh", "schuh"), ("Hemd", "hemd"), ("TASCHE", "tasche"),
                     ("KOFFER", "koffer"), ("LKW", "lkw"), ("Schluessel", "schluessel"), ("Tuch", "tuch"),
                     ("Mann", "mann"), ("Abdruck", "abdruck"), ("S", "s")):
    for _i in range(1, 5):
        SEARCH_ITEMS[f"{_cat}_{_i}"] = globals()[f"{_names}_{_i}"]
