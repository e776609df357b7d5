#pragma once
// Turns one media item of a play request into a working grid cell: the cell
// widget that suits the item, its controller, the acquisition thread of a
// stream and their binding; fills map cells and reads map picture files.
// Static helpers of the GUI thread, no state.

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>
#include <QString>

class AcquisitionThread;
class MapImage;
class MediaItemAtomic;
class NamedStreamDevice;
class QAbstractMediaView;
class QAbstractMediaViewController;
class QMainWindow;
class QMapImageView;
class QMediaGridViewController;
class QStreamViewController;
class QWidget;

namespace TkDevice
{
struct StreamVariant;
}

class QMediaViewHelper
{
public:
    // Media item types, equal to the view types of the cells showing them.
    static constexpr int MediaTypeNone = 0;
    static constexpr int MediaTypeStream = 1;
    static constexpr int MediaTypeMap = 2;

    virtual ~QMediaViewHelper();

    static int getMediaViewType(const QSharedPointer<MediaItemAtomic> &item);
    // A stream view, a map view or null; the caller owns the widget.
    static QAbstractMediaView *createMediaView(const QSharedPointer<MediaItemAtomic> &item, QWidget *parent);
    // A map item's map is replaced by a clone of its own (every list sharing
    // the item sees the clone), reset to the stored view unless keepMapPosition.
    static QSharedPointer<QAbstractMediaViewController>
    createMediaViewController(const QSharedPointer<MediaItemAtomic> &item, QAbstractMediaView *view,
                              QMediaGridViewController *gridController, QMainWindow *windowMain, bool keepMapPosition);
    static void updateMediaView(QAbstractMediaView *view, const QSharedPointer<MediaItemAtomic> &item);
    static void loadMapImageView(QMapImageView *view, const QSharedPointer<MapImage> &mapImage);
    // The file's bytes, deciphered during a user session; empty when the file
    // does not open or does not decipher.
    static QByteArray readMapImageFile(const QString &path);
    static bool hasStream(const QSharedPointer<MediaItemAtomic> &item);
    static bool isBufferingEnabled(bool volumeEnabled, const QSharedPointer<MediaItemAtomic> &item);
    // Neither started nor added to the pool; null for an item without stream.
    // A variant, when given, goes only into the acquisition's own copy of the
    // stream's context: the configured stream's context stays as it is.
    static QSharedPointer<AcquisitionThread>
    createAcquisitionThread(const QSharedPointer<MediaItemAtomic> &item,
                            const QSharedPointer<QAbstractMediaViewController> &controller,
                            const TkDevice::StreamVariant *variant = nullptr);
    static void bindStreamViewController(const QSharedPointer<QAbstractMediaViewController> &controller,
                                         const QSharedPointer<MediaItemAtomic> &item,
                                         const QSharedPointer<AcquisitionThread> &thread, const QString &password);
    // A cell on a lower variant than the configured stream only fills an
    // overview picture that is missing.
    static void applyOverviewMode(const QSharedPointer<QAbstractMediaViewController> &controller,
                                  const QSharedPointer<MediaItemAtomic> &item, bool lowerVariant = false);
    static void addFrameListener(const QSharedPointer<AcquisitionThread> &thread,
                                 const QSharedPointer<QAbstractMediaViewController> &controller);
    // The stream cell of grid 0 showing this very stream object; null otherwise.
    static QStreamViewController *findStreamViewController(const QHash<int, QMediaGridViewController *> &grids,
                                                           const QSharedPointer<NamedStreamDevice> &stream);
};
