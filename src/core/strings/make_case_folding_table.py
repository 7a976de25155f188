#!/usr/bin/env python3
"""Writes case_folding_table.inc: Unicode simple case folding as runs of code points.

The mappings are those of CaseFolding.txt with status C (common) and S (simple), the simple case
folding of the Unicode standard, as Debian ships the file in the package unicode-data
(/usr/share/unicode/CaseFolding.txt). The package is needed only to run this script; the build
never uses it.

    apt-get install unicode-data
    python3 src/core/strings/make_case_folding_table.py            # rewrites case_folding_table.inc
    python3 src/core/strings/make_case_folding_table.py --check    # fails if it would change

The 1,400-odd mappings come in runs: a block of capitals a fixed distance from their small
letters (A-Z), or capitals and small letters taking turns (U+0100 - U+012F). Each row is one run
{first, last, step, delta}: every step-th code point from first to last folds to itself plus
delta. Rows are sorted and never overlap, so a lookup is a binary search.
"""

import argparse
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_SOURCE = "/usr/share/unicode/CaseFolding.txt"
VERSION = re.compile(r"^# CaseFolding-(\d+\.\d+\.\d+)\.txt")


def read_mappings(path):
    """The (code point, folded code point) pairs of status C and S, sorted, and the version."""
    version = None
    pairs = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            if version is None and (match := VERSION.match(line)):
                version = match.group(1)
            fields = [f.strip() for f in line.split("#", 1)[0].split(";")]
            if len(fields) < 3 or fields[1] not in ("C", "S"):
                continue
            # C and S map to a single code point; only F (full folding) maps to several.
            pairs.append((int(fields[0], 16), int(fields[2], 16)))
    if version is None or not pairs:
        sys.exit(f"{path} is not a CaseFolding.txt")
    pairs.sort()
    return pairs, version


def build_runs(pairs):
    """Greedy runs of code points a constant step apart that fold by a constant delta."""
    runs = []  # [first, last, step, delta]
    for code, folded in pairs:
        delta = folded - code
        if runs:
            first, last, step, run_delta = runs[-1]
            gap = code - last
            if run_delta == delta and ((first == last and gap in (1, 2)) or (first != last and gap == step)):
                runs[-1] = [first, code, gap, delta]
                continue
        runs.append([code, code, 1, delta])
    return runs


def render(runs, version, count):
    out = [
        "// Unicode simple case folding (CaseFolding.txt statuses C and S) as runs of code points.",
        f"// Written by make_case_folding_table.py from CaseFolding-{version}.txt ({count} mappings); do not edit.",
        "// Rows: {first, last, step, delta}: every step-th code point from first to last folds to",
        "// itself plus delta.",
    ]
    for first, last, step, delta in runs:
        out.append(f"{{0x{first:04X}, 0x{last:04X}, {step}, {delta}}},")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE, help="the CaseFolding.txt to read")
    parser.add_argument("--output", default=str(HERE / "case_folding_table.inc"))
    parser.add_argument("--check", action="store_true", help="compare with the output file instead")
    args = parser.parse_args()
    pairs, version = read_mappings(args.source)
    runs = build_runs(pairs)
    # Every mapping must come back out of the runs, and nothing else; the lookup needs them apart.
    expanded = {(code, code + delta) for first, last, step, delta in runs for code in range(first, last + 1, step)}
    if expanded != set(pairs) or any(a[1] >= b[0] for a, b in zip(runs, runs[1:])):
        sys.exit("the runs do not give back the mappings")
    text = render(runs, version, len(pairs))
    output = pathlib.Path(args.output)
    if args.check:
        if not output.exists() or output.read_text(encoding="utf-8") != text:
            sys.exit(f"{output} differs from what {args.source} gives")
        return
    output.write_text(text, encoding="utf-8")
    print(f"{output}: {len(pairs)} mappings in {len(runs)} runs", file=sys.stderr)


if __name__ == "__main__":
    main()
