#!/usr/bin/env python3
"""Writes csi_table.inc: saturated fat and cholesterol of one serving of each built-in food.

The figures come from USDA National Nutrient Database for Standard Reference, release 24, the
release the food table was made from, as Debian ships it in the data archive
/usr/share/cronometer/usda_sr24.jar of the package cronometer 0.9.9+dfsg1-1 (bookworm). Only
that archive's per-food data files (usda_sr24/NNNNN.xml, amounts per 100 g) are read: the
nutrient "Saturated" is SR nutrient 606 (total saturated fatty acids, g) and "Cholesterol" is
SR nutrient 601 (mg). The package is needed only to run this script; the build never uses it.

    apt-get install cronometer
    python3 src/core/fooddb/data/make_csi_table.py            # rewrites csi_table.inc
    python3 src/core/fooddb/data/make_csi_table.py --check    # fails if it would change

Each food row of g*.inc names its source in its comment: one SR food, a mix of SR foods by
share of weight, a composite of SR foods (and water) by grams, or no SR food. The serving's
exact gram weight is read from the same comment and must round to the row's whole-gram weight;
a row whose comment cannot be read that way stops the script rather than guess. A food gets a
figure only when every SR food it is made of has that nutrient; otherwise the row says so.
"""

import argparse
import math
import pathlib
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_ARCHIVE = "/usr/share/cronometer/usda_sr24.jar"
SOURCE = "cronometer 0.9.9+dfsg1-1, usda_sr24.jar"
FOOD_COUNT = 961
SATURATED = "Saturated"  # SR nutrient 606
CHOLESTEROL = "Cholesterol"  # SR nutrient 601

ROW = re.compile(r'^\s*\{"(\d+);([^"]*)", \{(\d+), \d+, \d+, \d+, \d+\}, \{[\d, ]+\}\}, // (.*)$')
NUMBER = r"(\d+(?:\.\d+)?)"


class Unreadable(Exception):
    pass


def load_food(archive, code, cache):
    """Name and per-100 g nutrients of one SR food, or Unreadable when the archive lacks it."""
    if code not in cache:
        try:
            data = archive.read(f"usda_sr24/{code}.xml")
        except KeyError:
            raise Unreadable(f"SR {code} is not in the archive")
        root = ET.fromstring(data)
        if root.get("uid") != code:
            raise Unreadable(f"SR {code}: the file names food {root.get('uid')}")
        amounts = {n.get("name"): float(n.get("amount")) for n in root.iter("nutrient")}
        cache[code] = (root.get("name"), amounts)
    return cache[code]


def fraction(text):
    words = {"half": 0.5, "tenth": 0.1}
    if text in words:
        return words[text]
    top, _, bottom = text.partition("/")
    return float(top) / float(bottom) if bottom else float(top)


