#include "gui/app/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace mw::gui {
namespace {

constexpr qint64 kMaxMessage = 8192;

bool PeerIsSameUser(const QLocalSocket* socket)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid();
}

} // namespace

CSingleInstance::CSingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), m_name(serverName.isEmpty() ? DefaultServerName() : serverName)
{
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultServerName()
{
    // The runtime directory belongs to the user alone; without one, a name that carries the uid.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/mealwright.socket");
    return QStringLiteral("mealwright-%1").arg(getuid());
}

bool CSingleInstance::HandOver(const QString& file, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    const QByteArray message = (absolute.isEmpty() ? QByteArrayLiteral("new") : "open " + absolute.toUtf8()) + '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The reply tells that the running program took the request.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.readAll().startsWith("ok");
}

bool CSingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by a program that ended without cleaning up.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::Accept);
    return true;
}

void CSingleInstance::Accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void CSingleInstance::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > kMaxMessage) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(kMaxMessage).trimmed();
    if (line == "new") {
        socket->write("ok\n");
        Q_EMIT openRequested(QString());
    } else if (line.startsWith("open ")) {
        socket->write("ok\n");
        Q_EMIT openRequested(QString::fromUtf8(line.mid(5)));
    } else {
        socket->write("error\n");
    }
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace mw::gui
