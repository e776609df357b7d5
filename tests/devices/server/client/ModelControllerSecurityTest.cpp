// One security policy for both roads to a server (the device's requests and
// the model controller's calls), passwords kept out of the logs, and free
// texts that reach the server as typed.

#include "ModelControllerFixture.h"

#include "records/EventLog.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/Certificates.h"
#include "support/LogCapture.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"

namespace ModelTest
{
namespace
{

using ModelControllerSecurity = ModelControllerTest;

// The two roads: the device's probe through the HTTP access module, a listing through the downloader.
struct Roads {
    bool device = false;
    bool model = false;
};

// The two calls run one after the other whatever the first returns, so a refusal on one road
// cannot hide the result of the other. Each flag holds one road's outcome, which lets a test tell
// a policy applied to both from one applied to a single road.
Roads tryBothRoads(const QSharedPointer<NamedDevice> &device)
{
    Roads roads;
    roads.device = ModelController::getServerVersion(device);
    QSharedPointer<RecordingStreamDataList> list;
    // A true return is not enough: the listing must also have filled the pointer, so success
    // without a list counts as a failed road.
    roads.model = ModelController::getRecordings(device, &list, nullptr) && list;
    return roads;
}

// Works on the recorded requests, so it shows what was really sent, whatever the calls returned.
// An empty log gives false too; the callers therefore check the road results beside it.
bool anyBasicHeader(const std::vector<DeviceTest::LoggedRequest> &requests)
{
    // Searching backwards from position 0 can match only at the start of the value, which makes
    // this a prefix test: "Basic abc" matches, while a Digest header that mentions Basic later
    // does not.
    for (const DeviceTest::LoggedRequest &request : requests)
        if (request.header("Authorization").rfind("Basic ", 0) == 0)
            return true;
    return false;
}

// The same TLS server is tried twice, first with no pin and then with its public key pinned. The
// first half proves that the certificate is not accepted by default, without which the success in
// the second half would say nothing about the pin.
TEST_F(ModelControllerSecurity, PinnedSelfSignedServerIsReachedByBothRoads)
{
    TvTest::TempDir folder;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(folder.path(), "server"));
    DeviceTest::DevicePeer tls;
    DeviceTest::DevicePeer::Options options;
    options.user = kUser;
    options.password = TvTest::Secrets::ServerPassword;
    options.certificate = folder.file("server.pem");
    options.key = folder.file("server.key");
    options.fixtures = {"model_controller.json"};
    // The server must be running before its port is asked for, since both the devices and the pin
    // are built from that port.
    ASSERT_TRUE(tls.start(options));

    QSharedPointer<NamedDevice> unpinned = makeServer(tls.port(), true);
    const Roads refused = tryBothRoads(unpinned);
    EXPECT_FALSE(refused.device);
    EXPECT_FALSE(refused.model);
    // The refusal has to come before the listing request is delivered. Checking only the return
    // value would also pass if the request had gone out and its answer had been dropped.
    EXPECT_TRUE(tls.requestsTo("/service/list_recordings").empty());

    const std::string pin = TvTest::publicKeyPin(folder.file("server.pem"));
    // Stops here if no pin could be computed, so that an empty one is never registered and
    // mistaken for a policy failure further down.
    ASSERT_FALSE(pin.empty());
    // The pin is stored per host and port in one shared policy object, not in the device. Neither
    // road receives it as an argument, so both succeed only if both consult that policy.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("127.0.0.1"), tls.port(),
                                                                             TkCore::String(pin.c_str())));
    QSharedPointer<NamedDevice> pinned = makeServer(tls.port(), true);
    const Roads accepted = tryBothRoads(pinned);
    EXPECT_TRUE(accepted.device);
    EXPECT_TRUE(accepted.model);
}

