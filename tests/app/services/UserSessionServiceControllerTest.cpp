// The user-session client against the fake HTTP server (Digest for one user):
// the status and authentication messages, the dataset requests as the server
// sees them, and what reaches the log.
#include "app/services/UserSessionServiceController.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/paths/AppIdentity.h"
#include "model/UserSessionDataset.h"
#include "support/QError.h"
#include "support/QFileDownloader.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/DevicePeerFixture.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <string>

namespace
{

// The expected log line in CriticalLineNamesTheUserNotThePassword spells this name out, so the two
// must change together.
constexpr const char SessionUser[] = "operator";

// The fixture passes itself to its base as a template argument, so the base can take the server's
// options from peerOptions. The peer is reached from static helpers and is not a member of a
// single test object.
class UserSession : public DeviceTest::SuitePeerFixture<UserSession>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = SessionUser;
        options.password = TvTest::Secrets::DevicePassword;
        return options;
    }

protected:
    static QUrl serverUrl(bool withCredentials = true)
    {
        QUrl url(QStringLiteral("http://127.0.0.1/"));
        url.setPort(peer->port());
        if (withCredentials) {
            url.setUserName(QString::fromLatin1(SessionUser));
            url.setPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        }
        return url;
    }
    // A Digest-protected answer.
    static void route(const char *path, int status, const std::string &body, const std::string &query = {},
                      const char *method = nullptr)
    {
        // The object is left open here so that the optional members can be appended; the closing
        // brace is added only in the final call. With status 200 the text contains "status":200 as
        // a number, while path and body are quoted strings.
        std::string json = "{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                           ",\"auth\":\"digest\",\"status\":" + std::to_string(status) +
                           ",\"body\":" + DeviceTest::DevicePeer::quoted(body) +
                           ",\"headers\":{\"Content-Type\":\"application/xml\"}";
        // An empty query adds no member, so the route then says nothing about the query. A value
        // such as dataset_id=12 is added as a quoted "query" member and ties the answer to that
        // request.
        if (!query.empty())
            json += ",\"query\":" + DeviceTest::DevicePeer::quoted(query);
        if (method)
            json += ",\"method\":" + DeviceTest::DevicePeer::quoted(method);
        ASSERT_TRUE(peer->route(json + "}"));
    }
    // The request that carried the answer (after the Digest challenge).
    static DeviceTest::LoggedRequest answered(const char *path)
    {
        // Digest takes two requests, the first being challenged and the repeat carrying
        // credentials, so the last one logged is the one of interest. With no request at all a
        // default object is returned, because back() on an empty container is undefined; the
        // comparison in the test then fails normally.
        const auto requests = peer->requestsTo(path);
        return requests.empty() ? DeviceTest::LoggedRequest() : requests.back();
    }
};

