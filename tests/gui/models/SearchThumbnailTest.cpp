// Thumbnails of search results fetched from the fake recording server, and
// the result item that keeps them.
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"

#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "support/Certificates.h"
#include "support/HttpPolicyFixture.h"
#include "support/ModelTesterGuard.h"
#include "support/NginxPeer.h"
#include "support/Peer.h"
#include "support/QDownloadSecurity.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThread>

#include <functional>
#include <memory>

namespace
{

// The id under which the test server is installed. An event made with another id belongs to a
// server that the controller does not know.
constexpr int kServerId = 9;
constexpr const char kUser[] = "admin";
// An upper limit for the waits, not a delay: they end as soon as their condition holds.
constexpr int kWaitMs = 20000;

// Builds a recording server on the loopback address with the user and password that the peers
// expect. A test that needs another port or HTTPS installs a second one under the same id, so its
// events lead there instead.
QSharedPointer<NamedDevice> makeServer(int port, bool https, int id = kServerId)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setId(static_cast<uint32_t>(id));
    device->setName(QStringLiteral("Recorder"));
    device->setCategory(NamedDevice::CategoryRecordingServer);
    QSharedPointer<TkDevice::Device> driver = ModelController::createDevice(ModelController::CategoryServer, 0);
    driver->setAccessProtocol(https ? 2 : 1);
    driver->setAccessHostname(TkCore::String("127.0.0.1"));
    driver->setAccessPort(port);
    driver->setAccessUsername(TkCore::String(kUser));
    driver->setAccessPassword(TkCore::String(TvTest::Secrets::ServerPassword));
    device->setDevice(driver);
    return device;
}

// Starts a quarter of a second past the given second and lasts 3.4 seconds. The fraction matters
// because it appears in the request's start time. Different seconds give different picture keys,
// so tests vary them to avoid meeting an earlier result.
QSharedPointer<SearchEvent> motionEvent(int serverId, uint32_t stream, int64_t seconds)
{
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(serverId);
    event->setType(2);
    event->setRemoteStreamId(stream);
    event->setFirstFrameTime(TkCore::Timeval(seconds, 250000));
    event->setLastFrameTime(TkCore::Timeval(seconds + 3, 650000));
    return SearchEvent::create(event);
}

