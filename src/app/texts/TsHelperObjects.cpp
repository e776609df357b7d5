// Texts of configuration objects, common titles and the small builders.
#include "app/texts/TsHelper.h"
#include "app/texts/TsHelperText.h"

#include "app/paths/AppPaths.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "records/RecordsTexts.h"
#include "services/workers/ServiceHooks.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>

namespace
{

using TsHelperText::translated;

// The name, or the translated default pattern filled with the id (unsigned).
QString nameOrNumbered(const QString &name, uint32_t id, const char *pattern)
{
    // Only a truly empty name brings the default; a name of blanks counts as a name.
    if (!name.isEmpty())
        return translated("%1").arg(name);
    // The id is written as an unsigned number, so large ids do not turn negative: id 7 with
    // "Stream #%1" gives "Stream #7".
    return translated(pattern).arg(QString::number(id));
}

} // namespace

QString TsHelper::getErrorDialogTitle()
{
    return translated(QT_TRANSLATE_NOOP("TsHelper", "Error dialog"));
}

QString TsHelper::getPermissionDeniedText()
{
    // The :: calls the free function of the same name; without it this method would call itself
    // endlessly.
    return ::getPermissionDeniedText();
}

QString TsHelper::getNoOverviewText()
{
    return translated(QT_TRANSLATE_NOOP("TsHelper", "No\nOverview"));
}

QString TsHelper::getDateTimeFormat()
{
    return RecordsTexts::dateTimeFormat();
}

// Number 5 has no name and falls to "Unknown" like any other number outside the cases.
// getDeviceTitle uses this text too, so a change here also shows in device titles.
QString TsHelper::getDeviceCategoryName(int category)
{
    switch (category) {
    case 1:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Server"));
    case 2:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Camera"));
    case 3:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Other"));
    case 4:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Video encoder"));
    case 6:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Virtual device"));
    default:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
    }
}

QString TsHelper::getSiteTypeName(int siteType)
{
    switch (siteType) {
    case 1:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Compagny"));
    case 2:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Shop"));
    case 3:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Factory"));
    case 4:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Home"));
    case 5:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Townhall"));
    default:
        return translated(QT_TRANSLATE_NOOP("TsHelper", "Unknown"));
    }
}

QIcon TsHelper::getSiteTypeIcon(int siteType)
{
    // The general icon serves type 1 and every number without an icon of its own, so an unknown
    // site still asks for an icon by name.
    const char *name = "site";
    switch (siteType) {
    case 2:
        name = "shop";
        break;
    case 3:
        name = "factory";
        break;
    case 4:
        name = "home";
        break;
    case 5:
        name = "townhall";
        break;
    default:
        break;
    }
    return QIconFallbackLoader::icon(QString::fromLatin1(name), QIcon());
}

// This and the five titles after it share nameOrNumbered and differ only in the default pattern.
// They dereference the pointer at once, so it must not be null; getMapImageItemTitle tests its
// targets before it calls them.
QString TsHelper::getStreamTitle(const QSharedPointer<NamedStreamDevice> &stream)
{
    return nameOrNumbered(stream->getName(), stream->getId(), QT_TRANSLATE_NOOP("TsHelper", "Stream #%1"));
}

QString TsHelper::getMosaicTitle(const QSharedPointer<MosaicMedia> &mosaic)
{
    return nameOrNumbered(mosaic->getName(), mosaic->getId(), QT_TRANSLATE_NOOP("TsHelper", "Mosaic #%1"));
}

QString TsHelper::getCycleTitle(const QSharedPointer<CycleStreamDevice> &cycle)
{
    return nameOrNumbered(cycle->getName(), cycle->getId(), QT_TRANSLATE_NOOP("TsHelper", "Cycle #%1"));
}

QString TsHelper::getWindowGroupTitle(const QSharedPointer<WindowGroup> &group)
{
    return nameOrNumbered(group->getName(), group->getId(), QT_TRANSLATE_NOOP("TsHelper", "Multiscreen #%1"));
}

QString TsHelper::getMapImageTitle(const QSharedPointer<MapImage> &map)
{
    return nameOrNumbered(map->getName(), map->getId(), QT_TRANSLATE_NOOP("TsHelper", "Map #%1"));
}

QString TsHelper::getProgramTitle(const QSharedPointer<NamedProgramDevice> &program)
{
    return nameOrNumbered(program->getName(), program->getId(), QT_TRANSLATE_NOOP("TsHelper", "Program #%1"));
}

QString TsHelper::getStreamOfDeviceTitle(const QString &streamText, const QString &deviceText)
{
    // Both texts go in with one arg call. With two calls in a row, a "%1" inside the stream's name
    // would be replaced by the device's.
    return translated(QT_TRANSLATE_NOOP("TsHelper", "%0 from %1")).arg(streamText, deviceText);
}

