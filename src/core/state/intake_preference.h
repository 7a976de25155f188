#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/fooddb/nutrients.h"
#include "core/result.h"
#include "core/settings/settings_file.h"
#include "core/state/requirements.h"

namespace mw {

struct AppState;

// Rows of the preferred intake range: energy, protein, carbohydrate, total fat. Row r is slot
// r + 1 of a CNutrients.
inline constexpr int kIntakeRowCount = 4;
inline constexpr std::int16_t kIntakeFieldLowest = 0;
inline constexpr std::int16_t kIntakeFieldHighest = 9999;

// The bounds the intake preference dialog edits, one pair per row.
struct IntakeRange final
{
    std::array<std::int16_t, kIntakeRowCount> from{};
    std::array<std::int16_t, kIntakeRowCount> to{};

    friend bool operator==(const IntakeRange&, const IntakeRange&) = default;
};

// The range "Use RDA" offers around the recommended intake R of each row: energy 90 - 110 %,
// protein 90 - 120 %, carbohydrate (a minimum) 100 - 150 %, total fat (a maximum) 50 - 100 %.
// 32-bit arithmetic, multiplying before the truncating division; the results are cut to the
// rows' 16 bits.
[[nodiscard]] IntakeRange IntakeDefaults(const CNutrients& recommended);

// The leading integer of a stored text: optional blanks and a sign, then digits; 0 without
// digits; held to 32 bits.
[[nodiscard]] std::int32_t LeadingInteger(std::string_view text);

// The bounds the dialog opens with: each stored "NIP" "F1" - "F4" and "T1" - "T4" that is not
// empty, by its leading integer (cut to 16 bits), else the default of its row.
[[nodiscard]] IntakeRange LoadIntakePreference(const CSettingsFile& settings, const IntakeRange& defaults);

// The dialog's eight fields in the order they are checked: the four lower bounds, then the
// four upper ones. Each must hold an integer from 0 to 9999, blanks around it allowed.
using IntakeFields = std::array<std::string, 2 * kIntakeRowCount>;
struct IntakeFieldsCheck final
{
    IntakeRange range;   // the fields' values, valid when badField is -1
    int badField = -1;   // the first field that fails (0 - 7), where the focus goes
    std::string message; // why it fails, as the user is told
};
[[nodiscard]] IntakeFieldsCheck CheckIntakeFields(const IntakeFields& fields);

// Exchanges the bounds of every row whose lower one is above its upper one.
void OrderIntakeBounds(IntakeRange& range);

// Confirms the dialog: orders the bounds, then per row writes "F" + r and sets intakeLow, writes
// "T" + r and sets intakeHigh. The first write the file refuses stops there, so the run's
// range holds what the file holds, and the error says why.
[[nodiscard]] Status StoreIntakePreference(const CSettingsFile& settings, AppState& state, IntakeRange range);

// Whether a preference was ever confirmed: "NIP" "F1" is not empty.
[[nodiscard]] bool IntakePreferenceStored(const CSettingsFile& settings);

// The preferred range as the day views use it: per row the leading integer of "NIP" "F" + r
// (default "1") and of "T" + r (default "9999"), 32 bits wide, unchecked and unordered.
struct StoredIntakeBounds final
{
    std::array<std::int32_t, kIntakeRowCount> low{};
    std::array<std::int32_t, kIntakeRowCount> high{};
};
[[nodiscard]] StoredIntakeBounds ReadIntakeBounds(const CSettingsFile& settings);

// Sets the run's intakeLow and intakeHigh from ReadIntakeBounds.
void LoadIntakeRange(const CSettingsFile& settings, AppState& state);

// What a day view does as it starts: without a stored preference it runs the caloric need
// dialog while "Caloric Need" "Age" is not stored, then the intake preference dialog until a
// preference is stored (however each closes, unless the file refuses what it confirms); then it
// loads the run's range.
void LoadIntakeRangeAtStart(const CSettingsFile& settings, AppState& state,
                            const InsistentDialog& runCaloricNeedDialog,
                            const InsistentDialog& runIntakePreferenceDialog);

} // namespace mw