// Keeps the event loop of this thread running, without which the replies to the downloads would
// not be handled here. The condition is tested before the deadline, so one that already holds
// succeeds even with no time left; false means that the time ran out.
bool waitUntil(const std::function<bool()> &done, int ms = kWaitMs)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// The peer and the pictures are made once for the whole suite because starting them is slow; the
// device list and the routes are set anew for each test.
class SearchThumbnails : public HttpTest::PolicyTest
{
protected:
    static void SetUpTestSuite()
    {
        folder = new TvTest::TempDir();
        const std::string picture =
            TvTest::makeWithFfmpeg("-f lavfi -i testsrc=size=640x480:rate=1 -frames:v 1 -f image2", "jpg");
        jpeg = folder->write("picture.jpg", picture);
        small = folder->write(
            "small.jpg", TvTest::makeWithFfmpeg("-f lavfi -i testsrc=size=126x80:rate=1 -frames:v 1 -f image2", "jpg"));
        // Past the cache's cap by one byte, starting like a JPEG.
        std::string huge(size_t(QSearchEventIconCache::MaxPictureBytes) + 1, '\0');
        // Overwrites as many zero bytes as the picture has, so the length stays at the cap plus
        // one. A refusal then comes from the size and not from a body that does not look like a
        // JPEG.
        huge.replace(0, picture.size() < huge.size() ? picture.size() : 0, picture);
        oversized = folder->write("huge.jpg", huge);
        // The results of the set-up are kept in flags and asserted in SetUp(), so that a missing
        // picture or peer fails each test before it starts downloading.
        jpegMade = !picture.empty();
        peer = new DeviceTest::DevicePeer();
        DeviceTest::DevicePeer::Options options;
        options.user = kUser;
        options.password = TvTest::Secrets::ServerPassword;
        peerStarted = peer->start(options);
    }
    static void TearDownTestSuite()
    {
        // The peer goes first because its routes refer to files in the folder. The pointers are
        // cleared so that no later use finds a deleted object.
        delete peer;
        peer = nullptr;
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(jpegMade);
        ASSERT_TRUE(peerStarted);
        // The peer is shared, so its log must start empty here; several tests count the requests
        // they caused.
        ASSERT_TRUE(peer->reset());
        ModelController *controller = ModelController::instance();
        controller->lock();
        previousDevices = controller->devices();
        controller->unlock();
        install({makeServer(peer->port(), false)});
    }
    void TearDown() override
    {
        // The policy fixture's own TearDown() has to be called by hand because this one overrides
        // it. It comes last, after the device list and the download settings have been put back.
        ModelController::instance()->setDevices(previousDevices);
        QDownloadSecurity::clear();
        HttpTest::PolicyTest::TearDown();
    }
    // Replaces the whole device list. A test that installs an HTTPS server thereby drops the plain
    // one from SetUp(), and the events with kServerId find just the new one.
    void install(const QList<QSharedPointer<NamedDevice>> &devices)
    {
        QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
        for (const QSharedPointer<NamedDevice> &device : devices)
            list->append(device);
        ModelController::instance()->setDevices(list);
    }
    // The extra text is placed inside the JSON object, right before its closing brace, so it has
    // to begin with a comma, as in , "delay_ms": 3000.
    static void servePicture(const std::string &file, const std::string &extra = std::string())
    {
        ASSERT_TRUE(peer->route("{\"path\": \"/stream/image.jpg\", \"headers\": {\"Content-Type\": \"image/jpeg\"}, "
                                "\"body_file\": " +
                                DeviceTest::DevicePeer::quoted(file) + extra + "}"));
    }
    // Waits until the key is stored or failed.
    static bool settle(QSearchEventIconCache &cache, const QString &key)
    {
        // Both conditions are needed: a stored key leaves the downloading list, but a failed one
        // stays on it and is marked as failed. True therefore does not mean success, and callers
        // go on to check contains(). A key that was not asked for counts as settled at once, so
        // download() has to come first.
        return waitUntil([&] { return !cache.isDownloading(key) || cache.hasFailedPrefix(key); });
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    static bool jpegMade;
    static TvTest::TempDir *folder;
    static std::string jpeg;
    static std::string small;
    static std::string oversized;
    QSharedPointer<NamedDeviceList> previousDevices;
};

DeviceTest::DevicePeer *SearchThumbnails::peer = nullptr;
bool SearchThumbnails::peerStarted = false;
bool SearchThumbnails::jpegMade = false;
TvTest::TempDir *SearchThumbnails::folder = nullptr;
std::string SearchThumbnails::jpeg;
std::string SearchThumbnails::small;
std::string SearchThumbnails::oversized;

TEST_F(SearchThumbnails, APictureIsScaledToTheAskedSizeAndLeavesTheDownloadingList)
{
    servePicture(jpeg);
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600000000);
    // The asked size is part of the key, so the same event in two sizes has two entries.
    const QString key = event->getPictureKey(QSize(126, 80));
    ASSERT_TRUE(key.endsWith(QStringLiteral("-126x80")));
    // Installed before the download starts, so that the line announcing the request is captured
    // too.
    QtMessageCapture messages;
    cache.download(event, QSize(126, 80));
    EXPECT_TRUE(cache.isDownloading(key));
    // With negative sides the key serves as a prefix, which finds the event's download without
    // knowing the size that was asked for.
    EXPECT_TRUE(cache.isDownloadingPrefix(event->getPictureKey(QSize(-1, -1))));
    ASSERT_TRUE(settle(cache, key));
    ASSERT_TRUE(cache.contains(key));
    EXPECT_FALSE(cache.isDownloading(key));
    EXPECT_FALSE(cache.hasFailedPrefix(event->getPictureKey(QSize(-1, -1))));
    const QIcon *icon = cache.icon(key);
    ASSERT_NE(icon, nullptr);
    // The peer sends 640x480 whatever size the query asks for. The icon must still measure exactly
    // 126x80, although the picture's own proportions would give a width of about 107 at that
    // height.
    ASSERT_EQ(icon->availableSizes().size(), 1);
    EXPECT_EQ(icon->availableSizes().first(), QSize(126, 80));

