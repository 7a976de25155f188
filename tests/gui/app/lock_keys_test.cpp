#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include <QtTest>

#include "gui/platform/lock_keys.h"

using mw::gui::LockState;
using mw::gui::LockStateOfEvent;

namespace {

constexpr int kXkbBase = 85;

// An X event of 32 bytes: its code, the byte after it, and 32 bits at byte 12.
std::array<unsigned char, 32> Event(unsigned char code, unsigned char kind, std::uint32_t bits)
{
    std::array<unsigned char, 32> event{};
    event[0] = code;
    event[1] = kind;
    std::memcpy(event.data() + 12, &bits, sizeof bits);
    return event;
}

} // namespace

class LockKeysTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indicatorNoticesGiveTheLitKeys_data();
    void indicatorNoticesGiveTheLitKeys();
    void otherEventsGiveNothing();
};

void LockKeysTest::indicatorNoticesGiveTheLitKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("lit");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<bool>("num");
    QTest::addColumn<bool>("scroll");
    QTest::newRow("none") << kXkbBase << 0U << false << false << false;
    QTest::newRow("caps") << kXkbBase << 1U << true << false << false;
    QTest::newRow("num") << kXkbBase << 2U << false << true << false;
    QTest::newRow("scroll") << kXkbBase << 4U << false << false << true;
    QTest::newRow("all, and indicators without a key") << kXkbBase << 0xFFFF'FFFFU << true << true << true;
    QTest::newRow("sent by another client") << (kXkbBase | 0x80) << 3U << true << true << false;
}

void LockKeysTest::indicatorNoticesGiveTheLitKeys()
{
    QFETCH(int, code);
    QFETCH(uint, lit);
    const auto event = Event(static_cast<unsigned char>(code), 4, lit);
    const std::optional<LockState> state = LockStateOfEvent(event.data(), kXkbBase);
    QVERIFY(state.has_value());
    QTEST(state->caps, "caps");
    QTEST(state->num, "num");
    QTEST(state->scroll, "scroll");
}

// The extension's other notices (state, map, controls) and the events of the core protocol and
// of other extensions say nothing about the lock keys, whatever their bytes hold.
void LockKeysTest::otherEventsGiveNothing()
{
    for (const unsigned char kind : {0, 1, 2, 3, 5, 11})
        QVERIFY(!LockStateOfEvent(Event(kXkbBase, kind, 7).data(), kXkbBase));
    for (const unsigned char code : {2, 3, 12, 22, kXkbBase - 1, kXkbBase + 1})
        QVERIFY(!LockStateOfEvent(Event(code, 4, 7).data(), kXkbBase));
    // No keyboard extension: no event is its.
    QVERIFY(!LockStateOfEvent(Event(0, 4, 7).data(), 0));
}

QTEST_GUILESS_MAIN(LockKeysTest)
#include "lock_keys_test.moc"
