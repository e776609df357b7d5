// The configuration download and upload against the stateful user-session
// server (tests/peers/user_session_peer.py), with the application
// controller's real installers and configuration document: what lands in the
// user's folders, what the server is sent, and a round trip between two
// workstations.
#include "app/services/UserSessionServiceController.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppIdentity.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "model/MapImage.h"
#include "model/Preferences.h"
#include "model/UserSessionDataset.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace
{

constexpr const char *User = TvTest::UserSessionPeerDefaults::User;
constexpr const char *Uuid = TvTest::UserSessionPeerDefaults::Uuid;
// Seconds since the epoch, fixed so that tests can compare the configuration date exactly and give
// two datasets an equal time.
constexpr qint64 SameTime = 1750000000;

using Request = TvTest::UserSessionRequest;
using SessionServer = TvTest::UserSessionPeer;

// Lower-case hex of the plain bytes, the same form as the checksum attribute in the creation
// request, so the two can be compared as text.
QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// One workstation: its own HOME and configuration folder, logged in.
class Workstation
{
public:
    // Building a workstation also makes it the active one. A test that creates a second object
    // thereby moves the whole process over to it, while the first one's files stay on disk.
    Workstation()
    {
        configuration = QString::fromStdString(temp.path()) + QStringLiteral("/config");
        QDir().mkpath(configuration);
        activate();
    }
    // Everything set here is global to the process: the HOME variable, the application and user
    // folders and the session flag. Path functions called afterwards resolve inside this
    // workstation's temporary folder.
    void activate() const
    {
        qputenv("HOME", QByteArray::fromStdString(temp.path()));
        initApplicationDirectories(QDir(configuration));
        initUserSessionDirectories(QString::fromLatin1(Uuid));
        setUserSessionActive(true);
    }
    TvTest::TempDir temp;
    QString configuration;
};

// Uses the same key as decipheredFile(), so the tests can plant files that the client reads as its
// own stored copies.
QByteArray encipher(const QByteArray &plain)
{
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    return cipher.encryptToByteArray(plain);
}

QByteArray decipheredFile(const QString &path)
{
    QFile file(path);
    // The marker text keeps a missing file apart from an empty one, and a failed comparison prints
    // it instead of an empty value.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    return cipher.decryptToByteArray(file.readAll());
}

// Creates the parent folders first, since QFile does not. The assertion inside ends only this
// helper and not the calling test, although the test is still marked as failed.
void writeEnciphered(const QString &path, const QByteArray &plain)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encipher(plain));
}

class UserSessionConfig : public AcqTest::ModuleConnectorTest
{
protected:
    // The server process is shared by the tests of the suite. Its state is cleared in SetUp, and a
    // failed start is reported there.
    static void SetUpTestSuite()
    {
        server = new SessionServer();
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(serverStarted);
        ASSERT_TRUE(server->reset());
        AcqTest::ModuleConnectorTest::SetUp();
        // A fatal assertion in the base class returns only from the base SetUp. Without this check
        // the code below would go on with a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // Each test gets its own access object from the application controller. The lock test
        // replaces one of its callbacks before handing it to a client.
        access = ApplicationController::userSessionConfigurationAccess();
        // A known version, which the first upload test looks for in the creation request.
        QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
        // Comes last because its constructor redirects HOME and the application folders, which
        // everything after it depends on.
        workstation = std::make_unique<Workstation>();
    }
    void TearDown() override
    {
        // Drops the loaded models while the base fixture and the workstation's folders still
        // exist.
        ApplicationController::releaseModels();
        AcqTest::ModuleConnectorTest::TearDown();
    }

    // The client takes its address, user and password from this one URL. The port is read on each
    // call, and the tests for HTTPS and Basic replace it with that of their own server.
    static QUrl url()
    {
        QUrl u(QStringLiteral("http://127.0.0.1/"));
        u.setPort(server->port);
        u.setUserName(QString::fromLatin1(User));
        u.setPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        return u;
    }
    // A configuration the loader accepts: the empty one, as the writer gives it.
    static QByteArray configurationText()
    {
        // Loads the empty configuration, writes it out as text, then releases the models and
        // clears the preferences. The caller therefore starts with nothing installed, and
        // preferences found after a later loadConfig() came from that call. It must not be called
        // once a test has set up state it wants to keep. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_TRUE(ApplicationController::loadVirginConfiguration());
        const QByteArray text = ApplicationController::userSessionConfigurationDocument();
        ApplicationController::releaseModels();
        setPreferences({});
        return text;
    }
    // Takes the folder function and not a folder, so the path is worked out at the time of the
    // call, for the workstation active at that moment.
    static QString userFile(const QDir (*folder)(), const QString &name) { return folder().filePath(name); }

