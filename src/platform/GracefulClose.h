#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Closes a window as Exit does when the process is asked to end (SIGTERM, SIGINT, SIGHUP) or
// the application quits, so that its close handling runs and nothing is lost. Open modal
// dialogs are cancelled first, so that the code waiting on them finishes before the window goes.
// A signal the process was started ignoring stays ignored. The session manager's request to
// commit data asks for a save and leaves the window open: it comes at checkpoints too.
// One instance at a time: it owns the process's handlers of those signals while it lives.
class GracefulClose final : public QObject {
    Q_OBJECT

public:
    explicit GracefulClose(QWidget& window, QObject* parent = nullptr);
    ~GracefulClose() override;

    // Cancels the open modal dialogs, then closes the window once they are gone.
    void requestClose();
    // What the session manager's request to commit data does.
    void commitData();

signals:
    // The state should be written now; the window stays.
    void saveRequested();
    // Nobody is there to answer a question about the close from here on.
    void closingUnattended();

private:
    void onSignalByte();
    void closeNowIfOpen();

    QPointer<QWidget> window_;
    QSocketNotifier* notifier_ = nullptr;
    int attempts_ = 0;
};
