/*
 * Lets a later start talk to the program already running for the same user over a Unix-domain
 * socket, with both ends in one class. On the asking side the public calls build a request and go
 * through Ask, which connects, checks the listener's user, writes, and waits for one reply byte
 * under a single deadline. On the answering side Listen claims the socket, Accept takes in peers
 * from the event loop, and a Connection for each collects the request until Finish replies and
 * emits a signal. The two sides share only the socket path and the wire format, so a change to the
 * header must reach both.
 */
#include "gui/platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

constexpr char kOpen = 'O';
constexpr char kNewDay = 'N';
constexpr char kShow = 'S';
constexpr char kFoodFile = 'F';
constexpr char kTaken = 'Y';
// The same byte as kNewDay without a clash: one travels only in requests, the other only in
// replies.
constexpr char kRefused = 'N';
// One byte of kind and four of length, which come before the payload.
constexpr qsizetype kHeaderBytes = 5;
// How long a full backlog may keep a later start waiting between attempts to connect.
constexpr int kConnectRetryMs = 20;

bool FillAddress(const QString& path, sockaddr_un& address)
{
    // A name that fills sun_path completely is refused too: the zeroed array must keep at least
    // one NUL after the copied bytes, since address.sun_path is later passed to unlink and chmod
    // as a C string.
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || native.contains('\0') ||
        native.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

// A real folder (not a link to one) of this user that nobody else may enter or change; what
// lies in it cannot be replaced by another user.
bool IsPrivateFolder(const QByteArray& folder)
{
    struct stat info
    {
    };
    // lstat looks at the name itself, so a link to a private folder fails S_ISDIR. The mask keeps
    // the group's and others' bits: 0700 leaves 0 and passes, 0750 leaves 0050 and is refused.
    return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 0077) == 0;
}

// The folder part of the socket's name: "/run/x/a.socket" gives "/run/x", "/a.socket" gives "/",
// and a bare "a.socket" gives ".", the current folder.
QByteArray FolderOf(const QString& socketPath)
{
    const QByteArray native = QFile::encodeName(socketPath);
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : native.left(slash);
}

bool PeerIsSameUser(int fd)
{
    // The kernel fills in these credentials, so the peer has no say in them. Works from either end
    // of a connection.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer))
        return false;
    return peer.uid == ::geteuid();
}

// Waits for fd to become ready for events; false on timeout or error.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd p{fd, events, 0};
    int r;
    // The time left is worked out again on each round, so a string of signals cannot stretch the
    // wait. Once the deadline has passed it is 0, and poll merely looks once.
    do
        r = poll(&p, 1, static_cast<int>(deadline.remainingTime()));
    while (r < 0 && errno == EINTR);
    // A hang-up or error reported without the wanted event counts as not ready.
    return r > 0 && (p.revents & events) != 0;
}

// Sends the whole of bytes, in as many pieces as the socket takes. MSG_NOSIGNAL turns a peer that
// has closed into an ordinary error here; without it SIGPIPE would by default end the program.
bool WriteAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, deadline))
            return false;
        const ssize_t n =
            ::send(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0) {
            // A full buffer is no failure: the loop goes back to WaitFor, which ends it once the
            // deadline passes.
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Connects without ever blocking past the deadline: a running program that is busy leaves
// its backlog full, and a later start must not hang on it.
bool ConnectBy(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // On a non-blocking Unix socket EAGAIN means the backlog is full, and no connection is
        // under way that poll could wait for, hence the sleep and the new attempt. Other errors,
        // such as no socket at that name or nobody listening, end the loop at once.
        if (errno != EAGAIN || deadline.hasExpired())
            return false;
        QThread::msleep(kConnectRetryMs);
    }
}

// Whether a program listens on the socket at address.
bool IsAnswered(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    // A full backlog still proves a listener. The result is settled before close, which could
    // change errno. A running program sees the probe as a peer that leaves without a request, and
    // sends it no reply.
    const bool answered =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 ||
        errno == EAGAIN;
    ::close(probe);
    return answered;
}

