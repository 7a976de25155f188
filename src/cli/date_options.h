#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/journal.h"
#include "core/document/journal_date.h"

namespace mw::cli {

// Takes "OPTION VALUE" out of args, wherever it stands before the end of the options; the value
// of the last one given. An option without a value throws UsageError: "OPTION needs " + what.
[[nodiscard]] std::optional<std::string>
TakeValueOption(std::vector<std::string>& args, std::string_view option, std::string_view what = "a date");

// A DATE operand or option value: "YYYY-MM-DD", "today" or "yesterday"; anything else throws
// UsageError naming what.
[[nodiscard]] JournalDate ParseDateOperand(const std::string& text, std::string_view what);

// The --from and --to options of a command that takes a range of dates.
struct DateRange final
{
    std::optional<JournalDate> from;
    std::optional<JournalDate> to;
    [[nodiscard]] bool IsGiven() const { return from || to; }
};
[[nodiscard]] DateRange TakeDateRange(std::vector<std::string>& args);

// Prints, once, which files of the journal the listing leaves alone.
void PrintShadowedDays(std::ostream& err, const std::filesystem::path& folder, const JournalListing& listing);

} // namespace mw::cli
