// The day view's food list as a user meets it: the group order in two day windows, search mode,
// the global search and the local filter, the personal list, the sort and its popups, and adding
// a food with I Eat or a double click.
#include <fstream>
#include <memory>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/analysis/fat_warning.h"
#include "core/dayview/day_view_bitmaps.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/state/app_state.h"
#include "gui/actions/commands.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/platform/path_text.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"

#include "../controls/screenshot.h"
#include "day_view_probe.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Personal foods with names the searches can tell apart. Each read notes whether the wait cursor
// was showing.
class SearchFoods final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(std::size(kNames)); }
    // Counts a read as made under the wait cursor even when the record is out of range, because
    // the flag is set before the range check. Records 0 to 3 exist, and a higher number gives
    // nullopt.
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        // Qt returns null here when no override cursor is set, so the pointer is tested before its
        // shape. The flag is sticky: one read under the wait cursor keeps it true until init()
        // clears it.
        const QCursor* cursor = QApplication::overrideCursor();
        readUnderWaitCursor = readUnderWaitCursor || (cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        if (record >= RecordCount())
            return std::nullopt;
        // All of its energy from fat for the first, a tenth for the others.
        const CNutrients values =
            record == 0 ? CNutrients(50, 450, 0, 0, 50) : CNutrients(100, 360, 20, 61, 4);
        // The values run weight, energy, protein, carbohydrate, fat. The first food has 50 g of
        // fat at 9 kcal, which is all of its 450 kcal; the others have 4 g, which is 36 of 360
        // kcal.
        return PersonalFood{kNames[record], values, std::nullopt};
    }

    // The position in this array is the record number, and record r shows up as food
    // kFirstPersonalFood + r, so the first name is food 961. Reordering the names changes the
    // indexes and list positions the tests expect. The "12" gives the search for "1" a personal
    // food to find.
    static constexpr const char* kNames[] = {"Goat CHEESE spread", "Apple pie, home style",
                                             "Pizza slice 12 inch", "Lentil soup"};
    // Mutable because ReadRecord() is const in the interface and still has to leave a trace for
    // the test.
    mutable bool readUnderWaitCursor = false;
};

// Which of the two search buttons a data row presses: the global search over all foods, or the
// filter over the lines now in the list.
enum class SearchAction
{
    Global,
    Local,
};

// The foods whose names contain text in any case (or, negated, do not): the built-in foods by the
// part of their food text between ";" and "[", then the personal foods. What a global search finds.
QList<int> FoodsNamed(const QString& text, bool negated)
{
    QList<int> foods;
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        // A food text looks like "73;Blue cheese [1 oz]". Cutting after ";" and before "[" leaves
        // "Blue cheese ", so neither the index nor the serving label can match.
        const QString foodText = QString::fromStdString(GetFoodText(static_cast<FoodIndex>(i)));
        const QString name =
            foodText.mid(foodText.indexOf(QLatin1Char(';')) + 1).section(QLatin1Char('['), 0, 0);
        // The comparison with negated acts as an exclusive or: with false it keeps the names that
        // contain the text, with true those that do not.
        if (name.contains(text, Qt::CaseInsensitive) != negated)
            foods << i;
    }
    // Personal foods come after the built-in ones, so the result is in rising index order. The
    // tests compare whole lists, so this order counts as much as the contents.
    for (std::size_t r = 0; r < std::size(SearchFoods::kNames); ++r) {
        if (QString::fromLatin1(SearchFoods::kNames[r]).contains(text, Qt::CaseInsensitive) != negated)
            foods << kFirstPersonalFood + static_cast<int>(r);
    }
    return foods;
}

// The foods of a group in normal order, whatever order the selector shows. A group is a run of
// consecutive indexes, from first to first + count - 1.
QList<int> FoodsOfGroup(int group)
{
    QList<int> foods;
    const FoodGroup& g = FoodGroupTable()[static_cast<std::size_t>(group)];
    for (int i = g.first; i < g.first + g.count; ++i)
        foods << i;
    return foods;
}

// The food indexes in the order the list shows them, so a comparison checks sorting as well as
// contents.
QList<int> FoodsOf(const CFoodListBox& list)
{
    QList<int> foods;
    for (const ListItem& item : list.Items())
        foods << item.food;
    return foods;
}

// The lines as the list holds them, with index and, where present, serving label.
QStringList TextsOf(const CFoodListBox& list)
{
    QStringList texts;
    for (const ListItem& item : list.Items())
        texts << QString::fromStdString(item.text);
    return texts;
}

constexpr int kCheeseLine = 2; // the group selector's line of "CHEESE" in normal order
// Command ids of the nutrient popup. Subtracting 32835 gives the nutrient index, so energy is 1
// and total fat is 4.
constexpr int kSortEnergy = 32836;
constexpr int kSortFat = 32839;

} // namespace

