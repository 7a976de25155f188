/*
 * Decides whether two paths mean the same file, by comparing resolved paths first and asking the
 * file system second. IndexOfFile uses this to search a list, where one file may be written in
 * several ways.
 */
#include "gui/platform/file_identity.h"

#include <filesystem>
#include <system_error>

#include "gui/platform/path_text.h"

namespace mw::gui {

namespace fs = std::filesystem;

QString RealFilePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(QStringToPath(path), ec);
    // Without an absolute path there is nothing to resolve, so the text comes back unchanged.
    if (ec)
        return path;
    // A folder that cannot be searched leaves the rest of the path as it was written.
    fs::path real = fs::weakly_canonical(absolute, ec);
    if (ec)
        real = absolute.lexically_normal();
    return PathToQString(real);
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (RealFilePath(a) == RealFilePath(b))
        return true;
    // Catches what path text cannot, such as two hard links to one file. An error counts as
    // different.
    std::error_code ec;
    return fs::equivalent(QStringToPath(a), QStringToPath(b), ec) && !ec;
}

qsizetype IndexOfFile(const QStringList& list, const QString& path)
{
    // The first match wins; -1 means none, as for an empty path.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (IsSameFile(list[i], path))
            return i;
    return -1;
}

} // namespace mw::gui
