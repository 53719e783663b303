#!/usr/bin/python3
"""Review sheets for the pictures: a contact sheet of the whole catalogue and
the door and key pictures at their forms' design size with the click areas,
captions and name plates drawn over them.

usage: review.py BMP_DIR OUT_DIR
"""

import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_scenes as sc  # noqa: E402
from make_pictures import BMP_FILES  # noqa: E402

SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def _centred(draw, box, s, font, fill):
    x, y, w, h = box
    tw = draw.textlength(s, font=font)
    draw.text((x + (w - tw) / 2, y + (h - font.size) / 2 - 1), s, font=font, fill=fill)


def main_window(bmp_dir, out):
    canvas = Image.new("RGB", (800, 600), (31, 73, 116))
    pic = Image.open(os.path.join(bmp_dir, "tueren2.bmp")).resize((800, 560), Image.LANCZOS)
    canvas.paste(pic, (0, 0))
    d = ImageDraw.Draw(canvas)
    d.rectangle((0, 560, 799, 599), fill=(42, 101, 154))
    f13 = ImageFont.truetype(SANS, 12)
    fb21 = ImageFont.truetype(SANS_BOLD, 19)
    fb37 = ImageFont.truetype(SANS_BOLD, 33)
    d.text((49, 36), "Arbeit", font=fb37, fill="white")
    d.text((227, 56), "Wählen Sie nun Ihren Arbeitsbereich.", font=fb21, fill="white")
    captions = ("Wort-Fahndung", "Bild-Fahndung", "Telefonvermittlung", "Memo-Protokoll")
    for i in range(4):
        x = sc.DOOR_LEFTS[i]
        d.rectangle((x, sc.DOOR_TOP, x + sc.DOOR_W - 1, sc.DOOR_TOP + sc.DOOR_H - 1), outline=(255, 0, 255), width=2)
        lx = sc.CAPTION_LEFTS[i]
        box = (lx, sc.CAPTION_TOP, sc.CAPTION_W, sc.CAPTION_H)
        d.rectangle((lx, sc.CAPTION_TOP, lx + sc.CAPTION_W - 1, sc.CAPTION_TOP + sc.CAPTION_H - 1),
                    outline=(255, 140, 0), width=1)
        _centred(d, box, captions[i], f13, "black")
    # ExitButton (184 x 45, top 464, centred) and the two status bar buttons
    d.rectangle((308, 464, 491, 508), fill=(205, 224, 241), outline="black")
    _centred(d, (308, 464, 184, 45), "Exit", ImageFont.truetype(SANS_BOLD, 12), "black")
    for x in (150, 450):
        d.rectangle((x, 566, x + 199, 595), fill=(205, 224, 241), outline="black")
    canvas.save(out)


def sign_in(bmp_dir, out):
    canvas = Image.new("RGB", (800, 600), (31, 73, 116))
    pic = Image.open(os.path.join(bmp_dir, "schluessel.bmp")).resize((800, 600), Image.LANCZOS)
    canvas.paste(pic, (0, 0))
    d = ImageDraw.Draw(canvas)
    f13 = ImageFont.truetype(SANS, 12)
    fb21 = ImageFont.truetype(SANS_BOLD, 17)
    d.text((40, 40), "Detektive", font=ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
                                                          24), fill="white")
    d.text((213, 42), "Klicken Sie auf den Schlüssel mit Ihrem Namensschild.", font=fb21, fill="white")
    d.text((213, 71), "Neue Detektive geben bitte zuerst ihren Namen ein.", font=fb21, fill="white")
    names = ("Neuer Detektiv...", "Anna Berger", "Neuer Detektiv...", "Max")
    for i in range(4):
        x = sc.KEY_LEFTS[i]
        d.rectangle((x, sc.KEY_TOP, x + sc.KEY_W - 1, sc.KEY_TOP + sc.KEY_H - 1), outline=(255, 0, 255), width=2)
        px = sc.TAG_LEFTS[i]
        d.rectangle((px, sc.TAG_TOP, px + sc.TAG_W - 1, sc.TAG_TOP + sc.TAG_H - 1), outline=(255, 140, 0), width=1)
        _centred(d, (px, sc.TAG_TOP, sc.TAG_W, sc.TAG_H), names[i], f13, "black")
    d.rectangle((310, 449, 493, 493), fill=(205, 224, 241), outline="black")
    _centred(d, (310, 449, 184, 45), "Exit", ImageFont.truetype(SANS_BOLD, 12), "black")
    logo = Image.open(os.path.join(bmp_dir, "logo_klein.bmp"))
    canvas.paste(logo, (402 - logo.width // 2, 540 - logo.height // 2))
    canvas.save(out)


def contact_sheet(bmp_dir, out):
    files = [os.path.join(bmp_dir, f) for f in BMP_FILES]
    subprocess.run(["montage", *files, "-tile", "9x", "-geometry", "150x110+4+4", "-background", "#808080",
                    "-pointsize", "11", "-set", "label", "%f", out], check=True)


def main():
    bmp_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    main_window(bmp_dir, os.path.join(out_dir, "main-window-800x600.png"))
    sign_in(bmp_dir, os.path.join(out_dir, "sign-in-800x600.png"))
    contact_sheet(bmp_dir, os.path.join(out_dir, "contact-sheet.png"))


if __name__ == "__main__":
    main()
