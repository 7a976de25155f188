/*
 * Lets a later start of the program pass a one-line request to the running one over a Unix-domain
 * socket. The sending side connects, writes "show", "new" or "open " with a path, and waits for
 * "ok". The listening side needs a successful Listen and then works from the Qt event loop: Accept
 * wraps each peer in a Connection, which gathers bytes until ReadSome reports an end, and Finish
 * replies and emits the matching signal. Both sides derive the socket address from the same
 * m_path.
 */
#include "gui/app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

namespace mw::gui {
namespace {

constexpr qsizetype kMaxMessage = 8192;

bool FillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray native = QFile::encodeName(path);
    // The >= keeps one byte for the terminating zero left by memset, because sun_path is also
    // passed to unlink and chmod as a C string.
    if (native.isEmpty() || native.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

// The user id comes from the kernel, not from anything the peer sends, so a peer cannot claim
// another one.
bool PeerIsSameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid();
}

// Waits for fd to become ready for events; false on timeout or error.
bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int r;
    do
        r = poll(&p, 1, timeoutMs);
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & events) != 0;
}

// The timeout applies to each wait for buffer space, not to the whole write.
bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, timeoutMs))
            return false;
        // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE would end the
        // program by default.
        const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Whether a program listens on the socket at address.
bool IsAnswered(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return answered;
}

} // namespace

// One accepted peer, read without blocking until its line is complete.
class CSingleInstance::Connection final : public QObject
{
public:
    // Takes over fd and closes it on destruction. The owner is also the QObject parent, so it
    // outlives the connection and deletes those still waiting.
    Connection(int fd, CSingleInstance* owner) : QObject(owner), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, owner] {
            if (ReadSome())
                owner->Finish(this);
        });
    }
    ~Connection() override { ::close(m_fd); }
    Q_DISABLE_COPY_MOVE(Connection)

    // True once the line is in, or the peer went away or sent too much.
    bool ReadSome()
    {
        char buffer[1024];
        const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        // EAGAIN and EINTR mean only that nothing was read this time; other errors end the
        // connection.
        if (n < 0)
            return errno != EAGAIN && errno != EINTR;
        if (n == 0)
            return true;
        m_line.append(buffer, n);
        // A peer that never sends a newline is cut off here. Reads add at most 1024 bytes to a
        // line of at most 8192, so no more than 9216 are ever held.
        return m_line.contains('\n') || m_line.size() > kMaxMessage;
    }

    [[nodiscard]] int Fd() const { return m_fd; }
    [[nodiscard]] QByteArray Line() const { return m_line.left(m_line.indexOf('\n')).trimmed(); }
    // Tells a usable request from the other ends ReadSome reports: a peer that closed early or an
    // oversized message gets "error".
    [[nodiscard]] bool Complete() const { return m_line.contains('\n') && m_line.size() <= kMaxMessage; }
    void Stop() { m_notifier.setEnabled(false); }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_line;
};

CSingleInstance::CSingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath.isEmpty() ? DefaultSocketPath() : socketPath)
{
}

CSingleInstance::~CSingleInstance()
{
    // The descriptor is set only when Listen succeeds, so an object that merely sent a request
    // leaves the running program's socket in place.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

QString CSingleInstance::DefaultSocketPath()
{
    // The runtime directory belongs to the user alone; without one, a private folder in /tmp.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QStringLiteral("/tmp/mealwright-%1").arg(getuid());
    return dir + QStringLiteral("/mealwright.socket");
}

bool CSingleInstance::HandOver(const QString& file, int timeoutMs) const
{
    // The path is made absolute here because the running program may have another working
    // directory.
    const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    return Send(absolute.isEmpty() ? QByteArrayLiteral("new") : "open " + absolute.toUtf8(), timeoutMs);
}

bool CSingleInstance::Activate(int timeoutMs) const
{
    return Send(QByteArrayLiteral("show"), timeoutMs);
}

bool CSingleInstance::Send(const QByteArray& request, int timeoutMs) const
{
    sockaddr_un address{};
    if (!FillAddress(m_path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (ok) {
        // Connecting proves little, since the kernel queues connections before the program accepts
        // them; only the reply shows that the request was taken.
        ok = WriteAll(fd, request + '\n', timeoutMs) && WaitFor(fd, POLLIN, timeoutMs);
        if (ok) {
            char reply[16] = {};
            ok = ::recv(fd, reply, sizeof(reply) - 1, 0) >= 2 && std::strncmp(reply, "ok", 2) == 0;
        }
    }
    ::close(fd);
    return ok;
}

bool CSingleInstance::Listen()
{
    sockaddr_un address{};
    if (!FillAddress(m_path, address))
        return false;
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QFileInfo(dir).isDir()) {
        // Only the last folder is created; its parent must exist.
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0)
            return false;
    }
    // The folder must be the user's own and closed to others, or another user could stand in.
    struct stat info{};
    // Mode 0700 passes; 0755 leaves 055 after the mask and is refused.
    if (::stat(QFile::encodeName(dir).constData(), &info) != 0 || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0)
        return false;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A socket left behind by a program that ended without cleaning up: nobody answers on it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // The order matters: the file is removed only if the address is in use and nobody answers,
        // and then bind is tried once more. A running program's socket is left alone and Listen
        // fails.
        if (errno != EADDRINUSE || IsAnswered(address) || ::unlink(address.sun_path) != 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return false;
        }
    }
    ::chmod(address.sun_path, 0600);
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &CSingleInstance::Accept);
    m_notifier = std::move(notifier);
    return true;
}

void CSingleInstance::Accept()
{
    // One activation may stand for several waiting peers, so the loop accepts until the
    // non-blocking call fails.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!PeerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* connection = new Connection(fd, this);
        // The request may have arrived already; if not, the notifier continues the reading.
        if (connection->ReadSome())
            Finish(connection);
    }
}

void CSingleInstance::Finish(Connection* connection)
{
    // Without this, more input could finish the same connection again before it is deleted.
    connection->Stop();
    QString file;
    bool known = false;
    bool activate = false;
    if (connection->Complete()) {
        const QByteArray line = connection->Line();
        if (line == "show") {
            known = activate = true;
        } else if (line == "new") {
            known = true;
        } else if (line.startsWith("open ")) {
            known = true;
            // Skips the five bytes of "open ", so "open /a/b.mwr" gives "/a/b.mwr".
            file = QString::fromUtf8(line.mid(5));
        }
    }
    (void)WriteAll(connection->Fd(), known ? QByteArrayLiteral("ok\n") : QByteArrayLiteral("error\n"), 200);
    // Deletion is deferred because this may run inside the connection's own notifier signal. The
    // reply is sent before the signals below, so a slow slot does not keep the sender waiting.
    connection->deleteLater();
    if (activate)
        Q_EMIT activateRequested();
    else if (known)
        Q_EMIT openRequested(file);
}

} // namespace mw::gui