    const std::vector<DeviceTest::LoggedRequest> requests = peer->requestsTo("/stream/image.jpg");
    ASSERT_EQ(requests.size(), 1u);
    // The stream is named by its id on the server, and the start time is written as seconds, a
    // comma and microseconds.
    EXPECT_EQ(requests[0].query, "id=4&starttime=1600000000,250000&height=80&width=126");
    // The route asks for no login, so the credentials must not be sent unasked.
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    bool logged = false;
    // The address may be logged, but neither the password nor the user name in front of the host
    // may appear in a message.
    for (const auto &message : messages.messages()) {
        EXPECT_FALSE(message.second.contains(QLatin1String(TvTest::Secrets::ServerPassword)));
        EXPECT_FALSE(message.second.contains(QLatin1String("admin@")));
        logged |= message.second.startsWith(QStringLiteral("[SearchEvent] Downloading http://127.0.0.1:"));
    }
    EXPECT_TRUE(logged);
}

TEST_F(SearchThumbnails, APictureOfTheAskedSizeIsStoredUnscaled)
{
    servePicture(jpeg);
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600000100);
    const QString key = event->getPictureKey(QSize(640, 480));
    cache.download(event, QSize(640, 480));
    ASSERT_TRUE(settle(cache, key));
    ASSERT_TRUE(cache.contains(key));
    // The picture already has the asked size, so the icon must hold this one size and no second,
    // rescaled version.
    EXPECT_EQ(cache.icon(key)->availableSizes(), QList<QSize>{QSize(640, 480)});
}

TEST_F(SearchThumbnails, FailedAnswersKeepTheKeyDownloadingAndFailed)
{
    struct Case {
        const char *name;
        std::function<void()> script;
    };
    // The last case differs from the others in that its body begins with a real JPEG; it must fail
    // for being one byte too long.
    const Case cases[] = {
        {"404", [] { ASSERT_TRUE(peer->answer("/stream/image.jpg", 404, "no picture", "text/plain")); }},
        {"500", [] { ASSERT_TRUE(peer->answer("/stream/image.jpg", 500, "broken", "text/plain")); }},
        {"empty body", [] { ASSERT_TRUE(peer->answer("/stream/image.jpg", 200, "", "image/jpeg")); }},
        {"body above the cap", [] { servePicture(oversized); }},
    };
    int64_t seconds = 1600001000;
    for (const Case &c : cases) {
        // The reset comes before the script, as it would otherwise take away the answer that was
        // just set up.
        ASSERT_TRUE(peer->reset());
        c.script();
        QSearchEventIconCache cache;
        // A new second for each case gives a new key, so no case can pass on the result of the one
        // before.
        const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, ++seconds);
        const QString key = event->getPictureKey(QSize(126, 80));
        cache.download(event, QSize(126, 80));
        ASSERT_TRUE(settle(cache, key)) << c.name;
        EXPECT_FALSE(cache.contains(key)) << c.name;
        // A failed key goes on counting as downloading. A view that asks again at its next repaint
        // therefore finds it taken and does not send the same request over and over.
        EXPECT_TRUE(cache.isDownloading(key)) << c.name;
        EXPECT_TRUE(cache.hasFailedPrefix(event->getPictureKey(QSize(-1, -1)))) << c.name;
    }
}

