// The configuration dialog's reload of devices and mosaics from the log
// database: a failure is shown and changes nothing, a success replaces the
// shared models' content with what was loaded.
#include "ConfigControllersFixture.h"

#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/gui/ModalBoxFixture.h"

#include <QMessageBox>

using namespace ConfigTest;

namespace
{

constexpr const char ReloadDatabase[] = "tv_config_reload";

// The tables the loading job reads, with two devices, one stream and one mosaic holding it.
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
    "INSERT INTO device (id, name, category_id, product_id, access_protocol, access_port) VALUES (1, 'Loaded server', "
    "1, 2101248, 'https', 443), (2, 'Loaded feed', 3, 3145728001, NULL, 80); "
    "INSERT INTO device_stream (id, device_id, name, stream_channelid) VALUES (5, 2, 'Loaded stream', 3); "
    "INSERT INTO mosaic (id, name) VALUES (1, 'Loaded wall'); "
    "INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (1, 1, 5, 1);";

class DialogReloadTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        server = TvTest::MariaDbServer::shared();
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(server->runSql(std::string("DROP DATABASE IF EXISTS ") + ReloadDatabase + ";"));
        ASSERT_TRUE(server->createDatabase(ReloadDatabase));
        ASSERT_TRUE(server->runSql(std::string("USE ") + ReloadDatabase + "; " + Tables));
        DatabaseInstance::destroyLogsManager();
        append(makeDevice(40, 2, kActiCamera, QStringLiteral("Before")));
        models.getServiceInfosModel()->appendRow(new QStandardItem(QStringLiteral("service")));
        open();
    }
    void TearDown() override
    {
        ConfigControllersTest::TearDown();
        DatabaseInstance::destroyLogsManager();
    }
    void setPort(int port)
    {
        DatabaseConnectionParams params;
        params.hostName = QStringLiteral("127.0.0.1");
        params.port = port;
        params.userName = server->user();
        params.password = QString::fromUtf8(TvTest::Secrets::LogDatabasePassword);
        params.databaseName = QString::fromLatin1(ReloadDatabase);
        DatabaseInstance::getLogsManager()->setConnectionParams(params);
    }
    QStringList mediaRows() const
    {
        QStringList rows;
        const QStandardItemModel *media = const_cast<QApplicationGUIModels &>(models).getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row)
            rows << media->index(row, 0).data().toString();
        return rows;
    }

    TvTest::MariaDbServer *server = nullptr;
};

TEST_F(DialogReloadTest, UnreachableDatabaseIsShownAndChangesNothing)
{
    setPort(TvTest::freeTcpPort());
    const QStringList before = mediaRows();
    TvTest::ModalBoxFixture boxes;
    QtMessageCapture log;
    controller->updateDeviceAndMosaicList();
    ASSERT_EQ(boxes.count(), 1);
    const TvTest::ModalBoxRecord box = boxes.records().first();
    EXPECT_EQ(box.text, QStringLiteral("Cannot open the database."));
    EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    EXPECT_EQ(mediaRows(), before);
    EXPECT_EQ(models.getServiceInfosModel()->rowCount(), 1);
}

TEST_F(DialogReloadTest, LoadedDevicesAndMosaicsReplaceTheModels)
{
    setPort(server->port());
    TvTest::ModalBoxFixture boxes;
    controller->updateDeviceAndMosaicList();
    EXPECT_EQ(boxes.count(), 0);
    const QStringList rows = mediaRows();
    ASSERT_EQ(rows.size(), 3) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Loaded server")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Loaded feed")));
    EXPECT_EQ(rows[2], QStringLiteral("Loaded wall"));
    EXPECT_EQ(models.getMediaModel()->item(1)->rowCount(), 1) << "the feed's stream";
    EXPECT_EQ(models.getServiceInfosModel()->rowCount(), 0);
    EXPECT_EQ(models.getCategoryModel()->rowCount(), 0) << "all five models are cleared";
}

} // namespace
