#!/bin/sh
# Fuzzes the readers of the program's files with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), each target for a given time,
# starting from its seed inputs in tests/fuzz/corpus/<target>/.
#
#   tools/fuzz.sh [SECONDS-PER-TARGET] [TARGET...]
#
# Targets: registry summary records taskfile doorlist rtf journal wav lock
# course (default: all); default time 60 s. Builds into build-fuzz/
# (KW_FUZZ=ON). Before fuzzing, each target replays its reproducers of
# known faults (crash-* files), which are reported but do not stop the run.
# What the fuzzer finds lands in build-fuzz/findings/<target>/ (crash-*,
# leak-*, timeout-*, oom-*); the inputs it grew in build-fuzz/corpus/<target>/,
# reused by the next run.
# Exit status 1 when anything was found.
#
# Environment: KW_FUZZ_JOBS (build jobs, default 1), KW_FUZZ_ARGS (more
# libFuzzer options, e.g. "-jobs=2 -workers=2").
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

all_targets="registry summary records taskfile doorlist rtf journal wav lock course"
seconds=60
if [ $# -gt 0 ] && expr "$1" : '[0-9][0-9]*$' >/dev/null; then
    seconds=$1
    shift
fi
targets=${*:-$all_targets}
for t in $targets; do
    case " $all_targets " in
    *" $t "*) ;;
    *)
        echo "Unknown fuzz target: $t (known: $all_targets)" >&2
        exit 2
        ;;
    esac
done

# The build's own packages, then clang with libFuzzer and the sanitizer
# runtimes, installed only when missing.
tools/ensure-deps.sh build
missing=""
for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

build=$root/build-fuzz
cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_FUZZ=ON >/dev/null
build_targets=""
for t in $targets; do
    build_targets="$build_targets fuzz_$t"
done
# shellcheck disable=SC2086
cmake --build "$build" --target $build_targets --parallel "${KW_FUZZ_JOBS:-1}"

# Every sanitizer report ends the run and keeps its input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen
# The targets write their inputs to files, and the program's writers sync
# every file they replace; in memory that costs nothing. A target stopped
# by a finding leaves its scratch folder behind: all go when the run ends.
scratch_parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
TMPDIR=$(mktemp -d "$scratch_parent/kwfuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
trap 'exit 130' INT TERM

summary=""
found=0
for t in $targets; do
    binary=$build/tests/fuzz_$t
    seeds=$root/tests/fuzz/corpus/$t
    work=$build/corpus/$t
    findings=$build/findings/$t
    log=$build/fuzz-$t.log
    mkdir -p "$work" "$findings"
    cp "$seeds"/seed-* "$work"/
    extra=""
    [ "$t" = rtf ] && extra="$root/tests/ui/fixtures"

    echo
    echo "=== $t"
    reproducers=$(find "$seeds" -maxdepth 1 -type f -name 'crash-*' | sort)
    bad_reproducers=0
    for r in $reproducers; do
        if cmake/run-isolated.sh "$binary" "$r" >"$build/reproducer-$t.log" 2>&1; then
            echo "reproducer $(basename "$r"): passes"
        else
            bad_reproducers=$((bad_reproducers + 1))
            echo "reproducer $(basename "$r"): FAILS"
            grep -E '^(==[0-9]+==ERROR|SUMMARY|.*check failed|.*runtime error)' \
                "$build/reproducer-$t.log" | head -n 4 | sed 's/^/    /'
        fi
    done

    before=$(find "$findings" -type f | wc -l)
    echo "fuzzing for $seconds s (log: $log)"
    # shellcheck disable=SC2086
    cmake/run-isolated.sh "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" ${KW_FUZZ_ARGS:-} "$work" $extra \
        >"$log" 2>&1 && status=0 || status=$?
    after=$(find "$findings" -type f | wc -l)
    new=$((after - before))

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    if [ -z "$runs" ]; then
        # Stopped by a finding: the last progress line tells how far it got.
        runs=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
        speed=$(sed -n 's/^#[0-9].* exec\/s: \([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
    fi
    units=$(find "$work" -type f | wc -l)
    cov=$(sed -n 's/^#[0-9].* cov: \([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
    line="$t: ${runs:-?} execs, ${speed:-?} exec/s, cov ${cov:-?}, corpus $units, findings $new"
    [ "$bad_reproducers" -gt 0 ] && line="$line, failing reproducers $bad_reproducers"
    echo "$line"
    if [ "$new" -gt 0 ] || [ "$status" -ne 0 ]; then
        found=1
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*check failed|.*runtime error|artifact_prefix|Test unit written)' \
            "$log" | head -n 6 | sed 's/^/    /'
        find "$findings" -type f | sort | sed 's/^/    /'
    fi
    summary="$summary
$line"
done

echo
echo "=== summary ($seconds s per target)$summary"
exit $found
