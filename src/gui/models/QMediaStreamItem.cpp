/*
 * Turns one configuration object, or a plain text, into a list row. A constructor taking an object
 * stores its shared pointer, writes the type role, fills in the display through
 * updateItemDisplay() and lastly connects the object's dataChanged(), so that later changes run
 * the same display code. At most one of the pointers is set; kind() derives from it the case that
 * drives both the display and the sort order. Pictures pass through setThumbnailOr() and
 * readThumbnailFile(), with a theme icon standing in for whatever cannot be loaded.
 */
#include "gui/models/QMediaStreamItem.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/texts/TsHelper.h"
#include "gui/models/PlainToolTip.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace
{

// Item type of a device by its category 1 to 7; any other category is "other".
constexpr int kDeviceTypeByCategory[] = {8, 4, 64, 4, 64, 64, 256};

// Audio and I/O streams show a fixed theme icon; a stream of another type shows its thumbnail.
constexpr int kStreamTypeAudio = 2;
constexpr int kStreamTypeIo = 3;

// Identifier entry types of the objects.
constexpr int kEntryMosaic = 0;
// These numbers are separate from the TypeRole bits: a device is 1 here, while its TypeRole is 4,
// 8, 64 or 256.
constexpr int kEntryDevice = 1;
constexpr int kEntryStream = 2;
constexpr int kEntryCycle = 3;
constexpr int kEntryWindowGroup = 4;
constexpr int kEntryMapImage = 5;
constexpr int kEntryProgram = 6;

QIcon themeIcon(const char *name)
{
    return QIconFallbackLoader::icon(QString::fromLatin1(name), QIcon());
}

// Theme icon of a device category; null for a category that shows none.
const char *deviceIconName(const QSharedPointer<NamedDevice> &device)
{
    // Category 1 is left out because updateItemDisplay() picks its icon by sub-category.
    // Categories 8 and 9 have icons here although getDeviceItemType() files them under "other".
    switch (device->getCategory()) {
    case 2:
        return "camera-web";
    case 3:
    case 6:
        return "video-x-generic";
    case 4:
        return "scanner";
    case 7:
        return "joystick";
    case 8:
        return "speaker";
    case 9:
        return "emblem-programs";
    default:
        return nullptr;
    }
}

QString overviewFile(const char *pattern, uint32_t id)
{
    // The id replaces %1, so "mosaic_%1.jpg" with id 7 names mosaic_7.jpg in the overview
    // directory.
    return getOverviewDirectory().filePath(QString::fromLatin1(pattern).arg(id));
}

} // namespace

// A text entry has no object to follow, so nothing is connected. With an empty text isTextItem()
// is false, and the row sorts behind the rows that hold objects.
QMediaStreamItem::QMediaStreamItem(const QString &text) : QObject(nullptr), m_text(text)
{
    setData(MediaTypeText, TypeRole);
    updateItemDisplay();
}

// The pointer must be set before updateItemDisplay() runs, as kind() reads it; the initializer
// list sees to that. The title comes from the device, hence the row is not editable.
QMediaStreamItem::QMediaStreamItem(const QSharedPointer<NamedDevice> &device) : QObject(nullptr), m_device(device)
{
    setEditable(false);
    setData(getDeviceItemType(device), TypeRole);
    setData(uint(device->getId()), IdRole);
    updateItemDisplay();
    connectObject(device.data());
}

QMediaStreamItem::QMediaStreamItem(const QSharedPointer<NamedStreamDevice> &stream) : QObject(nullptr), m_stream(stream)
{
    setEditable(false);
    setData(MediaTypeStream, TypeRole);
    setData(uint(stream->getId()), IdRole);
    updateItemDisplay();
    connectObject(stream.data());
}

QMediaStreamItem::QMediaStreamItem(const QSharedPointer<MosaicMedia> &mosaic) : QObject(nullptr), m_mosaic(mosaic)
{
    setEditable(false);
    setData(MediaTypeMosaic, TypeRole);
    setData(uint(mosaic->getId()), IdRole);
    updateItemDisplay();
    connectObject(mosaic.data());
}

