"""The ten memo-protocol items: car, hen, harp, dog, cow, organ, drum, trumpet,
violin, bird. Drawn on a 256 x 256 view with bold outlines and few, strong
colours, so that each stays recognisable on a 70 x 70 key."""

import math

from svg import (INK, WHITE, circle, ellipse, group, line, path, poly, polyline, rect)

W = 7  # outline width on the 256 view


def auto():
    body = path("M24,168 L24,134 Q26,118 44,116 L74,112 L100,80 Q106,72 118,72 L166,72 "
                "Q178,72 186,82 L210,112 L224,114 Q238,118 238,134 L238,168 Z", "#E5403A", W)
    win1 = path("M108,86 L88,110 L128,110 L128,86 Z", "#BFE6FA", 5)
    win2 = path("M140,86 L140,110 L196,110 L176,86 Z", "#BFE6FA", 5)
    stripe = line(30, 138, 232, 138, 5, "#B82C28")
    lamp = rect(222, 120, 14, 12, "#FFE066", 4, rx=3)
    rear = rect(24, 122, 10, 12, "#FF8A65", 4, rx=3)
    handle = line(146, 124, 160, 124, 5)
    wheels = ""
    for cx in (78, 188):
        wheels += circle(cx, 170, 27, "#2B2F36", W) + circle(cx, 170, 11, "#C9D3DD", 5)
    return body + win1 + win2 + stripe + lamp + rear + handle + wheels


def huhn():
    tail = path("M176,120 Q196,62 226,70 Q216,96 222,116 Q232,128 214,150 Z", "#7A3E1C", W)
    body = path("M62,110 Q58,70 88,64 Q118,60 120,96 Q126,116 152,114 L182,104 Q222,118 212,160 "
                "Q200,204 140,206 Q84,206 72,166 Q64,140 62,110 Z", "#C8763A", W)
    comb = path("M72,68 Q70,46 84,52 Q90,36 100,48 Q112,42 110,66 Z", "#E5403A", 5)
    beak = path("M62,92 L40,100 L62,108 Z", "#F7B731", 5)
    wattle = ellipse(64, 118, 7, 11, "#E5403A", 5)
    eye = circle(84, 90, 6, INK, 0)
    wing = path("M112,146 Q140,120 180,138 Q172,176 130,176 Q110,170 112,146 Z", "#A65A28", 6)
    legs = (polyline([(120, 204), (116, 232), (104, 238)], 6, "#E8901E")
            + polyline([(116, 232), (124, 240)], 6, "#E8901E")
            + polyline([(150, 204), (154, 232), (142, 238)], 6, "#E8901E")
            + polyline([(154, 232), (164, 240)], 6, "#E8901E"))
    return legs + tail + body + comb + beak + wattle + eye + wing


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def harfe():
    # Neck: a wave from the top of the pillar to the top of the sound box.
    n0, n1, n2, n3 = (74, 52), (120, 10), (150, 96), (204, 70)
    neck_curve = [_bezier(n0, n1, n2, n3, i / 60) for i in range(61)]
    # Sound box: from the foot of the pillar up to the end of the neck.
    sb0, sb1 = (96, 224), (204, 76)

    def neck_y(x):
        best = min(neck_curve, key=lambda p: abs(p[0] - x))
        return best[1]

    def box_y(x):
        return sb0[1] + (x - sb0[0]) * (sb1[1] - sb0[1]) / (sb1[0] - sb0[0])

    strings = ""
    x = 94
    while x < 196:
        top, bottom = neck_y(x) + 6, box_y(x) - 8
        if bottom > top + 8:
            col = "#D9463E" if int((x - 94) / 10) % 4 == 0 else "#5B6B7C"
            strings += line(x, top, x, bottom, 3, col)
        x += 10
    soundbox = path(f"M86,230 L{sb1[0] - 6},{sb1[1] - 4} L{sb1[0] + 12},{sb1[1] + 8} L110,232 Z",
                    "#C98B3C", W)
    neck = path("M70,40 C118,0 150,86 206,58 L212,80 C150,112 118,30 76,66 Z", "#E0A54A", W)
    pillar = path("M60,52 L80,52 L84,222 L56,222 Z", "#E0A54A", W)
    knob = circle(70, 40, 13, "#F2C14E", W)
    base = rect(44, 218, 80, 16, "#8E5A22", W, rx=6)
    return strings + soundbox + pillar + neck + knob + base


