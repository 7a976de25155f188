// Feeds arbitrary bytes to the personal food file's reader, both as a file on disk and as text in
// memory. Beyond not crashing: the indexed text splits exactly as the one-character-at-a-time
// reader does, every record parses into a food the lookups can use (a name without quotes, a
// serving weight above 0, no negative amount, a pyramid group in range), the lookups and the list
// give back what the parse gave, a search for a name matches it, and the file read from disk
// serves the same records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/personal_food_writer.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"
#include "core/fooddb/user_food_file.h"
#include "fuzz_scratch.h"

namespace {

// The records of one text, served as the personal food file would be.
class CTextSource final : public mw::PersonalFoodSource
{
public:
    explicit CTextSource(std::shared_ptr<const mw::CPersonalFoodText> text) : m_text(std::move(text)) {}

    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(m_text->RecordCount()); }
    std::optional<mw::PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        return mw::ParsePersonalFoodRecord(m_text->Record(record));
    }
    std::shared_ptr<const mw::CPersonalFoodText> Text() const override { return m_text; }

private:
    std::shared_ptr<const mw::CPersonalFoodText> m_text;
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRecord(std::string_view record, const mw::PersonalFood& food)
{
    Require(!record.empty() && record.size() <= mw::kPersonalRecordLength);
    // Only the last character of a record may be its line feed.
    Require(record.find('\n') == std::string_view::npos || record.find('\n') == record.size() - 1);
    Require(food.name == mw::PersonalFoodName(record));
    Require(food.name.find('"') == std::string::npos);
    Require(food.nutrients.Weight() > 0 && food.nutrients.Weight() <= 32767);
    for (int n = 0; n < mw::kNutrientCount; ++n)
        Require(food.nutrients[n] >= 0 && food.nutrients[n] <= 32767);
    Require(!food.pyramidGroup || (*food.pyramidGroup >= 0 && *food.pyramidGroup < mw::kPyramidGroupCount));
}