// No IdRole is written for cycles, window groups and map images; their identifier is available
// through getIdentifierEntry().
QMediaStreamItem::QMediaStreamItem(const QSharedPointer<CycleStreamDevice> &cycle) : QObject(nullptr), m_cycle(cycle)
{
    setEditable(false);
    setData(MediaTypeCycle, TypeRole);
    updateItemDisplay();
    connectObject(cycle.data());
}

QMediaStreamItem::QMediaStreamItem(const QSharedPointer<WindowGroup> &windowGroup)
    : QObject(nullptr), m_windowGroup(windowGroup)
{
    setEditable(false);
    setData(MediaTypeWindowGroup, TypeRole);
    updateItemDisplay();
    connectObject(windowGroup.data());
}

QMediaStreamItem::QMediaStreamItem(const QSharedPointer<MapImage> &mapImage) : QObject(nullptr), m_mapImage(mapImage)
{
    setEditable(false);
    setData(MediaTypeMapImage, TypeRole);
    updateItemDisplay();
    connectObject(mapImage.data());
}

QMediaStreamItem::QMediaStreamItem(const QSharedPointer<NamedProgramDevice> &program)
    : QObject(nullptr), m_program(program)
{
    setEditable(false);
    setData(MediaTypeProgram, TypeRole);
    setData(uint(program->getId()), IdRole);
    updateItemDisplay();
    connectObject(program.data());
}

// The references go in reverse order of declaration, the same order in which the members would be
// destroyed.
QMediaStreamItem::~QMediaStreamItem()
{
    m_program.reset();
    m_mapImage.reset();
    m_windowGroup.reset();
    m_cycle.reset();
    m_mosaic.reset();
    m_stream.reset();
    m_device.reset();
}

void QMediaStreamItem::connectObject(QObject *object)
{
    // The string form of connect lets one helper serve unrelated classes through QObject. The
    // names are resolved at run time: without a dataChanged() signal on the object, or with the
    // slot renamed, Qt only prints a warning and the row stops following its object.
    QObject::connect(object, SIGNAL(dataChanged()), this, SLOT(updateItemDisplay()));
}

int QMediaStreamItem::getDeviceItemType(const QSharedPointer<NamedDevice> &device)
{
    // A null device counts as category 0 and so ends as "other". The table starts at category 1,
    // hence the index shift: category 2 reads entry 1 and gives 4 (camera), category 7 reads entry
    // 6 and gives 256 (joystick). Extending the range needs a longer table.
    const int category = device ? device->getCategory() : 0;
    if (category >= 1 && category <= 7)
        return kDeviceTypeByCategory[category - 1];
    return MediaTypeOther;
}

QMediaStreamItem::Kind QMediaStreamItem::kind() const
{
    // The order of these tests does not affect the result, since no constructor sets more than one
    // pointer. A new kind of object needs a test here as well as in getIdentifierEntry() and
    // clone(), which test the pointers themselves.
    if (m_mosaic)
        return Kind::Mosaic;
    if (m_cycle)
        return Kind::Cycle;
    if (m_windowGroup)
        return Kind::WindowGroup;
    if (m_mapImage)
        return Kind::MapImage;
    if (m_device)
        return Kind::Device;
    if (m_stream)
        return Kind::Stream;
    if (m_program)
        return Kind::Program;
    return Kind::None;
}

QMediaItemsIdentifierEntry QMediaStreamItem::getIdentifierEntry() const
{
    if (m_device)
        return QMediaItemsIdentifierEntry(kEntryDevice, int(m_device->getId()));
    if (m_stream)
        return QMediaItemsIdentifierEntry(kEntryStream, int(m_stream->getId()));
    if (m_mosaic)
        return QMediaItemsIdentifierEntry(kEntryMosaic, int(m_mosaic->getId()));
    if (m_cycle)
        return QMediaItemsIdentifierEntry(kEntryCycle, int(m_cycle->getId()));
    if (m_windowGroup)
        return QMediaItemsIdentifierEntry(kEntryWindowGroup, int(m_windowGroup->getId()));
    if (m_mapImage)
        return QMediaItemsIdentifierEntry(kEntryMapImage, int(m_mapImage->getId()));
    if (m_program)
        return QMediaItemsIdentifierEntry(kEntryProgram, int(m_program->getId()));
    return QMediaItemsIdentifierEntry(QMediaItemsIdentifierEntry::TypeUnknown, 0);
}

