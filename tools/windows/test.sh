#!/bin/sh
# Cross-builds for Windows (tools/windows/build.sh) and runs every test
# program under Wine, headless on the offscreen platform. Arguments go to
# ctest.
set -eu
cd "$(dirname "$0")/../.."
tools/windows/build.sh
# One at a time: the tests share the Wine prefix's shared documents folder,
# which each starts afresh.
KW_WINE_FRESH_DATA=1 QT_QPA_PLATFORM=offscreen ctest --test-dir build-windows --output-on-failure "$@"
