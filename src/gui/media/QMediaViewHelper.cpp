/*
 * Builds the grid cell for a stream or a map and connects it to its data source. The widget is
 * chosen from the item, and the controller from the widget's view type, so createMediaView comes
 * before createMediaViewController. For a stream, an acquisition thread is then created with the
 * cell's stream handler, bound to the controller and given the controller as frame listener. Steps
 * meant for stream cells go through streamController, which turns away null and map controllers.
 * Map cells are filled from the item's map, whose picture file may need deciphering first.
 */
#include "gui/media/QMediaViewHelper.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/media/QMapImageViewController.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/models/QMapImageItemDataModel.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"

#include <QFile>
#include <QPixmap>
#include <QThread>

namespace
{
// These must equal what getViewType returns for the widgets and controllers, and also
// MediaTypeStream and MediaTypeMap in the header.
constexpr int StreamViewType = 1;
constexpr int MapViewType = 2;
// Map cell styles.
constexpr int MapStyleImage = 0;
constexpr int MapStyleGeographic = 1;

// Shared owners may let go in an acquisition thread; the object (timers,
// children) must still go in its own thread.
template <class T> QSharedPointer<T> shareInOwnThread(T *object)
{
    // When the last owner lets go in the object's own thread, it is deleted at once. In any other
    // thread deleteLater posts the deletion to the object's thread, so it goes when that thread's
    // event loop gets to it.
    return QSharedPointer<T>(object, [](T *o) {
        if (o->thread() == QThread::currentThread())
            delete o;
        else
            o->deleteLater();
    });
}

// The returned pointer is borrowed and shares no ownership: it is valid only while some shared
// pointer to the controller exists.
QStreamViewController *streamController(const QSharedPointer<QAbstractMediaViewController> &controller)
{
    if (!controller || controller->getViewType() != StreamViewType)
        return nullptr;
    return qobject_cast<QStreamViewController *>(controller.data());
}
} // namespace

QMediaViewHelper::~QMediaViewHelper() = default;

// An item holding both a stream and a map counts as a stream, because the stream is tested first.
int QMediaViewHelper::getMediaViewType(const QSharedPointer<MediaItemAtomic> &item)
{
    if (!item)
        return MediaTypeNone;
    if (item->stream)
        return MediaTypeStream;
    if (item->mapImage)
        return MediaTypeMap;
    return MediaTypeNone;
}

QAbstractMediaView *QMediaViewHelper::createMediaView(const QSharedPointer<MediaItemAtomic> &item, QWidget *parent)
{
    switch (getMediaViewType(item)) {
    case MediaTypeStream:
        return new QStreamView(parent);
    case MediaTypeMap:
        // Any map type other than geographic gets the image style.
        return new QMapImageView(
            item->mapImage->getType() == MapImage::TypeGeographic ? MapStyleGeographic : MapStyleImage, parent);
    default:
        return nullptr;
    }
}

// The view decides which controller is made, not the item. An unknown view type, or a view whose
// class does not match its type, gives a null pointer before anything is attached.
QSharedPointer<QAbstractMediaViewController>
QMediaViewHelper::createMediaViewController(const QSharedPointer<MediaItemAtomic> &item, QAbstractMediaView *view,
                                            QMediaGridViewController *gridController, QMainWindow *windowMain,
                                            bool keepMapPosition)
{
    if (!view)
        return {};
    QSharedPointer<QAbstractMediaViewController> controller;
    switch (view->getViewType()) {
    case StreamViewType: {
        auto *streamView = qobject_cast<QStreamView *>(view);
        if (!streamView)
            return {};
        controller = QStreamViewController::create(streamView, windowMain);
        break;
    }
    case MapViewType: {
        auto *mapView = qobject_cast<QMapImageView *>(view);
        if (!mapView)
            return {};
        controller = shareInOwnThread<QAbstractMediaViewController>(new QMapImageViewController(mapView, windowMain));
        // The clone must replace the map before setMediaItem below passes the item on, so that the
        // controller gets the cell's own map. The reset likewise touches only the clone.
        if (item && item->mapImage) {
            // Each cell works on its own copy: panning it leaves other cells and
            // the configured map alone.
            item->mapImage = item->mapImage->clone();
            if (!keepMapPosition)
                item->mapImage->resetCurrentPosition();
        }
        break;
    }
    default:
        return {};
    }
    controller->setGridViewController(gridController);
    controller->setMediaItem(item);
    return controller;
}