// The clone shares the configuration object but is built anew: it computes its own title and icon
// and has its own connection. Child items, changed flags and data set from outside are not carried
// over.
QMediaStreamItem *QMediaStreamItem::clone() const
{
    if (m_device)
        return new QMediaStreamItem(m_device);
    if (m_stream)
        return new QMediaStreamItem(m_stream);
    if (m_mosaic)
        return new QMediaStreamItem(m_mosaic);
    if (m_cycle)
        return new QMediaStreamItem(m_cycle);
    if (m_windowGroup)
        return new QMediaStreamItem(m_windowGroup);
    if (m_mapImage)
        return new QMediaStreamItem(m_mapImage);
    if (m_program)
        return new QMediaStreamItem(m_program);
    return new QMediaStreamItem(m_text);
}

bool QMediaStreamItem::operator<(const QStandardItem &other) const
{
    // The cast is unchecked, so the rows sorted together must all be QMediaStreamItem.
    const auto &b = static_cast<const QMediaStreamItem &>(other);
    // Text entries lead; among themselves they go by text, so that the
    // ordering stays a strict weak order.
    if (isTextItem() || b.isTextItem()) {
        if (isTextItem() && b.isTextItem())
            return m_text < b.m_text;
        // Exactly one of the two is a text entry here; this one comes first only if it is that
        // entry.
        return isTextItem();
    }
    // Kinds sort in the order the enum declares them: mosaics, cycles, window groups, map images,
    // devices, streams, programs. Reordering the enum reorders the lists.
    const Kind ka = kind();
    const Kind kb = b.kind();
    if (ka != kb)
        return ka < kb;
    switch (ka) {
    // Two rows without text or object are equal, and a strict order has to answer false for
    // equals.
    case Kind::None:
        return false;
    case Kind::Device:
        if (m_device->getCategory() != b.m_device->getCategory())
            return m_device->getCategory() < b.m_device->getCategory();
        // Compares the titles set by updateItemDisplay(), so a changed title can change the row's
        // place at the next sort.
        return text() < b.text();
    case Kind::Stream:
        if (m_stream->getType() != b.m_stream->getType())
            return m_stream->getType() < b.m_stream->getType();
        // The flags differ here, so returning this stream's own flag puts imported streams ahead
        // of the others of their type.
        if (m_stream->isImported() != b.m_stream->isImported())
            return m_stream->isImported();
        return text() < b.text();
    default:
        return text() < b.text();
    }
}

QByteArray QMediaStreamItem::readThumbnailFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > MaxThumbnailFileSize) {
        qWarning("[QMediaStreamItem] Thumbnail %s is larger than %lld bytes, not read", qPrintable(path),
                 static_cast<long long>(MaxThumbnailFileSize));
        return {};
    }
    // Asks for one byte more than the cap so that a file that grew after the size check is
    // noticed. With the cap of 8388608 bytes, a file of exactly that size passes, while a read
    // returning 8388609 is dropped.
    QByteArray bytes = file.read(MaxThumbnailFileSize + 1);
    if (bytes.size() > MaxThumbnailFileSize)
        return {};
    // Without an active session the bytes are returned as they are on disk.
    if (isUserSessionActive()) {
        QStringCipher cipher(SecretSettings::storedPasswordKey());
        bytes = cipher.decryptToByteArray(bytes);
    }
    return bytes;
}

void QMediaStreamItem::setThumbnailOr(const QString &path, const QString &fallbackIcon)
{
    const QByteArray bytes = readThumbnailFile(path);
    QPixmap pixmap;
    // Bytes that do not decode as an image take the fallback too. An icon is set on either path,
    // so a refresh after the file has gone does not leave the old picture in place.
    if (!bytes.isEmpty() && pixmap.loadFromData(bytes))
        setData(QIcon(pixmap), Qt::DecorationRole);
    else
        setData(QIconFallbackLoader::icon(fallbackIcon, QIcon()), Qt::DecorationRole);
}