// The name as the file system spells it, made absolute against this process's folder; links
// stay as they are. Empty when it cannot be sent.
QByteArray AbsoluteName(const QString& file)
{
    // QStringToBytes rather than QFile::encodeName: it turns the escapes of a name that is not
    // UTF-8 back into the bytes on disk.
    QByteArray name = QByteArray::fromStdString(QStringToBytes(file));
    if (name.contains('\0'))
        return {};
    if (!name.startsWith('/')) {
        std::vector<char> folder(4096);
        // The buffer doubles while the folder's name does not fit: 4096, 8192, 16384, then 32768
        // bytes, after which the name is given up as too long to send.
        while (::getcwd(folder.data(), folder.size()) == nullptr) {
            if (errno != ERANGE || folder.size() > static_cast<std::size_t>(CSingleInstance::kMaxPathBytes))
                return {};
            folder.resize(folder.size() * 2);
        }
        QByteArray prefix(folder.data());
        // Only the root folder already ends in a slash; the test makes "a" there "/a" and not
        // "//a".
        if (!prefix.endsWith('/'))
            prefix.append('/');
        name.prepend(prefix);
    }
    return name.size() <= CSingleInstance::kMaxPathBytes ? name : QByteArray();
}

// The same file: the same name, or the same file behind another name or a link.
bool IsSameFile(const QByteArray& a, const QByteArray& b)
{
    // Equal names match without touching the disk, so a file that does not exist yet still matches
    // itself.
    if (a == b)
        return true;
    struct stat first
    {
    };
    struct stat second
    {
    };
    // stat follows links. The device must match as well, because inode numbers are unique only
    // within one file system.
    return ::stat(a.constData(), &first) == 0 && ::stat(b.constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Reads the little-endian length from bytes 1 to 4, highest byte first: 2C 01 00 00 gives 0x012C,
// 300. The header must be complete. The cast to quint8 keeps a byte of 0x80 or more from being
// sign-extended over the higher bits.
quint32 LengthAt(const QByteArray& header)
{
    quint32 length = 0;
    for (int i = 4; i >= 1; --i)
        length = (length << 8) | static_cast<quint8>(header.at(i));
    return length;
}

} // namespace

// One accepted peer, read without blocking, and never past its request, until the request is
// complete, found bad, or the peer has had its time.
class CSingleInstance::Connection final : public QObject
{
public:
    enum class State
    {
        // Reading is the only state that can change by receiving. Complete and Bad both get a
        // reply; Gone (closed, failed or out of time) gets none.
        Reading,
        Complete,
        Bad,
        Gone
    };

    Connection(int fd, CSingleInstance* owner)
        : QObject(owner), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, owner] {
            if (ReadSome() != State::Reading)
                owner->Finish(this);
        });
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this, owner] {
            m_state = State::Gone;
            owner->Finish(this);
        });
        // Started once and not restarted by arriving bytes, so a peer that trickles its request
        // gains no extra time.
        m_deadline.start(kPeerTimeoutMs);
    }
    // The connection owns its descriptor from construction on, and it stays open until here so
    // that Finish can still reply on it.
    ~Connection() override { ::close(m_fd); }
    Q_DISABLE_COPY_MOVE(Connection)

    State ReadSome()
    {
        while (m_state == State::Reading) {
            char buffer[4096];
            // Asks for no more than the request still lacks. A payload of 5000 bytes comes in as
            // 5, 4096 and 904 at best, and whatever the peer sends after it stays unread.
            const qsizetype wanted = std::min<qsizetype>(Needed(), sizeof(buffer));
            const ssize_t n = ::recv(m_fd, buffer, static_cast<std::size_t>(wanted), MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            // Nothing more for now: the state stays Reading, and the notifier calls again when
            // bytes arrive.
            if (n < 0 && errno == EAGAIN)
                break;
            if (n <= 0) {
                m_state = State::Gone;
                break;
            }
            m_request.append(buffer, n);
            Check();
        }
        return m_state;
    }

    [[nodiscard]] State Current() const { return m_state; }
    // Needs at least one byte received, which Complete and Bad guarantee; a connection that is
    // Gone may have none.
    [[nodiscard]] char Kind() const { return m_request.at(0); }
    [[nodiscard]] QByteArray Payload() const { return m_request.mid(kHeaderBytes); }
    [[nodiscard]] int Fd() const { return m_fd; }
    // Keeps the notifier and the timer from calling Finish a second time while the object waits to
    // be deleted.
    void Stop()
    {
        m_notifier.setEnabled(false);
        m_deadline.stop();
    }

private:
    // First the rest of the header, then the rest of the payload. The length can be relied on here
    // because Check has moved an oversized one out of Reading.
    [[nodiscard]] qsizetype Needed() const
    {
        if (m_request.size() < kHeaderBytes)
            return kHeaderBytes - m_request.size();
        return kHeaderBytes + static_cast<qsizetype>(LengthAt(m_request)) - m_request.size();
    }

    // Judges the header as soon as it is in, so that a bad length is refused before its bytes.
    void Check()
    {
        if (m_request.size() < kHeaderBytes)
            return;
        const quint32 length = LengthAt(m_request);
        const char kind = m_request.at(0);
        const bool fits = kind == kOpen || kind == kFoodFile
                              ? length >= 1 && length <= kMaxPathBytes
                              : (kind == kNewDay || kind == kShow) && length == 0;
        // A kind without payload is complete with its header, as Needed is then 0; with a length
        // of 300 it is 300, and reading goes on.
        if (!fits)
            m_state = State::Bad;
        else if (Needed() == 0)
            m_state = State::Complete;
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    // Header and payload as received, at most 5 + 16384 bytes.
    QByteArray m_request;
    State m_state = State::Reading;
};

CSingleInstance::CSingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath.isEmpty() ? DefaultSocketPath() : socketPath)
{
}

