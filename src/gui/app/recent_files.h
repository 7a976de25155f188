#pragma once

#include <array>

#include <QString>
#include <QStringList>

class QAction;

namespace mw::gui {

// The recent-file list of the File menu: the four files last opened or saved, newest first, one
// slot per file however it was named. It keeps the texts and states of the slots' actions.
class CRecentFiles final
{
public:
    static constexpr int kCount = 4;

    explicit CRecentFiles(std::array<QAction*, kCount> slots);

    [[nodiscard]] QStringList Files() const { return m_files; }
    // The file of a slot, 0 first; empty for an empty slot.
    [[nodiscard]] QString File(int slot) const { return m_files.value(slot); }
    // The list as stored: empty names, later names of a file already listed and names beyond the
    // fourth are left out.
    void Set(const QStringList& files);
    // Puts a file first, taking it out of the slot it held.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void UpdateSlots();

    std::array<QAction*, kCount> m_slots;
    QStringList m_files;
};

} // namespace mw::gui