void CheckLookups(std::uint16_t record, const mw::PersonalFood& food)
{
    const auto index = static_cast<mw::FoodIndex>(mw::kFirstPersonalFood + record);
    Require(mw::IsPersonalFood(index));
    Require(mw::GetFoodText(index) == std::to_string(index) + ";" + food.name);
    Require(mw::ServingWeight(index) == food.nutrients.Weight());
    // Amount 0 is one serving, which is the record's own figures.
    Require(mw::GetFoodNutrients(index, 0) == food.nutrients);
    const mw::CNutrients most = mw::GetFoodNutrients(index, 65535);
    for (int n = 0; n < mw::kNutrientCount; ++n)
        Require(most[n] >= 0);
    const mw::CPyramidServings servings = mw::GetPyramidServings(index, 65535);
    for (int g = 0; g < mw::kPyramidGroupCount; ++g)
        Require(servings[g] >= 0.0F && (food.pyramidGroup == g || servings[g] == 0.0F));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto text = std::make_shared<const mw::CPersonalFoodText>(bytes);

    std::vector<mw::PersonalFood> foods;
    std::string record;
    std::size_t pos = 0;
    for (std::size_t r = 0; r < text->RecordCount(); ++r) {
        pos = mw::TakePersonalRecord(bytes, pos, record);
        Require(record == text->Record(r));
        foods.push_back(mw::ParsePersonalFoodRecord(record));
        CheckRecord(record, foods.back());
    }
    if (text->RecordCount() < mw::kMaxPersonalRecords) {
        static_cast<void>(mw::TakePersonalRecord(bytes, pos, record));
        Require(record.empty());
    }

    {
        const CTextSource source(text);
        const mw::PersonalFoodSourceScope scope(&source);
        const mw::PersonalFoodOperation operation;
        for (std::size_t r = 0; r < foods.size(); ++r)
            CheckLookups(static_cast<std::uint16_t>(r), foods[r]);
        Require(!mw::IsPersonalFood(static_cast<mw::FoodIndex>(mw::kFirstPersonalFood + foods.size())));

        // The list offers every record in file order but the retired ones.
        const std::vector<mw::ListItem> items = mw::PersonalListItems();
        std::size_t listed = 0;
        for (std::size_t r = 0; r < foods.size(); ++r) {
            if (mw::IsRetiredName(foods[r].name))
                continue;
            Require(listed < items.size());
            Require(items[listed++] == mw::PersonalListItem(static_cast<std::uint16_t>(r), foods[r].name));
        }
        Require(listed == items.size());

        // A name, searched for, matches itself: the folding treats text and candidate alike.
        for (const mw::PersonalFood& food : foods) {
            if (const auto search = mw::PrepareSearchText(food.name); search && !search->negated)
                Require(mw::MatchesSearch(food.name, *search));
        }
    }

    const auto path = mw::fuzz::ScratchDir() / "userfood.txt";
    mw::fuzz::WriteScratchFile(path, bytes);
    const mw::CUserFoodFile file(path);
    Require(file.IsAvailable() && file.RecordCount() == foods.size());
    std::size_t visited = 0;
    file.ForEachRecordToEnd([&](std::uint16_t r, const mw::PersonalFood& food) {
        Require(r == visited && r < foods.size() && food == foods[r]);
        ++visited;
        return true;
    });
    Require(visited == foods.size());

    // Opened for walks, the file is read again in blocks at each walk: the same names, the same
    // records, wherever the blocks end.
    const mw::CUserFoodFile walks(path, mw::CUserFoodFile::kCountLimitBytes, true);
    Require(walks.RecordCount() == foods.size());
    visited = 0;
    walks.ForEachName(true, [&](std::uint16_t r, std::string_view name) {
        Require(r == visited && r < foods.size() && name == foods[r].name);
        ++visited;
        return true;
    });
    Require(visited == foods.size());

    // Records picked as the file is opened, with their names or without, are the records the
    // file holds; so is any record not picked.
    std::vector<bool> every(foods.size() + 2);
    for (std::size_t r = 0; r < every.size(); r += 1 + size % 3)
        every[r] = true;
    for (const bool names : {true, false}) {
        const mw::CUserFoodFile picked(
            path, mw::CUserFoodFile::kCountLimitBytes, true, [&] { return every; }, names);
        Require(picked.RecordCount() == foods.size());
        // The picks served in place hold what the lookups give, item texts and all (a lookup
        // that reads the file whole drops them, so they are looked at first).
        const auto picks = picked.Picks();
        Require(picks != nullptr);
        for (std::size_t r = 0; r < foods.size(); ++r) {
            Require(picks->Has(r) == every[r]);
            if (!every[r])
                continue;
            Require(picks->Figures(r) == mw::PersonalFoodFigures{foods[r].nutrients, foods[r].pyramidGroup});
            if (names)
                Require(picks->Name(r) == foods[r].name &&
                        picks->ItemText(r) ==
                            mw::PersonalListItem(static_cast<std::uint16_t>(r), foods[r].name).text);
        }
        for (std::size_t r = 0; r < foods.size(); ++r) {
            const auto food = picked.ReadRecord(static_cast<std::uint16_t>(r));
            Require(food && *food == foods[r]);
        }
        visited = 0;
        picked.ForEachFiguresOf(every, [&](std::uint16_t r, const mw::PersonalFoodFigures& figures) {
            Require(r < foods.size() && every[r] && figures.nutrients == foods[r].nutrients &&
                    figures.pyramidGroup == foods[r].pyramidGroup);
            ++visited;
        });
        Require(visited ==
                static_cast<std::size_t>(std::count(
                    every.begin(), every.begin() + static_cast<std::ptrdiff_t>(foods.size()), true)));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Require(fd >= 0);
    const auto read = mw::PersonalFoodRead::FromFile(fd, 0, false, 0, true, 1 + size % 131);
    ::close(fd);
    Require(read && read->text.RecordCount() == foods.size());
    for (std::size_t r = 0; r < foods.size(); ++r)
        Require(read->text.Record(r) == text->Record(r));
    return 0;
}
