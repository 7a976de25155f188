// Printing as a user meets it: File Print on a day window, the printer font, the plan and a
// chart, on a printer set to PDF output and without any printer at all. The PDFs are read back.
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "../../support/pdf_text.h"
#include "core/analysis/fat_warning.h"
#include "core/state/app_state.h"
#include "core/analysis/weight_control_plan.h"
#include "core/document/day_file.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/printing/print_setup.h"
#include "gui/controls/graph_control.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/printing/print_service.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;
using mw::test_support::PdfInfo;
using mw::test_support::PdfPageText;

namespace {

constexpr FoodIndex kCheerios = 5; // 28 g a serving
constexpr FoodIndex kEgg = 164;    // 46 g, 70 % of its energy from fat

// Qt turns the name into the file system's own 8-bit encoding first, so a folder with accented
// letters in its path still reaches the PDF readers and the day file functions intact.
std::filesystem::path Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// An empty answer counts as zero pages, so a comparison fails with a readable number instead of
// std::stoi throwing on an empty string.
int PageCount(const QString& pdf)
{
    const std::string pages = PdfInfo(Native(pdf), "Pages");
    return pages.empty() ? 0 : std::stoi(pages);
}

// Pages count from 1. The expected strings in the tests have one space between the cells of a
// table row.
QString Page(const QString& pdf, int page)
{
    return QString::fromStdString(PdfPageText(Native(pdf), page));
}

} // namespace

