#!/bin/sh
# Makes the Windows installer build-windows/kopfwerk-VERSION-x64.msi from
# the cross build (tools/windows/build.sh): the program, the data tool, the
# DLLs and plugins they load, and the media, with Debian's wixl.
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
out="$root/build-windows"
[ -f "$out/kopfwerk.exe" ] || tools/windows/build.sh
version=$(sed -n 's/^project(KopfWerk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage="$out/msi-stage"
rm -rf "$stage"
mkdir -p "$stage"
# What an installation holds: no tests, no build files.
cp "$out/kopfwerk.exe" "$out/kopfwerk-data.exe" "$out"/*.dll "$stage/"
for plugins in platforms styles imageformats multimedia; do
    [ -d "$out/$plugins" ] && cp -r "$out/$plugins" "$stage/"
done
rm -f "$stage/platforms/qoffscreen.dll"
for media in BMP WAV HLP std.cfg bmp.cfg; do
    cp -rL "media/$media" "$stage/"
done
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll
# wixl takes the files' names relative to where it runs.
cp packaging/icons/de.haselob.KopfWerk.ico "$out/msi-icon.ico"
cd "$out"
find msi-stage -type f | sort |
    wixl-heat -p msi-stage/ --directory-ref INSTALLDIR --component-group ProgramFiles --var var.StageDir --win64 \
    > msi-files.wxs
msi="$out/kopfwerk-$version-x64.msi"
wixl -a x64 -D Win64=yes -D Version="$version" -D StageDir=msi-stage -D Icon=msi-icon.ico \
    -o "$msi" "$root/packaging/windows/KopfWerk.wxs" msi-files.wxs
echo "$msi ($(du -h "$msi" | cut -f1))"
