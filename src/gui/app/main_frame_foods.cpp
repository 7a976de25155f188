// The main frame's personal food commands: the editor, a meal saved as a food, the import.

#include <QFile>
#include <QFileInfo>

#include "core/document/day_totals.h"
#include "core/document/journal.h"
#include "core/document/journal_foods.h"
#include "core/fooddb/food_csv.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food_writer.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "gui/app/program_run.h"
#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/journal_day.h"
#include "gui/document/kel_doc.h"
#include "gui/foods/personal_foods_dialog.h"
#include "gui/foods/recipe_dialog.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

// The most bad rows an import names in its question; the rest are counted.
constexpr std::size_t kProblemsShown = 15;

QString Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends the foods, making the file when there is none; the food indexes written, or none
// when it failed (the user was told why).
std::vector<std::uint16_t> Append(const std::vector<PersonalFoodFields>& foods, QWidget* parent)
{
    // One edit per food, in the order given, and the whole batch goes to the writer in a single
    // call, so a failure is told once however many foods there are.
    std::vector<PersonalFoodEdit> edits;
    for (const PersonalFoodFields& food : foods)
        edits.push_back({PersonalFoodEdit::Kind::Add, 0, food});
    const auto written = WritePersonalFoodEdits(InstalledPersonalFoodPath(), edits, nullptr, true);
    if (!written) {
        MessageBox::Warning(parent, Text(written.error().message));
        return {};
    }
    // These are indexes into the personal food file, not the numbers the user sees; the callers
    // add kFirstPersonalFood, so index 0 is shown as kFirstPersonalFood itself.
    return written->records;
}

} // namespace

// Gathers the warnings of every source into one text, so the user gets at most one message box,
// and none when no source has anything to tell. A run that does not watch personal names returns
// at once.
void CMainFrame::WarnAboutMovedFoods(const CKelDoc* doc)
{
    if (m_run.personalNames == nullptr)
        return;
    std::string text;
    // Puts a line break only between pieces that have text: "A", "" and "B" become "A" and "B" on
    // two lines, with no blank line for the empty one.
    const auto add = [&text](std::string more) {
        if (!more.empty())
            text += (text.empty() ? "" : "\n") + more;
    };
    if (doc != nullptr) {
        add(m_run.personalNames->Warning(PersonalRecordsOf(doc->Day()).wanted));
    } else {
        // Without a doc, the open days come first, then the favourites from the settings, then the
        // journal's recent foods.
        for (const CKelDoc* open : Documents())
            add(m_run.personalNames->Warning(PersonalRecordsOf(open->Day()).wanted));
        add(m_run.personalNames->WarningForFoods(
            ParseFavouriteFoods(ReadSetting(m_run.settings, settings::kFavouriteFoods))));
        // The recent foods come from the journal's days: read only when some record moved.
        if (!m_run.personalNames->Moved().empty()) {
            // A journal that cannot be listed only leaves the recent foods out; what has been
            // gathered so far is still shown.
            if (const auto listing = ListJournal(QStringToPath(JournalFolderPath())); listing.ok()) {
                std::vector<FoodIndex> recent;
                for (const RecentFood& food : RecentFoods(*listing))
                    recent.push_back(food.food);
                add(m_run.personalNames->WarningForFoods(recent));
            }
        }
    }
    if (!text.empty())
        MessageBox::Warning(this, Text(text));
}

void CMainFrame::BindFoodCommands()
{
    m_commands->Bind(CommandHandler::Frame, cmd::kOptionsEditPersonalFoods, [this] {
        CPersonalFoodsDlg dialog(InstalledPersonalFoodPath(), this);
        (void)dialog.exec();
    });
    m_commands->Bind(CommandHandler::Frame, cmd::kEditSaveMealAsFood, [this] {
        CDayWindow* window = ActiveDayWindow();
        if (window == nullptr)
            return;
        // The meal is the one current in the active window's view, so the command does nothing
        // without an open day.
        const CMeal& meal = window->Document()->Day().Meal(window->View()->CurrentMeal());
        if (meal.empty()) {
            MessageBox::Warning(this, QStringLiteral("The meal has no foods to make a recipe of."));
            return;
        }
        CRecipeDlg dialog(meal, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const auto records = Append({dialog.Food()}, this);
        // An empty result means Append has already shown the reason, so nothing is added here. One
        // food was passed in, so the front index is the new record.
        if (!records.empty())
            MessageBox::Warning(this, QStringLiteral("\"%1\" is personal food %2.")
                                          .arg(Text(dialog.Food().name))
                                          .arg(kFirstPersonalFood + records.front()));
    });
    m_commands->Bind(CommandHandler::Frame, cmd::kFileImportFoods, [this] {
        const QString path = FileDialog::OpenCsv(this);
        if (path.isEmpty())
            return;
        QFile file(path);
        // The isFile test turns away folders and missing paths before open is tried; both cases
        // share one message with failures to open.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            MessageBox::Warning(this, path + QStringLiteral("\nThe file cannot be read."));
            return;
        }
        // Reads at most one byte past the limit. With a limit of N, a file of N bytes passes,
        // while any longer one yields N + 1 bytes and is refused below without being loaded whole.
        const QByteArray bytes = file.read(static_cast<qint64>(kMaxPersonalFileBytes) + 1);
        if (static_cast<std::uint64_t>(bytes.size()) > kMaxPersonalFileBytes) {
            MessageBox::Warning(this, path + QStringLiteral("\nThe file is too large to import."));
            return;
        }
        // The parser gets a view into bytes, not a copy, so bytes must stay alive and unchanged
        // while it is in use.
        const FoodCsv csv =
            ParseFoodCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        QString question;
        if (!csv.problems.empty()) {
            question = QStringLiteral("These rows cannot be imported:\n");
            // With 18 bad rows, 15 are written out and the line after the loop says "and 3 more.";
            // with 15 or fewer that line is left out.
            for (std::size_t i = 0; i < csv.problems.size() && i < kProblemsShown; ++i)
                question += Text(CsvProblemText(csv.problems[i])) + QLatin1Char('\n');
            if (csv.problems.size() > kProblemsShown)
                question += QStringLiteral("and %1 more.\n").arg(csv.problems.size() - kProblemsShown);
        }
        // With nothing to add there is no question to ask: the problems gathered so far, if any,
        // are shown with the result.
        if (csv.foods.empty()) {
            MessageBox::Warning(this, question + QStringLiteral("No food was imported."));
            return;
        }
        question += QStringLiteral("Add %1 food(s) to the personal food file?").arg(csv.foods.size());
        // Rows with problems do not block the good ones, but the button passed along changes from
        // Yes to No when there are some. Any answer other than Yes leaves the food file untouched.
        if (MessageBox::YesNo(this, question, csv.problems.empty() ? QMessageBox::Yes : QMessageBox::No) !=
            QMessageBox::Yes)
            return;
        // Append takes plain food fields, so only those are kept from each parsed row.
        std::vector<PersonalFoodFields> foods;
        for (const CsvFood& row : csv.foods)
            foods.push_back(row.food);
        const auto records = Append(foods, this);
        // Shows the first and last index written as food numbers; importing a single food shows
        // the same number twice.
        if (!records.empty())
            MessageBox::Warning(this, QStringLiteral("Added personal foods %1 - %2.")
                                          .arg(kFirstPersonalFood + records.front())
                                          .arg(kFirstPersonalFood + records.back()));
    });
}

} // namespace mw::gui
