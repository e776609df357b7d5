#pragma once
// Row item of a recording server's events log: shares one entry; every text
// of the row is computed by the events log proxy.

#include "records/EventLog.h"

#include <QObject>
#include <QSharedPointer>
#include <QStandardItem>

class QEventLogItem : public QObject, public QStandardItem
{
public:
    explicit QEventLogItem(const QSharedPointer<EventLog> &entry);
    ~QEventLogItem() override;

    QSharedPointer<EventLog> &getEventLog() { return m_entry; }
    const QSharedPointer<EventLog> &getEventLog() const { return m_entry; }

private:
    QSharedPointer<EventLog> m_entry;
};
