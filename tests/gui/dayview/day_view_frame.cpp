/*
 * Gives the entry tests a main frame on temporary settings and helpers that turn what a view did
 * into comparable values. Rectangles from a paint log and rectangles from the layout go through
 * the same sorting, so a test can compare the two lists directly. The modal and popup helpers must
 * be armed before the action that opens the dialog or menu, because the answer is given while that
 * action is still running.
 */
#include "day_view_frame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QTest>

#include "core/dayview/totals_panel.h"
#include "core/state/app_state.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/kel_view.h"

namespace mw::gui::test {
namespace {

// The key uses all four edges, so equal rectangles end up side by side, which std::unique needs to
// drop every repeat.
QList<QRect> InCornerOrder(QList<QRect> rects)
{
    const auto key = [](const QRect& r) {
        return std::tuple(r.top(), r.left(), r.bottom(), r.right());
    };
    std::sort(rects.begin(), rects.end(), [&key](const QRect& a, const QRect& b) { return key(a) < key(b); });
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    return rects;
}

} // namespace

CDayFrame::CDayFrame()
{
    // The settings are redirected and the layout forgotten before the frame exists, so nothing it
    // does while starting can see the state of an earlier test.
    m_folder.UseAsProgramSettings();
    CKelView::ForgetRunLayout();
    m_frame = std::make_unique<CMainFrame>();
    m_frame->resize(1000, 740);
    m_frame->show();
    (void)QTest::qWaitForWindowExposed(m_frame.get());
}

// The folder is declared before the frame, so the frame is destroyed first, while its settings
// file still has a place.
CDayFrame::~CDayFrame() = default;

CKelView* CDayFrame::Open(const CDay& day)
{
    // The counter gives day1.mwr, day2.mwr and so on, so a second day never overwrites the file of
    // one still open.
    return OpenDayWindow(*m_frame, day, m_folder.Path(QStringLiteral("day%1.mwr").arg(++m_files)));
}

QList<QRect> PanelPainted(const CPaintLog& log)
{
    QList<QRect> inPanel;
    // A rectangle that only overlaps the panel is kept whole, not clipped, so an oversized repaint
    // shows up as a mismatch.
    for (const QRect& r : log.Rects())
        if (r.intersects(ToQRect(Layout().panel)))
            inPanel.append(r);
    return InCornerOrder(inPanel);
}

QList<QRect> PanelRects(const QList<CRect>& rects)
{
    QList<QRect> converted;
    for (const CRect& r : rects)
        converted.append(ToQRect(r));
    return InCornerOrder(converted);
}

bool ValueCellShows(const QImage& shot, const QWidget& view, int row, int column, const QString& text)
{
    const CRgb colour = PanelRowColour(row);
    return CellShows(shot, view,
                     Layout().valueCell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                     text, QColor(colour.red, colour.green, colour.blue), Qt::AlignRight | Qt::AlignVCenter);
}

QString ModalOpenedBy(const std::function<void()>& act, const std::function<void(QWidget*)>& look)
{
    QString opened = QStringLiteral("<none>");
    // The timer is queued before act runs, because act blocks in the dialog's own event loop, and
    // that loop is what fires it.
    QTimer::singleShot(0, [&opened, &look] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        opened = modal->objectName();
        if (look)
            look(modal);
        // Rejecting ends the dialog's loop and lets act return. The call goes by name because
        // modal is only known as a QWidget.
        QMetaObject::invokeMethod(modal, "reject");
    });
    act();
    // A timer that found no dialog must not fire into a later test.
    QTest::qWait(1);
    return opened;
}

void ChooseTexts(CPopupAnswers& popups, QStringList texts)
{
    // The handler outlives this call, so the remaining texts live in shared storage that it keeps
    // alive.
    auto left = std::make_shared<QStringList>(std::move(texts));
    popups.SetHandler([left](QWidget*, const PopupRequest& request) {
        if (left->isEmpty())
            return 0;
        // The text is used up even when this popup does not show it; the next popup goes on with
        // the following one.
        const qsizetype row = Texts(request).indexOf(left->takeFirst());
        return row < 0 ? 0 : request.items[static_cast<std::size_t>(row)].command;
    });
}

QStringList Texts(const PopupRequest& request)
{
    QStringList texts;
    for (const PopupItem& item : request.items)
        texts << QString::fromStdString(item.text);
    return texts;
}

} // namespace mw::gui::test
