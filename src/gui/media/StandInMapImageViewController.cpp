/*
 * Passes the view and window on to the shared base and looks the map up through the current media
 * item on each call, so no pointer is kept here that could go stale.
 */
#include "gui/media/StandInMapImageViewController.h"

#include "gui/main/views/QMapImageView.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"

StandInMapImageViewController::StandInMapImageViewController(QMapImageView *view, QMainWindow *windowMain)
    : QAbstractMediaViewController(view, windowMain)
{
}

StandInMapImageViewController::~StandInMapImageViewController() = default;

QSharedPointer<MapImage> StandInMapImageViewController::getMapImage() const
{
    const QSharedPointer<MediaItemAtomic> &item = getMediaItem();
    return item ? item->mapImage : QSharedPointer<MapImage>();
}
