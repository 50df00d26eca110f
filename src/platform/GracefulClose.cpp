#include "platform/GracefulClose.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> handledSignals{SIGTERM, SIGINT, SIGHUP};
// Modal dialogs that refuse to close must not keep the window open for ever.
constexpr int maxAttempts = 50;

// A signal handler may do almost nothing; it writes one byte that the event loop then reads.
int signalPipe[2] = {-1, -1};
struct sigaction previousActions[handledSignals.size()];
bool installed[handledSignals.size()] = {};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

GracefulClose::GracefulClose(QWidget& window, QObject* parent) : QObject(parent), window_(&window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &GracefulClose::onSignalByte);
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < handledSignals.size(); ++i) {
            // A signal ignored from the start stays ignored: "nohup" and a shell's background
            // jobs ask for that, so that a closed terminal or its Ctrl+C leaves the bar alone.
            ::sigaction(handledSignals[i], nullptr, &previousActions[i]);
            installed[i] = previousActions[i].sa_handler != SIG_IGN;
            if (installed[i])
                ::sigaction(handledSignals[i], &action, nullptr);
        }
    }
    // The session asks for the data at every checkpoint, and may carry on after a logout that
    // something cancelled: the bar saves and stays. A real end of the session quits or signals.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { commitData(); });
    // A quit from elsewhere leaves no event loop for waiting: close at once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &GracefulClose::closeNowIfOpen);
}

GracefulClose::~GracefulClose()
{
    if (!notifier_)
        return;
    for (size_t i = 0; i < handledSignals.size(); ++i)
        if (installed[i])
            ::sigaction(handledSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void GracefulClose::commitData()
{
    emit saveRequested();
}

void GracefulClose::onSignalByte()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
    requestClose();
}

void GracefulClose::requestClose()
{
    emit closingUnattended();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && attempts_ < maxAttempts) {
        ++attempts_;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // The cancelled dialog's caller runs on when its event loop returns; try again after.
        QTimer::singleShot(0, this, &GracefulClose::requestClose);
        return;
    }
    attempts_ = 0;
    closeNowIfOpen();
}

void GracefulClose::closeNowIfOpen()
{
    emit closingUnattended();
    if (window_ && window_->isVisible())
        window_->close();
}
