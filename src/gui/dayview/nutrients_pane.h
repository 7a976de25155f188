#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace mw::gui {

class CKelView;

// The nutrients pane: every micronutrient of the selected entry, its meal or the day of a day
// view, with its amount, its share of the Daily Value as a figure and a bar (marked above the
// upper level), "no data" where no food of it has a figure, and the share of the grams its
// amount covers. It follows the view the frame names as the active one and refreshes after each
// change of what that view shows, while it is visible.
class CNutrientsPane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CNutrientsPane)

public:
    enum class Scope
    {
        Entry,
        Meal,
        Day,
    };

    // activeView gives the day view to show; nullptr when no day is open.
    explicit CNutrientsPane(std::function<CKelView*()> activeView, QWidget* parent = nullptr);

    void SetScope(Scope scope);
    // Takes up the active view and what it shows, after the events in hand.
    void ScheduleRefresh();
    // The same at once.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Follow(CKelView* view);

    std::function<CKelView*()> m_activeView;
    QPointer<CKelView> m_view;
    QComboBox* m_scope;
    QLabel* m_weight;
    QTableWidget* m_table;
    bool m_refreshPosted = false;
};

} // namespace mw::gui
