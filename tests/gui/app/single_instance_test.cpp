// The hand-over from a later start to the running program: what a request carries, how the
// running program holds out against broken, stuck and crowding peers, and how both ends keep
// away from another user's folder or program.
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/document/day_file.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/platform/path_text.h"
#include "gui/dialogs/message_box.h"
#include "gui/platform/single_instance.h"

using namespace mw;
using namespace mw::gui;

namespace {

// The user that forked children turn into. It has to differ from the user the test runs as, or the
// checks on foreign owners would prove nothing.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// System calls need the file name in its native bytes, not in the UTF-16 of a QString.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// A later start is another process; here its call runs on a thread of its own while this
// thread's event loop serves the running program.
template <class Call> bool FromLaterStart(Call call)
{
    // -1 means the call is still running, 0 that it failed and 1 that it succeeded.
    std::atomic<int> result = -1;
    std::thread later([&] { result = call() ? 1 : 0; });
    // The wait turns the event loop, without which the running program could not accept or answer.
    // A call that takes longer than 15 seconds counts as failed.
    const bool ended = QTest::qWaitFor([&] { return result.load() >= 0; }, 15000);
    // Joins even when the wait ran out, because the thread still uses result and call by
    // reference.
    later.join();
    return ended && result.load() == 1;
}

// Builds a request: one byte of kind, four bytes of length with the lowest first, then the
// payload. "/days/a.mwr" has 11 bytes, so its length goes out as 0B 00 00 00. The length is a
// parameter of its own so that a test can announce more than it sends.
QByteArray Frame(char kind, quint32 length, const QByteArray& payload)
{
    QByteArray frame(1, kind);
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(static_cast<char>((length >> shift) & 0xFF));
    return frame + payload;
}

// The honest form, whose length is that of the payload.
QByteArray Frame(char kind, const QByteArray& payload)
{
    return Frame(kind, static_cast<quint32>(payload.size()), payload);
}

// The path must be shorter than sun_path. The zeroed struct then supplies the byte that ends it.
sockaddr_un AddressOf(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// Call this only in a forked child, as it changes the whole process for good. The user id goes
// last: once root is given up, the groups could no longer be changed. On failure the child ends
// with 90 instead of going on as root.
void BecomeOtherUser()
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
        ::_exit(90);
}

// A peer that talks to the running program byte by byte, from this thread.
class RawPeer final
{
public:
    // The socket does not block, because this thread also serves the running program: a blocking
    // connect on a full backlog would wait for an event loop that it holds up itself.
    explicit RawPeer(const QString& socketPath)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        // A full backlog empties only while the event loop runs.
        const sockaddr_un address = AddressOf(Native(socketPath));
        (void)QTest::qWaitFor(
            [&] {
                m_connected =
                    ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
                // EAGAIN means the backlog is full and is tried again. Any other error ends the
                // wait with the peer unconnected.
                return m_connected || errno != EAGAIN;
            },
            5000);
    }
    ~RawPeer() { ::close(m_fd); }
    Q_DISABLE_COPY_MOVE(RawPeer)

    [[nodiscard]] bool Connected() const { return m_connected; }
    void Send(const QByteArray& bytes) const
    {
        // The bytes must go out in one call; a partial send fails the test. MSG_NOSIGNAL turns a
        // write to a closed connection into an error, where SIGPIPE would end the whole test
        // program.
        QCOMPARE(::send(m_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL),
                 static_cast<ssize_t>(bytes.size()));
    }
    // What the running program wrote before it closed the connection; nothing while it keeps
    // the connection open for longer than timeoutMs.
    [[nodiscard]] std::optional<QByteArray> AwaitClose(int timeoutMs)
    {
        // Reads up to 64 bytes in each round, between turns of the event loop. A timeout of 0
        // still makes at least one attempt, which serves to ask whether the connection is open
        // right now.
        bool closed = false;
        (void)QTest::qWaitFor(
            [&] {
                char buffer[64];
                const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                if (n > 0)
                    m_reply.append(buffer, n);
                // A read of 0 is an orderly end. An error such as a reset counts as closed too,
                // since a connection dropped with unread bytes can end that way.
                closed = n == 0 || (n < 0 && errno != EAGAIN);
                return closed;
            },
            timeoutMs);
        return closed ? std::optional<QByteArray>(m_reply) : std::nullopt;
    }

private:
    int m_fd;
    bool m_connected = false;
    // Kept between calls, so bytes read by an AwaitClose that timed out still belong to the next
    // answer.
    QByteArray m_reply;
};

