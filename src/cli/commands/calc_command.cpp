/*
 * Runs the health calculators from the command line: operands are checked against fixed ranges,
 * passed to a core formula, and the result is written as one JSON object or one line of text. The
 * command object picks the calculator by the first operand, and that word stays at index 0, so a
 * calculator's values start at index 1. A wrong count or an unknown word throws UsageError before
 * any result is written. Three calculators can draw on the settings file: the caloric need without
 * values, the equivalence with the energy alone, and the intake preference.
 */
#include <charconv>
#include <climits>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/json_writer.h"
#include "core/calculators/body_mass_index.h"
#include "core/calculators/caloric_expenditure.h"
#include "core/calculators/caloric_need.h"
#include "core/calculators/cholesterol.h"
#include "core/calculators/desirable_weight.h"
#include "core/calculators/weight_plan.h"
#include "core/state/caloric_equivalence.h"
#include "core/state/intake_preference.h"
#include "core/state/requirements.h"

namespace mw::cli {
namespace {

// One line for each name that Execute dispatches on. Nothing ties the two together, so a
// calculator added there needs its line here.
constexpr std::string_view kUsage = "calc need [AGE WEIGHT ACTIVITY]\n"
                                    "calc weight HEIGHT male|female 19-34|over-34\n"
                                    "calc bmi WEIGHT HEIGHT\n"
                                    "calc burn ROW WEIGHT MINUTES\n"
                                    "calc equivalence ENERGY [WEIGHT FAVORITE]\n"
                                    "calc intake\n"
                                    "calc cholesterol TC LDL HDL TRI male|female AGEGROUP\n"
                                    "calc maintenance WEIGHT ACTIVITY";

// Counts the values without the calculator's name: weight takes three, so args must have a size of
// 4. It has to run before a calculator reads args[1] and beyond, because it is what keeps those
// indexes in range.
void RequireCount(const std::vector<std::string>& args, std::size_t count, std::string_view what)
{
    if (args.size() != count + 1)
        throw UsageError{"calc " + std::string(what) + " takes " + std::to_string(count) + " arguments"};
}

// The cast loses nothing only while low is at least 0 and high at most 65535, which a new caller
// has to respect. The largest literal bound passed in this file is 500.
std::uint16_t Arg(const std::vector<std::string>& args, std::size_t i, long low, long high,
                  std::string_view what)
{
    return static_cast<std::uint16_t>(ParseIntArgument(args[i], low, high, what));
}

// The match is exact, so "Male", "m" and an empty text all end in the UsageError.
Sex ParseSex(const std::string& text)
{
    if (text == "male")
        return Sex::Male;
    if (text == "female")
        return Sex::Female;
    throw UsageError{"SEX must be male or female, not \"" + text + "\""};
}

// Callers build both forms whatever the output mode, and the choice is made here alone. A
// calculator must therefore have finished its JSON object before this call, even when text is
// wanted.
void Emit(Context& context, const JsonWriter& json, const std::string& text)
{
    context.out << (context.json ? json.Text() : text) << '\n';
}

int Need(const std::vector<std::string>& args, Context& context)
{
    CNutrients r;
    if (args.size() == 1) {
        // The requirements the program works with: those of the stored caloric need inputs.
        const CSettingsFile settings = SettingsFile(context);
        // An empty optional means the settings hold no caloric need. That is reported as a failure
        // of the settings file and not as a usage error, since the command line itself was valid.
        const std::optional<CNutrients> stored = StoredRequirements(settings);
        if (!stored)
            return PrintFileFailure(context, settings.path().string(),
                                    "No caloric need is stored in " + settings.path().string() +
                                        ": give AGE WEIGHT ACTIVITY or set them in the program.");
        r = *stored;
    } else {
        if (args.size() != 4)
            throw UsageError{"calc need takes no arguments or 3"};
        // Values given on the command line serve this run alone: this branch neither reads nor
        // writes the settings.
        r = ComputeRequirements({.ageYears = Arg(args, 1, 20, 65, "AGE"),
                                 .idealWeightPounds = Arg(args, 2, 100, 300, "WEIGHT"),
                                 .activity = {Arg(args, 3, 1, 10, "ACTIVITY")}});
    }
    JsonWriter json;
    json.BeginObject()
        .Key("energy_kcal")
        .Int(r.Energy())
        .Key("protein_g")
        .Int(r.Protein())
        .Key("carbohydrate_g")
        .Int(r.Carbohydrate())
        .Key("fat_g")
        .Int(r.Fat())
        .EndObject();
    Emit(context, json,
         "Daily caloric need: " + std::to_string(r.Energy()) + " kcalories; protein " +
             std::to_string(r.Protein()) + " g, carbohydrate (minimum) " + std::to_string(r.Carbohydrate()) +
             " g, total fat (maximum) " + std::to_string(r.Fat()) + " g");
    return kExitOk;
}

int Weight(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 3, "weight");
    const std::uint16_t height = Arg(args, 1, kMinHeightInches, kMaxHeightInches, "HEIGHT");
    const Sex sex = ParseSex(args[2]);
    // The initial value is never used, because the last branch below throws. The two accepted
    // words are matched exactly, so an age such as 25 is refused.
    WeightAgeGroup age{};
    if (args[3] == "19-34")
        age = WeightAgeGroup::From19To34;
    else if (args[3] == "over-34")
        age = WeightAgeGroup::Over34;
    else
        throw UsageError{"AGEGROUP must be 19-34 or over-34, not \"" + args[3] + "\""};
    const DesirableWeightRange r = ComputeDesirableWeight(height, sex, age);
    JsonWriter json;
    json.BeginObject()
        .Key("lower_lb")
        .Int(r.lowerPounds)
        .Key("upper_lb")
        .Int(r.upperPounds)
        .Key("lower_kg")
        .Int(r.lowerKilograms)
        .Key("upper_kg")
        .Int(r.upperKilograms)
        .Key("height_text")
        .String(DesirableHeightText(height))
        .Key("range_text")
        .String(DesirableWeightText(r))
        .EndObject();
    Emit(context, json, DesirableHeightText(height) + ": " + DesirableWeightText(r));
    return kExitOk;
}

int Bmi(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 2, "bmi");
    // The initialisers in braces are evaluated from left to right, so WEIGHT is checked before
    // HEIGHT. The finished text is kept because both outputs show it, the JSON one as a number.
    const std::string index = BodyMassIndexText(BodyMassIndex(
        {.weightPounds = Arg(args, 1, 50, 400, "WEIGHT"), .heightInches = Arg(args, 2, 48, 85, "HEIGHT")}));
    JsonWriter json;
    json.BeginObject().Key("index").ShownNumber(index).EndObject();
    Emit(context, json, "Body mass index: " + index);
    return kExitOk;
}