// Joins the return value and the error text so that one EXPECT_EQ compares both and a failure
// shows both. A row's {} message is a null QString, which compares equal to an empty one.
struct Outcome {
    bool result;
    QString message;
    bool operator==(const Outcome &o) const { return result == o.result && message == o.message; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Outcome. A failure then reads like false "Server is unavailable, maybe starting." instead of raw
// bytes.
void PrintTo(const Outcome &o, std::ostream *out)
{
    *out << (o.result ? "true" : "false") << " \"" << o.message.toStdString() << "\"";
}

TEST_F(UserSession, ServiceCheckAndAuthenticationMessages)
{
    const QString noService = QStringLiteral("No user session service found on this server.");
    const QString unavailable = QStringLiteral("Server is unavailable, maybe starting.");
    const QString unreachable = QStringLiteral("Server is unreachable. Maybe a problem with your connection.");
    const QString noUuid = QStringLiteral("Cannot retrieve universally unique identifier for this user");
    // Puts the code into the common text: unknown(418) ends in "(response code: 418)".
    const auto unknown = [](int code) {
        return QStringLiteral("Unknown error during authentication of user (response code: %1)").arg(code);
    };
    // Each row gives the same answer to both calls, which judge it differently. A body with the
    // codename passes the check but fails the login for want of a uuid, and the uuid row does the
    // reverse. 401 and 403 have their own text only at login; the check reports them as unknown
    // errors. The row with a cut-off closing tag shows that the codename counts even when the
    // document is not well formed.
    const struct {
        const char *name;
        int status; // 0: closed port
        const char *body;
        Outcome check;
        Outcome login;
    } cases[] = {
        {"codename", 200, "<service><codename>Tiskar</codename></service>", {true, {}}, {false, noUuid}},
        {"codename then more",
         200,
         "<s><codename>Tiskar</codename><version>2</version></s>",
         {true, {}},
         {false, noUuid}},
        {"codename text continued", 200, "<codename>Tiskar</codename", {true, {}}, {false, noUuid}},
        {"other letter case", 200, "<codename>TISKAR</codename>", {false, noService}, {false, noUuid}},
        {"no codename", 200, "<service/>", {false, noService}, {false, noUuid}},
        {"uuid", 200, "<user><uuid>4f1c2a9e-77b0-4c3e-9d1a-0a1b2c3d4e5f</uuid></user>", {false, noService}, {true, {}}},
        {"server error", 500, "", {false, unavailable}, {false, unavailable}},
        {"not found", 404, "", {false, noService}, {false, noService}},
        {"forbidden",
         403,
         "",
         {false, unknown(403)},
         {false, QStringLiteral("The credentials entered has no permission for this action.")}},
        {"unauthorised", 401, "", {false, unknown(401)}, {false, QStringLiteral("The credentials are invalid.")}},
        {"teapot", 418, "", {false, unknown(418)}, {false, unknown(418)}},
        {"closed port", 0, "", {false, unreachable}, {false, unreachable}},
    };
    for (const auto &c : cases) {
        // Every row routes the same two paths, so the answers of the row before must be gone
        // first.
        ASSERT_TRUE(peer->reset());
        QUrl url = serverUrl();
        if (c.status == 0) {
            // Nothing is expected to listen on this port, so the connection itself fails and there
            // is no HTTP status. That is why this branch sets no routes.
            url.setPort(TvTest::freeTcpPort());
        } else {
            route(UserSessionServiceController::StatusPath, c.status, c.body);
            route(UserSessionServiceController::AuthenticatePath, c.status, c.body);
        }
        UserSessionServiceController client(url);
        // The check and the login each get their own QError, so a message left by the first cannot
        // pass for one from the second.
        QError checkError;
        const bool checked = client.checkService(&checkError);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma inside Outcome{...} would otherwise split the macro's arguments.
        EXPECT_EQ((Outcome{checked, checkError.message()}), c.check) << c.name;
        QError loginError;
        const bool loggedIn = client.authenticate(&loginError);
        EXPECT_EQ((Outcome{loggedIn, loginError.message()}), c.login) << c.name;
    }
}

TEST_F(UserSession, CriticalLineNamesTheUserNotThePassword)
{
    route(UserSessionServiceController::AuthenticatePath, 401, "");
    // The capture must exist before the request, or the critical line would be missed.
    QtMessageCapture messages;
    UserSessionServiceController client(serverUrl());
    // A null error pointer is allowed here; the failure still shows in the return value and in the
    // log.
    EXPECT_FALSE(client.authenticate(nullptr));
    EXPECT_EQ(messages.count(QtCriticalMsg,
                             QStringLiteral("[UserSessionServiceController] Error for authenticate user operator "
                                            "(error=401)")),
              1);
    // Looks at messages of every type, not just the critical one, since the password could slip
    // out in a debug or warning line too.
    for (const auto &[type, text] : messages.messages())
        EXPECT_FALSE(text.contains(QString::fromUtf8(TvTest::Secrets::DevicePassword))) << text.toStdString();
}

// The uuid is taken from any depth, and the last element wins with its letter case kept. Slashes
// are refused and so is excess length: 64 characters pass, 65 do not. A refused value gives the
// same message as a missing one. Markup broken after the element does not undo a uuid already
// read.
TEST_F(UserSession, UuidRules)
{
    const struct {
        const char *name;
        const char *body;
        bool accepted;
        const char *uuid;
    } cases[] = {
        {"two elements keep the last", "<u><uuid>aaaa-1</uuid><uuid>BBBB-2</uuid></u>", true, "BBBB-2"},
        {"nested", "<a><b><uuid>0123456789abcdef</uuid></b></a>", true, "0123456789abcdef"},
        {"none", "<user><name>x</name></user>", false, ""},
        {"a path is refused", "<u><uuid>../../etc</uuid></u>", false, ""},
        {"a separator is refused", "<u><uuid>ab/cd</uuid></u>", false, ""},
        {"too long", "<u><uuid>01234567890123456789012345678901234567890123456789012345678901234</uuid></u>", false,
         ""},
        {"64 characters", "<u><uuid>0123456789012345678901234567890123456789012345678901234567890123</uuid></u>", true,
         "0123456789012345678901234567890123456789012345678901234567890123"},
        {"broken XML after the element", "<u><uuid>abc</uuid><x></u>", true, "abc"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        route(UserSessionServiceController::AuthenticatePath, 200, c.body);
        // A new client for each row keeps a uuid accepted earlier from showing up in a row that
        // expects none.
        UserSessionServiceController client(serverUrl());
        QError error;
        EXPECT_EQ(client.authenticate(&error), c.accepted) << c.name;
        // Checked for refused rows too: there the uuid must stay empty, so that a rejected value
        // cannot be picked up through the getter.
        EXPECT_EQ(client.getUuid(), QString::fromLatin1(c.uuid)) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot retrieve universally unique identifier for this user"))
                << c.name;
        }
    }
}

QSharedPointer<UserSessionDatasetFile> fileOf(const char *name, const char *checksum, const char *dataType,
                                              const QByteArray &contents, uint32_t datasetId = 0)
{
    auto file = UserSessionDatasetFile::create();
    // Only the name is read as UTF-8, because it is the one field the tests fill with accented
    // letters; the others are plain ASCII.
    file->setFileName(QString::fromUtf8(name));
    file->setChecksum(QString::fromLatin1(checksum));
    file->setDataType(QString::fromLatin1(dataType));
    file->setFileType(QStringLiteral("file"));
    file->setContents(contents);
    file->setDatasetId(datasetId);
    return file;
}

TEST_F(UserSession, BodiesByteForByte)
{
    auto dataset = UserSessionDataset::create();
    dataset->setApplicationVersion(QStringLiteral("3.2.1"));
    // The contents given here must not turn up in the expected document: creation sends only the
    // description of each file, and the contents travel with the add-file requests.
    dataset->addFile(fileOf("config.xml", "c1", "configuration_file", "<cfg/>"));
    // Each é must come out as the two UTF-8 bytes C3 A9, matching the encoding the XML declaration
    // names.
    dataset->addFile(fileOf("alarme_été.wav", "c2", "sound", "RIFF"));
    EXPECT_EQ(UserSessionServiceController::datasetCreateDocument(dataset),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<dataset_create version=\"1\"><dataset application_version=\"3.2.1\">"
                         "<dataset_file filename=\"config.xml\" checksum=\"c1\" datatype=\"configuration_file\" "
                         "filetype=\"file\"/>"
                         "<dataset_file filename=\"alarme_\xc3\xa9t\xc3\xa9.wav\" checksum=\"c2\" datatype=\"sound\" "
                         "filetype=\"file\"/>"
                         "</dataset></dataset_create>\n"));
    // With empty contents the element is still written as an opening and a closing tag, unlike the
    // self-closed form in the creation document. The comparison is by bytes, so this difference
    // matters.
    EXPECT_EQ(UserSessionServiceController::datasetAddFileDocument(fileOf("a.jpg", "c3", "map", "")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<dataset_add_file version=\"1\"><dataset_file filename=\"a.jpg\" checksum=\"c3\" "
                         "datatype=\"map\" filetype=\"file\"></dataset_file></dataset_add_file>\n"));
    auto files = UserSessionDatasetFileList::create();
    // Contents are sent as Base64. The two bytes of "AB" become QUI= with one padding sign, and
    // the single byte 01 becomes AQ== with two, so both padding lengths are covered.
    files->append(fileOf("a", "c4", "overview", "AB"));
    files->append(fileOf("b", "c5", "overview", "\x01"));
    EXPECT_EQ(UserSessionServiceController::datasetAddFilesDocument(files),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<dataset_add_files version=\"1\">"
                         "<dataset_file filename=\"a\" checksum=\"c4\" datatype=\"overview\" "
                         "filetype=\"file\">QUI=</dataset_file>"
                         "<dataset_file filename=\"b\" checksum=\"c5\" datatype=\"overview\" "
                         "filetype=\"file\">AQ==</dataset_file>"
                         "</dataset_add_files>\n"));
    // An empty list still gives a complete document with a self-closed root, which addDatasetFiles
    // sends as its body in the next test.
    EXPECT_EQ(UserSessionServiceController::datasetAddFilesDocument(UserSessionDatasetFileList::create()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dataset_add_files version=\"1\"/>\n"));
}

