#pragma once

#include <QStringList>

namespace mw::gui {

// The path a file is known by once every symbolic link in it is resolved. A file that does not
// exist yet is named by its resolved folder plus its own name; only the part of the path that
// exists is resolved. Empty for an empty path. Never opens the file, so a pipe or a device
// cannot block it.
[[nodiscard]] QString RealFilePath(const QString& path);

// Whether two paths name one file: their real paths are equal, or both name one existing file
// (hard links, a folder mounted twice). An empty path names no file.
[[nodiscard]] bool IsSameFile(const QString& a, const QString& b);

// The index of the first entry of list that names the same file as path; -1 when none does.
[[nodiscard]] qsizetype IndexOfFile(const QStringList& list, const QString& path);

} // namespace mw::gui
