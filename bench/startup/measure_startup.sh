#!/usr/bin/env bash
# Whole-process start-up times under a virtual display: the program with a new day until its
# first paint, against a bare Qt window with an MDI area, menu bar, toolbar and status bar.
#   bench/startup/measure_startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-15}
app=$build/src/app/mealwright
bare=$build/bench/startup/bench_bare_window
[ -x "$app" ] && [ -x "$bare" ] || { echo "build $app and $bare first" >&2; exit 2; }

measure() { # measure NAME COMMAND...
    local name=$1
    shift
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    printf '%-12s median %6.1f ms over %d runs\n' "$name" "$(echo "$median / 1000" | bc -l)" "$runs"
}

if [ -z "${MW_IN_XVFB:-}" ]; then
    exec env MW_IN_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export MEALWRIGHT_SETTINGS="$settings/mealwright.INI" MEALWRIGHT_EXIT_AFTER_FIRST_PAINT=1 XDG_DATA_HOME="$settings/share"
"$bare" >/dev/null 2>&1 || true # warm the caches once
"$app" >/dev/null 2>&1 || true
measure bare "$bare"
measure mealwright "$app"