// The widget's class picks the branch, and an item without the matching content changes nothing: a
// stream view given a map item keeps its titles.
void QMediaViewHelper::updateMediaView(QAbstractMediaView *view, const QSharedPointer<MediaItemAtomic> &item)
{
    if (!view || !item)
        return;
    if (auto *streamView = qobject_cast<QStreamView *>(view)) {
        const QSharedPointer<NamedStreamDevice> &stream = item->stream;
        if (!stream)
            return;
        // A stream may have no device; the device title is then empty.
        const QSharedPointer<NamedDevice> &device = stream->getNamedDevice();
        streamView->setStreamTitles(int(stream->getId()), TsHelper::getStreamTitle(stream),
                                    device ? TsHelper::getDeviceTitle(device, TsHelper::DeviceTitleName) : QString());
    } else if (auto *mapView = qobject_cast<QMapImageView *>(view)) {
        if (item->mapImage)
            loadMapImageView(mapView, item->mapImage);
    }
}

// Can be called again on a filled view: title and background are set anew, and the map items are
// cleared before being added, so they do not pile up.
void QMediaViewHelper::loadMapImageView(QMapImageView *view, const QSharedPointer<MapImage> &mapImage)
{
    if (!view || !mapImage)
        return;
    view->setMapTitle(TsHelper::getMapImageTitle(mapImage));
    if (mapImage->getType() == MapImage::TypeImage) {
        const QString path = TsHelper::getMapImageFilePath(mapImage);
        QPixmap pixmap;
        // A file that cannot be read or deciphered arrives here as empty bytes, which fail to load
        // like a damaged picture. The view is still given the path, with a null pixmap.
        if (!pixmap.loadFromData(readMapImageFile(path))) {
            qWarning("[QMediaViewHelper] Cannot load image for map from %s", path.toLocal8Bit().constData());
            pixmap = QPixmap();
        }
        view->setMapImage(path, pixmap);
    } else if (mapImage->getType() == MapImage::TypeGeographic) {
        // Takes the current position, not the stored one, so a map the user has panned is reloaded
        // where it was left.
        view->setMapPosition(mapImage->getCurrentLatitude(), mapImage->getCurrentLongitude(),
                             mapImage->getCurrentZoom());
        view->setMapType(mapImage->getBackground());
    }
    view->clearMapItems();
    if (const QSharedPointer<MapImageItemList> &items = mapImage->getItems()) {
        for (const QSharedPointer<MapImageItem> &mapItem : std::as_const(*items))
            view->addMapItem(QMapImageItemDataModel::createMapImageItem(mapItem));
    }
}

// Reads the whole file into memory. Outside a user session the bytes are returned exactly as
// stored, so the session state at the time of the call decides whether deciphering takes place.
QByteArray QMediaViewHelper::readMapImageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!isUserSessionActive())
        return bytes;
    // The key every reader and writer of user-session files uses.
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    return cipher.decryptToByteArray(bytes);
}

bool QMediaViewHelper::hasStream(const QSharedPointer<MediaItemAtomic> &item)
{
    return item && item->stream;
}

// A stream without a context counts as bufferable once volume is enabled. With a context, all
// three conditions must hold: frame count 0, speed 0 and no backward flag give true, while speed 2
// or a frame count of 1 gives false.
bool QMediaViewHelper::isBufferingEnabled(bool volumeEnabled, const QSharedPointer<MediaItemAtomic> &item)
{
    if (!volumeEnabled || !hasStream(item))
        return false;
    const QSharedPointer<TkDevice::DeviceContext> context = item->stream->getDeviceContext();
    if (!context)
        return true;
    return context->frameCount() != 1 && context->speed() == 0 &&
           (context->playbackFlags() & TkDevice::DeviceContext::PlaybackBackward) == 0;
}

