#pragma once
// A saved event search: mode, filters, area, the time bar's period, the media
// items on screen and the results, with the XML form the panel saves and
// loads and the CSV list of its recording events.

#include "records/SearchEvent.h"

#include "toolkit/core/Block8.h"

#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>

class MediaItemAtomicList;

class SearchEventHistory
{
public:
    // 32 x 32 analysis blocks.
    static constexpr int DefaultAreaBlocks = 1024;

    SearchEventHistory();
    virtual ~SearchEventHistory();

    static QSharedPointer<SearchEventHistory> create();

    int getSearchMode() const { return searchMode; }
    void setSearchMode(int value) { searchMode = value; }
    // Two hexadecimal digits per byte of the block bits; the grid follows the byte count.
    void setArea(const char *hex);
    TkCore::Block8 &getArea() { return area; }
    const TkCore::Block8 &getArea() const { return area; }
    QString getShapeFilter() const { return shapeFilter; }
    void setShapeFilter(const QString &value) { shapeFilter = value; }
    QString getShapeColorFilter() const { return shapeColorFilter; }
    void setShapeColorFilter(const QString &value) { shapeColorFilter = value; }
    QDateTime getTimeBarBegin() const { return timeBarBegin; }
    void setTimeBarBegin(const QDateTime &value) { timeBarBegin = value; }
    QDateTime getTimeBarEnd() const { return timeBarEnd; }
    void setTimeBarEnd(const QDateTime &value) { timeBarEnd = value; }
    QDateTime getCurrentTime() const { return currentTime; }
    void setCurrentTime(const QDateTime &value) { currentTime = value; }
    QSharedPointer<MediaItemAtomicList> getMediaItems() const { return mediaItems; }
    void setMediaItems(const QSharedPointer<MediaItemAtomicList> &value) { mediaItems = value; }
    QSharedPointer<SearchEventList> getSearchEvents() const { return searchEvents; }
    void setSearchEvents(const QSharedPointer<SearchEventList> &value) { searchEvents = value; }

    // The document without its declaration, starting with a line end.
    QString toXml() const;
    // The recording events as ";"-separated lines under a header of column titles.
    QString toCsv() const;

private:
    int searchMode = 0;
    TkCore::Block8 area;
    QString shapeFilter;
    QString shapeColorFilter;
    QDateTime timeBarBegin;
    QDateTime timeBarEnd;
    QDateTime currentTime;
    QSharedPointer<MediaItemAtomicList> mediaItems;
    QSharedPointer<SearchEventList> searchEvents;
};
