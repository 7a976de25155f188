/*
 * Builds a frameless start-up window with an icon, the program name, a tagline and the version,
 * and paints its border itself. The constructor does all the layout at fixed positions, converted
 * through DialogUnits, so nothing moves afterwards. The window size is set first because a later
 * position is derived from it.
 */
#include "gui/app/splash_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "core/strings/string_table.h"
#include "gui/app/large_icon_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"

namespace mw::gui {
CSplashDialog::CSplashDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splash"));
    // Other windows keep taking input while this one stays on top.
    setModal(false);
    ApplyDialogColours(this);
    const DialogUnits du(this);
    setFixedSize(du.Size(237, 92));

    auto* icon = new CLargeIconButton(this);
    icon->move(du.X(6), du.Y(6));

    auto* name = new QLabel(QString::fromUtf8(LoadString(kStrProgramName)), this);
    name->setObjectName(QStringLiteral("programName"));
    QFont big = name->font();
    // A 10-point dialog font gives a 16-point name.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    // The name is set larger than the template's 8-unit line, so it gets the room it needs.
    name->setGeometry(du.X(53), du.Y(6), du.X(164), name->sizeHint().height());

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("splashLine"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: black"));
    // The fixed width is already in force, so the line runs from unit 53 to the right edge.
    line->setGeometry(du.X(53), du.Y(30), width() - du.X(53), 1);

    auto* tagline = new QLabel(QStringLiteral("Diet planning and nutrition analysis"), this);
    tagline->setObjectName(QStringLiteral("tagline"));
    tagline->setGeometry(du.X(53), du.Y(36), du.X(180), du.Y(10));

    // The version macro must expand to a string literal, as QStringLiteral accepts nothing else.
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(MEALWRIGHT_VERSION)), this);
    version->setObjectName(QStringLiteral("version"));
    version->setStyleSheet(QStringLiteral("color: #5a6b80"));
    version->setGeometry(du.X(53), du.Y(76), du.X(176), du.Y(10));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CentreOverOwner(this);
}

CSplashDialog::~CSplashDialog() = default;

void CSplashDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The modal frame of a window without a caption.
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // A 2-pixel pen is centred on the outline, so the inset of 1 puts the frame on the outermost
    // two pixels instead of clipping half of it.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace mw::gui
