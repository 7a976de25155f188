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

QString MimeXml()
{
    const DocTemplate& t = DayDocTemplate();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <icon name=\"mealwright\"/>\n"
                          "    <glob pattern=\"*%3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QString::fromUtf8(kMimeName), QString::fromUtf8(t.typeName), QString::fromUtf8(t.extension));
}

// Exec arguments are quoted the way desktop entries require.
QString QuotedExec(const QString& program)
{
    QString quoted = program;
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(QString::fromUtf8(special), QStringLiteral("\\") + QString::fromUtf8(special));
    return QStringLiteral("\"%1\"").arg(quoted);
}

QString DesktopEntry(const QString& executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Mealwright\n"
                          "GenericName=Diet Planner\n"
                          "Comment=Plan meals and analyse what you eat\n"
                          "Exec=%1 %f\n"
                          "Icon=mealwright\n"
                          "Terminal=false\n"
                          "Categories=Office;Utility;\n"
                          "MimeType=%2;\n")
        .arg(QuotedExec(executable), QString::fromUtf8(kMimeName));
}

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
    const QMimeType known = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    const bool ours = known.name() == QString::fromUtf8(kMimeName);
    done.extensionBound = known.isValid() && !known.isDefault() && !ours;

    const QString mimeDir = paths.dataHome + QStringLiteral("/mime");
    if (!done.extensionBound) {
        done.wroteMimeType = WriteIfChanged(mimeDir + QStringLiteral("/packages/mealwright-orvane30.xml"), MimeXml().toUtf8());
        QFile icon(QStringLiteral(":/icons/mealwright.svg"));
        if (icon.open(QIODevice::ReadOnly))
            (void)WriteIfChanged(paths.dataHome + QStringLiteral("/icons/hicolor/scalable/apps/mealwright.svg"),
                                 icon.readAll());
    }
    const QString applications = paths.dataHome + QStringLiteral("/applications");
    done.wroteDesktopFile =
        WriteIfChanged(applications + QStringLiteral("/mealwright.desktop"), DesktopEntry(paths.executable).toUtf8());

    if (done.wroteMimeType && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-mime-database"), mimeDir);
    if (done.wroteDesktopFile && paths.refreshCaches)
        RunIfPresent(QStringLiteral("update-desktop-database"), applications);
    return done;
}

DesktopRegistration RegisterDayFileType()
{
    return RegisterDayFileType({QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                QCoreApplication::applicationFilePath()});
}

} // namespace mw::gui