def hund():
    ear_l = path("M70,70 Q40,66 34,110 Q30,150 58,160 Q74,130 84,96 Z", "#6B3F1F", W)
    ear_r = path("M186,70 Q216,66 222,110 Q226,150 198,160 Q182,130 172,96 Z", "#6B3F1F", W)
    head = path("M128,48 Q196,48 196,120 Q196,190 128,196 Q60,190 60,120 Q60,48 128,48 Z",
                "#C98B4E", W)
    patch = path("M150,70 Q186,74 182,118 Q164,118 152,100 Z", "#F1D3A8", 0)
    muzzle = ellipse(128, 156, 44, 34, "#F5E3C8", W)
    tongue = path("M116,176 Q116,206 128,206 Q140,206 140,176 Z", "#F07C8C", 5)
    mouth = path("M104,168 Q116,180 128,168 Q140,180 152,168", sw=5)
    nose = ellipse(128, 144, 15, 11, INK, 0)
    nose_hi = ellipse(123, 140, 5, 3, "#6E7F92", 0)
    eyes = (circle(102, 110, 9, INK, 0) + circle(154, 110, 9, INK, 0)
            + circle(105, 107, 3, WHITE, 0) + circle(157, 107, 3, WHITE, 0))
    brows = path("M92,92 Q102,86 112,92", sw=5) + path("M144,92 Q154,86 164,92", sw=5)
    collar = path("M80,196 Q128,222 176,196 L180,212 Q128,240 76,212 Z", "#2E86DE", 6)
    tag = circle(128, 228, 11, "#F2C14E", 5)
    return collar + tag + ear_l + ear_r + head + patch + muzzle + tongue + mouth + nose + nose_hi + eyes + brows


def kuh():
    tail = path("M212,110 Q236,130 232,178", sw=6) + ellipse(232, 184, 7, 11, INK, 0)
    legs = ""
    for x in (86, 110, 178, 202):
        legs += rect(x - 10, 150, 20, 66, WHITE, W, rx=4) + rect(x - 10, 206, 20, 14, "#4A4F57", W, rx=3)
    body = rect(70, 90, 150, 84, WHITE, W, rx=36)
    spots = (path("M112,92 Q132,96 130,118 Q118,136 100,124 Q92,104 112,92 Z", INK, 0)
             + path("M168,118 Q192,112 200,134 Q196,158 172,154 Q156,138 168,118 Z", INK, 0)
             + path("M204,94 Q218,96 219,112 Q210,114 202,104 Z", INK, 0))
    udder = path("M150,170 Q164,196 178,170 Z", "#F4A6B6", 5)
    horns = path("M40,62 Q30,40 44,36 Q44,52 54,62 Z", "#F3E6C4", 5) + \
        path("M86,62 Q96,40 82,36 Q82,52 72,62 Z", "#F3E6C4", 5)
    ears = ellipse(30, 78, 16, 9, WHITE, 5) + ellipse(96, 78, 16, 9, WHITE, 5)
    head = path("M40,64 Q63,52 86,64 Q96,100 88,118 L38,118 Q30,100 40,64 Z", WHITE, W)
    head_spot = path("M64,58 Q82,60 86,80 Q74,84 64,58 Z", INK, 0)
    muzzle = rect(30, 106, 66, 38, "#F4A6B6", W, rx=18)
    nostrils = ellipse(50, 125, 5, 7, INK, 0) + ellipse(76, 125, 5, 7, INK, 0)
    eyes = circle(52, 88, 5, INK, 0) + circle(76, 88, 5, INK, 0)
    bell = path("M54,148 L72,148 L76,164 L50,164 Z", "#F2C14E", 4)
    return tail + legs + body + spots + udder + horns + ears + head + head_spot + muzzle + nostrils + eyes + bell


def orgel():
    pipes = ""
    heights = [56, 74, 92, 108, 120, 108, 92, 74, 56]
    x0, pw, gap = 40, 18, 2
    for i, h in enumerate(heights):
        x = x0 + i * (pw + gap)
        top = 140 - h
        pipes += rect(x, top, pw, h, "#D5DEE8", 5, rx=3)
        pipes += line(x + 5, top + 6, x + 5, 132, 3, WHITE)
        pipes += path(f"M{x + 3},{top + h - 22} L{x + pw / 2},{top + h - 30} L{x + pw - 3},{top + h - 22}",
                      INK, 0)
    case = rect(24, 136, 208, 96, "#8E5A22", W, rx=8)
    desk = rect(36, 172, 184, 36, WHITE, 5, rx=3)
    keys = "".join(line(36 + i * 14.15, 172, 36 + i * 14.15, 208, 2.5) for i in range(1, 13))
    blacks = "".join(rect(36 + i * 14.15 - 4, 172, 8, 20, INK, 0)
                     for i in (1, 2, 4, 5, 6, 8, 9, 11, 12))
    crown = rect(30, 132, 196, 10, "#B07232", 5, rx=3)
    stops = circle(56, 154, 7, "#E5403A", 4) + circle(80, 154, 7, "#F2C14E", 4) + \
        circle(176, 154, 7, "#2E86DE", 4) + circle(200, 154, 7, WHITE, 4)
    return pipes + case + crown + desk + keys + blacks + stops


