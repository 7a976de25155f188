// Writes the fixtures of measure_day_show.sh into a folder: userfood.txt with RECORDS personal
// foods, and builtin.mwr and personal.mwr with the most entries a day file holds, spread over the
// six meals, of built-in foods in turn or of personal foods drawn from the file.
//   bench_make_show_days FOLDER [RECORDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../fooddb/personal_fixture.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"

namespace {

bool Save(const mw::CDay& day, const std::filesystem::path& path)
{
    const mw::Status saved = mw::SaveDayFile(day, path);
    if (!saved)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), saved.error().message.c_str());
    return saved.ok();
}

} // namespace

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
    mw::CDay builtin;
    for (std::size_t i = 0; i < mw::kMaxDayEntries; ++i)
        builtin.Meal(mw::kAllMealSlots[i % mw::kMealCount])
            .Append({static_cast<mw::FoodIndex>(i * 7 % mw::kBuiltinFoodCount),
                     static_cast<std::uint16_t>(1 + i % 500)});
    return Save(builtin, folder / "builtin.mwr") &&
                   Save(mw::bench::PersonalFoodDay(mw::kMaxDayEntries, records), folder / "personal.mwr")
               ? 0
               : 1;
}
