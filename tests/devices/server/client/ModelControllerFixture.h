#pragma once
// A recording server on 127.0.0.1 for the model controller: the fake HTTP
// peer with the model controller's answers, the program's modules and the
// module HTTP connector (the device's own requests), a configured server
// device pointing at the peer, installed as the program's device list. The
// device list, the HTTP connector and the security policy are restored
// after each test. The program's folders are the test's own for its time: the
// access module keeps its cookie jars in their HTTP cache, which is the working
// folder while none are set (and then shared by the program's shards).

#include "acquisition/ModuleHttpConnector.h"
#include "app/paths/AppPaths.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/CashEvent.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"
#include "support/HttpPolicyFixture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/TkQtConversions.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/DevicePeerFixture.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QDir>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ModelTest
{

inline constexpr int kServerId = 5;
inline constexpr const char kUser[] = "admin";

// A port on 127.0.0.1 where nothing listens.
inline int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = -1;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// A configured recording server with its driver from createDevice.
inline QSharedPointer<NamedDevice> makeServer(int port, bool https = false, int id = kServerId,
                                              const char *password = TvTest::Secrets::ServerPassword)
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
    driver->setAccessPassword(TkCore::String(password));
    device->setDevice(driver);
    return device;
}

using Items = std::vector<std::pair<std::string, std::string>>;

// Items of a raw query as the server reads them: split at '&' and '=', then percent-decoded.
inline Items serverItems(const std::string &rawQuery)
{
    Items items;
    if (rawQuery.empty())
        return items;
    const QStringList pairs = QString::fromStdString(rawQuery).split(QLatin1Char('&'));
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        items.emplace_back(QUrl::fromPercentEncoding(key.toLatin1()).toStdString(),
                           QUrl::fromPercentEncoding(value.toLatin1()).toStdString());
    }
    return items;
}

// Keeps the records a search hands over; onFirst runs at the first one.
class RecordingCollector : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override
    {
        if (events.isEmpty() && onFirst)
            onFirst();
        events.append(event);
    }
    QList<QSharedPointer<RecordingEvent>> events;
    std::function<void()> onFirst;
};

class CashCollector : public ICashEventHandler
{
public:
    void onCashEvent(const QSharedPointer<CashEvent> &event) override { events.append(event); }
    QList<QSharedPointer<CashEvent>> events;
};

class ModelControllerTest : public DeviceTest::SuitePeerFixture<ModelControllerTest>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = kUser;
        options.password = TvTest::Secrets::ServerPassword;
        options.fixtures = {"model_controller.json"};
        return options;
    }

protected:
    void SetUp() override
    {
        DeviceTest::SuitePeerFixture<ModelControllerTest>::SetUp();
        if (HasFatalFailure())
            return;
        initApplicationDirectories(QDir(QString::fromStdString(m_programFolder.path())));
        ASSERT_TRUE(QDir().mkpath(getHttpCacheDirectory().path()));
        ModelController *controller = ModelController::instance();
        controller->lock();
        m_previousDevices = controller->devices();
        controller->unlock();
        server = makeServer(peer->port());
        installDevices({server});
    }
    void TearDown() override
    {
        ModelController::instance()->setDevices(m_previousDevices);
        for (const QSharedPointer<NamedDeviceList> &list : m_installed)
            list->clearAll();
        server.reset();
        ModelController::setCallTimeouts(ModelController::DefaultCallConnectTimeoutMs,
                                         ModelController::DefaultCallIdleTimeoutMs);
        DeviceTest::SuitePeerFixture<ModelControllerTest>::TearDown();
    }
    void installDevices(const QList<QSharedPointer<NamedDevice>> &devices)
    {
        QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
        for (const QSharedPointer<NamedDevice> &device : devices)
            list->append(device);
        m_installed.append(list);
        ModelController::instance()->setDevices(list);
    }
    // The raw queries of the requests made to path, in order.
    static std::vector<std::string> queriesTo(const std::string &path)
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo(path))
            out.push_back(request.query);
        return out;
    }
    // "path?query" of every request, in order.
    static std::vector<std::string> requestLines()
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out.push_back(request.query.empty() ? request.path : request.path + "?" + request.query);
        return out;
    }
    static void allowBasic(bool allowed)
    {
        ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                           peer->port(), allowed));
    }

    QSharedPointer<NamedDevice> server;

private:
    // Put back after the folder went.
    AppPathsTesting::ScopedFolders m_savedFolders;
    TvTest::TempDir m_programFolder;
    QSharedPointer<NamedDeviceList> m_previousDevices;
    QList<QSharedPointer<NamedDeviceList>> m_installed;
};

} // namespace ModelTest
