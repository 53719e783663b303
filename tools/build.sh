#!/bin/sh
# Configures and builds into build/: "build" builds what the program needs
# (the program and the data tool), "test" builds everything, the tests and
# benchmarks as well.
set -eu
cd "$(dirname "$0")/.."
what="${1:-build}"
tools/ensure-deps.sh "$what"
cmake -S . -B build -G Ninja -Wno-dev >/dev/null
if [ "$what" = test ]; then
    cmake --build build --parallel
else
    cmake --build build --parallel --target kopfwerk kopfwerk-data
fi
