/*
 * Turns a dialog's table of rows into live widgets. For each row BuildControls has Make create the
 * widget for its kind, then names it, places it in dialog units and records it under its id for
 * the dialog to fetch later. The returned CDialogControls holds plain pointers and deletes
 * nothing, so it should not be used once the dialog is gone.
 */
#include "gui/dialogs/control_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace mw::gui {
namespace {

QLabel* MakeText(const QString& text, Qt::Alignment horizontal, QWidget* dialog)
{
    auto* label = new QLabel(text, dialog);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    return label;
}

QWidget* Make(const ControlRow& row, QWidget* dialog)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::Text:
        return MakeText(text, Qt::AlignLeft, dialog);
    case ControlKind::RightText:
        return MakeText(text, Qt::AlignRight, dialog);
    case ControlKind::CentredText:
        return MakeText(text, Qt::AlignHCenter, dialog);
    case ControlKind::Frame: {
        auto* frame = new QFrame(dialog);
        frame->setFrameShape(QFrame::Box);
        return frame;
    }
    case ControlKind::Group:
        return new QGroupBox(text, dialog);
    case ControlKind::Button:
        return new QPushButton(text, dialog);
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, dialog);
        button->setDefault(true);
        return button;
    }
    case ControlKind::Radio:
        return new QRadioButton(text, dialog);
    case ControlKind::List:
        return new QListWidget(dialog);
    case ControlKind::DropDown:
        return new QComboBox(dialog);
    case ControlKind::Edit:
        return new QLineEdit(dialog);
    case ControlKind::Custom: {
        // A Custom row must set `make`, which is null by default and is called here untested. Its
        // text is applied only if the result is a button.
        QWidget* control = row.make(dialog);
        if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr && !text.isEmpty())
            button->setText(text);
        return control;
    }
    }
    // Each kind in the enum returns above. A new kind without a case would end here, and
    // BuildControls uses the result without a null test.
    return nullptr;
}

} // namespace

void CDialogControls::Add(std::string_view id, QWidget* control)
{
    m_controls.emplace_back(id, control);
}

QWidget* CDialogControls::Find(std::string_view id) const
{
    // The first match wins, so a repeated id hides the later control.
    for (const auto& [rowId, control] : m_controls)
        if (rowId == id)
            return control;
    return nullptr;
}

CDialogControls BuildControls(QWidget* dialog, const DialogUnits& units, std::span<const ControlRow> rows)
{
    CDialogControls controls;
    for (const ControlRow& row : rows) {
        QWidget* control = Make(row, dialog);
        control->setObjectName(QString::fromUtf8(row.id));
        PlaceControl(control, units, row.rect.x, row.rect.y, row.rect.width, row.rect.height);
        // Moves it to the bottom of the stack of siblings, so a frame listed after the controls it
        // surrounds still does not cover them.
        if (row.kind == ControlKind::Frame || row.kind == ControlKind::Group)
            control->lower();
        controls.Add(row.id, control);
    }
    return controls;
}

} // namespace mw::gui
