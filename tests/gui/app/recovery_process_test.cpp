/*
 * Runs the built program several times inside one temporary directory and checks that an autosaved
 * but unsaved edit outlives a kill. The stages depend on each other: the first process edits and
 * leaves a recovery file, two more start while it runs and must not touch that file, then it is
 * killed and a last process recovers the day and saves it. Start gives them the same state folder
 * and day file, and picks through MW_DRIVE what the preloaded driver does. Results are read from
 * the driver's printed lines and from the bytes on disk.
 */
#include <filesystem>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/recovery_file.h"

using namespace mw;
namespace fs = std::filesystem;

namespace {

// Handed to the program by Start, and also the measure for the wait on the edited content: 5 * 500
// gives 2500 ms.
constexpr int kAutosaveMs = 500;

// 28 is the amount saved at first and 150 the one the driver types, so the two days differ in
// nothing else.
CDay Breakfast(std::int16_t amount)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(73, amount));
    return day;
}

// The QByteArray copies the bytes, so the local vector may go away on return.
QByteArray DayBytes(const CDay& day)
{
    const std::vector<std::uint8_t> bytes = EncodeDay(day).value();
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The marker keeps a missing file from comparing equal to an empty one, and shows up in the
// failure message.
QByteArray FileBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The real program, driven by keys through a library it loads, killed with SIGKILL after an
// unsaved edit and started again.
class RecoveryProcessTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKilledProgramsEditIsOfferedRecoveredByEnterAndSaved()
    {
        // Declared before the processes, so it is destroyed after them and the folder outlasts
        // whatever still runs in it.
        QTemporaryDir world;
        const QString day = world.filePath(QStringLiteral("day.mwr"));
        QVERIFY(SaveDayFile(Breakfast(28), day.toStdString()).ok());
        // Has to lie under the folder Start sets as XDG_STATE_HOME.
        const fs::path folder = fs::path(world.path().toStdString()) / "state" / "mealwright" / "recovery";

        QProcess first;
        Start(first, world, QStringLiteral("edit"), {QStringLiteral("day.mwr")});
        // Written by the autosave, not at once, and only the edited day.
        QVERIFY2(QTest::qWaitFor([&] { return !Recoveries(folder).empty(); }, 30000), Output(first));
        // Kept as the reference for later: the same list must be found after the other two
        // processes have run.
        const std::vector<fs::path> left = Recoveries(folder);
        QCOMPARE(left.size(), std::size_t{1});
        // The file's presence does not yet prove its content, so it is read again until it decodes
        // to the day with 150.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const Result<RecoveryRecord> record = ReadRecoveryFile(left[0]);
                         return record.ok() &&
                                QByteArray(reinterpret_cast<const char*>(record->dayBytes.data()),
                                           static_cast<qsizetype>(record->dayBytes.size())) ==
                                    DayBytes(Breakfast(150));
                     },
                     5 * kAutosaveMs),
                 Output(first));
        // The program was given a relative name, yet the record must hold the full path, since a
        // later start may have another working directory.
        QCOMPARE(QString::fromStdString(ReadRecoveryFile(left[0])->originalPath), day);

        // A start that hands its file over to the running program, and a program of its own
        // with a private runtime folder, both leave the running program's file alone.
        QProcess handOver;
        // With an empty role the driver does nothing. The runtime folder is the one the first
        // process uses, which lets this start find it.
        Start(handOver, world, QString(), {QStringLiteral("day.mwr")});
        QVERIFY(handOver.waitForFinished(30000));
        QCOMPARE(handOver.exitCode(), 0);
        QProcess bystander;
        // Same state folder but another runtime folder, so it can see the recovery file without
        // reaching its owner.
        Start(bystander, world, QStringLiteral("look"), {}, QStringLiteral("run2"));
        const bool looked = bystander.waitForFinished(60000);
        const QByteArray seen = bystander.readAllStandardOutput();
        QVERIFY2(looked && seen.contains("no question\n") && !seen.contains("offered"), seen.constData());
        QCOMPARE(Recoveries(folder), left);

        // On Unix this is SIGKILL, which cannot be handled, so the program gets no chance to save
        // or tidy up.
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
        QVERIFY(fs::exists(left[0]));
        // The day file still has 28; the edit to 150 is in the recovery file alone.
        QCOMPARE(FileBytes(day), DayBytes(Breakfast(28)));

        QProcess second;
        // No file is named here, so the day can come back just through the recovery question.
        Start(second, world, QStringLiteral("recover"), {});
        const bool finished = second.waitForFinished(60000);
        const QByteArray output = second.readAllStandardOutput() + second.readAllStandardError();
        QVERIFY2(finished, output.constData());
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("offered\tday.mwr\t" + day.toUtf8() + "\n"), output.constData());
        QVERIFY2(output.contains("saved\n"), output.constData());
        QCOMPARE(FileBytes(day), DayBytes(Breakfast(150)));
        // Once the day is saved and the program left, nothing may remain to be offered again.
        QVERIFY(Recoveries(folder).empty());
    }

private:
    static void Start(QProcess& process, const QTemporaryDir& world, const QString& role,
                      const QStringList& arguments, const QString& runtime = QStringLiteral("run"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto put = [&](const char* name, const QString& value) {
            environment.insert(QString::fromLatin1(name), value);
        };
        // mkpath also succeeds for folders that exist, so later starts reuse what earlier ones
        // left there.
        for (const QString& folder : {QStringLiteral("home"), QStringLiteral("config"),
                                      QStringLiteral("data"), QStringLiteral("state"), runtime})
            QVERIFY(QDir(world.path()).mkpath(folder));
        // The XDG rules want the runtime folder open to its owner alone.
        QFile::setPermissions(world.filePath(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        put("HOME", world.filePath(QStringLiteral("home")));
        put("XDG_CONFIG_HOME", world.filePath(QStringLiteral("config")));
        put("XDG_DATA_HOME", world.filePath(QStringLiteral("data")));
        put("XDG_STATE_HOME", world.filePath(QStringLiteral("state")));
        put("XDG_RUNTIME_DIR", world.filePath(runtime));
        put("MEALWRIGHT_SETTINGS", world.filePath(QStringLiteral("mealwright.INI")));
        put("MEALWRIGHT_AUTOSAVE_MS", QString::number(kAutosaveMs));
        put("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
        put("LD_PRELOAD", QStringLiteral(MW_RECOVERY_DRIVER));
        put("MW_DRIVE", role);
        // Under AddressSanitizer the preloaded driver comes before the sanitizer's runtime.
        put("ASAN_OPTIONS",
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        // Must come before start(), which is when the process takes its environment.
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(world.path());
        process.start(QStringLiteral(MW_GUI_BINARY), arguments);
        QVERIFY(process.waitForStarted());
    }

    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception; the first polls rely on this.
    static std::vector<fs::path> Recoveries(const fs::path& folder)
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (RecoveryFileOwner(entry.path().filename().string()))
                files.push_back(entry.path());
        return files;
    }

    // The text is static so the pointer stays valid after the return, until the next call replaces
    // it. Reading drains the process, so each call gives just what is new.
    static const char* Output(QProcess& process)
    {
        static QByteArray text;
        text = process.readAllStandardOutput() + process.readAllStandardError();
        return text.constData();
    }
};

QTEST_MAIN(RecoveryProcessTest)
#include "recovery_process_test.moc"
