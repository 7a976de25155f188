/*
 * Registers the day file type and a menu entry in the user's own data folder, and removes the ones
 * registered under a former type name. Both jobs take a DesktopPaths, and the overloads without
 * arguments fill it in for the running program. Files are written only when their contents differ
 * and removed only when they match the former text, and the desktop's cache tools run only after
 * such a change. Registration and removal use the same menu entry path, so the order matters:
 * registering first replaces a former entry, and removal then judges the new contents.
 */
#include "gui/platform/desktop_integration.h"

#include <optional>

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

// Compared with the type the desktop already gives the extension, so that a registration of our
// own is not taken for another program's claim.
constexpr const char* kMimeName = "application/x-mealwright-day";

// What earlier versions registered for the user under the day type's former name, byte for byte.
// The menu entry's Exec line named whichever program registered; every other line is fixed.
constexpr const char* kFormerMimeFile = "/mime/packages/mealwright-orvane30.xml";
// Compared whole, including the line break at the end, so any change to this text stops files
// already on disk from being recognised.
constexpr const char* kFormerMimeXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-orvane30">
    <comment>Orvane 3.0 File</comment>
    <icon name="mealwright"/>
    <glob pattern="*.mwr"/>
  </mime-type>
</mime-info>
)";
// The empty Exec line is a placeholder that IsFormerDesktopEntry treats apart; the other lines
// must match exactly. The final line break counts as well: split at line breaks, the text gives 11
// lines and one empty piece, 12 in all.
constexpr const char* kFormerDesktopEntry = R"([Desktop Entry]
Type=Application
Name=Mealwright
GenericName=Diet Planner
Comment=Plan meals and analyse what you eat
Keywords=diet;nutrition;calories;food;meal;weight;
Exec=
Icon=mealwright
Terminal=false
Categories=Utility;
MimeType=application/x-orvane30;
)";
// Anything larger is not one of those files.
constexpr qint64 kFormerFileMaxBytes = 64 * 1024;

// A resource that cannot be opened gives an empty array, the same as an empty one.
QByteArray Resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exec arguments are quoted the way desktop entries require.
QString QuotedExec(const QString& program)
{
    QString quoted = program;
    // The backslash must come first. With "a$b" the result is "a\$b"; were the backslash handled
    // after the dollar sign, the one just added would be doubled.
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(QString::fromUtf8(special), QStringLiteral("\\") + QString::fromUtf8(special));
    return QStringLiteral("\"%1\"").arg(quoted);
}

// The installed menu entry, with the Exec line naming this very program, which is on no path.
QByteArray DesktopEntry(const QString& executable)
{
    QList<QByteArray> lines = Resource(QStringLiteral(":/desktop/mealwright.desktop")).split('\n');
    for (QByteArray& line : lines) {
        // Only the Exec line is replaced and the rest of the resource is kept. A program at
        // /opt/mw/app gives Exec="/opt/mw/app" %f, where the desktop puts the opened file in place
        // of %f.
        if (line.startsWith("Exec="))
            line = "Exec=" + QuotedExec(executable).toUtf8() + " %f";
    }
    return lines.join('\n');
}

// True only when new contents were put in place. False covers both a file that already matches and
// a write that failed, so callers can use it to decide on a cache refresh but not to detect
// errors. QSaveFile writes to a temporary file and swaps it in on commit, so a failed write leaves
// the old file whole.
bool WriteIfChanged(const QString& path, const QByteArray& contents)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == contents)
        return false;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents);
    return file.commit();
}

// The file's contents, when it is a regular file (not a link) small enough to be one of ours.
std::optional<QByteArray> SmallRegularFile(const QString& path)
{
    const QFileInfo info(path);
    // The link test is needed beside isFile, which follows links and is true for a link to a
    // regular file.
    if (info.isSymLink() || !info.isFile() || info.size() > kFormerFileMaxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The read has its own limit, in case the file grew after its size was taken.
    return file.read(kFormerFileMaxBytes + 1);
}

// The former menu entry with an Exec line as registration wrote it: a quoted program and "%f".
bool IsFormerDesktopEntry(const QByteArray& contents)
{
    const QList<QByteArray> expected = QByteArray(kFormerDesktopEntry).split('\n');
    const QList<QByteArray> lines = contents.split('\n');
    // With equal counts the loop can use one index for both lists, and added or missing lines are
    // ruled out.
    if (lines.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (expected[i] == "Exec=") {
            // The length test keeps one quote from serving as both the opening and the closing
            // one: Exec=" %f has 9 characters and passes both other tests, while two separate
            // quotes need at least 10.
            if (!line.startsWith("Exec=\"") || !line.endsWith("\" %f") || line.size() < 10)
                return false;
        } else if (line != expected[i]) {
            return false;
        }
    }
    return true;
}

void RunIfPresent(const QString& tool, const QString& directory)
{
    // A desktop without the tool is simply skipped. The tool is started detached, so nothing waits
    // for it or learns whether it succeeded.
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {directory});
}

} // namespace