TEST_F(SearchThumbnails, SilentServerFailsTheThumbnailAtTheTransferTimeout)
{
    EXPECT_EQ(QSearchEventIconCache::TransferTimeoutMs, 30000);
    ASSERT_TRUE(peer->route("{\"path\": \"/stream/image.jpg\", \"stall\": true, \"stall_ms\": 60000}"));
    QSearchEventIconCache cache;
    // Shortened so that the test does not wait for the 30 seconds pinned above. The peer stalls
    // for 60 seconds, so it is the timeout and not an answer that ends the request; with the
    // default, settle() would give up first, after 20 seconds.
    cache.setTransferTimeout(300);
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600002000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    EXPECT_FALSE(cache.contains(key));
    EXPECT_TRUE(cache.hasFailedPrefix(event->getPictureKey(QSize(-1, -1))));
    ASSERT_TRUE(peer->reset());
}

TEST_F(SearchThumbnails, ATextBodyStoresAnEmptyPicture)
{
    ASSERT_TRUE(peer->answer("/stream/image.jpg", 200, "not a picture", "text/plain"));
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600002000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    // A body that is no picture counts as an answer, unlike an empty one: the key is stored with a
    // null icon and not marked as failed. Code that finds a key here must still be ready for an
    // icon that draws nothing.
    ASSERT_TRUE(cache.contains(key));
    EXPECT_TRUE(cache.icon(key)->isNull());
}

TEST_F(SearchThumbnails, AnEventOfAServerNoLongerConfiguredFails)
{
    QSearchEventIconCache cache;
    // SetUp() installs kServerId alone, so no address or login can be found for this event. The
    // failure must still be reported through the failed list, or the wait below would run to its
    // limit.
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId + 1, 4, 1600003000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    EXPECT_TRUE(cache.hasFailedPrefix(event->getPictureKey(QSize(-1, -1))));
    EXPECT_TRUE(peer->requestsTo("/stream/image.jpg").empty());
}

TEST_F(SearchThumbnails, AKeyThatFailedDuringAnOutageIsAskedAgainInTheNextSearchOnly)
{
    ASSERT_TRUE(peer->answer("/stream/image.jpg", 500, "down", "text/plain"));
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600004000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    EXPECT_TRUE(cache.isDownloading(key));
    // Lets go of the failed key entirely: it is neither failed nor downloading, so the next
    // download() sends a request again. Without this call the key would stay blocked.
    cache.clearFailed();
    EXPECT_FALSE(cache.isDownloading(key));
    EXPECT_FALSE(cache.hasFailedPrefix(key));
    // Also empties the request log, so the count of 1 at the end covers the second download alone.
    ASSERT_TRUE(peer->reset());
    servePicture(jpeg);
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    EXPECT_TRUE(cache.contains(key));
    EXPECT_EQ(peer->requestsTo("/stream/image.jpg").size(), 1u);
}

TEST_F(SearchThumbnails, TheLeastRecentlyUsedPictureIsDroppedPastTheLimit)
{
    QSearchEventIconCache cache;
    // Fills the cache exactly to its limit with k0 to k199, so the next insertion is the first
    // that has to drop something.
    for (int i = 0; i < QSearchEventIconCache::MaxIcons; ++i)
        cache.insert(QStringLiteral("k%1").arg(i), new QIcon());
    // Read the oldest: it becomes the most recently used.
    ASSERT_NE(cache.icon(QStringLiteral("k0")), nullptr);
    // The reading of k0 left k1 as the entry unused for longest, so k1 goes. Dropping by age of
    // insertion would take k0 instead.
    cache.insert(QStringLiteral("k200"), new QIcon());
    EXPECT_TRUE(cache.contains(QStringLiteral("k0")));
    EXPECT_FALSE(cache.contains(QStringLiteral("k1")));
    EXPECT_TRUE(cache.contains(QStringLiteral("k200")));
}

