#!/usr/bin/env bash
# Whole-process times under a virtual display, from start to the first complete paint of the
# day window: an empty day file against the largest day file (every entry in the meal shown
# first), once of built-in foods and once of personal foods.
#   bench/gui/measure_open_day.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-15}
app=$build/src/app/mealwright
make=$build/bench/gui/bench_make_open_days
[ -x "$app" ] && [ -x "$make" ] || { echo "build $app and $make first" >&2; exit 2; }

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

if [ -z "${MW_IN_XVFB:-}" ]; then
    exec env MW_IN_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make" "$dir"
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI" MEALWRIGHT_EXIT_AFTER_FIRST_PAINT=1 XDG_DATA_HOME="$dir/share"
open_day() { "$app" --userfood "$dir/userfood.txt" "$dir/$1" >/dev/null 2>&1; }
for day in empty builtin personal; do open_day $day.mwr; done # warm the caches once
empty=()
builtin=()
personal=()
# All three in turn, so that a busy moment of the machine weighs on each alike.
for _ in $(seq "$runs"); do
    start=$(now_us); open_day empty.mwr; empty+=($(($(now_us) - start)))
    start=$(now_us); open_day builtin.mwr; builtin+=($(($(now_us) - start)))
    start=$(now_us); open_day personal.mwr; personal+=($(($(now_us) - start)))
done
empty_us=$(printf '%s\n' "${empty[@]}" | median)
builtin_us=$(printf '%s\n' "${builtin[@]}" | median)
personal_us=$(printf '%s\n' "${personal[@]}" | median)
printf 'empty day            median %6.1f ms\n' "$(echo "$empty_us / 1000" | bc -l)"
printf '32764 built-in       median %6.1f ms  ratio %.2f\n' "$(echo "$builtin_us / 1000" | bc -l)" \
    "$(echo "$builtin_us / $empty_us" | bc -l)"
printf '32764 personal       median %6.1f ms  ratio %.2f\n' "$(echo "$personal_us / 1000" | bc -l)" \
    "$(echo "$personal_us / $empty_us" | bc -l)"
printf '(%d runs each)\n' "$runs"