    static SessionServer *server;
    static bool serverStarted;
    // Declared before the workstation, so it is built before HOME is changed and destroyed after
    // the workstation is gone.
    TvTest::HomeGuard home{QDir::homePath()};
    TvTest::AppGlobalsGuard globals;
    std::unique_ptr<Workstation> workstation;
    // How the clients install and upload the configuration: the application controller's way.
    UserSessionConfigurationAccess access;
};

SessionServer *UserSessionConfig::server = nullptr;
bool UserSessionConfig::serverStarted = false;

TEST_F(UserSessionConfig, FirstConnectionInstallsTheEmptyConfigurationAndTheConnection)
{
    UserSessionServiceController controller(url(), access);
    QError error;
    // The server was just reset and has no dataset for this user. That counts as a success: the
    // client installs the empty configuration instead of failing.
    ASSERT_TRUE(controller.loadConfig(&error));
    EXPECT_TRUE(error.message().isEmpty());
    const QSharedPointer<Preferences> preferences = getPreferences();
    ASSERT_TRUE(preferences);
    // The connection preferences cannot come from a server document here. They are filled in from
    // the URL the controller was built with.
    EXPECT_TRUE(preferences->isUserSessionActivated());
    EXPECT_EQ(preferences->getUserSessionServerProtocol(), IAccessProtocol::fromName("http", true));
    EXPECT_EQ(preferences->getUserSessionServerHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(preferences->getUserSessionServerPort(), server->port);
    // There is no dataset whose time could be taken, so the date stays invalid.
    EXPECT_FALSE(controller.getConfigurationDate().isValid());
    const QList<Request> list = server->requestsTo(UserSessionServiceController::ListPath);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().query.queryItemValue(QStringLiteral("application_key")),
              QString::fromLatin1(AppIdentity::ApplicationKey));
}

TEST_F(UserSessionConfig, DownloadStoresEveryFileEncipheredUnderItsFolderAndSkipsNamesLeavingIt)
{
    const QByteArray configuration = configurationText();
    const QByteArray map("map seven"), overview("device seven stream two"), flat("flat overview"),
        bare("named devices_7"), sound("RIFF sound");
    // Seven entries are fit to fetch and four are not. "devices_7_stream_2.jpg" must become
    // devices/7/stream_2.jpg, while "stream_2.jpg" and "devices_7" stay directly in the overview
    // folder. The refused ones are "../escape.jpg", "..", "devices_7_..", whose last part would
    // climb out of its folder, and "devices_x_a.jpg", whose device part is not a number.
    server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration},
                                  {"mapimage_0007.jpg", "map", map},
                                  {"devices_7_stream_2.jpg", "overview", overview},
                                  {"stream_2.jpg", "overview", flat},
                                  {"devices_7", "overview", bare},
                                  {"empty.jpg", "overview", QByteArray()},
                                  {QString::fromUtf8("alarme_été.wav"), "sound", sound},
                                  {"../escape.jpg", "map", "x"},
                                  {"devices_x_a.jpg", "overview", "x"},
                                  {"devices_7_..", "overview", "x"},
                                  {"..", "sound", "x"}});
    QtMessageCapture messages;
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.loadConfig(&error)) << error.message().toStdString();
    // The date is the time of the dataset on the server and not the time of the download.
    EXPECT_EQ(controller.getConfigurationDate(), QDateTime::fromSecsSinceEpoch(SameTime));
    ASSERT_TRUE(getPreferences());
    EXPECT_TRUE(getPreferences()->isUserSessionActivated());

    EXPECT_EQ(decipheredFile(userFile(getUserMapsDirectory, "mapimage_0007.jpg")), map);
    EXPECT_EQ(decipheredFile(userFile(getUserOverviewDirectory, "devices/7/stream_2.jpg")), overview);
    EXPECT_EQ(decipheredFile(userFile(getUserOverviewDirectory, "stream_2.jpg")), flat);
    EXPECT_EQ(decipheredFile(userFile(getUserOverviewDirectory, "devices_7")), bare);
    EXPECT_EQ(decipheredFile(userFile(getUserSoundDirectory, QString::fromUtf8("alarme_été.wav"))), sound);
    // Stored enciphered, not as sent.
    QFile raw(userFile(getUserMapsDirectory, "mapimage_0007.jpg"));
    // Read without deciphering, because decipheredFile() would give equal content and hide a file
    // stored in plain form.
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_NE(raw.readAll(), map);
    EXPECT_FALSE(QFileInfo::exists(userFile(getUserOverviewDirectory, "empty.jpg"))) << "fetched, not written";

    // The unsafe names: never fetched, never written, each warned about.
    EXPECT_FALSE(QFileInfo::exists(getUserMapsDirectory().filePath("../escape.jpg")));
    // Looks for the folder and not only the file: a refused name must not even leave a device
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(getUserOverviewDirectory().filePath("devices/x")));
    // Counts only warnings with this text, so that other messages do not disturb the number. Four
    // matches the four refused names.
    int warnings = 0;
    for (const auto &m : messages.messages())
        warnings += m.first == QtWarningMsg && m.second.contains(u"leaves its folder");
    EXPECT_EQ(warnings, 4);
    // The configuration and the six safe files; the downloads carry the downloader's User-Agent.
    const QList<Request> fetched = server->requestsTo(UserSessionServiceController::GetFilePath);
    // One configuration, five files with content and the empty one, which is fetched although
    // nothing is written for it.
    EXPECT_EQ(fetched.size(), 7);
    for (const Request &r : fetched) {
        // Header names are compared without regard to case, as HTTP defines them, and an empty
        // value does not count.
        bool agent = false;
        for (const auto &h : r.headers)
            agent |= h.first.compare(u"User-Agent", Qt::CaseInsensitive) == 0 && !h.second.isEmpty();
        EXPECT_TRUE(agent);
    }
    // The URL given to the controller holds the password, so a message quoting that URL in full
    // would be caught here.
    for (const auto &m : messages.messages())
        EXPECT_FALSE(m.second.contains(QString::fromUtf8(TvTest::Secrets::DevicePassword))) << m.second.toStdString();
}

