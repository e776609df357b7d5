#pragma once
// Display texts of the program's objects, enumerations and states, translated
// in the context "TsHelper" so that every view shows one wording.

#include <QIcon>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

class CycleStreamDevice;
class EventLog;
class MapImage;
class MapImageItem;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;
class WindowGroup;

namespace TkCore
{
class Temperature;
}

class TsHelper
{
public:
    // Flags of getDeviceTitle.
    static constexpr int DeviceTitleCategory = 1;
    static constexpr int DeviceTitleBrand = 2;
    static constexpr int DeviceTitleName = 4;
    static constexpr int DeviceTitleHost = 8;

    // Fixed texts.
    static QString getErrorDialogTitle();
    static QString getPermissionDeniedText();
    static QString getNoOverviewText();
    static QString getDateTimeFormat();

    // Names by number; "Unknown" outside the table.
    static QString getDeviceCategoryName(int category);
    static QString getSiteTypeName(int siteType);
    static QIcon getSiteTypeIcon(int siteType);

    // Titles of configuration objects: the name, or a numbered default when it is empty.
    static QString getStreamTitle(const QSharedPointer<NamedStreamDevice> &stream);
    static QString getMosaicTitle(const QSharedPointer<MosaicMedia> &mosaic);
    static QString getCycleTitle(const QSharedPointer<CycleStreamDevice> &cycle);
    static QString getWindowGroupTitle(const QSharedPointer<WindowGroup> &group);
    static QString getMapImageTitle(const QSharedPointer<MapImage> &map);
    static QString getProgramTitle(const QSharedPointer<NamedProgramDevice> &program);
    static QString getStreamOfDeviceTitle(const QString &streamText, const QString &deviceText);
    static QString getDeviceTitle(const QSharedPointer<NamedDevice> &device, int flags);
    // Null for a null item and for an item whose target is gone.
    static QString getMapImageItemTitle(const QSharedPointer<MapImageItem> &item);

    static QString getMapImageFileName(const QSharedPointer<MapImage> &map);
    static QString getMapImageFilePath(const QSharedPointer<MapImage> &map);
    static QUrl getUrl(const QString &path, const QString &scheme, const QString &host, int port,
                       const QString &userName, const QString &password);

    // Events and searches.
    static QString getSearchModeName(int mode);
    static QString getEventTypeName(int eventTypeBit);
    static QString getCashEventTypeName(int type);
    static QString getCashEventTypeShortName(int type);
    static QString getEventLogTypeName(int type);
    static QString getEventLogTypeName(const QSharedPointer<EventLog> &entry);
    static QString getEventLogDescription(const QSharedPointer<EventLog> &entry);
    static QString getRecordingEventFieldName(int column);
    static QString getObjectTypeName(const QString &key);
    // An unknown key comes back unchanged and untranslated.
    static QString getColorName(const QString &key);
    static QString getRecognizedObjectText(const QString &attributes);
    // Empty (not null) outside the table.
    static QString getDeviceActionTypeName(int type);
    static QString getMediaCategoryTitle(int category);

    // Units, times and sizes.
    static QString getRotationName(int rotation);
    static QString getImageModeName(int mode);
    static QString getLensTypeName(int lens);
    static QString getMountLocationName(int location);
    static QString getTimeUnitName(int unit);
    static QString getTimeUnitLowerName(int unit);
    static QString getTemperatureText(const TkCore::Temperature &temperature);
    static QString getDurationText(uint32_t seconds);
    static QString getDayTimeText(int64_t secondsSinceEpoch);
    static QString getElapsedTimeText(int64_t secondsSinceEpoch);
    // The same text at the given current time (the clock's seconds): a caller
    // that shows many ages reads the clock once and keeps texts within a second.
    static QString getElapsedTimeText(int64_t secondsSinceEpoch, int64_t now);
    static QString getByteSizeText(double value, int unitCode);
    // The count that picks a plural form for a quantity: a whole quantity itself, a fraction or a count beyond int
    // the plural.
    static int getPluralCount(double quantity);

    // Errors.
    // The stream error kinds 0 to 10; a null text for any other kind.
    static QString getStreamErrorText(int kind);
    // "text (code)" for a code of a known group, else null.
    static QString getHttpStatusText(int status);

    // The current time (seconds since 1970) of the day and elapsed texts; an
    // empty function restores the system clock.
    using Clock = std::function<int64_t()>;
    static void setClock(const Clock &clock);
    static int64_t getCurrentSeconds();
};
