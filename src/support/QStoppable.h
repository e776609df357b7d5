#pragma once
// Cooperative stopping: a long operation polls the flag, whoever wants it to
// stop sets it. The notifier is the Qt face of the flag: its setMustStop()
// slot takes a request from a signal, and aboutToStop() passes it on (to a
// download's abort slot, say) once the flag is already set.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class QStoppableNotifier;

class QStoppable
{
public:
    QStoppable();
    virtual ~QStoppable();
    QStoppable(const QStoppable &) = delete;
    QStoppable &operator=(const QStoppable &) = delete;

    virtual void resetMustStop();
    // Logs the stop message when one is set, then sets the flag; emits nothing.
    virtual void setMustStop();
    virtual bool mustStop();
    // Processes the calling thread's pending events (every call for 0, else at
    // most once per interval), then returns the flag.
    virtual bool mustStopProcessEvents(int intervalMsecs);

    void setStopMessage(const QString &message);
    // Milliseconds on a monotonic clock, read for the processing interval;
    // replaceable (tests), an empty function restores the real clock.
    using ClockFunction = std::function<qint64()>;
    void setClock(ClockFunction nowMsecs);
    // For connections; owned by this flag and deleted with it.
    QObject *notifier() const;

private:
    // Written by the thread that asks for the stop, read by the one that works.
    std::atomic<bool> stopFlag{false};
    qint64 nowMsecs() const;
    QElapsedTimer processEventsTimer;
    ClockFunction clock;
    qint64 lastProcessEvents = 0;
    QString stopMessage;
    QStoppableNotifier *stopNotifier = nullptr;
};

class QStoppableNotifier : public QObject
{
    Q_OBJECT

public:
    // The flag may be null: such a notifier only emits aboutToStop().
    explicit QStoppableNotifier(QStoppable *stoppable, QObject *parent = nullptr);
    ~QStoppableNotifier() override;

    // The flag behind the notifier; null for a notifier that only emits.
    QStoppable *stoppableFlag() const { return stoppable; }

Q_SIGNALS:
    void aboutToStop();

public Q_SLOTS:
    // The flag's own (virtual) setMustStop first, then aboutToStop().
    void setMustStop();

private:
    QStoppable *stoppable;
};

class QStoppableProgress : public QStoppable
{
public:
    QStoppableProgress() = default;
    ~QStoppableProgress() override;
    // Nothing reports progress through it yet.
    virtual void setProgress(int value, int maximum);
};

// The subclass replaces run(). The flag part, with its notifier, goes before the thread part.
class QStoppableThread : public QThread, public QStoppable
{
public:
    explicit QStoppableThread(QObject *parent = nullptr);
    ~QStoppableThread() override;
};