CSingleInstance::~CSingleInstance()
{
    // Only an object whose Listen succeeded removes the socket; one that merely asked would
    // otherwise delete the running program's.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

QString CSingleInstance::DefaultSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Both starts work this out from their own environment and meet only if they get the same
    // result. The user's number keeps users apart in the shared temporary folder, as in
    // /tmp/mealwright-1000.
    const QString dir = runtime.startsWith(QLatin1Char('/')) && IsPrivateFolder(QFile::encodeName(runtime))
                            ? runtime
                            : QDir::tempPath() + QStringLiteral("/mealwright-%1").arg(::geteuid());
    return dir + QStringLiteral("/mealwright.socket");
}

bool CSingleInstance::HandOver(const QString& file, int timeoutMs) const
{
    if (file.isEmpty())
        return Send(kNewDay, {}, timeoutMs);
    const QByteArray name = AbsoluteName(file);
    return !name.isEmpty() && Send(kOpen, name, timeoutMs);
}

bool CSingleInstance::Activate(int timeoutMs) const
{
    return Send(kShow, {}, timeoutMs);
}

std::optional<bool> CSingleInstance::UsesFoodFile(const QString& file, int timeoutMs) const
{
    const QByteArray name = AbsoluteName(file);
    // A name that cannot be sent is answered "no" without asking; nullopt is kept for getting no
    // reply.
    if (name.isEmpty())
        return false;
    const std::optional<char> reply = Ask(kFoodFile, name, timeoutMs);
    if (!reply)
        return std::nullopt;
    return *reply == kTaken;
}

void CSingleInstance::SetFoodFile(const QString& file)
{
    // A relative name is fixed to the folder current at this call, so a later change of folder
    // does not alter it. A name that cannot be sent is stored as empty, and Finish then answers
    // every such question with a refusal.
    m_foodFile = AbsoluteName(file);
}

bool CSingleInstance::Send(char kind, const QByteArray& payload, int timeoutMs) const
{
    // An empty optional never equals kTaken, so no answer and a refusal both come out as false.
    return Ask(kind, payload, timeoutMs) == kTaken;
}

std::optional<char> CSingleInstance::Ask(char kind, const QByteArray& payload, int timeoutMs) const
{
    sockaddr_un address{};
    if (!FillAddress(m_path, address))
        return std::nullopt;
    const QByteArray folder = FolderOf(m_path);
    struct stat info
    {
    };
    if (::lstat(folder.constData(), &info) != 0)
        return std::nullopt; // nothing was ever set up here: no program runs
    if (!IsPrivateFolder(folder)) {
        qWarning("Not handing over: the folder %s is not private to this user", folder.constData());
        return std::nullopt;
    }

    // One deadline for connecting, writing and waiting: if connecting takes 300 of 1000 ms, 700
    // are left for the rest.
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    bool ok = ConnectBy(fd, address, deadline);
    // Checked before a byte is written, so another user's program never learns the path.
    if (ok && !PeerIsSameUser(fd)) {
        qWarning("Not handing over: the program listening on %s runs as another user", address.sun_path);
        ok = false;
    }
    if (ok) {
        QByteArray request(1, kind);
        const auto length = static_cast<quint32>(payload.size());
        // Lowest byte first, as LengthAt expects: 300 goes out as 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            request.append(static_cast<char>((length >> shift) & 0xFF));
        request.append(payload);
        ok = WriteAll(fd, request, deadline) && WaitFor(fd, POLLIN, deadline);
    }
    char reply = 0;
    // A peer that closes without replying also makes the socket readable; recv then returns 0,
    // which counts as no answer.
    ok = ok && ::recv(fd, &reply, 1, MSG_DONTWAIT) == 1;
    ::close(fd);
    return ok ? std::optional<char>(reply) : std::nullopt;
}

