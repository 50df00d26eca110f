#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class ActivationServer;

// One dice bar per settings store, whatever the running one is doing: a start claims the store
// with a lock file beside it before anything is read, and a start that finds the store claimed
// by a live process never runs on it. It asks the running bar to come to the front and ends;
// when that bar cannot be asked (it is stuck, or its socket is not this user's), the user is
// told why. The lock of a process that is gone is taken over. Stores reached through links are
// one store: the lock and the socket follow the links to the real file.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Claimed,    // this start runs on the store
        HandedOver, // the running bar comes to the front; this start ends
        Refused,    // the store is in use and the running bar could not be asked; see notice()
    };

    explicit SingleInstance(const QString& storeFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // For the user: why the start was refused, or what weakens a claim that held.
    QString notice() const { return notice_; }

    // Whether the claim holds the store's lock, so that no other copy can be saving to it.
    bool holdsLock() const { return lock_ && lock_->isLocked(); }

    QString lockFileName() const { return lockFileName_; }
    QString serverName() const { return serverName_; }

signals:
    void activationRequested();

private:
    QString askRunningCopy(bool held);
    void serve();
    void addNotice(const QString& text);

    QString lockFileName_;
    QString runtimeNotice_;
    QString serverName_;
    QString notice_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<ActivationServer> server_;
};
