#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <QWidget>

#include "gui/dialogs/dialog_units.h"

namespace mw::gui {

// What one row of a dialog's control table makes.
enum class ControlKind
{
    Text,          // static text, left aligned, centred vertically
    RightText,     // static text aligned right: the figures a dialog fills in end on one edge
    CentredText,   // static text centred across its rectangle
    Frame,         // a plain box, kept beneath the controls it surrounds
    Group,         // a group box with its caption, kept beneath the controls it surrounds
    Button,        // push button
    DefaultButton, // the push button Enter presses
    Radio,         // auto radio button
    List,          // list box
    DropDown,      // drop-down list
    Edit,          // one-line text field
    Custom,        // a control of the dialog's own, made by the row's `make`
};

// A rectangle of a dialog template, in dialog units.
struct UnitRect final
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One control of a dialog template. `id` becomes the control's objectName, by which the dialog
// and the tests find it (empty for a static text nobody reads back); `text` is UTF-8, a
// caption, a label or the text a static starts with.
struct ControlRow final
{
    ControlKind kind = ControlKind::Text;
    const char* id = "";
    const char* text = "";
    UnitRect rect;
    QWidget* (*make)(QWidget* parent) = nullptr; // for ControlKind::Custom
};

// The `make` of a custom control's row.
template <typename T> QWidget* MakeControl(QWidget* parent)
{
    return new T(parent);
}

// The controls a table made, found by their ids. It keeps the ids of the rows, so the table (a
// constant of the dialog) outlives it.
class CDialogControls final
{
public:
    void Add(std::string_view id, QWidget* control);

    // The control of row `id`; null when there is none of type T.
    template <typename T> [[nodiscard]] T* Get(std::string_view id) const
    {
        T* control = qobject_cast<T*>(Find(id));
        Q_ASSERT_X(control != nullptr, "CDialogControls::Get", "no control of that id and type");
        return control;
    }

private:
    [[nodiscard]] QWidget* Find(std::string_view id) const;

    std::vector<std::pair<std::string_view, QWidget*>> m_controls;
};

// Makes every row's control on `dialog` at its template rectangle, in table order, which is also
// the Tab order: list a dialog's controls in the order of its template. Frames and group boxes
// go beneath the controls drawn over them; a custom control with a text takes it as a button's
// caption.
[[nodiscard]] CDialogControls BuildControls(QWidget* dialog, const DialogUnits& units,
                                            std::span<const ControlRow> rows);

} // namespace mw::gui
