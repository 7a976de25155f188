#pragma once

#include <string_view>

namespace mw {

// Numbers of texts the code refers to by name.
inline constexpr int kStrDiskUnavailable = 18; // About box: the disk query failed
inline constexpr int kStrDiskFree = 19;        // "%lu KB Free", free disk space
inline constexpr int kStrNoCoprocessor = 20;
inline constexpr int kStrCoprocessor = 21;
inline constexpr int kStrMemoryFree = 22;   // "%lu KB Free", free memory
inline constexpr int kStrProgramName = 400; // splash window and About box text
inline constexpr int kStrAboutCaption = 401;
inline constexpr int kStrActivityNameBase = 500;  // 500 - 629
inline constexpr int kStrMealNameBase = 700;      // 700 - 705, one per meal slot
inline constexpr int kStrColumnHeadingBase = 770; // 770 - 775, totals panel headings
inline constexpr int kStrDayFilePattern = 799;
inline constexpr int kStrNutrientNameBase = 800;  // 800 - 804
inline constexpr int kStrNutrientName2Base = 850; // 850 - 854, row names on screens not tall
inline constexpr int kStrNutrientShortBase = 860; // 860 - 864
inline constexpr int kStrUnitWordBase = 900;      // 900 - 904
inline constexpr int kStrUnitAbbrevBase = 940;    // 940 - 944
inline constexpr int kStrPyramidGroupBase = 980;  // 980 - 985
inline constexpr int kStrPyramidAdviceBase = 986; // 986 - 991, suggested servings per group
inline constexpr int kStrSearchPrompt = 20010;
inline constexpr int kStrSortAscending = 20011;
inline constexpr int kStrSortDescending = 20012;
inline constexpr int kStrDelayProperty = 20034;
inline constexpr int kStrNotEnoughMemory = 20044;
inline constexpr int kStrNameMissing = 20045;
inline constexpr int kStrFoodDeleted = 20046;
inline constexpr int kStrPer100Grams = 20047;
inline constexpr int kStrOneUnit = 20050; // "1 unit " with its trailing blank
inline constexpr int kStrUnits = 20052;   // " units" with its leading blank
inline constexpr int kStrFindLowest = 20053;
inline constexpr int kStrFindHighest = 20054;
inline constexpr int kStrNoEntryFound = 20055;
inline constexpr int kStrNoPersonalDatabase = 20056;
inline constexpr int kStrNoFoodInFile = 20057;
inline constexpr int kStrMealEmpty = 20058;
inline constexpr int kStrClipboardEmpty = 20059;
inline constexpr int kStrOpenInAnotherWindow = 20100; // Save As onto the file of another open day
// Asked before a save replaces a day file that changed on disk since it was read or saved.
inline constexpr int kStrFileChangedOnDisk = 20110;
// A failed settings write, "%1" the file, "%2" why; the reasons of the settings file follow.
inline constexpr int kStrSettingsWriteFailed = 20120;
inline constexpr int kStrSettingsNotRegular = 20121;
inline constexpr int kStrSettingsUnreadable = 20122;
inline constexpr int kStrSettingsTooLarge = 20123; // "%1" the most bytes that are read
inline constexpr int kStrSettingsUtf16 = 20124;
inline constexpr int kStrSettingsWouldGrow = 20125; // "%1" the most bytes that are read
inline constexpr int kStrSettingsBadName = 20126;
// Refused day edits: a full day ("%1" the limit), no such entry ("%1" its position from 1), and
// an edit taken back out of turn.
inline constexpr int kStrDayFull = 20140;
inline constexpr int kStrNoSuchEntry = 20141;
inline constexpr int kStrEditOutOfTurn = 20142;
inline constexpr int kStrSelectPlanItem = 20150;    // the plan's chart button with no day selected
inline constexpr int kStrAppTitle = 57344;          // caption of every message box
inline constexpr int kStrIdlePrompt = 57345;        // status bar text when nothing else shows
inline constexpr int kStrEnterInteger = 61712;      // a number field holds no integer
inline constexpr int kStrEnterIntegerRange = 61714; // "%1" and "%2" the field's limits

// The text of number n; empty when the table has no such text. The food texts, numbered 1000 -
// 1960, are the food database's (BuiltinFoodText).
[[nodiscard]] std::string_view LoadString(int n);

} // namespace mw
