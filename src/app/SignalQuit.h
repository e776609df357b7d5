#pragma once
// SIGINT and SIGTERM end the current run as the Quit action does, and no
// restart follows: the handler writes to a pipe, a socket notifier in the GUI
// thread exits every running event loop (a modal box's too).

#include <QObject>

class QSocketNotifier;

class SignalQuit : public QObject
{
public:
    SignalQuit();
    ~SignalQuit() override;

    bool isInstalled() const { return m_notifier != nullptr; }
    // A signal arrived since the program started.
    static bool requested();
    // Tests clear it between runs.
    static void reset();

private:
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
};
