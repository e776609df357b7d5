#pragma once
// Captures Qt's messages for its lifetime and restores the previous handler.
// Every message is also passed on to the previous handler (an enclosing
// capture, the secrets guard of the test main).

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <utility>
#include <vector>

class QtMessageCapture
{
public:
    QtMessageCapture()
    {
        std::lock_guard<std::mutex> locker(chainMutex());
        outer = current();
        current() = this;
        previous = qInstallMessageHandler(&QtMessageCapture::handler);
    }
    ~QtMessageCapture()
    {
        // A message of another thread is either in before the capture goes, or not taken by it at all.
        std::lock_guard<std::mutex> locker(chainMutex());
        qInstallMessageHandler(previous);
        current() = outer;
    }
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    std::vector<std::pair<QtMsgType, QString>> messages() const
    {
        std::lock_guard<std::mutex> locker(chainMutex());
        return captured;
    }
    int count(QtMsgType type, const QString &text) const
    {
        int n = 0;
        for (const auto &m : messages())
            n += (m.first == type && m.second == text) ? 1 : 0;
        return n;
    }

private:
    static QtMessageCapture *&current()
    {
        static QtMessageCapture *instance = nullptr;
        return instance;
    }
    // One lock, of the standard library so that the thread checker sees it, for the chain of captures and
    // what they hold: messages come from every thread, captures come and go in the test's.
    static std::mutex &chainMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtMessageHandler next = nullptr;
        {
            std::lock_guard<std::mutex> locker(chainMutex());
            for (QtMessageCapture *self = current(); self; self = self->outer) {
                self->captured.emplace_back(type, text);
                if (self->previous != &QtMessageCapture::handler) {
                    next = self->previous;
                    break;
                }
            }
        }
        if (next)
            next(type, context, text);
    }

    QtMessageCapture *outer = nullptr;
    QtMessageHandler previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> captured;
};
