// The configuration dialog's reload of devices and mosaics from the log
// database: a failure is shown and changes nothing, a success replaces the
// shared models' content with what was loaded.
#include "ConfigControllersFixture.h"

#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "model/MosaicMedia.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/database/LogConfigurationDatabase.h"
#include "support/gui/ModalBoxFixture.h"

#include <QMessageBox>

using namespace ConfigTest;

namespace
{

constexpr const char ReloadDatabase[] = "tv_config_reload";

// The rows the loading job reads: two devices, one stream and one mosaic holding it.
const char Rows[] =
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
        ASSERT_TRUE(TvTest::createLogConfigurationDatabase(*server, ReloadDatabase, Rows));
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
        DatabaseInstance::getLogsManager()->setConnectionParams(
            TvTest::logDatabaseParams(*server, port, ReloadDatabase));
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

namespace
{

// The loaded lists hold devices with their streams and mosaics with their
// items: the next reload and the controller's end both empty them, while the
// shared models stay with their owner.
TEST_F(DialogReloadTest, HeldListsAreEmptiedByTheNextReloadAndByTheControllersEnd)
{
    setPort(server->port());
    TvTest::ModalBoxFixture boxes;
    auto loaded = [this]() {
        auto *feed = dynamic_cast<QMediaStreamItem *>(models.getMediaModel()->item(1));
        auto *wall = dynamic_cast<QMediaStreamItem *>(models.getMediaModel()->item(2));
        return std::make_pair(feed ? feed->getNamedDevice() : QSharedPointer<NamedDevice>(),
                              wall ? wall->getMosaicMedia() : QSharedPointer<MosaicMedia>());
    };
    controller->updateDeviceAndMosaicList();
    auto [firstFeed, firstWall] = loaded();
    ASSERT_TRUE(firstFeed && firstWall);
    ASSERT_EQ(firstFeed->getStreams()->size(), 1);
    ASSERT_EQ(firstWall->getItems().size(), 1);

    controller->updateDeviceAndMosaicList();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(firstFeed->getStreams()->isEmpty()) << "the lists of the first load are emptied";
    EXPECT_TRUE(firstWall->getItems().isEmpty());
    auto [feed, wall] = loaded();
    ASSERT_TRUE(feed && wall);
    ASSERT_NE(feed, firstFeed);
    ASSERT_EQ(feed->getStreams()->size(), 1);

    controller.reset();
    EXPECT_TRUE(feed->getStreams()->isEmpty());
    EXPECT_TRUE(wall->getItems().isEmpty());
    EXPECT_EQ(models.getMediaModel()->rowCount(), 3);
}

} // namespace