// Both paths demand digest authentication, so success on both roads shows that each can answer the
// challenge. The header check then shows that neither offered the password in Basic form along the
// way, even over an unencrypted connection.
TEST_F(ModelControllerSecurity, DigestOnlyServerOverPlainHttp)
{
    // The body is escaped twice, once for C++ and once for the JSON route: stream_id=\\\"11\\\" in
    // the source is \"11\" in the JSON and "11" in the XML that is served. Dropping a level breaks
    // the route or the document.
    for (const char *path : {"/service/version", "/service/list_recordings"})
        ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + path +
                                "\",\"auth\":\"digest\",\"headers\":{\"Content-Type\":\"application/xml\"},"
                                "\"body\":\"<recordings><recording stream_id=\\\"11\\\" datetime_begin=\\\"1\\\" "
                                "datetime_end=\\\"2\\\"/></recordings>\"}"));
    const Roads roads = tryBothRoads(server);
    EXPECT_TRUE(roads.device);
    EXPECT_TRUE(roads.model);
    EXPECT_FALSE(anyBasicHeader(peer->log()));
}

// One server that accepts only Basic is tried before and after the allowance. Refusing must also
// mean that the credentials never left, so the request log is checked as well as the results.
TEST_F(ModelControllerSecurity, BasicOnlyServerOverPlainHttpNeedsTheAllowanceOnBothRoads)
{
    for (const char *path : {"/service/version", "/service/list_recordings"})
        ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + path +
                                "\",\"auth\":\"basic\",\"headers\":{\"Content-Type\":\"application/xml\"},"
                                "\"body\":\"<recordings><recording stream_id=\\\"11\\\" datetime_begin=\\\"1\\\" "
                                "datetime_end=\\\"2\\\"/></recordings>\"}"));
    const Roads refused = tryBothRoads(server);
    EXPECT_FALSE(refused.device);
    EXPECT_FALSE(refused.model);
    // This must stay ahead of the allowed attempt, after which a Basic header is expected in the
    // same peer's log.
    EXPECT_FALSE(anyBasicHeader(peer->log()));

    allowBasic(true);
    // The peer and its routes stay as they were; only the allowance and the device object are new,
    // so the changed outcome is not due to a different server.
    QSharedPointer<NamedDevice> allowed = makeServer(peer->port());
    const Roads roads = tryBothRoads(allowed);
    EXPECT_TRUE(roads.device);
    EXPECT_TRUE(roads.model);
    EXPECT_TRUE(anyBasicHeader(peer->log()));
}

