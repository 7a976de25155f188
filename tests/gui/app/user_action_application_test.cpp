// Each event the program's event loop delivers is one user action for the personal food file.
#include <vector>

#include <QTest>
#include <QTimer>

#include "core/fooddb/personal_food.h"
#include "gui/app/user_action_application.h"

using namespace mw;
using namespace mw::gui;

namespace {

// A source that counts the operations begun and ended on it.
class CountingSource final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return 0; }
    std::optional<PersonalFood> ReadRecord(std::uint16_t) const override { return std::nullopt; }
    void BeginOperation() const override { ++depth; }
    void EndOperation() const override { --depth; }

    mutable int depth = 0;
};

const CountingSource* g_source = nullptr;

// Notes how deep in operations each event it gets is handled; sends a second event to itself
// while it handles a User event.
class Nesting final : public QObject
{
public:
    bool event(QEvent* event) override
    {
        depths.push_back(g_source->depth);
        if (event->type() == QEvent::User) {
            QEvent inner(QEvent::Type(QEvent::User + 1));
            QCoreApplication::sendEvent(this, &inner);
        }
        return true;
    }

    std::vector<int> depths;
};

} // namespace

class UserActionApplicationTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyDeliveredEventRunsInsideOneOperation()
    {
        CountingSource source;
        g_source = &source;
        const PersonalFoodSourceScope installed(&source);
        Nesting target;
        // Each event is handled inside an operation; one sent while another is handled nests in it.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&target);
        QCOMPARE(target.depths, (std::vector<int>{1, 2, 1, 2}));
        QCOMPARE(source.depth, 0);
    }
};

int main(int argc, char** argv)
{
    CUserActionApplication app(argc, argv);
    UserActionApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "user_action_application_test.moc"
