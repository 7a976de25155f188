#include "gui/dayview/food_list_box.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace mw::gui {

namespace {

constexpr int kTextIndent = 2;
constexpr int kUnmeasured = -1;
// Word-wrapped at blanks, top left, no mnemonic underlines.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor kItemColour(0, 0, 255);
const QColor kSelectedItemColour(255, 0, 0);

// The part of an item's text that is drawn: from the character before the first ";" on, that
// character shown as "-" and the ";" as a blank. A text without a character before its ";"
// (never made by the program) only loses the ";"; one without ";" is drawn whole.
std::string DrawnText(std::string_view text)
{
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos)
        return std::string(text);
    std::string drawn = semicolon == 0 ? std::string(" ") : std::string("- ");
    drawn += text.substr(semicolon + 1);
    return drawn;
}

// The list's font as items are measured and drawn: without kerning and ligatures, as plain list
// boxes draw, which also lets simple scripts skip text shaping, the bulk of measuring a text.
QFont ItemFont(QFont font)
{
    font.setKerning(false);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

} // namespace

// The items of a list and their measured heights. A height stays valid until the item, the
// width or the font changes; heights are also kept per drawn text, so a meal holding the same
// food many times measures it once.
class CFoodListModel final : public QAbstractListModel
{
public:
    explicit CFoodListModel(QObject* parent) : QAbstractListModel(parent) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        // The whole text, as a list box holding strings gives it (keyboard search, accessibility).
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(m_items[static_cast<std::size_t>(index.row())].text);
    }

    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    [[nodiscard]] const ListItem& Item(int row) const { return m_items[static_cast<std::size_t>(row)]; }
    [[nodiscard]] const std::vector<ListItem>& Items() const { return m_items; }

    void Reset(std::vector<ListItem> items)
    {
        beginResetModel();
        m_items = std::move(items);
        m_heights.assign(m_items.size(), kUnmeasured);
        m_heightOfText.clear();
        endResetModel();
    }

    [[nodiscard]] FoodListRows Take()
    {
        beginResetModel();
        FoodListRows rows{std::exchange(m_items, {}), std::exchange(m_heights, {}), m_font, m_textWidth};
        m_heightOfText.clear();
        endResetModel();
        return rows;
    }

    void Put(FoodListRows rows)
    {
        beginResetModel();
        m_items = std::move(rows.items);
        // The emptied list may have laid itself out wider without its scroll bar since; the
        // rows come back at the width they were measured for, which the next layout checks.
        if (m_metrics && rows.heights.size() == m_items.size() && rows.font == m_font) {
            m_heights = std::move(rows.heights);
            m_textWidth = rows.textWidth;
        } else {
            m_heights.assign(m_items.size(), kUnmeasured);
        }
        m_heightOfText.clear();
        endResetModel();
    }

    void Insert(int row, ListItem item)
    {
        beginInsertRows(QModelIndex(), row, row);
        m_items.insert(m_items.begin() + row, std::move(item));
        m_heights.insert(m_heights.begin() + row, kUnmeasured);
        endInsertRows();
    }

    void Remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_items.erase(m_items.begin() + row);
        m_heights.erase(m_heights.begin() + row);
        endRemoveRows();
    }

    // The font and text width items are measured with; true when they changed, which drops
    // every height measured before.
    bool SetMetrics(const QFont& font, int textWidth)
    {
        if (m_metrics && textWidth == m_textWidth && font == m_font)
            return false;
        m_font = font;
        m_metrics.emplace(font);
        m_metricsF.emplace(font);
        m_textWidth = textWidth;
        m_asciiAdvance.fill(kUnmeasuredAdvance);
        m_heights.assign(m_items.size(), kUnmeasured);
        m_heightOfText.clear();
        return true;
    }

    [[nodiscard]] int Height(int row)
    {
        int& height = m_heights[static_cast<std::size_t>(row)];
        if (height == kUnmeasured) {
            const std::string& text = Item(row).text;
            height = FitsOneLine(text) ? m_metrics->height() : Measure(DrawnText(text));
        }
        return height;
    }

    [[nodiscard]] int TextWidth() const { return m_textWidth; }
    [[nodiscard]] QString Drawn(int row) const { return QString::fromStdString(DrawnText(Item(row).text)); }