TEST_F(ModelControllerSecurity, LoggedUrlsMaskTheServerAndExportPasswords)
{
    // Both captures have to exist before the export call, because the lines it writes are what the
    // test examines.
    QtMessageCapture qtLog;
    TvTest::LogCapture toolkitLog;
    ModelController::CreateExportParams params;
    params.securityLevel = 3;
    params.securityPassword = QString::fromUtf8(TvTest::Secrets::ExportPassword);
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    ASSERT_TRUE(ModelController::createExport(server, params, list, nullptr, nullptr));

    // The password still travels as the server's API asks.
    const std::vector<DeviceTest::LoggedRequest> sent = peer->requestsTo("/service/create_export");
    ASSERT_EQ(sent.size(), 1u);
    const Items items = serverItems(sent[0].query);
    ASSERT_FALSE(items.empty());
    // Compares the last decoded item, so this also fixes the password's place at the end of the
    // query.
    EXPECT_EQ(items.back(),
              (std::pair<std::string, std::string>("security_password", TvTest::Secrets::ExportPassword)));

    std::vector<std::string> lines = toolkitLog.texts();
    for (const auto &message : qtLog.messages())
        lines.push_back(message.second.toStdString());
    // The searches below pass trivially when nothing was logged. This flag makes the test fail
    // unless the export call's own line was seen.
    bool callLogged = false;
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find(TvTest::Secrets::ServerPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("Exp0rt"), std::string::npos) << line;
        if (line.rfind("[Model] Downloading the file : ", 0) == 0 &&
            line.find("/service/create_export") != std::string::npos) {
            callLogged = true;
            // Masking replaces the secret alone: the user name, host and parameter name must stay
            // readable in the log.
            EXPECT_NE(line.find("admin:********@127.0.0.1"), std::string::npos) << line;
            EXPECT_NE(line.find("security_password=********"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(callLogged);
}

TEST_F(ModelControllerSecurity, FreeTextsReachTheServerAsTyped)
{
    // Each part breaks a different encoding slip. An unescaped + may be read as a space, %41 as
    // "A", & and = split the item, # ends the query, and the last character takes two UTF-8 bytes.
    // Sent raw, the label would arrive cut at the &.
    const QString text = QString::fromUtf8("a+b %41 & c=d #e \xc3\xa9");
    const std::string typed = text.toStdString();
    QError error;

    ModelController::CreateExportParams params;
    params.label = text;
    params.securityPassword = QString::fromUtf8(TvTest::Secrets::ExportPassword);
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    ASSERT_TRUE(ModelController::createExport(server, params, list, &error, nullptr));
    ASSERT_TRUE(ModelController::editExport(server, 3, text, nullptr));

    RecordingEventQuery query;
    query.eventTypes = 128;
    query.licensePlateNumbers = text;
    query.sourceId = text;
    query.virtualEventTextData = text;
    query.personName = text;
    RecordingCollector handler;
    ASSERT_TRUE(ModelController::getRecordingEvents(server, query, &handler, nullptr));

    CashEventQuery cash;
    cash.query = text;
    CashCollector cashHandler;
    ASSERT_TRUE(ModelController::getCashEvents(server, cash, &cashHandler, nullptr));

    EventsLogQuery journal;
    journal.userName = text;
    QSharedPointer<EventLogList> entries = EventLogList::create();
    ASSERT_TRUE(ModelController::getEventsLog(server, journal, entries, nullptr));
    ASSERT_TRUE(ModelController::registerEvent(server, 1, 11, text, 12, 5, nullptr, &error));
    ASSERT_TRUE(ModelController::addVirtualEventType(server, text, nullptr, &error));

    // Pairs each path called above with the query keys that carried the text. A new free-text call
    // needs a row here, or its encoding goes unchecked.
    const struct {
        const char *path;
        std::vector<const char *> keys;
    } expectations[] = {
        {"/service/create_export", {"label", "security_password"}},
        {"/service/edit_export", {"label"}},
        {"/service/list_recording_events",
         {"licenseplate_numbers", "source_id", "virtual_event_textdata", "person_name"}},
        {"/service/cash/list_events", {"query"}},
        {"/service/events_log", {"event_username"}},
        {"/service/events/register_event", {"data"}},
        {"/service/events/add_virtual_event_type", {"label"}},
    };
    for (const auto &e : expectations) {
        const std::vector<std::string> queries = queriesTo(e.path);
        // Exactly one query per path is required, so the items examined below belong to the single
        // call made above.
        ASSERT_EQ(queries.size(), 1u) << e.path;
        const Items items = serverItems(queries[0]);
        for (const char *key : e.keys) {
            const std::string expected =
                std::string(key) == "security_password" ? std::string(TvTest::Secrets::ExportPassword) : typed;
            // Counting catches what comparing values cannot: a missing key leaves 0 and a repeated
            // one gives 2, and both fail.
            int found = 0;
            for (const auto &item : items)
                if (item.first == key) {
                    ++found;
                    EXPECT_EQ(item.second, expected) << e.path << " " << key << " in " << queries[0];
                }
            EXPECT_EQ(found, 1) << e.path << " " << key << " in " << queries[0];
        }
        // No free text splits into extra items.
        EXPECT_EQ(queries[0].find('+'), std::string::npos) << queries[0];
        EXPECT_EQ(queries[0].find('#'), std::string::npos) << queries[0];
    }
}

} // namespace
} // namespace ModelTest
