#!/bin/sh
# Regenerates the help and tip pages media/HLP/*.rtf from their readable
# sources media/pages/*.md with the program's own RTF writer
# (tools/pages). Run it after changing a source and commit both.
#   tools/make-pages.sh            build the tool and write the pages
#   tools/make-pages.sh preview    also render every page to build-pages/preview/*.png
set -eu
cd "$(dirname "$0")/.."
build=build-pages
cmake -S tools/pages -B "$build" -G Ninja -Wno-dev >/dev/null
cmake --build "$build" >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/kopfwerk-pages" build media/pages media/HLP
if [ "${1:-}" = preview ]; then
    mkdir -p "$build/preview"
    for page in media/HLP/*.rtf; do
        name=$(basename "$page" .rtf)
        kind=help
        case "$name" in tip*) kind=tip ;; esac
        "$build/kopfwerk-pages" preview "$page" "$build/preview/$name.png" "$kind"
    done
    echo "previews in $build/preview"
fi
