#!/bin/sh
# Runs a Windows program of the cross build under Wine, in a Wine prefix of
# its own (made on first use), without Wine's own dialogs and debug noise.
# CTest uses it as the emulator of the cross-built tests.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/windows-env.sh"
export WINEPREFIX="${WINEPREFIX:-$KW_WIN_CACHE/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
# A test starts with the shared documents folder as a fresh computer has
# it: no data folder of an earlier test.
if [ -n "${KW_WINE_FRESH_DATA:-}" ]; then
    rm -rf "$WINEPREFIX/drive_c/users/Public/Documents/Haselob"
fi
exec wine "$@"