TEST_F(UserSessionConfig, DownloadReplacesALinkAtTheFilesPlaceInsteadOfWritingThroughIt)
{
    const QByteArray configuration = configurationText();
    const QByteArray map("map seven");
    server->addDataset(SameTime,
                       {{"config.xml", "configuration_file", configuration}, {"mapimage_0007.jpg", "map", map}});
    TvTest::TempDir elsewhere;
    const QString outside = QString::fromStdString(elsewhere.file("operator.txt"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the operator's own file");
    }
    // The link needs an existing parent folder, and it must be in place before the download for
    // the client to meet it.
    const QString target = userFile(getUserMapsDirectory, "mapimage_0007.jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    ASSERT_TRUE(QFile::link(outside, target));
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.loadConfig(&error)) << error.message().toStdString();
    // Opening the target for writing would follow the link and overwrite this outside file. Its
    // unchanged content shows that the link itself was replaced.
    EXPECT_EQ(TvTest::readFile(outside.toStdString()), "the operator's own file");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(decipheredFile(target), map);
}

TEST_F(UserSessionConfig, DownloadOutcomes)
{
    // One message covers three different causes: no configuration in the dataset, a latest dataset
    // without files, and a configuration file the server fails to deliver.
    const QString noConfiguration =
        QStringLiteral("None configuration file found for this user.\nPlease contact your administrator");
    const QByteArray configuration = configurationText();
    // prepare runs after the server has been reset, so each case describes the complete server
    // state. The column installed tells whether preferences must exist afterwards; the cases in
    // which the load fails leave none.
    const struct {
        const char *name;
        std::function<void()> prepare;
        bool result;
        QString message;
        bool installed;
    } cases[] = {
        {"only the configuration",
         [&] {
             server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration}});
         },
         true, QString(), true},
        {"no configuration file",
         [&] {
             server->addDataset(SameTime, {{"mapimage_0001.jpg", "map", "m"}});
         },
         false, noConfiguration, false},
        {"latest dataset without files",
         [&] {
             // The older dataset has a usable configuration, yet the load must fail: only the
             // latest dataset counts, and there is no falling back to an earlier one.
             server->addDataset(SameTime - 10, {{"config.xml", "configuration_file", configuration}});
             server->addDataset(SameTime, {});
         },
         false, noConfiguration, false},
        {"configuration not served",
         [&] {
             server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration}});
             server->failFile(QStringLiteral("config.xml"));
         },
         false, noConfiguration, false},
        {"a picture failing does not fail the login",
         [&] {
             server->addDataset(
                 SameTime, {{"config.xml", "configuration_file", configuration}, {"mapimage_0002.jpg", "map", "m"}});
             // Only the configuration is essential. A map that cannot be fetched leaves the result
             // true and the error message empty.
             server->failFile(QStringLiteral("mapimage_0002.jpg"));
         },
         true, QString(), true},
        {"configuration refused by the loader",
         [&] {
             // The file is delivered correctly but the loader rejects its text. The load fails
             // with an empty message, unlike the cases in which no configuration was found.
             server->addDataset(SameTime, {{"config.xml", "configuration_file", "not a configuration"}});
         },
         false, QString(), false},
        {"listing failing", [&] { server->script(UserSessionServiceController::ListPath, 500); }, false, QString(),
         false},
        {"listing unreadable",
         [&] { server->script(UserSessionServiceController::ListPath, 200, "<datasets><dataset id=\"x\"/>"); }, false,
         QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        // Removes the preferences a previous successful case installed, which would otherwise make
        // the installed check true for a case that failed.
        setPreferences({});
        c.prepare();
        UserSessionServiceController controller(url(), access);
        QError error;
        EXPECT_EQ(controller.loadConfig(&error), c.result);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(bool(getPreferences()), c.installed);
    }
}

