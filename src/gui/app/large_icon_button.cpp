#include "gui/app/large_icon_button.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "gui/resources/resources.h"

namespace mw::gui {
namespace {

int SystemIconSize(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, w);
}

} // namespace

CLargeIconButton::CLargeIconButton(QWidget* parent) : QAbstractButton(parent)
{
    InitResources();
    setObjectName(QStringLiteral("largeIcon"));
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    // It paints over whatever its parent drew, so the icon keeps the background it sits on.
    setAttribute(Qt::WA_NoSystemBackground);
    setIcon(QIcon(QStringLiteral(":/icons/mealwright.svg")));
    const int icon = SystemIconSize(this);
    resize(SizeFor(icon, icon));
}

CLargeIconButton::~CLargeIconButton() = default;

QSize CLargeIconButton::SizeFor(int iconWidth, int iconHeight)
{
    return {2 * iconWidth + 8, 2 * iconHeight + 8};
}

QSize CLargeIconButton::sizeHint() const
{
    const int icon = SystemIconSize(this);
    return SizeFor(icon, icon);
}

void CLargeIconButton::paintEvent(QPaintEvent*)
{
    if (icon().isNull())
        return;
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 5, h - 5);
    p.fillRect(QRect(QPoint(w - 4, 4), QPoint(w - 1, h - 1)),
               palette().color(QPalette::Active, QPalette::Dark));
    p.fillRect(QRect(QPoint(4, h - 4), QPoint(w - 1, h - 1)),
               palette().color(QPalette::Active, QPalette::Dark));
    // Drawn from the scalable icon straight at the doubled size, so it stays sharp at any DPI.
    const QRect target(2, 2, w - 8, h - 8);
    icon().paint(&p, target, Qt::AlignCenter, QIcon::Normal);
}

} // namespace mw::gui
