// The tile downloader against the project's tile server.
#include "MapTestSupport.h"

#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "support/Certificates.h"
#include "support/HttpPolicyFixture.h"
#include "support/Peer.h"
#include "support/QFileDownloader.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/gui/TileServer.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace MapTest;

namespace
{

// A tile server started for each test.
using TvTest::TileServer;

// Builds the path the server is expected to log, in the order zoom, column, row. Satellite tiles
// differ in both folder and file extension.
QString tilePath(int z, int x, int y, bool satellite = false)
{
    return satellite ? QStringLiteral("/service/tiles/satellite/%1/%2/%3.jpg").arg(z).arg(x).arg(y)
                     : QStringLiteral("/service/tiles/default/%1/%2/%3.png").arg(z).arg(x).arg(y);
}

// A slippy map in a 400x300 widget over a cache folder.
struct SlippyView {
    // The order matters: size, position and cache are set before the server, and the spy is
    // created before it too, so that the loaded signals of downloads from the test server are
    // counted from the first.
    SlippyView(const QString &server, const QString &scheme, const QString &cache)
    {
        widget.resize(400, 300);
        style = std::make_unique<QOSMMapStyle>(&widget);
        style->setPosition(47, 2, 5);
        style->updateSize();
        if (!cache.isEmpty())
            style->setCache(cache, MapConstants::DefaultDiskCacheBytes);
        loaded = std::make_unique<QSignalSpy>(map(), &QOpenStreetMapSlippyMap::loaded);
        style->setServer(server, scheme);
    }
    QOpenStreetMapSlippyMap *map() const { return style->tileMap(); }
    // Counts all loaded signals since construction, not further ones: after a first wait, a test
    // passes 2 to wait for the next round. Returns false after 20 seconds.
    bool waitLoaded(int count = 1)
    {
        return QTest::qWaitFor([&] { return loaded->count() >= count; }, 20000);
    }
    // Red carries the column, green the row, blue 10 (default) or 200 (satellite).
    QColor tileColour(int x, int y) const { return map()->getTile(QPoint(x, y)).toImage().pixelColor(128, 128); }
    // Requires the tile to be stored, so one that has not been processed yet is not taken for one
    // that failed.
    bool isBlank(int x, int y) const
    {
        return map()->hasTile(QPoint(x, y)) &&
               map()->getTile(QPoint(x, y)).toImage() == map()->getBlankTile().toImage();
    }

    // Declared first and so destroyed last: the style is built on the widget, and the tile map the
    // spy watches is the widget's child.
    QMapWidget widget;
    std::unique_ptr<QOSMMapStyle> style;
    std::unique_ptr<QSignalSpy> loaded;
};

class TileDownload : public HttpTest::PolicyTest
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }
    TileServer server;
    TvTest::TempDir cacheDir;
    QString cache() const { return QString::fromStdString(cacheDir.path() + "/map"); }
};

// The visible range is columns 15 to 16 and rows 10 to 11, and one more of each is loaded on the
// right and below, which makes nine tiles. The delay keeps each request open long enough for
// parallel ones to overlap, so a concurrency of 1 shows that they run one after another.
TEST_F(TileDownload, OneAtATimeRightColumnFirstEachFromTheTopWithTheUserAgent)
{
    server.control("delay?ms=20");
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(view.waitLoaded());
    QStringList expected;
    for (int x : {17, 16, 15})
        for (int y : {10, 11, 12})
            expected << tilePath(5, x, y);
    EXPECT_EQ(server.paths(), expected);
    EXPECT_EQ(server.control("concurrency").trimmed(), "1");
    for (const QString &agent : server.agents())
        EXPECT_EQ(agent.toUtf8(), QFileDownloader::userAgent());
    // An empty address means that no download is in progress.
    EXPECT_TRUE(view.map()->getUrl().isEmpty());
    EXPECT_EQ(view.tileColour(16, 11), QColor(16, 11, 10));
    EXPECT_EQ(view.tileColour(17, 12), QColor(17, 12, 10));
}

// With all tiles in memory, invalidate emits loaded before it returns, without the event loop. The
// downloader must then be idle and ready: moving the content left by one tile makes the range 16
// to 17 and starts at once with the extra column, 18.
TEST_F(TileDownload, CachedViewReportsLoadedAndTheNextChangeDownloadsAtOnce)
{
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(view.waitLoaded());
    const int before = view.loaded->count();
    view.map()->invalidate();
    EXPECT_EQ(view.loaded->count(), before + 1);
    EXPECT_TRUE(view.map()->getUrl().isEmpty());
    view.map()->pan(QPoint(-256, 0));
    EXPECT_EQ(view.map()->getUrl().path(), tilePath(5, 18, 10));
}

