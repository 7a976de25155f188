// Loaded into the real program (LD_PRELOAD) by the recovery process test: it acts as the user
// would, by keys and clicks, naming only what a user sees. MW_DRIVE says what to do:
//   edit     open day's first entry gets the amount 150 (Enter applies it);
//   recover  the recovery question is answered with Enter, the recovered day saved with Ctrl+S,
//            and the program left through its main window;
//   look     the program runs for a while as a user would leave it, then is left: "no question"
//            when nothing asked to recover meanwhile.
// Every other modal dialog on the way (the first day's questions) is answered with Enter.
// What it did goes to standard output, one line each.

#include <cstdio>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr qint64 kLookMs = 5000;

void Say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QMainWindow* Frame()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("mainFrame") && top->isVisible())
            return qobject_cast<QMainWindow*>(top);
    return nullptr;
}

QMdiSubWindow* ActiveDay()
{
    QMainWindow* frame = Frame();
    auto* area = frame != nullptr ? frame->findChild<QMdiArea*>() : nullptr;
    return area != nullptr ? area->activeSubWindow() : nullptr;
}

// Answers a modal dialog that is up; true when there was one.
bool AnswerModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return false;
    if (auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("recoveryList")))
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            Say(QStringLiteral("offered\t%1\t%2")
                    .arg(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)));
    else
        Say(QStringLiteral("answered\t") + modal->objectName());
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && modal->isAncestorOf(focus) ? focus : modal, Qt::Key_Return);
    return true;
}

bool Edit()
{
    QMdiSubWindow* day = ActiveDay();
    auto* list = day != nullptr ? day->findChild<QAbstractItemView*>(QStringLiteral("mealList")) : nullptr;
    auto* amount = day != nullptr ? day->findChild<QLineEdit*>(QStringLiteral("amountBox")) : nullptr;
    if (list == nullptr || amount == nullptr || list->model()->rowCount() == 0 || !list->isVisible())
        return false;
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("150"));
    QTest::keyClick(amount, Qt::Key_Return);
    Say(QStringLiteral("edited\t") + day->windowTitle());
    return true;
}

class CDriver final : public QObject
{
public:
    explicit CDriver(QByteArray role) : QObject(qApp), m_role(std::move(role))
    {
        connect(&m_timer, &QTimer::timeout, this, &CDriver::Step);
        m_timer.start(100);
    }

private:
    void Step()
    {
        if (AnswerModal())
            return;
        if (Frame() == nullptr)
            return;
        if (m_role == "look") {
            // Past the splash and the moment the question would come.
            if (!m_since.isValid())
                m_since.start();
            if (m_since.elapsed() > kLookMs) {
                m_timer.stop();
                Say(QStringLiteral("no question"));
                Frame()->close();
            }
            return;
        }
        if (m_role == "edit") {
            if (Edit())
                m_timer.stop();
            return;
        }
        // Recover: once the question was answered, the recovered day is the active window.
        QMdiSubWindow* day = ActiveDay();
        if (!m_saved && day != nullptr && day->isWindowModified() &&
            day->windowTitle().startsWith(QStringLiteral("day.mwr"))) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(day), Qt::Key_S,
                            Qt::ControlModifier);
            m_saved = !day->isWindowModified();
            Say(m_saved ? QStringLiteral("saved") : QStringLiteral("not saved"));
            return;
        }
        if (m_saved) {
            m_timer.stop();
            Say(QStringLiteral("exit"));
            Frame()->close();
        }
    }

    QByteArray m_role;
    QTimer m_timer;
    QElapsedTimer m_since;
    bool m_saved = false;
};

void StartDriver()
{
    const QByteArray role = qgetenv("MW_DRIVE");
    if (role.isEmpty())
        return;
    // The application is still being made; the driver starts with its event loop.
    QTimer::singleShot(0, qApp, [role] { new CDriver(role); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
