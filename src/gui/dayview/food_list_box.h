#pragma once
// TEMPORARY STAND-IN (not to be committed): the real list comes from work/dv-list.
#include <vector>

#include <QListView>

#include "core/fooddb/list_item.h"

namespace mw::gui {

class CFoodListModel;

class CFoodListBox final : public QListView
{
    Q_OBJECT
public:
    explicit CFoodListBox(QWidget* parent = nullptr);
    ~CFoodListBox() override;
    void SetItems(std::vector<ListItem> items);
    void AppendItem(ListItem item);
    void InsertItem(int row, ListItem item);
    void RemoveItem(int row);
    void Clear();
    [[nodiscard]] int Count() const;
    [[nodiscard]] const ListItem& Item(int row) const;
    [[nodiscard]] int CurrentRow() const;
    void SetCurrentRow(int row);
    void SetRedraw(bool on);
Q_SIGNALS:
    void selectionChanged(int row);
    void itemDoubleClicked(int row);

private:
    CFoodListModel* m_model;
    bool m_programmatic = false;
};

} // namespace mw::gui