int Burn(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 3, "burn");
    // ROW counts from 0, so the last one accepted is kActivityCount - 1. The same row then selects
    // the energy formula's activity, the repetition text and the name.
    const int row = Arg(args, 1, 0, kActivityCount - 1, "ROW");
    const std::int32_t kcal = CaloricExpenditure({.row = row,
                                                  .weightPounds = Arg(args, 2, 100, 300, "WEIGHT"),
                                                  .minutes = Arg(args, 3, 10, 180, "MINUTES")});
    // Needs the energy just computed, so it cannot move above it. The JSON carries it twice, as a
    // number and as the text.
    const std::string times = RepetitionText(row, kcal);
    JsonWriter json;
    json.BeginObject()
        .Key("activity")
        .String(ActivityName(row))
        .Key("energy_kcal")
        .Int(kcal)
        .Key("times")
        .ShownNumber(times)
        .Key("times_text")
        .String(times);
    json.EndObject();
    Emit(context, json,
         ActivityName(row) + ": " + std::to_string(kcal) + " kcal; one pound of body weight if repeated " +
             times);
    return kExitOk;
}

// Any integer is a favourite: a row of the table, or none when outside it, however many digits
// it has; only a text that is no integer at all is refused.
std::int32_t FavoriteRow(const std::string& text)
{
    long value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // from_chars consumes all the digits even when the value does not fit a long. So end == last
    // tells a pure number that is merely too large, such as forty nines, from digits followed by
    // other characters, which go on to ParseIntArgument below.
    if (ec == std::errc::result_out_of_range && end == last)
        return -1;
    value = ParseIntArgument(text, LONG_MIN, LONG_MAX, "FAVORITE");
    // -1 stands for no favourite: 0 to kActivityCount - 1 are kept, while -5 and kActivityCount
    // both become -1.
    return value >= 0 && value < kActivityCount ? static_cast<std::int32_t>(value) : -1;
}

