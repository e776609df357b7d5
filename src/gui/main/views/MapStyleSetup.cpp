/*
 * Fills a slippy map style with its tile server and its disk cache, taking the server from the
 * preferences when there are any.
 */
#include "gui/main/views/MapStyleSetup.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/Preferences.h"

#include <QDir>

void MapStyleSetup::configureSlippyStyle(QOSMMapStyle *style)
{
    // The defaults stand when getPreferences() gives a null pointer.
    QString host = QString::fromLatin1(Preferences::DefaultMapServiceHost);
    QString protocol = QString::fromLatin1(Preferences::DefaultMapServiceProtocol);
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        // One lock spans both reads, so host and protocol belong together.
        preferences->lockForRead();
        host = preferences->getMapServiceHost();
        protocol = preferences->getMapServiceProtocol();
        preferences->unlock();
    }
    style->setServer(host, protocol);
    style->setCache(getMapCacheDirectory().absolutePath(), TileCacheBytes);
}
