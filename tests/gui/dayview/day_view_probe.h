#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "core/dayview/day_view_layout.h"
#include "gui/dialogs/popup_menu.h"

class QMdiSubWindow;
class QWidget;

namespace mw {
class CDay;
}
namespace mw::gui {
class CFoodListBox;
class CKelView;
class CMainFrame;
} // namespace mw::gui

// What the day view tests look at: the shared layout, the painted panel, the paints the view
// gets, the popups it opens; and the clicks they drive the lists with.
namespace mw::gui::test {

// A day window in frame: a new day when day has no entries, else day saved as path and opened.
// Its view once the window has settled; nullptr when it could not open.
[[nodiscard]] CKelView* OpenDayWindow(CMainFrame& frame, const CDay& day, const QString& path);
// The day window a view is shown in.
[[nodiscard]] QMdiSubWindow* DayWindowOf(const QWidget* view);

[[nodiscard]] QRect ToQRect(const CRect& r);
// The layout every day view of the run uses; a view must have measured it.
[[nodiscard]] const DayViewLayout& Layout();

// A text as the panel draws it into a cell of light grey, for comparing with what it drew.
[[nodiscard]] QImage TextInCell(const QWidget& view, const QRect& cell, const QString& text,
                                const QColor& colour, int flags);
// Whether cell of shot holds just text, drawn as the panel draws it.
[[nodiscard]] bool CellShows(const QImage& shot, const QWidget& view, const CRect& cell, const QString& text,
                             const QColor& colour, int flags);

// Whether every pixel of rect of image is colour.
[[nodiscard]] bool AllOf(const QImage& image, const QRect& rect, const QColor& colour);

// What the window shows of rect of widget now, as the window system has it: a direct repaint
// included, which a grab() would paint over.
[[nodiscard]] QImage OnScreen(const QWidget& widget, const QRect& rect);

// Clicks the item of row, scrolled into view first.
void ClickItem(CFoodListBox* list, int row);
void DoubleClickItem(CFoodListBox* list, int row);

// Records the rectangles of the paint events a widget receives while it lives.
class CPaintLog final : public QObject
{
public:
    explicit CPaintLog(QWidget* widget);
    [[nodiscard]] const QList<QRect>& Rects() const { return m_rects; }
    void Clear() { m_rects.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QRect> m_rects;
};

// Answers every popup while it lives, instead of the screen: each popup is recorded and answered
// with the next queued command, or 0 (closed without a choice) when none is queued. A handler,
// when set, answers instead (it may show the real menu for a screenshot).
class CPopupAnswers final
{
public:
    CPopupAnswers();
    ~CPopupAnswers();
    CPopupAnswers(const CPopupAnswers&) = delete;
    CPopupAnswers& operator=(const CPopupAnswers&) = delete;

    void Queue(int command) { m_queued.push_back(command); }
    void SetHandler(PopupMenu::Runner handler) { m_handler = std::move(handler); }
    [[nodiscard]] const std::vector<PopupRequest>& Requests() const { return m_requests; }
    void Clear() { m_requests.clear(); }

private:
    std::vector<PopupRequest> m_requests;
    std::vector<int> m_queued;
    PopupMenu::Runner m_handler;
};

} // namespace mw::gui::test
