// Writes the fixtures of measure_all.sh into a folder:
//   foods60k.txt, foods200k.txt  personal food files of 60,000 and 200,000 records;
//   personal.mwr                 the largest day a file holds, personal foods of foods60k.txt;
//   builtin.mwr                  the largest day of built-in foods, in turn;
//   small.mwr                    a day of a dozen built-in foods, whose report is one page.
//   bench_make_measure_fixtures FOLDER
#include <cstdio>
#include <filesystem>

#include "core/document/day_archive.h"
#include "core/fooddb/food_table.h"
#include "fooddb/personal_fixture.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    mw::bench::WritePersonalFoodFile(folder / "foods60k.txt", 60000);
    mw::bench::WritePersonalFoodFile(folder / "foods200k.txt", 200000);
    return mw::bench::SaveFixtureDay(mw::bench::PersonalFoodDay(mw::kMaxDayEntries, 60000),
                                     folder / "personal.mwr") &&
                   mw::bench::SaveFixtureDay(mw::bench::BuiltinFoodDay(mw::kMaxDayEntries),
                                             folder / "builtin.mwr") &&
                   mw::bench::SaveFixtureDay(mw::bench::BuiltinFoodDay(12), folder / "small.mwr")
               ? 0
               : 1;
}