# Ways the comments state a serving's grams, tried in order; each gives the grams from its match.
MEASURES = [
    # "3 x 1 half with liquid of 40 g", "0.5 x 1 cup of 244 g"
    (re.compile(rf"^{NUMBER} x 1 .* of {NUMBER} g\b"), lambda m: float(m[1]) * float(m[2])),
    # "1 cup = 2 x 0.5 cup of 100 g", "8 in square cake = 9 x 1 piece of 74 g", "2 Tbsp = 2 x 20 g"
    (re.compile(rf"= {NUMBER} x (?:[\d.]+ [a-z]+ of )?{NUMBER} g\b"), lambda m: float(m[1]) * float(m[2])),
    # "1 Tbsp = 3 tsp of 4.2 g", "1 Tbsp = 1/16 cup of 250 g"
    (re.compile(rf"= (\d+(?:/\d+)?) (?:tsp|cup) of {NUMBER} g\b"), lambda m: fraction(m[1]) * float(m[2])),
    # "1/16 of a 1107 g cake", "1/4 of a 539 g head", "1/6 of the 945 g pie"
    (re.compile(rf"^(\d+/\d+) of (?:a|an|the) {NUMBER} g\b"), lambda m: fraction(m[1]) * float(m[2])),
    # "half of 1 medium melon (5 in dia) of 552 g"
    (re.compile(rf"^(half|tenth) of .* of {NUMBER} g\b"), lambda m: fraction(m[1]) * float(m[2])),
    # "0.5 cup slices = 85 g, doubled"
    (re.compile(rf"= {NUMBER} g, doubled\b"), lambda m: 2 * float(m[1])),
    # "4 medium cookies of 10 g", "10 crackers 1 in square of 1 g", "3 slices of 8 g"
    (re.compile(rf"^(\d+) (?:[a-z]+ ){{0,3}}(?:cookies|crackers|wafers|slices)\b[^;=]* of {NUMBER} g\b"),
     lambda m: float(m[1]) * float(m[2])),
    # "1 oz = 28.35 g", "1 ear yields 63 g", "1 cup taken as 245 g", "about 28 g", "loaf of 500 g"
    (re.compile(rf"(?:=|yields|taken as|about|\bof) {NUMBER} g\b"), lambda m: float(m[1])),
    # "0.4 g a tablespoon"
    (re.compile(rf"^{NUMBER} g\b"), lambda m: float(m[1])),
]


def leading_count(text):
    m = re.match(r"(\d+(?:\.\d+)?|\d+/\d+) ", text)
    return fraction(m[1]) if m else None


def rounds_to(grams, weight):
    # The table's whole-gram weights were rounded from these, a few cut down.
    return math.floor(grams + 0.5) == weight or math.floor(grams + 1e-9) == weight


def serving_grams(measure, weight, label):
    """Grams of the row's serving. Where the comment weighs another count of the same measure
    ("1 ring = 6.4 g" for "10 rings"), the grams are scaled from its count to the label's."""
    for pattern, grams_of in MEASURES:
        m = pattern.search(measure)
        if not m:
            continue
        grams = grams_of(m)
        if rounds_to(grams, weight):
            return grams
        have, want = leading_count(measure), leading_count(label)
        if have and want and rounds_to(grams * want / have, weight):
            return grams * want / have
        raise Unreadable(f"{grams:g} g does not make the row's {weight} g")
    raise Unreadable("no serving weight")


def parts_of(note, archive, cache, water=None):
    """The row's SR foods with the grams of each in one gram of the food, and the measure text.
    A composite's water counts as the SR food water names, or as nothing when it is None."""
    if note.startswith("no SR"):
        return None, note
    m = re.match(r"^mixed: (.*); (.*)$", note)
    if m:
        parts = []
        for share in m[1].split(" + "):
            s = re.fullmatch(r"(\d+)% SR (\d{5}) (.*)", share)
            if not s:
                raise Unreadable(f"unreadable share {share!r}")
            check_name(s[2], s[3], archive, cache)
            parts.append((s[2], float(s[1]) / 100))
        if not math.isclose(sum(w for _, w in parts), 1.0):
            raise Unreadable("shares do not add up to 100%")
        return parts, m[2]
    m = re.match(r"^SR composite: (.*); (.*)$", note)
    if m:
        parts, total = [], 0.0
        for piece in m[1].split(" + "):
            if water_grams := re.fullmatch(rf"{NUMBER} g water", piece):
                if water is not None:
                    parts.append((water, float(water_grams[1])))
                total += float(water_grams[1])
                continue
            s = re.fullmatch(rf"{NUMBER} g (\d{{5}}) (.*)", piece)
            if not s:
                raise Unreadable(f"unreadable component {piece!r}")
            check_name(s[2], s[3], archive, cache)
            parts.append((s[2], float(s[1])))
            total += float(s[1])
        return [(code, grams / total) for code, grams in parts], m[2]
    m = re.match(r"^SR (\d{5}) (.*)$", note)
    if not m:
        raise Unreadable("names no source")
    code, rest = m[1], m[2]
    name, _ = load_food(archive, code, cache)
    if rest.startswith(name):
        # The measure follows the SR name and whatever the comment adds to it.
        rest = rest[len(name):]
        cut = rest.find("; ")
    else:
        # A few comments shorten the SR name; the measure starts after a "; " before a figure.
        found = re.search(r"; (?=[\d.]+ |half |tenth |whole |loaf )", rest)
        cut = found.start() if found else -1
    if cut < 0:
        raise Unreadable(f"SR {code}: cannot find the measure")
    return [(code, 1.0)], rest[cut + 2:]


