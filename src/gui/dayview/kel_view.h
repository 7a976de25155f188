#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/dayview/day_view_bitmaps.h"
#include "core/dayview/day_view_layout.h"
#include "core/dayview/entry_commands.h"
#include "core/document/day_edit.h"
#include "core/document/day_find.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/nutrients.h"
#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPoint;
class QPainter;
class QPushButton;
class QAbstractButton;

namespace mw {
enum class GroupOrderCommand;
struct FoodListChange;
struct ListItem;
} // namespace mw

namespace mw::gui {

class CBitmapButton;
class CFoodListBox;
class CKelDoc;
class CPrintContext;
struct FoodListRows;

// The window of a day: the meal selector and meal list on the left, the food group selector (or
// the search box) and the food list on the right, the buttons between and beside them, and the
// painted totals panel along the bottom. All day views share one layout, measured on the first
// of the run (RunLayout()), and the food list state of the shared state.
//
// The view reads its day and changes it only through its document's CDayEditor, which keeps the
// meal and day totals the panel shows; each change becomes a step of the document's history,
// and an undo or redo shows the meal it changed as the step left it. The panel operations (RedrawColumn ...
// DrawIntakeBars) repaint their own rectangles at once; paintEvent draws what they last set, and a paint the
// window system asks for first takes the Food Item column from the meal list's selection and the totals from
// the day, as a full repaint shows them.
//
// Split by concern: kel_view_layout.cpp (controls and their places), kel_view_paint.cpp (the
// panel), kel_view_lists.cpp (selectors and lists), kel_view_lifecycle.cpp (start, focus, end),
// kel_view_keyboard.cpp (keys between the controls), kel_view_commands.cpp (menu commands),
// kel_view_entries.cpp (the selected entry, quick input and its options, the index of the entry),
// kel_view_meals.cpp (the meal commands with the meal clipboard, find in the day).
// The name of the step a command's edit makes in the history.
[[nodiscard]] QString StepName(EditCommand command, const DayEdit& edit);

class CKelView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKelView)

public:
    // Reads the fat warning level into the shared one. The view works on `document` from its
    // initial update on; the document must outlive the view.
    CKelView(CKelDoc* document, const CSettingsFile& settings, AppState& state, CPrintContext& printing,
             QWidget* parent);
    ~CKelView() override;

    // The start of a view once it is the widget of its day window in the frame's window area:
    // measures the layout if no view has yet (showing this window maximised first), makes and
    // fills the controls, and totals the day.
    void OnInitialUpdate();
    // The rest of the start, once the splash is gone: the caloric need, intake preference and
    // caloric expenditure dialogs while their settings are missing, then the intake bars.
    void CompleteInitialUpdate();

    // Its day window became the active one: the view takes the focus and hands it on to I Eat,
    // unless a click on one of its controls gave that control the focus.
    void OnWindowActivated();
    void OnWindowDeactivated();

    // The day view that last received the focus; when it closes, another open one or none.
    [[nodiscard]] static CKelView* LastDayView();
    // Where the controls and panel cells of every day view sit: measured once, on the first day
    // window of the run, and kept for all later ones whatever their size; empty until then.
    [[nodiscard]] static const std::optional<DayViewLayout>& RunLayout();
    // Forgets the layout, so that the next view measures it again as in a new run (for tests).
    static void ForgetRunLayout();

    [[nodiscard]] CKelDoc* Document() const { return m_document; }
    [[nodiscard]] MealSlot CurrentMeal() const { return m_currentMeal; }
    // The nutrients of the entry selected in the meal list, or of the one added last.
    [[nodiscard]] const CNutrients& SelectedEntryValues() const { return m_selectedValues; }
    // The entry selected in the meal list of the current meal; empty without a selection.
    [[nodiscard]] std::optional<CFood> SelectedFood() const;
    // The day total the panel shows, kept through every change of the day; zero until the
    // initial update.
    [[nodiscard]] CNutrients DayTotal() const;

    // Copy Meal From (only: its meal) and Copy Day From: copies of source's entries go into the
    // same meals of this day, after their entries, as one change, or, past the day's entry limit
    // or with nothing to copy, the user is told why and nothing changes (see AppendMealsFrom).
    // The one place the copy is applied, as one step of the history named what; false when it
    // was refused.
    bool CopyMealsFrom(const QString& what, const CDay& source, std::optional<MealSlot> only);

    // The commands the view takes before the frame does; true when it handled the command.
    [[nodiscard]] bool HandlesCommand(int command) const;
    bool HandleCommand(int command);

    // The panel operations, each repainting its part of the panel at once.
    // Value column 0 Food Item, 1 Meal Total, 2 Day Total: bars, scale and figures of `values`.
    void RedrawColumn(int column, const CNutrients& values);
    // The first cell of the Food Item column.
    void DrawServingText(const QString& text);
    // Blanks the Food Item column and the amount box and hides the fat icons and the entry graph.
    void ClearEntryDisplay();
    // Shows the fat icon that matches the fat share of `values`, and the entry graph button.
    void UpdateFatIcon(const CNutrients& values);
    // Rows 1 - 4 of the % RDA column, after taking up changed requirements.
    void DrawIntakeBars();

    // The lists.
    // The food group chosen in the group selector, its first food selected; not sorted.
    void FillFoodList();
    // The meal chosen in the meal selector becomes the current meal and fills the meal list.
    void FillMealList();
    // Whether the food list holds a list sorted by a nutrient; the sort buttons show it.
    void SetSortedState(bool on);
    // Shows the entry selected in the meal list: its values, amount, servings and fat icon.
    void ShowSelectedEntry();
    // Records `kcal` (-1 for none) as the selected energy and has the frame rewrite its line.
    void NotifyCaloricEquivalence(std::int32_t kcal);

    // ---- Entries, quick input, meals and find (kel_view_entries.cpp, kel_view_meals.cpp) ----
    // Amt. OK: the amount box's amount for the selected entry. Nothing without a selection.
    void ApplyAmount();
    // Delete: the selected entry leaves its meal and the meal list.
    void DeleteEntry();
    // Applies a core edit of the current day as one step named what and shows the meal it
    // changed; a refusal is told. For the commands that put entries into a day.
    Result<DayEdit> ApplyEdit(const QString& what, const std::function<Result<DayEdit>(CDayEditor&)>& edit);
    // The check mark of an option command (the quick-input options, the index); nullopt for a
    // command without one.
    [[nodiscard]] std::optional<bool> CommandChecked(int command) const;
    // ---- end of entries, quick input, meals and find ----