bool CSingleInstance::Listen()
{
    sockaddr_un address{};
    if (!FillAddress(m_path, address))
        return false;
    // Made private from the start; one that exists already must be private too.
    const QByteArray folder = FolderOf(m_path);
    // Makes the last folder only; its parent must exist. A folder already there is no error at
    // this point, as the check below judges it.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!IsPrivateFolder(folder)) {
        qWarning("Not answering later starts: the folder %s is not private to this user", folder.constData());
        return false;
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A socket left behind by a program that ended without cleaning up: nobody answers on it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // The order matters: the name is removed only after it proved taken and nobody answered on
        // it. Removing it earlier would cut a running program off from later starts.
        if (errno != EADDRINUSE || IsAnswered(address) || ::unlink(address.sun_path) != 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return false;
        }
    }
    ::chmod(address.sun_path, 0600);
    // A deep backlog: a crowd of peers waiting to be accepted must not turn a later start away.
    if (::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    // Set only now that everything has succeeded, since the destructor takes it as leave to remove
    // the socket.
    m_listenFd = fd;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &CSingleInstance::Accept);
    m_notifier = std::move(notifier);
    return true;
}

void CSingleInstance::Accept()
{
    // Takes every waiting peer in one go; the listening socket does not block, so EAGAIN ends the
    // loop.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN) {
                // Out of descriptors: the pending peer would wake the loop again at once.
                auto* notifier = static_cast<QSocketNotifier*>(m_notifier.get());
                notifier->setEnabled(false);
                // With the notifier as context the call is dropped if the notifier is destroyed
                // within the 100 ms, so the captured pointer is not used after that.
                QTimer::singleShot(100, notifier, [notifier] { notifier->setEnabled(true); });
            }
            return;
        }
        if (!PeerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        // With 16 open, the oldest goes before the new one is added, and the count stays at 16.
        if (std::ssize(m_open) >= kMaxConnections) {
            // Not from within the oldest's own handlers, so it may go at once, descriptor and all.
            Connection* oldest = m_open.front();
            m_open.erase(m_open.begin());
            delete oldest;
        }
        auto* connection = new Connection(fd, this);
        m_open.push_back(connection);
        // The request may have arrived already; reading now serves it without another turn of the
        // event loop.
        if (connection->ReadSome() != Connection::State::Reading)
            Finish(connection);
    }
}

void CSingleInstance::Finish(Connection* connection)
{
    connection->Stop();
    std::erase(m_open, connection);
    // Not deleted directly: the call may come from the connection's own notifier or timer, and the
    // code below still uses the object.
    connection->deleteLater();
    if (connection->Current() == Connection::State::Gone)
        return;

    const QByteArray payload = connection->Payload();
    const bool named = connection->Kind() == kOpen || connection->Kind() == kFoodFile;
    // Check has judged only kind and length, so the path itself is judged here: one that is
    // relative or holds a NUL is refused, as is a Bad request.
    bool taken = connection->Current() == Connection::State::Complete &&
                 (!named || (payload.startsWith('/') && !payload.contains('\0')));
    // A question, answered and done with.
    const bool question = connection->Kind() == kFoodFile;
    if (taken && question)
        taken = !m_foodFile.isEmpty() && IsSameFile(payload, m_foodFile);
    // The reply goes out before a signal is emitted, so the peer does not wait for the slots to
    // run. 'Y' therefore means the request was accepted, not that the file was opened.
    const char reply = taken ? kTaken : kRefused;
    (void)::send(connection->Fd(), &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (!taken || question)
        return;
    // 'S' only brings the program forward. 'O' passes the path on, with bytes that are not UTF-8
    // kept as escapes, and 'N' passes an empty string.
    if (connection->Kind() == kShow)
        Q_EMIT activateRequested();
    else
        Q_EMIT openRequested(connection->Kind() == kOpen
                                 ? BytesToQString(std::string_view(payload.constData(),
                                                                   static_cast<std::size_t>(payload.size())))
                                 : QString());
}

} // namespace mw::gui
