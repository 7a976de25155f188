#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include <QObject>
#include <QTimer>

namespace mw::gui {

class CKelDoc;

// Keeps a recovery file of one day while it has unsaved changes, so that a program that is
// killed, or a machine that stops, loses none of them. The first unsaved change is written at
// most one interval (30 s) after it happens, and so is each later one while changes go on; a
// day that becomes unmodified (saved, or undone back to its file) has its file removed, and so
// has a day closed without saving (Discard). The file is never removed when the program just
// ends without closing its days: that is what it is for.
class CAutosave final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAutosave)

public:
    ~CAutosave() override;

    // The autosave of doc, made (as its child) the first time it is asked for.
    [[nodiscard]] static CAutosave& Of(CKelDoc& doc);

    // Goes on with file, a recovery file this program took over that holds the day as it is
    // now, last changed at lastChange (milliseconds since the epoch).
    void Adopt(const std::filesystem::path& file, std::int64_t lastChange);
    // The day closes without being saved: its recovery file goes.
    void Discard();
    // The recovery file this day writes; empty until it has written one.
    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }
    // Whether a change waits to be written.
    [[nodiscard]] bool Pending() const { return m_timer.isActive(); }

    // The numbers that keep this process's recovery files apart.
    [[nodiscard]] static unsigned NextFileNumber();
    // Test seam: the longest a change waits to be written. The environment variable
    // MEALWRIGHT_AUTOSAVE_MS sets it for a whole run (process tests); 30 s otherwise.
    static void SetInterval(std::chrono::milliseconds interval);

private:
    explicit CAutosave(CKelDoc& doc);
    void Changed();
    void Write();
    void Remove();
    [[nodiscard]] static std::chrono::milliseconds& Interval();

    CKelDoc& m_doc;
    QTimer m_timer;
    std::filesystem::path m_file;
    std::int64_t m_lastChange = 0;
};

} // namespace mw::gui
