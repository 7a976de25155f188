/*
 * Checks a CFoodListBox through its public calls, its signals and the pixels it paints. A test
 * fills a list of its own with ListItems, usually brings it up with Show(), then compares a grab
 * of the viewport or an item's visualRect() with what Qt draws or measures for the same text.
 * ExpectedItem() and WrappedHeight() hold that second, independent reckoning, so a change in how
 * items are drawn or wrapped has to be made there too. Selection, edits and painting are followed
 * through CurrentRow(), signal spies and an event filter.
 */
#include <vector>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "gui/dayview/food_list_box.h"
#include "../controls/screenshot.h"

using mw::FoodIndex;
using mw::ListItem;
using mw::gui::CFoodListBox;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
// Drawing in ExpectedItem() and measuring in WrappedHeight() share these flags; if they differed,
// the expected picture and the expected height would wrap at different words.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Builds the stored form of an item, the food's number, a semicolon and the text to show: Item(1,
// "Butter [1 tbsp]") holds "1;Butter [1 tbsp]".
ListItem Item(FoodIndex food, const char* display)
{
    return ListItem{food, std::to_string(food) + ";" + display};
}

// Gives item i the food i and the same text throughout, so tests can work by row without caring
// about the wording.
std::vector<ListItem> Items(int count)
{
    std::vector<ListItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Item(static_cast<FoodIndex>(i), "Apples, raw, with skin [1 medium]"));
    return items;
}

// Shows the list, without the focus it gets as the only control of its window, and lets it lay
// its items out.
void Show(CFoodListBox& list, QSize size = {240, 200})
{
    // The size is set before showing, so the first layout already has the final width. QVERIFY
    // returns from the function that holds it, which is why this helper returns void; a failure
    // here ends Show(), not the test that called it.
    list.resize(size);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    // Activating the window hands the list the focus, and a focused list draws a frame round its
    // current item. That frame would upset the pixel comparisons, so tests that want it call
    // setFocus() afterwards.
    list.clearFocus();
    QCoreApplication::processEvents();
}

