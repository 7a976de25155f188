#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_calls.h"
#include "core/result.h"

namespace mw {

// The personal food file is changed only in ways that keep every record number meaning the food
// it meant: a new food is appended as a new record, an edited one is rewritten in its own place,
// and a food that is no longer wanted is retired, which marks its name and keeps its place, so
// that the days that eat it still show it. Every line that is not edited stays byte for byte as
// it was, its line ending included.

// The bytes of a record line without its line feed: one more byte and the line would split into
// two records and shift every later number.
inline constexpr std::size_t kPersonalLineBytes = 117;
// The largest number a field of a record holds.
inline constexpr int kPersonalFieldMax = 32767;
// The start of a retired food's name.
inline constexpr std::string_view kRetiredPrefix = "(retired) ";

// A food as the editor, the command line and the import make it: what one record line holds.
struct PersonalFoodFields final
{
    std::string name;
    int grams = 100;
    int kcal = 0;
    int protein = 0;
    int carbohydrate = 0;
    int fat = 0;
    // 1 - 6, as the file numbers the pyramid groups, or none.
    std::optional<int> group;
    // Room for the figures that later files beside the record may hold; the record line itself
    // has no room for them.

    friend bool operator==(const PersonalFoodFields&, const PersonalFoodFields&) = default;
};

// The fields of a food in the order the editor shows them.
enum class PersonalField
{
    Name,
    Grams,
    Kcal,
    Protein,
    Carbohydrate,
    Fat,
    Group,
};

// One reason a food cannot be written, for the field it concerns.
struct PersonalFieldProblem final
{
    PersonalField field;
    std::string reason;
};

// What is wrong with a food, each field at most once, in field order; empty when it can be written.
[[nodiscard]] std::vector<PersonalFieldProblem> CheckPersonalFood(const PersonalFoodFields& food);
// The reason a name alone cannot be written, for checking it as it is typed; empty when it can.
// The length is checked with the figures of food (the whole line must fit).
[[nodiscard]] std::string PersonalNameProblem(const PersonalFoodFields& food);
// The reason a number typed into a field cannot be written: a whole number 0 - 32,767 (1 - 6 or
// empty for the group). Empty when it can; value receives it (nullopt for an empty group).
[[nodiscard]] std::string PersonalNumberProblem(PersonalField field, std::string_view text,
                                                std::optional<int>& value);

// The record line of a food, without its line ending: "Name",100,200,10,20,5,3.
[[nodiscard]] std::string PersonalRecordLine(const PersonalFoodFields& food);

// The name a retired food takes: its name behind kRetiredPrefix, shortened at a character's end
// so that a line of lineBytesBesides other bytes stays within kPersonalLineBytes.
[[nodiscard]] std::string RetiredName(std::string_view name, std::size_t lineBytesBesides);
[[nodiscard]] bool IsRetiredName(std::string_view name);

// How the records of a file lie in its bytes, as the reader splits them.
struct PersonalRecordSpan final
{
    std::size_t start = 0; // the record's first byte
    std::size_t end = 0;   // after its line ending, if it has one
    // The record starts a line: it is no continuation piece of a line longer than a record.
    bool startsLine = true;
    // The bytes of its line ending, if any: "\n" or "\r\n".
    std::string_view ending;
};
struct PersonalFileLayout final
{
    std::vector<PersonalRecordSpan> records; // at most kMaxPersonalRecords
    // Where a new record goes: after the last record, before a Ctrl+Z end mark.
    std::size_t endOfText = 0;
    // The line ending new lines take: the file's first, or a line feed.
    std::string_view newline = "\n";
};
[[nodiscard]] PersonalFileLayout LayOutPersonalFile(std::string_view raw);

// One change to the file.
struct PersonalFoodEdit final
{
    enum class Kind
    {
        Add,
        Rewrite,
        Retire,
    };
    Kind kind = Kind::Add;
    std::uint16_t record = 0; // Rewrite and Retire
    PersonalFoodFields food;  // Add and Rewrite
};

// The file after edits, with the record each edit wrote, in the order of the edits.
struct PersonalFileChange final
{
    std::string bytes;
    std::vector<std::uint16_t> records;
};

// The bytes of a file after the edits, made in order. Fails with InvalidArgument for a food
// that cannot be written, a record that does not exist or is a continuation piece, and a file
// that holds as many records as food indexes can name.
[[nodiscard]] Result<PersonalFileChange> ApplyPersonalFoodEdits(std::string_view raw,
                                                                std::span<const PersonalFoodEdit> edits);

// Personal food files larger than this are not rewritten: a file of as many records as food
// indexes can name, with every line ending a carriage return and line feed, is far smaller.
inline constexpr std::uint64_t kMaxPersonalFileBytes = std::uint64_t{64} << 20;

// The bytes of the personal food file as a writer would find them; an empty text for a file that
// does not exist. For an editor to hand back to WritePersonalFoodEdits as what it showed.
[[nodiscard]] Result<std::string> ReadPersonalFoodFile(const std::filesystem::path& path,
                                                       CFileCalls& calls = SystemFileCalls());

// Makes the edits in the file at path, as a day file is saved: replaced in one step, keeping its
// owner and mode, never through another user's link. The folder is locked for the whole
// read-modify-write, so that two programs writing at once both keep their foods. When the
// personal food source installed is this file, it takes in the records written at once. A file that does
// not exist is made only with create (an empty file to append to). With basedOn, the file must
// still hold those bytes: a file changed on disk since fails with EditOutOfTurn, writing nothing.
[[nodiscard]] Result<PersonalFileChange> WritePersonalFoodEdits(const std::filesystem::path& path,
                                                                std::span<const PersonalFoodEdit> edits,
                                                                const std::string* basedOn = nullptr,
                                                                bool create = false,
                                                                CFileCalls& calls = SystemFileCalls());

// The personal food file the program reads: the installed source's, or "userfood.txt" in the
// current folder when none is installed.
[[nodiscard]] std::filesystem::path InstalledPersonalFoodPath();

} // namespace mw
