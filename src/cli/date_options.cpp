/*
 * Takes options and their dates out of a command's argument vector, editing it in place so that
 * the rest can be read as operands. TakeDateRange joins the two steps, and wrong usage leaves as a
 * UsageError.
 */
#include "cli/date_options.h"

#include <algorithm>
#include <ostream>

#include "cli/command.h"
#include "cli/printable_text.h"

namespace mw::cli {

std::optional<std::string> TakeValueOption(std::vector<std::string>& args, std::string_view option,
                                           std::string_view what)
{
    std::optional<std::string> value;
    for (auto it = args.begin(); it != args.end() && *it != kEndOfOptions;) {
        if (*it != option) {
            ++it;
            continue;
        }
        // Only the end of the arguments or the end-of-options mark counts as a missing value. In
        // "--from --to", the second word is taken as the value of the first.
        if (it + 1 == args.end() || it[1] == kEndOfOptions)
            throw UsageError{std::string(option) + " needs " + std::string(what)};
        value = it[1];
        // Erasing returns the position after the pair, so the search goes on and a later
        // occurrence replaces the value.
        it = args.erase(it, it + 2);
    }
    return value;
}

JournalDate ParseDateOperand(const std::string& text, std::string_view what)
{
    const auto date = ParseDateArgument(text, SystemJournalClock());
    if (!date)
        throw UsageError{std::string(what) + " must be YYYY-MM-DD (1900 - 9999), today or yesterday, not \"" +
                         text + "\""};
    return *date;
}

DateRange TakeDateRange(std::vector<std::string>& args)
{
    DateRange range;
    if (const auto from = TakeValueOption(args, "--from"))
        range.from = ParseDateOperand(*from, "--from");
    if (const auto to = TakeValueOption(args, "--to"))
        range.to = ParseDateOperand(*to, "--to");
    return range;
}

void PrintShadowedDays(std::ostream& err, const std::filesystem::path& folder, const JournalListing& listing)
{
    // An empty text means there is nothing to report, and no line is printed.
    if (const std::string text = ShadowedDaysText(listing); !text.empty())
        err << "mealwright-cli: " << PrintableText(folder.string()) << ": " << PrintableText(text) << '\n';
}

} // namespace mw::cli
