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

# Runs both programs in turn, so that a busy moment of the machine weighs on both alike.
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

if [ -z "${MW_IN_XVFB:-}" ]; then
    exec env MW_IN_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export MEALWRIGHT_SETTINGS="$settings/mealwright.INI" MEALWRIGHT_EXIT_AFTER_FIRST_PAINT=1 XDG_DATA_HOME="$settings/share"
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