// Each test picks its route with SetPrintQueuesForTest: with queues File Print opens a print
// dialog, without them it asks for a PDF file name. The answer to a dialog is stored before the
// command runs, because the command shows the dialog and deals with its result before it returns.
// The test then reads back the PDF, the last message text or the state of the frame's printing.
class PrintServiceTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before all tests. With boxes and dialogs off, messages are read through LastText,
    // file names come from SetNextFileName, and the print and font dialogs are handed to the
    // function given to SetNextAction.
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
        PrintSetup::SetShowDialogs(false);
    }

    // Runs before every test. The new folder keeps a PDF of an earlier test from passing as the
    // result of this one, and the cleared message lets a test compare LastText with an empty
    // string.
    void init()
    {
        if (mw::test_support::kPopplerDir.empty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        MessageBox::ClearLastText();
        // Stored, as a user sets it: every day view reads the level again when it opens.
        AppState confirmed;
        // At a level of 20 the egg, with 70 % of its energy from fat, gets the star and the
        // footnote in the report. The cereal, with 2 g of fat in 104 calories, about 17 %, does
        // not.
        QVERIFY(ConfirmFatWarningLevel(
                    CSettingsFile(Native(m_folder->Path(QStringLiteral("mealwright.INI")))), confirmed, 20)
                    .ok());
    }

    // The overrides are static and m_printing belongs to the test object, so all of them would
    // otherwise carry over into the next test.
    void cleanup()
    {
        PrintSetup::SetPrintQueuesForTest(std::nullopt);
        PrintSetup::SetPrinterReachableForTest(std::nullopt);
        m_printing.Release();
    }

    // Covers three steps on one frame: Print Setup turns the paper, a cancelled print leaves no
    // file, and an accepted one writes the PDF. All three work on the printer the frame holds,
    // which is how the orientation gets from the first step to the last.
    void aDayPrintsThroughThePrintDialogOnThePrinterPrintSetupSetUp()
    {
        CMainFrame frame;
        QVERIFY(frame.OpenDay(LongDay()) != nullptr);
        // Print Setup turns the page; the job then prints on the same printer, set to PDF.
        PrintSetup::SetPrintQueuesForTest(false);
        // Stored before the command below, which opens the dialog. Print Setup runs without queues
        // here, and its dialog has a landscape button to click.
        PrintSetup::SetNextAction([](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            dialog.accept();
        });
        TriggerCommand(frame, cmd::kFilePrintSetup);
        PrintSetup::SetPrintQueuesForTest(true);
        const QString pdf = m_folder->Path(QStringLiteral("printed.pdf"));
        // A name ending in .pdf makes QPrinter write a PDF file instead of sending the job to a
        // queue. The name stays set for both print commands below.
        frame.Printer()->setOutputFileName(pdf);

        // Cancel prints nothing.
        bool sawPrintDialog = false;
        // The flag shows that a real print dialog came up. Without it, the check for a missing
        // file would also pass if the command had done nothing.
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            sawPrintDialog = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
            dialog.reject();
        });
        TriggerCommand(frame, cmd::kFilePrint);
        QVERIFY(sawPrintDialog);
        QVERIFY(!QFileInfo::exists(pdf));

        PrintSetup::SetNextAction([](QDialog& dialog) { dialog.accept(); });
        TriggerCommand(frame, cmd::kFilePrint);
        QCOMPARE(MessageBox::LastText(), QString());
        QVERIFY(QFileInfo::exists(pdf));
        // The orientation chosen in Print Setup must still hold after the print dialog was
        // cancelled once and accepted once.
        QCOMPARE(frame.Printer()->pageLayout().orientation(), QPageLayout::Landscape);

        // Landscape A4 holds fewer entries a page: the breakfast goes on over pages, the day
        // block and the footnote close the last one.
        const int pages = PageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const std::string size = PdfInfo(Native(pdf), "Page size");
        // A4 is 297 x 210 mm on its side, which at 72 points to 25.4 mm gives 842 x 595. Only the
        // start is compared, as pdfinfo adds the unit and the paper's name.
        QVERIFY2(size.starts_with("842 x 595"), size.c_str());
        // The heading with the file name has to come back on every page, not just on the first.
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(Page(pdf, page).contains(QStringLiteral("NUTRITIONAL ANALYSIS File name: monday.mwr")),
                     qPrintable(Page(pdf, page)));
        const QString first = Page(pdf, 1);
        const QString last = Page(pdf, pages);
        QVERIFY2(first.contains(QStringLiteral("BREAKFAST - Cheerios cereal[1 oz x 1.0] 28 104 3 21 2")),
                 qPrintable(first));
        // The meal's name stands at its first entry only, so a page that merely continues the
        // breakfast does not repeat it.
        QVERIFY(!last.contains(QStringLiteral("BREAKFAST")));
        QVERIFY2(last.contains(QStringLiteral("LUNCH * Eggs, cooked, fried[1 egg x 1.0] 46 90 6 1 7")),
                 qPrintable(last));
        QVERIFY(last.contains(QStringLiteral("* Food item has more than 20% of its calories from fat.")));
        QVERIFY(!first.contains(QStringLiteral("TOTAL FOR DAY")));
    }

    // Without queues File Print asks for a file name and writes the PDF itself. One frame goes
    // through a good name, a name that cannot be written and a cancelled dialog.
    void withoutAPrinterTheDayGoesToThePdfFileTheUserNames()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(LongDay()) != nullptr);

        // The name is given without an extension and the file is looked for as monday.pdf, so
        // printing has to add the suffix.
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("monday")));
        TriggerCommand(frame, cmd::kFilePrint);
        const QString pdf = m_folder->Path(QStringLiteral("monday.pdf"));
        QCOMPARE(MessageBox::LastText(), QString());
        QCOMPARE(PageCount(pdf), 2);
        // The totals are seventy bowls plus one egg: 70 x 28 + 46 = 2006 g and 70 x 104 + 90 =
        // 7370 calories, then 70 x 3 + 6 = 216, 70 x 21 + 1 = 1471 and 70 x 2 + 7 = 147.
        QVERIFY(Page(pdf, 2).contains(QStringLiteral("TOTAL FOR DAY 2006 7370 216 1471 147")));

        // A file that cannot be written is named in the message; Cancel says nothing.
        const QString missing = m_folder->Path(QStringLiteral("gone/monday.pdf"));
        FileDialog::SetNextFileName(missing);
        TriggerCommand(frame, cmd::kFilePrint);
        QCOMPARE(MessageBox::LastText(),
                 QStringLiteral("Cannot write the report to %1: No such file or directory").arg(missing));
        // The failure text would otherwise still be there and spoil the check after Cancel, which
        // expects no message. An empty file name stands for Cancel.
        MessageBox::ClearLastText();
        FileDialog::SetNextFileName(QString());
        TriggerCommand(frame, cmd::kFilePrint);
        QCOMPARE(MessageBox::LastText(), QString());
    }

    // The menu option is a switch: the first trigger checks it and adds a page, the second
    // unchecks it and the report is back to two pages. Each job gets a file name of its own, so no
    // count is read from an earlier PDF.
    void printMicronutrientsAddsAPageOfTheDaysNutrients()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(LongDay()) != nullptr);
        QAction* option = frame.Action(cmd::kOptionsPrintMicronutrients);
        QCOMPARE(option->text(), QStringLiteral("Print &Micronutrients"));
        QVERIFY(!option->isChecked());
        QVERIFY(TriggerCommand(frame, cmd::kOptionsPrintMicronutrients));
        QVERIFY(option->isChecked());

        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("micro")));
        TriggerCommand(frame, cmd::kFilePrint);
        const QString pdf = m_folder->Path(QStringLiteral("micro.pdf"));
        QCOMPARE(MessageBox::LastText(), QString());
        // The analysis keeps its two pages; the nutrients follow on a third.
        QCOMPARE(PageCount(pdf), 3);
        QVERIFY(Page(pdf, 2).contains(QStringLiteral("TOTAL FOR DAY")));
        const QString page = Page(pdf, 3);
        QVERIFY2(page.contains(QStringLiteral("MICRONUTRIENTS File name: monday.mwr")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Vitamin C")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("% DV")), qPrintable(page));

        QVERIFY(TriggerCommand(frame, cmd::kOptionsPrintMicronutrients));
        QVERIFY(!option->isChecked());
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("plain")));
        TriggerCommand(frame, cmd::kFilePrint);
        QCOMPARE(PageCount(m_folder->Path(QStringLiteral("plain.pdf"))), 2);
    }

    // Each row says whether there are print queues, whether the printer answers, and which message
    // the command must then show.
    void choosingAPrinterFontNeedsAPrinter_data()
    {
        QTest::addColumn<bool>("queues");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("message");
        QTest::newRow("printer not answering")
            << true << false << QStringLiteral("Cannot get printer device context.");
    }

    // The font command has to stop before its dialog opens when there is a queue but the printer
    // behind it does not answer. The message, the unopened dialog and the unchanged font are
    // checked separately.
    void choosingAPrinterFontNeedsAPrinter()
    {
        QFETCH(bool, queues);
        QFETCH(bool, reachable);
        QFETCH(QString, message);
        PrintSetup::SetPrintQueuesForTest(queues);
        PrintSetup::SetPrinterReachableForTest(reachable);
        CMainFrame frame;
        (void)frame.NewDay();
        bool dialogShown = false;
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            dialogShown = true;
            dialog.accept();
        });
        TriggerCommand(frame, cmd::kOptionsPrinterFont);
        // Drops the stored function in case it was not used: it refers to dialogShown, which is
        // gone once this test returns.
        PrintSetup::SetNextAction(nullptr);
        QCOMPARE(MessageBox::LastText(), message);
        QVERIFY(!dialogShown);
        QVERIFY(!frame.Run().printing.Font().Chosen());
    }

    // The font dialog is cancelled first and accepted second. Cancelling must leave no font chosen
    // even though another one was selected in the dialog; accepting must store the face, weight
    // and height and use them for the next job.
    void aChosenFontIsSizedForThePrinterAndPrintsTheNextJobs()
    {
        PrintSetup::SetPrintQueuesForTest(true);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(LongDay()) != nullptr);
        QVERIFY(frame.Action(cmd::kOptionsPrinterFont)->isEnabled());

        PrintSetup::SetNextAction([](QDialog& dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            QVERIFY(fonts != nullptr);
            fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 20));
            dialog.reject();
        });
        TriggerCommand(frame, cmd::kOptionsPrinterFont);
        QVERIFY(!frame.Run().printing.Font().Chosen());

        PrintSetup::SetNextAction([](QDialog& dialog) {
            QFont font(QStringLiteral("DejaVu Sans"), 20);
            // The bold face is picked by its style name, as a user picks it in the dialog's list,
            // and has to arrive as weight 700.
            font.setStyleName(QStringLiteral("Bold"));
            static_cast<QFontDialog&>(dialog).setCurrentFont(font);
            dialog.accept();
        });
        TriggerCommand(frame, cmd::kOptionsPrinterFont);
        QVERIFY(frame.Run().printing.Font().Chosen());
        const PrintFont chosen = frame.Run().printing.Font().ForJob(1);
        QCOMPARE(QString::fromStdString(chosen.faceName), QStringLiteral("DejaVu Sans"));
        QCOMPARE(chosen.weight, 700);
        QVERIFY(!chosen.italic);
        // 20 points on the printer's 1200 dots per inch, through the screen's whole pixels.
        const int printerPixels = 20 * frame.Printer()->logicalDpiY() / 72;
        QVERIFY2(qAbs(chosen.height - printerPixels) <= printerPixels / 50,
                 qPrintable(QString::number(chosen.height)));

        // Twice the default size: the day takes more pages, in the chosen face.
        const QString pdf = m_folder->Path(QStringLiteral("large.pdf"));
        frame.Printer()->setOutputFileName(pdf);
        PrintSetup::SetNextAction([](QDialog& dialog) { dialog.accept(); });
        TriggerCommand(frame, cmd::kFilePrint);
        QVERIFY2(PageCount(pdf) >= 4, qPrintable(QString::number(PageCount(pdf))));
        // This is the name of the bold face inside the PDF, so the check shows that the face was
        // really used and not replaced. The name is searched for within the list because an
        // embedded subset carries a prefix.
        QVERIFY(QString::fromStdString(mw::test_support::PdfFonts(Native(pdf)))
                    .contains(QStringLiteral("DejaVuSans-Bold")));
    }

    // Without a printer the reports go to PDF files, and their font can be chosen as well: the
    // dialog starts from the report's base font, and the face and size picked set the PDF's
    // text as the command line's --font-size does.
    void withoutAPrinterTheFontIsChosenForThePdfs()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(LongDay()) != nullptr);
        QVERIFY(frame.Action(cmd::kOptionsPrinterFont)->isEnabled());
        const int dpi = frame.Printer()->resolution();

        // Filled from inside the dialog, so what the user is offered can be checked after the
        // command has returned.
        QFont offered;
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            QVERIFY(fonts != nullptr);
            offered = fonts->currentFont();
            QFont font(QStringLiteral("DejaVu Sans"), 20);
            font.setStyleName(QStringLiteral("Bold"));
            fonts->setCurrentFont(font);
            dialog.accept();
        });
        TriggerCommand(frame, cmd::kOptionsPrinterFont);
        QCOMPARE(MessageBox::LastText(), QString());
        QCOMPARE(offered.pointSize(), 10);
        // Both sides go through QFontInfo, which gives the family really used. Where Times New
        // Roman is not installed, both resolve to the same substitute and the check still holds.
        QCOMPARE(QFontInfo(offered).family(), QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
        QVERIFY(frame.Run().printing.Font().Chosen());
        const PrintFont chosen = frame.Run().printing.Font().Current();
        QCOMPARE(QString::fromStdString(chosen.faceName), QStringLiteral("DejaVu Sans"));
        QCOMPARE(chosen.weight, 700);
        // The height must match the points converted at the printer's resolution exactly, with no
        // allowance as for the font sized on a printer.
        QCOMPARE(chosen.height, PointsToPixels(20, dpi));

        // The next opening starts from the font chosen.
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            offered = static_cast<QFontDialog&>(dialog).currentFont();
            dialog.reject();
        });
        TriggerCommand(frame, cmd::kOptionsPrinterFont);
        QCOMPARE(offered.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(offered.pointSize(), 20);
        // The second dialog was rejected, so the stored font must be the same as before it opened.
        QCOMPARE(frame.Run().printing.Font().Current(), chosen);

        // Twice the size takes more pages than the two of the default, in the chosen face.
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("large.pdf")));
        TriggerCommand(frame, cmd::kFilePrint);
        const QString pdf = m_folder->Path(QStringLiteral("large.pdf"));
        QVERIFY2(PageCount(pdf) >= 4, qPrintable(QString::number(PageCount(pdf))));
        QVERIFY(QString::fromStdString(mw::test_support::PdfFonts(Native(pdf)))
                    .contains(QStringLiteral("DejaVuSans-Bold")));
    }

    // Calls PrintPlan directly and lets the chart print itself, both through m_printing and
    // without a main frame. The file name is the only thing asked for.
    void thePlanAndAChartPrintWithoutADialog()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        const QString previous = QDir::currentPath();
        // The day file is saved and added to the plan by its bare name, which is looked up in the
        // current folder.
        QVERIFY(QDir::setCurrent(m_folder->Path()));
        CDay day;
        day.Meal(MealSlot::Dinner).Append(CFood(kEgg, 46));
        QVERIFY(SaveDayFile(day, "tuesday.mwr").ok());
        CWeightControlPlan plan(WeightPlanInputs{180, {5}, 60});
        QVERIFY(plan.Add("tuesday.mwr"));
        // The same day is added twice on purpose: the page must list two lines, while the average
        // stays (90 + 90) / 2 = 90 calories.
        QVERIFY(plan.Add("tuesday.mwr"));

        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("plan.pdf")));
        const bool printed = PrintPlan(m_printing, plan, nullptr);
        // Put back before the result is checked, because a failing QVERIFY leaves the test at once
        // and later tests would start in the wrong folder.
        QDir::setCurrent(previous);
        QVERIFY(printed);
        const QString page = Page(m_folder->Path(QStringLiteral("plan.pdf")), 1);
        QVERIFY2(page.contains(QStringLiteral("Mealwright - Weight Control Plan File name")),
                 qPrintable(page));
        QCOMPARE(page.count(QStringLiteral("tuesday.mwr 46 90 6 1 7")), 2);
        QVERIFY(page.contains(QStringLiteral("Average caloric intake from plan: 90 calories a day.")));
        QVERIFY(page.contains(QStringLiteral("In other words, you should weigh 135 lbs. in 60 days.")));

        CGraphControl graph;
        graph.SetPrintContext(&m_printing);
        graph.SetProperty(QStringLiteral("GraphTitle"), QStringLiteral("Energy Percentage from Each Meal"));
        graph.SetPrintSubject(QStringLiteral("monday.mwr"));
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("chart.pdf")));
        // The chart prints itself through the same service, under a line naming the day and
        // the date it is printed on.
        const QDate today = QDate::currentDate();
        // Setting this property to 5 prints the chart at once, so the print context, title,
        // subject and file name all have to be set before it.
        graph.SetProperty(QStringLiteral("DrawMode"), 5);
        const QString chart = Page(m_folder->Path(QStringLiteral("chart.pdf")), 1);
        QVERIFY2(chart.contains(QStringLiteral("Energy Percentage from Each Meal")), qPrintable(chart));
        const QString date = QLocale().toString(today, QLocale::LongFormat);
        // The date was read before printing. If midnight passes in between, the page carries the
        // next day's date, so both are accepted.
        QVERIFY2(chart.startsWith(QStringLiteral("File name: monday.mwr ") + date) ||
                     chart.startsWith(QStringLiteral("File name: monday.mwr ") +
                                      QLocale().toString(today.addDays(1), QLocale::LongFormat)),
                 qPrintable(chart));
    }

    // Printing takes anything that paints itself: it paints on the device it lays the page
    // out on, and a file dialog cancelled runs no painting at all.
    void anythingPrintsThroughAPaintCallback()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        int paintings = 0;
        // The callback counts its runs and returns whether the painter finished, which
        // PrintPainted can pass on as the result of the job.
        const PaintCallback paint = [&paintings](QPagedPaintDevice& device) {
            ++paintings;
            QPainter painter(&device);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            painter.drawText(QPointF(100, 200), QStringLiteral("Painted through a callback"));
            return painter.end();
        };
        // An empty name is a cancelled file dialog: the call returns false and the counter stays
        // at zero.
        FileDialog::SetNextFileName(QString());
        QVERIFY(
            !PrintPainted(m_printing, QStringLiteral("Note"), QStringLiteral("note.pdf"), paint, nullptr));
        QCOMPARE(paintings, 0);

        const QString pdf = m_folder->Path(QStringLiteral("note.pdf"));
        FileDialog::SetNextFileName(pdf);
        QVERIFY(PrintPainted(m_printing, QStringLiteral("Note"), QStringLiteral("note.pdf"), paint, nullptr));
        // Exactly one run: the callback must not be called a second time, for instance just to
        // measure the page.
        QCOMPARE(paintings, 1);
        QVERIFY2(Page(pdf, 1).contains(QStringLiteral("Painted through a callback")),
                 qPrintable(Page(pdf, 1)));
        // The title passed to PrintPainted has to end up in the PDF's document properties.
        QCOMPARE(PdfInfo(Native(pdf), "Title"), std::string("Note"));
    }

    // Print Plan in the plan dialog the Tools menu opens prints the plan's page.
    void printPlanInThePlanDialogPrintsThePlan()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->Path()));
        CDay day;
        day.Meal(MealSlot::Dinner).Append(CFood(kEgg, 46));
        QVERIFY(SaveDayFile(day, "tuesday.mwr").ok());
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("plan.pdf")));
        CMainFrame frame;
        frame.show();
        // The command below does not return while the plan dialog is open, so the clicks are
        // queued beforehand and run in the dialog's own event loop. Rejecting the dialog at the
        // end lets the command return.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // Row 0 is tuesday.mwr, the only day file saved in this test's folder. It has to be
            // selected before Add, and added before Print.
            if (auto* files = dialog->findChild<QListWidget*>(QStringLiteral("fileList")))
                files->setCurrentRow(0);
            if (auto* add = dialog->findChild<QPushButton*>(QStringLiteral("addButton")))
                add->click();
            if (auto* print = dialog->findChild<QPushButton*>(QStringLiteral("printButton")))
                print->click();
            dialog->reject();
        });
        TriggerCommand(frame, cmd::kToolsWeightPlan);
        QDir::setCurrent(previous);
        const QString page = Page(m_folder->Path(QStringLiteral("plan.pdf")), 1);
        QVERIFY2(page.contains(QStringLiteral("tuesday.mwr 46 90 6 1 7")), qPrintable(page));
    }

private:
    // Seventy bowls of cereal for breakfast and a fried egg for lunch: too much for one page.
    QString LongDay() const
    {
        CDay day;
        for (int i = 0; i < 70; ++i)
            day.Meal(MealSlot::Breakfast).Append(CFood(kCheerios, 28));
        day.Meal(MealSlot::Lunch).Append(CFood(kEgg, 46));
        const QString path = m_folder->Path(QStringLiteral("monday.mwr"));
        if (!SaveDayFile(day, Native(path)).ok())
            return {};
        return path;
    }

    std::unique_ptr<test::CTestFolder> m_folder;
    // Used by the tests that print without a main frame; the others print through the frame's own
    // context.
    CPrintContext m_printing;
};

QTEST_MAIN(PrintServiceTest)
#include "print_service_test.moc"
