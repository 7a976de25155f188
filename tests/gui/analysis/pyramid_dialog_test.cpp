// The food pyramid analysis: the bars of a day, the group it opens on, what the list shows for
// a group, its keys, and the Tools command that runs it on the active day.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "analysis_day.h"
#include "core/document/day_file.h"
#include "core/document/day_totals.h"
#include "core/format/colour_contrast.h"
#include "gui/analysis/pyramid_dialog.h"
#include "gui/actions/commands.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/controls/flood_panel.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

using Entries = QList<QPair<int, int>>; // food, grams; all in one meal
using Percents = QList<int>;            // the panels left to right, top row first

// Panels left to right, top row first.
const QStringList kPanels = {
    QStringLiteral("fatsLeftPanel"),  QStringLiteral("fatsRightPanel"),  QStringLiteral("milkPanel"),
    QStringLiteral("meatPanel"),      QStringLiteral("vegetablePanel"),  QStringLiteral("fruitPanel"),
    QStringLiteral("breadLeftPanel"), QStringLiteral("breadRightPanel"),
};

CDay DayOf(const Entries& entries)
{
    CDay day;
    for (const auto& [food, grams] : entries)
        day.Meal(MealSlot::Lunch)
            .Append(CFood(static_cast<FoodIndex>(food), static_cast<std::uint16_t>(grams)));
    return day;
}

Percents PanelPercents(const QWidget& dialog)
{
    Percents percents;
    for (const QString& name : kPanels) {
        const auto* panel = dialog.findChild<CFloodPanel*>(name);
        percents << (panel != nullptr ? panel->FloodPercent() : -1);
    }
    return percents;
}

// What the right half shows: the group picked, its suggestion and what the day holds of it.
QStringList Shown(const QWidget& dialog)
{
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("groupList"));
    return {list != nullptr ? list->currentText() : QStringLiteral("<missing>"),
            Text(dialog, "suggestionText"), Text(dialog, "eatenText")};
}

QColor SampleColour(const QWidget& dialog)
{
    return dialog.findChild<CFloodPanel*>(QStringLiteral("groupColorPanel"))->FloodColor();
}

} // namespace

class PyramidDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void anEmptyDayOpensOnMilkWithEmptyBars()
    {
        const CDay day;
        CPyramidDlg dialog(day, GetDayTotals(day));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Food Pyramid Analysis"));
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
        QCOMPARE(PanelPercents(dialog), Percents(8, 0));
        // Each bar grows outward from the middle line in its group's colour, without a number.
        const QList<QColor> colours = {QColor(0, 0, 0),   QColor(0, 0, 0),   QColor(255, 251, 240),
                                       QColor(255, 0, 0), QColor(0, 128, 0), QColor(255, 255, 0),
                                       QColor(0, 0, 255), QColor(0, 0, 255)};
        for (int i = 0; i < kPanels.size(); ++i) {
            const auto* panel = dialog.findChild<CFloodPanel*>(kPanels[i]);
            QCOMPARE(panel->FloodType(),
                     i % 2 == 0 ? CFloodPanel::Flood::FromRight : CFloodPanel::Flood::FromLeft);
            QCOMPARE(panel->FloodColor(), colours[i]);
            QVERIFY(!panel->ShowsPercent());
            // No bevel and no border: the bar may fill the whole panel.
            QCOMPARE(panel->FaceRect(), QRectF(panel->rect()));
        }
        const auto* sample = dialog.findChild<CFloodPanel*>(QStringLiteral("groupColorPanel"));
        QCOMPARE(sample->FloodType(), CFloodPanel::Flood::Disc);
        QCOMPARE(sample->FloodPercent(), 90);
        QVERIFY(!sample->ShowsPercent());

        QStringList groups;
        const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("groupList"));
        for (int i = 0; i < list->count(); ++i)
            groups << list->itemText(i);
        QCOMPARE(
            groups,
            (QStringList{QStringLiteral("1 - Fats and Sweets"), QStringLiteral("2 - Milk, Yogurt and Cheese"),
                         QStringLiteral("3 - Meat, Poultry, Fish, Eggs"), QStringLiteral("4 - Vegetable"),
                         QStringLiteral("5 - Fruit, Juice"), QStringLiteral("6 - Bread, Cereal and Pasta")}));
        QCOMPARE(Shown(dialog),
                 (QStringList{QStringLiteral("2 - Milk, Yogurt and Cheese"), QStringLiteral("2 - 3 servings"),
                              QStringLiteral("0 servings")}));
        QCOMPARE(SampleColour(dialog), QColor(255, 251, 240));
        QCOMPARE(Text(dialog, "profileNote"),
                 QStringLiteral("Your diet profile above should resemble a well-formed pyramid."));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), list);
        // Enter on the list is OK; OK and Esc both just close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
    }

    // Every bar, the milk group's cream and the fruit's yellow among them, stands out from the
    // light face of its panel by at least 3:1, as drawn; the sample disc shows the same shade.
    void everyBarStandsOutFromItsPanel()
    {
        const CDay day;
        CPyramidDlg dialog(day, GetDayTotals(day));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto rgb = [](const QColor& c) {
            return CRgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue())};
        };
        for (int i = 0; i < kPanels.size(); ++i) {
            auto* panel = dialog.findChild<CFloodPanel*>(kPanels[i]);
            panel->SetProperty(QStringLiteral("FloodPercent"), 50);
            const QImage shot = panel->grab().toImage();
            const int y = shot.height() / 2;
            const bool fromRight = panel->FloodType() == CFloodPanel::Flood::FromRight;
            const QColor bar = shot.pixelColor(fromRight ? shot.width() * 3 / 4 : shot.width() / 4, y);
            const QColor face = shot.pixelColor(fromRight ? shot.width() / 4 : shot.width() * 3 / 4, y);
            const double ratio = ContrastRatio(rgb(bar), rgb(face));
            QVERIFY2(ratio >= kGraphicsContrast, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                                                .arg(kPanels[i], bar.name(), face.name())
                                                                .arg(ratio, 0, 'f', 2)));
        }
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("groupList"));
        list->setCurrentIndex(1);
        const auto* sample = dialog.findChild<CFloodPanel*>(QStringLiteral("groupColorPanel"));
        const auto* milk = dialog.findChild<CFloodPanel*>(QStringLiteral("milkPanel"));
        QCOMPARE(sample->ShownFloodColor(), milk->ShownFloodColor());
        SaveScreenshot(dialog, QStringLiteral("pyramid-half-full"));
    }

    void barsFillWithTheServingsOfTheirGroups_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Percents>("percents");
        QTest::addColumn<QString>("opening");
        // 80 g of fat from a food outside every group are two servings of fats and sweets.
        QTest::newRow("80 g of fat") << Entries{{kCornOilCup, 80}} << Percents{10, 10, 0, 0, 0, 0, 0, 0}
                                     << QStringLiteral("2 - Milk, Yogurt and Cheese");
        QTest::newRow("3 vegetables") << Entries{{kArtichoke, 360}} << Percents{0, 0, 0, 0, 30, 0, 0, 0}
                                      << QStringLiteral("2 - Milk, Yogurt and Cheese");
        // 385 g of bagels hold 5 g of fat, 875 g 12 g.
        QTest::newRow("11 breads") << Entries{{kBagel, 385}} << Percents{0, 0, 0, 0, 0, 0, 55, 55}
                                   << QStringLiteral("2 - Milk, Yogurt and Cheese");
        QTest::newRow("25 breads") << Entries{{kBagel, 875}} << Percents{1, 1, 0, 0, 0, 0, 100, 100}
                                   << QStringLiteral("2 - Milk, Yogurt and Cheese");
        // 36 g of fat in the quiche and 80 g of oil: 2.9 servings, above the 2.5 of the group.
        QTest::newRow("too much fat")
            << Entries{{kCornOilCup, 80}, {kQuiche, 176}} << Percents{14, 14, 10, 0, 0, 0, 2, 2}
            << QStringLiteral("1 - Fats and Sweets");
    }

    void barsFillWithTheServingsOfTheirGroups()
    {
        QFETCH(Entries, entries);
        QFETCH(Percents, percents);
        QFETCH(QString, opening);
        const CDay day = DayOf(entries);
        CPyramidDlg dialog(day, GetDayTotals(day));
        QCOMPARE(PanelPercents(dialog), percents);
        QCOMPARE(Shown(dialog).constFirst(), opening);
    }

    void theListShowsTheGroupPicked_data()
    {
        QTest::addColumn<int>("grams");
        QTest::addColumn<QString>("eaten");
        QTest::newRow("0.07 servings") << 7 << QStringLiteral("0.1 servings");
        QTest::newRow("0.04 servings") << 4 << QStringLiteral("0 servings");
    }

    void theListShowsTheGroupPicked()
    {
        QFETCH(int, grams);
        QFETCH(QString, eaten);
        const CDay day = DayOf({{kSweetPotato, grams}});
        CPyramidDlg dialog(day, GetDayTotals(day));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(Shown(dialog).constLast(), QStringLiteral("0 servings"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(Shown(dialog),
                 (QStringList{QStringLiteral("4 - Vegetable"), QStringLiteral("3 - 5 servings"), eaten}));
        QCOMPARE(SampleColour(dialog), QColor(0, 128, 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(Shown(dialog),
                 (QStringList{QStringLiteral("1 - Fats and Sweets"), QStringLiteral("Eat sparingly."),
                              QStringLiteral("0 servings")}));
        QCOMPARE(SampleColour(dialog), QColor(0, 0, 0));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int{QDialog::Rejected});
    }

    // The command is offered while the active day holds something eaten and analyses that day.
    void theToolsCommandAnalysesTheActiveDay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("balanced.mwr"));
        QVERIFY(SaveDayFile(BalancedDay(), path.toStdString()).ok());
        CMainFrame frame;
        frame.show();
        QAction* action = frame.Action(cmd::kToolsPyramid);
        QCOMPARE(action->text(), QStringLiteral("&Food Pyramid Analysis..."));
        QVERIFY(!action->isEnabled());
        CKelDoc* empty = frame.NewDay();
        QVERIFY(!action->isEnabled());
        QVERIFY(frame.OpenDay(path) != nullptr);
        QVERIFY(action->isEnabled());

        // Read while the dialog runs, checked once it is closed.
        QWidget* owner = nullptr;
        Percents percents;
        QString shown;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CPyramidDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            owner = dialog->parentWidget();
            percents = PanelPercents(*dialog);
            shown = Shown(*dialog).join(QLatin1Char('|'));
            SaveScreenshot(*dialog, QStringLiteral("pyramid"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        action->trigger();
        QCOMPARE(owner, &frame);
        QCOMPARE(percents, (Percents{3, 3, 20, 30, 30, 20, 45, 45}));
        // Within every range it opens on the first group; 27 g of fat are 0.675 servings.
        QCOMPARE(shown, QStringLiteral("1 - Fats and Sweets|Eat sparingly.|0.67 servings"));

        // Going back to the empty day withdraws it; an entry offers it again.
        frame.MdiArea()->activatePreviousSubWindow();
        QCOMPARE(frame.ActiveDocument(), empty);
        QVERIFY(!action->isEnabled());
        empty->Day().Meal(MealSlot::EveningSnack).Append(CFood(kApple, 149));
        empty->ContentChanged();
        QVERIFY(action->isEnabled());
    }
};

QTEST_MAIN(PyramidDialogTest)
#include "pyramid_dialog_test.moc"
