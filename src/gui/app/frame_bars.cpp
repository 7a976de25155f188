#include "gui/app/frame_bars.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "core/strings/string_table.h"
#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/resources/resources.h"

namespace mw::gui {

CFrameStatusBar::CFrameStatusBar(QWidget* parent)
    : QStatusBar(parent), m_messagePane(new QLabel(this)), m_csiPane(new QLabel(this))
{
    setObjectName(QStringLiteral("statusBar"));
    m_messageText = QString::fromUtf8(LoadString(kStrIdlePrompt));
    m_messagePane->setText(m_messageText);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    // Food names reach the pane through the equivalence line; none of it is markup.
    m_messagePane->setTextFormat(Qt::PlainText);
    addWidget(m_messagePane, 1);
    // The Cholesterol-Saturated Fat Index of the selected entry, shown only while there is one.
    m_csiPane->setObjectName(QStringLiteral("csiPane"));
    m_csiPane->setTextFormat(Qt::PlainText);
    m_csiPane->setWhatsThis(QString::fromUtf8(LoadString(cmd::kOptionsShowCsi)));
    m_csiPane->hide();
    addWidget(m_csiPane);
    auto indicator = [this](const char* text, const char* name) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromUtf8(name));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setEnabled(false);
        addPermanentWidget(label);
        return label;
    };
    m_capIndicator = indicator("CAP", "capIndicator");
    m_numIndicator = indicator("NUM", "numIndicator");
    m_scrlIndicator = indicator("SCRL", "scrlIndicator");
    // Where the X server tells of each change of the lock keys, its notices keep the indicators
    // right; elsewhere they are asked for again when a key is let go or the program becomes
    // active. Asking waits for the server to have done all it was sent before, the first paint
    // of the window among it.
    m_lockWatch = WatchLockState([this](const LockState& state) { ShowLockState(state); });
    if (!m_lockWatch)
        qApp->installEventFilter(this);
    UpdateLockIndicators();
}

CFrameStatusBar::~CFrameStatusBar()
{
    qApp->removeEventFilter(this);
}

void CFrameStatusBar::SetMessageText(const QString& text)
{
    m_messageText = text.isEmpty() ? QString::fromUtf8(LoadString(kStrIdlePrompt)) : text;
    m_messagePane->setText(m_messageText);
}

void CFrameStatusBar::SetCsiText(const QString& text)
{
    m_csiPane->setText(text);
    m_csiPane->setVisible(!text.isEmpty());
}

void CFrameStatusBar::ShowPrompt(const QString& prompt)
{
    m_messagePane->setText(prompt.isEmpty() ? m_messageText : prompt);
}

void CFrameStatusBar::UpdateLockIndicators()
{
    ShowLockState(QueryLockState());
}

void CFrameStatusBar::ShowLockState(const std::optional<LockState>& state)
{
    m_capIndicator->setEnabled(state && state->caps);
    m_numIndicator->setEnabled(state && state->num);
    m_scrlIndicator->setEnabled(state && state->scroll);
}

bool CFrameStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_lockWatch && (event->type() == QEvent::KeyRelease || event->type() == QEvent::ApplicationActivate))
        UpdateLockIndicators();
    return QStatusBar::eventFilter(watched, event);
}

CFrameToolBar::CFrameToolBar(const CCommandRouter& commands, QWidget* parent)
    : QToolBar(QStringLiteral("Toolbar"), parent)
{
    setObjectName(QStringLiteral("toolBar"));
    setMovable(false);
    setIconSize(QSize(20, 20));
    commands.FillToolBar(this);
    for (const CommandRow& row : CommandTable())
        if (QAction* action = commands.Action(row.number); action != nullptr && !row.icon.empty())
            action->setIcon(
                RenderedIcon(QString::fromUtf8(row.icon.data(), static_cast<qsizetype>(row.icon.size()))));
}

CFrameToolBar::~CFrameToolBar() = default;

} // namespace mw::gui