// A listener that someone other than the running program set up where a later start looks.
// It takes the first connection, keeps what arrives and answers yes in whichever form the
// sender speaks. It runs in a child process, as another user when asked; bindFirst binds the
// socket before the child becomes that user, so only the listener is foreign, not the socket.
class Impostor final
{
public:
    Impostor(const QByteArray& socketPath, bool otherUser, bool bindFirst = false)
    {
        // The pipe runs from child to parent and carries an 'R' once the child listens, then
        // whatever a sender gave it.
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            // Serve never returns, so the child cannot run on into the rest of the test.
            Serve(socketPath, otherUser, bindFirst, ends[1]);
        }
        ::close(ends[1]);
        // The parent has given up its own write end, so its reads meet the end of the pipe as soon
        // as the child is gone. With that end open, Received() would wait forever.
        m_pipe = ends[0];
        char ready = 0;
        // Blocks until the child listens or has died. A child that failed on the way closes the
        // pipe without an 'R', which leaves m_ready false.
        m_ready = ::read(m_pipe, &ready, 1) == 1 && ready == 'R';
    }
    ~Impostor()
    {
        End();
        ::close(m_pipe);
    }
    Q_DISABLE_COPY_MOVE(Impostor)

    [[nodiscard]] bool Ready() const { return m_ready; }
    // Ends the impostor; the bytes it was sent. Call it once the sender is done.
    QByteArray Received()
    {
        // Ending the child first closes the last write end. What it wrote stays in the pipe and
        // can still be read, and the loop then stops at the end of the data.
        End();
        QByteArray got;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(m_pipe, buffer, sizeof(buffer))) > 0)
            got.append(buffer, n);
        return got;
    }

private:
    // Runs in the child and leaves through _exit, so that it neither unwinds the copied test
    // objects nor flushes their buffers a second time. The exit codes from 90 up tell which step
    // failed.
    [[noreturn]] static void Serve(const QByteArray& path, bool otherUser, bool bindFirst, int out)
    {
        // Changing the user before the bind makes the socket file foreign as well.
        if (otherUser && !bindFirst)
            BecomeOtherUser();
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = AddressOf(path);
        if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(91);
        ::chmod(path.constData(), 0777);
        // The change must come before listen, because the kernel records the listener's
        // credentials for its peers at that call.
        if (otherUser && bindFirst)
            BecomeOtherUser();
        // The 'R' goes out after listen, so a sender started on it finds a socket that takes
        // connections.
        if (::listen(s, 4) != 0 || ::write(out, "R", 1) != 1)
            ::_exit(92);
        pollfd waiting{s, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) <= 0)
            ::_exit(93);
        const int c = ::accept(s, nullptr, nullptr);
        pollfd reading{c, POLLIN, 0};
        char buffer[512];
        // A sender that connects but says nothing within two seconds, or closes at once, gives 0
        // and gets no answer.
        const ssize_t n = ::poll(&reading, 1, 2000) > 0 ? ::recv(c, buffer, sizeof(buffer), 0) : 0;
        if (n > 0) {
            (void)!::write(out, buffer, static_cast<std::size_t>(n));
            // A framed request starts with a capital such as 'O' and gets "Y"; one in plain text,
            // as in "open ...", gets "ok". A sender that fell for the impostor would thus believe
            // it was served.
            const char* yes = std::isupper(static_cast<unsigned char>(buffer[0])) ? "Y" : "ok\n";
            (void)::send(c, yes, std::strlen(yes), MSG_NOSIGNAL);
        }
        ::_exit(0);
    }

    // Whatever reached the impostor is in the pipe before its answer went out, and the sender
    // has had its answer or given up, so nothing is lost by ending it at once.
    void End()
    {
        // This guard matters: kill with a pid of -1 would signal every process the user may reach,
        // and -1 is also what a failed fork leaves here.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // The destructor calls End() again after Received(). By then the pid has been reaped and
        // could belong to another process.
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_pipe = -1;
    bool m_ready = false;
};

} // namespace

