// TEMPORARY STAND-IN (not to be committed).
#include "gui/dayview/food_list_box.h"

#include <QAbstractListModel>

namespace mw::gui {

class CFoodListModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(items.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("- ") + QString::fromStdString(std::string(items[static_cast<std::size_t>(index.row())].Display()));
        if (role == Qt::ForegroundRole)
            return QColor(0, 0, 255);
        return {};
    }
    void Reset(std::vector<ListItem> v)
    {
        beginResetModel();
        items = std::move(v);
        endResetModel();
    }
    void Insert(int row, ListItem item)
    {
        beginInsertRows({}, row, row);
        items.insert(items.begin() + row, std::move(item));
        endInsertRows();
    }
    void Remove(int row)
    {
        beginRemoveRows({}, row, row);
        items.erase(items.begin() + row);
        endRemoveRows();
    }
    std::vector<ListItem> items;
};

CFoodListBox::CFoodListBox(QWidget* parent) : QListView(parent), m_model(new CFoodListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setUniformItemSizes(true);
    viewport()->setAutoFillBackground(false);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_programmatic)
            Q_EMIT selectionChanged(CurrentRow());
    });
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& i) { Q_EMIT itemDoubleClicked(i.row()); });
}
CFoodListBox::~CFoodListBox() = default;
void CFoodListBox::SetItems(std::vector<ListItem> items) { m_programmatic = true; m_model->Reset(std::move(items)); m_programmatic = false; }
void CFoodListBox::AppendItem(ListItem item) { InsertItem(Count(), std::move(item)); }
void CFoodListBox::InsertItem(int row, ListItem item) { m_programmatic = true; m_model->Insert(row, std::move(item)); m_programmatic = false; }
void CFoodListBox::RemoveItem(int row) { m_programmatic = true; m_model->Remove(row); m_programmatic = false; }
void CFoodListBox::Clear() { SetItems({}); }
int CFoodListBox::Count() const { return static_cast<int>(m_model->items.size()); }
const ListItem& CFoodListBox::Item(int row) const { return m_model->items.at(static_cast<std::size_t>(row)); }
int CFoodListBox::CurrentRow() const
{
    const QModelIndexList s = selectionModel()->selectedIndexes();
    return s.isEmpty() ? -1 : s.front().row();
}
void CFoodListBox::SetCurrentRow(int row)
{
    m_programmatic = true;
    if (row < 0)
        selectionModel()->clear();
    else {
        selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
        scrollTo(m_model->index(row));
    }
    m_programmatic = false;
}
void CFoodListBox::SetRedraw(bool on) { setUpdatesEnabled(on); }

} // namespace mw::gui