TEST_F(SearchThumbnails, TheTwoHundredAndFirstDownloadedPictureDropsTheLeastRecentlyUsed)
{
    servePicture(small);
    QSearchEventIconCache cache;
    QStringList keys;
    // The loop includes MaxIcons itself and so makes one download more than the cache holds.
    // Waiting for each picture before asking for the next keeps the order of storing equal to the
    // order of asking.
    for (int i = 0; i <= QSearchEventIconCache::MaxIcons; ++i) {
        const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600010000 + i);
        keys.append(event->getPictureKey(QSize(126, 80)));
        cache.download(event, QSize(126, 80));
        ASSERT_TRUE(settle(cache, keys.last())) << i;
        // Reading the first picture once the second is stored makes the second the least recently
        // used, so that keys.at(1) is the one to go when the last picture arrives.
        if (i == 1) {
            ASSERT_NE(cache.icon(keys.first()), nullptr);
        }
    }
    EXPECT_TRUE(cache.contains(keys.first()));
    EXPECT_FALSE(cache.contains(keys.at(1)));
    EXPECT_TRUE(cache.contains(keys.last()));
}

TEST_F(SearchThumbnails, DestroyingTheCacheWithRequestsInFlightDestroysEveryLoader)
{
    // The delay holds the answers back, so the requests are still open when the cache is
    // destroyed.
    servePicture(jpeg, ", \"delay_ms\": 3000");
    // The counters live outside the inner block because the cache's destructor, at the end of that
    // block, still changes one of them.
    int created = 0;
    int destroyed = 0;
    {
        QSearchEventIconCache cache;
        for (int i = 0; i < 3; ++i)
            cache.download(motionEvent(kServerId, 4, 1600005000 + i), QSize(126, 80));
        // The loaders are children of the cache, so Qt deletes them together with it. They are
        // looked up right after the calls, before the event loop runs and could finish one.
        const QList<QSearchEventIconCacheItemLoader *> loaders =
            cache.findChildren<QSearchEventIconCacheItemLoader *>();
        created = int(loaders.size());
        for (QSearchEventIconCacheItemLoader *loader : loaders)
            QObject::connect(loader, &QObject::destroyed, [&destroyed] { ++destroyed; });
        // Lets a request reach the peer first, so that the cache is destroyed during a transfer
        // and not before it has begun.
        waitUntil([] { return peer->requestsTo("/stream/image.jpg").size() >= 1; }, 3000);
    }
    EXPECT_EQ(created, 3);
    EXPECT_EQ(destroyed, 3);
}

TEST_F(SearchThumbnails, BasicOverPlainHttpNeedsTheServersAllowanceAndDigestDoesNot)
{
    struct Case {
        const char *auth;
        bool allowBasic;
        bool served;
    };
    // Basic sends the password in readable form, so over plain HTTP it needs the allowance for
    // this server. Digest does not send the password itself and works without it.
    const Case cases[] = {{"basic", false, false}, {"basic", true, true}, {"digest", false, true}};
    int64_t seconds = 1600006000;
    for (const Case &c : cases) {
        ASSERT_TRUE(peer->reset());
        servePicture(jpeg, std::string(", \"auth\": \"") + c.auth + "\"");
        // The policy is one object for the process and keeps its entries by host and port. The
        // value is set in each round, false included, since the allowance of the second case would
        // otherwise still hold for the third.
        ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                           peer->port(), c.allowBasic));
        QSearchEventIconCache cache;
        const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, ++seconds);
        const QString key = event->getPictureKey(QSize(126, 80));
        cache.download(event, QSize(126, 80));
        ASSERT_TRUE(settle(cache, key)) << c.auth << c.allowBasic;
        EXPECT_EQ(cache.contains(key), c.served) << c.auth << c.allowBasic;
        // Looks at what was sent and not just at the result: a picture that is missing from the
        // cache does not prove that the password stayed here. rfind() with position 0 tests
        // whether the header begins with "Basic ".
        bool sentBasic = false;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo("/stream/image.jpg"))
            sentBasic |= request.header("Authorization").rfind("Basic ", 0) == 0;
        EXPECT_EQ(sentBasic, std::string(c.auth) == "basic" && c.allowBasic) << c.auth << c.allowBasic;
    }
}