// Composes a title from the parts asked for in flags, leaving out those the device does not have.
// It first settles which parts are present, then picks a pattern with its arguments, adds host and
// port, and fills everything in one step. With category, brand and name, a camera called Entrance
// reads "Camera Entrance (BrandX)".
QString TsHelper::getDeviceTitle(const QSharedPointer<NamedDevice> &device, int flags)
{
    // The driver may be missing, in which case brand and host drop out. The local pointer also
    // keeps it alive while brandName is in use.
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    const char *brandName = driver ? driver->brandName() : nullptr;
    const bool brand = (flags & DeviceTitleBrand) && brandName;
    const bool name = (flags & DeviceTitleName) && !device->getName().isEmpty();
    const bool host = (flags & DeviceTitleHost) && driver && driver->hasAccessSettings();

    // Fetched even when the category is not asked for, because the last fallback below needs it.
    const QString category = getDeviceCategoryName(device->getCategory());
    const QString brandText = brand ? QString::fromUtf8(brandName) : QString();
    QString pattern;
    // Arguments in the order category, id, name, brand, then host and port.
    QStringList arguments;
    if (flags & DeviceTitleCategory) {
        if (brand && name) {
            pattern = QStringLiteral("%0 %1 (%2)");
            arguments = {category, device->getName(), brandText};
        } else if (brand) {
            pattern = QStringLiteral("%0 %1");
            arguments = {category, brandText};
        } else if (name) {
            pattern = QStringLiteral("%0 %1");
            arguments = {category, device->getName()};
        } else {
            // The category alone is a title here, so no id is added.
            pattern = QStringLiteral("%0");
            arguments = {category};
        }
    } else {
        if (brand && name) {
            pattern = QStringLiteral("%1 (%2)");
            arguments = {device->getName(), brandText};
        } else if (brand) {
            // The numbers of a pattern need not start at 0: arg fills the lowest number present
            // first, so one argument is enough for "%2".
            pattern = QStringLiteral("%2");
            arguments = {brandText};
        } else if (name) {
            pattern = QStringLiteral("%1");
            arguments = {device->getName()};
        } else {
            // Neither brand nor name is to be shown, so category and id stand in, as in "Camera
            // #12"; the title is never empty on this path.
            pattern = QStringLiteral("%0 #%1");
            arguments = {category, QString::number(device->getId())};
        }
    }
    if (host) {
        // The numbers 3 and 4 are higher than those of every pattern above, so host and port are
        // filled last and have to be appended last to the arguments.
        pattern += QStringLiteral(" (%3:%4)");
        arguments << qStringFromTkString(driver->accessHostname()) << QString::number(driver->accessPort());
    }
    // All at once, so that a placeholder typed in a name is shown as typed.
    switch (arguments.size()) {
    case 1:
        return pattern.arg(arguments[0]);
    case 2:
        return pattern.arg(arguments[0], arguments[1]);
    case 3:
        return pattern.arg(arguments[0], arguments[1], arguments[2]);
    case 4:
        return pattern.arg(arguments[0], arguments[1], arguments[2], arguments[3]);
    // Five arguments, the largest case: category, name, brand, host and port. Each branch above
    // sets at least one, so the list is never empty here. A pattern with more parts would need a
    // further case.
    default:
        return pattern.arg(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4]);
    }
}

// The first target found decides, in the order stream, device, map.
QString TsHelper::getMapImageItemTitle(const QSharedPointer<MapImageItem> &item)
{
    if (!item)
        return QString();
    if (item->getStream())
        return getStreamTitle(item->getStream());
    // The host flag is left out, so the title of a device on a map does not show its address.
    if (item->getDevice())
        return getDeviceTitle(item->getDevice(), DeviceTitleCategory | DeviceTitleBrand | DeviceTitleName);
    if (const QSharedPointer<MapImage> map = item->getMapImage())
        return getMapImageTitle(map);
    return QString();
}

QString TsHelper::getMapImageFileName(const QSharedPointer<MapImage> &map)
{
    // Only the id enters the file name, so renaming a map does not change it.
    return ::getMapImageFileName(map->getId());
}

QString TsHelper::getMapImageFilePath(const QSharedPointer<MapImage> &map)
{
    return ::getMapImageFilePath(map->getId());
}

// Setting the parts one by one lets QUrl encode them, so an "@" or ":" in a user name or password
// does not break up the address. A port of -1 means none.
QUrl TsHelper::getUrl(const QString &path, const QString &scheme, const QString &host, int port,
                      const QString &userName, const QString &password)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port);
    url.setUserName(userName);
    url.setPassword(password);
    // The path is taken as decoded text, so a "%" in it is itself encoded. With a host set it has
    // to start with "/", or QUrl holds the address invalid.
    url.setPath(path);
    return url;
}