TEST_F(UserSessionConfig, TwoDatasetsOfTheSameTimeTakeTheFirstListed)
{
    const QByteArray configuration = configurationText();
    // Both datasets hold a valid configuration and the same time, so only the sound file tells
    // which one was used.
    server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration}, {"first.wav", "sound", "1"}});
    server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration}, {"second.wav", "sound", "2"}});
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.loadConfig(&error));
    EXPECT_EQ(decipheredFile(userFile(getUserSoundDirectory, "first.wav")), QByteArray("1"));
    EXPECT_FALSE(QFileInfo::exists(userFile(getUserSoundDirectory, "second.wav")));
}

TEST_F(UserSessionConfig, ConfigurationDateBeyondThirtyTwoBitsIsKept)
{
    // Larger than 4294967295, the highest unsigned 32-bit value. Cut to 32 bits it would become
    // 5000000000 - 4294967296 = 705032704, a date in 1992.
    constexpr qint64 Later = 5000000000; // in 2128
    server->addDataset(Later, {{"config.xml", "configuration_file", configurationText()}});
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.loadConfig(&error));
    EXPECT_EQ(controller.getConfigurationDate().toSecsSinceEpoch(), Later);
}

TEST_F(UserSessionConfig, ChangedCopyOnDiskIsFetchedAgainAndAnUnchangedOneIsNot)
{
    const QByteArray configuration = configurationText();
    // The ids come back in the order of the files given, so ids[0] is the configuration, ids[1]
    // the changed map and ids[2] the unchanged one.
    const QList<int> ids = server->addDataset(SameTime, {{"config.xml", "configuration_file", configuration},
                                                         {"mapimage_0003.jpg", "map", "new floor plan"},
                                                         {"mapimage_0004.jpg", "map", "same plan"}});
    // Both local copies are enciphered while the server holds plain contents. The client can
    // recognise the equal one only by comparing what the copy deciphers to.
    writeEnciphered(userFile(getUserMapsDirectory, "mapimage_0003.jpg"), "old floor plan");
    writeEnciphered(userFile(getUserMapsDirectory, "mapimage_0004.jpg"), "same plan");
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.loadConfig(&error));
    EXPECT_EQ(decipheredFile(userFile(getUserMapsDirectory, "mapimage_0003.jpg")), QByteArray("new floor plan"));
    QStringList fetched;
    for (const Request &r : server->requestsTo(UserSessionServiceController::GetFilePath))
        fetched.append(r.query.queryItemValue(QStringLiteral("dataset_file_id")));
    // ids[2] is absent: an equal copy on disk saves the request itself, not merely the writing of
    // the file.
    EXPECT_EQ(fetched, (QStringList{QString::number(ids[0]), QString::number(ids[1])}));
}

// The upload's local state: two image maps (one without its picture), a
// geographic map, the custom sound and overviews in and outside device folders.
class UserSessionUpload : public UserSessionConfig
{
protected:
    // The helpers below add to the loaded map list and preferences, so a configuration has to be
    // installed before any of them is called.
    void SetUp() override
    {
        UserSessionConfig::SetUp();
        ASSERT_TRUE(ApplicationController::loadVirginConfiguration());
    }
    // Of the four maps only 7 and 12 may be uploaded. Map 9 is an image without a file on disk,
    // and map 8 has a file but is geographic. Picture 12 is written before picture 7, so the
    // expected order 7, 12 cannot come from the order in which the files were made.
    void addMaps()
    {
        QSharedPointer<MapImageList> maps = getMapImageList();
        for (const auto &[id, type] : {std::pair{7u, MapImage::TypeImage}, std::pair{8u, MapImage::TypeGeographic},
                                       std::pair{9u, MapImage::TypeImage}, std::pair{12u, MapImage::TypeImage}}) {
            QSharedPointer<MapImage> map = MapImage::create();
            map->setId(id);
            map->setType(type);
            maps->append(map);
        }
        writeEnciphered(getMapImageFilePath(12), "map twelve");
        writeEnciphered(getMapImageFilePath(7), "map seven");
        writeEnciphered(getMapImageFilePath(8), "geographic pictures are never sent");
    }
    // The file on disk is the same whatever the argument; only the preference varies. A test can
    // thus point the preference somewhere else and see which file is really sent.
    void addSound(const QString &preference)
    {
        writeEnciphered(getSoundDirectory().filePath(QString::fromUtf8("alarme_été.wav")), "RIFF alarm");
        getPreferences()->setAlarmSoundMode(UserSessionServiceController::AlarmSoundModeCustom);
        getPreferences()->setAlarmSoundFilename(preference);
    }
    // The two files have equal contents and so equal checksums, yet both must be listed. One lies
    // in a device folder and one directly in the overview folder, which covers both ways of
    // forming the sent name.
    void addOverviews()
    {
        writeEnciphered(getUserOverviewDirectory().filePath("devices/12/stream_3.jpg"), "stream three");
        writeEnciphered(getUserOverviewDirectory().filePath("top.jpg"), "stream three");
    }
    // Returns one row per file in document order: name at 0, checksum at 1, data type at 2 and
    // file type at 3. A missing attribute gives an empty string. The loop also ends on malformed
    // XML, because atEnd() is true after an error, and then returns the rows read up to there.
    static QList<QStringList> createdFiles(const Request &create)
    {
        QList<QStringList> out;
        QXmlStreamReader reader(create.body);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"dataset_file") {
                const QXmlStreamAttributes a = reader.attributes();
                out.append(
                    {a.value(QStringLiteral("filename")).toString(), a.value(QStringLiteral("checksum")).toString(),
                     a.value(QStringLiteral("datatype")).toString(), a.value(QStringLiteral("filetype")).toString()});
            }
        }
        return out;
    }
};

