#!/bin/sh
# Runs the program under the screen reader Orca on a virtual display and
# keeps what Orca would say: no sound device is needed, as Orca's speech
# output is only written to its debug log (the "SPEECH OUTPUT" lines).
#
#   tools/orca-log.sh [steps-file]
#
# The steps file lists what the trainee does, one step a line: "key NAME..."
# (xdotool key names, sent to the focused window), "type TEXT", "sleep
# SECONDS", "shot FILE.png" (a screenshot into the output folder); "#"
# starts a comment. Without one, a whole word search is done by the keyboard
# alone (tools/orca-steps/word-search.txt, for test-run mode): the sign-in of
# a new detective, the run to its chart, back to the doors and leaving. The
# other step files do the same for the picture search, the telephone
# ("Sehen") and the memo protocol ("Sehen").
#
# Environment: DISPLAY_NUMBER (default 85), OUT (default /tmp/kw-orca): the
# folder that receives orca-debug.log, speech.txt (the spoken lines only),
# the program's data folder and its settings; PROGRAM_ARGS: the program's
# arguments, "tl" for test-run mode (the step files other than
# word-search.txt are written for it).
#
# Needs: orca, at-spi2-core, xvfb, xdotool, dbus-bin, imagemagick (for
# "shot") and a window manager that hands new windows the focus, as on a
# trainee's desktop (openbox). Everything started here runs in a private
# D-Bus session and is ended by its process id when the steps are done.
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
steps="${1:-$here/tools/orca-steps/word-search.txt}"
display=":${DISPLAY_NUMBER:-85}"
out="${OUT:-/tmp/kw-orca}"
program="$here/build/kopfwerk"
[ -x "$program" ] || { echo "build the program first: tools/build.sh" >&2; exit 1; }

if [ -z "${KW_ORCA_INNER:-}" ]; then
    rm -rf "$out"
    mkdir -p "$out/home/run" "$out/prefs"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    sleep 1
    status=0
    KW_ORCA_INNER=1 DISPLAY="$display" HOME="$out/home" XDG_DATA_HOME="$out/home/data" \
        XDG_CONFIG_HOME="$out/home/config" XDG_RUNTIME_DIR="$out/home/run" \
        dbus-run-session -- "$0" "$steps" || status=$?
    kill "$xvfb" 2>/dev/null || true
    # What Orca said, in order, without the rest of its debug output; a
    # text of several lines (a list of categories) becomes one line.
    perl -0ne 'while (/SPEECH OUTPUT: \x27(.*?)\x27 *\{\x27established/sg) { (my $t = $1) =~ s/\n\s+/ /g; print "$t\n" }' \
        "$out/orca-debug.log" >"$out/speech.txt" || true
    echo "speech: $out/speech.txt  (debug log: $out/orca-debug.log)"
    exit "$status"
fi

# Inside the private session: the accessibility bus, its registry, Orca
# with its own settings folder and speech only logged, then the program
# with its accessibility bridge on.
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >"$out/wm.log" 2>&1 &
wm=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
bus=$!
sleep 1
/usr/libexec/at-spi2-registryd >>"$out/at-spi.log" 2>&1 &
registry=$!
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null || true
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
# Speech Dispatcher is pointed at a socket that does not exist: Orca then
# runs without a speech server and only logs what it would say (with one it
# can hang waiting for a sound device).
SPEECHD_ADDRESS="unix_socket:$out/no-speech-dispatcher" \
    /usr/bin/orca --replace -u "$out/prefs" --debug-file="$out/orca-debug.log" >"$out/orca.log" 2>&1 &
orca=$!
sleep 4
# shellcheck disable=SC2086 # the arguments are words of their own
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" ${PROGRAM_ARGS:-} >"$out/program.log" 2>&1 &
app=$!
sleep 4

while IFS= read -r line || [ -n "$line" ]; do
    line="${line%%#*}"
    set -- $line
    [ $# -gt 0 ] || continue
    what="$1"
    shift
    case "$what" in
        key) xdotool key --clearmodifiers "$@" ;;
        type) xdotool type --delay 120 "$*" ;;
        sleep) sleep "$1" ;;
        shot) import -display "$DISPLAY" -window root "$out/$1" ;;
        *) echo "unknown step: $what" >&2 ;;
    esac
    sleep 0.7
done <"$steps"

sleep 2
for pid in "$app" "$orca" "$registry" "$bus" "$wm"; do
    kill "$pid" 2>/dev/null || true
done
sleep 1