def check_name(code, stated, archive, cache):
    name, _ = load_food(archive, code, cache)
    if not name.startswith(stated) and not stated.startswith(name):
        raise Unreadable(f"SR {code} is {name!r}, the comment says {stated!r}")


def per_serving(parts, grams, nutrient, archive, cache):
    total = 0.0
    for code, share in parts:
        _, amounts = load_food(archive, code, cache)
        if nutrient not in amounts:
            return None
        total += amounts[nutrient] * share * grams / 100
    return total


def figure(value, decimals):
    if value is None:
        return "std::nullopt"
    text = f"{value:.{decimals}f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def build_rows(archive):
    cache, rows, problems = {}, [], []
    for path in sorted(HERE.glob("g[0-9][0-9]_*.inc")):
        for line_no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = ROW.match(line)
            if not m:
                if line.lstrip().startswith('{"'):
                    problems.append(f"{path.name}:{line_no}: not a food row")
                continue
            index, text, weight, note = int(m[1]), m[2], int(m[3]), m[4]
            if "\\" in text:
                # The name goes into a line comment, which a backslash would run on.
                problems.append(f"{path.name}:{line_no}: food {index}: backslash in the name")
                continue
            try:
                parts, measure = parts_of(note, archive, cache)
                sat = chol = None
                if parts is not None:
                    grams = serving_grams(measure, weight, text.partition("[")[2])
                    sat = per_serving(parts, grams, SATURATED, archive, cache)
                    chol = per_serving(parts, grams, CHOLESTEROL, archive, cache)
            except Unreadable as e:
                problems.append(f"{path.name}:{line_no}: food {index}: {e}")
                continue
            rows.append((index, sat, chol, text.replace("[", ", ")))
    if problems:
        raise SystemExit("\n".join(problems))
    if [r[0] for r in rows] != list(range(FOOD_COUNT)):
        raise SystemExit(f"the rows are not foods 0 - {FOOD_COUNT - 1} in order")
    return rows


def render(rows):
    out = [
        "// Saturated fat (g) and cholesterol (mg) of one serving of each built-in food, by FoodIndex.",
        f"// Written by make_csi_table.py from USDA SR24 ({SOURCE}); do not edit.",
        "// Rows: {FoodIndex, saturated fat g, cholesterol mg}; std::nullopt where the source has no figure.",
    ]
    for index, sat, chol, text in rows:
        out.append(f"{{{index}, {figure(sat, 3)}, {figure(chol, 2)}}}, // {text}")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--archive", default=DEFAULT_ARCHIVE, help="the SR24 data archive")
    parser.add_argument("--output", default=str(HERE / "csi_table.inc"))
    parser.add_argument("--check", action="store_true", help="compare with the output file instead")
    args = parser.parse_args()
    with zipfile.ZipFile(args.archive) as archive:
        rows = build_rows(archive)
    text = render(rows)
    output = pathlib.Path(args.output)
    if args.check:
        if not output.exists() or output.read_text(encoding="utf-8") != text:
            sys.exit(f"{output} differs from what the archive gives")
        return
    output.write_text(text, encoding="utf-8")
    both = sum(1 for r in rows if r[1] is not None and r[2] is not None)
    print(f"{output}: {len(rows)} foods, {both} with both figures", file=sys.stderr)


if __name__ == "__main__":
    main()
