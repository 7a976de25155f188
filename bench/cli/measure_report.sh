#!/usr/bin/env bash
# Whole-process time of "mealwright-cli report DAY --pdf OUT" against one pdftotext of the PDF it
# wrote, in interleaved pairs, for a day of a page and for the largest day (585 pages); then the
# peak resident memory of each, the median of the same runs.
#   bench/cli/measure_report.sh BUILD_DIR [PAIRS]
# Prints one line a row: ours and the floor (median ms or KB), their ratio and the spread of the
# pairs' ratios (lowest - highest of the middle half).
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
pairs=${2:-11}
cli=$build/src/cli/mealwright-cli
make=$build/bench/cli/bench_make_show_days
[ -x "$cli" ] && [ -x "$make" ] || { echo "build $cli and $make first" >&2; exit 2; }
command -v pdftotext >/dev/null || { echo "pdftotext (poppler-utils) is needed" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The middle half of the values, as "low - high".
spread() { sort -g | awk '{a[NR]=$1} END {printf "%.2f - %.2f", a[int(NR/4)+1], a[NR-int(NR/4)]}'; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Days of built-in foods only, and no personal food file where the tool looks for one.
"$make" "$dir" 1 >/dev/null
rm -f "$dir/userfood.txt" "$dir/personal.mwr"
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI"
cd "$dir"
"$cli" day new small.mwr >/dev/null
for i in $(seq 0 11); do "$cli" day add small.mwr $((i % 6)) $((37 * i + 5)) $((20 * i + 40)) >/dev/null; done

# The shell's own clock: no process is started to read it.
now_us() { us=${EPOCHREALTIME/[.,]/}; }
# The peak resident set in KB of a run, by GNU time, in runs of their own so that the clock's
# runs start no other process.
peak_kb() { /usr/bin/time -f '%M' -o kb.t "$@" >/dev/null 2>&1; cat kb.t; }
report() { "$cli" report "$1" --pdf out.pdf >/dev/null; }
text() { pdftotext out.pdf out.txt; }
row() {
    local name=$1 day=$2
    local ours=() floor=() ours_kb=() floor_kb=() ratios=() kb_ratios=() start t
    report "$day"; text # warm the caches once
    for _ in $(seq "$pairs"); do
        now_us; start=$us; report "$day"; now_us; t=$((us - start)); ours+=("$t")
        now_us; start=$us; text; now_us; floor+=($((us - start)))
        ratios+=("$(echo "$t / ${floor[-1]}" | bc -l)")
    done
    for _ in $(seq "$pairs"); do
        ours_kb+=("$(peak_kb "$cli" report "$day" --pdf out.pdf)")
        floor_kb+=("$(peak_kb pdftotext out.pdf out.txt)")
        kb_ratios+=("$(echo "${ours_kb[-1]} / ${floor_kb[-1]}" | bc -l)")
    done
    local o f ok fk
    o=$(printf '%s\n' "${ours[@]}" | median); f=$(printf '%s\n' "${floor[@]}" | median)
    ok=$(printf '%s\n' "${ours_kb[@]}" | median); fk=$(printf '%s\n' "${floor_kb[@]}" | median)
    printf '%-28s %8.1f ms %8.1f ms  %5.2fx  (%s)\n' "report --pdf, $name" "$(echo "$o / 1000" | bc -l)" \
        "$(echo "$f / 1000" | bc -l)" "$(echo "$o / $f" | bc -l)" "$(printf '%s\n' "${ratios[@]}" | spread)"
    printf '%-28s %8d KB %8d KB  %5.2fx  (%s)\n' "peak RSS, $name" "$ok" "$fk" "$(echo "$ok / $fk" | bc -l)" \
        "$(printf '%s\n' "${kb_ratios[@]}" | spread)"
}
printf '%d interleaved pairs each; floor: pdftotext of the PDF the report wrote\n' "$pairs"
printf '%-28s %11s %11s  %6s  %s\n' workload ours floor ratio 'spread of the pairs'
row "1 page" small.mwr
row "$("$cli" report builtin.mwr --pdf out.pdf | grep -o '[0-9]* pages')" builtin.mwr