// Covers two kinds of failure: an HTTP error, and a successful answer whose body is not a picture.
// Both store the blank tile and let the queue go on.
TEST_F(TileDownload, FailedAndNonPictureAnswersGiveTheGreyTileAndTheNextFollows)
{
    server.control("fail?tile=5/17/11&code=404");
    server.control("garbage?tile=5/16/10");
    QtMessageCapture messages;
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_TRUE(view.isBlank(17, 11));
    EXPECT_TRUE(view.isBlank(16, 10));
    EXPECT_EQ(view.tileColour(17, 12), QColor(17, 12, 10));
    // Nine requests for nine tiles: a failed tile is not asked for again within the same load.
    EXPECT_EQ(server.paths().size(), 9);
    bool warned = false;
    for (const auto &m : messages.messages())
        warned |= m.first == QtWarningMsg && m.second.startsWith("[QOpenStreetMapSlippyMap] Received error : ");
    EXPECT_TRUE(warned);
}

// The default timeout of 30 seconds is longer than the 20 that waitLoaded allows, so the test sets
// 500 ms and reloads to have the requests use it.
TEST_F(TileDownload, StalledTileEndsAtTheTransferTimeoutAndTheRestOfTheMapLoads)
{
    EXPECT_EQ(MapConstants::TileTransferTimeoutMs, 30000);
    server.control("stall?tile=5/17/11");
    QtMessageCapture messages;
    SlippyView view(server.hostPort(), "http", cache());
    view.map()->setTransferTimeout(500);
    view.map()->reload();
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_TRUE(view.isBlank(17, 11));
    EXPECT_EQ(view.tileColour(17, 12), QColor(17, 12, 10));
    EXPECT_EQ(view.tileColour(15, 10), QColor(15, 10, 10));
    EXPECT_TRUE(server.paths().contains(tilePath(5, 17, 11)));
}

// At zoom 1 the world has columns and rows 0 to 1, and the extra column and row loaded around the
// view are number 2. Unlike negative tiles these are requested, and the server's refusal turns
// them grey.
TEST_F(TileDownload, TilesBeyondTheWorldEdgeAreRequestedAndComeBackGrey)
{
    SlippyView view(server.hostPort(), "http", cache());
    view.style->setPosition(0, 0, 1);
    ASSERT_TRUE(view.waitLoaded());
    const QStringList paths = server.paths();
    EXPECT_TRUE(paths.contains(tilePath(1, 2, 0)));
    EXPECT_TRUE(paths.contains(tilePath(1, 0, 2)));
    EXPECT_TRUE(paths.contains(tilePath(1, 0, 0)));
    EXPECT_TRUE(view.isBlank(2, 0));
    EXPECT_TRUE(view.isBlank(1, 2));
    EXPECT_EQ(view.tileColour(0, 0), QColor(0, 0, 10));
    EXPECT_EQ(view.tileColour(1, 1), QColor(1, 1, 10));
}

TEST_F(TileDownload, TileAnswerLargerThanTheCapIsTheGreyTile)
{
    // 1000 bytes above the limit, on the first tile of the queue, so the check that (17, 11)
    // arrives also shows that the download goes on after the refusal.
    server.control(QStringLiteral("big?tile=5/17/10&size=%1").arg(MapConstants::MaxTileBytes + 1000));
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_TRUE(view.isBlank(17, 10));
    EXPECT_EQ(view.tileColour(17, 11), QColor(17, 11, 10));
}

TEST_F(TileDownload, MapTypeChangeAbortsAndFetchesSatelliteTiles)
{
    // The delay keeps the first tile unanswered, so that the type change meets a download in
    // progress.
    server.control("delay?ms=300");
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paths().size() >= 1; }, 5000));
    ASSERT_EQ(view.map()->cachedTileCount(), 0);
    server.control("delay?ms=0");
    view.style->setMapType(3);
    // The aborted tile must not be stored, not even as a blank one, or the satellite map would
    // keep a grey hole in its place.
    EXPECT_EQ(view.map()->cachedTileCount(), 0);
    ASSERT_TRUE(view.waitLoaded());
    for (int x : {15, 16, 17})
        for (int y : {10, 11, 12})
            EXPECT_EQ(view.tileColour(x, y), QColor(x, y, 200)) << x << "," << y;
    const QStringList paths = server.paths();
    EXPECT_EQ(paths.first(), tilePath(5, 17, 10));
    EXPECT_EQ(paths.at(1), tilePath(5, 17, 10, true));
    // One aborted default request plus nine satellite tiles.
    EXPECT_EQ(paths.size(), 10);
}

// Moving the content by three tiles takes the left column from 15 to 18. Tiles up to two columns
// outside stay in memory, so 18 - 2 = 16 is kept and 15 is dropped.
TEST_F(TileDownload, TilesLeaveTheMemoryCacheBeyondTwoTilesOfTheView)
{
    SlippyView view(server.hostPort(), "http", cache());
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_TRUE(view.map()->hasTile(QPoint(15, 10)));
    view.map()->pan(QPoint(-3 * 256, 0));
    ASSERT_TRUE(view.waitLoaded(2));
    EXPECT_EQ(view.map()->getTileRange().left(), 18);
    EXPECT_FALSE(view.map()->hasTile(QPoint(15, 10)));
    EXPECT_TRUE(view.map()->hasTile(QPoint(16, 10)));
    EXPECT_TRUE(view.map()->hasTile(QPoint(20, 12)));
}

