#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/food_table.h"
#include "core/fooddb/nutrients.h"

namespace mw {

class CPersonalFoodPicks;
class CPersonalFoodText;

// One parsed record of the personal food file.
struct PersonalFood final
{
    std::string name;
    CNutrients nutrients;            // per serving; the weight is never 0
    std::optional<int> pyramidGroup; // 0 - 5, or none

    friend bool operator==(const PersonalFood&, const PersonalFood&) = default;
};

// A record's figures: all that it holds but its name, for the lookups that need no name.
struct PersonalFoodFigures final
{
    CNutrients nutrients;            // per serving; the weight is never 0
    std::optional<int> pyramidGroup; // 0 - 5, or none

    friend bool operator==(const PersonalFoodFigures&, const PersonalFoodFigures&) = default;
};

// Longest record of the personal food file, in characters after text-mode translation.
inline constexpr std::size_t kPersonalRecordLength = 118;
// Records past this one would need a FoodIndex above 65535, so no file yields more.
inline constexpr std::uint16_t kMaxPersonalRecords = 65535 - kFirstPersonalFood + 1;

// Parses one record as the file holds it (its line feed, if any, included).
[[nodiscard]] PersonalFood ParsePersonalFoodRecord(std::string_view record);
// The same parse without copying the name.
[[nodiscard]] PersonalFoodFigures ParsePersonalFoodFigures(std::string_view record);
// The same for a record whose name, as PersonalFoodName gives it, was found already.
[[nodiscard]] PersonalFoodFigures ParsePersonalFoodFigures(std::string_view record, std::string_view name);
// The name of a record, in place: from its second character up to the next double quote, or to
// its end (line feed included) when there is none.
[[nodiscard]] std::string_view PersonalFoodName(std::string_view record);

// Called once per record in file order; returning false stops the walk.
using PersonalFoodVisitor = std::function<bool(std::uint16_t record, const PersonalFood& food)>;
// The same for the names alone, each valid for the call.
using PersonalNameVisitor = std::function<bool(std::uint16_t record, std::string_view name)>;
// The same for a record's name, valid for the call, and its figures.
using PersonalNamedFiguresVisitor =
    std::function<void(std::uint16_t record, std::string_view name, const PersonalFoodFigures& figures)>;

// Where the lookups find personal foods. The program has one (the personal food file);
// tests may install their own.
class PersonalFoodSource
{
public:
    virtual ~PersonalFoodSource() = default;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    // The count taken when the source was opened; it never changes while it is in use.
    [[nodiscard]] virtual std::uint16_t RecordCount() const = 0;
    // Record r, 0 <= r < RecordCount(); nullopt when it can no longer be read.
    [[nodiscard]] virtual std::optional<PersonalFood> ReadRecord(std::uint16_t record) const = 0;
    // The figures of record r, as ReadRecord gives them. Sources that can give them without a
    // name override this; the default reads the record.
    [[nodiscard]] virtual std::optional<PersonalFoodFigures> ReadFigures(std::uint16_t record) const;
    // Visits the records 0 to RecordCount() - 1 that can still be read. Sources that can walk
    // their records in one pass override this; the default reads them one at a time.
    virtual void ForEachRecord(const PersonalFoodVisitor& visit) const;
    // Visits every record the source holds now, which may be more than RecordCount() when it
    // grew after it was opened, but never one beyond kMaxPersonalRecords.
    virtual void ForEachRecordToEnd(const PersonalFoodVisitor& visit) const;
    // The records the source holds now, as text, for walks that look at them in place (a search
    // that compares names without parsing or copying them); records from RecordCount() on are the
    // ones added since the source was opened. The text stays valid while it is held, whatever the
    // source reads later. nullptr when the source has no text of its own (the default).
    [[nodiscard]] virtual std::shared_ptr<const CPersonalFoodText> Text() const;
    // Visits the names of the records in file order, as ForEachRecord (or, toEnd,
    // ForEachRecordToEnd) visits the records, without parsing or copying them where the source
    // can: the default walks Text() in place, or parses each record of a source without one.
    virtual void ForEachName(bool toEnd, const PersonalNameVisitor& visit) const;
    // Visits the figures of the records r < RecordCount() with wanted[r] set that can be read, in
    // record order, each once: for code that needs many records at once. Sources that can walk
    // their records in one pass override this; the default reads them one at a time.
    // The same for whole records, names included; visit returning false stops the walk.
    virtual void ForEachRecordOf(const std::vector<bool>& wanted, const PersonalFoodVisitor& visit) const;
    virtual void ForEachFiguresOf(
        const std::vector<bool>& wanted,
        const std::function<void(std::uint16_t record, const PersonalFoodFigures&)>& visit) const;
    // The same with each record's name, which sources that can give it in place give without a
    // copy; the default takes it from ForEachRecordOf.
    virtual void ForEachNamedFiguresOf(const std::vector<bool>& wanted,
                                       const PersonalNamedFiguresVisitor& visit) const;

