#pragma once
// Reads a saved search-event history back: the search settings, the searched
// streams and the results. Resolves media items through the program's device
// list without a lock, so it runs in the GUI thread.

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QXmlStreamReader>

class SearchEvent;
class SearchEventHistory;

class SearchEventHistoryParser
{
public:
    SearchEventHistoryParser();
    virtual ~SearchEventHistoryParser();

    bool parse(QXmlStreamReader *reader);
    QSharedPointer<SearchEventHistory> getSearchEventHistory() const { return history; }

    bool readRecordingEvent(QXmlStreamReader *reader);
    bool readCashEvent(QXmlStreamReader *reader);
    bool readAnalyticsItem(QXmlStreamReader *reader);

private:
    bool applySetting(QStringView name);
    bool readMediaItems();

    QString text;
    QSharedPointer<QList<QSharedPointer<SearchEvent>>> searchEvents;
    QSharedPointer<SearchEventHistory> history;
};
