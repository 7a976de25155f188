#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// A calendar date of the journal: the name of a day file, in the years a name may carry.
struct JournalDate final
{
    int year = 1900;
    int month = 1;
    int day = 1;

    friend auto operator<=>(const JournalDate&, const JournalDate&) = default;
};

inline constexpr int kJournalFirstYear = 1900;
inline constexpr int kJournalLastYear = 9999;

// "YYYY-MM-DD", the ISO 8601 form the day files are named by.
[[nodiscard]] std::string FormatJournalDate(const JournalDate& date);
// Exactly "YYYY-MM-DD" of a real date in the journal's years; nothing else is a date.
[[nodiscard]] std::optional<JournalDate> ParseJournalDate(std::string_view text);
// The date days later (earlier when negative), or nothing past the journal's years.
[[nodiscard]] std::optional<JournalDate> AddDays(const JournalDate& date, int days);
// The weekday, 0 Sunday to 6 Saturday.
[[nodiscard]] int Weekday(const JournalDate& date);

// The local calendar date at time t, as TZ and the system's zone give it; nothing outside the
// journal's years.
[[nodiscard]] std::optional<JournalDate> LocalDate(std::time_t t);

// What tells the journal the time. The program asks the system each time, so "today" follows the
// date when it changes, or when the clock is set back, while the program runs; tests set it.
class CJournalClock
{
public:
    virtual ~CJournalClock() = default;
    [[nodiscard]] virtual std::time_t Now() const = 0;
    // The local date now; the first day of the journal's years if the clock is outside them.
    [[nodiscard]] JournalDate Today() const;
};
[[nodiscard]] CJournalClock& SystemJournalClock();

// A date as the command line takes it: "YYYY-MM-DD", "today" or "yesterday".
[[nodiscard]] std::optional<JournalDate> ParseDateArgument(std::string_view text, const CJournalClock& clock);

} // namespace mw
