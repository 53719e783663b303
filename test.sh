#!/bin/sh
# Builds the program and runs every test, headless.
set -eu
cd "$(dirname "$0")"
tools/build.sh test
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel 2 "$@"
