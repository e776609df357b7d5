#include "gui/models/QSearchEventItem.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

namespace
{

constexpr int TypeMotion = 2;
constexpr int TypePlate = 128;
constexpr int TypePirMotion = 0x10000;
constexpr int TypeObject = 0x20000;
constexpr int TypeBookmark = 0x40000;

bool isPortType(int type)
{
    return type == 512 || type == 1024 || type == 2048 || type == 4096;
}

} // namespace

QSearchEventItem::QSearchEventItem(const QSharedPointer<SearchEvent> &value) : event(value)
{
    setData(QVariant::fromValue(getEventTypeIcon()), Qt::DecorationRole);
}

QSearchEventItem::QSearchEventItem(const QSearchEventItem &other)
    : QObject(nullptr), QStandardItem(), QSearchEventIconCacheItemLoaderHandler(), event(other.event),
      picture(other.picture), pictureSize(other.pictureSize)
{
}

QSearchEventItem::~QSearchEventItem() = default;

QString QSearchEventItem::eventTypeIconName(const QSharedPointer<SearchEvent> &event)
{
    if (!event)
        return QStringLiteral("chevron-right");
    if (const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent()) {
        const int type = recording->getType();
        if (type == TypeMotion || type == TypePirMotion)
            return QStringLiteral("motion-search");
        if (type == TypePlate)
            return QStringLiteral("license-plate-reading");
        if (isPortType(type))
            return QStringLiteral("ioport");
        if (type == TypeObject)
            return QStringLiteral("shape-search");
        if (type == TypeBookmark)
            return QStringLiteral("book-mark");
        return QStringLiteral("chevron-right");
    }
    if (event->getAnalyticsItem())
        return QStringLiteral("shape-search");
    return QStringLiteral("cash-drawer");
}

QString QSearchEventItem::defaultPictureName(const QSharedPointer<SearchEvent> &event)
{
    if (!event)
        return QStringLiteral("image-missing-wide");
    if (const QSharedPointer<RecordingEvent> &recording = event->getRecordingEvent())
        return isPortType(recording->getType()) ? QStringLiteral("ioport-wide") : QStringLiteral("image-missing-wide");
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
    if (size.width() >= 0 && size.height() >= 0 && size != pictureSize)
        return QIcon();
    return picture;
}

void QSearchEventItem::iconLoaded(const QIcon &value, const QSize &size)
{
    setPicture(value, size);
    emitDataChanged();
}
