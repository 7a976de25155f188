#!/usr/bin/env bash
# The README's performance table: every whole-process workload against its floor, a program that
# does the least the workload must (read the files, write as much), run in interleaved pairs on
# the same fixtures, then the peak resident sizes. Prints a Markdown table: the medians of ours
# and of the floor, the median of the pairs' own ratios and their spread (first to third
# quartile), the goal and whether that ratio meets it.
#   bench/measure_all.sh BUILD_DIR [--quick] [--pairs N]
# --quick takes 5 pairs instead of 15, to try a change; the table of the README is a full run.
# Rows whose programs were not built (the GUI and PDF rows of a core-only build) are left out;
# the start-up row needs xvfb-run.
set -euo pipefail
build=${1:?build directory}
shift
pairs=15
while [ $# -gt 0 ]; do
    case $1 in
        --quick) pairs=5 ;;
        --pairs) pairs=${2:?--pairs takes a number}; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
build=$(cd "$build" && pwd)
cli=$build/src/cli/mealwright-cli
make=$build/bench/bench_make_measure_fixtures
app=$build/src/app/mealwright
bare=$build/bench/startup/bench_bare_window
[ -x "$cli" ] && [ -x "$make" ] || { echo "build $cli and $make first" >&2; exit 2; }
for tool in grep tail xxd cat; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

# The start-up row needs a display: the whole run goes under one virtual display.
if [ -z "${MW_IN_XVFB:-}" ] && [ -x "$app" ] && command -v xvfb-run >/dev/null; then
    exec env MW_IN_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" --pairs "$pairs"
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make" "$dir"
# No userfood.txt there: the rows without --userfood see no personal foods.
cd "$dir"
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI" XDG_DATA_HOME="$dir/share"

# The shell's own clock: no process is started to read it, so it adds nothing to short floors.
now_us() { us=${EPOCHREALTIME/[.,]/}; }
# Quartile q (1 - 3) of the numbers on standard input.
quartile() { sort -g | awk -v q="$1" '{a[NR]=$1} END {i=int((NR-1)*q/4)+1; print a[i]}'; }
ms() { awk -v us="$1" 'BEGIN {v=us/1000; printf(v < 10 ? "%.2f ms" : v < 100 ? "%.1f ms" : "%.0f ms", v)}'; }

rows=()
failed=0
row()
{
    local met=yes
    awk -v r="$5" -v g="$6" 'BEGIN {exit !(r <= g)}' || { met=NO; failed=1; }
    rows+=("| $1 | $2 | $3 | $4 | $7 | ≤ $6× | $met |")
}

# pair WORKLOAD GOAL FLOOR-NAME OURS-FUNCTION FLOOR-FUNCTION: both once to warm the caches, then
# $pairs pairs, the order changing from pair to pair, so that neither always runs on the heels of
# the other and a busy moment of the machine weighs on both alike.
pair()
{
    local name=$1 goal=$2 floor_name=$3 ours=$4 floor=$5
    local ours_times=() floor_times=() ratios=() start a b
    $ours; $floor
    for ((i = 0; i < pairs; ++i)); do
        if ((i % 2 == 0)); then
            now_us; start=$us; $floor; now_us; b=$((us - start))
            now_us; start=$us; $ours; now_us; a=$((us - start))
        else
            now_us; start=$us; $ours; now_us; a=$((us - start))
            now_us; start=$us; $floor; now_us; b=$((us - start))
        fi
        ours_times+=("$a"); floor_times+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN {print a / b}')")
    done
    local ours_us floor_us ratio q1 q3
    ours_us=$(printf '%s\n' "${ours_times[@]}" | quartile 2)
    floor_us=$(printf '%s\n' "${floor_times[@]}" | quartile 2)
    ratio=$(printf '%s\n' "${ratios[@]}" | quartile 2)
    ratio=$(awk -v r="$ratio" 'BEGIN {printf "%.2f", r}')
    q1=$(printf '%s\n' "${ratios[@]}" | quartile 1)
    q3=$(printf '%s\n' "${ratios[@]}" | quartile 3)
    row "$name" "$(ms "$ours_us")" "$floor_name $(ms "$floor_us")" "$ratio" "$ratio" "$goal" \
        "$(awk -v a="$q1" -v b="$q3" 'BEGIN {printf "%.2f – %.2f", a, b}')"
    echo "measured: $name" >&2
}

# Peak resident size in KiB, the median of five runs of the command.
peak_kib()
{
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f %M -o "$dir/rss" "$@" >/dev/null 2>&1 || true
        tail -n 1 "$dir/rss"
    done | quartile 2
}
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }

# Every program writes to a file: none may skip its output, as some do for /dev/null.
out=$dir/out
search60() { "$cli" --userfood foods60k.txt food search cheese >"$out" 2>&1 || true; }
grep60() { grep -c cheese foods60k.txt >"$out" || true; }
search200() { "$cli" --userfood foods200k.txt food search cheese >"$out" 2>&1 || true; }
grep200() { grep -c cheese foods200k.txt >"$out" || true; }
show_last() { "$cli" --userfood foods200k.txt food show 65535 >"$out" 2>&1 || true; }
tail_last() { tail -n 1 foods200k.txt >"$out"; }
show_personal() { "$cli" --userfood foods60k.txt day show personal.mwr >"$out" 2>&1 || true; }
json_personal() { "$cli" --userfood foods60k.txt --json day show personal.mwr >"$out" 2>&1 || true; }
xxd_personal() { xxd personal.mwr >"$out"; }
show_builtin() { "$cli" day show builtin.mwr >"$out" 2>&1 || true; }
json_builtin() { "$cli" --json day show builtin.mwr >"$out" 2>&1 || true; }
xxd_builtin() { xxd builtin.mwr >"$out"; }
totals_personal() { "$cli" --userfood foods60k.txt day totals personal.mwr >"$out" 2>&1 || true; }
cat_personal() { cat foods60k.txt personal.mwr >"$out"; }
report_small() { "$cli" report small.mwr --pdf small.pdf >"$out" 2>&1 || true; }
text_small() { pdftotext small.pdf "$out.txt"; }
report_large() { "$cli" report builtin.mwr --pdf large.pdf >"$out" 2>&1 || true; }
text_large() { pdftotext large.pdf "$out.txt"; }
start_app() { MEALWRIGHT_EXIT_AFTER_FIRST_PAINT=1 "$app" >/dev/null 2>&1 || true; }
start_bare() { "$bare" >/dev/null 2>&1 || true; }

pair 'food search cheese, 60,000 personal foods' 1.5 'grep -c' search60 grep60
pair 'food search cheese, 200,000 personal foods' 1.5 'grep -c' search200 grep200
pair 'food show 65535, 200,000 personal foods' 1.5 'tail -n 1' show_last tail_last
pair 'day show, 32,764 personal entries (60,000 foods)' 2 'xxd of the day' show_personal xxd_personal
pair 'day show --json, 32,764 personal entries' 2 'xxd of the day' json_personal xxd_personal
pair 'day show, 32,764 built-in entries' 2 'xxd of the day' show_builtin xxd_builtin
pair 'day show --json, 32,764 built-in entries' 2 'xxd of the day' json_builtin xxd_builtin
pair 'day totals, 32,764 personal entries' 2 'cat of foods and day' totals_personal cat_personal
have_pdf=
if command -v pdftotext >/dev/null; then
    report_small
    grep -q '^Wrote' "$out" && have_pdf=1
fi
if [ -n "$have_pdf" ]; then
    pair 'report --pdf, 1 page' 1.5 'pdftotext of it' report_small text_small
    report_large
    pages=$(sed -n 's/^Wrote \([0-9]*\) page.*/\1/p' "$out")
    pair "report --pdf, $pages pages" 1.2 'pdftotext of it' report_large text_large
fi
if [ -n "${MW_IN_XVFB:-}" ] && [ -x "$bare" ]; then
    pair 'GUI start-up to the first paint of a new day' 1.1 'bare Qt window' start_app start_bare
fi

rss_rows=()
bmi_kib=$(peak_kib "$cli" calc bmi 160 68)
search_kib=$(peak_kib "$cli" --userfood foods200k.txt food search cheese)
met=yes
((search_kib <= bmi_kib + 2048)) || { met=NO; failed=1; }
rss_rows+=("| food search cheese, 200,000 personal foods | $(mib "$search_kib") | calc bmi $(mib "$bmi_kib") | \
$(mib $((search_kib - bmi_kib))) above | ≤ 2 MB above | $met |")
if [ -n "$have_pdf" ]; then
    report_kib=$(peak_kib "$cli" report builtin.mwr --pdf large.pdf)
    text_kib=$(peak_kib pdftotext large.pdf "$out.txt")
    ratio=$(awk -v a="$report_kib" -v b="$text_kib" 'BEGIN {printf "%.2f", a / b}')
    met=yes
    awk -v r="$ratio" 'BEGIN {exit !(r <= 2)}' || { met=NO; failed=1; }
    rss_rows+=("| report --pdf, $pages pages | $(mib "$report_kib") | pdftotext $(mib "$text_kib") | \
${ratio}× | ≤ 2× | $met |")
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
printf 'Machine: %s, %s cores, %s GB memory, Linux %s; %d pairs per row.\n\n' "${cpu:-unknown}" \
    "$(nproc)" "$(awk '/MemTotal/ {printf "%.0f", $2 / 1048576}' /proc/meminfo)" "$(uname -r)" "$pairs"
echo '| Workload | Ours | Floor | Ratio | Spread | Goal | Met |'
echo '|---|---|---|---|---|---|---|'
printf '%s\n' "${rows[@]}"
echo
echo '| Peak resident size | Ours | Floor | Ours against floor | Goal | Met |'
echo '|---|---|---|---|---|---|'
printf '%s\n' "${rss_rows[@]}"
exit $failed