DesktopRegistration RegisterDayFileType(const DesktopPaths& paths)
{
    DesktopRegistration done;
    const QString extension = QString::fromUtf8(DayDocTemplate().extension);
    // Matching by extension looks at the name alone, so no file called "x" with that extension has
    // to exist.
    const QMimeType known =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    const bool ours = known.name() == QString::fromUtf8(kMimeName);
    // The default type means that nobody claims the extension. So it counts as bound only for a
    // real type that is not ours; a second run, which finds our own type, goes on as the first
    // did.
    done.extensionBound = known.isValid() && !known.isDefault() && !ours;

    const QString mimeDir = paths.dataHome + QStringLiteral("/mime");
    if (!done.extensionBound) {
        done.wroteMimeType = WriteIfChanged(mimeDir + QStringLiteral("/packages/mealwright-day.xml"),
                                            Resource(QStringLiteral(":/desktop/mealwright-day.xml")));
        (void)WriteIfChanged(paths.dataHome + QStringLiteral("/icons/hicolor/scalable/apps/mealwright.svg"),
                             Resource(QStringLiteral(":/icons/mealwright.svg")));
    }
    const QString applications = paths.dataHome + QStringLiteral("/applications");
    // The menu entry is written even when the extension belongs to another type; only the MIME
    // package and the icon depend on that.
    done.wroteDesktopFile =
        WriteIfChanged(applications + QStringLiteral("/mealwright.desktop"), DesktopEntry(paths.executable));

    // Run after the files are in place, since the tool reads them. It takes the mime folder
    // itself, not the packages folder inside it.
    if (done.wroteMimeType && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-mime-database"), mimeDir);
    if (done.wroteDesktopFile && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-desktop-database"), applications);
    return done;
}

FormerRegistration RemoveFormerDayFileType(const DesktopPaths& paths)
{
    FormerRegistration done;
    const QString mimeDir = paths.dataHome + QStringLiteral("/mime");
    const QString mimeFile = paths.dataHome + QString::fromUtf8(kFormerMimeFile);
    // A missing, linked, oversized or altered file fails this test and stays as it is. The flag is
    // set from the removal itself, so a failed one does not set off a cache refresh.
    if (const auto xml = SmallRegularFile(mimeFile); xml && *xml == kFormerMimeXml)
        done.removedMimeType = QFile::remove(mimeFile);
    const QString applications = paths.dataHome + QStringLiteral("/applications");
    const QString entry = applications + QStringLiteral("/mealwright.desktop");
    if (const auto contents = SmallRegularFile(entry); contents && IsFormerDesktopEntry(*contents))
        done.removedDesktopFile = QFile::remove(entry);

    if (done.removedMimeType && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-mime-database"), mimeDir);
    if (done.removedDesktopFile && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-desktop-database"), applications);
    return done;
}

FormerRegistration RemoveFormerDayFileType()
{
    // refreshCaches is left at its default, true.
    return RemoveFormerDayFileType({QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                    QCoreApplication::applicationFilePath()});
}

bool RunsFromBuildTree(const QString& executableDir, const QString& buildDir)
{
    // Compared as the file system resolves them: a link to the build folder is the build folder,
    // and a folder that is gone (the program was built elsewhere) matches nothing.
    const QString running = QFileInfo(executableDir).canonicalFilePath();
    // canonicalFilePath gives an empty text for a folder that does not exist, so without the test
    // on running two missing folders would compare as equal.
    return !buildDir.isEmpty() && !running.isEmpty() && running == QFileInfo(buildDir).canonicalFilePath();
}

bool RunsFromBuildTree()
{
    return RunsFromBuildTree(QCoreApplication::applicationDirPath(),
                             QString::fromUtf8(MEALWRIGHT_APP_BUILD_DIR));
}

DesktopRegistration RegisterDayFileType()
{
    return RegisterDayFileType({QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                QCoreApplication::applicationFilePath()});
}

} // namespace mw::gui
