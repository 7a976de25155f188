/*
 * Turns the preferred intake range between dialog fields, settings texts and the run's AppState.
 * Dialog input passes CheckIntakeFields, which rejects anything but integers in range, then
 * StoreIntakePreference, which orders the bounds and updates file and state together. Stored texts
 * are read leniently through LeadingInteger, since the file may hold anything. At the start of a
 * day view, the dialogs run first if no preference is stored, and the range is loaded afterwards.
 */
#include "core/state/intake_preference.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr std::int64_t kInt32Highest = std::numeric_limits<std::int32_t>::max();

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Reads an optional sign and digits from `at` on, advancing it past them. The magnitude stops
// growing beyond 32 bits, so a long run of digits cannot overflow.
std::optional<std::int64_t> ReadSignedDigits(std::string_view text, std::size_t& at)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const std::size_t first = at;
    std::int64_t magnitude = 0;
    // The cap is 2147483648, one above the highest 32-bit value, so that its negation still
    // reaches the lowest one. Capping at each digit keeps the product far inside 64 bits.
    for (; at < text.size() && IsDigit(text[at]); ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), kInt32Highest + 1);
    // A sign without digits gives no value, though `at` has already moved past the sign.
    if (at == first)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::int16_t Cut16(std::int32_t value)
{
    // Keeps the low 16 bits instead of clamping: 70000 becomes 4464.
    return static_cast<std::int16_t>(value);
}

std::string FieldMessage(int textNumber)
{
    std::string text(LoadString(textNumber));
    for (const auto& [mark, value] :
         {std::pair{"%1", kIntakeFieldLowest}, std::pair{"%2", kIntakeFieldHighest}}) {
        // Only the first occurrence of each mark is replaced, and a text without marks stays as it
        // is.
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    }
    return text;
}

} // namespace

IntakeRange IntakeDefaults(const CNutrients& recommended)
{
    const std::int32_t energy = recommended[kEnergy];
    const std::int32_t protein = recommended[kProtein];
    const std::int32_t carbohydrate = recommended[kCarbohydrate];
    const std::int32_t fat = recommended[kFat];
    IntakeRange range;
    // A recommended protein of 55 gives 495 / 10 = 49 here and 660 / 10 = 66 as the upper bound; a
    // fat of 65 gives 32 to 65.
    range.from = {Cut16(energy * 9 / 10), Cut16(protein * 9 / 10), Cut16(carbohydrate), Cut16(fat / 2)};
    range.to = {Cut16(energy * 11 / 10), Cut16(protein * 12 / 10), Cut16(carbohydrate * 15 / 10), Cut16(fat)};
    return range;
}

std::int32_t LeadingInteger(std::string_view text)
{
    std::size_t at = SkipBlanks(text, 0);
    const auto value = ReadSignedDigits(text, at).value_or(0);
    // Text after the digits is ignored: "12abc" gives 12 and "abc" gives 0. The clamp turns a
    // capped positive 2147483648 into 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kInt32Highest - 1, kInt32Highest));
}

IntakeRange LoadIntakePreference(const CSettingsFile& settings, const IntakeRange& defaults)
{
    IntakeRange range = defaults;
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        // Only an empty text keeps the default; a text without leading digits replaces it with 0.
        if (const std::string from = ReadSettingOrUnset(settings, settings::kIntakeLow[r]); !from.empty())
            range.from[r] = Cut16(LeadingInteger(from));
        if (const std::string to = ReadSettingOrUnset(settings, settings::kIntakeHigh[r]); !to.empty())
            range.to[r] = Cut16(LeadingInteger(to));
    }
    return range;
}