TEST_F(UserSessionUpload, WithNothingButTheConfigurationOnlyConfigXmlIsSent)
{
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.saveConfig(&error));
    // The controller had no date before. A successful save gives it one.
    EXPECT_TRUE(controller.getConfigurationDate().isValid());
    const QList<Request> create = server->requestsTo(UserSessionServiceController::CreatePath);
    ASSERT_EQ(create.size(), 1);
    const QList<QStringList> files = createdFiles(create.first());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0][0], QStringLiteral("config.xml"));
    EXPECT_EQ(files[0][2], QStringLiteral("configuration_file"));
    EXPECT_EQ(files[0][3], QStringLiteral("xml"));
    // The checksum covers the plain document. Writing the document again here must give identical
    // bytes, so the output must not depend on the moment it is made.
    EXPECT_EQ(files[0][1].toLatin1(), md5(ApplicationController::userSessionConfigurationDocument()));
    // A single content to send uses add_file; add_files is for several, as the dataset order test
    // shows.
    EXPECT_EQ(server->paths(), (QStringList{"create", "add_file", "finalize"}));
    EXPECT_TRUE(create.first().body.contains("application_version=\"4.2.0\""));
    EXPECT_EQ(create.first().query.queryItemValue(QStringLiteral("application_key")),
              QString::fromLatin1(AppIdentity::ApplicationKey));
}

TEST_F(UserSessionUpload, PasswordPreferencesTravelCipheredAndComeBackPlain)
{
    getPreferences()->setValue(QStringLiteral("settings.screencast.ftp.password"), QStringLiteral("ftp-s3cret"));
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.saveConfig(&error));
    const QList<Request> added = server->requestsTo(UserSessionServiceController::AddFilePath);
    ASSERT_EQ(added.size(), 1);
    QByteArray document;
    QXmlStreamReader reader(added.first().body);
    while (!reader.atEnd()) {
        reader.readNext();
        // The content of a file travels as base64 text inside its element, so the document must be
        // decoded before its parts can be searched.
        if (reader.isStartElement() && reader.name() == u"dataset_file")
            document = QByteArray::fromBase64(reader.readElementText().toLatin1());
    }
    // Checked before the position is computed: a missing tag would give indexOf() = -1 and make
    // the slice below meaningless.
    ASSERT_TRUE(document.contains("<properties>"));
    // 12 is the length of "<properties>", so start points at the first character after the tag.
    // The text up to the closing tag is base64 a second time, inside the document that was already
    // decoded.
    const qsizetype start = document.indexOf("<properties>") + 12;
    const QByteArray text = QByteArray::fromBase64(document.mid(start, document.indexOf("</properties>") - start));
    // Proves that the preference is in the upload at all. Without it the next check would also
    // pass if the password had simply been left out.
    EXPECT_TRUE(text.contains("settings.screencast.ftp.password=")) << text.toStdString();
    EXPECT_FALSE(text.contains("ftp-s3cret")) << text.toStdString();
    EXPECT_FALSE(added.first().body.contains("ftp-s3cret"));

    // The next workstation reads the plain value back.
    ApplicationController::releaseModels();
    // With the models and preferences gone, the value read at the end can come only from the
    // uploaded document.
    setPreferences({});
    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    file->setContents(document);
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    EXPECT_EQ(getPreferences()->getProperties().getString(TkCore::String("settings.screencast.ftp.password")),
              TkCore::String("ftp-s3cret"));
}

