// The stream control bar's custom events: recorded periods, synchronisation
// progress, played file, signature state and search result ranges.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include <QEvent>

void QStreamCtrlViewController::customEvent(QEvent *event)
{
    QObject::customEvent(event);
}