TEST_F(UserSession, DatasetRequestsAsTheServerSeesThem)
{
    // Built from the application's own constant; the list and creation routes both expect it as
    // their query.
    const std::string key = std::string("application_key=") + AppIdentity::ApplicationKey;
    // The timestamp 5000000000 is larger than 4294967295, the highest unsigned 32-bit value, so it
    // arrives intact only if it is read as 64 bits.
    route(UserSessionServiceController::ListPath, 200,
          "<datasets><dataset id=\"7\" created_timestamp=\"5000000000\" application_version=\"v\">"
          "<dataset_file id=\"70\" checksum=\"c\" datatype=\"configuration_file\" filetype=\"file\" "
          "filename=\"config.xml\"/></dataset></datasets>",
          key, "GET");
    route(UserSessionServiceController::GetPath, 200,
          "<dataset id=\"7\" created_timestamp=\"5\" application_version=\"v\"/>", {}, "GET");
    // The id is the highest unsigned 32-bit value; treated as signed it would appear as -1 in the
    // query and miss this route. The text PGNmZy8+ is Base64 for <cfg/>, which the test expects
    // back decoded.
    route(UserSessionServiceController::GetFilePath, 200,
          "<dataset_file id=\"4294967295\" checksum=\"c\" datatype=\"map\" filetype=\"file\" "
          "filename=\"mapimage_0001.jpg\">PGNmZy8+</dataset_file>",
          "dataset_file_id=4294967295", "GET");
    // The server's answer in an 8-bit encoding it declares.
    route(UserSessionServiceController::CreatePath, 200,
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
          "<dataset id=\"12\" created_timestamp=\"6\" application_version=\"v\">"
          "<dataset_file id=\"120\" checksum=\"c1\" datatype=\"configuration_file\" filetype=\"file\" "
          "filename=\"config.xml\"/>"
          "<dataset_file id=\"121\" checksum=\"c2\" datatype=\"sound\" filetype=\"file\" "
          "filename=\"alarme_\xe9t\xe9.wav\" state=\"missing\"/></dataset>",
          key, "POST");
    // The 12 is not chosen by the test's calls: it comes from the creation answer and reaches this
    // query through the file object.
    route(UserSessionServiceController::AddFilePath, 200, "", "dataset_id=12", "POST");
    // An empty list has no file to take a dataset id from, so the query carries 0.
    route(UserSessionServiceController::AddFilesPath, 200, "", "dataset_id=0", "POST");
    route(UserSessionServiceController::FinalizePath, 200, "", "dataset_id=12", "GET");

    // Opened before the client so that the password search at the end covers every request made
    // here.
    QtMessageCapture messages;
    UserSessionServiceController client(serverUrl());
    QSharedPointer<UserSessionDatasetList> datasets;
    ASSERT_TRUE(client.listDatasets(&datasets));
    ASSERT_TRUE(datasets);
    ASSERT_EQ(datasets->size(), 1);
    EXPECT_EQ(datasets->first()->getCreatedTimestamp(), 5000000000LL);
    QSharedPointer<UserSessionDataset> dataset;
    // No id is passed; the 7 checked below comes from the server's answer.
    ASSERT_TRUE(client.getDataset(&dataset));
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->getId(), 7u);
    QSharedPointer<UserSessionDatasetFile> file;
    ASSERT_TRUE(client.getDatasetFile(4294967295u, &file, nullptr));
    EXPECT_EQ(file->getContents(), QByteArray("<cfg/>"));

    auto request = UserSessionDataset::create();
    request->setApplicationVersion(QStringLiteral("v"));
    request->addFile(fileOf("config.xml", "c1", "configuration_file", "<cfg/>"));
    request->addFile(fileOf("alarme_été.wav", "c2", "sound", "RIFF"));
    QSharedPointer<UserSessionDataset> created;
    // The request has no id of its own. The calls that follow use the returned object, with the
    // server's ids, and so depend on this one having succeeded.
    ASSERT_TRUE(client.createDataset(request, &created, nullptr));
    ASSERT_EQ(created->getFiles()->size(), 2);
    EXPECT_EQ(created->getId(), 12u);
    EXPECT_FALSE(created->getFiles()->at(0)->isContentMissing());
    EXPECT_TRUE(created->getFiles()->at(1)->isContentMissing());
    EXPECT_EQ(created->getFiles()->at(1)->getFileName(), QStringLiteral("alarme_été.wav"))
        << "the declared encoding is read, not re-encoded";
    // The answer's file elements do not state a dataset id, so it must be copied from the
    // enclosing dataset. The next call needs it for its dataset_id=12 query.
    EXPECT_EQ(created->getFiles()->at(1)->getDatasetId(), 12u);
    EXPECT_TRUE(client.addDatasetFile(created->getFiles()->at(1), nullptr));
    EXPECT_TRUE(client.addDatasetFiles(UserSessionDatasetFileList::create(), nullptr));
    EXPECT_TRUE(client.finalizeDataset(created, nullptr));

    const auto downloads = {UserSessionServiceController::ListPath, UserSessionServiceController::GetPath,
                            UserSessionServiceController::GetFilePath};
    // All three GET requests must carry the downloader's user agent, which ties them to that way
    // of fetching.
    for (const char *path : downloads)
        EXPECT_EQ(answered(path).header("User-Agent"), QFileDownloader::userAgent().toStdString()) << path;
    const auto creation = answered(UserSessionServiceController::CreatePath);
    EXPECT_EQ(creation.method, "POST");
    // Compares what arrived with the document built from the same request. The exact bytes of that
    // document are fixed in BodiesByteForByte, so this line is about the transfer alone.
    EXPECT_EQ(creation.body, UserSessionServiceController::datasetCreateDocument(request).toStdString());
    const auto added = answered(UserSessionServiceController::AddFilePath);
    EXPECT_EQ(QByteArray::fromStdString(added.body),
              UserSessionServiceController::datasetAddFileDocument(created->getFiles()->at(1)));
    EXPECT_EQ(answered(UserSessionServiceController::AddFilesPath).body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dataset_add_files version=\"1\"/>\n");
    // Finalizing is a GET although it ends an upload; the route above accepts that method only.
    EXPECT_EQ(answered(UserSessionServiceController::FinalizePath).method, "GET");

    for (const auto &[type, text] : messages.messages())
        EXPECT_FALSE(text.contains(QString::fromUtf8(TvTest::Secrets::DevicePassword))) << text.toStdString();
}

