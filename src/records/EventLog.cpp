/*
 * Creates log entries and lists on the heap and holds the type-code table behind getTypes.
 */
#include "records/EventLog.h"

namespace
{

// With fewer codes than TypeCount the rest would be 0; with more it would not compile.
constexpr int kEventLogTypes[EventLog::TypeCount] = {
    1, 2, 3, 50, 51, 60, 61, 100, 101, 200, 300, 301, 302, 303, 304, 305, 306, 307, 308, 400,
};

} // namespace

EventLog::~EventLog() = default;

QSharedPointer<EventLog> EventLog::create()
{
    return QSharedPointer<EventLog>(new EventLog());
}

const int *EventLog::getTypes(int &count)
{
    count = TypeCount;
    return kEventLogTypes;
}

EventLogList::~EventLogList() = default;

QSharedPointer<EventLogList> EventLogList::create()
{
    return QSharedPointer<EventLogList>(new EventLogList());
}
