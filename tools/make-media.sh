#!/bin/sh
# Regenerates every delivered picture (media/BMP) and sound (media/WAV) from the
# drawings and sound recipes in tools/media, then measures the sounds and writes
# review sheets of the pictures to build-media-review/.
#
# Needs the Debian packages: python3 python3-pil librsvg2-bin fonts-comic-neue
# fonts-dejavu-core imagemagick espeak-ng sox fluidsynth fluid-soundfont-gm ffmpeg
#   sudo apt-get install -y python3-pil librsvg2-bin fonts-comic-neue fonts-dejavu-core \
#        imagemagick espeak-ng sox fluidsynth fluid-soundfont-gm ffmpeg
#
# usage: tools/make-media.sh [pictures|sounds|review]...   (default: all three)
set -eu
export PYTHONDONTWRITEBYTECODE=1
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PY=/usr/bin/python3   # Debian's Python, which sees python3-pil
MEDIA_TOOLS="$ROOT/tools/media"
REVIEW="$ROOT/build-media-review"

steps=${*:-pictures sounds review}
for step in $steps; do
    case $step in
    pictures) "$PY" "$MEDIA_TOOLS/make_pictures.py" "$ROOT/media/BMP" ;;
    sounds) "$PY" "$MEDIA_TOOLS/make_sounds.py" "$ROOT/media/WAV" ;;
    review)
        "$PY" "$MEDIA_TOOLS/review.py" "$ROOT/media/BMP" "$REVIEW"
        "$PY" "$MEDIA_TOOLS/measure_sounds.py" "$ROOT/media/WAV" | tee "$REVIEW/loudness.md"
        ;;
    *) echo "unknown step: $step" >&2; exit 2 ;;
    esac
done
