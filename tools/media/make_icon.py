#!/usr/bin/python3
"""The program's icon for the desktop: the logo's head with the two gears on a
rounded tile in the window blue. Writes the scalable SVG and the PNG sizes of
the hicolor theme into the folder given (packaging/icons).

    tools/media/make_icon.py packaging/icons
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art_scenes import _head_with_gears  # noqa: E402
from svg import BAR, BG, document, rect  # noqa: E402

NAME = "de.haselob.KopfWerk"
SIZES = (48, 64, 128, 256)


def icon():
    s = rect(8, 8, 240, 240, BG, 8, BAR, rx=44)
    s += _head_with_gears(122, 132, 92)
    return document(256, 256, s)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "packaging/icons"
    os.makedirs(out, exist_ok=True)
    svg_path = os.path.join(out, NAME + ".svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(icon())
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(out, f"{NAME}-{size}.png"), svg_path], check=True)


if __name__ == "__main__":
    main()
