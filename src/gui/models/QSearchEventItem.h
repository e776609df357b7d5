#pragma once
// Row item of the search results model: one result, the icon of its kind and,
// once obtained, its thumbnail with the size it was made for.

#include "gui/models/QSearchEventIconCache.h"
#include "records/SearchEvent.h"

#include <QIcon>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QStandardItem>

class QSearchEventItem : public QObject, public QStandardItem, public QSearchEventIconCacheItemLoaderHandler
{
    Q_OBJECT

public:
    explicit QSearchEventItem(const QSharedPointer<SearchEvent> &event);
    // Shares the event and copies the picture; no role is set.
    QSearchEventItem(const QSearchEventItem &other);
    ~QSearchEventItem() override;

    // Tells these rows from others without a cast (comparisons of sorts).
    static constexpr int ItemType = QStandardItem::UserType + 2;
    int type() const override { return ItemType; }

    QSharedPointer<SearchEvent> &getSearchEvent() { return event; }
    const QSharedPointer<SearchEvent> &getSearchEvent() const { return event; }
    // The decoration is not recomputed: the row keeps its place and kind.
    void setSearchEvent(const QSharedPointer<SearchEvent> &value)
    {
        event = value;
        beginTime = value ? value->getBeginTime() : TkCore::Timeval();
    }
    const TkCore::Timeval &getBeginTime() const { return beginTime; }

    // The row's place for the model's sort (QStandardItemModel::sort), set by
    // the model's owner before it sorts; no notification. Rows of other kinds
    // come after these.
    void setSortRank(qint64 value) { sortRank = value; }
    bool operator<(const QStandardItem &other) const override;

    QIcon getEventTypeIcon() const;
    QIcon getDefaultPicture() const;
    // No notification.
    void setPicture(const QIcon &value, const QSize &size);
    // Empty unless the stored picture has the size asked; a negative side
    // asks for whatever is stored.
    QIcon getPicture(const QSize &size) const;
    void iconLoaded(const QIcon &value, const QSize &size) override;

    static QString eventTypeIconName(const QSharedPointer<SearchEvent> &event);
    static QString defaultPictureName(const QSharedPointer<SearchEvent> &event);

private:
    QSharedPointer<SearchEvent> event;
    QIcon picture;
    QSize pictureSize = QSize(-1, -1);
    qint64 sortRank = 0;
    TkCore::Timeval beginTime;
};