TEST_F(UserSessionUpload, DatasetOrderNamesAndChecksumsThenOnlyTheMissingContentsTravel)
{
    addMaps();
    addSound(QString::fromUtf8("alarme_été.wav"));
    addOverviews();
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.saveConfig(&error));
    const QList<Request> create = server->requestsTo(UserSessionServiceController::CreatePath);
    ASSERT_EQ(create.size(), 1);
    const QList<QStringList> files = createdFiles(create.first());
    const QByteArray three = md5("stream three");
    // The order is fixed: configuration, maps, sound, overviews. An overview's path is flattened
    // with underscores, so devices/12/stream_3.jpg becomes devices_12_stream_3.jpg, the reverse of
    // what the download does. Maps 8 and 9 must not appear.
    const QList<QStringList> expected = {
        {"config.xml", QString::fromLatin1(md5(ApplicationController::userSessionConfigurationDocument())),
         "configuration_file", "xml"},
        {"mapimage_0007.jpg", QString::fromLatin1(md5("map seven")), "map", "jpg"},
        {"mapimage_0012.jpg", QString::fromLatin1(md5("map twelve")), "map", "jpg"},
        {QString::fromUtf8("alarme_été.wav"), QString::fromLatin1(md5("RIFF alarm")), "sound", "wav"},
        {"devices_12_stream_3.jpg", QString::fromLatin1(three), "overview", "jpg"},
        {"top.jpg", QString::fromLatin1(three), "overview", "jpg"},
    };
    EXPECT_EQ(files, expected);
    // Everything new: one multi-file request; the equal overviews travel once each, from the first.
    EXPECT_EQ(server->paths(), (QStringList{"create", "add_files", "finalize"}));
    const QList<Request> added = server->requestsTo(UserSessionServiceController::AddFilesPath);
    ASSERT_EQ(added.size(), 1);
    // The trailing space in the search text keeps a longer element name such as dataset_files from
    // being counted. The six are the configuration, two maps, the sound and two overviews.
    EXPECT_EQ(added.first().body.count("<dataset_file "), 6);
    EXPECT_TRUE(added.first().body.contains(QString::fromUtf8("alarme_été.wav").toUtf8()))
        << "the name as the creation answer gave it, in its own encoding";
}

TEST_F(UserSessionUpload, AnUnchangedSaveSendsOnlyCreationAndFinalize)
{
    addMaps();
    addOverviews();
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.saveConfig(&error));
    // Nothing changed since the first save, so the server already has contents for all the listed
    // checksums and asks for none.
    ASSERT_TRUE(controller.saveConfig(&error));
    QStringList second = server->paths();
    // The first save made three requests: create, add_files and finalize. Skipping them leaves
    // those of the second save.
    second = second.mid(3);
    EXPECT_EQ(second, (QStringList{"create", "finalize"}));

    // One changed picture: the single-file request.
    writeEnciphered(getMapImageFilePath(7), "map seven, moved walls");
    ASSERT_TRUE(controller.saveConfig(&error));
    // Skips 3 requests of the first save and 2 of the second. Only the changed picture is sent,
    // although the creation request again lists every file.
    EXPECT_EQ(server->paths().mid(5), (QStringList{"create", "add_file", "finalize"}));
    const QList<Request> single = server->requestsTo(UserSessionServiceController::AddFilePath);
    // One in the whole log: the first save sent its contents through add_files and the second sent
    // none.
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(single.first().body.contains(QByteArray("map seven, moved walls").toBase64()));
}

TEST_F(UserSessionUpload, TheSoundSentIsTheBaseNameInsideTheSoundFolder)
{
    // A preference pointing elsewhere: only the sound folder's file of that base name is read.
    writeEnciphered(QString::fromStdString(workstation->temp.path()) + "/elsewhere/secret.wav", "not for the server");
    // This also writes alarme_été.wav into the sound folder. It must not be sent as a substitute,
    // since the base name in the preference is secret.wav.
    addSound(QString::fromStdString(workstation->temp.path()) + "/elsewhere/secret.wav");
    UserSessionServiceController controller(url(), access);
    QError error;
    ASSERT_TRUE(controller.saveConfig(&error));
    const QList<QStringList> files = createdFiles(server->requestsTo(UserSessionServiceController::CreatePath).first());
    ASSERT_EQ(files.size(), 1) << "no secret.wav in the sound folder";

    // The folder part leads outside, but the base name alarme_été.wav does exist in the sound
    // folder. The path is ignored and that file is sent.
    addSound(QStringLiteral("../../elsewhere/") + QString::fromUtf8("alarme_été.wav"));
    ASSERT_TRUE(controller.saveConfig(&error));
    // The server was not reset between the two saves, so the second creation request is the last
    // one in the log.
    const QList<QStringList> again = createdFiles(server->requestsTo(UserSessionServiceController::CreatePath).last());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1][0], QString::fromUtf8("alarme_été.wav"));
    EXPECT_EQ(again[1][1].toLatin1(), md5("RIFF alarm"));
}

