// Writes the day files of measure_open_day.sh into a folder: empty.mwr; builtin.mwr and
// personal.mwr with the most entries a day file holds, all in the meal a day window shows
// first, of built-in foods in turn or of the personal foods of the userfood.txt written beside.
//   bench_make_open_days FOLDER
#include <cstdio>
#include <filesystem>

#include "../fooddb/personal_fixture.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_table.h"

namespace {

constexpr std::size_t kPersonalRecords = 20000;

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    mw::bench::WritePersonalFoodFile(folder / "userfood.txt", kPersonalRecords);
    mw::CDay builtin;
    mw::CDay personal;
    for (std::size_t i = 0; i < mw::kMaxDayEntries; ++i) {
        const auto grams = static_cast<std::uint16_t>(1 + i % 500);
        builtin.Meal(mw::MealSlot::Breakfast)
            .Append({static_cast<mw::FoodIndex>(i % mw::kBuiltinFoodCount), grams});
        personal.Meal(mw::MealSlot::Breakfast)
            .Append(
                {static_cast<mw::FoodIndex>(mw::kFirstPersonalFood + i * 7919 % kPersonalRecords), grams});
    }
    return Save(mw::CDay{}, folder / "empty.mwr") && Save(builtin, folder / "builtin.mwr") &&
                   Save(personal, folder / "personal.mwr")
               ? 0
               : 1;
}
