#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One dice bar per settings folder: a second start hands over to the running one, which comes
// to the front, and ends. Programs with separate settings folders run side by side. A running
// copy that does not answer within a second (hung, or gone without cleaning up) is passed over.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    static constexpr int AnswerTimeoutMs = 1000;

    explicit SingleInstance(const QString& settingsFolder, QObject* parent = nullptr);

    // Asks a running copy to come to the front; true when it answered.
    bool handOverToRunning();
    // Takes the place of the running copy for later starts.
    bool listen();

    QString serverName() const { return serverName_; }

signals:
    void activationRequested();

private:
    void answerNextConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};