TEST_F(UserSessionUpload, ThePreferencesLockIsReleasedBeforeTheDocumentIsWritten)
{
    // A writer arriving while the document is made must get the lock: were the
    // upload still holding its read lock, the writer's own nested read lock
    // would wait behind that writer for ever.
    addSound(QString::fromUtf8("alarme_été.wav"));
    QSharedPointer<Preferences> preferences = getPreferences();
    int writersRefused = 0;
    // Replaces the callback that makes the document, which puts the attempt to lock exactly at the
    // point where the upload needs the document. The attempt runs in a thread of its own and is
    // waited for, so it is finished before the document is written.
    access.document = [&] {
        std::unique_ptr<QThread> writer(QThread::create([&] {
            // The limit of five seconds turns a read lock still held by the upload into a counted
            // refusal instead of a test that hangs.
            if (preferences->tryLockForWrite(5000))
                preferences->unlock();
            else
                ++writersRefused;
        }));
        writer->start();
        writer->wait();
        return ApplicationController::userSessionConfigurationDocument();
    };
    // Built after the callback was replaced, so that the controller is given the changed access
    // object.
    UserSessionServiceController controller(url(), access);
    QError error;
    std::unique_ptr<QThread> worker(QThread::create([&] { EXPECT_TRUE(controller.saveConfig(&error)); }));
    worker->start();
    // The save runs in a worker so that a deadlock shows up as a failed wait. Sixty seconds leaves
    // ample room for the writer's five. Waiting for the thread also makes it correct to read the
    // counter afterwards without a lock.
    ASSERT_TRUE(worker->wait(60000));
    EXPECT_EQ(writersRefused, 0);
}

TEST_F(UserSessionUpload, ARefusedUploadOrFinalizeFailsAndKeepsTheDate)
{
    // Gives the upload several contents to send. With the configuration alone the client would use
    // add_file, and the failure scripted for add_files would not be met.
    addMaps();
    for (const char *path : {UserSessionServiceController::AddFilesPath, UserSessionServiceController::FinalizePath,
                             UserSessionServiceController::CreatePath}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(path, 500));
        UserSessionServiceController controller(url(), access);
        const QDateTime date = QDateTime::fromSecsSinceEpoch(SameTime);
        // A known date set beforehand, so a failed save that replaced or cleared it would be
        // noticed.
        controller.setConfigurationDate(date);
        QError error;
        EXPECT_FALSE(controller.saveConfig(&error));
        EXPECT_EQ(controller.getConfigurationDate(), date);
        // A failure at creation or while sending contents must stop the upload before finalize, so
        // an incomplete dataset is not completed. Only when finalize itself is made to fail is it
        // requested, and then once.
        EXPECT_EQ(server->requestsTo(UserSessionServiceController::FinalizePath).size(),
                  QByteArray(path) == UserSessionServiceController::FinalizePath ? 1 : 0);
    }
}

TEST_F(UserSessionConfig, RoundTripBetweenTwoWorkstations)
{
    QtMessageCapture messages;
    // Workstation A: the first connection, then a map, the sound and an overview.
    UserSessionServiceController a(url(), access);
    QError error;
    ASSERT_TRUE(a.loadConfig(&error));
    QSharedPointer<MapImage> map = MapImage::create();
    map->setId(5);
    map->setType(MapImage::TypeImage);
    map->setName(QStringLiteral("Ground floor"));
    getMapImageList()->append(map);
    writeEnciphered(getMapImageFilePath(5), "ground floor plan");
    writeEnciphered(getSoundDirectory().filePath(QString::fromUtf8("alarme_été.wav")), "RIFF alarm");
    getPreferences()->setAlarmSoundMode(UserSessionServiceController::AlarmSoundModeCustom);
    getPreferences()->setAlarmSoundFilename(QString::fromUtf8("alarme_été.wav"));
    writeEnciphered(getUserOverviewDirectory().filePath("devices/3/stream_1.jpg"), "overview one");
    // Taken before the save and compared with what workstation B writes after its download, so
    // nothing in the configuration may be lost or altered on the way.
    const QByteArray documentA = ApplicationController::userSessionConfigurationDocument();
    ASSERT_TRUE(a.saveConfig(&error));
    // Clears the memory of workstation A. What B has afterwards must come from the server.
    ApplicationController::releaseModels();
    setPreferences({});

    // Workstation B logs in elsewhere.
    Workstation b;
    UserSessionServiceController controllerB(url(), access);
    ASSERT_TRUE(controllerB.loadConfig(&error)) << error.message().toStdString();
    EXPECT_EQ(ApplicationController::userSessionConfigurationDocument(), documentA);
    ASSERT_EQ(getMapImageList()->size(), 1);
    EXPECT_EQ(getMapImageList()->first()->getName(), QStringLiteral("Ground floor"));
    // The pictures, the sound and the overview are checked one by one, because a file that fails
    // to download does not make loadConfig() fail.
    EXPECT_EQ(decipheredFile(getMapImageFilePath(5)), QByteArray("ground floor plan"));
    EXPECT_EQ(decipheredFile(getSoundDirectory().filePath(QString::fromUtf8("alarme_été.wav"))),
              QByteArray("RIFF alarm"));
    EXPECT_EQ(decipheredFile(getUserOverviewDirectory().filePath("devices/3/stream_1.jpg")),
              QByteArray("overview one"));

    const int before = int(server->paths().size());
    ASSERT_TRUE(controllerB.saveConfig(&error));
    const QStringList after = server->paths().mid(before);
    // The downloaded files have the same checksums as those A uploaded, so an immediate save from
    // B has no contents to send.
    EXPECT_EQ(after, (QStringList{"create", "finalize"}));
    for (const auto &m : messages.messages())
        EXPECT_FALSE(m.second.contains(QString::fromUtf8(TvTest::Secrets::DevicePassword))) << m.second.toStdString();
}

