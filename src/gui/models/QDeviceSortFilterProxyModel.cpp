/*
 * Decides which rows of the media tree are shown and which icon stream and program rows get. Each
 * row's kind is turned into one bit and tested against the mask, and a row that passes goes on to
 * the search filter of the base class. Mosaics can be narrowed further to those using a given
 * device. Both jobs need a QStandardItemModel as the source, since they read the object held by
 * the item; with another source the base class behaviour applies.
 */
#include "gui/models/QDeviceSortFilterProxyModel.h"

#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QStandardItemModel>

namespace
{

// True as soon as one cell shows a stream of the device. Cells without a stream, or whose stream
// has no device, are passed over.
bool holdsDeviceStream(const MosaicMedia &mosaic, int deviceId)
{
    for (const MosaicMediaItem &cell : mosaic.getItems()) {
        const QSharedPointer<NamedStreamDevice> &stream = cell.getStream();
        if (stream && stream->getNamedDevice() && int(stream->getNamedDevice()->getId()) == deviceId)
            return true;
    }
    return false;
}

// The mask bit of a device category; 0 for a category every mask admits.
int categoryBit(int category)
{
    // Category 5 has no case, so it takes the default and passes any mask.
    switch (category) {
    case 1:
        return QDeviceSortFilterProxyModel::KindServer;
    case 2:
        return QDeviceSortFilterProxyModel::KindCamera;
    case 3:
        return QDeviceSortFilterProxyModel::KindGenericStream;
    case 4:
        return QDeviceSortFilterProxyModel::KindVideoEncoder;
    case 6:
        return QDeviceSortFilterProxyModel::KindStreamCapture;
    case 7:
        return QDeviceSortFilterProxyModel::KindJoystick;
    case 8:
        return QDeviceSortFilterProxyModel::KindSpeaker;
    default:
        return 0;
    }
}

int streamTypeBit(int type)
{
    // Types 1 and 2 share a bit, so a mask cannot admit one without the other; a type not listed
    // passes any mask.
    switch (type) {
    case 1:
    case 2:
        return QDeviceSortFilterProxyModel::KindVideoAudioStream;
    case 3:
        return QDeviceSortFilterProxyModel::KindIoStream;
    default:
        return 0;
    }
}

} // namespace

QDeviceSortFilterProxyModel::QDeviceSortFilterProxyModel(int kindMask, QObject *parent)
    : QDynamicSearchProxyModel(parent), m_kindMask(kindMask)
{
}

QDeviceSortFilterProxyModel::~QDeviceSortFilterProxyModel() = default;

QVariant QDeviceSortFilterProxyModel::data(const QModelIndex &index, int role) const
{
    // Only the icon is replaced; text and other roles come straight from the source.
    if (role != Qt::DecorationRole)
        return QSortFilterProxyModel::data(index, role);
    auto *standard = qobject_cast<QStandardItemModel *>(sourceModel());
    if (!standard)
        return QSortFilterProxyModel::data(index, role);
    auto *item = dynamic_cast<QMediaStreamItem *>(standard->itemFromIndex(mapToSource(index)));
    if (!item)
        return QSortFilterProxyModel::data(index, role);
    if (const auto stream = item->getNamedStreamDevice()) {
        // Type 2 gives the speaker icon and type 3 the port icon; any other type falls back to the
        // camera.
        const char *name = stream->getType() == 2 ? "speaker" : stream->getType() == 3 ? "ioport" : "camera-web";
        return QIconFallbackLoader::icon(QString::fromLatin1(name), QIcon());
    }
    if (item->getNamedProgramDevice())
        return QIconFallbackLoader::icon(QStringLiteral("emblem-programs"), QIcon());
    return QSortFilterProxyModel::data(index, role);
}

void QDeviceSortFilterProxyModel::setDeviceFilter(int deviceId)
{
    // The reset makes attached views drop what they hold about the old rows, which can cost them
    // selection and expanded branches.
    beginResetModel();
    m_deviceFilter = deviceId;
    endResetModel();
    // The proxy caches which source rows it accepted, so the filter has to run again for the new
    // id to take effect.
    invalidateFilter();
}

bool QDeviceSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    auto *standard = qobject_cast<QStandardItemModel *>(sourceModel());
    QStandardItem *row = standard ? standard->itemFromIndex(standard->index(sourceRow, 0, sourceParent)) : nullptr;
    // Rows whose item is not a QMediaStreamItem skip the mask and are judged by the search text
    // alone.
    if (auto *item = dynamic_cast<QMediaStreamItem *>(row)) {
        int bit = 0;
        // The first object the item returns decides the kind, and an item holding none of them
        // counts as text.
        if (const auto mosaic = item->getMosaicMedia()) {
            bit = KindMosaic;
            // The device filter touches mosaics only; rows of other kinds pass whatever device is
            // set.
            if (m_deviceFilter != 0 && !holdsDeviceStream(*mosaic, m_deviceFilter))
                return false;
        } else if (item->getCycleStreamDevice())
            bit = KindCycle;
        else if (item->getWindowGroup())
            bit = KindWindowGroup;
        else if (item->getMapImage())
            bit = KindMapImage;
        else if (const auto device = item->getNamedDevice())
            bit = categoryBit(device->getCategory());
        else if (const auto stream = item->getNamedStreamDevice())
            bit = streamTypeBit(stream->getType());
        else if (item->getNamedProgramDevice())
            bit = KindProgram;
        else
            bit = KindText;
        // With a mask of 0x0006, a camera (0x0004) leaves 0x0004 and stays, while a mosaic
        // (0x0001) leaves 0 and is dropped. Bit 0 means no mask applies.
        if (bit != 0 && (m_kindMask & bit) == 0)
            return false;
    }
    return QDynamicSearchProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
