#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

namespace mw::gui {

// One running program per user. A later start hands its command line to the running one over
// a Unix-domain socket in a folder only the user can reach: $XDG_RUNTIME_DIR when that is a
// real folder of the user's closed to everybody else, otherwise "mealwright-<uid>" in the
// temporary folder ($TMPDIR or /tmp), made with mode 0700. A folder that is a symbolic link,
// belongs to someone else or is open to the group or others is refused by both ends, and both
// ends refuse a peer that runs as another user (SO_PEERCRED). A later start that meets such a
// folder or listener does not hand over; it starts on its own as if nothing ran.
//
// Each connection carries one request and one reply:
//   request = kind (1 byte) | length (4 bytes, little-endian) | payload (length bytes)
//     'O'  open a day file; the payload is its absolute path, the raw bytes the file system
//          holds, 1 to kMaxPathBytes of them, starting with '/', no NUL
//     'N'  start a new day; no payload
//     'S'  only bring the program forward; no payload
//     'F'  ask whether the program reads this personal food file; the payload is an absolute
//          path as for 'O'. 'Y' when it is the program's own file (the same name, or the same
//          file under another name), 'N' when not
//   reply   = 'Y' taken, or 'N' refused (unknown kind, bad length, bad path)
// The running program reads a request in the background without ever blocking. It drops a
// peer that has not finished its request kPeerTimeoutMs after connecting, and reads no byte past
// the request. It keeps at most kMaxConnections open: a new one past them takes the place of the
// oldest, which is closed unanswered, so idle peers never keep out a later start, whose request
// arrives with its connection.
class CSingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSingleInstance)

public:
    // Longer paths cannot be opened by name anyway: four times the system's PATH_MAX.
    static constexpr qsizetype kMaxPathBytes = 4 * 4096;
    static constexpr int kMaxConnections = 16;
    // A later start sends its whole request at once; a peer that has not in this time is idle.
    static constexpr int kPeerTimeoutMs = 500;

    // socketPath empty: the per-user default.
    explicit CSingleInstance(const QString& socketPath = {}, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Sends the file (empty: start a new day) to a running program. A relative name is taken
    // from this process's current folder. False when none of this user answers and takes it,
    // and for a name that cannot be sent (a NUL in it, longer than kMaxPathBytes).
    [[nodiscard]] bool HandOver(const QString& file, int timeoutMs = 1000) const;
    // Brings a running program to the front without opening anything.
    [[nodiscard]] bool Activate(int timeoutMs = 1000) const;
    // Whether the running program reads the personal food file named file (relative names are
    // taken from this process's folder); nullopt when none of this user answers. A program that
    // does not know the question says no.
    [[nodiscard]] std::optional<bool> UsesFoodFile(const QString& file, int timeoutMs = 1000) const;
    // The personal food file this program reads, for a later start that asks.
    void SetFoodFile(const QString& file);
    // Starts answering later starts; false when the socket cannot be set up or its folder is
    // not private.
    [[nodiscard]] bool Listen();
    [[nodiscard]] QString SocketPath() const { return m_path; }

    [[nodiscard]] static QString DefaultSocketPath();

Q_SIGNALS:
    // A later start asked to open this file (empty: a new day).
    void openRequested(const QString& file);
    // A later start asked only to see the running program.
    void activateRequested();

private:
    class Connection;
    // The reply, or nullopt when nobody of this user answered.
    [[nodiscard]] std::optional<char> Ask(char kind, const QByteArray& payload, int timeoutMs) const;
    [[nodiscard]] bool Send(char kind, const QByteArray& payload, int timeoutMs) const;
    void Accept();
    void Finish(Connection* connection);

    QString m_path;
    QByteArray m_foodFile; // absolute, as the file system spells it
    int m_listenFd = -1;
    // The open connections, oldest first.
    std::vector<Connection*> m_open;
    std::unique_ptr<QObject> m_notifier;
};

} // namespace mw::gui