TEST_F(UserSession, FailedRequestsGiveFalse)
{
    route(UserSessionServiceController::ListPath, 500, "");
    // Status 200 alone is not success: without a dataset_file element the call must still return
    // false.
    route(UserSessionServiceController::GetFilePath, 200, "<nothing/>");
    route(UserSessionServiceController::CreatePath, 403, "");
    route(UserSessionServiceController::AddFilesPath, 500, "");
    route(UserSessionServiceController::FinalizePath, 404, "");
    UserSessionServiceController client(serverUrl());
    QSharedPointer<UserSessionDatasetList> datasets;
    EXPECT_FALSE(client.listDatasets(&datasets));
    QSharedPointer<UserSessionDatasetFile> file;
    EXPECT_FALSE(client.getDatasetFile(3, &file, nullptr)) << "an answer without a file";
    QSharedPointer<UserSessionDataset> created;
    // The dataset is empty because the 403 decides the result; the null error pointers in these
    // calls must be tolerated on failure too.
    EXPECT_FALSE(client.createDataset(UserSessionDataset::create(), &created, nullptr));
    EXPECT_FALSE(client.addDatasetFiles(UserSessionDatasetFileList::create(), nullptr));
    EXPECT_FALSE(client.finalizeDataset(UserSessionDataset::create(), nullptr));
}

// Needs no server or fixture: the date is only stored and read back, and no request is made to the
// URL given here.
TEST(UserSessionDate, ConfigurationDateIsACopy)
{
    UserSessionServiceController client(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    // Until a date is set the getter returns a null QDateTime, which callers can tell apart from a
    // real date.
    EXPECT_TRUE(client.getConfigurationDate().isNull());
    // 5000000000 seconds falls in the year 2128, beyond the 32-bit range, so a narrowed value
    // would not compare equal.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(5000000000LL);
    client.setConfigurationDate(when);
    EXPECT_EQ(client.getConfigurationDate(), when);
}

} // namespace
