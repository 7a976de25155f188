#!/usr/bin/env python3
"""Writes micronutrient_table.inc: fibre, sugars, fats by kind, cholesterol, minerals and vitamins
of one serving of each built-in food, and the SR foods each serving was made of.

The figures come from the same USDA SR24 data archive make_csi_table.py reads (see there), per
100 g, and each row's SR foods and serving grams are read from the row's comment the same way. A
composite's water is SR 14411 (tap water), which brings its minerals. A food has a figure for a
nutrient only when every SR food it is made of has one; otherwise the row holds kNoData. Figures
are kept to six significant digits; rounding is the display's business.

    python3 src/core/fooddb/data/make_micronutrient_table.py            # rewrites the table
    python3 src/core/fooddb/data/make_micronutrient_table.py --check    # fails if it would change

It prints the coverage of each nutrient, and lists each row whose sources' energy per serving is
more than 20 % away from the row's energy, for a person to look at.
"""

import argparse
import pathlib
import sys
import zipfile

from make_csi_table import (DEFAULT_ARCHIVE, FOOD_COUNT, HERE, ROW, SOURCE, Unreadable, load_food,
                            parts_of, serving_grams)

WATER = "14411"  # Beverages, water, tap, drinking
ENERGY = "Energy"  # kcal per 100 g

# (key, the archive's nutrient name), in the order of the table's columns. The keys are the
# program's own and must stay in step with the columns of core/fooddb/micronutrients.h.
NUTRIENTS = [
    ("fiber_g", "Fiber"),
    ("sugars_g", "Sugars"),
    ("saturated_fat_g", "Saturated"),
    ("monounsaturated_fat_g", "Monounsaturated"),
    ("polyunsaturated_fat_g", "Polyunsaturated"),
    ("cholesterol_mg", "Cholesterol"),
    ("sodium_mg", "Sodium"),
    ("potassium_mg", "Potassium"),
    ("calcium_mg", "Calcium"),
    ("iron_mg", "Iron"),
    ("magnesium_mg", "Magnesium"),
    ("zinc_mg", "Zinc"),
    ("phosphorus_mg", "Phosphorus"),
    ("vitamin_a_iu", "Vitamin A"),
    ("vitamin_c_mg", "Vitamin C"),
    ("vitamin_d_iu", "Vitamin D"),
    ("vitamin_e_mg", "Vitamin E"),
    ("vitamin_k_ug", "Vitamin K"),
    ("thiamin_mg", "B1 (Thiamine)"),
    ("riboflavin_mg", "B2 (Riboflavin)"),
    ("niacin_mg", "B3 (Niacin)"),
    ("vitamin_b6_mg", "B6 (Pyridoxine)"),
    ("folate_ug", "Folate"),
    ("vitamin_b12_ug", "B12 (Cyanocobalamin)"),
]
# The coverage each of these must reach, as a share of the built-in foods.
COVERAGE_GOAL = 0.95
GOAL_KEYS = ["fiber_g", "sodium_mg", "potassium_mg", "calcium_mg", "iron_mg", "vitamin_c_mg",
             "vitamin_a_iu"]
ENERGY_TOLERANCE = 0.20


def amount(parts, grams, nutrient, archive, cache):
    """The nutrient in the serving, or None when one of its SR foods lacks it."""
    total = 0.0
    for code, share in parts:
        _, amounts = load_food(archive, code, cache)
        if nutrient not in amounts:
            return None
        total += amounts[nutrient] * share * grams / 100
    return total


def literal(value):
    if value is None:
        return "kNoData"
    text = f"{value:.6g}"
    return text if any(c in text for c in ".e") else text + ".0"


