#pragma once

#include <vector>

#include <QFont>
#include <QListView>
#include <QPersistentModelIndex>

#include "core/fooddb/list_item.h"

namespace mw::gui {

class CFoodListModel;

// The items of a list with the heights measured for them, taken out whole so that they can go
// back into a list without being made or measured again.
struct FoodListRows final
{
    std::vector<ListItem> items;
    std::vector<int> heights;
    QFont font;
    int textWidth = 0;
};

// The owner-drawn list of the meal list and the food list. An item shows the text of its
// ListItem from the character before the first ";" on, that character drawn as "-" and the ";"
// as a blank ("5;Cheerios cereal [1 oz]" shows as "- Cheerios cereal [1 oz]"), word-wrapped, in
// blue; a selected item is drawn again in red; the current item of a focused list gets a focus
// rectangle. Items paint no background of their own: the list's base shows through.
//
// Heights are measured word-wrapped to the list's width and kept until the width, the font or
// the item changes, so a list of 32,764 items fills, scrolls and selects without delay.
//
// Single selection. selectionChanged() and itemDoubleClicked() report what the user did with
// the mouse or the keys; the functions below change the list without signalling.
class CFoodListBox final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFoodListBox)

public:
    explicit CFoodListBox(QWidget* parent = nullptr);

    // Replaces all items; nothing is selected afterwards.
    void SetItems(std::vector<ListItem> items);
    void AppendItem(ListItem item);
    // Inserts before row; a row of Count() or beyond appends.
    void InsertItem(int row, ListItem item);
    // Removes row (nothing happens for a row out of range); a selected row leaves no selection.
    void RemoveItem(int row);
    void Clear();
    // Clear, handing the items over with their heights.
    [[nodiscard]] FoodListRows TakeRows();
    // SetItems of rows taken from this list; their heights stand while the font and the width
    // are still those they were measured with.
    void PutRows(FoodListRows rows);
    [[nodiscard]] int Count() const;
    // row must be in 0 .. Count() - 1.
    [[nodiscard]] const ListItem& Item(int row) const;
    [[nodiscard]] const std::vector<ListItem>& Items() const;
    // The selected row, -1 when nothing is selected.
    [[nodiscard]] int CurrentRow() const;
    // Selects row and scrolls it into view; -1 (or any row out of range) clears the selection.
    void SetCurrentRow(int row);
    // Off: changes are not painted until it is switched on again, which repaints the list once
    // (batch fills of many items).
    void SetRedraw(bool on);

Q_SIGNALS:
    // The user (mouse, keys) changed the selection to row; -1 for none. The name hides the
    // view's protected selectionChanged(selected, deselected), which still runs as before.
    void selectionChanged(int row);
    void itemDoubleClicked(int row);

protected:
    void doItemsLayout() override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    [[nodiscard]] QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const override;

private:
    // Changes made through the functions above do not reach selectionChanged().
    class QuietScope final
    {
    public:
        explicit QuietScope(CFoodListBox& box);
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;

    private:
        CFoodListBox& m_box;
    };

    // Measures again when the viewport's width or the font changed.
    void UpdateMetrics();

    CFoodListModel* m_model;
    // The row SetCurrentRow() chose while the list was hidden, scrolled to at the next layout.
    QPersistentModelIndex m_scrollPending;
    int m_quiet = 0;
    bool m_signalled = false;
};

} // namespace mw::gui