// Each test, and each data row, gets a fresh settings folder, popup recorder and main frame from
// init(). The personal food source and the file counter live as long as the fixture, so whatever a
// test changes in them must be reset or harmless to the next one.
class FoodListTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Message boxes stay closed for the whole run; the tests read what would have been shown
    // through MessageBox::LastText().
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // The order matters: the settings folder is in place before the frame is built, and the popup
    // recorder exists before any control can ask for a popup. State that outlives a frame, such as
    // the run layout, the last message and the cursor flag, is cleared by hand so that no test
    // sees what the one before it left.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        CKelView::ForgetRunLayout();
        MessageBox::ClearLastText();
        m_foods.readUnderWaitCursor = false;
        m_popups = std::make_unique<CPopupAnswers>();
        m_frame = std::make_unique<CMainFrame>();
        m_frame->resize(1024, 768);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    // Takes things down in the reverse order of init(), so the frame can still reach the popup
    // recorder and the settings folder while it closes.
    void cleanup()
    {
        m_frame.reset();
        m_popups.reset();
        m_folder.reset();
    }

    // Qt calls a data function once, before init() runs for its rows, so the expected lists are
    // built from the food tables alone and need no window.
    void searchTextsFindWhatTheListShows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<SearchAction>("action");
        QTest::addColumn<bool>("sortedFirst");
        QTest::addColumn<QList<int>>("foods");
        QTest::addColumn<QString>("message");
        const auto global = SearchAction::Global;
        const auto local = SearchAction::Local;
        // Typed in mixed case while the expected foods are looked up in lower case, so a search
        // that respects case would fail here.
        QTest::newRow("cheese in any case, by name")
            << QStringLiteral("ChEeSe") << global << false << FoodsNamed(QStringLiteral("cheese"), false)
            << QString();
        QTest::newRow("!cheese, all the others") << QStringLiteral("!cheese") << global << false
                                                 << FoodsNamed(QStringLiteral("cheese"), true) << QString();
        QTest::newRow("1 in names, never in the index")
            << QStringLiteral("1") << global << false << FoodsNamed(QStringLiteral("1"), false) << QString();
        // An empty result leaves an empty list with no current row, and it is the one row that
        // expects a message.
        QTest::newRow("nothing found") << QStringLiteral("qqqzzz") << global << false << QList<int>()
                                       << QStringLiteral("No entry found!");
        // The cheese group chosen before the search has to stay, with no message, since there is
        // no text after the "!" to look for.
        QTest::newRow("! alone does nothing")
            << QStringLiteral("!") << global << false << FoodsOfGroup(kCheeseLine) << QString();
        // The filter works on the whole text of the lines now in the list, so "[1 oz]" matches as
        // well as a name with "oz" in it. Foods 85 and 86 are the ones whose names hold it, which
        // is why they alone are left in the sorted row below.
        QTest::newRow("oz locally, serving labels too")
            << QStringLiteral("oz") << local << false
            << QList<int>{73, 75, 83, 84, 85, 86, 87, 90, 91, 92, 93, 94, 95, 98} << QString();
        // Sorted by energy, falling: only the names are left to hold "oz".
        QTest::newRow("oz locally after a sort, names only")
            << QStringLiteral("oz") << local << true << QList<int>{85, 86} << QString();
    }

    void searchTextsFindWhatTheListShows()
    {
        QFETCH(QString, typed);
        QFETCH(SearchAction, action);
        QFETCH(bool, sortedFirst);
        QFETCH(QList<int>, foods);
        QFETCH(QString, message);
        CKelView* view = OpenDay(CDay{});
        // The group is chosen before search mode starts, because that mode hides the group
        // selector. It also gives the local filter a known list to work on.
        ChooseGroupLine(view, kCheeseLine);
        if (sortedFirst) {
            // The answer has to be queued before the click, because the popup is asked for and
            // answered while the click is handled.
            m_popups->Queue(kSortEnergy);
            QTest::mouseClick(Child<CBitmapButton>(view, "sortDescendingButton"), Qt::LeftButton);
        }
        TriggerCommand(*m_frame, cmd::kOptionsSearchFood);
        auto* box = Child<QLineEdit>(view, "searchBox");
        QTest::keyClicks(box, typed);
        // Search mode opens with its prompt selected, so the first key replaces it. This check
        // fails if the typed text were added to the prompt instead.
        QCOMPARE(box->text(), typed);
        QTest::mouseClick(
            Child<CBitmapButton>(view, action == SearchAction::Global ? "globalButton" : "localButton"),
            Qt::LeftButton);

        auto* list = Child<CFoodListBox>(view, "foodList");
        QCOMPARE(FoodsOf(*list), foods);
        // The first line is current after a search or filter, and -1 means an empty list. For "!"
        // alone, row 0 is the one the group choice left.
        QCOMPARE(list->CurrentRow(), foods.isEmpty() ? -1 : 0);
        QCOMPARE(MessageBox::LastText(), message);
        // The wait cursor must be gone again, also when nothing was found.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // A search keeps the labels of a group list and drops the sort; the filter keeps both.
        QCOMPARE(m_frame->Run().state.foodListSorted, sortedFirst);
        // A serving label in the first line shows that the list is unsorted: "73;Blue cheese [1
        // oz]" becomes "73;Blue cheese" once sorted.
        if (!foods.isEmpty())
            QCOMPARE(list->Item(0).text.find('[') != std::string::npos, !sortedFirst);
        // After a real search the text is selected and the box has the focus, so the next typing
        // replaces it. A lone "!" starts no search and is left out of this check.
        if (typed != QStringLiteral("!")) {
            QCOMPARE(box->selectedText(), typed);
            QCOMPARE(QApplication::focusWidget(), box);
        }
        // Shows that the global search reads the personal foods, and does so while the wait cursor
        // is up. The local filter is not held to this.
        if (action == SearchAction::Global && typed != QStringLiteral("!"))
            QVERIFY(m_foods.readUnderWaitCursor);
        // Picks out the first data row by its tag; the "!cheese" tag starts with "!" and does not
        // match. The personal food closes the list because personal foods follow the built-in
        // ones.
        if (QByteArray(QTest::currentDataTag()).startsWith("cheese")) {
            QVERIFY(TextsOf(*list).contains(QStringLiteral("73;Blue cheese [1 oz]")));
            QCOMPARE(list->Items().back().text, std::string("961;Goat CHEESE spread"));
            SaveScreenshot(*m_frame, QStringLiteral("ig-search"));
        }
    }

    void searchModeAndGroupModeSwapTheControls()
    {
        CKelView* view = OpenDay(CDay{});
        const QStringList groupControls = {QStringLiteral("groupSelector"), QStringLiteral("normalButton"),
                                           QStringLiteral("reverseButton")};
        const QStringList searchControls = {QStringLiteral("searchBox"), QStringLiteral("globalButton"),
                                            QStringLiteral("localButton")};
        // Counts how many of the named widgets are visible, so 0 and 3 mean that the whole set is
        // hidden or shown. isVisible() is also false when a parent is hidden, so the frame has to
        // be on screen.
        const auto shown = [view](const QStringList& names) {
            int visible = 0;
            for (const QString& name : names)
                visible += view->findChild<QWidget*>(name)->isVisible() ? 1 : 0;
            return visible;
        };
        auto* list = Child<CFoodListBox>(view, "foodList");
        // Kept for two later checks: entering search mode leaves this list alone, and going back
        // to the groups restores it after a search has replaced it.
        const QList<int> cereals = FoodsOf(*list);

        TriggerCommand(*m_frame, cmd::kOptionsSearchFood);
        QCOMPARE(shown(groupControls), 0);
        QCOMPARE(shown(searchControls), 3);
        auto* box = Child<QLineEdit>(view, "searchBox");
        QCOMPARE(box->text(), QStringLiteral("Enter text to be searched"));
        // The prompt is fully selected and the box has the focus, so a user can type at once
        // without deleting anything.
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(FoodsOf(*list), cereals);
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("searchButton"))->isVisible());

        // Alt+G searches as the Global button does.
        QTest::keyClicks(box, QStringLiteral("cheese"));
        // The key goes to the search box itself, so the shortcut has to work while the user is
        // typing there.
        QTest::keyClick(box, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(FoodsOf(*list), FoodsNamed(QStringLiteral("cheese"), false));

        // Back to the groups: the group of the selector's line again.
        TriggerCommand(*m_frame, cmd::kOptionsShowGroups);
        QCOMPARE(shown(groupControls), 3);
        QCOMPARE(shown(searchControls), 0);
        QCOMPARE(FoodsOf(*list), cereals);
        QCOMPARE(list->CurrentRow(), 0);
    }

    void sortByANutrientThroughItsPopup_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        // Holds the two lines of the value popup with "|" between them; the test splits them
        // again.
        QTest::addColumn<QString>("valueLine");
        // Per 100 g of Blue cheese (28 g a serving): 100 kcal, 8 g of fat.
        QTest::newRow("Total Fat descending")
            << false << kSortFat << QStringLiteral("Sort DESCENDING:") << QStringLiteral("Total Fat:|28 g");
        // The values per 100 g are cut, not rounded. Energy is 100 * 100 / 28 = 357.1, shown as
        // 357, and fat in the row above is 8 * 100 / 28 = 28.6, shown as 28.
        QTest::newRow("Energy ascending")
            << true << kSortEnergy << QStringLiteral("Sort ASCENDING:") << QStringLiteral("Energy:|357 kcal");
    }

    void sortByANutrientThroughItsPopup()
    {
        QFETCH(bool, ascending);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, valueLine);
        // For example, command 32839 gives 4, the index of total fat.
        const auto nutrient = static_cast<NutrientIndex>(command - 32835);
        CKelView* view = OpenDay(CDay{});
        ChooseGroupLine(view, kCheeseLine);
        auto* list = Child<CFoodListBox>(view, "foodList");
        auto* button = Child<CBitmapButton>(view, ascending ? "sortAscendingButton" : "sortDescendingButton");
        auto* other = Child<CBitmapButton>(view, ascending ? "sortDescendingButton" : "sortAscendingButton");
        const QList<int> before = FoodsOf(*list);
        // Both the nutrient popup and the value popup are placed at this point: the left edge of
        // the list, halfway down, in screen coordinates.
        const QPoint popupPoint = list->mapToGlobal(QPoint(0, list->height() / 2));

        // Closed without a choice: the direction is taken, the list stays.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_popups->Requests().size(), std::size_t{1});
        const PopupRequest& popup = m_popups->Requests()[0];
        // The two heading lines carry command 0 because they are not choices; the commands below
        // them count up in nutrient order.
        const std::vector<PopupItem> items = {{title.toStdString(), 0}, {"(per 100g of food)", 0},
                                              {"Energy", 32836},        {"Protein", 32837},
                                              {"Carbohydrate", 32838},  {"Total Fat", 32839}};
        QVERIFY(popup.items == items);
        QCOMPARE(popup.at, popupPoint);
        QCOMPARE(popup.alignment, PopupAlignment::Left);
        QCOMPARE(m_frame->Run().state.sortAscending, ascending);
        QCOMPARE(FoodsOf(*list), before);
        QVERIFY(!m_frame->Run().state.foodListSorted);

        m_popups->Queue(command);
        QTest::mouseClick(button, Qt::LeftButton);
        QList<int> sorted = FoodsOf(*list);
        QCOMPARE(sorted.size(), before.size());
        // Compares each line with the next, at 100 g each, so foods with different serving sizes
        // are measured alike. Equal values may stand in either order, and a list of one or no
        // foods passes without a comparison.
        for (int i = 0; i + 1 < sorted.size(); ++i) {
            const std::int32_t a = GetFoodNutrients(static_cast<FoodIndex>(sorted[i]), 100)[nutrient];
            const std::int32_t b = GetFoodNutrients(static_cast<FoodIndex>(sorted[i + 1]), 100)[nutrient];
            QVERIFY2(ascending ? a <= b : a >= b, qPrintable(QStringLiteral("at %1").arg(i)));
        }
        for (const QString& text : TextsOf(*list))
            QVERIFY2(!text.contains(QLatin1Char('[')), qPrintable(text));
        // Puts the copied indexes back in rising order, which is how a group lists them. Equality
        // then proves that the sort only moved foods and neither lost nor doubled one. The list on
        // screen keeps its sorted order.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, before);
        // A sort leaves no line selected, which the I Eat check below relies on.
        QCOMPARE(list->CurrentRow(), -1);
        QVERIFY(m_frame->Run().state.foodListSorted);
        QCOMPARE(m_frame->Run().state.sortNutrient, nutrient);
        // The expected bitmaps depend on the screen's height and colour depth, so they are worked
        // out from the screen the view is really on.
        const DayViewDisplay display{view->screen()->geometry().height(), 1, view->screen()->depth()};
        const auto kind = [](bool rising) {
            return rising ? DayViewButton::SortAscending : DayViewButton::SortDescending;
        };
        // The button of the chosen direction has its marked bitmap and the opposite one its plain
        // bitmap, so the pair shows which way the list is sorted.
        QCOMPARE(button->Bitmap(), DayViewBitmap(kind(ascending), display, true));
        QCOMPARE(other->Bitmap(), DayViewBitmap(kind(!ascending), display, false));

        // I Eat with nothing selected adds nothing.
        QTest::mouseClick(Child<QPushButton>(view, "iEatButton"), Qt::LeftButton);
        QCOMPARE(view->Document()->Day().EntryCount(), std::size_t{0});
        QVERIFY(!view->Document()->IsModified());

        // Choosing a food of the sorted list shows its value per 100 g beside the list, and the
        // click that chose it opens no quick-input popup.
        m_popups->Clear();
        // Sorting has moved Blue cheese, so its row is looked up by food index. The requests were
        // cleared just before, so the count of one covers this click alone.
        ClickItem(list, static_cast<int>(FoodsOf(*list).indexOf(73)));
        QCOMPARE(m_popups->Requests().size(), std::size_t{1});
        const PopupRequest& value = m_popups->Requests()[0];
        const QStringList lines = valueLine.split(QLatin1Char('|'));
        QVERIFY(value.items ==
                std::vector<PopupItem>({{lines[0].toStdString(), 0}, {lines[1].toStdString(), 0}}));
        QCOMPARE(value.at, popupPoint);
        QCOMPARE(value.alignment, PopupAlignment::Right);
        QVERIFY(!m_frame->Run().state.leftClickArmed);
        // Both data rows reach this point, but one picture is enough, so only the descending row
        // takes it.
        if (!ascending)
            SaveSortShot(view);
    }

    void sortingOneItemChangesNothing()
    {
        CKelView* view = OpenDay(CDay{});
        ChooseGroupLine(view, kCheeseLine);
        TriggerCommand(*m_frame, cmd::kOptionsSearchFood);
        QTest::keyClicks(Child<QLineEdit>(view, "searchBox"), QStringLiteral("Blue"));
        // Filtering the cheese group for "Blue" leaves exactly one line, which is the case this
        // test needs.
        QTest::mouseClick(Child<CBitmapButton>(view, "localButton"), Qt::LeftButton);
        auto* list = Child<CFoodListBox>(view, "foodList");
        QCOMPARE(TextsOf(*list), QStringList{QStringLiteral("73;Blue cheese [1 oz]")});
        // The bitmap before the sort, to show afterwards that the button was not marked.
        const int plain = Child<CBitmapButton>(view, "sortAscendingButton")->Bitmap();

        m_popups->Queue(kSortFat);
        QTest::mouseClick(Child<CBitmapButton>(view, "sortAscendingButton"), Qt::LeftButton);
        QCOMPARE(TextsOf(*list), QStringList{QStringLiteral("73;Blue cheese [1 oz]")});
        QVERIFY(!m_frame->Run().state.foodListSorted);
        // The nutrient keeps its starting value, so the choice of fat was dropped and not merely
        // left without effect on the list. The serving label staying in the line shows the same.
        QCOMPARE(m_frame->Run().state.sortNutrient, kWeight);
        QCOMPARE(Child<CBitmapButton>(view, "sortAscendingButton")->Bitmap(), plain);
    }

    void groupOrderAndSortStateAreSharedByTheDayWindows()
    {
        CKelView* first = OpenDay(CDay{});
        CKelView* second = OpenDay(CDay{});
        const DayViewDisplay display{first->screen()->geometry().height(), 1, first->screen()->depth()};
        // Names the marked order button of a window. Both are tested, so the result is "Normal",
        // "Reverse", "Normal Reverse" if both were marked, or empty if neither is; comparing it
        // with one word also proves that the other button is plain.
        const auto marked = [&display](CKelView* view) {
            return QStringLiteral("%1 %2")
                .arg(Child<CBitmapButton>(view, "normalButton")->Bitmap() ==
                             DayViewBitmap(DayViewButton::Normal, display, true)
                         ? QStringLiteral("Normal")
                         : QString())
                .arg(Child<CBitmapButton>(view, "reverseButton")->Bitmap() ==
                             DayViewBitmap(DayViewButton::Reverse, display, true)
                         ? QStringLiteral("Reverse")
                         : QString())
                .trimmed();
        };
        auto* firstGroups = Child<QComboBox>(first, "groupSelector");
        auto* secondGroups = Child<QComboBox>(second, "groupSelector");

        QTest::mouseClick(Child<CBitmapButton>(first, "reverseButton"), Qt::LeftButton);
        QVERIFY(!m_frame->Run().state.groupOrderNormal);
        QCOMPARE(firstGroups->itemText(0), QStringLiteral("MISCELLANEOUS ITEMS"));
        QCOMPARE(firstGroups->itemText(29), QStringLiteral("BREAKFAST CEREALS"));
        QCOMPARE(firstGroups->currentIndex(), 0);
        QCOMPARE(FoodsOf(*Child<CFoodListBox>(first, "foodList")), FoodsOfGroup(29));
        QCOMPARE(marked(first), QStringLiteral("Reverse"));
        // Reverse again changes nothing: the chosen line stays.
        ChooseGroupLine(first, 5);
        QTest::mouseClick(Child<CBitmapButton>(first, "reverseButton"), Qt::LeftButton);
        QCOMPARE(firstGroups->currentIndex(), 5);
        QCOMPARE(FoodsOf(*Child<CFoodListBox>(first, "foodList")), FoodsOfGroup(24));

        // The other window keeps its lines and buttons, but its lines now stand for the groups
        // in reverse order.
        QCOMPARE(secondGroups->itemText(0), QStringLiteral("BREAKFAST CEREALS"));
        QCOMPARE(marked(second), QStringLiteral("Normal"));
        ChooseGroupLine(second, 1);
        QCOMPARE(FoodsOf(*Child<CFoodListBox>(second, "foodList")), FoodsOfGroup(28));

        // The menu command switches to the other order: Normal, in the window it reaches.
        m_frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(DayWindowOf(second)));
        TriggerCommand(*m_frame, cmd::kOptionsReverseGroups);
        QVERIFY(m_frame->Run().state.groupOrderNormal);
        QCOMPARE(secondGroups->itemText(0), QStringLiteral("BREAKFAST CEREALS"));
        // Switching the order refills the selector and returns to its first line, unlike pressing
        // the button of the order already in force, which keeps the chosen line.
        QCOMPARE(secondGroups->currentIndex(), 0);
        QCOMPARE(FoodsOf(*Child<CFoodListBox>(second, "foodList")), FoodsOfGroup(0));
        QCOMPARE(marked(second), QStringLiteral("Normal"));
        // The first window is not refilled: its lines still read in reverse although the shared
        // order is normal again.
        QCOMPARE(firstGroups->itemText(0), QStringLiteral("MISCELLANEOUS ITEMS"));
        // Normal again changes nothing.
        ChooseGroupLine(second, 3);
        QTest::mouseClick(Child<CBitmapButton>(second, "normalButton"), Qt::LeftButton);
        QCOMPARE(secondGroups->currentIndex(), 3);

        // A list sorted in one window makes choosing a food in the other show its value too.
        m_popups->Queue(kSortFat);
        QTest::mouseClick(Child<CBitmapButton>(first, "sortDescendingButton"), Qt::LeftButton);
        // Drops the request made by the sort, so the one counted next can only come from choosing
        // a food in the second window, whose own list was never sorted.
        m_popups->Clear();
        ClickItem(Child<CFoodListBox>(second, "foodList"), 1);
        QCOMPARE(m_popups->Requests().size(), std::size_t{1});
        QCOMPARE(m_popups->Requests()[0].items[0].text, std::string("Total Fat:"));
    }

    // What the day windows share is their run's: a frame on another run, with a settings file of
    // its own, keeps its own group order and fat warning level.
    void anotherRunKeepsItsOwnStateAndSettings()
    {
        // Written after init() has built the frame, so the level of 45 expected below has to come
        // from a later read of the settings.
        m_folder->PutSettings("[Options]\nFat Warning Percent=45\n");
        // The folder, the run and the frame are declared in this order so that they are destroyed
        // in reverse: the frame goes before the run it uses, and the run before the folder with
        // its settings.
        test::CTestFolder otherFolder;
        otherFolder.PutSettings("[Options]\nFat Warning Percent=20\n");
        CProgramRun otherRun(otherFolder.Settings());
        CMainFrame other(otherRun);
        other.resize(1024, 768);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        CKelView* mine = OpenDay(CDay{});
        CKelView* theirs = OpenDayWindow(other, CDay{}, otherFolder.Path(QStringLiteral("day.mwr")));
        QCOMPARE(FatWarningLevel(m_frame->Run().state), 45);
        QCOMPARE(FatWarningLevel(otherRun.state), 20);

        QTest::mouseClick(Child<CBitmapButton>(mine, "reverseButton"), Qt::LeftButton);
        QVERIFY(!m_frame->Run().state.groupOrderNormal);
        QVERIFY(otherRun.state.groupOrderNormal);
        ChooseGroupLine(theirs, 1);
        QCOMPARE(FoodsOf(*Child<CFoodListBox>(theirs, "foodList")), FoodsOfGroup(1));
    }

    void personalListWithAndWithoutAPersonalFile()
    {
        {
            // Hides the fixture's personal foods for this block only; the null source stands for a
            // user without a personal file.
            const PersonalFoodSourceScope none(nullptr);
            CKelView* view = OpenDay(CDay{});
            const QList<int> cereals = FoodsOf(*Child<CFoodListBox>(view, "foodList"));
            TriggerCommand(*m_frame, cmd::kOptionsPersonalFoods);
            QCOMPARE(MessageBox::LastText(), QStringLiteral("You don't have a personal food database!"));
            QCOMPARE(FoodsOf(*Child<CFoodListBox>(view, "foodList")), cereals);
            // Closed so that the second half starts with a day window of its own, opened while the
            // personal file is in use.
            DayWindowOf(view)->close();
        }
        const QString foodPath = m_folder->Path(QStringLiteral("userfood.txt"));
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before it is read. The comma inside the quoted name "Tofu, firm" must not split
        // the field.
        std::ofstream(QStringToPath(foodPath), std::ios::binary)
            << "\"Oat bar\",40,160,3,25,5,5\r\n\"Lentil soup\",250,230,18,40,1,3\r\n\"Tofu, "
               "firm\",120,170,18,5,10,4\r\n";
        // Declared before the scope that points to it, so the file object outlives its use as the
        // source.
        const CUserFoodFile file(QStringToPath(foodPath));
        const PersonalFoodSourceScope personal(&file);
        CKelView* view = OpenDay(CDay{});
        auto* list = Child<CFoodListBox>(view, "foodList");
        // The list is sorted first so that the personal list can be seen to end the sort.
        m_popups->Queue(kSortFat);
        QTest::mouseClick(Child<CBitmapButton>(view, "sortAscendingButton"), Qt::LeftButton);
        QVERIFY(m_frame->Run().state.foodListSorted);
        TriggerCommand(*m_frame, cmd::kOptionsPersonalFoods);
        QCOMPARE(TextsOf(*list),
                 QStringList({QStringLiteral("961;Oat bar"), QStringLiteral("962;Lentil soup"),
                              QStringLiteral("963;Tofu, firm")}));
        QCOMPARE(list->CurrentRow(), 0);
        QVERIFY(!m_frame->Run().state.foodListSorted);

        // A food added from it keeps its index in the day file.
        ClickItem(list, 1);
        QTest::mouseClick(Child<QPushButton>(view, "iEatButton"), Qt::LeftButton);
        const QString dayPath = m_folder->Path(QStringLiteral("lentils.mwr"));
        QVERIFY(view->Document()->OnSaveDocument(dayPath, view));
        // Reads the day back from disk, so the check covers the saved file and not just the
        // document in memory.
        const Result<CDay> saved = ReadDayFile(QStringToPath(dayPath));
        QVERIFY(saved.ok());
        QCOMPARE(saved->Meal(MealSlot::Breakfast).size(), std::size_t{1});
        // Row 1 of the list is food 962, and 250 is the serving weight, the first number after
        // "Lentil soup" in the file.
        QCOMPARE(saved->Meal(MealSlot::Breakfast)[0], CFood(962, 250));
    }

    void addingAFoodAppendsOneServingAndRepaintsItsColumns_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("food");
        QTest::addColumn<QString>("mealItem");
        QTest::addColumn<bool>("aboveFatLevel");
        // The last column says which fat icon is expected. Blue cheese has 8 g of fat, about 72 of
        // its 100 kcal, and the personal food gets all 450 kcal from fat, so both count as above
        // the level.
        QTest::newRow("I Eat on a food group")
            << QStringLiteral("group") << 3 << QStringLiteral("3;Bran flakes, 40% [1 oz]") << false;
        // The sorted list shows the name alone; the meal list shows the serving label.
        QTest::newRow("double click on a sorted list")
            << QStringLiteral("sorted") << 73 << QStringLiteral("73;Blue cheese [1 oz]") << true;
        // A focused push button takes Enter.
        QTest::newRow("Enter on I Eat")
            << QStringLiteral("enter") << 3 << QStringLiteral("3;Bran flakes, 40% [1 oz]") << false;
        QTest::newRow("I Eat on a personal food")
            << QStringLiteral("personal") << 961 << QStringLiteral("961;Goat CHEESE spread") << true;
    }

    void addingAFoodAppendsOneServingAndRepaintsItsColumns()
    {
        QFETCH(QString, how);
        QFETCH(int, food);
        QFETCH(QString, mealItem);
        QFETCH(bool, aboveFatLevel);
        // One food at breakfast and one at dinner make the item, meal and day columns hold
        // different sums, so a value painted in the wrong column is noticed.
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({5, 100});
        day.Meal(MealSlot::Dinner).Append({7, 200});
        CKelView* view = OpenDay(day);
        auto* list = Child<CFoodListBox>(view, "foodList");
        if (how == QStringLiteral("sorted")) {
            ChooseGroupLine(view, kCheeseLine);
            m_popups->Queue(kSortFat);
            QTest::mouseClick(Child<CBitmapButton>(view, "sortDescendingButton"), Qt::LeftButton);
        } else if (how == QStringLiteral("personal")) {
            TriggerCommand(*m_frame, cmd::kOptionsPersonalFoods);
        }
        // Sorting or switching lists moves the food, so its row is looked up. A missing food would
        // give -1, which the next check catches before anything is clicked.
        const int row = static_cast<int>(FoodsOf(*list).indexOf(food));
        QVERIFY(row >= 0);
        // Lets the repaints still pending from the setup finish, so that they do not end up in the
        // paint log.
        QTest::qWait(20);
        // An amount of 0 asks for one serving, while 100 in the next line means 100 g.
        const CNutrients serving = GetFoodNutrients(static_cast<FoodIndex>(food), 0);
        const CNutrients breakfast = GetFoodNutrients(5, 100);
        const CNutrients dayBefore = view->DayTotal();
        // Logging starts after the setup and before the food is chosen. The day total had to be
        // taken before this point too, since adding the food changes it.
        CPaintLog paints(view);
        if (how == QStringLiteral("sorted")) {
            DoubleClickItem(list, row);
        } else {
            ClickItem(list, row);
            auto* iEat = Child<QPushButton>(view, "iEatButton");
            if (how == QStringLiteral("enter")) {
                iEat->setFocus(Qt::TabFocusReason);
                QTest::keyClick(iEat, Qt::Key_Return);
            } else {
                QTest::mouseClick(iEat, Qt::LeftButton);
            }
        }

        const CMeal& meal = view->Document()->Day().Meal(MealSlot::Breakfast);
        QCOMPARE(meal.size(), std::size_t{2});
        // The new entry follows the food already in the meal, and its amount is the weight of one
        // serving in grams.
        QCOMPARE(meal[1], CFood(static_cast<FoodIndex>(food), static_cast<std::uint16_t>(serving.Weight())));
        QVERIFY(view->Document()->IsModified());
        auto* meals = Child<CFoodListBox>(view, "mealList");
        QCOMPARE(meals->Count(), 2);
        // The new entry becomes the selected one, which is why the amount box, the fat icons and
        // the Food Item values below all describe it.
        QCOMPARE(meals->CurrentRow(), 1);
        QCOMPARE(QString::fromStdString(meals->Item(1).text), mealItem);
        QCOMPARE(view->SelectedEntryValues(), serving);
        QCOMPARE(Child<QLineEdit>(view, "amountBox")->text(), QStringLiteral("%1g").arg(serving.Weight()));
        QCOMPARE(Child<QWidget>(view, "fatIconAbove")->isVisible(), aboveFatLevel);
        QCOMPARE(Child<QWidget>(view, "fatIconBelow")->isVisible(), !aboveFatLevel);
        QVERIFY(Child<QWidget>(view, "entryGraphButton")->isVisible());
        QCOMPARE(m_frame->Run().state.selectedEnergy, serving.Energy());

        // The panel repaints the Food Item column, its servings text, the two totals and the
        // intake bars, at once and nothing else. (The controls that changed repaint the
        // background behind them.)
        const DayViewLayout& l = Layout();
        QList<QRect> panelPaints;
        // Paints that lie wholly outside the value panel are ignored. The rest are compared as a
        // list, so an extra, missing or reordered paint fails the test.
        for (const QRect& r : paints.Rects())
            if (r.intersects(ToQRect(l.panel)))
                panelPaints << r;
        QCOMPARE(panelPaints, QList<QRect>({ToQRect(l.ValueColumn(0)), ToQRect(l.valueCell[0][0]),
                                            ToQRect(l.ValueColumn(1)), ToQRect(l.ValueColumn(2)),
                                            ToQRect(l.IntakeBars())}));
        const QImage shown = OnScreen(*view, ToQRect(l.panel));
        // The layout gives cells in view coordinates while the image starts at the panel's corner,
        // so the corner is subtracted. The casts bring the int results back to the 16-bit fields
        // of the rectangle.
        const auto cell = [&l](int r, int column) {
            CRect c = l.valueCell[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)];
            c.left = static_cast<std::int16_t>(c.left - l.panel.left);
            c.right = static_cast<std::int16_t>(c.right - l.panel.left);
            c.top = static_cast<std::int16_t>(c.top - l.panel.top);
            c.bottom = static_cast<std::int16_t>(c.bottom - l.panel.top);
            return c;
        };
        const int values = Qt::AlignRight | Qt::AlignVCenter;
        // The weight row of the item column shows the number of servings at its top. The space
        // after "unit" is part of the painted text, and it shifts right-aligned text to the left.
        QVERIFY(CellShows(shown, *view, cell(kWeight, 0), QStringLiteral("1 unit "), Qt::black,
                          Qt::AlignRight | Qt::AlignTop));
        QVERIFY(
            CellShows(shown, *view, cell(kEnergy, 0), QString::number(serving.Energy()), Qt::blue, values));
        // Column 1 is the meal: 100 g of food 5 plus the new serving. Column 2 is the day, which
        // also holds the dinner entry through the total taken before the food was added.
        QVERIFY(CellShows(shown, *view, cell(kEnergy, 1),
                          QString::number(breakfast.Energy() + serving.Energy()), Qt::blue, values));
        QVERIFY(CellShows(shown, *view, cell(kEnergy, 2),
                          QString::number(dayBefore.Energy() + serving.Energy()), Qt::blue, values));
    }