def trommel():
    sticks = (line(70, 36, 150, 112, 9, "#8E5A22") + line(186, 36, 106, 112, 9, "#8E5A22")
              + circle(70, 36, 11, "#F3E6C4", 5) + circle(186, 36, 11, "#F3E6C4", 5))
    shell = path("M40,112 L40,196 Q128,240 216,196 L216,112 Z", "#E5403A", W)
    zig = polyline([(40, 124), (62, 198), (84, 132), (106, 212), (128, 134), (150, 212),
                    (172, 132), (194, 198), (216, 124)], 4, "#F2C14E")
    rim_bottom = path("M40,192 Q128,236 216,192 L216,204 Q128,248 40,204 Z", WHITE, 5)
    head = ellipse(128, 112, 88, 28, "#F5F1E6", W)
    rim_top = ellipse(128, 112, 88, 28, "none", 10, "#FFFFFF")
    rim_top2 = ellipse(128, 112, 88, 28, "none", 4)
    hit = path("M112,104 Q128,96 144,104", sw=4, stroke="#C9C2AE")
    return shell + zig + rim_bottom + rim_top + rim_top2 + head + hit + sticks


def trompete():
    gold = "#F2C14E"
    dark = "#C9932A"
    loop = path("M64,132 L188,132 Q214,132 214,156 Q214,180 188,180 L90,180 Q66,180 66,156", "none",
                18, INK) + path("M64,132 L188,132 Q214,132 214,156 Q214,180 188,180 L90,180 Q66,180 66,156",
                                "none", 8, gold)
    tube = rect(26, 120, 150, 16, gold, 6, rx=8)
    bell = path("M170,122 L204,100 Q224,86 236,76 L236,188 Q224,176 204,162 L170,136 Z", gold, W)
    bell_rim = ellipse(236, 132, 8, 56, dark, 6)
    mouth = path("M14,118 L30,124 L30,132 L14,138 Z", dark, 5)
    valves = ""
    for x in (96, 120, 144):
        valves += rect(x - 8, 96, 16, 52, gold, 6, rx=3) + rect(x - 11, 84, 22, 12, dark, 5, rx=3)
        valves += circle(x, 78, 6, WHITE, 5)
    shine = line(40, 124, 84, 124, 4, "#FFF1B8")
    return loop + tube + mouth + valves + bell + bell_rim + shine


def geige():
    body = path("M128,60 C92,58 84,84 96,110 C78,118 74,130 80,150 C70,176 78,220 128,226 "
                "C178,220 186,176 176,150 C182,130 178,118 160,110 C172,84 164,58 128,60 Z",
                "#D2691E", W)
    shine = path("M104,86 C100,100 104,108 110,112", sw=5, stroke="#F0A060")
    f_holes = path("M106,146 C98,160 114,170 106,186", sw=4) + path("M150,146 C158,160 142,170 150,186", sw=4)
    tail = path("M116,196 L140,196 L136,222 L120,222 Z", INK, 0)
    board = path("M118,26 L138,26 L136,170 L120,170 Z", "#2B2F36", 5)
    scroll = circle(128, 22, 12, "#B4561A", 6) + circle(128, 22, 4, INK, 0)
    pegs = line(108, 30, 116, 30, 6) + line(140, 30, 148, 30, 6)
    bridge = rect(112, 176, 32, 8, "#F3E6C4", 4, rx=2)
    strings = "".join(line(122 + i * 4, 34, 122 + i * 4, 200, 1.5, "#E8E8E8") for i in range(4))
    bow = (line(30, 232, 226, 34, 7, "#8E5A22") + line(40, 238, 232, 44, 3, "#F3E6C4")
           + rect(20, 226, 18, 14, INK, 0, rx=2))
    return body + shine + f_holes + tail + board + strings + bridge + scroll + pegs + bow


def vogel():
    branch = path("M20,200 Q120,186 236,204", sw=12, stroke="#8E5A22") + \
        path("M170,196 Q190,178 206,172", sw=8, stroke="#8E5A22") + \
        ellipse(206, 166, 12, 7, "#6AB04C", 4, transform="rotate(-30 206 166)")
    tail = path("M178,130 L236,112 L226,146 Z", "#1F6FC4", W)
    body = path("M70,120 Q66,66 118,62 Q160,60 170,100 Q196,120 184,150 Q168,192 118,190 "
                "Q74,186 70,120 Z", "#2E86DE", W)
    belly = path("M80,140 Q92,182 132,184 Q108,160 108,136 Z", "#FFD27A", 0)
    wing = path("M110,118 Q150,96 182,128 Q166,158 124,154 Q106,140 110,118 Z", "#1F6FC4", 6)
    beak = path("M70,98 L40,108 L72,118 Z", "#F39C12", 5)
    eye = circle(98, 94, 8, WHITE, 4) + circle(99, 95, 4, INK, 0)
    feet = polyline([(108, 188), (104, 202)], 5, "#F39C12") + polyline([(132, 188), (132, 200)], 5, "#F39C12")
    note = (path("M214,40 L214,80", sw=5) + ellipse(206, 82, 9, 7, INK, 0)
            + path("M214,40 Q228,48 230,62", sw=5))
    return branch + feet + tail + body + belly + wing + beak + eye + note


MEMO_ITEMS = {
    "Auto": auto, "Huhn": huhn, "Harfe": harfe, "Hund": hund, "Kuh": kuh,
    "Orgel": orgel, "Trommel": trommel, "Trompete": trompete, "geige": geige, "Vogel": vogel,
}
