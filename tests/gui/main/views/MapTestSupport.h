#pragma once
// The project's tile server for the map cell and map selection tests, and the
// preferences and map cache folder pointing at it.

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/gui/TileServer.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace MapViewsTest
{

using TileServer = TvTest::TileServer;

// The preferences and the map cache folder for the test, put back afterwards.
class MapSettingsGuard
{
public:
    MapSettingsGuard(const QString &host, const QString &protocol)
        : savedPreferences(getPreferences()), savedCache(getMapCacheDirectory())
    {
        auto preferences = Preferences::create();
        preferences->setMapServiceHost(host);
        preferences->setMapServiceProtocol(protocol);
        setPreferences(preferences);
        QDir(QString::fromStdString(temp.path())).mkpath(QStringLiteral("mapcache"));
        AppPathsTesting::setMapCacheDirectory(QDir(QString::fromStdString(temp.path()) + QStringLiteral("/mapcache")));
    }
    ~MapSettingsGuard()
    {
        setPreferences(savedPreferences);
        AppPathsTesting::setMapCacheDirectory(savedCache);
    }
    QString cachePath() const { return getMapCacheDirectory().absolutePath(); }

private:
    TvTest::TempDir temp;
    QSharedPointer<Preferences> savedPreferences;
    QDir savedCache;
};

} // namespace MapViewsTest
