#!/usr/bin/env bash
# The PDF reports of two builds (or two helpers of one build) carry the same pages: every word
# in the same box to 0.01 pt (pdftotext -bbox), the same text and the same page count, for a
# set of days that covers the layout's cases, and the pages look alike when rendered.
#   [PDF_LAYOUT_CANDIDATE_WRITER=own] pdf_layout_test.sh REFERENCE_CLI CANDIDATE_CLI
# Each CLI is mealwright-cli, mealwright-cli-pdf or mealwright-cli-pdf-qt (they take the same
# arguments). With PDF_LAYOUT_CANDIDATE_WRITER=own, the candidate must also have written each
# report with its own PDF writer, and only the one with a text in another script with Qt's. Exit status 0 when every report matches, 1 and the first differences otherwise,
# 77 (skipped) without poppler-utils.
set -euo pipefail
reference=${1:?reference CLI}
candidate=${2:?candidate CLI}
for tool in pdftotext pdftoppm pdfinfo; do
    command -v "$tool" >/dev/null || { echo "$tool (poppler-utils) is needed" >&2; exit 77; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI"
printf '[Options]\nFat Warning Percent=20\n' >"$MEALWRIGHT_SETTINGS"

# Personal foods (961 on): names that wrap on the page, kerning pairs, digits and signs,
# accented Latin letters, one of every sign a name can hold, and one in a script this
# writer leaves to Qt.
long="Slow-roasted free-range chicken thighs with lemon, garlic, rosemary and thyme on wild rice"
{
    printf '"%s",250,320,28,12,18,4\r\n' "$long"
    printf '"AVAWAY Tomato To Ta Te Vo Wa Ya LT fi fl ffi",120,40,2,8,1,1\r\n'
    printf '"Crème brûlée à la façon de Zoë, Ñandú & Ærøskøbing",150,300,5,35,16,16\r\n'
    printf '"100%% whole-wheat (organic) [5 × 20 g]: #1; ~½ @ $3.99 / €4 + {x}",80,200,7,40,2,2\r\n'
    printf '"Pasta – potatoes, “peas”, parsnips — pumpkin, pears… plums ’n’ pecans, pistachios",60,90,1,20,0,0\r\n'
    printf '"Miso soup 味噌汁",240,80,6,8,3,3\r\n'
    printf '"Supercalifragilisticexpialidociousnessandmoreandmorewithoutanyspace",30,100,1,20,1,1\r\n'
} >userfood.txt

day() { "$reference" --userfood userfood.txt day "$@" >/dev/null; }
day new short.mwr
day add short.mwr 0 5 28
day add short.mwr 2 164 46
day new names.mwr
for i in 0 1 2 3 4 6; do day add names.mwr $((i % 6)) $((961 + i)) $((30 + 10 * i)); done
day new wrap.mwr
for i in $(seq 0 5); do day add wrap.mwr "$i" 965 100; day add wrap.mwr "$i" 961 250; done
day new long.mwr
for i in $(seq 0 299); do day add long.mwr $((i % 6)) $(((37 * i + 5) % 961)) $((20 + i % 300)); done
day new other.mwr
day add other.mwr 1 966 240
day add other.mwr 1 5 28

# The reports, one per line: a name, who writes the candidate's PDF (its own writer, or Qt for
# a text in another script or a day from the standard input) and the report's arguments after
# the global options; "<FILE" reads FILE on the standard input, a closing ">" writes the PDF to
# the standard output.
cases=(
    "short-a4|Mealwright|report short.mwr"
    "short-letter|Mealwright|report short.mwr --paper letter"
    "names-a4|Mealwright|report names.mwr"
    "names-14pt|Mealwright|report names.mwr --font-size 14"
    "wrap-8pt-letter|Mealwright|report wrap.mwr --font-size 8 --paper letter"
    "wrap-a4|Mealwright|report wrap.mwr"
    "long-a4|Mealwright|report long.mwr"
    "long-letter-12pt|Mealwright|report long.mwr --paper letter --font-size 12"
    "other-script|Qt|report other.mwr"
    "plan|Mealwright|plan 180 5 60 short.mwr names.mwr long.mwr"
    "plan-letter-4pt|Mealwright|plan 150 3 10 wrap.mwr --paper letter --font-size 4"
    "plan-72pt|Mealwright|plan 200 1 30 long.mwr --font-size 72"
    "day-from-standard-input|Qt|report - <names.mwr"
    "pdf-to-standard-output|Mealwright|report wrap.mwr --pdf - >"
    "plan-to-standard-output|Mealwright|plan 180 5 60 long.mwr --pdf - >"
)
# Whose PDFs the candidate writes: its own writer's are made by "Mealwright".
candidate_writes=${PDF_LAYOUT_CANDIDATE_WRITER:-any}

# Every word with its page and box, one a line.
words() {
    pdftotext -bbox "$1" - | awk '
        /<page / { page++ }
        /<word / {
            match($0, /xMin="[^"]*" yMin="[^"]*" xMax="[^"]*" yMax="[^"]*"/)
            box = substr($0, RSTART, RLENGTH); gsub(/[a-zA-Z]+="|"/, "", box)
            text = $0; sub(/.*">/, "", text); sub(/<\/word>.*/, "", text)
            print page, box, text
        }'
}
# Lines of a and b that differ: another word, or a box edge more than 0.01 pt away.
compare_words() {
    awk 'NR == FNR { a[FNR] = $0; n = FNR; next }
        {
            m = FNR; split(a[FNR], x, " "); split($0, y, " ")
            bad = a[FNR] == "" || x[1] != y[1] || x[6] != y[6]
            for (i = 2; i <= 5 && !bad; i++) bad = (x[i] - y[i] > 0.01 || y[i] - x[i] > 0.01)
            if (bad && shown++ < 5) printf "  reference: %s\n  candidate: %s\n", a[FNR], $0
            fails += bad
        }
        END { if (n != m) { printf "  %d words against %d\n", n, m; fails++ } exit fails > 0 }' "$1" "$2"
}
# Two renderings of the pages alike: the glyphs' outlines may be stored otherwise (Qt stores
# its own copy of them), so their edges may shade differently, but no line, bar or glyph may
# move. Fails where more than 2 % of the pixels differ by more than a quarter of the grey
# scale, or where one row of pixels differs along a third of the page (a rule or a bar).
compare_pixels() {
    local pages
    pages=$(find . -maxdepth 1 -name "$1-*.pgm" | wc -l)
    [ "$pages" -eq "$(find . -maxdepth 1 -name "$2-*.pgm" | wc -l)" ] || { echo "  another page count"; return 1; }
    local f width start
    for f in "$1"-*.pgm; do
        # A binary grey map: "P5", the width and height, the largest value, then the pixels.
        width=$(head -n 2 "$f" | tail -n 1 | cut -d' ' -f1)
        start=$(($(head -n 3 "$f" | wc -c) + 1))
        if ! paste -d' ' <(tail -c +"$start" "$f" | od -An -v -tu1 -w1) \
            <(tail -c +"$start" "${f/#$1/$2}" | od -An -v -tu1 -w1) |
            awk -v w="$width" '{ d = $1 - $2; if (d < 0) d = -d; if (d > 64) bad++
                                 if (d > 32) row[int((NR - 1) / w)]++; n++ }
                 END { for (r in row) if (row[r] * 3 > w) { printf "  row %d differs\n", r; exit 1 }
                       if (bad * 50 > n) { printf "  %d of %d pixels differ\n", bad, n; exit 1 } }'; then
            echo "  on page ${f#"$1"-}"
            return 1
        fi
    done
}

failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    rest=${entry#*|}
    writer=${rest%%|*}
    read -r -a args <<<"${rest#*|}"
    input=/dev/null
    if [ "${args[-1]:0:1}" = "<" ]; then
        input=${args[-1]:1}
        unset 'args[-1]'
    fi
    if [ "${args[-1]}" = ">" ]; then
        unset 'args[-1]'
        "$reference" --userfood userfood.txt "${args[@]}" <"$input" >"ref-$name.pdf"
        "$candidate" --userfood userfood.txt "${args[@]}" <"$input" >"new-$name.pdf"
    else
        "$reference" --userfood userfood.txt "${args[@]}" --pdf "ref-$name.pdf" <"$input" >/dev/null
        "$candidate" --userfood userfood.txt "${args[@]}" --pdf "new-$name.pdf" <"$input" >/dev/null
    fi
    words "ref-$name.pdf" >ref.words
    words "new-$name.pdf" >new.words
    ok=1
    compare_words ref.words new.words || ok=0
    cmp -s <(pdftotext "ref-$name.pdf" -) <(pdftotext "new-$name.pdf" -) || { echo "  the text differs"; ok=0; }
    rm -f ./*.pgm
    pdftoppm -r 40 -gray "ref-$name.pdf" ref
    pdftoppm -r 40 -gray "new-$name.pdf" new
    compare_pixels ref new || ok=0
    if [ "$candidate_writes" = own ]; then
        producer=$(pdfinfo "new-$name.pdf" | sed -n 's/^Producer: *//p')
        case "$writer:$producer" in
        Mealwright:Mealwright | Qt:Qt*) ;;
        *) echo "  written by \"$producer\", not by $writer"; ok=0 ;;
        esac
    fi
    if [ "$ok" -eq 1 ]; then
        echo "same: $name ($(wc -l <ref.words) words)"
    else
        echo "DIFFERENT: $name"
        failed=1
    fi
done
exit "$failed"