def build_rows(archive):
    cache, rows, problems, far = {}, [], [], []
    for path in sorted(HERE.glob("g[0-9][0-9]_*.inc")):
        for line_no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = ROW.match(line)
            if not m:
                if line.lstrip().startswith('{"'):
                    problems.append(f"{path.name}:{line_no}: not a food row")
                continue
            index, text, weight, note = int(m[1]), m[2], int(m[3]), m[4]
            kcal = int(line.split("{")[2].split(",")[1])
            name = text.replace("[", ", ")
            if "\\" in text:
                problems.append(f"{path.name}:{line_no}: food {index}: backslash in the name")
                continue
            try:
                parts, measure = parts_of(note, archive, cache, water=WATER)
                values, sources = [None] * len(NUTRIENTS), []
                if parts is not None:
                    grams = serving_grams(measure, weight, text.partition("[")[2])
                    values = [amount(parts, grams, n, archive, cache) for _, n in NUTRIENTS]
                    sources = [(code, share * grams) for code, share in parts]
                    energy = amount(parts, grams, ENERGY, archive, cache) or 0.0
                    # The row's energy is whole kcal: a difference below 1 kcal is its rounding.
                    if abs(energy - kcal) > max(ENERGY_TOLERANCE * kcal, 1.0):
                        far.append(f"food {index} {name}: {kcal} kcal, its SR sources give {energy:.1f}")
            except Unreadable as e:
                problems.append(f"{path.name}:{line_no}: food {index}: {e}")
                continue
            rows.append((index, values, sources, name))
    if problems:
        raise SystemExit("\n".join(problems))
    if [r[0] for r in rows] != list(range(FOOD_COUNT)):
        raise SystemExit(f"the rows are not foods 0 - {FOOD_COUNT - 1} in order")
    return rows, far


def render(rows):
    keys = ", ".join(k for k, _ in NUTRIENTS)
    out = [
        "// Micronutrients of one serving of each built-in food, by FoodIndex, and the SR foods of",
        "// each serving.",
        f"// Written by make_micronutrient_table.py from USDA SR24 ({SOURCE}); do not edit.",
        "#ifdef MW_MICRONUTRIENT_ROWS",
        f"// Rows: {{FoodIndex, {{{keys}}}}};",
        "// kNoData where a source has no figure.",
    ]
    for index, values, _, text in rows:
        out.append(f"{{{index}, {{{', '.join(literal(v) for v in values)}}}}}, // {text}")
    out += [
        "#endif",
        "#ifdef MW_MICRONUTRIENT_SOURCES",
        "// Rows: {FoodIndex, \"SR NDB number\", grams of it in one serving}, in FoodIndex order.",
    ]
    for index, _, sources, _ in rows:
        for code, grams in sources:
            out.append(f'{{{index}, "{code}", {literal(grams)}}},')
    out.append("#endif")
    return "\n".join(out) + "\n"


def report(rows, far):
    lines = [f"{len(far)} rows whose SR sources' energy is more than 20 % from the row's:"] + far
    failed = []
    for column, (key, _) in enumerate(NUTRIENTS):
        known = sum(1 for r in rows if r[1][column] is not None)
        share = known / len(rows)
        goal = key in GOAL_KEYS
        lines.append(f"{key}: {known} of {len(rows)} foods ({100 * share:.1f} %)"
                     + (" [goal 95 %]" if goal else ""))
        if goal and share < COVERAGE_GOAL:
            failed.append(key)
    return lines, failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--archive", default=DEFAULT_ARCHIVE, help="the SR24 data archive")
    parser.add_argument("--output", default=str(HERE / "micronutrient_table.inc"))
    parser.add_argument("--check", action="store_true", help="compare with the output file instead")
    args = parser.parse_args()
    with zipfile.ZipFile(args.archive) as archive:
        rows, far = build_rows(archive)
    text = render(rows)
    output = pathlib.Path(args.output)
    if args.check:
        if not output.exists() or output.read_text(encoding="utf-8") != text:
            sys.exit(f"{output} differs from what the archive gives")
        return
    lines, failed = report(rows, far)
    print("\n".join(lines), file=sys.stderr)
    if failed:
        sys.exit(f"coverage below the goal for {', '.join(failed)}; the table is not written")
    output.write_text(text, encoding="utf-8")
    print(f"{output}: {len(rows)} foods", file=sys.stderr)


if __name__ == "__main__":
    main()