private:
    CKelView* OpenDay(const CDay& day)
    {
        // The counter goes up before it is used, so a test that opens two windows gets two files,
        // such as day1.mwr and day2.mwr.
        return OpenDayWindow(*m_frame, day, m_folder->Path(QStringLiteral("day%1.mwr").arg(++m_files)));
    }

    // Chooses a line of the group selector with the keys, as a user steps through it.
    static void ChooseGroupLine(CKelView* view, int line)
    {
        auto* selector = Child<QComboBox>(view, "groupSelector");
        selector->setFocus();
        // Each key press moves one line, and nothing is pressed if the line is already current.
        // The line must exist in the selector: past either end the index stops changing and the
        // loop would not finish.
        while (selector->currentIndex() < line)
            QTest::keyClick(selector, Qt::Key_Down);
        while (selector->currentIndex() > line)
            QTest::keyClick(selector, Qt::Key_Up);
    }

    // The frame with the nutrient popup open over it, as the screen shows them.
    void SaveSortShot(CKelView* view)
    {
        // Pictures are taken only when a folder for them is named in the environment; the checks
        // of the tests do not depend on them.
        if (qEnvironmentVariableIsEmpty("MW_SCREENSHOT_DIR"))
            return;
        auto* list = Child<CFoodListBox>(view, "foodList");
        // In place of a recorded answer, this handler opens a real menu from the request, so the
        // popup can be photographed. It returns 0, meaning nothing was chosen.
        m_popups->SetHandler([this](QWidget* owner, const PopupRequest& request) {
            const std::unique_ptr<QMenu> menu(PopupMenu::Build(owner, request.items));
            menu->popup(PopupMenu::TopLeft(*menu, request));
            if (!QTest::qWaitForWindowExposed(menu.get()))
                return 0;
            QTest::qWait(50);
            // The popup can reach past the frame, so the picture covers both rectangles. It is
            // grabbed from the screen because the menu is a window of its own and would be missing
            // from a picture of the frame.
            const QRect area = m_frame->frameGeometry().united(menu->geometry());
            const QImage shot =
                m_frame->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
            shot.save(
                QDir(qEnvironmentVariable("MW_SCREENSHOT_DIR")).filePath(QStringLiteral("ig-sort.png")));
            menu->close();
            return 0;
        });
        // With the list sorted, choosing a line asks for the value popup, and that request runs
        // the handler above.
        ClickItem(list, 0);
        // Takes the handler out again so that later popups are answered from the queue.
        m_popups->SetHandler({});
    }

    std::unique_ptr<test::CTestFolder> m_folder;
    AppState m_state;
    std::unique_ptr<CPopupAnswers> m_popups;
    std::unique_ptr<CMainFrame> m_frame;
    SearchFoods m_foods;
    // Declared after m_foods because it holds a pointer to it: it is set up later and destroyed
    // earlier. It keeps these foods in use for the whole fixture, except where a test puts another
    // source over it.
    PersonalFoodSourceScope m_foodsInUse{&m_foods};
    // Not reset between tests, which does no harm because each test has a new folder; names need
    // to differ only within one test.
    int m_files = 0;
};

QTEST_MAIN(FoodListTest)
#include "food_list_test.moc"
