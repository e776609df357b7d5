/*
 * Model row for one search result, which supplies its type icon, its default picture and its
 * stored thumbnail. The constructor sets the decoration from the event's kind; a thumbnail comes
 * later through setPicture(), which is silent, or iconLoaded(), which also tells the views. The
 * begin time is copied out of the event, and the model's own sort goes by a rank set beforehand,
 * so neither has to be read from the event for each comparison.
 */
#include "gui/models/QSearchEventItem.h"

#include "gui/models/SearchEventTypes.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

QSearchEventItem::QSearchEventItem(const QSharedPointer<SearchEvent> &value)
    : event(value), beginTime(value ? value->getBeginTime() : TkCore::Timeval())
{
    setData(QVariant::fromValue(getEventTypeIcon()), Qt::DecorationRole);
}

// sortRank is not copied and starts at 0, so a copy needs its rank set before it takes part in a
// sort.
QSearchEventItem::QSearchEventItem(const QSearchEventItem &other)
    : QObject(nullptr), QStandardItem(), QSearchEventIconCacheItemLoaderHandler(), event(other.event),
      picture(other.picture), pictureSize(other.pictureSize), beginTime(other.beginTime)
{
}

QSearchEventItem::~QSearchEventItem() = default;

bool QSearchEventItem::operator<(const QStandardItem &other) const
{
    // Told by the item type, not a cast: this runs for every comparison of a sort.
    return other.type() != ItemType || sortRank < static_cast<const QSearchEventItem &>(other).sortRank;
}

QString QSearchEventItem::eventTypeIconName(const QSharedPointer<SearchEvent> &event)
{
    if (!event)
        return QStringLiteral("chevron-right");
    if (const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent()) {
        const int type = recording->getType();
        if (type == SearchEventTypes::Motion || type == SearchEventTypes::PirMotion)
            return QStringLiteral("motion-search");
        if (type == SearchEventTypes::Plate)
            return QStringLiteral("license-plate-reading");
        if (SearchEventTypes::isPort(type))
            return QStringLiteral("ioport");
        if (type == SearchEventTypes::Object)
            return QStringLiteral("shape-search");
        if (type == SearchEventTypes::Bookmark)
            return QStringLiteral("book-mark");
        return QStringLiteral("chevron-right");
    }
    if (event->getAnalyticsItem())
        return QStringLiteral("shape-search");
    // Neither a recording event nor an analytics item: the result is taken for a cash event.
    return QStringLiteral("cash-drawer");
}

QString QSearchEventItem::defaultPictureName(const QSharedPointer<SearchEvent> &event)
{
    if (!event)
        return QStringLiteral("image-missing-wide");
    if (const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent())
        return SearchEventTypes::isPort(recording->getType()) ? QStringLiteral("ioport-wide")
                                                              : QStringLiteral("image-missing-wide");
    if (event->getAnalyticsItem())
        return QStringLiteral("shape-search");
    return QStringLiteral("cash-drawer");
}

QIcon QSearchEventItem::getEventTypeIcon() const
{
    return QIconFallbackLoader::icon(eventTypeIconName(event), QIcon());
}

QIcon QSearchEventItem::getDefaultPicture() const
{
    return QIconFallbackLoader::icon(defaultPictureName(event), QIcon());
}

void QSearchEventItem::setPicture(const QIcon &value, const QSize &size)
{
    picture = value;
    pictureSize = size;
}

QIcon QSearchEventItem::getPicture(const QSize &size) const
{
    // With a 160x90 picture stored, asking for 160x90 or for a width of -1 returns it, while
    // asking for 320x180 returns an empty icon and the caller has to look elsewhere.
    if (size.width() >= 0 && size.height() >= 0 && size != pictureSize)
        return QIcon();
    return picture;
}

void QSearchEventItem::iconLoaded(const QIcon &value, const QSize &size)
{
    setPicture(value, size);
    emitDataChanged();
}
