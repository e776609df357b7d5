// The base address of the server calls: the version probe that settles the
// connection mode, the alternative address, and the probe's own failures.

#include "ModelControllerFixture.h"

#include "records/RecordingStreamData.h"
#include "support/QtMessageCapture.h"

namespace ModelTest
{
namespace
{

using ModelControllerConnection = ModelControllerTest;

int count(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(ModelControllerConnection, UnknownModeIsProbedExactlyOnce)
{
    ASSERT_EQ(server->getDevice()->lastAccessAddress(), TkDevice::Device::AccessAddressNone);
    QSharedPointer<RecordingStreamDataList> list;
    ASSERT_TRUE(ModelController::getRecordings(server, &list, nullptr));
    ASSERT_TRUE(ModelController::getRecordings(server, &list, nullptr));
    const std::vector<std::string> lines = requestLines();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"/service/version", "/service/list_recordings", "/service/list_recordings"}));
    EXPECT_EQ(server->getDevice()->lastAccessAddress(), TkDevice::Device::AccessAddressPrimary);
    // The probe is the device's request, the call the downloader's: one carries the method-version header rule, the
    // other is a bare GET.
    const std::vector<DeviceTest::LoggedRequest> calls = peer->requestsTo("/service/list_recordings");
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls[0].hasHeader("X-Server-APIMethodVersion"));
}

TEST_F(ModelControllerConnection, AlternativeAddressWhenThePrimaryIsClosed)
{
    const int closed = closedPort();
    ASSERT_GT(closed, 0);
    QSharedPointer<NamedDevice> remote = makeServer(closed);
    QSharedPointer<TkDevice::Device> driver = remote->getDevice();
    driver->setAccessProtocolLoopback(1);
    driver->setAccessHostnameLoopback(TkCore::String("127.0.0.1"));
    driver->setAccessPortLoopback(peer->port());
    ASSERT_TRUE(driver->hasLoopbackAccess());

    const QUrl url = ModelController::getServerUrl(remote);
    EXPECT_EQ(url.port(), peer->port());
    EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(driver->lastAccessAddress(), TkDevice::Device::AccessAddressLoopback);
    EXPECT_EQ(requestLines(), std::vector<std::string>{"/service/version"});

    // Mode 2 known: every call goes to the alternative address without a probe.
    ASSERT_TRUE(peer->reset());
    QSharedPointer<RecordingStreamDataList> list;
    EXPECT_TRUE(ModelController::getRecordings(remote, &list, nullptr));
    EXPECT_EQ(requestLines(), std::vector<std::string>{"/service/list_recordings"});
    EXPECT_EQ(count(requestLines(), "/service/version"), 0);
}

TEST_F(ModelControllerConnection, ProbeAnswered404StillSettlesTheMode)
{
    ASSERT_TRUE(peer->answer("/service/version", 404, "no such service"));
    QtMessageCapture log;
    QSharedPointer<RecordingStreamDataList> list;
    EXPECT_TRUE(ModelController::getRecordings(server, &list, nullptr));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to retrieve server version")), 1);
    EXPECT_EQ(server->getDevice()->lastAccessAddress(), TkDevice::Device::AccessAddressPrimary);
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"/service/version", "/service/list_recordings"}));
    EXPECT_FALSE(ModelController::getServerVersion(server));
}

TEST_F(ModelControllerConnection, UnreachableServerCostsOneProbePerCallAndUsesThePrimaryAddress)
{
    const int closed = closedPort();
    QSharedPointer<NamedDevice> gone = makeServer(closed);
    QtMessageCapture log;
    for (int i = 0; i < 2; ++i) {
        const QUrl url = ModelController::getServerUrl(gone);
        EXPECT_EQ(url.port(), closed);
    }
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to retrieve server version")), 2);
    EXPECT_EQ(
        log.count(QtCriticalMsg,
                  QStringLiteral("[ModelController] Cannot determine connection mode for device, use normal url")),
        2);
    QSharedPointer<RecordingStreamDataList> list;
    EXPECT_FALSE(ModelController::getRecordings(gone, &list, nullptr));
    EXPECT_FALSE(list);
}

TEST_F(ModelControllerConnection, DeviceWithoutDriverUsesItsEmptyPrimaryUrl)
{
    QSharedPointer<NamedDevice> bare = NamedDevice::create();
    bare->setCategory(NamedDevice::CategoryRecordingServer);
    EXPECT_TRUE(ModelController::getServerUrl(bare).isEmpty());
    EXPECT_FALSE(ModelController::getServerVersion(bare));
    EXPECT_TRUE(peer->log().empty());
}

} // namespace
} // namespace ModelTest