TEST_F(SearchThumbnails, ARedirectToAnotherServerIsNotFollowedWithTheCredentials)
{
    // The second peer accepts the same user and password, so credentials that followed the
    // redirect would be enough to fetch the picture.
    DeviceTest::DevicePeer other;
    DeviceTest::DevicePeer::Options options;
    options.user = kUser;
    options.password = TvTest::Secrets::ServerPassword;
    ASSERT_TRUE(other.start(options));
    ASSERT_TRUE(other.route("{\"path\": \"/stream/image.jpg\", \"auth\": \"digest\", \"headers\": "
                            "{\"Content-Type\": \"image/jpeg\"}, \"body_file\": " +
                            DeviceTest::DevicePeer::quoted(jpeg) + "}"));
    // The target differs from the first server in both host name and port, though both names lead
    // to this machine.
    ASSERT_TRUE(peer->route("{\"path\": \"/stream/image.jpg\", \"status\": 302, \"headers\": {\"Location\": "
                            "\"http://localhost:" +
                            std::to_string(other.port()) + "/stream/image.jpg\"}}"));
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600009000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    EXPECT_FALSE(cache.contains(key));
    // A bare request to the second server is tolerated here; one with an Authorization header is
    // not. If the redirect is not followed, the loop has nothing to check.
    for (const DeviceTest::LoggedRequest &request : other.requestsTo("/stream/image.jpg"))
        EXPECT_FALSE(request.hasHeader("Authorization"));
}

TEST_F(SearchThumbnails, ASelfSignedServerIsRefusedUntilItsKeyIsPinned)
{
    TvTest::TempDir certificates;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(certificates.path(), "server"));
    DeviceTest::DevicePeer secure;
    DeviceTest::DevicePeer::Options options;
    options.user = kUser;
    options.password = TvTest::Secrets::ServerPassword;
    options.certificate = certificates.file("server.pem");
    options.key = certificates.file("server.key");
    ASSERT_TRUE(secure.start(options));
    ASSERT_TRUE(secure.route("{\"path\": \"/stream/image.jpg\", \"auth\": \"basic\", \"headers\": {\"Content-Type\": "
                             "\"image/jpeg\"}, \"body_file\": " +
                             DeviceTest::DevicePeer::quoted(jpeg) + "}"));
    install({makeServer(secure.port(), true)});

    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> first = motionEvent(kServerId, 4, 1600007000);
    const QString firstKey = first->getPictureKey(QSize(126, 80));
    cache.download(first, QSize(126, 80));
    ASSERT_TRUE(settle(cache, firstKey));
    EXPECT_FALSE(cache.contains(firstKey));
    // The connection must end during the TLS handshake. No request is logged, so no login has
    // reached a server whose key is unknown.
    EXPECT_TRUE(secure.requestsTo("/stream/image.jpg").empty());

    // The pin is computed from the certificate made above, so it matches the key that this peer
    // really presents.
    const std::string pin = TvTest::publicKeyPin(certificates.file("server.pem"));
    ASSERT_FALSE(pin.empty());
    // The pin is stored for this host and port, with the prefix "sha256//" in front of the hash.
    // It replaces the missing trust in a certificate that no authority has signed.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
        TkCore::String("127.0.0.1"), secure.port(), TkCore::String(("sha256//" + pin).c_str())));
    // The first key is still held as failed, so a second event with its own key is needed to cause
    // a new request.
    const QSharedPointer<SearchEvent> second = motionEvent(kServerId, 4, 1600007001);
    const QString secondKey = second->getPictureKey(QSize(126, 80));
    cache.download(second, QSize(126, 80));
    ASSERT_TRUE(settle(cache, secondKey));
    // Basic goes over HTTPS without any allowance.
    EXPECT_TRUE(cache.contains(secondKey));
}