Q_SIGNALS:
    // The About command reached the view: its day window runs the About box, as the application
    // does for the menu's.
    void aboutRequested();
    // A value column of the panel changed: the entry, the meal or the day it shows.
    void valuesShown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Entries: a press on the view's own surface opens a quick-input popup.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Layout.
    void CreateControls();
    void FillSelectors();
    // Measures the layout of all day views from this view's size and font; then every view
    // that waited for it places its controls.
    void MeasureLayout();
    void MeasureLayoutOnceShown();
    void PlaceControls(const DayViewLayout& layout);
    [[nodiscard]] DayViewMetrics Metrics() const;
    [[nodiscard]] DayViewDisplay Display() const;
    [[nodiscard]] int BitmapFor(DayViewButton button, bool inForce) const;

    // Painting.
    void RepaintNow(const CRect& rect);
    void TakeStateOfPaintRequest();
    void PaintPanel(QPainter& painter, const DayViewLayout& layout, const QRect& dirty);
    void PaintValueColumn(QPainter& painter, const DayViewLayout& layout, int column) const;
    void PaintServingText(QPainter& painter, const DayViewLayout& layout) const;
    void PaintIntakeBars(QPainter& painter, const DayViewLayout& layout) const;
    void PaintRowTexts(QPainter& painter, const DayViewLayout& layout) const;

    // Content.
    [[nodiscard]] CNutrients MealTotal(MealSlot slot) const;
    void TotalTheDay();
    void Reload();
    // A step undone or redone: the meal it changed becomes the current one and shows as it is.
    void ShowReplayedEdit(const DayEdit& done);
    // meal, changed as a whole, becomes the current one and shows with nothing selected.
    void ShowChangedMeal(MealSlot meal);

    // Life cycle.
    void BecomeLastDayView();

    // ---- Entries, quick input, meals and find (kel_view_entries.cpp, kel_view_meals.cpp) ----
    void ConnectEntryControls();
    // The meal list's selection as a position in the current meal.
    [[nodiscard]] std::optional<std::size_t> SelectedEntry() const;
    [[nodiscard]] bool HandlesEntryCommand(int command) const;
    bool HandleEntryCommand(int command);
    void ShowAppliedAmount(const EntryChange& change);
    void RunQuickInputPopup(const std::vector<PopupItem>& items, const QPoint& at);
    void OpenEntryGraph();
    void SwitchShowCsi();
    [[nodiscard]] bool HandlesMealCommand(int command) const;
    bool HandleMealCommand(int command);
    void CopyCurrentMeal();
    void CutCurrentMeal();
    void ClearCurrentMeal();
    void ShowClearedMeal();
    // The meal list's rows of a meal just emptied are kept for the undo that brings it back,
    // so that a meal of thousands of entries comes back as fast as it went.
    void KeepEmptiedRows();
    // The kept rows when they show meal as it is now (the same built-in foods in the same order).
    [[nodiscard]] std::unique_ptr<FoodListRows> TakeEmptiedRows(MealSlot meal);
    void PasteIntoCurrentMeal();
    void OpenFindPopup(bool highest);
    void FindInDay(FindNutrient nutrient);
    // ---- end of entries, quick input, meals and find ----

    // Keyboard.
    [[nodiscard]] QList<QWidget*> TabStops() const;
    [[nodiscard]] QAbstractButton* MnemonicTarget(const QKeyEvent& key) const;
    [[nodiscard]] bool IsMenuAccelerator(const QKeyEvent& key) const;
    bool TakeShortcutOverride(QKeyEvent& key);
    bool TakeKeyPress(QWidget* watched, QKeyEvent& key);

    // Commands.
    void ChooseScreenColour();

    // ---- Food list (kel_view_food_list.cpp): the group order, search and group mode, the
    // global search and the local filter, the personal list, the sort and its popups, and
    // adding the selected food to the current meal.
    void ConnectFoodList();
    [[nodiscard]] static bool IsFoodListCommand(int command);
    void HandleFoodListCommand(int command);
    // The Recent and Favourites views, and the command that marks a favourite.
    void ShowRecentFoods();
    void ShowFavouriteFoods();
    void MarkFavouriteFood();
    void ChangeGroupOrder(GroupOrderCommand command);
    void ShowSearchMode();
    void ShowGroupMode();
    void SearchGlobally();
    void FilterLocally();
    void ShowPersonalFoods();
    void OpenSortPopup(bool ascending);
    void SortFoodList(NutrientIndex nutrient);
    void ShowSortedValue();
    void AddSelectedFood();
    // I Eat of item: a new entry of the current meal, in recent's amount when there is one.
    void AddFoodItem(const ListItem& item, std::optional<std::uint16_t> recent);
    // Tools > Foods Ranked by Nutrient, whose chosen food goes into the current meal.
    void RankFoodsByNutrient();
    // Puts a command's items into the food list, selecting the first if the command says so.
    void ShowFoodListItems(FoodListChange& change);
    // The rest of a command's change: its messages, then the sorted state.
    void FinishFoodListChange(const FoodListChange& change);
    // The same after a search, which leaves the search box ready for the next text.
    void FinishSearch(const FoodListChange& change);
    // ---- End of the food list.

    CKelDoc* m_document;
    CSettingsFile m_settings;
    // While the food list shows the Recent view: the amount each food was last eaten in, which
    // I Eat gives its new entry. Any other fill of the list empties it.
    std::unordered_map<FoodIndex, std::uint16_t> m_recentAmounts;
    bool m_showsFavourites = false;
    AppState& m_state;
    CPrintContext& m_printing;
    // The document's editor, from the initial update on.
    CDayEditor* m_editor = nullptr;
    MealSlot m_currentMeal = MealSlot::Breakfast;

    // The 19 controls, in the order of the view's members.
    QComboBox* m_mealSelector = nullptr;
    QComboBox* m_groupSelector = nullptr;
    CFoodListBox* m_mealList = nullptr;
    CFoodListBox* m_foodList = nullptr;
    QPushButton* m_iEat = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_amountOk = nullptr;
    QLineEdit* m_amountBox = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QPushButton* m_search = nullptr;
    CBitmapButton* m_fatIconBelow = nullptr;
    CBitmapButton* m_fatIconAbove = nullptr;
    CBitmapButton* m_entryGraph = nullptr;
    CBitmapButton* m_sortAscending = nullptr;
    CBitmapButton* m_sortDescending = nullptr;
    CBitmapButton* m_normal = nullptr;
    CBitmapButton* m_reverse = nullptr;
    CBitmapButton* m_global = nullptr;
    CBitmapButton* m_local = nullptr;

    std::unique_ptr<FoodListRows> m_emptiedRows;
    CNutrients m_selectedValues;
    std::uint16_t m_findHighest = 0;
    std::int16_t m_lastFoundMeal = -1;

    // What the panel shows: each value column's values (none: blank) and the servings text.
    std::array<std::optional<CNutrients>, kValueColumnCount> m_columnValues;
    std::optional<QString> m_servingText;
    // Set while a panel operation repaints, so the paint keeps what the operation set.
    bool m_repaintingDirectly = false;
    bool m_intakeRefreshPosted = false;
    // The controls wait for the layout when the first view could not measure it yet.
    bool m_controlsPlaced = false;
    bool m_initialised = false;
    // The control a click gave the focus to since the window was last activated.
    QPointer<QWidget> m_clickedControl;
};

} // namespace mw::gui
