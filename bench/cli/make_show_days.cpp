// Writes the fixtures of measure_day_show.sh into a folder: userfood.txt with RECORDS personal
// foods, and builtin.mwr and personal.mwr with the most entries a day file holds, spread over the
// six meals, of built-in foods in turn or of personal foods drawn from the file.
//   bench_make_show_days FOLDER [RECORDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../fooddb/personal_fixture.h"
#include "core/document/day_archive.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [RECORDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t records = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 20000;
    if (records == 0 || records > mw::kMaxPersonalRecords) {
        std::fprintf(stderr, "RECORDS must be 1 - %d\n", mw::kMaxPersonalRecords);
        return 2;
    }
    mw::bench::WritePersonalFoodFile(folder / "userfood.txt", records);
    return mw::bench::SaveFixtureDay(mw::bench::BuiltinFoodDay(mw::kMaxDayEntries), folder / "builtin.mwr") &&
                   mw::bench::SaveFixtureDay(mw::bench::PersonalFoodDay(mw::kMaxDayEntries, records),
                                             folder / "personal.mwr")
               ? 0
               : 1;
}
