"""Small SVG building blocks and the renderer that turns a drawing into a BMP.

Every picture is drawn as SVG in its own coordinate system (the "view"), then
rendered by rsvg-convert to the output size and saved as a Windows bitmap:
uncompressed 24-bit, or for flat drawings 8-bit with a palette (see
render_bmp). A view that differs in aspect from the output is stretched
(preserveAspectRatio="none"): the door and key pictures are drawn in the
forms' design coordinates and the program stretches them the same way.
"""

import os
import subprocess
import tempfile

from PIL import Image

# The program's own colours.
BG = "#1F4974"  # window background RGB(31,73,116)
BAR = "#2A659A"  # status bars RGB(42,101,154)
BTN = "#CDE0F1"  # buttons RGB(205,224,241)
TEAL = "#52BFA0"  # RGB(82,191,160), used by the program for "right"
MINT = "#D7FAF0"  # RGB(215,250,240)

# Drawing palette shared by every picture.
INK = "#17273B"  # outline colour
ITEM_BG = "#EEF4FA"  # light tile behind the items
ITEM_HALO = "#DCE8F4"
SHADOW = "#C5D5E6"
WHITE = "#FFFFFF"

FONT = "Comic Neue"  # friendly hand-lettered face (Debian fonts-comic-neue)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def style(fill, sw, stroke=INK):
    if sw:
        return dict(fill=fill, stroke=stroke, stroke_width=sw,
                    stroke_linejoin="round", stroke_linecap="round")
    return dict(fill=fill)


def path(d, fill="none", sw=6, stroke=INK, **kw):
    return f'<path d="{d}" {attrs(**style(fill, sw, stroke), **kw)}/>'


def circle(cx, cy, r, fill="none", sw=6, stroke=INK, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **style(fill, sw, stroke), **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", sw=6, stroke=INK, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style(fill, sw, stroke), **kw)}/>'


def rect(x, y, w, h, fill="none", sw=6, stroke=INK, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, **style(fill, sw, stroke), **kw)}/>'


def line(x1, y1, x2, y2, sw=6, stroke=INK, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap="round", **kw)}/>'


def poly(points, fill="none", sw=6, stroke=INK, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**style(fill, sw, stroke), **kw)}/>'


def polyline(points, sw=6, stroke=INK, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polyline points="{pts}" {attrs(**style("none", sw, stroke), **kw)}/>'


def text(x, y, s, size, fill=WHITE, weight="bold", anchor="middle", family=FONT, **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    a = attrs(x=x, y=y, font_family=family, font_size=size, font_weight=weight,
              text_anchor=anchor, fill=fill, **kw)
    return f"<text {a}>{s}</text>"


def group(*children, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    a = attrs(**kw)
    return f"<g{t}{' ' + a if a else ''}>" + "".join(children) + "</g>"


def document(view_w, view_h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {view_w} {view_h}" '
            f'preserveAspectRatio="none">'
            f"<defs>{defs}</defs>{body}</svg>")


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{s}</radialGradient>'


def _bmp_rle8(img):
    """Pixel rows of a palette image as BI_RLE8 data (bottom-up, as BMP keeps them)."""
    w, h = img.size
    px = img.tobytes()
    out = bytearray()

    def literal(chunk):
        # absolute mode needs at least three bytes; shorter bits go as runs of one
        while chunk:
            part, chunk = chunk[:255], chunk[255:]
            if len(part) < 3:
                for b in part:
                    out.extend((1, b))
            else:
                out.extend((0, len(part)))
                out.extend(part)
                if len(part) & 1:
                    out.append(0)

    for y in range(h - 1, -1, -1):
        row = px[y * w:(y + 1) * w]
        x = 0
        lit_start = 0
        while x < w:
            run = 1
            while x + run < w and run < 255 and row[x + run] == row[x]:
                run += 1
            if run >= 3:
                literal(row[lit_start:x])
                out.extend((run, row[x]))
                x += run
                lit_start = x
            else:
                x += run
        literal(row[lit_start:w])
        out.extend((0, 0))  # end of line
    out[-2:] = bytes((0, 1))  # the last end of line becomes end of bitmap
    return bytes(out)


def _save_bmp8(img, out_path, rle8):
    """Writes a palette image as an 8-bit BMP, BI_RLE8 compressed if asked."""
    import struct
    w, h = img.size
    pal = img.getpalette()[:3 * 256]
    used = max(img.getdata()) + 1
    table = b"".join(bytes((pal[3 * i + 2], pal[3 * i + 1], pal[3 * i], 0)) for i in range(used))
    if rle8:
        data = _bmp_rle8(img)
        compression = 1
    else:
        stride = (w + 3) & ~3
        raw = img.tobytes()
        data = b"".join(raw[y * w:(y + 1) * w].ljust(stride, b"\0") for y in range(h - 1, -1, -1))
        compression = 0
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, compression, len(data), 2835, 2835, used, 0)
    with open(out_path, "wb") as f:
        f.write(header + info + table + data)


def render_bmp(svg_text, width, height, out_path, keep_svg_dir=None, colours=None, rle8=False):
    """Render SVG text to a BMP of exactly width x height pixels.

    By default the BMP is uncompressed 24-bit. With colours (2 to 256) it is
    an 8-bit palette BMP with an adaptive palette of at most that many colours,
    without dithering: right for flat drawings, whose anti-aliased edges keep
    their in-between shades. rle8 additionally compresses it (BI_RLE8), which
    shrinks flat drawings to a fraction; Qt reads both.
    """
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        png = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                        "-b", "white", "-o", png, src], check=True)
        img = Image.open(png).convert("RGB")
        if img.size != (width, height):
            raise RuntimeError(f"{out_path}: rendered {img.size}, wanted {(width, height)}")
        if colours:
            if not 2 <= colours <= 256:
                raise ValueError(f"{out_path}: {colours} colours do not fit an 8-bit palette")
            pal = img.quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                               dither=Image.Dither.NONE)
            _save_bmp8(pal, out_path, rle8)
        else:
            if rle8:
                raise ValueError(f"{out_path}: RLE8 needs a palette (colours)")
            img.save(out_path, format="BMP")
    if keep_svg_dir:
        name = os.path.splitext(os.path.basename(out_path))[0] + ".svg"
        with open(os.path.join(keep_svg_dir, name), "w", encoding="utf-8") as f:
            f.write(svg_text)
