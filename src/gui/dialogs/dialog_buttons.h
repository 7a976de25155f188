#pragma once

#include <QString>

class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace mw::gui {

// A dialog's button row of an accept button that is the default (Enter) and a Cancel button
// (Esc), each with its caption, object name and accessible name. The box's accepted and
// rejected signals are the dialog's to connect.
struct AcceptCancelButtons final
{
    QDialogButtonBox* box = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;
};

struct ButtonText final
{
    QString caption; // with its "&" mnemonic
    QString objectName;
    QString accessibleName;
};

[[nodiscard]] AcceptCancelButtons MakeAcceptCancelButtons(QWidget* parent, const ButtonText& accept,
                                                          const ButtonText& cancel);

} // namespace mw::gui
