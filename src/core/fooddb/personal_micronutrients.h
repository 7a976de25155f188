#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/files/file_calls.h"
#include "core/files/file_replace.h"
#include "core/fooddb/micronutrients.h"

namespace mw {

// The micronutrients of personal foods live beside the personal food file, whose records have
// no room for them, in a CSV file (RFC 4180) of the same stem: userfood.txt has
// userfood.nutrients.csv. A header record "record,name,fiber_g,…" is followed by one record per
// food: its record number in the personal food file (0 for the first), the record's name, then
// one field per micronutrient key of one serving of the record, empty where there is no data.

[[nodiscard]] std::filesystem::path PersonalNutrientsPath(const std::filesystem::path& userFoodPath);

struct PersonalNutrientRow final
{
    std::uint16_t record = 0;
    std::string name;
    MicronutrientValues values; // one serving, as the record weighs it
};

// What a read of the side file gives: the nutrients by record number, and the one report a
// caller shows once for the whole file (empty when every row was read).
struct PersonalNutrients final
{
    std::unordered_map<std::uint16_t, MicronutrientValues> byRecord;
    std::size_t mismatched = 0; // rows whose name is no longer their record's, ignored
    std::size_t unreadable = 0; // rows that are no record of the file's form, ignored
    std::string report;
};

// The name of a personal record, or empty when the personal food file has no such record.
using RecordNameOf = std::function<std::optional<std::string>(std::uint16_t record)>;

// The file's text as read. A header that is not the file's makes the whole file unreadable; a row
// whose name is not its record's, whose record is missing, or whose fields are not numbers (or
// empty) is left out and counted.
[[nodiscard]] PersonalNutrients ParsePersonalNutrients(std::string_view text, const RecordNameOf& recordName,
                                                       std::string_view fileName);
// Reads the file; one that does not exist holds nothing and reports nothing. A pipe, a device or
// a folder is never opened, and a file past kMaxPersonalNutrientsBytes is not read.
[[nodiscard]] PersonalNutrients ReadPersonalNutrients(const std::filesystem::path& path,
                                                      const RecordNameOf& recordName,
                                                      CFileCalls& calls = SystemFileCalls());
inline constexpr std::size_t kMaxPersonalNutrientsBytes = std::size_t{64} << 20;

// The file's text for rows, in the order given, with CRLF line ends as the personal food file.
[[nodiscard]] std::string FormatPersonalNutrients(std::span<const PersonalNutrientRow> rows);
// Replaces the file with rows in one step, as the personal food file is written.
[[nodiscard]] std::optional<ReplaceFailure> WritePersonalNutrients(const std::filesystem::path& path,
                                                                   std::span<const PersonalNutrientRow> rows,
                                                                   CFileCalls& calls = SystemFileCalls());

// Makes nutrients the personal foods' for GetFoodMicronutrients for the lifetime of the guard,
// and restores the previous ones afterwards; nullptr: personal foods have none.
class PersonalNutrientsScope final
{
public:
    explicit PersonalNutrientsScope(const PersonalNutrients* nutrients);
    ~PersonalNutrientsScope();
    PersonalNutrientsScope(const PersonalNutrientsScope&) = delete;
    PersonalNutrientsScope& operator=(const PersonalNutrientsScope&) = delete;

private:
    const PersonalNutrients* m_previous;
};

// The installed nutrients; nullptr while none are.
[[nodiscard]] const PersonalNutrients* InstalledPersonalNutrients();
// The nutrients of one serving of personal record, from the installed ones; nullptr without.
[[nodiscard]] const MicronutrientValues* PersonalServingMicronutrients(std::uint16_t record);

} // namespace mw
