#pragma once
// Stand-in for the image-map cell's controller until the map cells get their
// own: the behaviour every cell controller shares and the cell's map.

#include "gui/stream/QAbstractMediaViewController.h"

class MapImage;
class QMapImageView;

class StandInMapImageViewController : public QAbstractMediaViewController
{
    Q_OBJECT
public:
    StandInMapImageViewController(QMapImageView *view, QMainWindow *windowMain);
    ~StandInMapImageViewController() override;

    // The map of the cell's media item; null without one.
    QSharedPointer<MapImage> getMapImage() const;
};
