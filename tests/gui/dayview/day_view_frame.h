#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "core/dayview/day_view_layout.h"
#include "core/document/day.h"
#include "../support/gui_fixture.h"
#include "day_view_probe.h"

class QImage;
class QWidget;

// What the tests of the selected entry and the meal commands add to the day view probe: a frame
// that opens days as the user opens files, what a command repaints of the panel, and popups
// answered by the text of their items.
namespace mw::gui::test {

// A shown frame in a fresh run (no layout measured, shared state reset) on a temporary settings
// file.
class CDayFrame final
{
public:
    CDayFrame();
    ~CDayFrame();
    CDayFrame(const CDayFrame&) = delete;
    CDayFrame& operator=(const CDayFrame&) = delete;

    [[nodiscard]] CMainFrame& Frame() const { return *m_frame; }
    // Opens day as a file (a new, empty day when it holds nothing); the view of its window.
    CKelView* Open(const CDay& day);

private:
    CTestFolder m_folder;
    std::unique_ptr<CMainFrame> m_frame;
    int m_files = 0;
};

// The panel's rectangles a view painted since log began, each once, in the order of their corners:
// what a command repaints of the panel. Children that change have the view paint under them,
// outside the panel.
[[nodiscard]] QList<QRect> PanelPainted(const CPaintLog& log);
// rects in the same order, for comparing with PanelPainted.
[[nodiscard]] QList<QRect> PanelRects(const QList<CRect>& rects);

// Whether value cell (row, column) of shot shows just text, as the panel draws a figure.
[[nodiscard]] bool ValueCellShows(const QImage& shot, const QWidget& view, int row, int column,
                                  const QString& text);
// The object name of the modal dialog act opens, closed as cancelled once look has seen it;
// "<none>" when act opens none.
[[nodiscard]] QString ModalOpenedBy(const std::function<void()>& act,
                                    const std::function<void(QWidget*)>& look = {});

// The next popups choose the items showing these texts, in order; a popup without the text, or
// any after them, closes without a choice.
void ChooseTexts(CPopupAnswers& popups, QStringList texts);
// The texts of a popup's items.
[[nodiscard]] QStringList Texts(const PopupRequest& request);

} // namespace mw::gui::test