TEST_F(TileDownload, SecondMapOverTheSameDiskCacheAsksTheServerNothing)
{
    {
        // The first view ends with this block, so the second starts with an empty memory cache and
        // can get its tiles only from disk or from the server.
        SlippyView first(server.hostPort(), "http", cache());
        ASSERT_TRUE(first.waitLoaded());
    }
    const int asked = server.paths().size();
    QtMessageCapture messages;
    SlippyView second(server.hostPort(), "http", cache());
    ASSERT_TRUE(second.waitLoaded());
    EXPECT_EQ(server.paths().size(), asked);
    EXPECT_EQ(second.tileColour(16, 11), QColor(16, 11, 10));
    int fromCache = 0;
    for (const auto &m : messages.messages())
        fromCache += m.second.startsWith("[QOpenStreetMapSlippyMap] Tile has been downloaded") &&
                     m.second.endsWith("(from cache: 1)");
    // An unchanged request count alone would also fit tiles that were never loaded; nine messages
    // marked as coming from the cache account for each tile.
    EXPECT_EQ(fromCache, 9);
}

// ---- TLS ----

class TileTls : public HttpTest::PolicyTest
{
protected:
    TvTest::TempDir dir;
    TvTest::TempDir cacheDir;
    // Not started in a SetUp, because each test must first create the certificate that the server
    // is started with.
    TileServer server;
};

TEST_F(TileTls, SelfSignedServerRefusedUntilItsKeyIsPinned)
{
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "tiles"));
    ASSERT_TRUE(server.start({"--cert", dir.file("tiles.pem"), "--key", dir.file("tiles.key")}));
    QtMessageCapture messages;
    SlippyView view(server.hostPort(), "https", QString());
    ASSERT_TRUE(view.waitLoaded());
    EXPECT_TRUE(view.isBlank(16, 11));
    // The connection is refused during the TLS handshake, before any HTTP request is sent, so the
    // server logs no path. The map still reports loaded, with blank tiles.
    EXPECT_TRUE(server.paths().isEmpty());
    int refused = 0;
    for (const auto &m : messages.messages())
        refused += m.second.contains("refused: it does not verify and no key is accepted for this server");
    EXPECT_GT(refused, 0);

    const std::string pin = "sha256//" + TvTest::publicKeyPin(dir.file("tiles.pem"));
    // The pin applies to this host and port only.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("127.0.0.1"), server.port,
                                                                             TkCore::String(pin.c_str())));
    // The blank tiles from the refused round are in memory and would not be fetched again. Setting
    // the map type empties that cache and starts a new round, which is the second loaded signal.
    view.style->setMapType(1);
    ASSERT_TRUE(view.waitLoaded(2));
    EXPECT_EQ(view.tileColour(16, 11), QColor(16, 11, 10));
    EXPECT_EQ(server.paths().size(), 9);
}

TEST_F(TileTls, ServerOfATrustedAuthorityLoads)
{
    const std::string ca = dir.file("ca"), leaf = dir.file("leaf");
    ASSERT_EQ(TvTest::runCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
                                 ca + ".key -out " + ca + ".pem -days 2 -subj /CN=TileTestCA >/dev/null 2>&1"),
              0);
    // The address goes into subjectAltName as an IP entry, since the client connects by address
    // and checks it against the certificate. It is passed in an extension file because signing a
    // request this way does not copy extensions from the request.
    ASSERT_EQ(TvTest::runCommand("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + leaf +
                                 ".key -out " + leaf +
                                 ".csr -subj /CN=127.0.0.1 >/dev/null 2>&1 && printf "
                                 "'subjectAltName=IP:127.0.0.1' > " +
                                 leaf + ".ext && openssl x509 -req -in " + leaf + ".csr -CA " + ca + ".pem -CAkey " +
                                 ca + ".key -CAcreateserial -days 2 -extfile " + leaf + ".ext -out " + leaf +
                                 ".pem >/dev/null 2>&1"),
              0);
    ASSERT_TRUE(server.start({"--cert", leaf + ".pem", "--key", leaf + ".key"}));
    // The default configuration is shared by the whole process, so it is saved here to keep the
    // test authority out of later tests.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificates(QString::fromStdString(ca + ".pem"));
    QSslConfiguration::setDefaultConfiguration(trusting);
    {
        SlippyView view(server.hostPort(), "https", QString());
        const bool loaded = view.waitLoaded();
        // Restored before the assertion, because a failing ASSERT returns from the test at once
        // and would skip anything after it.
        QSslConfiguration::setDefaultConfiguration(saved);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(view.tileColour(16, 11), QColor(16, 11, 10));
    }
    QSslConfiguration::setDefaultConfiguration(saved);
}

} // namespace
