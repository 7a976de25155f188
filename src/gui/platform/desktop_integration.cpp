/*
 * Registers the day file type and the program's menu entry in the user's data folder.
 * RegisterDayFileType checks who holds the extension, writes the files whose contents differ and
 * then starts the desktop's cache tools for what was written. The contents come from the program's
 * resources, with the menu entry's Exec line replaced. RunsFromBuildTree is a separate check that
 * compares resolved folders; registering does not call it.
 */
#include "gui/platform/desktop_integration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/document/doc_template.h"

namespace mw::gui {
namespace {

constexpr const char* kMimeName = "application/x-orvane30";

QByteArray Resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exec arguments are quoted the way desktop entries require.
QString QuotedExec(const QString& program)
{
    QString quoted = program;
    // The backslash has to come first, or the ones added for the other characters would be
    // doubled. A name like a$b becomes a\$b.
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(QString::fromUtf8(special), QStringLiteral("\\") + QString::fromUtf8(special));
    return QStringLiteral("\"%1\"").arg(quoted);
}

// The installed menu entry, with the Exec line naming this very program, which is on no path.
QByteArray DesktopEntry(const QString& executable)
{
    QList<QByteArray> lines = Resource(QStringLiteral(":/desktop/mealwright.desktop")).split('\n');
    for (QByteArray& line : lines) {
        // Only Exec lines are replaced; %f is where the desktop puts the one file to open.
        if (line.startsWith("Exec="))
            line = "Exec=" + QuotedExec(executable).toUtf8() + " %f";
    }
    return lines.join('\n');
}

// True only when new contents were committed. Unchanged contents and a failed write both give
// false, so neither starts a cache tool.
bool WriteIfChanged(const QString& path, const QByteArray& contents)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == contents)
        return false;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and swaps it in on commit, so a failed write leaves the
    // earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents);
    return file.commit();
}

// A desktop without the tool is left as it is. The tool runs detached, so its result is not known
// here.
void RunIfPresent(const QString& tool, const QString& directory)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {directory});
}

} // namespace

DesktopRegistration RegisterDayFileType(const DesktopPaths& paths)
{
    DesktopRegistration done;
    const QString extension = QString::fromUtf8(DayDocTemplate().extension);
    const QMimeType known =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    const bool ours = known.name() == QString::fromUtf8(kMimeName);
    // The default type means that nobody claims the extension. Our own type, found from an earlier
    // registration, does not count as bound either, so its files can still be updated.
    done.extensionBound = known.isValid() && !known.isDefault() && !ours;

    const QString mimeDir = paths.dataHome + QStringLiteral("/mime");
    if (!done.extensionBound) {
        done.wroteMimeType = WriteIfChanged(mimeDir + QStringLiteral("/packages/mealwright-orvane30.xml"),
                                            Resource(QStringLiteral(":/desktop/mealwright-orvane30.xml")));
        (void)WriteIfChanged(paths.dataHome + QStringLiteral("/icons/hicolor/scalable/apps/mealwright.svg"),
                             Resource(QStringLiteral(":/icons/mealwright.svg")));
    }
    // The menu entry is written even when the extension belongs to another type.
    const QString applications = paths.dataHome + QStringLiteral("/applications");
    done.wroteDesktopFile =
        WriteIfChanged(applications + QStringLiteral("/mealwright.desktop"), DesktopEntry(paths.executable));

    // The tools read the folders, so they start after the files are in place. This one takes the
    // mime folder itself, not the packages folder below it.
    if (done.wroteMimeType && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-mime-database"), mimeDir);
    if (done.wroteDesktopFile && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-desktop-database"), applications);
    return done;
}

bool RunsFromBuildTree(const QString& executableDir, const QString& buildDir)
{
    // Compared as the file system resolves them: a link to the build folder is the build folder,
    // and a folder that is gone (the program was built elsewhere) matches nothing.
    const QString running = QFileInfo(executableDir).canonicalFilePath();
    // A missing folder resolves to an empty path; without the check on `running`, two missing
    // folders would compare equal.
    return !buildDir.isEmpty() && !running.isEmpty() && running == QFileInfo(buildDir).canonicalFilePath();
}

bool RunsFromBuildTree()
{
    return RunsFromBuildTree(QCoreApplication::applicationDirPath(),
                             QString::fromUtf8(MEALWRIGHT_APP_BUILD_DIR));
}

DesktopRegistration RegisterDayFileType()
{
    // refreshCaches is not given and keeps its default of true.
    return RegisterDayFileType({QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                QCoreApplication::applicationFilePath()});
}

} // namespace mw::gui