TEST_F(SearchThumbnails, NginxWithBasicOverHttpsServesThePicture)
{
    if (!TvTest::NginxPeer::available())
        GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh)";
    TvTest::TempDir site;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(site.path(), "server"));
    TvTest::NginxPeer nginx;
    TvTest::NginxPeer::Security security;
    security.certificate = site.file("server.pem");
    security.key = site.file("server.key");
    security.user = kUser;
    security.password = TvTest::Secrets::ServerPassword;
    // Runs the same exchange against a real web server, whose login challenge and TLS behaviour do
    // not come from the test peer. Its error log is added to the messages because a wrong
    // configuration shows up there.
    ASSERT_TRUE(nginx.start(site.path(), {{"/stream/image.jpg", jpeg}}, security)) << nginx.errorLog();
    install({makeServer(nginx.port(), true)});
    const std::string pin = TvTest::publicKeyPin(site.file("server.pem"));
    // This certificate is self-signed too, so the pin has to be set before the first download.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
        TkCore::String("127.0.0.1"), nginx.port(), TkCore::String(("sha256//" + pin).c_str())));
    QSearchEventIconCache cache;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600011000);
    const QString key = event->getPictureKey(QSize(126, 80));
    cache.download(event, QSize(126, 80));
    ASSERT_TRUE(settle(cache, key));
    ASSERT_TRUE(cache.contains(key)) << nginx.errorLog();
    EXPECT_EQ(cache.icon(key)->availableSizes(), QList<QSize>{QSize(126, 80)});
}

TEST_F(SearchThumbnails, TheListAsksForAMissingThumbnailOnceAndOnlyWithDownloadsEnabled)
{
    servePicture(jpeg);
    QSearchEventIconCache cache;
    QStandardItemModel model;
    const QSharedPointer<SearchEvent> event = motionEvent(kServerId, 4, 1600008000);
    auto *item = new QSearchEventItem(event);
    model.appendRow(item);
    QSearchEventListViewProxyModel list;
    ModelTesterGuard tester(&list);
    list.setSourceModel(&model);
    list.setIconCache(&cache);
    // Switched off before the first read of the decoration, since that read is what starts a
    // download.
    list.setDownloadsEnabled(false);
    const QString key = event->getPictureKey(QSize(126, 80));
    const QModelIndex index = list.index(0, 0);

    // Icons cannot be compared for equality; equal cache keys show that this is the very
    // placeholder of the item and not one that looks like it.
    EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), item->getDefaultPicture().cacheKey());
    EXPECT_FALSE(cache.isDownloading(key));
    list.setDownloadsEnabled(true);
    // The returned icon does not matter here. Reading the decoration is how the list asks the
    // cache for a missing picture.
    index.data(Qt::DecorationRole);
    EXPECT_TRUE(cache.isDownloading(key));
    // A second read during the download, as a repaint would cause, must not send another request;
    // the count of 1 below confirms it.
    index.data(Qt::DecorationRole);
    ASSERT_TRUE(settle(cache, key));
    ASSERT_TRUE(cache.contains(key));
    EXPECT_EQ(peer->requestsTo("/stream/image.jpg").size(), 1u);

    // Copied into the item; the cache is no longer consulted for it.
    const QIcon shown = index.data(Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(shown.availableSizes(), QList<QSize>{QSize(126, 80)});
    EXPECT_EQ(item->getPicture(QSize(126, 80)).cacheKey(), shown.cacheKey());
    // Puts an empty icon under the same key. If the list still went to the cache, the thumbnail
    // would vanish from the row.
    cache.insert(key, new QIcon());
    EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), shown.cacheKey());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

// The result item.

QSharedPointer<SearchEvent> recording(int type)
{
    // No times or stream are set, because the item tests depend on the type alone.
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(kServerId);
    event->setType(type);
    return SearchEvent::create(event);
}

