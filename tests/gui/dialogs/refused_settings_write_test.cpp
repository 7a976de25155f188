// The dialogs that store their inputs on Enter, on a settings file that cannot be written: each
// closes and tells why, naming the file.
#include <memory>

#include <QDialog>
#include <QDir>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/analysis/nutrient_graph.h"
#include "core/settings/settings_file.h"
#include "gui/analysis/nutrient_graph_dialog.h"
#include "gui/calculators/bmi_dialog.h"
#include "gui/calculators/normal_weight_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/printing/print_service.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Makes the dialog for a data row's name. A name that matches neither comparison gives the
// nutrient graph, so a new row needs its own branch here.
std::unique_ptr<QDialog> Open(const QString& dialog, const CSettingsFile& settings, CPrintContext& printing)
{
    if (dialog == QLatin1String("desirable weight"))
        return std::make_unique<CNormalWeightDlg>(settings);
    if (dialog == QLatin1String("body mass index"))
        return std::make_unique<CBmiDlg>(settings, printing);
    return std::make_unique<CNutrientGraphDlg>(settings, printing, MealTotals{}, QStringLiteral("OV1"));
}

} // namespace

class RefusedSettingsWriteTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The message is read back through LastText, and nothing in this test would answer a box that
    // waits for the user.
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void enterClosesTheDialogAndTellsWhy_data()
    {
        QTest::addColumn<QString>("dialog");
        // The name serves both as the row's tag and as its data, so a failure report tells which
        // dialog it was.
        for (const char* dialog : {"desirable weight", "body mass index", "nutrient graph"})
            QTest::newRow(dialog) << QString::fromLatin1(dialog);
    }

    void enterClosesTheDialogAndTellsWhy()
    {
        QFETCH(QString, dialog);
        // The last text outlives a test row, so without this a dialog that says nothing could pass
        // on the message of the row before.
        MessageBox::ClearLastText();
        const CTestFolder folder;
        const QString settings = folder.Path(QStringLiteral("folder.INI"));
        // A folder stands where the file should be. Unlike a read-only file, it cannot be written
        // as a file even by a user whom permissions do not stop.
        QVERIFY(QDir().mkdir(settings));
        CPrintContext printing;
        const std::unique_ptr<QDialog> shown = Open(dialog, CSettingsFile(settings.toStdString()), printing);
        shown->show();
        QTest::keyClick(shown.get(), Qt::Key_Return);
        QVERIFY(!shown->isVisible());
        // The whole sentence is compared, path included, so a change of wording in the settings
        // code has to be made here as well.
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Cannot write the settings file ") + settings +
                                             QStringLiteral(": it is not a regular file."));
    }
};

QTEST_MAIN(RefusedSettingsWriteTest)
#include "refused_settings_write_test.moc"
