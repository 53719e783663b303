#!/bin/sh
# Cross-builds for Windows (tools/windows/build.sh) and runs every test
# program under Wine, headless on the offscreen platform. Arguments go to
# ctest.
set -eu
cd "$(dirname "$0")/../.."
tools/windows/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build-windows --output-on-failure --parallel 2 "$@"
