#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QObject>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include "core/dayview/day_view_layout.h"
#include "core/document/day.h"
#include "gui/dialogs/popup_menu.h"

class QWidget;

namespace mw::gui {
class CFoodListBox;
class CKelView;
class CMainFrame;
} // namespace mw::gui

// What the day view's tests share: a frame that opens days as a user would, the panel's cells as
// the view paints them, and answers to the view's popup menus.
namespace mw::gui::test {

[[nodiscard]] QRect ToQRect(const CRect& r);
// The layout every day view of the run shares; the first view must have measured it.
[[nodiscard]] const DayViewLayout& Layout();

[[nodiscard]] bool AllOf(const QImage& image, const QRect& rect, const QColor& colour);
// Whether cell of shot holds exactly text as the panel draws it on its light grey: in colour,
// placed by flags.
[[nodiscard]] bool CellShows(const QImage& shot, const QWidget& view, const CRect& cell, const QString& text,
                             const QColor& colour, int flags);
// The figure of a value cell as the panel draws it: right-aligned, vertically centred.
[[nodiscard]] bool ValueCellShows(const QImage& shot, const QWidget& view, int row, int column,
                                  const QString& text);

// A click on an item of a list, as a user selects it.
void ClickItem(CFoodListBox* list, int row);

// The rectangles a widget paints within `area` while the log is alive, each once, in the order of
// their corners. Children that change have the widget paint beneath them, elsewhere.
class PaintLog final : public QObject
{
public:
    PaintLog(QWidget* widget, const QRect& area);
    ~PaintLog() override;
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    [[nodiscard]] QList<QRect> Painted() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QRect m_area;
    QList<QRect> m_painted;
};
// The panel's rectangles as a PaintLog of the panel lists them.
[[nodiscard]] QList<QRect> PanelRects(const QList<CRect>& rects);
// A log of what a day view paints of its panel.
struct PanelPaintLog final
{
    explicit PanelPaintLog(QWidget* view);
    PaintLog log;
    [[nodiscard]] QList<QRect> Painted() const { return log.Painted(); }
};

// A shown frame in a fresh run (no layout measured, shared state reset) on a temporary settings
// file, which opens days as the user opens files.
class DayFrame final
{
public:
    DayFrame();
    ~DayFrame();
    DayFrame(const DayFrame&) = delete;
    DayFrame& operator=(const DayFrame&) = delete;

    [[nodiscard]] CMainFrame& Frame() const { return *m_frame; }
    [[nodiscard]] QString SettingsPath() const;
    // Opens day as a file (a new, empty day when it holds nothing); the view of its window.
    CKelView* Open(const CDay& day);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CMainFrame> m_frame;
    int m_files = 0;
};

// Answers the popups a test provokes: each request is recorded, then answered by the row whose
// text is the next answer given (-1, closed without a choice, for an answer no row shows).
class PopupAnswers final
{
public:
    PopupAnswers();
    ~PopupAnswers();
    PopupAnswers(const PopupAnswers&) = delete;
    PopupAnswers& operator=(const PopupAnswers&) = delete;

    // The next popups choose these texts, in order; with none left a popup closes unanswered.
    void Choose(const QStringList& texts);
    // Runs instead of answering by text: for a test that shows the real menu.
    void Handle(std::function<int(const PopupMenu::Request&)> handler);
    [[nodiscard]] const QList<PopupMenu::Request>& Requests() const { return m_requests; }

private:
    QList<PopupMenu::Request> m_requests;
    QStringList m_answers;
    std::function<int(const PopupMenu::Request&)> m_handler;
};

} // namespace mw::gui::test