// RGB32 is also the format of ExpectedItem(), and QImage only compares equal when the formats
// match. Callers use visualRect() coordinates as pixel positions in this image, which needs a
// device pixel ratio of 1.
QImage Viewport(CFoodListBox& list)
{
    return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels of rect for which matches returns true. QRect's right() and bottom() are the
// last pixels inside it, hence the <= in both loops; an empty rectangle gives 0. The rectangle has
// to lie within the image.
template <typename Predicate> int CountPixels(const QImage& image, const QRect& rect, Predicate matches)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += matches(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Counts exact matches only, so blended glyph edges are left out. A QColor argument picks this
// overload, while Bluish, Reddish and the lambda below go to the template.
int CountPixels(const QImage& image, const QRect& rect, const QColor& colour)
{
    return CountPixels(image, rect, [&](const QColor& c) { return c == colour; });
}

// Glyph pixels, also where antialiasing mixed them with the background.
bool Bluish(const QColor& c)
{
    // Half-covered blue on white is about (127, 127, 255) and passes, as 255 > 187. White and the
    // yellow base used in one test both fail.
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

bool Reddish(const QColor& c)
{
    // Half-covered red on white is about (255, 127, 127) and passes. Plain yellow (255, 255, 0)
    // fails on the green test, so a yellow base is not taken for red text.
    return c.red() > c.blue() + 60 && c.red() > c.green() + 60;
}

// Items are drawn without kerning and ligatures.
QFont ItemFont(QFont font)
{
    // The font comes in by value, so the list's own font keeps its settings.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// What an item should look like: the text drawn in each colour in turn, word-wrapped, 2 pixels
// from the left of its rectangle, on the list's base colour.
QImage ExpectedItem(const CFoodListBox& list, QSize size, const QString& text, const QList<QColor>& colours)
{
    // Colours are drawn one over the other rather than just the last one, because antialiased
    // edges keep a trace of the earlier colour. A half-covered pixel on yellow becomes about (191,
    // 63, 63) after blue and red, but (255, 127, 0) after red alone.
    QImage image(size, QImage::Format_RGB32);
    image.fill(list.viewport()->palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(ItemFont(list.font()));
    for (const QColor& colour : colours) {
        painter.setPen(colour);
        painter.drawText(QRect(QPoint(0, 0), size).adjusted(2, 0, 0, 0), kTextFlags, text);
    }
    return image;
}

int WrappedHeight(const QFont& font, int width, const QString& text)
{
    // The rectangle is far taller than any text here, so only the width shapes the result. Callers
    // pass the viewport's width less the 2 pixels left free before the text.
    return QFontMetrics(ItemFont(font)).boundingRect(QRect(0, 0, width, 10000), kTextFlags, text).height();
}

QPoint CentreOf(const CFoodListBox& list, int row)
{
    // The point is in viewport coordinates, so clicks must be sent to list.viewport() and not to
    // the list, and the row has to be in view.
    return list.visualRect(list.model()->index(row, 0)).center();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it fills the table for the test of the same name, which then runs once per row.
// Each test makes its own list, so none depends on what another left behind.
class FoodListBoxTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemShowsDashBeforeItsDisplayText_data();
    void itemShowsDashBeforeItsDisplayText();
    void selectedItemIsRedWithoutHighlight();
    void focusRectangleFramesCurrentItemOfFocusedList();
    void heightsWrapToTheListWidth();
    void heightsFollowWidthAndItemChanges();
    void everyFoodIsAsHighAsItsWrappedText();
    void itemsKeepTheirFoodThroughEdits();
    void userSelectionSignals();
    void programmaticChangesDoNotSignal();
    void redrawOffHoldsPaintingUntilOn();
    void largestListSelectsAndScrollsToItsEnd();
    void rowChosenWhileHiddenIsScrolledToAsShown();
    void screenshot();
};

void FoodListBoxTest::itemShowsDashBeforeItsDisplayText_data()
{
    QTest::addColumn<int>("food");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("built-in food") << 5 << QStringLiteral("5;Cheerios cereal [1 oz]")
                                   << QStringLiteral("- Cheerios cereal [1 oz]");
    QTest::newRow("personal food") << 963 << QStringLiteral("963;Trail mix") << QStringLiteral("- Trail mix");
    // The item's food (970) and the number in its text (9999) differ here; neither is drawn, only
    // what follows the semicolon.
    QTest::newRow("food that is gone")
        << 970 << QStringLiteral("9999;Food has been deleted from personal database!")
        << QStringLiteral("- Food has been deleted from personal database!");
    // Cutting at the last semicolon would show "- table [1 tsp]" instead.
    QTest::newRow("only the first semicolon")
        << 7 << QStringLiteral("7;Salt; table [1 tsp]") << QStringLiteral("- Salt; table [1 tsp]");
}

void FoodListBoxTest::itemShowsDashBeforeItsDisplayText()
{
    QFETCH(int, food);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    CFoodListBox list;
    list.SetItems({ListItem{static_cast<FoodIndex>(food), text.toStdString()}});
    Show(list, {400, 100});
    const QRect rect = list.visualRect(list.model()->index(0, 0));
    const QImage image = Viewport(list).copy(rect);
    QCOMPARE(image, ExpectedItem(list, rect.size(), shown, {kBlue}));
    // Equality alone would also hold for two blank pictures, so some blue text has to be there.
    QVERIFY(CountPixels(image, image.rect(), Bluish) > 20);
    QCOMPARE(CountPixels(image, image.rect(), Reddish), 0);
}

void FoodListBoxTest::selectedItemIsRedWithoutHighlight()
{
    CFoodListBox list;
    list.SetItems({Item(1, "Butter [1 tbsp]"), Item(2, "Milk, whole [1 cup]"), Item(3, "Bread [1 slice]")});
    // The base colour is changed on the viewport, where ExpectedItem() reads it as well. Yellow
    // differs from a white default, so an item filled with a fixed colour would be noticed.
    QPalette palette = list.viewport()->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 0));
    list.viewport()->setPalette(palette);
    Show(list);
    list.SetCurrentRow(1);
    QCoreApplication::processEvents();

    const QImage image = Viewport(list);
    const QRect selected = list.visualRect(list.model()->index(1, 0));
    const QImage item = image.copy(selected);
    // Red drawn over the blue hides it; the background is the list's own, not a highlight.
    QCOMPARE(item,
             ExpectedItem(list, selected.size(), QStringLiteral("- Milk, whole [1 cup]"), {kBlue, kRed}));
    QVERIFY(CountPixels(image, selected, Reddish) > 20);
    QCOMPARE(CountPixels(image, selected, Bluish), 0);
    QCOMPARE(CountPixels(image, selected, kBlue), 0);
    const QRect other = list.visualRect(list.model()->index(0, 0));
    QVERIFY(CountPixels(image, other, Bluish) > 20);
    QCOMPARE(CountPixels(image, other, Reddish), 0);
    // Text covers less than half of the item, so most of it must still be plain yellow; a
    // highlight behind the text would fail this.
    QVERIFY(CountPixels(image, selected, QColor(255, 255, 0)) > selected.width() * selected.height() / 2);
}

void FoodListBoxTest::focusRectangleFramesCurrentItemOfFocusedList()
{
    CFoodListBox list;
    list.SetItems({Item(1, "Butter [1 tbsp]"), Item(2, "Milk, whole [1 cup]")});
    Show(list);
    list.SetCurrentRow(1);
    const QRect rect = list.visualRect(list.model()->index(1, 0));
    const QColor base = list.viewport()->palette().color(QPalette::Base);
    // Dots every other pixel along the top edge of the item, clear of its text.
    const auto dotsOnTopEdge = [&](const QImage& image) {
        int dots = 0;
        for (int x = rect.left(); x <= rect.right(); ++x)
            dots += image.pixelColor(x, rect.top()) != base ? 1 : 0;
        return dots;
    };
    // Show() took the focus away, so the current item has no frame yet. Zero also proves that the
    // text stays off this edge, so what is counted later can only be the frame.
    QCOMPARE(dotsOnTopEdge(Viewport(list)), 0);

    list.activateWindow();
    list.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QTRY_VERIFY(list.hasFocus());
    const QImage focused = Viewport(list);
    const int dots = dotsOnTopEdge(focused);
    // With every other pixel set, a width of 240 gives 120 dots; one more or less is allowed for
    // where the pattern starts and ends.
    QVERIFY2(dots >= rect.width() / 2 - 1 && dots <= rect.width() / 2 + 1, qPrintable(QString::number(dots)));
    // The frame inverts the base colour it covers.
    const QColor inverted(255 - base.red(), 255 - base.green(), 255 - base.blue());
    // The dots may begin on the first or the second pixel, so either one may carry the inverted
    // colour.
    QVERIFY(focused.pixelColor(rect.left(), rect.top()) == inverted ||
            focused.pixelColor(rect.left() + 1, rect.top()) == inverted);
    // The other item has no frame.
    const QRect first = list.visualRect(list.model()->index(0, 0));
    for (int x = first.left(); x <= first.right(); ++x)
        QCOMPARE(focused.pixelColor(x, first.top()), base);
}

void FoodListBoxTest::heightsWrapToTheListWidth()
{
    CFoodListBox list;
    const QString longName = QStringLiteral(
        "Soup, chicken noodle, chunky, ready-to-serve, with vegetables and extra noodles [1 cup]");
    list.SetItems(
        {Item(1, "Tea [1 cup]"), ListItem{2, "2;" + longName.toStdString()}, Item(3, "Egg [1 large]")});
    Show(list, {160, 300});

    const QFontMetrics metrics(list.font());
    // Text starts 2 pixels from the left edge, which leaves this much room for wrapping.
    const int textWidth = list.viewport()->width() - 2;
    const QRect shortItem = list.visualRect(list.model()->index(0, 0));
    const QRect longItem = list.visualRect(list.model()->index(1, 0));
    const QRect lastItem = list.visualRect(list.model()->index(2, 0));
    QCOMPARE(shortItem.height(), metrics.height());
    const QString drawn = QStringLiteral("- ") + longName;
    QCOMPARE(longItem.height(), WrappedHeight(list.font(), textWidth, drawn));
    QVERIFY(longItem.height() >= 3 * metrics.height());
    // Items follow each other without gaps, each as wide as the list.
    QCOMPARE(longItem.top(), shortItem.bottom() + 1);
    QCOMPARE(lastItem.top(), longItem.bottom() + 1);
    QCOMPARE(longItem.left(), 0);
    QVERIFY(longItem.width() >= textWidth);

    // The whole wrapped text is drawn inside the item: its last line holds blue.
    const QImage image = Viewport(list);
    // bottom() is the last row of pixels inside the item, so the + 1 makes the strip exactly one
    // line high: with bottom 59 and a line of 15, it covers rows 45 to 59.
    const QRect lastLine(longItem.left(), longItem.bottom() - metrics.height() + 1, longItem.width(),
                         metrics.height());
    QVERIFY(CountPixels(image, lastLine, Bluish) > 0);
}

void FoodListBoxTest::heightsFollowWidthAndItemChanges()
{
    CFoodListBox list;
    const std::string longText =
        "8;Cereal, oats, rolled, quick, cooked with water and salt, enriched [1 cup]";
    list.SetItems({ListItem{8, longText}, Item(9, "Tea [1 cup]")});
    Show(list, {140, 300});
    const QFontMetrics metrics(list.font());
    const int narrow = list.visualRect(list.model()->index(0, 0)).height();
    QVERIFY(narrow > metrics.height());

    list.resize(1200, 300);
    // The new layout may come only after events are handled, so this polls instead of checking
    // once.
    QTRY_VERIFY(list.visualRect(list.model()->index(0, 0)).height() < narrow);
    QCOMPARE(list.visualRect(list.model()->index(0, 0)).height(), metrics.height());

    list.resize(140, 300);
    QTRY_COMPARE(list.visualRect(list.model()->index(0, 0)).height(), narrow);

    // A row that gets another item is measured again.
    list.RemoveItem(1);
    list.InsertItem(1, ListItem{10, longText});
    list.RemoveItem(0);
    list.InsertItem(0, Item(11, "Tea [1 cup]"));
    QTRY_COMPARE(list.visualRect(list.model()->index(0, 0)).height(), metrics.height());
    QCOMPARE(list.visualRect(list.model()->index(1, 0)).height(), narrow);

    // So is every row after a change of font.
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    // The taller items bring up the scroll bar, which narrows the text again.
    const auto expected = [&](const std::string& text) {
        return WrappedHeight(larger, list.viewport()->width() - 2, QString::fromStdString(text));
    };
    QTRY_VERIFY(list.verticalScrollBar()->isVisible());
    QTRY_COMPARE(list.visualRect(list.model()->index(0, 0)).height(), expected("- Tea [1 cup]"));
    // substr(2) drops the "8;" that the list does not draw, leaving the text that follows the
    // dash.
    QCOMPARE(list.visualRect(list.model()->index(1, 0)).height(), expected("- " + longText.substr(2)));
    QVERIFY(list.visualRect(list.model()->index(1, 0)).height() > narrow);
}

// Each built-in food and some texts outside printable ASCII, at widths where many of them only
// just fit on one line or wrap at the last word.
void FoodListBoxTest::everyFoodIsAsHighAsItsWrappedText()
{
    std::vector<ListItem> items;
    for (int food = 0; food < mw::kBuiltinFoodCount; ++food)
        items.push_back(mw::MakeListItem(static_cast<FoodIndex>(food)));
    // The bytes are UTF-8. The last e of the second word is written \x65 because a hex escape
    // takes in all hex digits that follow: \xa9e would be read as one oversized escape.
    items.push_back(ListItem{962, "962;Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65, caf\xc3\xa9 style"});
    items.push_back(ListItem{963, "963;Tab\there"});
    items.push_back(ListItem{964, "no semicolon at all in this item"});
    items.push_back(ListItem{965, ";starts with its semicolon"});
    CFoodListBox list;
    list.SetItems(items);
    for (const int width : {150, 233, 317, 410}) {
        // The same list is resized for each width, so heights from the previous width must not
        // survive.
        Show(list, {width, 200});
        const int textWidth = list.viewport()->width() - 2;
        for (int row = 0; row < list.Count(); ++row) {
            const std::string& text = items[static_cast<std::size_t>(row)].text;
            const std::size_t semicolon = text.find(';');
            // Three cases: without a semicolon the text is drawn whole and without a dash; with
            // one at the very start, a space replaces it, so ";starts" becomes " starts";
            // otherwise "- " replaces everything up to it, so "963;Trail mix" becomes "- Trail
            // mix".
            const std::string drawn = semicolon == std::string::npos ? text
                                      : semicolon == 0               ? " " + text.substr(1)
                                                                     : "- " + text.substr(semicolon + 1);
            QCOMPARE(list.visualRect(list.model()->index(row, 0)).height(),
                     WrappedHeight(list.font(), textWidth, QString::fromStdString(drawn)));
        }
    }
}

void FoodListBoxTest::itemsKeepTheirFoodThroughEdits()
{
    CFoodListBox list;
    list.SetItems({Item(5, "Cheerios cereal [1 oz]"), Item(963, "Trail mix")});
    list.AppendItem(ListItem{970, "9999;Food has been deleted from personal database!"});
    list.InsertItem(0, Item(12, "Cheese [1 oz]"));
    // A row past the end appends: the foods go from 12, 5, 963, 970 to 12, 5, 963, 970, 13, and
    // the next insert puts 14 at row 2.
    list.InsertItem(99, Item(13, "Ham [1 slice]"));
    list.InsertItem(2, Item(14, "Jam [1 tbsp]"));

    const std::vector<FoodIndex> expected{12, 5, 14, 963, 970, 13};
    QCOMPARE(list.Count(), static_cast<int>(expected.size()));
    for (int row = 0; row < list.Count(); ++row)
        QCOMPARE(list.Item(row).food, expected[static_cast<std::size_t>(row)]);
    // A food that is gone keeps its own index, not the one of its text.
    QCOMPARE(list.Item(4).food, FoodIndex{970});
    QCOMPARE(list.Item(3).text, std::string("963;Trail mix"));

    // The selection stays on its item when rows come and go before it.
    list.SetCurrentRow(3);
    list.InsertItem(0, Item(15, "Oil [1 tbsp]"));
    QCOMPARE(list.CurrentRow(), 4);
    list.RemoveItem(1);
    QCOMPARE(list.CurrentRow(), 3);
    QCOMPARE(list.Item(list.CurrentRow()).food, FoodIndex{963});
    // Removing the selected item leaves nothing selected; rows out of range change nothing.
    list.RemoveItem(3);
    QCOMPARE(list.CurrentRow(), -1);
    list.RemoveItem(-1);
    list.RemoveItem(list.Count());
    QCOMPARE(list.Count(), 5);

    // Replacing all items drops the selection instead of carrying row 2 over into the new list.
    list.SetCurrentRow(2);
    list.SetItems({Item(20, "Rice [1 cup]")});
    QCOMPARE(list.CurrentRow(), -1);
    QCOMPARE(list.Item(0).food, FoodIndex{20});
    list.Clear();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.CurrentRow(), -1);
}

void FoodListBoxTest::userSelectionSignals()
{
    CFoodListBox list;
    list.SetItems(Items(5));
    // The height leaves empty space below the five items, which the click under the last item
    // needs.
    Show(list, {240, 400});
    list.setFocus();
    QSignalSpy selected(&list, &CFoodListBox::selectionChanged);
    QSignalSpy doubled(&list, &CFoodListBox::itemDoubleClicked);
    // Takes the latest reported row out of the spy, so the next check sees only newer signals. -2
    // means that nothing was reported, apart from -1, which stands for no selection.
    const auto lastRow = [&] {
        return selected.isEmpty() ? -2 : selected.takeLast().at(0).toInt();
    };

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(lastRow(), 2);
    QCOMPARE(list.CurrentRow(), 2);
    // A click on the selected item reports it again.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(lastRow(), 2);
    // Ctrl+click selects as a plain click does.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(list, 2));
    QCOMPARE(list.CurrentRow(), 2);
    // The Ctrl+click may have left an entry in the spy, which would spoil the count of zero below.
    selected.clear();

    // Below the last item, and with the other buttons, nothing changes.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 5));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, CentreOf(list, 0));
    QTest::mouseClick(list.viewport(), Qt::MiddleButton, {}, CentreOf(list, 4));
    QCOMPARE(selected.count(), 0);
    QCOMPARE(list.CurrentRow(), 2);

    struct Key
    {
        Qt::Key key;
        int row;
    };
    // Each key starts from the row the one before reached, beginning at 2. PageDown goes from 0
    // straight to 4, as all five items fit in the view.
    for (const Key& k : {Key{Qt::Key_Down, 3}, Key{Qt::Key_Up, 2}, Key{Qt::Key_End, 4}, Key{Qt::Key_Home, 0},
                         Key{Qt::Key_PageDown, 4}}) {
        QTest::keyClick(&list, k.key);
        QCOMPARE(list.CurrentRow(), k.row);
        QCOMPARE(lastRow(), k.row);
    }
    // A key that cannot move reports nothing.
    selected.clear();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(selected.count(), 0);

    // The double click also moves the selection, from row 4 to row 1. takeFirst() empties the spy,
    // so the right button's double click is counted from zero.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 1));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.takeFirst().at(0).toInt(), 1);
    QCOMPARE(list.CurrentRow(), 1);
    QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, CentreOf(list, 3));
    QCOMPARE(doubled.count(), 0);
}

void FoodListBoxTest::programmaticChangesDoNotSignal()
{
    CFoodListBox list;
    Show(list);
    QSignalSpy selected(&list, &CFoodListBox::selectionChanged);
    list.SetItems(Items(10));
    list.SetCurrentRow(3);
    QCOMPARE(list.CurrentRow(), 3);
    list.InsertItem(0, Item(50, "Tea [1 cup]"));
    // The insert at 0 moved the selection from row 3 to 4, so this removes the selected item
    // itself, and the selection is lost without a signal.
    list.RemoveItem(4);
    list.AppendItem(Item(51, "Egg [1 large]"));
    list.SetCurrentRow(7);
    list.SetCurrentRow(-1);
    QCOMPARE(list.CurrentRow(), -1);
    list.SetCurrentRow(2);
    // Count() is one past the last row; like -1, it clears the selection.
    list.SetCurrentRow(list.Count());
    QCOMPARE(list.CurrentRow(), -1);
    list.SetCurrentRow(2);
    list.Clear();
    // Gives signals that might still be queued the chance to arrive before they are counted.
    QCoreApplication::processEvents();
    QCOMPARE(selected.count(), 0);
}

namespace {

// Counts the paint events of the object it is installed on. Events are passed on to the base
// class, which lets them through, so the widget still paints.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FoodListBoxTest::redrawOffHoldsPaintingUntilOn()
{
    CFoodListBox list;
    Show(list);
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);

    list.SetRedraw(false);
    for (int i = 0; i < 200; ++i)
        list.AppendItem(Item(static_cast<FoodIndex>(i), "Apples, raw [1 medium]"));
    list.SetCurrentRow(0);
    // Returning to the event loop gives any paint already asked for the time to happen; without
    // the wait, zero would prove nothing.
    QTest::qWait(50);
    QCOMPARE(counter.paints, 0);

    list.SetRedraw(true);
    QTRY_VERIFY(counter.paints > 0);
    // One batch of changes must settle: after the first paints, no more may follow by themselves.
    const int paints = counter.paints;
    QTest::qWait(50);
    QCOMPARE(counter.paints, paints);
    // The grab comes after the counting because it paints the viewport too, and the filter would
    // count that.
    const QImage image = Viewport(list);
    QVERIFY(CountPixels(image, list.visualRect(list.model()->index(0, 0)), Reddish) > 20);
    QVERIFY(CountPixels(image, list.visualRect(list.model()->index(1, 0)), Bluish) > 20);
}

void FoodListBoxTest::largestListSelectsAndScrollsToItsEnd()
{
    constexpr int kLargest = 32764;
    CFoodListBox list;
    // Rows 0 to kLargest - 2 hold the same text, and the item added next takes row kLargest - 1.
    // Its wrapped text makes it taller than one line, so scrolling by a single line's height would
    // cut it off.
    std::vector<ListItem> items = Items(kLargest - 1);
    items.push_back(
        ListItem{999, "999;Last item of a long day, with a name that wraps onto more lines [1 cup]"});
    list.SetItems(std::move(items));
    Show(list, {160, 300});
    list.SetCurrentRow(kLargest - 1);
    QCoreApplication::processEvents();
    const QRect last = list.visualRect(list.model()->index(kLargest - 1, 0));
    // contains() wants the whole rectangle inside, so a last item that is only partly in view
    // fails.
    QVERIFY(list.viewport()->rect().contains(last));
    QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    QVERIFY(CountPixels(Viewport(list), last, Reddish) > 20);
    QCOMPARE(list.Item(list.CurrentRow()).food, FoodIndex{999});

    list.SetCurrentRow(0);
    QCOMPARE(list.verticalScrollBar()->value(), 0);
}

void FoodListBoxTest::rowChosenWhileHiddenIsScrolledToAsShown()
{
    // Chosen while the list is narrow and hidden, where every item wraps onto many lines; shown
    // wide, the row comes into view as the last one, as if it had been chosen then.
    CFoodListBox list;
    list.SetItems(Items(100));
    list.resize(60, 200);
    list.SetCurrentRow(60);
    // Nothing is laid out for a width the list is not shown at: no scroll range yet.
    QCOMPARE(list.verticalScrollBar()->maximum(), 0);
    Show(list, {400, 200});
    const QRect viewport = list.viewport()->rect();
    QVERIFY(viewport.contains(list.visualRect(list.model()->index(60, 0))));
    // Row 61 may show in part but not whole, which makes row 60 the last complete one; a row
    // scrolled to the top or the middle would fail here.
    QVERIFY(!viewport.contains(list.visualRect(list.model()->index(61, 0))));
    QCOMPARE(list.CurrentRow(), 60);
}

void FoodListBoxTest::screenshot()
{
    CFoodListBox list;
    list.setObjectName(QStringLiteral("mealList"));
    list.SetItems({
        Item(5, "Cheerios cereal [1 oz]"),
        Item(112, "Soup, chicken noodle, chunky, ready-to-serve, with vegetables [1 cup]"),
        Item(963, "Trail mix"),
        Item(240, "Beef, ground, lean, broiled, medium, well drained of fat [3 oz]"),
        ListItem{970, "9999;Food has been deleted from personal database!"},
        Item(61, "Milk, whole, 3.3% fat [1 cup]"),
        Item(300, "Bread, whole-wheat, commercially prepared, toasted [1 slice]"),
        Item(17, "Tea, brewed [6 fl oz]"),
    });
    Show(list, {260, 240});
    // Show() leaves the list without focus; it is given back here so that the picture includes the
    // frame round the selected row 3.
    list.activateWindow();
    list.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.SetCurrentRow(3);
    QCoreApplication::processEvents();
    mw::gui::test::SaveScreenshot(list, QStringLiteral("food-list-box"));
    QVERIFY(!list.grab().isNull());
}

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT is
// included below, where the class is already defined.
QTEST_MAIN(FoodListBoxTest)
#include "food_list_box_test.moc"