IntakeFieldsCheck CheckIntakeFields(const IntakeFields& fields)
{
    IntakeFieldsCheck check;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view text = fields[i];
        std::size_t at = SkipBlanks(text, 0);
        const auto value = ReadSignedDigits(text, at);
        // ReadSignedDigits leaves `at` behind the digits, so only blanks may follow: " 12 "
        // passes, while "12a", "1.5" and an empty field fail.
        if (!value || SkipBlanks(text, at) != text.size()) {
            check.badField = static_cast<int>(i);
            check.message = FieldMessage(kStrEnterInteger);
            return check;
        }
        // Compared at full width before the cast below; cut to 16 bits first, 70000 would pass as
        // 4464.
        if (*value < kIntakeFieldLowest || *value > kIntakeFieldHighest) {
            check.badField = static_cast<int>(i);
            check.message = FieldMessage(kStrEnterIntegerRange);
            return check;
        }
        // Fields 0 - 3 are lower bounds and 4 - 7 upper ones, so field 5 goes to the upper bound
        // of row 1.
        auto& row = i < kIntakeRowCount ? check.range.from[i] : check.range.to[i - kIntakeRowCount];
        row = static_cast<std::int16_t>(*value);
    }
    return check;
}

void OrderIntakeBounds(IntakeRange& range)
{
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        if (range.from[r] > range.to[r])
            std::swap(range.from[r], range.to[r]);
    }
}

Status StoreIntakePreference(const CSettingsFile& settings, AppState& state, IntakeRange range)
{
    // Works on this function's own copy, so the caller's range keeps its order.
    OrderIntakeBounds(range);
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        const int slot = static_cast<int>(r) + 1;
        if (Status written = WriteSetting(settings, settings::kIntakeLow[r], std::to_string(range.from[r]));
            !written)
            return written;
        // Set only after its write succeeded, which keeps state and file in step when a later
        // write is refused.
        state.intakeLow[slot] = range.from[r];
        if (Status written = WriteSetting(settings, settings::kIntakeHigh[r], std::to_string(range.to[r]));
            !written)
            return written;
        state.intakeHigh[slot] = range.to[r];
    }
    return {};
}

bool IntakePreferenceStored(const CSettingsFile& settings)
{
    // StoreIntakePreference writes this key first and always as a number's text, so a confirmed
    // bound of 0 counts as stored too.
    return !ReadSettingOrUnset(settings, settings::kIntakeLow[0]).empty();
}

StoredIntakeBounds ReadIntakeBounds(const CSettingsFile& settings)
{
    StoredIntakeBounds bounds;
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        // Missing bounds take the key's default here. The value is not cut to 16 bits, so a stored
        // 70000 stays 70000, unlike in LoadIntakePreference.
        bounds.low[r] = LeadingInteger(ReadSetting(settings, settings::kIntakeLow[r]));
        bounds.high[r] = LeadingInteger(ReadSetting(settings, settings::kIntakeHigh[r]));
    }
    return bounds;
}

void LoadIntakeRange(const CSettingsFile& settings, AppState& state)
{
    const StoredIntakeBounds bounds = ReadIntakeBounds(settings);
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        const int slot = static_cast<int>(r) + 1;
        state.intakeLow[slot] = bounds.low[r];
        state.intakeHigh[slot] = bounds.high[r];
    }
}

void LoadIntakeRangeAtStart(const CSettingsFile& settings, AppState& state,
                            const InsistentDialog& runCaloricNeedDialog,
                            const InsistentDialog& runIntakePreferenceDialog)
{
    if (!IntakePreferenceStored(settings)) {
        // The preference dialog offers ranges around the requirements, which need the age.
        while (!IsSettingGiven(settings, settings::kNeedAge)) {
            // The loop condition reads the file again after each run, so closing the dialog
            // without storing brings it back. A false result is the only other way out.
            if (!runCaloricNeedDialog())
                break;
        }
        while (!IntakePreferenceStored(settings)) {
            if (!runIntakePreferenceDialog())
                break;
        }
    }
    // Also reached when a dialog gave up, so the run still gets a range, from the keys' defaults
    // where nothing is stored.
    LoadIntakeRange(settings, state);
}

} // namespace mw
