#include "gui/app/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "gui/platform/file_identity.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

// The recent-file list shows short names; long paths lose their middle.
QString RecentFileLabel(int n, const QString& path)
{
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > 40) {
        const QFileInfo info(path);
        shown = QStringLiteral("...") + QDir::separator() + info.dir().dirName() + QDir::separator() +
                info.fileName();
    }
    // A menu text shows "&" only when it is doubled; a single one marks the next letter.
    return QStringLiteral("&%1 %2").arg(n).arg(
        ShownPath(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace

CRecentFiles::CRecentFiles(std::array<QAction*, kCount> slots) : m_slots(slots)
{
    UpdateSlots();
}

void CRecentFiles::Set(const QStringList& files)
{
    m_files.clear();
    for (const QString& f : files)
        if (!f.isEmpty() && m_files.size() < kCount && IndexOfFile(m_files, f) < 0)
            m_files.append(f);
    UpdateSlots();
}

void CRecentFiles::Add(const QString& path)
{
    m_files.removeIf([&](const QString& r) { return IsSameFile(r, path); });
    m_files.prepend(path);
    while (m_files.size() > kCount)
        m_files.removeLast();
    UpdateSlots();
}

void CRecentFiles::Remove(const QString& path)
{
    m_files.removeAll(path);
    UpdateSlots();
}

void CRecentFiles::UpdateSlots()
{
    for (int i = 0; i < kCount; ++i) {
        QAction* action = m_slots[static_cast<std::size_t>(i)];
        if (i < m_files.size()) {
            action->setText(RecentFileLabel(i + 1, m_files[i]));
            action->setVisible(true);
            action->setEnabled(true);
        } else {
            // With an empty list the first slot is the greyed placeholder.
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(i == 0 && m_files.isEmpty());
            action->setEnabled(false);
        }
    }
}

} // namespace mw::gui