int Equivalence(const std::vector<std::string>& args, Context& context)
{
    // The sizes are the name plus one or three values. WEIGHT without FAVORITE gives size 3 and is
    // refused, since the two replace the stored pair together.
    if (args.size() != 2 && args.size() != 4)
        throw UsageError{"calc equivalence takes 1 argument or 3"};
    // The upper limit makes the cast lossless. -1 is accepted and handed to the formulas as it is.
    const auto energy = static_cast<std::int32_t>(ParseIntArgument(args[1], -1, INT32_MAX, "ENERGY"));
    std::string text;
    std::optional<std::int32_t> minutes;
    if (args.size() == 2) {
        // The weight and the favourite the program stored.
        const CSettingsFile settings = SettingsFile(context);
        text = CaloricEquivalenceLine(settings, energy);
        minutes = CaloricEquivalenceMinutes(settings, energy);
    } else {
        // One range cannot express "-1 or 100 to 300", so the parse admits -1 to 300 and the next
        // check removes the gap: -1 passes, 0 and 99 throw, 100 passes.
        const auto weight = static_cast<std::int32_t>(ParseIntArgument(args[2], -1, 300, "WEIGHT"));
        if (weight != -1 && weight < 100)
            throw UsageError{"WEIGHT must be between 100 and 300, or -1 for not set"};
        text = CaloricEquivalenceText(energy, weight, FavoriteRow(args[3]));
        minutes = CaloricEquivalenceMinutes(energy, weight, FavoriteRow(args[3]));
    }
    JsonWriter json;
    json.BeginObject().Key("minutes");
    // An absent result is written as null and not as 0, so the key is present in every answer and
    // readers can tell the two apart.
    if (minutes)
        json.Int(*minutes);
    else
        json.Null();
    json.Key("text").String(text).EndObject();
    Emit(context, json, text);
    return kExitOk;
}

int Cholesterol(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 6, "cholesterol");
    const LipidValues values{.totalCholesterol = Arg(args, 1, 1, 500, "TC"),
                             .ldl = Arg(args, 2, 1, 500, "LDL"),
                             .hdl = Arg(args, 3, 1, 500, "HDL"),
                             .triglyceride = Arg(args, 4, 1, 500, "TRI")};
    const Sex sex = ParseSex(args[5]);
    // The number is cast straight to the enumeration, so the range check is what keeps it within
    // the known groups.
    const auto group =
        static_cast<CholesterolAgeGroup>(Arg(args, 6, 0, kCholesterolAgeGroupCount - 1, "AGEGROUP"));
    // The order is total cholesterol, LDL, HDL, triglyceride, and both outputs below pick the
    // ratings by these indexes. The ratings depend on the age group, whereas the risk depends on
    // the sex and all four values.
    const std::string ratings[4] = {
        LipidRatingText(RateLipid(LipidMeasure::TotalCholesterol, values.totalCholesterol, group)),
        LipidRatingText(RateLipid(LipidMeasure::Ldl, values.ldl, group)),
        LipidRatingText(RateLipid(LipidMeasure::Hdl, values.hdl, group)),
        LipidRatingText(RateLipid(LipidMeasure::Triglyceride, values.triglyceride, group)),
    };
    const std::string risk = HeartDiseaseRiskText(values, sex);
    // The estimate is shown beside the rating of the LDL that was given and does not replace it.
    const std::uint16_t estimate = EstimateLdl(values);
    JsonWriter json;
    json.BeginObject().Key("ratings").BeginObject();
    json.Key("total_cholesterol").String(ratings[0]).Key("ldl").String(ratings[1]);
    json.Key("hdl").String(ratings[2]).Key("triglyceride").String(ratings[3]);
    json.EndObject().Key("risk").String(risk).Key("ldl_estimate").Int(estimate).EndObject();
    Emit(context, json,
         "Total cholesterol " + ratings[0] + ", LDL " + ratings[1] + ", HDL " + ratings[2] +
             ", triglyceride " + ratings[3] + "; heart disease risk: " + risk + "; estimated LDL " +
             std::to_string(estimate));
    return kExitOk;
}

