#include "platform/SingleInstance.h"

#include "persistence/FileKind.h"
#include "platform/ActivationSocket.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& storeFile, QObject* parent) : QObject(parent)
{
    // The store's real file, found through every link and linked folder, names the instance.
    const FileKind::Followed followed = FileKind::followLinks(storeFile);
    const QFileInfo store(followed.problem.isEmpty() ? followed.path : storeFile);
    QDir().mkpath(store.absolutePath());
    QString folder = QFileInfo(store.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = store.absolutePath();
    const QString key = folder + QLatin1Char('/') + store.fileName();
    lockFileName_ = key + QStringLiteral(".instance.lock");

    const RuntimeFolder::Found runtime = RuntimeFolder::find();
    runtimeNotice_ = runtime.notice;
    if (!runtime.path.isEmpty()) {
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
        serverName_ = runtime.path + QStringLiteral("/tavix-dice-") + hash;
    }
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    lock_ = std::make_unique<QLockFile>(lockFileName_);
    // Only a lock whose process is gone is stale: a copy that is merely slow or stopped keeps
    // the store however long it takes.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        addNotice(runtimeNotice_);
        serve();
        return Claim::Claimed;
    }

    const bool held = lock_->error() == QLockFile::LockFailedError;
    const QString problem = askRunningCopy(held);
    if (problem.isEmpty())
        return Claim::HandedOver;
    if (held) {
        qint64 pid = 0;
        QString host;
        QString application;
        lock_->getLockInfo(&pid, &host, &application);
        const QString owner = host.isEmpty() || host == QSysInfo::machineHostName()
                                  ? QStringLiteral("process %1").arg(pid)
                                  : QStringLiteral("process %1 on %2").arg(pid).arg(host);
        const QString folderNotice =
            runtimeNotice_.isEmpty() ? QString() : QLatin1Char(' ') + runtimeNotice_;
        notice_ = QStringLiteral("Tavix Dice is already running with these settings (%1), but "
                                 "%2.%3\n\nThis start ends, so that two copies never save over "
                                 "each other's settings. If the running copy stays stuck, end it "
                                 "and start Tavix Dice again.")
                      .arg(owner, problem, folderNotice);
        return Claim::Refused;
    }
    // The lock cannot be made where the store lives (a read-only folder, say), so nothing can
    // be saved there either: the socket alone keeps a second start away while this one answers.
    const QByteArray folder = QFile::encodeName(QFileInfo(lockFileName_).absolutePath());
    const QString why = ::access(folder.constData(), W_OK | X_OK) != 0
                            ? qt_error_string(errno)
                            : QStringLiteral("unknown error");
    addNotice(runtimeNotice_);
    addNotice(QStringLiteral("The lock file \"%1\" cannot be made (%2): another start is kept "
                             "away only while this one answers.")
                  .arg(lockFileName_, why));
    serve();
    return Claim::Claimed;
}

// Empty when the running copy comes to the front; otherwise why it could not be asked. A copy
// that holds the lock is given the moment it may need to serve its socket.
QString SingleInstance::askRunningCopy(bool held)
{
    if (serverName_.isEmpty())
        return QStringLiteral("this start cannot reach it");
    const ActivationSocket::Asked asked = ActivationSocket::ask(serverName_, held);
    return asked.activated ? QString() : asked.problem;
}

void SingleInstance::serve()
{
    if (serverName_.isEmpty())
        return;
    server_ = std::make_unique<ActivationServer>();
    connect(server_.get(), &ActivationServer::activationRequested, this,
            &SingleInstance::activationRequested);
    const QString problem = server_->listen(serverName_);
    if (!problem.isEmpty())
        addNotice(QStringLiteral("A second start cannot bring this bar to the front: the socket "
                                 "\"%1\" cannot be served (%2).")
                      .arg(serverName_, problem));
}

void SingleInstance::addNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    notice_ = notice_.isEmpty() ? text : notice_ + QLatin1Char(' ') + text;
}
