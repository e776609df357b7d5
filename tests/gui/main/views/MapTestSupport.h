#pragma once
// The project's tile server for the map cell and map selection tests, and the
// preferences and map cache folder pointing at it.

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/TempDir.h"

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

class TileServer
{
public:
    bool start(const std::vector<std::string> &extra = {})
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/tile_server.py"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!peer.start(argv))
            return false;
        port = peer.waitForPort();
        tls = std::find(extra.begin(), extra.end(), "--cert") != extra.end();
        return port > 0;
    }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QByteArray control(const QString &what) const
    {
        QNetworkAccessManager manager;
        const QString scheme = tls ? QStringLiteral("https://") : QStringLiteral("http://");
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(scheme + hostPort() + "/control/" + what)));
        // The test's own questions to its own peer.
        if (tls)
            reply->ignoreSslErrors();
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }
    QStringList paths() const
    {
        QStringList out;
        for (const QString &line : QString::fromUtf8(control("log")).split('\n', Qt::SkipEmptyParts))
            out << line.section('\t', 0, 0);
        return out;
    }
    int countOf(const QString &kind) const
    {
        const QStringList all = paths();
        return int(std::count_if(all.begin(), all.end(), [&](const QString &p) {
            return p.startsWith(QStringLiteral("/service/tiles/") + kind + QLatin1Char('/'));
        }));
    }

    TvTest::PeerProcess peer;
    int port = -1;
    bool tls = false;
};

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
