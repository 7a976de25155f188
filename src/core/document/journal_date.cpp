/*
 * Converts journal dates between text, calendar arithmetic and the local clock. ToCivil and
 * FromCivil bridge to the chrono calendar, and FromCivil is the gate that refuses impossible dates
 * and years outside the journal's range. Parsing and day arithmetic both end there, while
 * LocalDate checks the years itself. ParseDateArgument takes its clock as a parameter, so the
 * words for relative days follow whatever time that clock gives.
 */
#include "core/document/journal_date.h"

#include <chrono>
#include <cstdio>

namespace mw {
namespace {

namespace chr = std::chrono;

chr::year_month_day ToCivil(const JournalDate& date)
{
    return chr::year_month_day{chr::year{date.year}, chr::month{static_cast<unsigned>(date.month)},
                               chr::day{static_cast<unsigned>(date.day)}};
}

std::optional<JournalDate> FromCivil(const chr::year_month_day& civil)
{
    const int year = static_cast<int>(civil.year());
    if (!civil.ok() || year < kJournalFirstYear || year > kJournalLastYear)
        return std::nullopt;
    return JournalDate{year, static_cast<int>(static_cast<unsigned>(civil.month())),
                       static_cast<int>(static_cast<unsigned>(civil.day()))};
}

// The caller must make sure that at + count lies within text. On false, value may hold the digits
// read so far.
bool TakeDigits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

class CSystemJournalClock final : public CJournalClock
{
public:
    std::time_t Now() const override { return std::time(nullptr); }
};

} // namespace

std::string FormatJournalDate(const JournalDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<JournalDate> ParseJournalDate(std::string_view text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // The length is tested first, so the fixed positions after it are in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !TakeDigits(text, 0, 4, year) ||
        !TakeDigits(text, 5, 2, month) || !TakeDigits(text, 8, 2, day))
        return std::nullopt;
    const JournalDate date{year, month, day};
    // The round trip is the calendar check: 2027-02-30 has the right shape, but its civil date is
    // not ok() and yields nothing.
    return FromCivil(ToCivil(date));
}

std::optional<JournalDate> AddDays(const JournalDate& date, int days)
{
    // Going through a count of days carries over months and years: 2027-01-01 with -1 gives
    // 2026-12-31.
    return FromCivil(chr::year_month_day{chr::sys_days{ToCivil(date)} + chr::days{days}});
}

int Weekday(const JournalDate& date)
{
    return static_cast<int>(chr::weekday{chr::sys_days{ToCivil(date)}}.c_encoding());
}

std::optional<JournalDate> LocalDate(std::time_t t)
{
    // The zone is looked up again each time: TZ may have changed since the last call.
    tzset();
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    // The C library counts years from 1900 and months from 0, so January 2027 arrives as 127 and
    // 0.
    const JournalDate date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    if (date.year < kJournalFirstYear || date.year > kJournalLastYear)
        return std::nullopt;
    return date;
}

JournalDate CJournalClock::Today() const
{
    // A default JournalDate is 1900-01-01, so callers get a valid date even when the clock gives
    // none.
    return LocalDate(Now()).value_or(JournalDate{});
}

CJournalClock& SystemJournalClock()
{
    static CSystemJournalClock clock;
    return clock;
}

std::optional<JournalDate> ParseDateArgument(std::string_view text, const CJournalClock& clock)
{
    if (text == "today")
        return clock.Today();
    // Yields nothing when today is 1900-01-01, as the day before lies outside the journal's years.
    if (text == "yesterday")
        return AddDays(clock.Today(), -1);
    return ParseJournalDate(text);
}

} // namespace mw
