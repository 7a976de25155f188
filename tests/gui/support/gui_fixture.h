#pragma once

#include <source_location>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "core/settings/settings_file.h"

// What the GUI tests share: finding a window's controls by name, the temporary folder each test
// works in (with the settings file its dialogs read and write), and running a command the way a
// user does, through its action.
namespace mw::gui::test {

// The child of parent with this object name; nullptr, with a warning naming it, when there is none.
template <typename T> T* Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromUtf8(name));
    if (child == nullptr)
        qWarning("no child %s", name);
    return child;
}

template <typename T> T* Child(const QObject* parent, const char* name)
{
    return Child<T>(*parent, name);
}

// The text of the label with this object name; "<missing>" when there is none.
inline QString Text(const QWidget& parent, const char* name)
{
    const auto* label = parent.findChild<QLabel*>(QString::fromUtf8(name));
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

// A temporary folder that goes with the test, holding the settings file mealwright.INI (which
// does not exist until something writes it).
class CTestFolder final
{
public:
    CTestFolder() = default;
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    [[nodiscard]] QString Path() const { return m_dir.path(); }
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] QString SettingsPath() const { return Path(QStringLiteral("mealwright.INI")); }
    [[nodiscard]] CSettingsFile Settings() const { return CSettingsFile(SettingsPath().toStdString()); }

    // Makes this folder's settings file the one the program reads and writes on its own.
    void UseAsProgramSettings() const { qputenv("MEALWRIGHT_SETTINGS", SettingsPath().toLocal8Bit()); }

    // Writes bytes, exactly, as the file name in the folder.
    void Put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(Path(name));
        QVERIFY2(out.open(QIODevice::WriteOnly), qPrintable(out.fileName()));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    void PutSettings(const QByteArray& bytes) const { Put(QStringLiteral("mealwright.INI"), bytes); }
    // The settings file's bytes; none when it does not exist.
    [[nodiscard]] QByteArray SettingsBytes() const
    {
        QFile in(SettingsPath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// The action of a window that runs command (the number the menus, the toolbar and the keys
// share); nullptr when it has none.
inline QAction* CommandAction(const QWidget& window, int command)
{
    return window.findChild<QAction*>(QStringLiteral("command%1").arg(command));
}

// Runs command as a user does, through its action in the window's menus and toolbar, and only
// when the action is enabled. A missing or disabled action fails the test where it was asked for
// (the test goes on; a caller that cannot go on checks the result).
inline bool TriggerCommand(const QWidget& window, int command,
                           const std::source_location where = std::source_location::current())
{
    QAction* action = CommandAction(window, command);
    if (action == nullptr || !action->isEnabled()) {
        const QByteArray why =
            QStringLiteral("command %1 %2")
                .arg(command)
                .arg(action == nullptr ? QStringLiteral("has no action") : QStringLiteral("is disabled"))
                .toUtf8();
        QTest::qFail(why.constData(), where.file_name(), static_cast<int>(where.line()));
        return false;
    }
    action->trigger();
    return true;
}

} // namespace mw::gui::test
