/*
 * Turns SIGINT and SIGTERM into an exit of the Qt event loop. The signal handler sets a flag and
 * writes a byte to a socket pair, whose other end wakes a notifier that runs onSignal(). The flag
 * outlasts the object, so requested() still answers after the loop has ended.
 */
#include "app/SignalQuit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_requested{false};
struct sigaction g_oldInt;
struct sigaction g_oldTerm;

void onQuitSignal(int)
{
    // write() may change errno, which the interrupted code could be about to read, so it is put
    // back at the end.
    const int saved = errno;
    g_requested.store(true);
    const char byte = 1;
    if (g_pipe[0] >= 0) [[maybe_unused]]
        const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}
} // namespace

SignalQuit::SignalQuit()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        qWarning("[Main] Cannot watch the quit signals");
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalQuit::onSignal);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &g_oldInt);
    ::sigaction(SIGTERM, &action, &g_oldTerm);
}

SignalQuit::~SignalQuit()
{
    // No notifier means the constructor changed no signal action, so there is nothing to restore.
    if (!m_notifier)
        return;
    ::sigaction(SIGINT, &g_oldInt, nullptr);
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool SignalQuit::requested()
{
    return g_requested.load();
}

void SignalQuit::reset()
{
    g_requested.store(false);
}

void SignalQuit::onSignal()
{
    char buffer[16];
    // Several signals may have queued bytes; one left unread would fire the notifier again.
    while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
    }
    qDebug("[Main] Quit signal received");
    QCoreApplication::exit(0);
}
