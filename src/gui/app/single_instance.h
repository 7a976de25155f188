#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace mw::gui {

// One running program per user. A later start hands its command line to the running one
// over a local socket in the user's runtime directory, which only that user can reach; the
// server also checks that each peer runs as the same user.
class CSingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSingleInstance)

public:
    // serverName empty: the per-user default.
    explicit CSingleInstance(const QString& serverName = {}, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Sends the file (empty: start a new day) to a running program. False when none answers.
    [[nodiscard]] bool HandOver(const QString& file, int timeoutMs = 1000) const;
    // Starts answering later starts; false when the socket cannot be set up.
    [[nodiscard]] bool Listen();
    [[nodiscard]] QString ServerName() const { return m_name; }

    [[nodiscard]] static QString DefaultServerName();

Q_SIGNALS:
    // A later start asked to open this file (empty: a new day).
    void openRequested(const QString& file);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace mw::gui