    // The records parsed for the running command before it looked any up, as they are now (the
    // source looked at first outside an operation), for code that looks up many of them: served
    // in place, they need no copy of their own. They stay valid while held. nullptr when there
    // are none (the default); a record they do not hold is looked up as ever.
    [[nodiscard]] virtual std::shared_ptr<const CPersonalFoodPicks> Picks() const;

    // Called by PersonalFoodOperation; sources that read a file look at it when the outermost
    // operation begins and not again before it ends. The defaults do nothing.
    virtual void BeginOperation() const;
    virtual void EndOperation() const;
};

// The source the lookups use; nullptr (the default) means no personal foods.
void SetPersonalFoodSource(const PersonalFoodSource* source);
[[nodiscard]] const PersonalFoodSource* GetPersonalFoodSource();

// True when a personal food database is installed and was found.
[[nodiscard]] bool HasPersonalFoodDatabase();

// The record of a personal FoodIndex below 961 + the record count; nullopt for any other index
// and for a record that can no longer be read.
[[nodiscard]] std::optional<PersonalFood> ReadPersonalFood(FoodIndex index);
// Its figures alone, for the same indexes.
[[nodiscard]] std::optional<PersonalFoodFigures> ReadPersonalFoodFigures(FoodIndex index);

// One user operation: a command of the command-line program, or one user action in a window
// (a key, a click, a menu command, the fill or repaint it causes). The personal food file is
// looked at once, when the operation begins, and every lookup, list and search inside it is served
// from what was read then: an operation never sees the file change under it, and an operation
// that begins after the file changed sees the new contents. Looking at the file costs one stat of
// it; it is read again only when its size, time, or identity changed.
//
// Lookups made outside any operation are each an operation of their own and look at the file
// every time: still right, but a day of thousands of personal entries then stats the file
// thousands of times. So whoever starts work for the user opens one of these first: the
// command-line program once per command, a window once per user action. Operations nest; only
// the outermost looks at the file. One thread only, as for the lookups.
class PersonalFoodOperation final
{
public:
    // An operation on the installed source; with none installed it does nothing.
    PersonalFoodOperation();
    explicit PersonalFoodOperation(const PersonalFoodSource* source);
    ~PersonalFoodOperation();
    PersonalFoodOperation(const PersonalFoodOperation&) = delete;
    PersonalFoodOperation& operator=(const PersonalFoodOperation&) = delete;

private:
    const PersonalFoodSource* m_source;
};

// Installs a source for the lifetime of the guard and restores the previous one afterwards.
class PersonalFoodSourceScope final
{
public:
    explicit PersonalFoodSourceScope(const PersonalFoodSource* source);
    ~PersonalFoodSourceScope();
    PersonalFoodSourceScope(const PersonalFoodSourceScope&) = delete;
    PersonalFoodSourceScope& operator=(const PersonalFoodSourceScope&) = delete;

private:
    const PersonalFoodSource* m_previous;
};

} // namespace mw