int Intake(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 0, "intake");
    const CSettingsFile settings = SettingsFile(context);
    const bool stored = IntakePreferenceStored(settings);
    // The bounds are read whether or not a preference is stored. The stored flag changes only the
    // wording of the text and one JSON member.
    const StoredIntakeBounds bounds = ReadIntakeBounds(settings);
    // The names, units and keys share their index with the low and high bounds, energy first and
    // fat last, so a new row needs an entry in each table.
    static constexpr std::string_view kRows[kIntakeRowCount] = {"energy", "protein", "carbohydrate", "fat"};
    static constexpr std::string_view kUnits[kIntakeRowCount] = {" kcal", " g", " g", " g"};
    // The names the nutrients have in every output.
    static constexpr JsonKey kKeys[kIntakeRowCount] = {"energy_kcal", "protein_g", "carbohydrate_g", "fat_g"};
    JsonWriter json;
    json.BeginObject().Key("stored").Bool(stored);
    std::string text = stored ? "Preferred daily intake: " : "No preference stored; the day views use ";
    for (std::size_t r = 0; r < kIntakeRowCount; ++r) {
        // Bounds of 1800 and 2200 in row 0 and of 50 and 60 in row 1 give "energy 1800 - 2200
        // kcal, protein 50 - 60 g".
        text += (r == 0 ? "" : ", ") + std::string(kRows[r]) + ' ' + std::to_string(bounds.low[r]) + " - " +
                std::to_string(bounds.high[r]) + std::string(kUnits[r]);
    }
    // The JSON groups the figures by bound, all the low ones and then all the high ones, while the
    // text above pairs low and high in each row.
    for (const bool low : {true, false}) {
        json.Key(low ? JsonKey("low") : JsonKey("high")).BeginObject();
        for (std::size_t r = 0; r < kIntakeRowCount; ++r)
            json.Key(kKeys[r]).Int(low ? bounds.low[r] : bounds.high[r]);
        json.EndObject();
    }
    json.EndObject();
    Emit(context, json, text);
    return kExitOk;
}

int Maintenance(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 2, "maintenance");
    // Weights up to 400 are accepted here, whereas the caloric need stops at 300.
    const std::uint16_t kcal =
        MaintenanceEnergy(Arg(args, 1, 100, 400, "WEIGHT"), ActivityLevel{Arg(args, 2, 1, 10, "ACTIVITY")});
    JsonWriter json;
    json.BeginObject().Key("maintenance_kcal").Int(kcal).EndObject();
    Emit(context, json,
         "Calories required to maintain your current weight: " + std::to_string(kcal) + " a day");
    return kExitOk;
}

class CalcCommand final : public Command
{
public:
    std::string_view Name() const override { return "calc"; }
    std::string_view Summary() const override { return "the health calculators' formulas"; }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        // Taken before the dispatch, so every calculator receives the operands alone, with its own
        // name at index 0.
        const std::vector<std::string> args = Operands(arguments);
        if (args.empty())
            throw UsageError{"which calculator?"};
        const std::string& which = args[0];
        if (which == "need")
            return Need(args, context);
        if (which == "weight")
            return Weight(args, context);
        if (which == "bmi")
            return Bmi(args, context);
        if (which == "burn")
            return Burn(args, context);
        if (which == "equivalence")
            return Equivalence(args, context);
        if (which == "cholesterol")
            return Cholesterol(args, context);
        if (which == "intake")
            return Intake(args, context);
        if (which == "maintenance")
            return Maintenance(args, context);
        // Reached only when no name matched, as each branch above returns.
        throw UsageError{"unknown calculator \"" + which + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeCalcCommand()
{
    return std::make_unique<CalcCommand>();
}

} // namespace mw::cli
