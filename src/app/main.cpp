#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "core/document/doc_template.h"
#include "gui/app/kel_app.h"
#include "gui/app/main_frame.h"
#include "gui/app/single_instance.h"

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

// The whole command line after the program name names one day file, blanks and all.
QString CommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mealwright"));
    QApplication::setOrganizationName(QStringLiteral("mealwright"));
    QApplication::setApplicationVersion(QStringLiteral(MEALWRIGHT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("mealwright"));

    const QString commandLine = CommandLine(QApplication::arguments());
    const mw::StartupAction action = mw::ClassifyCommandLine(commandLine.trimmed().toStdString());

    // A running program takes the file over; with none, connecting fails at once.
    mw::gui::CSingleInstance instance;
    if (action != mw::StartupAction::Nothing &&
        instance.HandOver(action == mw::StartupAction::OpenFile ? commandLine.trimmed() : QString()))
        return 0;

    mw::gui::CKelApp kelApp;
    FirstPaintExit firstPaintExit;
    const bool timingRun = qEnvironmentVariableIsSet("MEALWRIGHT_EXIT_AFTER_FIRST_PAINT");
    if (!kelApp.InitInstance(commandLine))
        return 1;
    if (timingRun)
        kelApp.MainFrame()->installEventFilter(&firstPaintExit);

    QObject::connect(&instance, &mw::gui::CSingleInstance::openRequested, &kelApp, &mw::gui::CKelApp::OpenFromShell);
    QTimer::singleShot(0, &instance, [&instance] { (void)instance.Listen(); });
    QObject::connect(&app, &QApplication::aboutToQuit, &kelApp, [&kelApp] { kelApp.SaveStdProfileSettings(); });
    return QApplication::exec();
}