TEST_F(UserSessionConfig, OverHttpsOneKeyPinServesTheRequestsAndTheDownloads)
{
    TvTest::TempDir dir;
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "session"));
    // A second server of this test's own, speaking TLS with the certificate just made. The suite's
    // shared server keeps running on plain HTTP.
    SessionServer tls;
    ASSERT_TRUE(tls.start({"--cert", dir.file("session.pem"), "--key", dir.file("session.key")}));
    QUrl address = url();
    address.setScheme(QStringLiteral("https"));
    address.setPort(tls.port);
    // A save needs an installed configuration, and here no earlier load provides one.
    ASSERT_TRUE(ApplicationController::loadVirginConfiguration());
    writeEnciphered(getUserOverviewDirectory().filePath("devices/4/stream_1.jpg"), "overview four");

    UserSessionServiceController refused(address, access);
    QError error;
    EXPECT_FALSE(refused.saveConfig(&error));
    EXPECT_FALSE(refused.loadConfig(&error));
    // The log is empty, so the connection was given up before any request, and with it the
    // credentials, could be sent.
    EXPECT_TRUE(tls.log().isEmpty()) << "nothing passes an unaccepted certificate";

    // The pin is stored for this host and port. It has to cover both the session requests and the
    // file downloads, and the overview arriving on the second workstation shows that it does.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
        TkCore::String("127.0.0.1"), tls.port, TkCore::String(TvTest::publicKeyPin(dir.file("session.pem")).c_str())));
    UserSessionServiceController a(address, access);
    ASSERT_TRUE(a.saveConfig(&error));
    ApplicationController::releaseModels();
    setPreferences({});
    Workstation b;
    UserSessionServiceController controllerB(address, access);
    ASSERT_TRUE(controllerB.loadConfig(&error)) << error.message().toStdString();
    EXPECT_EQ(decipheredFile(getUserOverviewDirectory().filePath("devices/4/stream_1.jpg")),
              QByteArray("overview four"));
    ASSERT_TRUE(getPreferences());
    // The scheme of the URL reaches the stored connection preferences, as "http" does in the first
    // test.
    EXPECT_EQ(getPreferences()->getUserSessionServerProtocol(), IAccessProtocol::fromName("https", true));
}

TEST_F(UserSessionConfig, BasicOverPlainHttpOnlyWhereThePolicyAllowsIt)
{
    SessionServer basicOnly;
    // The server accepts nothing but Basic authentication, so the client cannot get in by another
    // scheme and must either send the password readably or give up.
    ASSERT_TRUE(basicOnly.start({"--basic-only"}));
    QUrl address = url();
    address.setPort(basicOnly.port);
    ASSERT_TRUE(ApplicationController::loadVirginConfiguration());
    // Reads the server's own log, where each header is a pair of name and value, and tells whether
    // any request carried Basic credentials. It looks at what arrived and not at what the client
    // reports.
    const auto sentBasic = [&] {
        const QJsonArray log =
            QJsonDocument::fromJson(QByteArray::fromStdString(basicOnly.control("/_control/log", {}, false))).array();
        for (const QJsonValue &entry : log)
            for (const QJsonValue &h : entry["headers"].toArray())
                if (h[0].toString().compare(u"Authorization", Qt::CaseInsensitive) == 0 &&
                    h[1].toString().startsWith(u"Basic "))
                    return true;
        return false;
    };
    QError error;
    UserSessionServiceController refused(address, access);
    EXPECT_FALSE(refused.saveConfig(&error));
    EXPECT_FALSE(refused.loadConfig(&error));
    // Failing is not enough: the credentials must not have gone out even though the server offered
    // no other scheme.
    EXPECT_FALSE(sentBasic());

    // The permission is given for this server's port only, the same host and port pair that the
    // policy looks up.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"),
                                                                                       basicOnly.port, true));
    UserSessionServiceController allowed(address, access);
    // Saving first gives the server a dataset, so the load that follows has a configuration and
    // files to ask for.
    EXPECT_TRUE(allowed.saveConfig(&error));
    EXPECT_TRUE(allowed.loadConfig(&error)) << error.message().toStdString();
    EXPECT_TRUE(sentBasic());
}

} // namespace
