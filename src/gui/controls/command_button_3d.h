#pragma once

#include <QPushButton>

#include "gui/controls/custom_control.h"

namespace mw::gui {

// A push button whose click is the dialogs' CLICK event. It is painted by the style, so it
// matches the other buttons of the dialog at any scale.
class C3dCommandButton final : public QPushButton, public CCustomControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(C3dCommandButton)

public:
    explicit C3dCommandButton(QWidget* parent = nullptr);
    explicit C3dCommandButton(const QString& text, QWidget* parent = nullptr);
    ~C3dCommandButton() override;

    // "Caption" the text, "Enabled" 0 or 1; anything else is ignored.
    void SetProperty(const QString& name, const QVariant& value) override;
};

} // namespace mw::gui
