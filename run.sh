#!/bin/sh
# Builds the program and starts it. Arguments are passed on ("tl" = test run).
set -eu
cd "$(dirname "$0")"
tools/build.sh build
exec build/kopfwerk "$@"
