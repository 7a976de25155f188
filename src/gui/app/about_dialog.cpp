/*
 * Builds a fixed-size box from a SystemInfo that is read once before construction, so the figures
 * stay as they were when the box opened. One DialogUnits turns the layout's units into pixels for
 * the box and its children, and AddText places each label through it. The labels, the rule and the
 * button are children of the dialog and go with it.
 */
#include "gui/app/about_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/format/system_info.h"
#include "core/strings/string_table.h"
#include "gui/app/large_icon_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"

namespace mw::gui {
namespace {

// The rectangle is in dialog units, not pixels. An empty name leaves the object name unset, as for
// plain captions; the parent owns the label.
QLabel* AddText(QWidget* parent, const DialogUnits& du, const QString& text, const QString& name, QRect r)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setGeometry(du.Rect(r.x(), r.y(), r.width(), r.height()));
    return label;
}

} // namespace

CAboutDialog::CAboutDialog(const SystemInfo& info, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QString::fromUtf8(LoadString(kStrAboutCaption)));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // These two captions are added below with the same widths, 64 and 63 units, so a changed text
    // or width has to be changed in both places.
    du.FitText(fontMetrics(), QStringLiteral("Math Co-processor:"), 64);
    du.FitText(fontMetrics(), QStringLiteral("Available Memory:"), 63);
    setFixedSize(du.Size(261, 99));

    auto* icon = new CLargeIconButton(this);
    icon->move(du.X(6), du.Y(6));

    QLabel* name = AddText(this, du, QString::fromUtf8(LoadString(kStrProgramName)),
                           QStringLiteral("programName"), {54, 6, 150, 8});
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    // The font is now 1.3 times as large, 10 points becoming 13, so the height from the 8 units is
    // replaced by the size hint. This has to follow setFont, on which the hint depends; the width
    // stays.
    name->resize(name->width(), name->sizeHint().height());
    AddText(this, du, QStringLiteral("Version %1").arg(QStringLiteral(MEALWRIGHT_VERSION)),
            QStringLiteral("version"), {54, 20, 150, 8});
    AddText(this, du, QStringLiteral("Diet planning and nutrition analysis."), {}, {54, 30, 160, 8});

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: black"));
    line->setGeometry(du.X(55), du.Y(50), du.X(200), 1);

    AddText(this, du, QStringLiteral("Available Memory:"), {}, {55, 59, 63, 8});
    AddText(this, du, QString::fromStdString(FreeMemoryText(info.freeMemoryBytes)),
            QStringLiteral("memoryText"), {127, 59, 129, 8});
    AddText(this, du, QStringLiteral("Math Co-processor:"), {}, {55, 67, 64, 8});
    AddText(this, du, QString::fromStdString(CoprocessorText(info.coprocessor)),
            QStringLiteral("coprocessorText"), {127, 67, 129, 8});
    AddText(this, du, QStringLiteral("Disk Space:"), {}, {55, 75, 70, 8});
    AddText(this, du, QString::fromStdString(FreeDiskText(info.freeDiskBytes)), QStringLiteral("diskText"),
            {127, 75, 128, 8});

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    ok->setGeometry(du.Rect(215, 6, 40, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    CentreOverOwner(this);
}

CAboutDialog::~CAboutDialog() = default;

// The box lives on the stack and is destroyed when exec returns. The result is dropped, since
// nothing depends on how the box was closed.
void RunAboutBox(QWidget* owner)
{
    CAboutDialog about(ReadSystemInfo(), owner);
    (void)about.exec();
}

} // namespace mw::gui