private:
    // Printable ASCII, whose characters the item font draws one glyph each with its own advance
    // (no kerning, no shaping), so a text's width is the sum of theirs.
    static constexpr char kFirstAscii = ' ';
    static constexpr char kLastAscii = '~';

    // Whether the drawn form of an item text of printable ASCII is clearly narrower than the
    // width, summed from the advances of its characters without laying it out; most items are.
    // Any other text, or one that comes close, is measured.
    [[nodiscard]] bool FitsOneLine(std::string_view text) const
    {
        const std::size_t semicolon = text.find(';');
        qreal width = 0;
        if (semicolon != std::string_view::npos) {
            width = semicolon == 0 ? Advance(' ') : Advance('-') + Advance(' ');
            text.remove_prefix(semicolon + 1);
        }
        for (const char c : text) {
            if (c < kFirstAscii || c > kLastAscii)
                return false;
            width += Advance(c);
        }
        // The measured path's pixel of margin, and one more for rounding of the sum.
        return width <= m_textWidth - 2;
    }

    // Measured at first use: each character measured costs loading its glyph, and the items
    // shown use only some of them.
    [[nodiscard]] qreal Advance(char c) const
    {
        qreal& advance = m_asciiAdvance[static_cast<std::size_t>(c - kFirstAscii)];
        if (advance < 0)
            advance = m_metricsF->horizontalAdvance(QChar(static_cast<char16_t>(c)));
        return advance;
    }

    [[nodiscard]] int Measure(std::string drawn)
    {
        const auto known = m_heightOfText.find(drawn);
        if (known != m_heightOfText.end())
            return known->second;
        const QString text = QString::fromStdString(drawn);
        int height = m_metrics->height();
        // Most items fit on one line, which their advance shows without breaking them into
        // lines; the pixel of margin covers rounding of the advance.
        if (m_metricsF->horizontalAdvance(text) > m_textWidth - 1) {
            // A word longer than the width overflows its line rather than being broken, so the
            // width only has to be positive.
            const QRect bounds(0, 0, std::max(m_textWidth, 1), 1 << 20);
            height = std::max(m_metrics->boundingRect(bounds, kTextFlags, text).height(), height);
        }
        m_heightOfText.emplace(std::move(drawn), height);
        return height;
    }

    std::vector<ListItem> m_items;
    std::vector<int> m_heights;
    std::unordered_map<std::string, int> m_heightOfText;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    std::optional<QFontMetricsF> m_metricsF;
    static constexpr qreal kUnmeasuredAdvance = -1; // no advance is negative
    mutable std::array<qreal, kLastAscii - kFirstAscii + 1> m_asciiAdvance{};
    int m_textWidth = 0;
};

namespace {

// Draws an item's text in blue, a selected one again in red on top, and the focus rectangle;
// it leaves the background alone.
class CFoodItemDelegate final : public QAbstractItemDelegate
{
public:
    CFoodItemDelegate(CFoodListModel* model, QObject* parent) : QAbstractItemDelegate(parent), m_model(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.isValid())
            return;
        const QString text = m_model->Drawn(index.row());
        const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
        painter->save();
        painter->setFont(ItemFont(option.font));
        painter->setPen(kItemColour);
        painter->drawText(textRect, kTextFlags, text);
        if (option.state & QStyle::State_Selected) {
            painter->setPen(kSelectedItemColour);
            painter->drawText(textRect, kTextFlags, text);
        }
        if (option.state & QStyle::State_HasFocus)
            DrawFocusRect(*painter, option.rect);
        painter->restore();
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                                 const QModelIndex& index) const override
    {
        if (!index.isValid())
            return {};
        return {m_model->TextWidth() + kTextIndent, m_model->Height(index.row())};
    }

private:
    // A dotted frame that inverts what it covers, so it shows on any background.
    static void DrawFocusRect(QPainter& painter, const QRect& rect)
    {
        QPen pen(Qt::white);
        pen.setCosmetic(true);
        pen.setDashPattern({1.0, 1.0});
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }

    CFoodListModel* m_model;
};

} // namespace

CFoodListBox::CFoodListBox(QWidget* parent) : QListView(parent), m_model(new CFoodListModel(this))
{
    setModel(m_model);
    setItemDelegate(new CFoodItemDelegate(m_model, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(false);
    setLayoutMode(QListView::SinglePass);
    setFocusPolicy(Qt::StrongFocus);
    UpdateMetrics();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_quiet == 0) {
            m_signalled = true;
            Q_EMIT selectionChanged(CurrentRow());
        }
    });
}

