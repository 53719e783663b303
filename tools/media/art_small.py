"""Pictures shown at their natural size: the three fax frames (128 x 128),
the answer markers (30 x 30) and the dot placeholder of the memo answer row
(70 x 70). They are drawn on the window colour, which the program may also
treat as transparent."""

from svg import BG, BTN, INK, WHITE, circle, document, line, path, polyline, rect

FAX_VIEW = 128


def fax(stage):
    """stage 0: idle; 1: a sheet coming out; 2: the sheet further out."""
    s = rect(0, 0, FAX_VIEW, FAX_VIEW, BG, 0)
    # sheet behind the machine's top slot
    out = (0, 24, 52)[stage]
    if out:
        top = 64 - out
        s += rect(36, top, 56, out + 6, WHITE, 3)
        # printed picture lines appear as the sheet comes out
        for k in range(0, out - 8, 9):
            w = 36 if (k // 9) % 2 == 0 else 26
            s += line(44, top + 8 + k, 44 + w, top + 8 + k, 3, "#5B6B7C")
        if stage == 2:
            s += circle(76, top + 14, 6, "#F2C14E", 2)
    # machine
    s += rect(14, 62, 100, 52, "#DDE3EA", 4, rx=10)
    s += rect(30, 56, 68, 12, "#AEB9C5", 4, rx=5)  # paper slot
    s += line(38, 62, 90, 62, 3, INK)
    # handset on the left
    s += rect(8, 70, 26, 40, "#5B6B7C", 4, rx=9)
    # display and keys
    s += rect(46, 76, 36, 14, "#7FD3A8" if stage else "#4E7F66", 3, rx=2)
    for r in range(2):
        for c in range(4):
            s += rect(46 + c * 10, 96 + r * 8, 7, 5, "#5B6B7C", 0, rx=1)
    led = "#35E06A" if stage else "#2E6B45"
    s += circle(100, 80, 6, led, 3)
    s += rect(12, 112, 104, 8, "#AEB9C5", 3, rx=3)
    return document(FAX_VIEW, FAX_VIEW, s)


def marker(kind):
    """richtig: light cyan tick; ok: bright green tick; falsch: red cross."""
    s = rect(0, 0, 30, 30, BG, 0)
    if kind == "falsch":
        d = "M8,8 L22,22 M22,8 L8,22"
        s += path(d, sw=8, stroke=INK) + path(d, sw=4.6, stroke="#FF2B2B")
    else:
        colour = "#7FF6FF" if kind == "richtig" else "#2EF04E"
        pts = [(6, 16), (12, 22), (24, 8)]
        s += polyline(pts, 8, INK) + polyline(pts, 4.6, colour)
    return document(30, 30, s)


def punkt():
    s = rect(0, 0, 70, 70, BG, 0)
    s += rect(6, 6, 58, 58, "none", 2.5, "#5C86B2", rx=10, stroke_dasharray="6 5")
    s += circle(35, 35, 9, BTN, 2, INK)
    return document(70, 70, s)
