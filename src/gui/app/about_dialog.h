#pragma once

#include <QDialog>

#include "gui/platform/system_info.h"

namespace mw::gui {

// Program name, icon and three lines about the machine: free memory, the maths coprocessor
// and free disk space.
class CAboutDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDialog)

public:
    explicit CAboutDialog(const SystemInfo& info, QWidget* parent = nullptr);
    ~CAboutDialog() override;
};

// The About command: the box on this machine's information, run modally over `owner`.
void RunAboutBox(QWidget* owner);

} // namespace mw::gui
