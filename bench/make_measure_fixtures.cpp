// Writes the fixtures of measure_all.sh into a folder:
//   foods60k.txt, foods200k.txt  personal food files of 60,000 and 200,000 records;
//   personal.mwr                 the largest day a file holds, personal foods of foods60k.txt;
//   builtin.mwr                  the largest day of built-in foods, in turn;
//   small.mwr                    a day of a dozen built-in foods, whose report is one page.
//   bench_make_measure_fixtures FOLDER
#include <cstdio>
#include <filesystem>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_table.h"
#include "fooddb/personal_fixture.h"

namespace {

bool Save(const mw::CDay& day, const std::filesystem::path& path)
{
    const mw::Status saved = mw::SaveDayFile(day, path);
    if (!saved)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), saved.error().message.c_str());
    return saved.ok();
}

mw::CDay BuiltinDay(std::size_t entries)
{
    mw::CDay day;
    for (std::size_t i = 0; i < entries; ++i)
        day.Meal(mw::kAllMealSlots[i % mw::kMealCount])
            .Append({static_cast<mw::FoodIndex>(i * 7 % mw::kBuiltinFoodCount),
                     static_cast<std::uint16_t>(1 + i % 500)});
    return day;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    mw::bench::WritePersonalFoodFile(folder / "foods60k.txt", 60000);
    mw::bench::WritePersonalFoodFile(folder / "foods200k.txt", 200000);
    return Save(mw::bench::PersonalFoodDay(mw::kMaxDayEntries, 60000), folder / "personal.mwr") &&
                   Save(BuiltinDay(mw::kMaxDayEntries), folder / "builtin.mwr") &&
                   Save(BuiltinDay(12), folder / "small.mwr")
               ? 0
               : 1;
}
