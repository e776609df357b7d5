/*
 * Holds the values of a log entry as plain fields with no checks of its own, so whoever fills it
 * answers for their validity. Entries and lists are handed around as shared pointers obtained from
 * create, and the type table is static and independent of any entry.
 */
#pragma once
// One entry of a recording server's events log, and the table of the entry
// types the servers view offers as a filter. Times are 64-bit seconds.

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class EventLog
{
public:
    // Sizes the table and is the count getTypes reports, so it changes together with the codes.
    static constexpr int TypeCount = 20;

    EventLog() = default;
    virtual ~EventLog();

    static QSharedPointer<EventLog> create();

    int64_t getDateTime() const { return dateTime; }
    void setDateTime(int64_t value) { dateTime = value; }
    int getType() const { return type; }
    void setType(int value) { type = value; }
    int64_t getDateTimeEnd() const { return dateTimeEnd; }
    void setDateTimeEnd(int64_t value) { dateTimeEnd = value; }
    int getUserId() const { return userId; }
    void setUserId(int value) { userId = value; }
    const QString &getUserName() const { return userName; }
    void setUserName(const QString &value) { userName = value; }
    const QString &getClientHost() const { return clientHost; }
    void setClientHost(const QString &value) { clientHost = value; }
    int getStreamId() const { return streamId; }
    void setStreamId(int value) { streamId = value; }
    const QString &getStreamName() const { return streamName; }
    void setStreamName(const QString &value) { streamName = value; }
    const QString &getComments() const { return comments; }
    void setComments(const QString &value) { comments = value; }

    // The known type codes, in the filter's order.
    static const int *getTypes(int &count);

private:
    int64_t dateTime = 0;
    int32_t type = 0;
    // Like the other numbers, 0 until set, so an unset end equals time 0.
    int64_t dateTimeEnd = 0;
    int32_t userId = 0;
    QString userName;
    QString clientHost;
    int32_t streamId = 0;
    QString streamName;
    QString comments;
};

// Copying the list copies pointers: both copies then refer to the same entries.
class EventLogList : public QList<QSharedPointer<EventLog>>
{
public:
    EventLogList() = default;
    virtual ~EventLogList();
    static QSharedPointer<EventLogList> create();
};
