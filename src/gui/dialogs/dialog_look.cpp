#include "gui/dialogs/dialog_look.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mw::gui {
namespace {

// The title bar's own buttons: minimise, maximise and close.
constexpr int kTitleBarButtons = 3;

QWidget* OwnerOf(const QWidget* dialog)
{
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    return ProgramFrame();
}

// Centres a window over its owner when it is shown, and again when the window manager has
// framed it; moves by the user leave the frame as it is and stand. With `followOwner` it also
// re-centres whenever the owner moves or resizes and whenever the window takes a new size;
// without, the follower goes when the window is hidden.
class CCentreFollower final : public QObject
{
public:
    CCentreFollower(QWidget* window, QWidget* owner, bool followOwner)
        : QObject(window), m_window(window), m_owner(owner), m_followOwner(followOwner)
    {
        window->installEventFilter(this);
        if (owner != nullptr && followOwner)
            owner->installEventFilter(this);
        if (window->isVisible()) {
            Centre();
            WatchNativeWindow();
        }
    }
    Q_DISABLE_COPY_MOVE(CCentreFollower)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window) {
            switch (type) {
            case QEvent::Show:
                Centre();
                // A message box fixes its size in its own show handler, after this filter ran.
                QTimer::singleShot(0, this, [this] { Centre(); });
                WatchNativeWindow();
                break;
            case QEvent::Resize:
                if (m_followOwner && m_window->isVisible())
                    Centre();
                break;
            case QEvent::Hide:
                if (!m_followOwner)
                    deleteLater();
                break;
            default:
                break;
            }
        } else if (watched == m_native) {
            // Framing moves the native window, not always the widget; the widget learns its frame
            // when the native window's move has been handled.
            if (type == QEvent::Move)
                QTimer::singleShot(0, this, [this] {
                    if (m_window->isVisible() && FrameMargins() != m_margins)
                        Centre();
                });
        } else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange ||
                    type == QEvent::Show) &&
                   m_window->isVisible()) {
            Centre();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void WatchNativeWindow()
    {
        QWindow* native = m_window->windowHandle();
        if (native == nullptr || native == m_native)
            return;
        m_native = native;
        native->installEventFilter(this);
    }

    [[nodiscard]] QSize FrameMargins() const { return m_window->frameGeometry().size() - m_window->size(); }

    void Centre()
    {
        if (m_inCentre)
            return;
        m_inCentre = true;
        CentreOver(m_window, m_owner);
        m_margins = FrameMargins();
        m_inCentre = false;
    }

    QWidget* m_window;
    QPointer<QWidget> m_owner;
    bool m_followOwner;
    QPointer<QWindow> m_native;
    QSize m_margins;
    bool m_inCentre = false;
};

} // namespace

void ApplyDialogColours(QWidget* dialog)
{
    // A window without a caption (the splash) keeps going without one.
    if (!dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
        dialog->setWindowFlags(kDialogFrameFlags);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

QWidget* ProgramFrame()
{
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible())
            return w;
    return nullptr;
}

void CentreOver(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect screenArea = screen->availableGeometry();
    const QRect area = owner != nullptr && owner->isVisible() && !owner->isMinimized()
                           ? owner->window()->frameGeometry()
                           : screenArea;
    // Once shown, the window's size includes the window manager's frame and title bar.
    const QSize size = window->frameGeometry().size();
    QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                   area.y() + (area.height() - size.height()) / 2);
    topLeft.setX(
        std::max(std::min(topLeft.x(), screenArea.x() + screenArea.width() - size.width()), screenArea.x()));
    topLeft.setY(std::max(std::min(topLeft.y(), screenArea.y() + screenArea.height() - size.height()),
                          screenArea.y()));
    window->move(topLeft);
}

void CentreOverOwner(QWidget* dialog)
{
    CentreOver(dialog, OwnerOf(dialog));
}

void KeepCentredOverOwner(QWidget* dialog)
{
    // The follower is the dialog's child and goes with it.
    new CCentreFollower(dialog, OwnerOf(dialog), true);
}

void CentreOnceFramed(QWidget* window, QWidget* owner)
{
    new CCentreFollower(window, owner, false);
}

int CaptionWidth(const QString& caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QStyle* style = QApplication::style();
    const int button = style->pixelMetric(QStyle::PM_TitleBarButtonSize);
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * kTitleBarButtons * button + 2 * frame;
}

} // namespace mw::gui
