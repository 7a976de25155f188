#pragma once

#include <QString>

namespace mw::gui {

// Where the per-user desktop files go; tests point it at a temporary directory.
struct DesktopPaths final
{
    QString dataHome;          // $XDG_DATA_HOME, by default ~/.local/share
    QString executable;        // the program the desktop starts for a day file
    bool refreshCaches = true; // run the desktop's cache tools after a change
};

// What registering found and did.
struct DesktopRegistration final
{
    bool wroteMimeType = false; // the ".mwr" type was new to this user's desktop
    bool wroteDesktopFile = false;
    bool extensionBound = false; // the extension already belonged to another type: left alone
};

// Makes the day file type known to this user's desktop: a shared-mime-info type for "*.mwr"
// and a .desktop entry that opens it with the program, the same files an installation puts in
// the system's folders but naming paths.executable. The extension is bound only when no other
// type claims it. Nothing is written when everything is in place already.
DesktopRegistration RegisterDayFileType(const DesktopPaths& paths);
DesktopRegistration RegisterDayFileType();

// What removing the former registration took away.
struct FormerRegistration final
{
    bool removedMimeType = false;
    bool removedDesktopFile = false;
};

// Takes back what earlier versions registered for this user under the day type's former name
// ("application/x-orvane30"): their MIME package and their menu entry that opened that type.
// Each goes only while it is still byte for byte what the program wrote (its own program path
// aside), never a file the user or another program wrote or changed, nor a link; once gone, later
// starts find nothing to do.
FormerRegistration RemoveFormerDayFileType(const DesktopPaths& paths);
FormerRegistration RemoveFormerDayFileType();

// Whether the program in executableDir is the one in buildDir, the folder the build puts it in.
// Only such a program registers itself per user: an installed one has the system's files. Both
// folders are resolved first (links, "..") and must exist.
[[nodiscard]] bool RunsFromBuildTree(const QString& executableDir, const QString& buildDir);
// For the running program and the folder this build put it in.
[[nodiscard]] bool RunsFromBuildTree();

} // namespace mw::gui
