// The partner controller's play operation against the log database on
// MariaDB: the loaded devices (1301) and the play request (1201) posted to the
// application object, or false with nothing posted.

#include "services/partner/KorvidTLSController.h"

#include "app/events/DatabaseEvents.h"
#include "app/events/StreamEvents.h"
#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "support/Peer.h"
#include "support/QUserEvent.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace PlayViewTestCases
{

constexpr const char PlayDatabase[] = "tv_partner_play";

// The configuration tables of the log database: two devices, one stream, a
// mosaic with one cell (1) and one without (2).
const char Tables[] =
    "CREATE TABLE device (id INT UNSIGNED NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, category_id "
    "SMALLINT NOT NULL, sub_category_id INT NULL, product_id INT UNSIGNED NOT NULL, service_id INT NULL, "
    "service_remote_id INT NULL, access_hostname VARCHAR(255) DEFAULT '127.0.0.1', access_protocol VARCHAR(10) NULL, "
    "access_port SMALLINT UNSIGNED DEFAULT 80, access_hostname_loopback VARCHAR(255) NULL, access_protocol_loopback "
    "VARCHAR(10) NULL, access_port_loopback SMALLINT UNSIGNED NULL, access_input VARCHAR(255) NULL, access_username "
    "VARCHAR(50) NULL, access_password VARCHAR(50) NULL, pos_latitude DOUBLE NULL, pos_longitude DOUBLE NULL, "
    "device_uuid VARCHAR(40) NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE device_properties (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, `key` "
    "VARCHAR(100) NOT NULL, `value` TEXT NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE device_stream (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, device_id INT NOT NULL, name "
    "VARCHAR(100) NULL, type INT NOT NULL DEFAULT 0, imported BOOLEAN NOT NULL DEFAULT false, stream_framerate INT "
    "NULL, stream_framerate_period SMALLINT NULL, stream_rotation INT NOT NULL DEFAULT 0, stream_resolution "
    "VARCHAR(50) NULL, stream_codec VARCHAR(20) NULL, stream_channelid INT NULL, stream_requesturi VARCHAR(255) NULL, "
    "access_protocol VARCHAR(10) NULL, access_port SMALLINT NULL, access_opts INT NOT NULL DEFAULT 0, video_crop "
    "VARCHAR(20) NULL, image_params TEXT NULL, capacity_ptz BOOL NULL, pos_latitude DOUBLE NULL, pos_longitude DOUBLE "
    "NULL) CHARACTER SET utf8mb4; "
    "CREATE TABLE mosaic (id INT NOT NULL PRIMARY KEY AUTO_INCREMENT, name VARCHAR(100) NULL, mosaic_pattern_id INT "
    "DEFAULT 0); "
    "CREATE TABLE mosaic_item (mosaic_id INT NOT NULL, item_type SMALLINT NOT NULL DEFAULT 0, item_id INT NOT NULL "
    "DEFAULT 0, `rank` SMALLINT NOT NULL DEFAULT 0); "
    "INSERT INTO device (id, name, category_id, product_id, access_protocol, access_port) VALUES (1, 'server', 1, 0, "
    "'https', 443), (2, 'generic', 3, 0, NULL, 80); "
    "INSERT INTO device_stream (id, device_id, name, stream_codec, stream_channelid) VALUES (5, 2, 's', 's2-4', 3); ";
const char MosaicRows[] = "INSERT INTO mosaic (id, name) VALUES (1, 'm'), (2, 'empty'); "
                          "INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 5, 1);";

// The types of the events posted to the application object, with the loaded lists.
class ApplicationEvents : public QObject
{
public:
    ApplicationEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~ApplicationEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<int> types;
    int devices = -1;
    int mosaics = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QCoreApplication::instance())
            return false;
        const int type = int(event->type());
        if (type == QUserEvent::DatabaseDataLoad) {
            auto *load = static_cast<QDatabaseDataLoadEvent *>(event);
            devices = load->devices ? int(load->devices->size()) : -1;
            mosaics = load->mosaics ? int(load->mosaics->size()) : 0;
            types.push_back(type);
            // The application would keep them; here they are taken apart, as they hold one another.
            if (load->mosaics)
                load->mosaics->clearAll();
            if (load->devices)
                load->devices->clearAll();
        } else if (type == QUserEvent::StreamPlay) {
            types.push_back(type);
        }
        return false;
    }
};

class PlayView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(server->runSql(std::string("DROP DATABASE IF EXISTS ") + PlayDatabase + ";"));
        ASSERT_TRUE(server->createDatabase(PlayDatabase));
        ASSERT_TRUE(server->runSql(std::string("USE ") + PlayDatabase + "; " + Tables + MosaicRows));
        DatabaseInstance::destroyLogsManager();
        setParams(server->port());
        drop();
    }
    void TearDown() override
    {
        drop();
        DatabaseInstance::destroyLogsManager();
    }
    static void drop()
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::DatabaseDataLoad);
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::StreamPlay);
    }
    void setParams(int port)
    {
        DatabaseConnectionParams params;
        params.hostName = QStringLiteral("127.0.0.1");
        params.port = port;
        params.userName = server->user();
        params.password = QString::fromUtf8(TvTest::Secrets::LogDatabasePassword);
        params.databaseName = QString::fromLatin1(PlayDatabase);
        DatabaseInstance::getLogsManager()->setConnectionParams(params);
    }
    // The result and the types posted, in order.
    std::pair<bool, std::vector<int>> play(char kind, int id, int streamId)
    {
        ApplicationEvents seen;
        const bool result = controller.playView(kind, id, streamId);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance());
        last = seen.devices;
        return {result, seen.types};
    }

    TvTest::MariaDbServer *server = nullptr;
    bool session = false;
    KorvidTLSController controller{&session};
    int last = -1;
};

const std::vector<int> LoadThenPlay{QUserEvent::DatabaseDataLoad, QUserEvent::StreamPlay};

TEST_F(PlayView, MosaicWithCellsAndAStreamOfADeviceArePlayed)
{
    const struct {
        const char *name;
        char kind;
        int id;
        int streamId;
        bool result;
    } cases[] = {
        {"mosaic with a cell", 'M', 1, 0, true}, {"mosaic without cells", 'M', 2, 0, false},
        {"missing mosaic", 'M', 9, 0, false},    {"stream of a device", 'D', 2, 5, true},
        {"missing stream", 'D', 2, 6, false},    {"missing device", 'D', 7, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, types] = play(c.kind, c.id, c.streamId);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(types, c.result ? LoadThenPlay : std::vector<int>());
        // The device whose stream is played, or the one device of the mosaic's cell.
        EXPECT_EQ(last, c.result ? 1 : -1);
    }
}

TEST_F(PlayView, UnreachableLogDatabaseGivesFalseAndPostsNothing)
{
    DatabaseInstance::destroyLogsManager();
    setParams(TvTest::freeTcpPort());
    const auto [result, types] = play('M', 1, 0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(types.empty());
}

} // namespace PlayViewTestCases
