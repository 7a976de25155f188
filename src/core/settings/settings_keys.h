#pragma once

#include <array>
#include <string_view>

// Names of the settings file's sections and keys, exactly as they are written to the file.
// Most are also string-table texts (the number after a name); the tests keep both the same.
namespace mw::settings {

// "Options": fat warning level, quick input modes, the cholesterol-saturated fat index.
inline constexpr std::string_view kOptions = "Options";                       // 20088
inline constexpr std::string_view kFatWarningPercent = "Fat Warning Percent"; // 20091
inline constexpr std::string_view kLeftButtonQInput = "Left Button QInput";   // 20089
inline constexpr std::string_view kRightButton = "Right Button";              // 20090
inline constexpr std::string_view kShowCsi = "Show CSI";                      // 20087

// "Color": the day view's background, a colour value split into its low and high words.
inline constexpr std::string_view kColor = "Color"; // 20060
inline constexpr std::string_view kViewLowWord = "View LW";
inline constexpr std::string_view kViewHighWord = "View HW";

// Keys that several sections share.
inline constexpr std::string_view kHeight = "Height";                // 20035
inline constexpr std::string_view kAge = "Age";                      // 20033
inline constexpr std::string_view kSex = "Sex";                      // 20037
inline constexpr std::string_view kWeight = "Weight";                // 20048
inline constexpr std::string_view kActivity = "Activity";            // 20049
inline constexpr std::string_view kCurrentWeight = "Current Weight"; // 20041

// "Recommended Weight": the desirable-weight calculator (Height, Age, Sex).
inline constexpr std::string_view kRecommendedWeight = "Recommended Weight"; // 20065

// "Caloric Need": Weight, Age, Activity and the ideal weight.
inline constexpr std::string_view kCaloricNeed = "Caloric Need"; // 20032
inline constexpr std::string_view kIdealWeight = "Ideal Weight"; // 20067

// "Weight Control Plan": Current Weight, activity level and number of days.
inline constexpr std::string_view kWeightControlPlan = "Weight Control Plan"; // 20064
inline constexpr std::string_view kActivityLevel = "Activity Level";          // 20042
inline constexpr std::string_view kDays = "Days";                             // 20043

// "CalExp": the caloric-expenditure calculator (Current Weight, Activity) and the favourite.
inline constexpr std::string_view kCalExp = "CalExp";                      // 20063
inline constexpr std::string_view kDuration = "Duration";                  // 20061
inline constexpr std::string_view kFavoriteActivity = "Favorite Activity"; // 20062

// "BMI": Height, Sex, Weight.
inline constexpr std::string_view kBmi = "BMI"; // 20066

// "Cholesterol Profile": Sex, age group and the four blood lipid values.
inline constexpr std::string_view kCholesterolProfile = "Cholesterol Profile";
inline constexpr std::string_view kAgeGroup = "Age Group"; // 20073
inline constexpr std::string_view kTc = "TC";              // 20069
inline constexpr std::string_view kLdl = "LDL";            // 20070
inline constexpr std::string_view kHdl = "HDL";            // 20071
inline constexpr std::string_view kTri = "TRI";            // 20072

// "NIP": the preferred intake range of nutrients 1 - 4, lower bounds F1 - F4, upper T1 - T4.
inline constexpr std::string_view kNip = "NIP"; // 20031
inline constexpr std::array<std::string_view, 4> kIntakeFrom = {"F1", "F2", "F3", "F4"};
inline constexpr std::array<std::string_view, 4> kIntakeTo = {"T1", "T2", "T3", "T4"};

// "DietGraph": the nutrient last charted by the nutrient analysis.
inline constexpr std::string_view kDietGraph = "DietGraph"; // 20020
inline constexpr std::string_view kNutrient = "Nutrient";   // 20019

// The application's own lists: the four most recent day files, newest first, and the
// print-preview page count.
inline constexpr std::string_view kRecentFileList = "Recent File List";
inline constexpr std::array<std::string_view, 4> kRecentFiles = {"File1", "File2", "File3", "File4"};
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kPreviewPages = "PreviewPages";

// The system profile's default printer entry, a "device,driver,port" text (",,," when unset).
inline constexpr std::string_view kSystemWindows = "windows";
inline constexpr std::string_view kSystemDevice = "device";

} // namespace mw::settings
