// Virtual events against the fake recording server, and the upload of the
// configuration to the open user session through a controller double.

#include "services/workers/SessionWorkers.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace SessionWorkersTestCases
{

class VirtualEvents : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        stream = NamedStreamDevice::create(server);
        stream->getDeviceContext()->setChannelId(TkCore::String("11"));
    }
    // Runs the job; the status and the error's text.
    std::pair<bool, QString> run(VirtualEventWorker &worker)
    {
        QWorkerThread::execWorker(&worker, true);
        return {worker.status(), error.message()};
    }
    std::vector<std::string> allRequests()
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out.push_back(request.query.empty() ? request.path : request.path + "?" + request.query);
        return out;
    }
    QSharedPointer<NamedStreamDevice> stream;
    QError error;
};

// Records the call and answers what the test scripted.
class SessionDouble : public UserSessionServiceController
{
public:
    SessionDouble(bool result)
        : UserSessionServiceController(QUrl(QStringLiteral("http://127.0.0.1:1"))), result(result)
    {
    }
    bool saveConfig(QError *error) override
    {
        ++calls;
        if (!result && error)
            error->setMessage(QStringLiteral("scripted failure"));
        return result;
    }
    bool result;
    int calls = 0;
};

// Puts back the user-session controller the test replaced.
class SessionGuard
{
public:
    SessionGuard() : previous(getUserSessionServiceController()) {}
    ~SessionGuard() { setUserSessionServiceController(previous); }

private:
    QSharedPointer<UserSessionServiceController> previous;
};

} // namespace SessionWorkersTestCases
using namespace SessionWorkersTestCases;

TEST_F(VirtualEvents, EachActionSendsItsExactQuery)
{
    const struct {
        int action;
        bool withStream;
        std::string request;
    } cases[] = {
        {0, true,
         "/service/events/register_event?interface=virtualevent&code=4&stream_id=11&data=Door%20open&eventtime=12,5"},
        {1, false, "/service/events/remove?id=77"},
        {2, true, "/service/events/add_virtual_event_type?label=Door%20open&flags=1"},
        {3, true, "/service/events/remove_virtual_event_type?code=4"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        VirtualEventWorker worker(c.action, nullptr, &error);
        if (c.withStream)
            worker.setStream(stream);
        else
            worker.setServer(server);
        worker.setCode(4);
        worker.setEventId(77);
        worker.setLabel(QStringLiteral("Door open"));
        worker.setData(QStringLiteral("Door open"));
        worker.setEventTime(12, 5);
        EXPECT_EQ(run(worker), std::make_pair(true, QString())) << c.action;
        // The driver may ask the server's version first; the command itself goes once.
        const std::string path = c.request.substr(0, c.request.find('?'));
        EXPECT_EQ(queriesTo(path), std::vector<std::string>{c.request.substr(path.size() + 1)}) << c.action;
    }
}

TEST_F(VirtualEvents, EventTimeIsSixtyFourBitAndAnUnnumberedChannelIsMinusOne)
{
    stream->getDeviceContext()->setChannelId(TkCore::String("front"));
    VirtualEventWorker worker(0, nullptr, &error);
    worker.setStream(stream);
    worker.setCode(2);
    worker.setEventTime(5000000000LL, 999999);
    EXPECT_TRUE(run(worker).first);
    EXPECT_EQ(queriesTo("/service/events/register_event"),
              std::vector<std::string>{
                  "interface=virtualevent&code=2&stream_id=4294967295&data=&eventtime=5000000000,999999"});
}

TEST_F(VirtualEvents, RefusalsGiveTheirTexts)
{
    const struct {
        int status;
        QString text;
    } cases[] = {
        {403, QStringLiteral("You do not have permissions to do this action.")},
        {401, QStringLiteral("You do not have permissions to do this action.")},
        {500, QString()},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->answer("/service/events/remove", c.status, "no"));
        QtMessageCapture log;
        error.setMessage(QString());
        VirtualEventWorker worker(1, nullptr, &error);
        worker.setServer(server);
        worker.setEventId(3);
        EXPECT_EQ(run(worker), std::make_pair(false, c.text)) << c.status;
    }
}

// Actions 0, 2 and 3 with only a server once dereferenced a null stream.
TEST_F(VirtualEvents, MissingStreamOrServerIsRefusedWithoutARequest)
{
    const QString invalid = QStringLiteral("Please select a valid stream");
    const struct {
        int action;
        bool withServer;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {2, true}, {3, true}};
    for (const auto &c : cases) {
        error.setMessage(QString());
        VirtualEventWorker worker(c.action, nullptr, &error);
        if (c.withServer)
            worker.setServer(server);
        EXPECT_EQ(run(worker), std::make_pair(false, invalid)) << c.action << c.withServer;
    }
    EXPECT_TRUE(allRequests().empty());
}

TEST_F(VirtualEvents, UnknownActionDoesNothing)
{
    for (int action : {-1, 4, 9}) {
        VirtualEventWorker worker(action, nullptr, &error);
        worker.setStream(stream);
        worker.setServer(server);
        EXPECT_EQ(run(worker), std::make_pair(true, QString())) << action;
    }
    EXPECT_TRUE(allRequests().empty());
}

TEST(SaveUserSessionConfig, CallsTheOpenSessionOnceWithItsResult)
{
    SessionGuard guard;
    for (bool result : {true, false}) {
        const QSharedPointer<SessionDouble> session(new SessionDouble(result));
        setUserSessionServiceController(session);
        QError error;
        SaveUserSessionConfigWorker worker(&error);
        QWorkerThread::execWorker(&worker, true);
        EXPECT_EQ(worker.status(), result);
        EXPECT_EQ(session->calls, 1);
        EXPECT_EQ(error.message(), result ? QString() : QStringLiteral("scripted failure"));
    }
}

// Without an open session the job once called through a null controller.
TEST(SaveUserSessionConfig, WithoutASessionFails)
{
    SessionGuard guard;
    setUserSessionServiceController({});
    QtMessageCapture log;
    QError error;
    SaveUserSessionConfigWorker worker(&error);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_FALSE(worker.status());
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[SaveUserSessionConfigWorker] No user session is open")), 1);
}
