#pragma once
// Captures Qt's messages for its lifetime and restores the previous handler.
// Every message is also passed on to the previous handler (an enclosing
// capture, the secrets guard of the test main).

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>
#include <vector>

class QtMessageCapture
{
public:
    QtMessageCapture() : outer(current())
    {
        current() = this;
        previous = qInstallMessageHandler(&QtMessageCapture::handler);
    }
    ~QtMessageCapture()
    {
        qInstallMessageHandler(previous);
        current() = outer;
    }
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    std::vector<std::pair<QtMsgType, QString>> messages() const
    {
        QMutexLocker locker(&mutex);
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
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        for (QtMessageCapture *self = current(); self; self = self->outer) {
            {
                QMutexLocker locker(&self->mutex);
                self->captured.emplace_back(type, text);
            }
            if (self->previous != &QtMessageCapture::handler) {
                if (self->previous)
                    self->previous(type, context, text);
                return;
            }
        }
    }

    QtMessageCapture *outer;
    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    std::vector<std::pair<QtMsgType, QString>> captured;
};
