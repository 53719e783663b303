#!/bin/sh
# Runs one test program with its own throw-away home and XDG folders.
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/kwtest.XXXXXX")
trap 'rm -rf "$root"' EXIT INT TERM
mkdir -p "$root/home" "$root/config" "$root/data" "$root/sysconfig" "$root/runtime" "$root/cache"
chmod 0700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CONFIG_DIRS="$root/sysconfig"
export XDG_RUNTIME_DIR="$root/runtime"
export XDG_CACHE_HOME="$root/cache"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$@"
