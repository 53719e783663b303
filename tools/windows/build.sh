#!/bin/sh
# Cross-builds the program, the data tool and the tests for 64-bit Windows
# into build-windows/, against the Qt for Windows of build-qt.sh, and puts
# the DLLs and Qt plugins the programs load beside them (platforms, styles,
# image formats, the multimedia backend), as an installation has them.
#
#   tools/windows/build.sh [TARGET...]     (default: everything)
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
. tools/windows/windows-env.sh
tools/ensure-deps.sh windows
if [ ! -f "$KW_WIN_QT/.complete" ]; then
    echo "No Qt for Windows in $KW_WIN_QT: tools/windows/build-qt.sh builds it (about an hour and a quarter)." >&2
    exit 1
fi
out="$root/build-windows"
# libxlsxwriter's pkg-config file lies in the Qt for Windows' folder; the
# machine's own (Linux) ones must not be found.
export PKG_CONFIG_LIBDIR="$KW_WIN_QT/lib/pkgconfig"
export PKG_CONFIG_PATH=""
cmake -S . -B "$out" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$KW_WIN_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/tools/windows/mingw-toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$KW_WIN_QT" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/windows/wine-run.sh" >/dev/null
if [ $# -gt 0 ]; then
    cmake --build "$out" --parallel --target "$@"
else
    cmake --build "$out" --parallel
fi

# What the programs load: beside the program and beside the tests.
mingw=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
deploy() {
    dir="$1"
    for m in Core Gui Widgets PrintSupport Multimedia Network Test Concurrent; do
        cp -u "$KW_WIN_QT/bin/Qt6$m.dll" "$dir/"
    done
    cp -u "$KW_WIN_QT/bin/libxlsxwriter.dll" "$dir/" 2>/dev/null || cp -u "$KW_WIN_QT/lib/libxlsxwriter.dll" "$dir/"
    cp -u "$mingw/libstdc++-6.dll" "$mingw/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll \
        /usr/x86_64-w64-mingw32/lib/zlib1.dll "$dir/"
    for plugin in platforms/qwindows.dll platforms/qoffscreen.dll styles imageformats multimedia; do
        src="$KW_WIN_QT/plugins/$plugin"
        [ -e "$src" ] || continue
        target="$dir/$(dirname "$plugin")"
        [ -d "$src" ] && target="$dir/$plugin"
        mkdir -p "$target"
        if [ -d "$src" ]; then cp -u "$src"/*.dll "$target/"; else cp -u "$src" "$target/"; fi
    done
}
deploy "$out"
[ -d "$out/tests" ] && deploy "$out/tests"
echo "Windows build in $out"