// Fills the parameters completely before the thread is created from them. A stream without a
// device gets device id 0 and a null device, and a null or map controller leaves the stream
// handler unset.
QSharedPointer<AcquisitionThread>
QMediaViewHelper::createAcquisitionThread(const QSharedPointer<MediaItemAtomic> &item,
                                          const QSharedPointer<QAbstractMediaViewController> &controller,
                                          const TkDevice::StreamVariant *variant)
{
    if (!hasStream(item))
        return {};
    const QSharedPointer<NamedStreamDevice> &stream = item->stream;
    const QSharedPointer<NamedDevice> &device = stream->getNamedDevice();
    // The parameters are shared with the acquisition, which may release them last in its own
    // thread, hence the special deleter.
    QSharedPointer<AcquisitionParams> params = shareInOwnThread(
        new AcquisitionParams(device ? int(device->getId()) : 0, int(stream->getId()), stream->getName()));
    params->setDevice(device ? device->getDevice() : QSharedPointer<TkDevice::Device>());
    params->setContext(stream->getDeviceContext());
    // Has to follow setDevice and setContext, since it changes the context that the parameters
    // hold by then. Without a device or a context the variant is silently left out.
    if (variant && params->device() && params->context())
        params->device()->applyStreamVariant(params->context().data(), *variant);
    if (QStreamViewController *cell = streamController(controller))
        params->setStreamHandler(cell->getStreamHandler());
    return AcquisitionThread::create(params);
}

void QMediaViewHelper::bindStreamViewController(const QSharedPointer<QAbstractMediaViewController> &controller,
                                                const QSharedPointer<MediaItemAtomic> &item,
                                                const QSharedPointer<AcquisitionThread> &thread,
                                                const QString &password)
{
    if (QStreamViewController *cell = streamController(controller))
        cell->bindAcquisition(item, thread, password);
}

// Overwriting needs three things at once: the preference, no lower variant and no request options
// on the stream. With the preference on but lowerVariant true, the mode stays OverviewIfEmpty.
// Without preferences the setting counts as on.
void QMediaViewHelper::applyOverviewMode(const QSharedPointer<QAbstractMediaViewController> &controller,
                                         const QSharedPointer<MediaItemAtomic> &item, bool lowerVariant)
{
    bool always = true;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        // The value is copied under the read lock, and the lock is released before the cell is
        // touched.
        preferences->lockForRead();
        always = preferences->isOverviewGenerateAlways();
        preferences->unlock();
    }
    QStreamViewController *cell = streamController(controller);
    if (!cell)
        return;
    int mode = StreamCell::OverviewIfEmpty;
    // A picture made at another quality, size or time never replaces the overview.
    if (always && !lowerVariant && !(hasStream(item) && item->stream->hasRequestOptions()))
        mode = StreamCell::OverviewOverwrite;
    cell->setOverviewMode(mode);
}

void QMediaViewHelper::addFrameListener(const QSharedPointer<AcquisitionThread> &thread,
                                        const QSharedPointer<QAbstractMediaViewController> &controller)
{
    // This check also proves the type for the staticCast below, which does no check of its own.
    if (!thread || !streamController(controller))
        return;
    // Shares the controller's count: the thread keeps the cell alive while it delivers.
    thread->addListener(controller.staticCast<QStreamViewController>());
}

// Compares object addresses, so another stream object with the same id does not match. The result
// is borrowed from the grid's table and must not be kept beyond the life of that entry.
QStreamViewController *QMediaViewHelper::findStreamViewController(const QHash<int, QMediaGridViewController *> &grids,
                                                                  const QSharedPointer<NamedStreamDevice> &stream)
{
    QMediaGridViewController *grid = grids.value(0);
    if (!grid || !stream)
        return nullptr;
    const QMediaGridViewController::ControllerTable &cells = grid->getMediaViewControllers();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        // Gives null for map cells and empty entries, which are then passed over.
        QStreamViewController *cell = streamController(it.value());
        if (cell && cell->getNamedStreamDevice().data() == stream.data())
            return cell;
    }
    return nullptr;
}