TEST(SearchEventItem, KindIconsAndPlaceholders)
{
    struct Case {
        const char *name;
        QSharedPointer<SearchEvent> event;
        const char *icon;
        const char *placeholder;
    };
    // Rows without a kind of their own, such as type 4, share the icon of a row without an event.
    // The four port types share one icon and have their own wide placeholder; analytics and cash
    // use one name for both purposes.
    const Case cases[] = {
        {"null", QSharedPointer<SearchEvent>(), "chevron-right", "image-missing-wide"},
        {"motion", recording(2), "motion-search", "image-missing-wide"},
        {"PIR", recording(0x10000), "motion-search", "image-missing-wide"},
        {"plate", recording(128), "license-plate-reading", "image-missing-wide"},
        {"port 512", recording(512), "ioport", "ioport-wide"},
        {"port 1024", recording(1024), "ioport", "ioport-wide"},
        {"port 2048", recording(2048), "ioport", "ioport-wide"},
        {"port 4096", recording(4096), "ioport", "ioport-wide"},
        {"object", recording(0x20000), "shape-search", "image-missing-wide"},
        {"bookmark", recording(0x40000), "book-mark", "image-missing-wide"},
        {"intrusion", recording(4), "chevron-right", "image-missing-wide"},
        {"analytics", SearchEvent::create(QSharedPointer<AnalyticsItem>(new AnalyticsItem())), "shape-search",
         "shape-search"},
        {"cash", SearchEvent::create(QSharedPointer<CashEvent>(CashDrawerOpen::create())), "cash-drawer",
         "cash-drawer"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QSearchEventItem::eventTypeIconName(c.event), QString::fromLatin1(c.icon)) << c.name;
        EXPECT_EQ(QSearchEventItem::defaultPictureName(c.event), QString::fromLatin1(c.placeholder)) << c.name;
        // The item is also built from a null event here and must still provide an icon.
        QSearchEventItem item(c.event);
        EXPECT_EQ(item.data(Qt::DecorationRole).typeId(), QMetaType::QIcon) << c.name;
    }
}

TEST(SearchEventItem, APictureIsGivenForItsOwnSizeOrForAnyWithANegativeSide)
{
    QSearchEventItem item(recording(2));
    EXPECT_TRUE(item.getPicture(QSize(-1, -1)).isNull());
    EXPECT_TRUE(item.getPicture(QSize(126, 80)).isNull());
    QPixmap pixmap(126, 80);
    pixmap.fill(Qt::red);
    const QIcon picture(pixmap);
    item.setPicture(picture, QSize(126, 80));
    EXPECT_EQ(item.getPicture(QSize(126, 80)).cacheKey(), picture.cacheKey());
    // The size must match exactly: two pixels more in width and the item acts as if it had no
    // picture, so that the right size can be fetched.
    EXPECT_TRUE(item.getPicture(QSize(128, 80)).isNull());
    // A negative side asks for whatever picture the item holds, in whatever size.
    EXPECT_EQ(item.getPicture(QSize(-1, -1)).cacheKey(), picture.cacheKey());
}

TEST(SearchEventItem, OnlyALoadedPictureReportsTheRowAsChanged)
{
    QStandardItemModel model;
    ModelTesterGuard tester(&model);
    auto *item = new QSearchEventItem(recording(2));
    // A row in front puts the tested item at row 1, so an index that merely defaults to the first
    // row would be noticed below.
    model.appendRow(new QSearchEventItem(recording(128)));
    model.appendRow(item);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QPixmap pixmap(126, 80);
    pixmap.fill(Qt::blue);
    // Storing a picture this way stays silent, so it can be done while a row is being read without
    // causing another repaint.
    item->setPicture(QIcon(pixmap), QSize(126, 80));
    EXPECT_EQ(changes.count(), 0);
    // Called through the handler interface, the way a loader reports its result. This path has to
    // announce the change, or the view would go on showing the placeholder.
    static_cast<QSearchEventIconCacheItemLoaderHandler *>(item)->iconLoaded(QIcon(pixmap), QSize(128, 80));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(1, 0));
    EXPECT_FALSE(item->getPicture(QSize(128, 80)).isNull());
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

} // namespace
