/*
 * Shows, totals, creates and extends day files. To show a day, the listing walks it once and feeds
 * a JSON, text or CSV sink, which writes long output in pieces; totals are gathered for all files
 * first and written at the end. The command object loads the personal foods before any operation
 * runs. When a show or totals command names one day, that day can be read during the loading and
 * is then handed over, which saves a second read. Creating and extending a day hold a lock on the
 * file through the save.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/nutrient_output.h"
#include "cli/command.h"
#include "cli/micronutrient_output.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "core/document/day.h"
#include "core/document/day_edit.h"
#include "core/document/day_file.h"
#include "core/document/day_file_error.h"
#include "core/document/day_file_lock.h"
#include "core/document/day_listing.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/micronutrients.h"
#include "core/analysis/day_micronutrients.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage = "day show FILE [--csv]\n"
                                    "day totals FILE... [--csv]\n"
                                    "day new FILE [--force]\n"
                                    "day add FILE MEAL FOOD [GRAMS]";

// The grams column of the day table, before the amounts.
constexpr std::size_t kGramsWidth = 6;

// Takes text and not a number, so that the heading can put a word in the column and the total rows
// can leave it blank while the amounts stay lined up.
void AppendGrams(std::string& out, std::string_view grams)
{
    AppendRight(out, grams, kGramsWidth);
    out += ' ';
}

// The message the program shows for a failed read or save of file, and the failure status.
int Fail(Context& context, const std::filesystem::path& file, const Error& error)
{
    return PrintFileFailure(context, file.string(), error.message);
}

// Only the output asked for is built, and it goes out in pieces of about this size as the day is
// listed: the largest day is tens of thousands of rows.
constexpr std::size_t kOutputPiece = 1 << 16;

// Turns the listing calls into one JSON object. The constructor opens it, Entry and MealEnd fill
// the meals array, and End closes it, so End must come once and last. The micronutrient sums are
// kept here because the listing hands over totals as CNutrients alone.
class CJsonDay final : public CDayListingSink
{
    // The longest item an entry is made for without the escaping, and the room its piece takes.
    static constexpr std::size_t kPlainItemRoom = 256;
    // Has to cover everything an entry writes into its piece, because Put does not check for room.
    // The fixed text is 40 bytes, the two quotes of a plain item included, which leaves 24 of the
    // 64 spare. A longer literal in Entry has to be counted against this.
    static constexpr std::size_t kEntryRoom = 64 + 2 * kJsonIntRoom + kPlainItemRoom + kNutrientObjectRoom;

    // N includes the closing null, so N - 1 bytes are copied: the literal {"food": has N = 9 and
    // moves the pointer on by 8. The result is where the next piece of text goes.
    template <std::size_t N> static char* Put(char* at, const char (&literal)[N])
    {
        std::memcpy(at, literal, N - 1);
        return at + N - 1;
    }

public:
    explicit CJsonDay(std::ostream& out) : m_out(out) { m_json.BeginObject().Key("meals").BeginArray(); }

    void Entry(MealSlot slot, const CFood& entry, const ListedItem& item,
               const CNutrients& nutrients) override
    {
        BeginMeal(slot);
        // {"food":…,"grams":…,"item":…,"nutrients":{…},"micronutrients":{…},…}, made without a step
        // through the escaping for an item of printable ASCII alone, as nearly all are.
        const std::string_view text = item.text;
        // An item with a quote, a backslash or a character outside printable ASCII needs the
        // escaping. So does one of 257 bytes or more, because the piece has no room for it.
        const bool plain = text.size() <= kPlainItemRoom && PlainAsciiRun(text, '"', '\\') == text.size();
        m_json.RawWith([&](std::string& out) {
            std::array<char, kEntryRoom> piece;
            char* at = Put(piece.data(), "{\"food\":");
            at = WriteJsonInt(at, entry.food);
            at = Put(at, ",\"grams\":");
            at = WriteJsonInt(at, entry.amount);
            at = Put(at, ",\"item\":");
            if (plain) {
                *at++ = '"';
                std::memcpy(at, text.data(), text.size());
                at += text.size();
                *at++ = '"';
            } else {
                // What has been made so far must go out before the escaped item to keep the order.
                // The pointer then returns to the start of the piece, and the rest of the entry
                // reuses it.
                out.append(piece.data(), at);
                AppendJsonEscaped(out, text);
                at = piece.data();
            }
            at = Put(at, ",\"nutrients\":");
            at = WriteNutrientObject(at, nutrients);
            out.append(piece.data(), at);
            // Looked up once and used twice: for the members of this entry and for the running sum
            // of the meal.
            const MicronutrientValues values = GetFoodMicronutrients(entry.food, entry.amount);
            AppendEntryMicronutrientMembers(out, values, nutrients.Weight());
            m_meal.Add(values, nutrients.Weight());
            out += '}';
        });
        // Checked after the whole entry is in the writer, so a piece may exceed 65536 bytes by
        // part of an entry.
        if (m_json.Text().size() >= kOutputPiece)
            m_json.Drain(m_out);
    }
    void MealEnd(MealSlot slot, const CNutrients& totals) override
    {
        // A meal without entries has had no Entry call and is opened here. Otherwise the EndArray
        // below would close the meals array instead of an entries array.
        BeginMeal(slot);
        m_json.EndArray().Key("totals");
        NutrientObject(m_json, totals);
        MicronutrientMembers(m_json, m_meal);
        m_json.EndObject();
        // The meal joins the day's sum only once it is complete, and is then cleared. Without the
        // clearing, the next meal would start with this one's amounts and the day would count them
        // twice.
        m_day.Add(m_meal);
        m_meal = {};
        m_inMeal = false;
    }
    void End(const CNutrients& dayTotals)
    {
        // Closes the meals array. The day's micronutrient sum is complete only after the last
        // MealEnd, which is another reason for End to come last.
        m_json.EndArray().Key("totals");
        NutrientObject(m_json, dayTotals);
        MicronutrientMembers(m_json, m_day);
        m_json.EndObject();
        m_json.Drain(m_out);
        m_out << '\n';
    }

private:
    // Both Entry and MealEnd call this, and the flag makes it act on the first call of a meal
    // alone. MealEnd resets the flag, so the next call opens a new meal.
    void BeginMeal(MealSlot slot)
    {
        if (m_inMeal)
            return;
        m_json.BeginObject().Key("meal").Int(static_cast<int>(slot)).Key("name").String(MealSlotName(slot));
        m_json.Key("entries").BeginArray();
        m_inMeal = true;
    }

    std::ostream& m_out;
    JsonWriter m_json;
    CMicronutrientSums m_meal;
    CMicronutrientSums m_day;
    bool m_inMeal = false;
};

// Builds the table of a day in m_text, with the heading put in by the constructor. Entry writes
// the text out whenever a piece is full, and End writes what is left, so nothing of a short day
// appears before End.
class CTextDay final : public CDayListingSink
{
    // The longest item a row is made for in one piece, and the room the row takes.
    static constexpr std::size_t kPlainItemRoom = 256;
    // The 8 extra bytes cover the single characters of a row. With a 256-byte item these are the
    // two leading blanks, one blank of padding, the blank after the grams and the line end, 5 in
    // all.
    static constexpr std::size_t kRowRoom =
        kLabelWidth + kPlainItemRoom + kGramsWidth + kAmountColumnsSize + 8;

public:
    explicit CTextDay(std::ostream& out) : m_out(out)
    {
        AppendLabel(m_text, "");
        AppendGrams(m_text, "grams");
        m_text += AmountsHeader();
        m_text += '\n';
    }

    void Entry(MealSlot slot, const CFood& entry, const ListedItem& item,
               const CNutrients& nutrients) override
    {
        BeginMeal(slot);
        // A name of printable ASCII alone, as nearly all are, takes a column a byte: the row is
        // then made in one piece.
        const std::string_view text = item.text;
        // All three conditions protect the layout of the fixed row: the item fits its room, each
        // byte takes one column, and the amounts fit their columns. A row that fails one of them
        // is made piece by piece below.
        if (text.size() <= kPlainItemRoom && PlainAsciiRun(text) == text.size() &&
            FitAmountColumns(nutrients)) {
            std::array<char, kRowRoom> row;
            char* at = row.data();
            *at++ = ' ';
            *at++ = ' ';
            std::memcpy(at, text.data(), text.size());
            at += text.size();
            // The two leading blanks count towards the label. Were kLabelWidth 30, an item of 10
            // bytes would get 18 blanks, and one of 28 or more would get a single blank, which
            // keeps it apart from the grams.
            const std::size_t pad = text.size() + 2 < kLabelWidth ? kLabelWidth - 2 - text.size() : 1;
            std::memset(at, ' ', pad);
            at += pad;
            at = WriteRightAligned(at, entry.amount, kGramsWidth);
            *at++ = ' ';
            at = WriteAmountColumns(at, nutrients);
            *at++ = '\n';
            m_text.append(row.data(), at);
        } else {
            // PadLabel needs to know where this label begins, as m_text already holds earlier
            // rows. The columns must come out as in the branch above, so a change to one layout
            // belongs in both.
            const std::size_t labelStart = m_text.size();
            m_text += "  ";
            AppendPrintableText(m_text, text);
            PadLabel(m_text, labelStart);
            AppendRight(m_text, entry.amount, kGramsWidth);
            m_text += ' ';
            AppendAmounts(m_text, nutrients);
            m_text += '\n';
        }
        if (m_text.size() >= kOutputPiece) {
            m_out << m_text;
            m_text.clear();
        }
    }
    void MealEnd(MealSlot slot, const CNutrients& totals) override
    {
        // Gives a meal without entries its heading too, so the total below never stands under the
        // wrong meal.
        BeginMeal(slot);
        AppendLabel(m_text, "  Meal total");
        AppendGrams(m_text, "");
        AppendAmounts(m_text, totals);
        m_text += '\n';
        m_inMeal = false;
    }
    void End(const CNutrients& dayTotals)
    {
        AppendLabel(m_text, "Day total");
        AppendGrams(m_text, "");
        AppendAmounts(m_text, dayTotals);
        // The text is written but not cleared, so a second call would repeat it.
        m_out << m_text << '\n';
    }

private:
    void BeginMeal(MealSlot slot)
    {
        if (m_inMeal)
            return;
        m_text += MealSlotName(slot);
        m_text += '\n';
        m_inMeal = true;
    }

    std::ostream& m_out;
    std::string m_text;
    bool m_inMeal = false;
};

// One record per entry under a header; the meal and day totals are the sums of the records.
class CCsvDay final : public CDayListingSink
{
public:
    // The heading is queued at once, so a day without entries still produces the header record.
    explicit CCsvDay(std::ostream& out) : m_out(out)
    {
        m_csv.Field("meal").Field("food").Field("name").Field("grams");
        NutrientHeads(m_csv);
        m_csv.EndRecord();
    }

    void Entry(MealSlot slot, const CFood& entry, const ListedItem& item,
               const CNutrients& nutrients) override
    {
        // The fields must follow the order of the heading: meal, food, name, grams, then the
        // nutrients. The name is the item's display form, whereas the JSON and text sinks use its
        // text.
        m_csv.Field(MealSlotName(slot)).Int(entry.food).Field(item.display).Int(entry.amount);
        NutrientFields(m_csv, nutrients);
        m_csv.EndRecord();
        if (m_csv.Text().size() >= kOutputPiece)
            m_csv.Drain(m_out);
    }
    // Totals are left out, so a meal without entries leaves no trace in the CSV.
    void MealEnd(MealSlot, const CNutrients&) override {}
    void End(const CNutrients&) { m_csv.Drain(m_out); }

private:
    std::ostream& m_out;
    CsvWriter m_csv;
};

// ListDay makes the Entry and MealEnd calls and returns the day's totals, which End then needs to
// finish the output. The concrete sink type is a parameter because End is declared by the sinks
// themselves.
template <typename Sink> void ShowAs(const CDay& day, std::ostream& out)
{
    Sink sink(out);
    sink.End(ListDay(day, sink));
}

// The one day a command names, when it names one, read before the personal food file so that
// the file's one read can parse the day's personal foods.
struct OneDay final
{
    std::string file;
    // Empty while no day has been read ahead. A failed read is kept as well, so its error can be
    // reported without trying the file again. The operation that uses the day moves it out, so it
    // serves once.
    std::optional<Result<CDay>> day;
};

int Show(std::vector<std::string> args, Context& context, OneDay& one)
{
    // Runs first on the full list, since the operand count below is meant for what remains once
    // the output option is dealt with.
    const Output output = TakeOutput(args, context);
    args = Operands(std::move(args));
    if (args.size() != 2)
        throw UsageError{"day show takes one file"};
    // The day read ahead is used only if it belongs to this very operand; otherwise the file is
    // read here.
    const auto day = one.day && one.file == args[1] ? std::move(*one.day) : CDayOperands().Read(args[1]);
    if (!day)
        return Fail(context, args[1], day.error());

    if (output == Output::Json)
        ShowAs<CJsonDay>(*day, context.out);
    else if (output == Output::Csv)
        ShowAs<CCsvDay>(*day, context.out);
    else
        ShowAs<CTextDay>(*day, context.out);
    return kExitOk;
}

int Totals(std::vector<std::string> args, Context& context, OneDay& one)
{
    const Output output = TakeOutput(args, context);
    args = Operands(std::move(args));
    if (args.size() < 2)
        throw UsageError{"day totals takes at least one file"};
    const std::vector<std::string> files(args.begin() + 1, args.end());
    std::vector<CNutrients> totals;
    // Has an entry for each file from the start, so a day that cannot be read, or whose sums are
    // not needed, still has one at its index.
    std::vector<CMicronutrientSums> micronutrients(files.size());
    totals.reserve(files.size());
    // A file that cannot be read (a pipe, a device or a folder is never opened) counts as a day
    // without entries, as the plan sees it; it is named, and the command fails once all are listed.
    bool unreadable = false;
    CDayOperands days;
    for (const std::string& file : files) {
        // The day read ahead is moved from, so it is taken only when the list has a single file.
        // If one name could claim it twice, the second round would find an emptied day.
        const auto day =
            one.day && files.size() == 1 && one.file == file ? std::move(*one.day) : days.Read(file);
        if (!day) {
            Fail(context, file, day.error());
            unreadable = true;
        }
        // Something is pushed for an unreadable file too, which keeps totals[i] in step with
        // files[i]. After the push, size() - 1 is the index of the current file.
        totals.push_back(day ? GetDayTotals(*day) : CNutrients{});
        // The text table has no micronutrient columns, so the sums are worked out for JSON and CSV
        // alone.
        if (day && output != Output::Text)
            micronutrients[totals.size() - 1] = SumDayMicronutrients(*day).day;
    }

    if (output == Output::Json) {
        JsonWriter json;
        json.BeginArray();
        for (std::size_t i = 0; i < files.size(); ++i) {
            json.BeginObject().Key("file").String(files[i]).Key("totals");
            NutrientObject(json, totals[i]);
            MicronutrientMembers(json, micronutrients[i]);
            json.EndObject();
        }
        json.EndArray();
        context.out << json.Text() << '\n';
    } else if (output == Output::Csv) {
        CsvWriter csv;
        csv.Field("file");
        NutrientHeads(csv);
        MicronutrientHeads(csv);
        csv.EndRecord();
        for (std::size_t i = 0; i < files.size(); ++i) {
            csv.Field(files[i]);
            NutrientFields(csv, totals[i]);
            MicronutrientFields(csv, micronutrients[i]);
            csv.EndRecord();
        }
        context.out << csv.Text();
    } else {
        std::string text;
        AppendLabel(text, "file");
        text += AmountsHeader();
        // Each row begins with the line break that ends the one before it, and the last row gets
        // its own from the write below.
        for (std::size_t i = 0; i < files.size(); ++i) {
            text += '\n';
            AppendLabel(text, PrintableText(files[i]));
            AppendAmounts(text, totals[i]);
        }
        context.out << text << '\n';
    }
    // The totals of the readable files are printed in either case, and the exit status alone tells
    // a script that a row stands for an unread file.
    return unreadable ? kExitFailure : kExitOk;
}

int New(std::vector<std::string> args, Context& context)
{
    // The flag is taken out first, so that only the operation's name and the file are left to
    // count.
    const bool force = TakeFlag(args, "--force");
    args = Operands(std::move(args));
    if (args.size() != 2)
        throw UsageError{"day new takes one file"};
    const fs::path path = args[1];
    // Held until the new day is in place, so that it never replaces a day another run adds to.
    const auto lock = CDayFileLock::Acquire(path);
    if (!lock)
        return Fail(context, path, lock.error());
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing counts as an
    // existing file and is not replaced without --force.
    if (!force && fs::exists(fs::symlink_status(path, ec)))
        return PrintFileFailure(context, path.string(), "This file already exists; --force replaces it.");
    if (const Status saved = SaveDayFile(CDay{}, path); !saved)
        return Fail(context, path, saved.error());

    JsonWriter json;
    json.BeginObject().Key("file").String(path.string()).Key("entries").Int(0).EndObject();
    context.out << (context.json ? json.Text() : "Wrote an empty day to " + PrintableText(path.string()))
                << '\n';
    return kExitOk;
}

int Add(const std::vector<std::string>& arguments, Context& context)
{
    const std::vector<std::string> args = Operands(arguments);
    if (args.size() != 4 && args.size() != 5)
        throw UsageError{"day add takes a file, a meal, a food and optionally grams"};
    const fs::path path = args[1];
    const auto slot = static_cast<MealSlot>(ParseIntArgument(args[2], 0, kMealCount - 1, "MEAL"));
    // The range is that of a 16-bit index and wider than the foods that exist. 961 passes the
    // parse, for instance, and is then refused below unless it is a personal food.
    const auto food = static_cast<FoodIndex>(ParseIntArgument(args[3], 0, 65535, "FOOD"));
    if (!IsBuiltinFood(food) && !IsPersonalFood(food))
        throw UsageError{"FOOD " + args[3] + " is neither a built-in food (0 - 960) nor a personal food"};
    // Without grams the entry is one serving, stored as the serving's weight.
    const CFood entry =
        args.size() == 5
            ? CFood(food, static_cast<std::uint16_t>(ParseIntArgument(args[4], 0, 65535, "GRAMS")))
            : OneServing(food);

    // Held from the read to the save: another run's entry in between would be lost.
    const auto lock = CDayFileLock::Acquire(path);
    if (!lock)
        return Fail(context, path, lock.error());
    // Stays empty when there is no file yet, so adding to a new name creates the day with this one
    // entry.
    CDay day;
    std::error_code ec;
    // A link without a target counts as existing here, so it goes to ReadDayFile and is not
    // mistaken for a day still to be created.
    if (fs::exists(fs::symlink_status(path, ec))) {
        auto read = ReadDayFile(path);
        if (!read)
            return Fail(context, path, read.error());
        day = std::move(read).value();
    }
    // The editor changes day itself, which is what is saved below. A refused entry returns before
    // the save, so the file keeps its former contents.
    CDayEditor editor(day);
    const auto added = editor.AddEntry(slot, entry);
    if (!added)
        return Fail(context, path, added.error());
    if (const Status saved = SaveDayFile(day, path); !saved)
        return Fail(context, path, saved.error());

    const std::string item = MakeListItem(food).text;
    JsonWriter json;
    json.BeginObject().Key("file").String(path.string()).Key("meal").Int(static_cast<int>(slot));
    // The grams come from the entry and not from the argument, so a call without GRAMS reports the
    // weight of the serving that was stored.
    json.Key("food").Int(food).Key("grams").Int(entry.amount).Key("item").String(item).Key("nutrients");
    NutrientObject(json, added->nutrients);
    // Counts the entries of the chosen meal, the new one included, and not those of the whole day.
    json.Key("entries").Int(static_cast<std::int64_t>(day.Meal(slot).size())).EndObject();
    const std::string text = "Added " + PrintableText(item) + ", " + std::to_string(entry.amount) +
                             " g, to " + std::string(MealSlotName(slot)) + " of " +
                             PrintableText(path.string());
    context.out << (context.json ? json.Text() : text) << '\n';
    return kExitOk;
}

class DayCommand final : public Command
{
public:
    std::string_view Name() const override { return "day"; }
    std::string_view Summary() const override { return "show, total, create and extend day files"; }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& args, Context& context) override
    {
        if (args.empty())
            throw UsageError{"which day operation?"};
        const std::string& which = args[0];
        // A day shown, or the totals of one day, walk the file once; those of several days read
        // it whole once.
        const bool oneDay = (which == "show" || which == "totals") &&
                            std::count_if(args.begin() + 1, args.end(),
                                          [](const std::string& a) { return a.rfind("--", 0) != 0; }) == 1;
        OneDay one;
        // Stays empty unless one day is named, as only then is there a single day to choose the
        // personal foods by.
        CUserFoodFile::RecordsToPick pick;
        if (oneDay) {
            // The search cannot fail, because oneDay is true only when exactly one argument after
            // the operation does not begin with two dashes.
            one.file = *std::find_if(args.begin() + 1, args.end(),
                                     [](const std::string& a) { return a.rfind("--", 0) != 0; });
            // Reading the day is a side effect: it lands in one.day for Show or Totals, and the
            // result tells which personal foods the day uses. After a failed read the result is an
            // empty list, and the error waits in one.day to be reported there. The capture is by
            // reference, so one must outlive the use of pick.
            pick = [&] {
                one.day = CDayOperands().Read(one.file);
                return *one.day ? PersonalIndexesOf(**one.day).wanted : std::vector<bool>{};
            };
        }
        // Totals need the figures of the day's foods, not their names.
        const CommandPersonalFoods personalFoods(context, oneDay, pick, which == "show");
        // Ends every operation before it starts, so day new and day add write nothing when the
        // personal food file is refused.
        if (personalFoods.IsRefused())
            return Fail(context, context.userFoodPath,
                        DayFileError(ErrorKind::CannotOpen, context.userFoodPath));
        if (which == "show")
            return Show(args, context, one);
        if (which == "totals")
            return Totals(args, context, one);
        if (which == "new")
            return New(args, context);
        if (which == "add")
            return Add(args, context);
        throw UsageError{"unknown day operation \"" + which + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeDayCommand()
{
    return std::make_unique<DayCommand>();
}

} // namespace mw::cli
