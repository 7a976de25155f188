#!/usr/bin/env bash
# Whole-process start-up times under a virtual display: the program with a new day until its
# first paint, against a bare Qt window with an MDI area, menu bar, toolbar and status bar.
#   bench/startup/measure_startup.sh [--instructions] BUILD_DIR [RUNS]
# --instructions counts the instructions each program runs instead (one run each under
# callgrind, all threads of the process, not the X server): on a busy machine the times of two
# runs differ by more than a change makes, the counts by less than a thousandth.
set -euo pipefail
instructions=
if [ "${1:-}" = --instructions ]; then
    instructions=1
    shift
fi
build=${1:?build directory}
runs=${2:-15}
app=$build/src/app/mealwright
bare=$build/bench/startup/bench_bare_window
[ -x "$app" ] && [ -x "$bare" ] || { echo "build $app and $bare first" >&2; exit 2; }

# Runs both programs in turn, so that a busy moment of the machine weighs on both alike.
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

if [ -z "${MW_IN_XVFB:-}" ]; then
    exec env MW_IN_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" ${instructions:+--instructions} "$@"
fi
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export MEALWRIGHT_SETTINGS="$settings/mealwright.INI" MEALWRIGHT_EXIT_AFTER_FIRST_PAINT=1 XDG_DATA_HOME="$settings/share"

if [ -n "$instructions" ]; then
    command -v valgrind >/dev/null || { echo "valgrind is needed for --instructions" >&2; exit 2; }
    # The count of the process itself: a child it forks (the session bus's launcher) reports
    # its own, which callgrind prints under the child's number.
    count()
    {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" >/dev/null 2>"$settings/log" &
        local pid=$!
        wait "$pid" || true
        sed -n "s/^==$pid== Collected : \([0-9]*\)$/\1/p" "$settings/log"
    }
    bare_ir=$(count "$bare")
    app_ir=$(count "$app")
    [ -n "$bare_ir" ] && [ -n "$app_ir" ] || { echo "callgrind gave no count" >&2; exit 1; }
    printf 'bare Qt window  %6.1f M instructions\n' "$(echo "$bare_ir / 1000000" | bc -l)"
    printf 'mealwright      %6.1f M instructions\n' "$(echo "$app_ir / 1000000" | bc -l)"
    printf 'ratio           %6.3f\n' "$(echo "$app_ir / $bare_ir" | bc -l)"
    exit 0
fi

"$bare" >/dev/null 2>&1 || true # warm the caches once
"$app" >/dev/null 2>&1 || true
bare_times=()
app_times=()
for _ in $(seq "$runs"); do
    start=$(now_us); "$bare" >/dev/null 2>&1; bare_times+=($(($(now_us) - start)))
    start=$(now_us); "$app" >/dev/null 2>&1; app_times+=($(($(now_us) - start)))
done
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)
app_ms=$(printf '%s\n' "${app_times[@]}" | median)
printf 'bare Qt window  median %6.1f ms\n' "$(echo "$bare_ms / 1000" | bc -l)"
printf 'mealwright      median %6.1f ms\n' "$(echo "$app_ms / 1000" | bc -l)"
printf 'ratio           %6.2f  (%d runs each)\n' "$(echo "$app_ms / $bare_ms" | bc -l)" "$runs"
