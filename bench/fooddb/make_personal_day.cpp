// Writes the fixtures of measure_personal_day.sh into a folder: userfood.txt with RECORDS personal
// foods and day.mwr with the largest day a file holds, every entry a personal food.
//   bench_make_personal_day FOLDER [RECORDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/fooddb/personal_food.h"
#include "personal_fixture.h"

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [RECORDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t records = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 60000;
    if (records == 0 || records > mw::kMaxPersonalRecords) {
        std::fprintf(stderr, "RECORDS must be 1 - %d\n", mw::kMaxPersonalRecords);
        return 2;
    }
    mw::bench::WritePersonalFoodFile(folder / "userfood.txt", records);
    const mw::Status saved =
        mw::SaveDayFile(mw::bench::PersonalFoodDay(mw::kMaxDayEntries, records), folder / "day.mwr");
    if (!saved) {
        std::fprintf(stderr, "%s\n", saved.error().message.c_str());
        return 1;
    }
    return 0;
}
