#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QTimer>

#include "core/document/doc_template.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_micronutrients.h"
#include "core/fooddb/personal_food_names.h"
#include "core/fooddb/user_food_file.h"
#include "gui/app/kel_app.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/app/user_action_application.h"
#include "gui/dialogs/message_box.h"
#include "gui/platform/path_text.h"
#include "gui/platform/single_instance.h"

namespace {

// For start-up timings: ends the run once the main window has been painted.
class FirstPaintExit final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

// A stock icon made only when it is first drawn: every day window's title bar and system menu
// ask for theirs as the window is made, and most of them are never shown.
class CDeferredIconEngine final : public QIconEngine
{
public:
    CDeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    [[nodiscard]] QString key() const override { return QStringLiteral("mealwright-deferred"); }
    [[nodiscard]] QIconEngine* clone() const override { return new CDeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_icon)
            m_icon = m_style->standardIcon(m_which);
        return *m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

// The program's style, which hands out the title bar icons of windows deferred. Drawing a title
// bar passes an option and gets the real icon at once.
class CDeferredTitleBarIcons final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option == nullptr && which >= SP_TitleBarMenuButton && which <= SP_TitleBarContextHelpButton)
            return QIcon(new CDeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// Taken as the bytes the system gave: Qt's list of arguments replaces what is not UTF-8, and
// such a file name could then not be opened.
mw::StartArguments ParseArguments(int argc, char* argv[])
{
    const std::vector<const char*> arguments(argv + std::min(argc, 1), argv + argc);
    return mw::ParseStartArguments(arguments);
}

// A file name for the terminal: control characters would be taken for its commands.
std::string Printable(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = '?';
    }
    return text;
}

// Help, the version and wrong usage are answered on the terminal; nullopt: the program runs.
std::optional<int> AnswerWithoutWindow(const mw::StartArguments& arguments)
{
    switch (arguments.request) {
    case mw::StartArguments::Request::Help:
        std::fwrite(mw::StartUsage().data(), 1, mw::StartUsage().size(), stdout);
        return 0;
    case mw::StartArguments::Request::Version:
        std::printf("mealwright %s\n", MEALWRIGHT_VERSION);
        return 0;
    case mw::StartArguments::Request::Usage:
        std::fprintf(stderr, "mealwright: %s (see --help)\n", arguments.error.c_str());
        return 2;
    case mw::StartArguments::Request::Run:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before anything needs a display, as the command-line tool answers them; once more
    // after the toolkit has taken out its own options, which may have come first.
    if (const std::optional<int> status = AnswerWithoutWindow(ParseArguments(argc, argv)))
        return *status;
    mw::gui::CUserActionApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mealwright"));
    QApplication::setOrganizationName(QStringLiteral("mealwright"));
    QApplication::setApplicationVersion(QStringLiteral(MEALWRIGHT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("mealwright"));
    QApplication::setStyle(new CDeferredTitleBarIcons(QApplication::style()));

    // QApplication has taken out the arguments that were its own.
    const mw::StartArguments arguments = ParseArguments(argc, argv);
    if (const std::optional<int> status = AnswerWithoutWindow(arguments))
        return *status;
    const QString commandLine = mw::gui::BytesToQString(arguments.commandLine);
    const mw::StartupAction action = mw::ClassifyCommandLine(mw::gui::QStringToBytes(commandLine.trimmed()));

    // A timing run ends at its first paint and asks for nothing.
    const bool timingRun = qEnvironmentVariableIsSet("MEALWRIGHT_EXIT_AFTER_FIRST_PAINT");
    if (timingRun)
        mw::gui::MessageBox::SetShowBoxes(false);

    // A running program takes the file over; with none, connecting fails at once.
    mw::gui::CSingleInstance instance;
    const QString userFoodPath = mw::gui::BytesToQString(arguments.userFoods);
    // The running program keeps the personal foods its open days were made with: a later start
    // that names other ones opens nothing there, and tells where the user is looking.
    if (arguments.userFoodsNamed) {
        if (const std::optional<bool> same = instance.UsesFoodFile(userFoodPath); same && !*same) {
            std::fprintf(stderr,
                         "mealwright: %s: the running program keeps its own personal food file; close it "
                         "to use this one\n",
                         Printable(arguments.userFoods).c_str());
            mw::gui::MessageBox::Warning(nullptr, mw::gui::OtherFoodFileText(userFoodPath));
            return 1;
        }
    }
    const bool handedOver =
        action == mw::StartupAction::Nothing
            ? instance.Activate()
            : instance.HandOver(action == mw::StartupAction::OpenFile ? commandLine.trimmed() : QString());
    if (handedOver)
        return 0;

    // Read once here; a lookup reads it again only when the file has changed since.
    const mw::CUserFoodFile userFoods(arguments.userFoods);
    const mw::PersonalFoodSourceScope personalFoods(&userFoods);
    // The personal foods' micronutrients, from the file beside theirs, read once.
    const mw::PersonalNutrients nutrients = mw::ReadPersonalNutrients(
        mw::PersonalNutrientsPath(arguments.userFoods), [&userFoods](std::uint16_t record) {
            const auto food = userFoods.ReadRecord(record);
            return food ? std::optional<std::string>(food->name) : std::nullopt;
        });
    const mw::PersonalNutrientsScope personalNutrients(&nutrients);
    instance.SetFoodFile(userFoodPath);
    // Days name personal foods by record: what moved since the last run is told as they open.
    mw::CPersonalNameWatch personalNames;
    if (!timingRun)
        personalNames = mw::CPersonalNameWatch(userFoods, userFoods.Path());

    mw::gui::CKelApp kelApp;
    FirstPaintExit firstPaintExit;
    QStringList notices = mw::gui::PersonalFoodNotices(userFoods, arguments.userFoodsNamed, userFoodPath);
    if (!nutrients.report.empty())
        notices.append(QString::fromStdString(nutrients.report) + QLatin1Char('.'));
    kelApp.SetStartNotices(notices);
    // The splash comes only after the main window's first paint, where a timing run ends.
    kelApp.SetSplashEnabled(!timingRun);
    kelApp.SetRecoveryEnabled(!timingRun);
    if (!kelApp.InitInstance(commandLine))
        return 1;
    if (!timingRun) {
        kelApp.MainFrame()->Run().personalNames = &personalNames;
        kelApp.MainFrame()->WarnAboutMovedFoods();
    }
    if (timingRun) {
        kelApp.MainFrame()->SetDayStart({});
        kelApp.MainFrame()->installEventFilter(&firstPaintExit);
    }

    QObject::connect(&instance, &mw::gui::CSingleInstance::openRequested, &kelApp,
                     &mw::gui::CKelApp::OpenFromShell);
    QObject::connect(&instance, &mw::gui::CSingleInstance::activateRequested, &kelApp,
                     &mw::gui::CKelApp::BringToFront);
    QTimer::singleShot(0, &instance, [&instance] { (void)instance.Listen(); });
    QObject::connect(&app, &QApplication::aboutToQuit, &kelApp,
                     [&kelApp] { kelApp.SaveStdProfileSettings(); });
    return QApplication::exec();
}
