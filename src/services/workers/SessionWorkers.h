#pragma once
// Single remote operations run away from the GUI thread: the upload of the
// configuration to the open user session, the creation or upgrade of the log
// database's schema, and operator-made events on a recording server.

#include "support/QWorkerThread.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class NamedDevice;
class NamedStreamDevice;
class QStoppable;

class SaveUserSessionConfigWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    explicit SaveUserSessionConfigWorker(QError *error);
    ~SaveUserSessionConfigWorker() override;

protected:
    void work() override;
};

class UpgradeDatabaseWorker : public QWorkerObjectWithStatusError
{
public:
    explicit UpgradeDatabaseWorker(QError *error);
    ~UpgradeDatabaseWorker() override;

protected:
    void work() override;
};

class VirtualEventWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    enum Action { RegisterEvent = 0, RemoveEvent = 1, AddEventType = 2, RemoveEventType = 3 };

    // stoppable may be null; its notifier aborts the request.
    VirtualEventWorker(int action, QStoppable *stoppable, QError *error);
    ~VirtualEventWorker() override;

    void setServer(const QSharedPointer<NamedDevice> &server) { this->server = server; }
    void setStream(const QSharedPointer<NamedStreamDevice> &stream) { this->stream = stream; }
    void setEventId(int id) { eventId = id; }
    void setLabel(const QString &label) { this->label = label; }
    void setCode(int code) { this->code = code; }
    // Seconds since 1970 are 64-bit, as everywhere in the program.
    void setEventTime(int64_t seconds, int64_t microseconds)
    {
        eventSeconds = seconds;
        eventMicroseconds = microseconds;
    }
    void setData(const QString &data) { this->data = data; }

protected:
    void work() override;

private:
    int action;
    QSharedPointer<NamedDevice> server;
    QSharedPointer<NamedStreamDevice> stream;
    int eventId = 0;
    QString label;
    int code = 0;
    int64_t eventSeconds = 0;
    int64_t eventMicroseconds = 0;
    QString data;
    QStoppable *stoppable;
};
