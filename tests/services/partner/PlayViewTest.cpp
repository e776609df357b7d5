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
#include "support/database/LogConfigurationDatabase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace PlayViewTestCases
{

constexpr const char PlayDatabase[] = "tv_partner_play";

// The rows of the configuration tables: two devices, one stream, a
// mosaic with one cell (1) and one without (2).
const char Rows[] =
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
        ASSERT_TRUE(TvTest::createLogConfigurationDatabase(*server, PlayDatabase, std::string(Rows) + MosaicRows));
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
        DatabaseInstance::getLogsManager()->setConnectionParams(TvTest::logDatabaseParams(*server, port, PlayDatabase));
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