// Runs once from the constructor and again on each change of the object. It rebuilds icon, title
// and tool tip from the object's current state, so repeated calls do no harm.
void QMediaStreamItem::updateItemDisplay()
{
    switch (kind()) {
    case Kind::Device: {
        const int flags = TsHelper::DeviceTitleBrand | TsHelper::DeviceTitleName;
        QString title;
        if (m_device->getCategory() == 1) {
            setData(TsHelper::getSiteTypeIcon(m_device->getSubCategory()), Qt::DecorationRole);
            title = TsHelper::getDeviceTitle(m_device, flags);
        } else if (const char *icon = deviceIconName(m_device)) {
            setData(themeIcon(icon), Qt::DecorationRole);
            title = TsHelper::getDeviceTitle(m_device, flags);
        } else {
            // With no icon to tell the category, as for category 5, the title spells it out.
            title = TsHelper::getDeviceTitle(m_device, flags | TsHelper::DeviceTitleCategory);
        }
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    case Kind::Stream: {
        // Asked first for every stream: it may make the sized picture.
        const QString overview =
            ApplicationController::getPictureOverviewPath(m_stream, ThumbnailWidth, ThumbnailHeight);
        // For these two types the path obtained above is not used; only the icon by type is shown.
        if (m_stream->getType() == kStreamTypeAudio)
            setData(themeIcon("speaker"), Qt::DecorationRole);
        else if (m_stream->getType() == kStreamTypeIo)
            setData(themeIcon(m_stream->isDoor() ? "door" : "ioport"), Qt::DecorationRole);
        else
            setThumbnailOr(overview, QStringLiteral("image-missing"));
        const QString title = TsHelper::getStreamTitle(m_stream);
        setData(title, Qt::DisplayRole);
        // The row shows the stream's title alone; the tool tip adds its device with category,
        // brand, name and host, which tells apart equally named streams.
        setData(plainToolTip(TsHelper::getStreamOfDeviceTitle(
                    title, TsHelper::getDeviceTitle(m_stream->getNamedDevice(),
                                                    TsHelper::DeviceTitleCategory | TsHelper::DeviceTitleBrand |
                                                        TsHelper::DeviceTitleName | TsHelper::DeviceTitleHost))),
                Qt::ToolTipRole);
        break;
    }
    case Kind::Mosaic: {
        // Mosaics, cycles and window groups look for their picture under a fixed name made from
        // the id, unlike streams, whose path comes from the controller.
        setThumbnailOr(overviewFile("mosaic_%1.jpg", m_mosaic->getId()), QStringLiteral("emblem-mosaics"));
        const QString title = TsHelper::getMosaicTitle(m_mosaic);
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    case Kind::Cycle: {
        setThumbnailOr(overviewFile("cycle_%1.jpg", m_cycle->getId()), QStringLiteral("emblem-cycles"));
        const QString title = TsHelper::getCycleTitle(m_cycle);
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    case Kind::WindowGroup: {
        setThumbnailOr(overviewFile("windowgroup_%1.jpg", m_windowGroup->getId()),
                       QStringLiteral("emblem-multiscreen"));
        const QString title = TsHelper::getWindowGroupTitle(m_windowGroup);
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    case Kind::MapImage: {
        // Map images and programs read no thumbnail file; their icon is the same for every row.
        setData(themeIcon("emblem-maps"), Qt::DecorationRole);
        const QString title = TsHelper::getMapImageTitle(m_mapImage);
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    case Kind::Program: {
        setData(themeIcon("emblem-programs"), Qt::DecorationRole);
        const QString title = TsHelper::getProgramTitle(m_program);
        setData(title, Qt::DisplayRole);
        setData(plainToolTip(title), Qt::ToolTipRole);
        break;
    }
    // Text entries get no tool tip.
    case Kind::None:
        setData(themeIcon("computer"), Qt::DecorationRole);
        setData(m_text, Qt::DisplayRole);
        break;
    }
}
