#!/usr/bin/python3
"""Writes every catalogued picture of the program as a BMP.

usage: make_pictures.py OUT_DIR [--svg SVG_DIR] [NAME ...]

The file names are those of the program's picture catalogue, spelled exactly
as there. Sizes: pictures shown full screen are made for a 1920 x 1080 screen;
the door and key pictures keep the proportions of the area the program
stretches them over at that size; items are 512 x 512 and, being flat
drawings, 8-bit palette BMPs with RLE8 compression (shown stretched into 70
to about 410 pixel squares); fax frames, markers, the dot and the logos have the
size at which they are shown unstretched.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_scenes  # noqa: E402
import art_small  # noqa: E402
from art_memo import MEMO_ITEMS  # noqa: E402
from art_search import SEARCH_ITEMS  # noqa: E402
from svg import render_bmp  # noqa: E402
from tiles import item_document  # noqa: E402

BMP_FILES = [
    "Abdruck_1.bmp", "Abdruck_2.bmp", "Abdruck_3.bmp", "Abdruck_4.bmp", "Auto.bmp", "beach.bmp",
    "Credits.bmp", "falsch.bmp", "FAX.BMP", "FAX1.BMP", "FAX2.BMP", "geige.bmp", "Harfe.bmp",
    "Hemd_1.bmp", "Hemd_2.bmp", "Hemd_3.bmp", "Hemd_4.bmp", "Hintergrund.bmp", "Huhn.bmp", "Hund.bmp",
    "Hut_1.bmp", "Hut_2.bmp", "Hut_3.bmp", "Hut_4.bmp", "KOFFER_1.BMP", "KOFFER_2.BMP", "KOFFER_3.BMP",
    "KOFFER_4.BMP", "Kuh.bmp", "LKW_1.bmp", "LKW_2.bmp", "LKW_3.bmp", "LKW_4.bmp", "Logo.bmp",
    "logo_klein.bmp", "Mann_1.bmp", "Mann_2.bmp", "Mann_3.bmp", "Mann_4.bmp", "ok.bmp", "Orgel.bmp",
    "punkt.bmp", "richtig.bmp", "schluessel.bmp", "Schluessel_1.bmp", "Schluessel_2.bmp",
    "Schluessel_3.bmp", "Schluessel_4.bmp", "Schuh_1.bmp", "Schuh_2.bmp", "Schuh_3.bmp", "Schuh_4.bmp",
    "Sterne.bmp", "S_1.bmp", "S_2.bmp", "S_3.bmp", "S_4.bmp", "TASCHE_1.BMP", "TASCHE_2.BMP",
    "TASCHE_3.BMP", "tasche_4.bmp", "Titel.bmp", "Trommel.bmp", "Trompete.bmp", "Tuch_1.bmp",
    "Tuch_2.bmp", "Tuch_3.bmp", "Tuch_4.bmp", "tueren2.bmp", "Vogel.bmp", "Wolken.bmp",
]

ITEM_SIZE = 512
# Flat drawings without gradients are kept small as 8-bit palette bitmaps.
PALETTE_BMP = dict(colours=256, rle8=True)
FLAT_SCENES = {"tueren2", "schluessel", "credits", "titel"}


def _palette_names():
    return {n.lower() for n in MEMO_ITEMS} | {n.lower() for n in SEARCH_ITEMS} | FLAT_SCENES


def _items():
    table = {}
    for name, fn in MEMO_ITEMS.items():
        table[name.lower()] = (lambda fn=fn: item_document(fn()), ITEM_SIZE, ITEM_SIZE)
    for name, fn in SEARCH_ITEMS.items():
        table[name.lower()] = (lambda fn=fn: item_document(*fn()), ITEM_SIZE, ITEM_SIZE)
    return table


def picture_table():
    """base name in lower case -> (svg factory, width, height)."""
    t = _items()
    # On 1920 x 1080 the main window's picture area (800 x 560 design) becomes
    # 1920 x 1008, the sign-in picture (drawn in the 800 x 600 screen design) 1920 x 1440.
    t["tueren2"] = (art_scenes.doors, 1920, 1008)
    t["schluessel"] = (art_scenes.keys, 1920, 1440)
    t["titel"] = (art_scenes.title, 1920, 1080)
    t["credits"] = (art_scenes.credits, 1920, 1080)
    t["beach"] = (art_scenes.beach, 1920, 770)  # below the 132-pixel word panel
    t["wolken"] = (art_scenes.clouds, 1920, 819)  # between the number display and the status bar
    t["sterne"] = (art_scenes.stars, 1280, 720)  # not shown by any screen yet
    t["hintergrund"] = (art_scenes.background, 1280, 720)  # not shown by any screen yet
    t["logo"] = (art_scenes.logo, 420, 120)
    t["logo_klein"] = (art_scenes.logo, 210, 60)
    t["fax"] = (lambda: art_small.fax(0), 128, 128)
    t["fax1"] = (lambda: art_small.fax(1), 128, 128)
    t["fax2"] = (lambda: art_small.fax(2), 128, 128)
    t["richtig"] = (lambda: art_small.marker("richtig"), 30, 30)
    t["ok"] = (lambda: art_small.marker("ok"), 30, 30)
    t["falsch"] = (lambda: art_small.marker("falsch"), 30, 30)
    t["punkt"] = (art_small.punkt, 70, 70)
    return t


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("--svg", help="also keep the SVG sources of the pictures here")
    ap.add_argument("names", nargs="*", help="only these catalogue names")
    args = ap.parse_args()
    table = picture_table()
    os.makedirs(args.out_dir, exist_ok=True)
    if args.svg:
        os.makedirs(args.svg, exist_ok=True)
    wanted = {n.lower() for n in args.names}
    missing = [f for f in BMP_FILES if os.path.splitext(f)[0].lower() not in table]
    if missing:
        sys.exit(f"no drawing for: {', '.join(missing)}")
    for fname in BMP_FILES:
        base = os.path.splitext(fname)[0].lower()
        if wanted and base not in wanted and fname.lower() not in wanted:
            continue
        factory, w, h = table[base]
        extra = PALETTE_BMP if base in _palette_names() else {}
        render_bmp(factory(), w, h, os.path.join(args.out_dir, fname), args.svg, **extra)
        print(f"{fname:22s} {w}x{h}")


if __name__ == "__main__":
    main()
