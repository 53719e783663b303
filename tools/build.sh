#!/bin/sh
# Configures and builds everything into build/.
set -eu
cd "$(dirname "$0")/.."
tools/ensure-deps.sh "${1:-build}"
cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build --parallel