// The running program is a CSingleInstance on the test's own thread, and the later start is a
// second thread, a RawPeer, a forked child or the real binary. They meet at m_socket. Because the
// running program is served by this thread's event loop, a test has to wait through qWaitFor or
// qWait; a plain blocking wait would stop the very side it waits for.
class SingleInstanceTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A private runtime folder and, as /tmp is, a temporary folder everybody may write to.
        m_runtime = m_dir->path() + QStringLiteral("/runtime");
        m_world = m_dir->path() + QStringLiteral("/tmp");
        // mkdir is subject to the umask, so chmod sets the exact mode that the folder checks
        // depend on.
        QVERIFY(QDir().mkdir(m_runtime) && ::chmod(Native(m_runtime).constData(), 0700) == 0);
        QVERIFY(QDir().mkdir(m_world) && ::chmod(Native(m_world).constData(), 01777) == 0);
        // Others may pass through the outer folder but not list it. Without this the second user
        // could not reach the folders inside, and the refusals would come from the file system and
        // not from the code under test.
        QVERIFY(::chmod(Native(m_dir->path()).constData(), 0711) == 0);
        // The same path that the real program derives from the runtime folder RunProgram gives it.
        m_socket = m_runtime + QStringLiteral("/mealwright.socket");
    }

    void cleanup() { m_dir.reset(); }

    void namesArriveAsTheyAre_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        const QString dir = QStringLiteral("/days/");
        // A protocol that ended names at a line feed would cut this one after "evil".
        QTest::newRow("line feed") << dir + QStringLiteral("evil\n.mwr")
                                   << dir + QStringLiteral("evil\n.mwr");
        QTest::newRow("ampersand") << dir + QStringLiteral("Fish & Chips.mwr")
                                   << dir + QStringLiteral("Fish & Chips.mwr");
        QTest::newRow("blanks at both ends")
            << dir + QStringLiteral(" day .mwr") << dir + QStringLiteral(" day .mwr");
        QTest::newRow("carriage return and tab")
            << dir + QStringLiteral("a\r\tb.mwr") << dir + QStringLiteral("a\r\tb.mwr");
        QTest::newRow("accented letters")
            << dir + QStringLiteral("K\u00e4se \u00fc.mwr") << dir + QStringLiteral("K\u00e4se \u00fc.mwr");
        QTest::newRow("named like a switch") << dir + QStringLiteral("-e") << dir + QStringLiteral("-e");
        // A relative name is completed in the sender's folder, as the running program may have
        // been started somewhere else.
        QTest::newRow("relative") << QStringLiteral("sub/day.mwr")
                                  << QDir::currentPath() + QStringLiteral("/sub/day.mwr");
    }

    void namesArriveAsTheyAre()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        // The later start is a CSingleInstance of its own on the same socket path, built inside
        // the thread that uses it.
        QVERIFY(FromLaterStart([&] { return CSingleInstance(m_socket).HandOver(file, 5000); }));
        // There is no further wait: by the time the hand-over has its answer, the request must
        // have been announced, and just once.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), expected);
    }

    void unsendableNamesStayWithTheLaterStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("NUL inside") << QStringLiteral("/days/evil") + QChar(0) + QStringLiteral(".mwr");
        // The slash and kMaxPathBytes letters make the path one byte longer than the cap.
        QTest::newRow("longer than the cap")
            << QStringLiteral("/") + QString(CSingleInstance::kMaxPathBytes, QLatin1Char('d'));
    }

    void unsendableNamesStayWithTheLaterStart()
    {
        QFETCH(QString, file);
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QVERIFY(!FromLaterStart([&] { return CSingleInstance(m_socket).HandOver(file, 5000); }));
        // Gives a request that was sent after all the time to arrive before the count is taken.
        QTest::qWait(50);
        QCOMPARE(requests.size(), 0);
    }

    void requestsAreJudgedByTheirFrame_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("bytewise");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("opened"); // null: nothing opened
        QTest::newRow("open") << Frame('O', "/days/a.mwr") << false << QByteArray("Y")
                              << QByteArray("/days/a.mwr");
        QTest::newRow("open in single bytes")
            << Frame('O', "/days/a.mwr") << true << QByteArray("Y") << QByteArray("/days/a.mwr");
        // Opened is empty here but not null: the request is announced with an empty name, unlike
        // the rows where nothing is announced.
        QTest::newRow("new day") << Frame('N', "") << false << QByteArray("Y") << QByteArray("");
        // A lone E9 byte is no valid UTF-8, yet the name has to come out of the signal with the
        // same bytes.
        const QByteArray latin1("/days/caf\xe9.mwr");
        QTest::newRow("bytes that are not UTF-8") << Frame('O', latin1) << false << QByteArray("Y") << latin1;
        // No payload follows, so the answer can only come from the header. A receiver that waited
        // for the announced four gigabytes would miss the deadline.
        QTest::newRow("length past the cap, no payload yet")
            << Frame('O', 0xFFFFFFFFu, "") << false << QByteArray("N") << QByteArray();
        // The nearest length past the cap, which catches a comparison that is off by one.
        QTest::newRow("length one past the cap") << Frame('O', CSingleInstance::kMaxPathBytes + 1, "/")
                                                 << false << QByteArray("N") << QByteArray();
        QTest::newRow("empty open") << Frame('O', "") << false << QByteArray("N") << QByteArray();
        QTest::newRow("relative path") << Frame('O', "day.mwr") << false << QByteArray("N") << QByteArray();
        // The length of 15 is 10 for "/days/evil", 1 for the zero byte and 4 for ".mwr". Without
        // it the literal would end at the zero and pass as a good path.
        QTest::newRow("NUL inside") << Frame('O', QByteArray("/days/evil\0.mwr", 15)) << false
                                    << QByteArray("N") << QByteArray();
        QTest::newRow("show with a payload") << Frame('S', "/x") << false << QByteArray("N") << QByteArray();
        QTest::newRow("unknown kind") << Frame('X', "") << false << QByteArray("N") << QByteArray();
        QTest::newRow("food file question, relative")
            << Frame('F', "foods.txt") << false << QByteArray("N") << QByteArray();
        // The path is absolute, but this test never calls SetFoodFile, so there is no file it
        // could match.
        QTest::newRow("food file question, none set")
            << Frame('F', "/foods.txt") << false << QByteArray("N") << QByteArray();
        // Read as a frame, this has the kind 'o' and takes the four bytes "pen " for a length of
        // 0x206E6570.
        QTest::newRow("a line of text")
            << QByteArray("open /days/a.mwr\n") << false << QByteArray("N") << QByteArray();
    }

    void requestsAreJudgedByTheirFrame()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, bytewise);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, opened);
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        RawPeer peer(m_socket);
        QVERIFY(peer.Connected());
        if (bytewise) {
            for (char byte : request) {
                peer.Send(QByteArray(1, byte));
                // The pause lets the running program read each byte alone, so it must keep a
                // half-read header and path between reads.
                QTest::qWait(2);
            }
        } else {
            peer.Send(request);
        }
        // Well inside the peer timeout: a bad header is refused without waiting for more.
        const std::optional<QByteArray> answer = peer.AwaitClose(CSingleInstance::kPeerTimeoutMs / 2);
        QVERIFY(answer.has_value());
        QCOMPARE(*answer, reply);
        // A null value expects no signal, an empty one expects a signal without a name.
        QCOMPARE(requests.size(), opened.isNull() ? 0 : 1);
        if (!opened.isNull())
            QCOMPARE(QStringToBytes(requests.at(0).at(0).toString()), opened.toStdString());
    }

    void stuckAndCrowdingPeersAreDroppedWithoutBlocking()
    {
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        // Measures the longest time between two ticks. The running program shares this thread, so
        // a read or write that blocked on a stuck peer would show up as a gap.
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        ticker.start(20);

        std::vector<std::unique_ptr<RawPeer>> stuck;
        // Fills every place, with the oldest peer at the front; the order matters for who is
        // dropped below.
        for (int i = 0; i < CSingleInstance::kMaxConnections; ++i) {
            stuck.push_back(std::make_unique<RawPeer>(m_socket));
            QVERIFY(stuck.back()->Connected());
        }
        // The header has five bytes. These three are the kind and the first two bytes of the
        // length.
        stuck.front()->Send(Frame('O', "/days/a.mwr").left(3)); // half a header, then nothing
        // Announces 20 bytes and sends 6, so the running program is left waiting for 14.
        stuck.back()->Send(Frame('O', 20, "/days/"));           // part of the path, then nothing
        QTest::qWait(50);
        // Past the cap the oldest peer makes room, unanswered, and a hand-over is still taken.
        RawPeer crowding(m_socket);
        QVERIFY(crowding.Connected());
        const std::optional<QByteArray> oldest =
            stuck.front()->AwaitClose(CSingleInstance::kPeerTimeoutMs / 2);
        QVERIFY2(oldest.has_value(), "the oldest peer was kept past the cap");
        // The empty answer shows that the connection was closed without even an 'N'.
        QCOMPARE(*oldest, QByteArray());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QVERIFY(FromLaterStart(
            [&] { return CSingleInstance(m_socket).HandOver(QStringLiteral("/days/b.mwr")); }));
        QCOMPARE(requests.size(), 1);
        // All this happened before any peer's time was up, so it was crowding and not the timeout
        // that dropped the oldest.
        QVERIFY(clock.elapsed() < CSingleInstance::kPeerTimeoutMs);
        QVERIFY(!crowding.AwaitClose(0).has_value());
        // Peer 0 made room for the crowding one and peer 1 may have made room for the hand-over,
        // so the check starts at 2.
        for (std::size_t i = 2; i < stuck.size(); ++i)
            QVERIFY(!stuck[i]->AwaitClose(0).has_value());

        // Takes the place the finished hand-over left, so nobody is pushed out and the peers below
        // go by their own timeout.
        stuck.push_back(std::make_unique<RawPeer>(m_socket));
        for (std::size_t i = 2; i < stuck.size(); ++i) {
            // The peers are awaited one after another, but their times run side by side, so later
            // ones are often closed already when their turn comes.
            const std::optional<QByteArray> dropped =
                stuck[i]->AwaitClose(2 * CSingleInstance::kPeerTimeoutMs);
            QVERIFY2(dropped.has_value(), "a silent peer was kept past its time");
            QCOMPARE(*dropped, QByteArray());
        }
        // Coarse timers may fire up to 5 % early.
        QVERIFY(clock.elapsed() >= CSingleInstance::kPeerTimeoutMs * 9 / 10);
        // The event loop ran on all the while.
        QVERIFY2(longestGap < CSingleInstance::kPeerTimeoutMs / 2, qPrintable(QString::number(longestGap)));
        // With the silent peers gone the places are free again, and the running program still
        // takes requests.
        QVERIFY(FromLaterStart(
            [&] { return CSingleInstance(m_socket).HandOver(QStringLiteral("/days/c.mwr")); }));
        QCOMPARE(requests.size(), 2);
    }

    // However many of them, idle peers of the same user neither refuse a hand-over nor make it
    // wait for their time to run out.
    void idlePeersNeverKeepAHandOverOut()
    {
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int i = 0; i < 199; ++i) {
            // Connecting turns the event loop when the backlog is full, so the peers can be lined
            // up in one go without a pause between them.
            idle.push_back(std::make_unique<RawPeer>(m_socket));
            QVERIFY(idle.back()->Connected());
        }
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(FromLaterStart(
            [&] { return CSingleInstance(m_socket).HandOver(QStringLiteral("/days/a.mwr")); }));
        // A hand-over that had to wait for an idle peer to time out would take at least about this
        // long.
        QVERIFY(clock.elapsed() < CSingleInstance::kPeerTimeoutMs);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("/days/a.mwr"));
    }

    void foldersOthersCanReachAreRefusedByBothEnds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a private folder") << QStringLiteral("link");
        QTest::newRow("open to the group") << QStringLiteral("group");
        QTest::newRow("open to everybody") << QStringLiteral("everybody");
        QTest::newRow("owned by another user") << QStringLiteral("owner");
    }

    // As another user could leave it in the temporary folder before the program first runs.
    void foldersOthersCanReachAreRefusedByBothEnds()
    {
        QFETCH(QString, kind);
        const bool otherUser = kind == QLatin1String("owner");
        // Only this row needs root, for chown and for the change of user; the others run for
        // everybody.
        if (otherUser && ::geteuid() != 0)
            QSKIP("Needs root to act as a second user");
        const QString folder = m_world + QStringLiteral("/mealwright-0");
        // The folder the socket really lies in. It differs from the folder the later start is
        // given only in the link row.
        QString real = folder;
        if (kind == QLatin1String("link")) {
            // The target is private and belongs to the right user, so the link itself is the one
            // thing left to object to.
            real = m_dir->path() + QStringLiteral("/private");
            QVERIFY(QDir().mkdir(real) && ::chmod(Native(real).constData(), 0700) == 0);
            QVERIFY(QFile::link(real, folder));
        } else {
            QVERIFY(QDir().mkdir(folder));
            // 0750 gives the group no right to write, and must be refused all the same. The owner
            // row uses a faultless 0700, so that only the owner is wrong.
            const mode_t mode = kind == QLatin1String("group")       ? 0750
                                : kind == QLatin1String("everybody") ? 0777
                                                                     : 0700;
            QVERIFY(::chmod(Native(folder).constData(), mode) == 0);
            if (otherUser)
                QVERIFY(::chown(Native(folder).constData(), kOtherUser, kOtherGroup) == 0);
        }

        // Except in the owner row the impostor runs as the same user, so the folder alone must be
        // the reason for the refusal.
        Impostor impostor(Native(real + QStringLiteral("/mealwright.socket")), otherUser);
        QVERIFY(impostor.Ready());
        const QString socket = folder + QStringLiteral("/mealwright.socket");
        // Has to be set before the call that warns. The test also fails if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Not handing over: the folder .*/mealwright-0 is not private")));
        QVERIFY(
            !FromLaterStart([&] { return CSingleInstance(socket).HandOver(QStringLiteral("/days/a.mwr")); }));
        // The refusal must come before anything is sent: the impostor has not learned even the
        // name.
        QCOMPARE(impostor.Received(), QByteArray());

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Not answering later starts: the folder .*/mealwright-0 is not private")));
        // A socket name that is still free, so Listen() cannot fail merely because the impostor's
        // socket is in the way.
        CSingleInstance running(folder + QStringLiteral("/other.socket"));
        QVERIFY(!running.Listen());
    }

    void aListenerOfAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("Needs root to act as a second user");
        // The socket is bound while still root, inside the private folder, which the second user
        // could not enter. Folder and socket file thus look right, and just the identity of the
        // listening process gives it away.
        Impostor impostor(Native(m_socket), true, true);
        QVERIFY(impostor.Ready());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Not handing over: the program listening on .* runs as another user$")));
        QVERIFY(!FromLaterStart(
            [&] { return CSingleInstance(m_socket).HandOver(QStringLiteral("/days/a.mwr")); }));
        QCOMPARE(impostor.Received(), QByteArray());
    }

    void aPeerOfAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("Needs root to act as a second user");
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        // Opened up by mistake: the peer check is all that is left.
        QVERIFY(::chmod(Native(m_runtime).constData(), 0711) == 0);
        QVERIFY(::chmod(Native(m_socket).constData(), 0666) == 0);
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            BecomeOtherUser();
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = AddressOf(Native(m_socket));
            // Status 1 marks a child that never got through, which would otherwise look just like
            // one that was refused in silence.
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
                ::_exit(1);
            const QByteArray request = Frame('O', "/days/a.mwr");
            (void)::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL);
            pollfd reading{fd, POLLIN, 0};
            char reply[16];
            const ssize_t n = ::poll(&reading, 1, 2000) > 0 ? ::recv(fd, reply, sizeof(reply), 0) : 0;
            (void)!::write(ends[1], reply, n > 0 ? static_cast<std::size_t>(n) : 0);
            ::_exit(0);
        }
        ::close(ends[1]);
        int status = -1;
        // Polls for the child without blocking, since the running program needs the event loop to
        // deal with its connection meanwhile.
        QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0); // it did reach the socket
        char reply[16];
        // The child has ended and this process has closed its write end, so the read returns at
        // once, with 0 if no reply came. A refusal by 'N' would give 1.
        const ssize_t n = ::read(ends[0], reply, sizeof(reply));
        ::close(ends[0]);
        QCOMPARE(n, ssize_t{0});
        QCOMPARE(requests.size(), 0);
    }

    void theDefaultSocketLiesInAPrivateFolder_data()
    {
        QTest::addColumn<QString>("runtime"); // relative to the test folder; null: unset
        QTest::addColumn<bool>("used");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("a private folder") << QStringLiteral("runtime") << true;
        QTest::newRow("a link to a private folder") << QStringLiteral("runtime-link") << false;
        QTest::newRow("open to others") << QStringLiteral("tmp") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << false;
        // The leading dot makes the test pass this value on as it stands instead of placing it
        // under the test folder.
        QTest::newRow("relative") << QStringLiteral("./runtime") << false;
    }

    void theDefaultSocketLiesInAPrivateFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        QVERIFY(QFile::link(m_runtime, m_dir->path() + QStringLiteral("/runtime-link")));
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // For the unset row this value is not used; the variable is removed instead.
        const QString value =
            runtime.startsWith(QLatin1Char('.')) ? runtime : m_dir->path() + QLatin1Char('/') + runtime;
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", Native(value));
        // The fallback is looked for in the temporary folder, so that is moved into the test
        // folder as well.
        qputenv("TMPDIR", Native(m_world));
        const QString path = CSingleInstance::DefaultSocketPath();
        CSingleInstance running;
        // With no mask at all, the 0700 checked below has to come from the code that makes the
        // folder. The mask belongs to the whole process and is put back at once.
        const mode_t mask = ::umask(0);
        const bool listening = running.Listen();
        ::umask(mask);
        // Restored before the first check, because a failed QCOMPARE leaves the function and the
        // next rows would inherit the changed variables.
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);

        const QString fallback = m_world + QStringLiteral("/mealwright-%1").arg(::geteuid());
        QCOMPARE(path, (used ? value : fallback) + QStringLiteral("/mealwright.socket"));
        QVERIFY(listening);
        struct stat info
        {
        };
        // lstat does not follow a link, so a link in place of the folder would fail the next
        // check.
        QVERIFY(::lstat(Native(QFileInfo(path).path()).constData(), &info) == 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 07777, mode_t{0700});
    }

    // The real program: a later start resolves its own relative name and hands it over.
    void aLaterStartHandsOverAndEnds()
    {
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QSignalSpy activations(&running, &CSingleInstance::activateRequested);
        // A folder other than the test's own working folder, which shows whose folder the relative
        // name is resolved in.
        const QString elsewhere = m_dir->path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(elsewhere));

        QProcess later;
        QCOMPARE(RunProgram(later, elsewhere, {QStringLiteral("sub/day.mwr")}), 0);
        // The exit code alone proves little, as RunProgram also makes a program that opens its own
        // window end with 0. The request is the evidence of a hand-over.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), elsewhere + QStringLiteral("/sub/day.mwr"));

        QProcess plain;
        QCOMPARE(RunProgram(plain, elsewhere, {QStringLiteral("-e")}), 0);
        // Without a file the later start just asks the running program to come forward, and the
        // count of open requests stays at 1.
        QCOMPARE(activations.size(), 1);
        QCOMPARE(requests.size(), 1);
    }

    // A later start asks which personal food file the running program reads before it hands over.
    void theRunningProgramSaysWhetherItReadsTheNamedFoodFile()
    {
        const QString foods = m_dir->path() + QStringLiteral("/foods.txt");
        const QString other = m_dir->path() + QStringLiteral("/other.txt");
        for (const QString& path : {foods, other}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString link = m_dir->path() + QStringLiteral("/link.txt");
        QVERIFY(QFile::link(foods, link));
        // Asked directly from this thread, as there is no running program for the event loop to
        // serve. No answer at all is not the same as the answer no.
        QCOMPARE(CSingleInstance(m_socket).UsesFoodFile(foods, 200), std::nullopt); // none runs
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        running.SetFoodFile(foods);
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QSignalSpy activations(&running, &CSingleInstance::activateRequested);
        const struct
        {
            QString file;
            bool same;
        } cases[] = {
            {foods, true},
            {link, true},
            {m_dir->path() + QStringLiteral("/./foods.txt"), true},
            {other, false},
            {m_dir->path() + QStringLiteral("/missing.txt"), false},
            {QStringLiteral("foods.txt"), false}, // from this process's folder: another file
        };
        for (const auto& c : cases) {
            std::optional<bool> answer;
            // Succeeds on any answer, so a lost answer fails here and a wrong one in the
            // comparison below. The join inside makes it sound to read answer afterwards.
            QVERIFY(FromLaterStart([&] {
                answer = CSingleInstance(m_socket).UsesFoodFile(c.file, 5000);
                return answer.has_value();
            }));
            QVERIFY2(*answer == c.same, qPrintable(c.file));
        }
        // Asking is free of side effects: it neither opens a day nor brings the window forward.
        QCOMPARE(requests.size(), 0);
        QCOMPARE(activations.size(), 0);
    }

    // The real program: a later start naming other personal foods opens nothing in the running
    // one and says why; naming the same file it hands over.
    void aLaterStartWithOtherPersonalFoodsSaysSoAndHandsNothingOver()
    {
        const QString foods = m_dir->path() + QStringLiteral("/foods.txt");
        for (const QString& path : {foods, m_dir->path() + QStringLiteral("/other.txt")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        running.SetFoodFile(foods);
        QSignalSpy requests(&running, &CSingleInstance::openRequested);

        QProcess other;
        // The relative name is resolved in the folder the program is started in, while the message
        // repeats it as it was typed.
        QCOMPARE(RunProgram(
                     other, m_dir->path(),
                     {QStringLiteral("--userfood"), QStringLiteral("other.txt"), QStringLiteral("day.mwr")}),
                 1);
        QCOMPARE(other.readAllStandardError(),
                 QByteArray("mealwright: other.txt: the running program keeps its own personal food file; "
                            "close it to use this one\n"));
        QCOMPARE(requests.size(), 0);

        QProcess same;
        // "foods.txt" leads to the file given to SetFoodFile as a full path, so the spelling must
        // not matter.
        QCOMPARE(RunProgram(
                     same, m_dir->path(),
                     {QStringLiteral("--userfood"), QStringLiteral("foods.txt"), QStringLiteral("day.mwr")}),
                 0);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), m_dir->path() + QStringLiteral("/day.mwr"));
    }

    // The later start takes the name's bytes from its command line, and the running program
    // opens the day they name.
    void aNameThatIsNotUtf8OpensItsDayInTheRunningProgram()
    {
        CSingleInstance running(m_socket);
        QVERIFY(running.Listen());
        CMainFrame frame;
        // The frame as context object ends the connection when it is destroyed, which happens
        // before running goes.
        connect(&running, &CSingleInstance::openRequested, &frame,
                [&frame](const QString& file) { frame.OpenDay(file); });
        const QString elsewhere = m_dir->path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(elsewhere));
        const std::string file = QStringToBytes(elsewhere) + "/caf\xe9 \xff.mwr";
        // The file has to exist under exactly these bytes, or the running program would have no
        // day to open.
        QVERIFY(SaveDayFile(CDay{}, file).ok());

        QProcess later;
        // QProcess would write the name as UTF-8; the shell passes the bytes as they are.
        const QStringList shell{QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" \"$(printf 'caf\\351 \\377.mwr')\""),
                                QStringLiteral(MW_GUI_BINARY)};
        // The binary is the shell's $0. printf turns octal 351 and 377 into the bytes E9 and FF,
        // and exec puts the program in the shell's place, so the exit code is its own.
        QCOMPARE(RunProgram(later, elsewhere, shell, QStringLiteral("/bin/sh")), 0);
        QTRY_COMPARE(frame.Documents().size(), 1);
        QCOMPARE(QStringToBytes(frame.ActiveDocument()->PathName()), file);
        // The title is for display, so each byte that cannot be decoded shows as U+FFFD, while the
        // path above keeps the real bytes.
        QCOMPARE(frame.ActiveDocument()->Title(), QStringLiteral("caf\uFFFD \uFFFD.mwr"));
    }

    void aLaterStartMeetingAnotherUsersProgramStartsOnItsOwn()
    {
        if (::geteuid() != 0)
            QSKIP("Needs root to act as a second user");
        Impostor impostor(Native(m_socket), true, true);
        QVERIFY(impostor.Ready());
        // The day must exist because the later start is to open it itself.
        QVERIFY(SaveDayFile(CDay{}, (m_dir->path() + QStringLiteral("/day.mwr")).toStdString()).ok());
        QProcess later;
        // It starts and, for this run, ends after its first paint.
        QCOMPARE(RunProgram(later, m_dir->path(), {QStringLiteral("day.mwr")}), 0);
        QCOMPARE(impostor.Received(), QByteArray());
        QVERIFY2(later.readAllStandardError().contains("runs as another user"), "no warning");
    }

private:
    // Starts a program against the test's own folders and returns its exit code, -1 if it did not
    // start or did not end within 30 seconds, or -2 if it crashed.
    int RunProgram(QProcess& process, const QString& folder, const QStringList& arguments,
                   const QString& program = QStringLiteral(MW_GUI_BINARY))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Leads the program to m_socket, where the test's running program or impostor listens.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        environment.insert(QStringLiteral("TMPDIR"), m_world);
        environment.insert(QStringLiteral("MEALWRIGHT_SETTINGS"),
                           m_dir->path() + QStringLiteral("/mealwright.INI"));
        // A start that hands nothing over would otherwise stay open until the 30 seconds are up.
        environment.insert(QStringLiteral("MEALWRIGHT_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        if (!process.waitForStarted() ||
            !QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    // Owns the whole tree on disk; the paths below all lie in it and are worthless once cleanup()
    // has removed it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_runtime;
    QString m_world;
    QString m_socket;
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
