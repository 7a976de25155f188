#pragma once

#include <memory>

#include <QObject>
#include <QString>

namespace mw::gui {

// One running program per user. A later start hands its command line to the running one
// over a Unix-domain socket in the user's runtime directory, which only that user can reach;
// the running program also checks that each peer runs as the same user.
class CSingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSingleInstance)

public:
    // socketPath empty: the per-user default.
    explicit CSingleInstance(const QString& socketPath = {}, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Sends the file (empty: start a new day) to a running program. False when none answers.
    [[nodiscard]] bool HandOver(const QString& file, int timeoutMs = 1000) const;
    // Brings a running program to the front without opening anything.
    [[nodiscard]] bool Activate(int timeoutMs = 1000) const;
    // Starts answering later starts; false when the socket cannot be set up.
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
    [[nodiscard]] bool Send(const QByteArray& request, int timeoutMs) const;
    void Accept();
    void Finish(Connection* connection);

    QString m_path;
    int m_listenFd = -1;
    std::unique_ptr<QObject> m_notifier;
};

} // namespace mw::gui
