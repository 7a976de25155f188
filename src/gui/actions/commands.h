/*
 * Gives each command a fixed number that the command table, the handlers and the prompt strings
 * can all refer to. The constants are listed by rising number, not by menu, which makes a clash
 * easy to spot. A number must stay unique, because FindCommand stops at the first row that
 * matches, and changing one means moving its prompt string too.
 */
#pragma once

namespace mw::gui::cmd {

// Command numbers. They are the actions' identities and the string numbers of their
// status-bar prompts.
inline constexpr int kToolsDesirableWeight = 32768;
inline constexpr int kToolsCaloricNeed = 32769;
inline constexpr int kOptionsSearchFood = 32772;
inline constexpr int kOptionsShowGroups = 32773;
inline constexpr int kToolsBodyMassIndex = 32776;
inline constexpr int kOptionsPersonalFoods = 32777;
inline constexpr int kOptionsPrinterFont = 32778;
inline constexpr int kToolsCholesterol = 32779;
inline constexpr int kToolsWeightPlan = 32780;
inline constexpr int kOptionsFatWarning = 32782;
inline constexpr int kViewCaloricAnalysis = 32785;
inline constexpr int kViewNutrientAnalysis = 32786;
inline constexpr int kOptionsScreenColor = 32793;
inline constexpr int kOptionsIntakePreference = 32794;
// The three quick input modes of the right-button submenu have consecutive numbers, 32900 to
// 32902.
inline constexpr int kOptionsRightGrams = 32900;
inline constexpr int kOptionsRightOunces = 32901;
inline constexpr int kOptionsRightServings = 32902;
inline constexpr int kOptionsLeftQuickInput = 32903;
inline constexpr int kToolsCaloricExpenditure = 32909;
inline constexpr int kFindLowest = 32936;
inline constexpr int kFindHighest = 32937;
// Its table row has no text, so this number has no menu item or action and travels only as a
// command event.
inline constexpr int kUpdateEquivalence = 32939;
inline constexpr int kOptionsShowCsi = 32940;
inline constexpr int kOptionsReverseGroups = 32941;
inline constexpr int kToolsPyramid = 32942;
inline constexpr int kFileToday = 32950;
inline constexpr int kGoPreviousDay = 32951;
inline constexpr int kGoNextDay = 32952;
inline constexpr int kGoDate = 32953;
inline constexpr int kEditCopyMealFrom = 32954;
inline constexpr int kFileCopyDayFrom = 32955;
inline constexpr int kOptionsJournalFolder = 32956;
inline constexpr int kOptionsRecentFoods = 32957;
inline constexpr int kOptionsFavouriteFoods = 32958;
inline constexpr int kOptionsMarkFavourite = 32959;
inline constexpr int kViewNutrients = 32960;
inline constexpr int kToolsRankFoods = 32961;
inline constexpr int kOptionsPrintMicronutrients = 32962;
inline constexpr int kOptionsEditPersonalFoods = 32970;
inline constexpr int kEditSaveMealAsFood = 32971;
inline constexpr int kFileImportFoods = 32972;

// The numbers jump here from 32972 to 57600. All the values in this header are above 32767, so
// they need an int and would not fit a signed 16-bit type.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
// First of four recent-file slots. The table adds 1, 2 and 3 to it, so 57617 to 57619 are taken
// although no constant names them; a new command must not use them.
inline constexpr int kFileMru1 = 57616;
inline constexpr int kEditClear = 57633;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpUsing = 57667;
inline constexpr int kContextHelp = 57668;
inline constexpr int kHelp = 57669;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

} // namespace mw::gui::cmd
