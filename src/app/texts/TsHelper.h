#pragma once
// Display texts of the program's objects, enumerations and states, translated
// in the context "TsHelper" so that every view shows one wording.

#include <QIcon>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class CycleStreamDevice;
class MapImage;
class MapImageItem;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;
class WindowGroup;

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

    // The stream error kinds 0 to 10; a null text for any other kind.
    static QString getStreamErrorText(int kind);
};
