#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Names of the settings file's sections and keys, exactly as they are written to the file.
// Most are also string-table texts (the number after a name); the tests keep both the same.
// Below them, one descriptor per key holds its default and range; settings_store.h reads and
// writes through them.
namespace mw::settings {

// "Options": fat warning level, quick input modes, the cholesterol-saturated fat index.
inline constexpr std::string_view kOptions = "Options";                       // 20088
inline constexpr std::string_view kFatWarningPercent = "Fat Warning Percent"; // 20091
inline constexpr std::string_view kLeftButtonQInput = "Left Button QInput";   // 20089
inline constexpr std::string_view kRightButton = "Right Button";              // 20090
inline constexpr std::string_view kShowCsi = "Show CSI";                      // 20087
inline constexpr std::string_view kPrintMicronutrients = "Print Micronutrients";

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

// "Journal": the folder of the dated day files, and the favourite foods, food indexes separated
// by commas.
inline constexpr std::string_view kJournal = "Journal";
inline constexpr std::string_view kFolder = "Folder";
inline constexpr std::string_view kFavourites = "Favourites";

// One integer key: where it is, what a missing key reads as, and the range that ReadClamped
// holds it to. The file stores a signed 16-bit number; the range is taken unsigned, as the
// dialogs held their values, so a stored -1 is far above a range, not below it. Readers that
// ask whether a key was ever given a value read a missing one as `unset`; only the keys whose
// comment names such a value are asked.
struct IntSetting final
{
    std::string_view section;
    std::string_view key;
    std::int16_t defaultValue = 0;
    std::uint16_t lowest = 0;
    std::uint16_t highest = 0xFFFF;
    std::int16_t unset = 0;
};

// One text key and what a missing key reads as; for readers that ask whether it was ever given
// a value, `unset`.
struct TextSetting final
{
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;
    std::string_view unset;
};

// Every key the program reads or writes.
inline constexpr IntSetting kFatWarningLevel{kOptions, kFatWarningPercent, 30, 0, 99};
inline constexpr IntSetting kLeftQuickInput{kOptions, kLeftButtonQInput, 1};
inline constexpr IntSetting kRightButtonMode{kOptions, kRightButton, 0};
inline constexpr IntSetting kShowCsiFlag{kOptions, kShowCsi, 1};
inline constexpr IntSetting kPrintMicronutrientsFlag{kOptions, kPrintMicronutrients, 0};

// The colour words are written as unsigned decimal text, so they are read as text.
inline constexpr TextSetting kViewBackgroundLow{kColor, kViewLowWord, "65535", ""};
inline constexpr TextSetting kViewBackgroundHigh{kColor, kViewHighWord, "0", ""};

inline constexpr IntSetting kDesirableHeight{kRecommendedWeight, kHeight, 68, 57, 80};
inline constexpr IntSetting kDesirableSex{kRecommendedWeight, kSex, 0};
inline constexpr IntSetting kDesirableAge{kRecommendedWeight, kAge, 0};

// Age 0 and a missing ideal weight mean the caloric need was never given; a missing activity
// level then reads as the lowest.
inline constexpr IntSetting kNeedAge{kCaloricNeed, kAge, 40, 20, 65, 0};
inline constexpr IntSetting kNeedWeight{kCaloricNeed, kWeight, 180, 100, 300};
inline constexpr IntSetting kNeedIdealWeight{kCaloricNeed, kIdealWeight, 0};
inline constexpr IntSetting kNeedActivity{kCaloricNeed, kActivity, 5, 1, 10, 0};

inline constexpr IntSetting kPlanWeight{kWeightControlPlan, kCurrentWeight, 180, 100, 400};
inline constexpr IntSetting kPlanActivity{kWeightControlPlan, kActivityLevel, 5, 1, 10};
inline constexpr IntSetting kPlanDays{kWeightControlPlan, kDays, 60, 7, 365};

// A current weight of -1 means the caloric expenditure was never given; the favourite activity
// is -1, no activity, until one is chosen. The activity rows run from 0 to 129.
inline constexpr IntSetting kExpenditureWeight{kCalExp, kCurrentWeight, 200, 100, 300, -1};
inline constexpr IntSetting kExpenditureMinutes{kCalExp, kDuration, 45, 10, 180};
inline constexpr IntSetting kExpenditureActivity{kCalExp, kActivity, 0, 0, 129};
inline constexpr IntSetting kFavouriteActivity{kCalExp, kFavoriteActivity, -1};

inline constexpr IntSetting kBmiWeight{kBmi, kWeight, 225, 50, 400};
inline constexpr IntSetting kBmiHeight{kBmi, kHeight, 66, 48, 85};
inline constexpr IntSetting kBmiSex{kBmi, kSex, 1};

// The lipid values' default is the middle reference value of the stored sex and age group, so
// their reader is given it.
inline constexpr IntSetting kCholesterolSex{kCholesterolProfile, kSex, 0};
inline constexpr IntSetting kCholesterolAgeGroup{kCholesterolProfile, kAgeGroup, 2, 0, 4};
inline constexpr IntSetting kCholesterolTc{kCholesterolProfile, kTc, 0, 1, 500};
inline constexpr IntSetting kCholesterolLdl{kCholesterolProfile, kLdl, 0, 1, 500};
inline constexpr IntSetting kCholesterolHdl{kCholesterolProfile, kHdl, 0, 1, 500};
inline constexpr IntSetting kCholesterolTri{kCholesterolProfile, kTri, 0, 1, 500};

// The intake range is text, so that an empty value tells a bound never stored; missing bounds
// read as the widest range.
inline constexpr std::array<TextSetting, 4> kIntakeLow = {{{kNip, kIntakeFrom[0], "1", ""},
                                                           {kNip, kIntakeFrom[1], "1", ""},
                                                           {kNip, kIntakeFrom[2], "1", ""},
                                                           {kNip, kIntakeFrom[3], "1", ""}}};
inline constexpr std::array<TextSetting, 4> kIntakeHigh = {{{kNip, kIntakeTo[0], "9999", ""},
                                                            {kNip, kIntakeTo[1], "9999", ""},
                                                            {kNip, kIntakeTo[2], "9999", ""},
                                                            {kNip, kIntakeTo[3], "9999", ""}}};

// A nutrient outside weight (0) to fat (4) reads as energy (1).
inline constexpr IntSetting kGraphNutrient{kDietGraph, kNutrient, 1, 0, 4};

inline constexpr std::array<TextSetting, 4> kRecentFile = {{{kRecentFileList, kRecentFiles[0], "", ""},
                                                            {kRecentFileList, kRecentFiles[1], "", ""},
                                                            {kRecentFileList, kRecentFiles[2], "", ""},
                                                            {kRecentFileList, kRecentFiles[3], "", ""}}};
inline constexpr IntSetting kPreviewPageCount{kSettings, kPreviewPages, 0};

// An empty folder is none chosen: the journal is then in the user's data folder.
inline constexpr TextSetting kJournalFolder{kJournal, kFolder, "", ""};
inline constexpr TextSetting kFavouriteFoods{kJournal, kFavourites, "", ""};

} // namespace mw::settings
