#!/bin/sh
# Regenerates every delivered file from its sources in the repository:
# pictures and sounds (tools/make-media.sh), help and tip pages
# (tools/make-pages.sh) and the two task files (kopfwerk-data make-cfg).
# Commit the sources together with what this writes.
set -eu
cd "$(dirname "$0")/.."
tools/make-media.sh
tools/make-pages.sh
tools/build.sh build
for tasks in std bmp; do
    build/kopfwerk-data make-cfg "media/tasks/$tasks.txt" "media/$tasks.cfg"
done
git status --short media