void CFoodListBox::SetItems(std::vector<ListItem> items)
{
    const QuietScope quiet(*this);
    m_model->Reset(std::move(items));
}

void CFoodListBox::AppendItem(ListItem item)
{
    InsertItem(Count(), std::move(item));
}

void CFoodListBox::InsertItem(int row, ListItem item)
{
    const QuietScope quiet(*this);
    m_model->Insert(std::clamp(row, 0, Count()), std::move(item));
}

void CFoodListBox::RemoveItem(int row)
{
    if (row < 0 || row >= Count())
        return;
    const QuietScope quiet(*this);
    const int selected = CurrentRow();
    m_model->Remove(row);
    // The view moves the current item to a neighbour, which in a single-selection view selects
    // it; a list box keeps what was selected, and nothing when that was the removed item.
    if (selected == row || selected == -1)
        selectionModel()->clearSelection();
}

void CFoodListBox::Clear()
{
    SetItems({});
}

FoodListRows CFoodListBox::TakeRows()
{
    const QuietScope quiet(*this);
    return m_model->Take();
}

void CFoodListBox::PutRows(FoodListRows rows)
{
    const QuietScope quiet(*this);
    m_model->Put(std::move(rows));
}

int CFoodListBox::Count() const
{
    return m_model->rowCount();
}

const ListItem& CFoodListBox::Item(int row) const
{
    Q_ASSERT(row >= 0 && row < Count());
    return m_model->Item(row);
}

const std::vector<ListItem>& CFoodListBox::Items() const
{
    return m_model->Items();
}

int CFoodListBox::CurrentRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void CFoodListBox::SetCurrentRow(int row)
{
    const QuietScope quiet(*this);
    if (row < 0 || row >= Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Scrolling lays the items out; a list not shown yet is laid out again at its real width
    // when it is, so it scrolls then.
    if (isVisible()) {
        m_scrollPending = QPersistentModelIndex();
        scrollTo(index, QAbstractItemView::EnsureVisible);
    } else {
        m_scrollPending = index;
    }
}

void CFoodListBox::SetRedraw(bool on)
{
    setUpdatesEnabled(on);
}

bool CFoodListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        UpdateMetrics();
    return QListView::viewportEvent(event);
}

void CFoodListBox::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateMetrics();
}

void CFoodListBox::mousePressEvent(QMouseEvent* event)
{
    // A list box selects with the left button only.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_signalled = false;
    const QModelIndex hit = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
    // A click on the item that is already selected tells the owner again, as a list box does.
    if (!m_signalled && hit.isValid() && hit.row() == CurrentRow())
        Q_EMIT selectionChanged(hit.row());
}

void CFoodListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void CFoodListBox::mouseDoubleClickEvent(QMouseEvent* event)
{

    // The second press of a double click selects as any press does; there is nothing to edit.
    mousePressEvent(event);
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit.isValid())
        Q_EMIT itemDoubleClicked(hit.row());
}

QItemSelectionModel::SelectionFlags CFoodListBox::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    // A list box keeps its selection on a click below the last item and on Ctrl+click, and
    // selects on the press rather than on the release.
    if (!index.isValid() || (event != nullptr && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void CFoodListBox::doItemsLayout()
{
    // Items are at least one line each: when they cannot all fit, the scroll bar the layout is
    // about to show narrows the viewport, so measure for that width at once rather than twice.
    QScrollBar* bar = verticalScrollBar();
    const bool barComing = !bar->isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                           static_cast<qint64>(Count()) * fontMetrics().height() > viewport()->height();
    const int barWidth = barComing ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
    m_model->SetMetrics(ItemFont(font()), viewport()->width() - barWidth - kTextIndent);
    QListView::doItemsLayout();
    if (m_scrollPending.isValid()) {
        const QModelIndex index = m_scrollPending;
        m_scrollPending = QPersistentModelIndex();
        scrollTo(index, QAbstractItemView::EnsureVisible);
    }
}

void CFoodListBox::UpdateMetrics()
{
    if (m_model->SetMetrics(ItemFont(font()), viewport()->width() - kTextIndent))
        scheduleDelayedItemsLayout();
}

CFoodListBox::QuietScope::QuietScope(CFoodListBox& box) : m_box(box)
{
    ++m_box.m_quiet;
}

CFoodListBox::QuietScope::~QuietScope()
{
    --m_box.m_quiet;
}

} // namespace mw::gui
