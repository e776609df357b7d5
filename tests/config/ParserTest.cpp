// The configuration parser and loader on small documents: the reading loop,
// the value readings, the element readers' edge cases, the older forms, the
// references settled at the end, and what a failed load leaves.

#include "ConfigTestFixtures.h"

#include "config/ConfigConstants.h"
#include "config/ConfigParser.h"

#include <QDirIterator>

using namespace CfgTest;

namespace
{

// Puts `body` unchanged inside a config root, version 5 unless told otherwise. Cases may place a
// service or a map directly under the root, because elements are read at any depth.
QByteArray doc(const QByteArray &body, const QByteArray &version = "5")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"" + version + "\">" + body + "</config>\n";
}

// Helpers for the cases below: loading a text, looking through captured messages, listing the maps
// folder and reading single preference keys.
class ConfigParserTest : public ConfigTest
{
protected:
    std::unique_ptr<ConfigLoader> load(const QByteArray &text)
    {
        // Only a successful load is passed to keep(); a failed loader has null lists. Callers
        // therefore check isLoaded() before they read anything. The loader is returned as an
        // owning pointer because its lifetime matters: map pictures that were not committed go
        // away with it.
        auto loader = std::make_unique<ConfigLoader>(text);
        if (loader->isLoaded())
            keep(*loader);
        return loader;
    }
    static std::string all(const QtMessageCapture &capture)
    {
        // Joins the captured texts, so that a check expecting silence prints what was logged when
        // it fails.
        std::string text;
        for (const auto &m : capture.messages())
            text += m.second.toStdString() + "\n";
        return text;
    }
    int debugLines(const QtMessageCapture &capture, const QString &text) { return capture.count(QtDebugMsg, text); }
    bool criticalStartsWith(const QtMessageCapture &capture, const QString &start)
    {
        // Compares the type and the start of a message only, so what follows the fixed prefix may
        // differ from one unreadable document to the next.
        for (const auto &m : capture.messages())
            if (m.first == QtCriticalMsg && m.second.startsWith(start))
                return true;
        return false;
    }
    // Lists hidden files as well, which QDir::Files alone would leave out, so a staged picture
    // counts whatever its name looks like. Sorting by name makes the result comparable with a
    // fixed list.
    QStringList mapsFolder() const { return QDir(mapsPath).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Draws a PNG and has ConfigWriter encode it, so the test documents carry a picture in the
    // form the writer itself produces. The result is empty when the picture cannot be made, which
    // callers assert against before they use it.
    QString jpegBase64(int width = 32, int height = 24)
    {
        const QString png = QString::fromStdString(dir.file("p.png"));
        if (!makePicture(png, width, height))
            return {};
        return ConfigWriter::encodeImageFile(png);
    }
    // Gives a QString so that accented values compare as text. A key that is present but empty
    // gives an empty string, a missing one "<absent>".
    QString keyValue(const QSharedPointer<Preferences> &p, const char *key)
    {
        const auto it = p->getProperties().find(TkCore::String(key));
        return it == p->getProperties().end() ? QStringLiteral("<absent>") : qStringFromTkString(it->second);
    }
};

// A failed load leaves the lists null, not empty, so it cannot be mistaken for a configuration
// that has nothing in it. A list added to the loader needs its line here.
void expectNothingLoaded(const ConfigLoader &loader)
{
    EXPECT_FALSE(loader.isLoaded());
    EXPECT_TRUE(loader.getPreferences().isNull());
    EXPECT_TRUE(loader.getServices().isNull());
    EXPECT_TRUE(loader.getDevices().isNull());
    EXPECT_TRUE(loader.getMosaics().isNull());
    EXPECT_TRUE(loader.getCycles().isNull());
    EXPECT_TRUE(loader.getWindowGroups().isNull());
    EXPECT_TRUE(loader.getDeviceActions().isNull());
    EXPECT_TRUE(loader.getMapImages().isNull());
    EXPECT_TRUE(loader.getRecordingExports().isNull());
    EXPECT_TRUE(loader.getRecordingExportDownloads().isNull());
}

} // namespace

// A root without children is a valid configuration, self-closed or not. The lists exist and are
// empty, and the 24 default preferences are there although the document has no preferences
// element.
TEST_F(ConfigParserTest, DocumentWithOnlyTheRootGivesEmptyListsAndTheDefaultPreferences)
{
    for (const QByteArray &text : {QByteArray("<config version=\"5\"/>"), doc("")}) {
        auto loader = load(text);
        ASSERT_TRUE(loader->isLoaded());
        EXPECT_TRUE(loader->getServices()->isEmpty());
        EXPECT_TRUE(loader->getDevices()->isEmpty());
        EXPECT_TRUE(loader->getMosaics()->isEmpty());
        EXPECT_TRUE(loader->getCycles()->isEmpty());
        EXPECT_TRUE(loader->getWindowGroups()->isEmpty());
        EXPECT_TRUE(loader->getDeviceActions()->isEmpty());
        EXPECT_TRUE(loader->getMapImages()->isEmpty());
        EXPECT_TRUE(loader->getRecordingExports()->isEmpty());
        EXPECT_TRUE(loader->getRecordingExportDownloads()->isEmpty());
        EXPECT_EQ(loader->getPreferences()->getProperties().size(), 24u);
    }
}

TEST_F(ConfigParserTest, UnreadableDocumentsLoadNothingWithTheParseErrorLine)
{
    // The first 90 bytes end inside the first device tag. The declaration with its line break
    // takes 39, the config tag 20 and the devices tag 9, which leaves 22 bytes of `<device id="1"
    // category="3"/>`, so the text stops within the word "category".
    const QByteArray cut =
        doc("<devices><device id=\"1\" category=\"3\"/><device id=\"2\" category=\"3\"><stream id=\"3\"/>").left(90);
    // Four kinds of damage: no text, an unfinished root tag, a document cut short and tags that do
    // not match.
    for (const QByteArray &text : {QByteArray(), QByteArray("<config"), cut, QByteArray("<a></b>")}) {
        // Made anew for each text and before the load, so the message of one document cannot
        // satisfy the check of another.
        QtMessageCapture capture;
        auto loader = load(text);
        expectNothingLoaded(*loader);
        EXPECT_TRUE(criticalStartsWith(capture, QStringLiteral("[XML] Config parse error: "))) << text.constData();
    }
}

// A missing file differs from an unreadable document: the lists are null in both cases, but here
// no message is logged.
TEST_F(ConfigParserTest, FileThatDoesNotExistLoadsNothingAndLogsNothing)
{
    QtMessageCapture capture;
    ConfigLoader loader(QString::fromStdString(dir.file("absent.xml")));
    expectNothingLoaded(loader);
    EXPECT_TRUE(capture.messages().empty()) << all(capture);

    // The counterpart to the missing file: the QString constructor takes a path and reads what is
    // there, whereas the QByteArray one used by load() takes the document itself.
    ConfigLoader fromFile(QString::fromStdString(dir.write("c.xml", doc("<service id=\"4\"/>").toStdString())));
    ASSERT_TRUE(fromFile.isLoaded());
    keep(fromFile);
    EXPECT_EQ(fromFile.getServices()->size(), 1);
}

// Drives ConfigParser directly, since the version is read from the parser. A missing version
// counts as 1 and one that is not a number as 0.
TEST_F(ConfigParserTest, ElementsAreReadByExactNameAtAnyDepthAndTheVersionIsRead)
{
    struct Case {
        QByteArray text;
        int version;
        int devices;
    };
    // The first row has no config root and its devices stand at two depths, yet both are found.
    // `Device` with a capital is not a device, and a stream outside a device creates none; neither
    // makes the parse fail.
    const Case cases[] = {
        {"<a><b><device id=\"5\" category=\"3\"/></b><device id=\"6\" category=\"3\"/></a>", 1, 2},
        {"<config version=\"abc\"><device id=\"5\" category=\"3\"/></config>", 0, 1},
        {"<config><devices><Device id=\"5\" category=\"3\"/></devices></config>", 1, 0},
        {"<config version=\"2\"><devices><stream id=\"9\"/></devices></config>", 2, 0},
    };
    for (const Case &c : cases) {
        // The parser gets the addresses of these pointers, so the lists are created before it and
        // live as long as it does. Fresh ones for each case keep the device count from adding up
        // across rows.
        auto preferences = Preferences::create();
        auto services = ServiceInfosList::create();
        auto devices = NamedDeviceList::create();
        auto mosaics = MosaicMediaList::create();
        auto cycles = CycleStreamDeviceList::create();
        auto groups = WindowGroupList::create();
        auto actions = DeviceActionList::create();
        auto maps = MapImageList::create();
        auto exports = RecordingExportList::create();
        ConfigParser parser(&preferences, &services, &devices, &mosaics, &cycles, &groups, &actions, &maps, &exports);
        QXmlStreamReader reader(c.text);
        EXPECT_TRUE(parser.parse(reader)) << c.text.constData();
        EXPECT_EQ(parser.getVersion(), c.version) << c.text.constData();
        EXPECT_EQ(devices->size(), c.devices) << c.text.constData();
        devices->clearAll();
    }
}

// Odd values in a service neither fail the load nor log anything, as the empty capture at the end
// shows; each reading falls back on its own.
TEST_F(ConfigParserTest, ServiceReadings)
{
    QtMessageCapture capture;
    auto loader = load(doc("<services>"
                           "<service id=\"1\" category=\"2\" hostport=\"70000\" hostname=\"h\xC3\xB4te\" "
                           "authuser=\"u\" authpassword=\"bm90IGNpcGhlcg==\"/>"
                           "<service id=\"2\" hostport=\"x\"/></services>"));
    ASSERT_TRUE(loader->isLoaded());
    ASSERT_EQ(loader->getServices()->size(), 2);
    const auto first = loader->getServices()->at(0);
    // The port keeps only its low 16 bits: 70000 - 65536 = 4464. The second service's "x" is not a
    // number and reads as 0.
    EXPECT_EQ(first->getHostPort(), 4464);
    EXPECT_EQ(first->getCategory(), 2);
    EXPECT_EQ(first->getHostname(), QString::fromUtf8("hôte"));
    EXPECT_EQ(first->getAuthUser(), QStringLiteral("u"));
    // The password text given here yields an empty password, while the user name beside it is
    // still read.
    EXPECT_EQ(first->getAuthPassword(), QString());
    const auto second = loader->getServices()->at(1);
    EXPECT_EQ(second->getHostPort(), 0);
    EXPECT_TRUE(second->getAuthUser().isEmpty());
    EXPECT_TRUE(second->getAuthPassword().isEmpty());
    EXPECT_TRUE(capture.messages().empty()) << all(capture);
}

// The rows sit on the edges of the ranges. Event types 1 and 2 are taken and 3 is not; action
// types 1 and 13 are taken and 14 is not. Zero, a negative number and a text that is no number
// leave 0 as well.
TEST_F(ConfigParserTest, DeviceActionTypesOutsideTheirRangesKeepTheDefaults)
{
    struct Case {
        const char *eventType;
        const char *actionType;
        int event;
        int action;
    };
    const Case cases[] = {{"1", "1", 1, 1}, {"2", "13", 2, 13}, {"3", "14", 0, 0}, {"0", "0", 0, 0}, {"x", "-1", 0, 0}};
    // All rows go into one document under the same id 7. Equal ids are not merged, so the list has
    // as many entries as there are rows, in document order, and the loop below can match them by
    // index.
    QByteArray body;
    for (const Case &c : cases)
        body += QByteArray("<device_action id=\"7\" custom_identifier=\"c\" device_id=\"2\" event_type=\"") +
                c.eventType + "\" event_id=\"Ctrl+F5\" action_type=\"" + c.actionType + "\" action_id=\"44\"/>";
    auto loader = load(doc(body));
    ASSERT_TRUE(loader->isLoaded());
    ASSERT_EQ(loader->getDeviceActions()->size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto action = loader->getDeviceActions()->at(qsizetype(i));
        EXPECT_EQ(action->getEventType(), cases[i].event) << i;
        EXPECT_EQ(action->getActionType(), cases[i].action) << i;
        // A refused type does not spoil the rest of the element: the action id and the key
        // sequence are read in every row, including those whose types fell back to 0.
        EXPECT_EQ(action->getActionId(), 44);
        EXPECT_EQ(action->getKeySequence(), QKeySequence(QStringLiteral("Ctrl+F5")));
    }
}

// Covers links that can and cannot be settled, values too large for 32 bits, and two exports with
// the same id 1, which both stay in the list.
TEST_F(ConfigParserTest, RecordingExportLinksAndDuplicateIds)
{
    QtMessageCapture capture;
    auto loader = load(doc("<devices><device id=\"3\" category=\"3\"><stream id=\"11\"/></device></devices>"
                           "<recording_exports>"
                           "<recording_export id=\"1\" device_id=\"0\" stream_id=\"0\"/>"
                           "<recording_export id=\"1\"/>"
                           "<recording_export id=\"2\" device_id=\"99\" stream_id=\"98\"/>"
                           "<recording_export id=\"3\" device_id=\"3\" stream_id=\"11\" datetime_added=\"4102444800\" "
                           "filesize=\"5000000000\" download_progress=\"12.5\" download_filepath=\"../../etc/x\"/>"
                           "</recording_exports>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto exports = loader->getRecordingExports();
    ASSERT_EQ(exports->size(), 4);
    EXPECT_EQ(exports->at(0)->getId(), 1u);
    EXPECT_EQ(exports->at(1)->getId(), 1u);
    // Three ways to have no link: ids of 0, no link attributes at all, and ids 99 and 98 that
    // match nothing. In each the device and the stream stay null, the export is kept and nothing
    // is logged.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(exports->at(i)->getDevice().isNull()) << i;
        EXPECT_TRUE(exports->at(i)->getStream().isNull()) << i;
    }
    // The same objects as in the device list, not equal copies: the links are compared as
    // pointers.
    EXPECT_EQ(exports->at(3)->getDevice(), loader->getDevices()->at(0));
    EXPECT_EQ(exports->at(3)->getStream(), loader->getDevices()->at(0)->getStreams()->at(0));
    // Both this date and the file size of 5000000000 are above 2147483647, the largest signed
    // 32-bit value, so a reader that went through int would fail here.
    EXPECT_EQ(exports->at(3)->getDateAdded(), 4102444800LL);
    EXPECT_EQ(exports->at(3)->getFileSize(), 5000000000LL);
    EXPECT_DOUBLE_EQ(exports->at(3)->getProgress(), 12.5);
    // The path is carried over as text, neither normalised nor resolved.
    EXPECT_EQ(exports->at(3)->getDownloadFilePath(), QStringLiteral("../../etc/x"));
    // Exports in the document do not fill the download list, which is separate and stays empty.
    EXPECT_TRUE(loader->getRecordingExportDownloads()->isEmpty());
    EXPECT_TRUE(capture.messages().empty()) << all(capture);
}

// A row looks at one key after a load of its own, so an element that sets or withholds several
// keys, such as a password with startup and exit flags, appears in several rows.
TEST_F(ConfigParserTest, OlderPreferenceFormsByVersion)
{
    struct Case {
        QByteArray version;
        QByteArray body;
        const char *key;
        const char *value;
    };
    // The meaning of stream_infos depends on the version: in versions 1 and 2 the value 2 gives 3,
    // 3 gives 31 and 5 gives 0, while version 5 keeps 5 as it is. The timebar flag is read as a
    // number, so 2 is true and the word "true" is false. A view mode of 2 sets no key, and
    // "Always" with a capital is not recognised and gives "if_empty".
    const Case cases[] = {
        {"1", "<stream_infos>2</stream_infos>", "settings.visualization.viewinfos", "3"},
        {"2", "<stream_infos>3</stream_infos>", "settings.visualization.viewinfos", "31"},
        {"2", "<stream_infos>5</stream_infos>", "settings.visualization.viewinfos", "0"},
        {"1", "<stream_infos>1</stream_infos>", "settings.visualization.viewinfos", "1"},
        {"5", "<stream_infos>5</stream_infos>", "settings.visualization.viewinfos", "5"},
        {"5", "<streamlist_view_mode>2</streamlist_view_mode>", "settings.streamlist.view.mode", "<absent>"},
        {"5", "<streamlist_view_mode>1</streamlist_view_mode>", "settings.streamlist.view.mode", "1"},
        {"5", "<streamlist_overview_generate>Always</streamlist_overview_generate>",
         "settings.streamlist.overview.generate", "if_empty"},
        {"5", "<streamlist_overview_generate>always</streamlist_overview_generate>",
         "settings.streamlist.overview.generate", "always"},
        {"5", "<common_timebar>2</common_timebar>", "settings.visualization.timebar.common", "true"},
        {"5", "<common_timebar>true</common_timebar>", "settings.visualization.timebar.common", "false"},
        {"5", "<display_blocks>1</display_blocks>", "settings.visualization.events.blocks.display", "true"},
        {"5", "<stream_profile_mode>3</stream_profile_mode>", "settings.visualization.streamprofile.mode", "3"},
        {"5", "<startup_fullscreen>0</startup_fullscreen>", "settings.startup.fullscreen", "false"},
        {"5", "<modemini_gridview_columns>4</modemini_gridview_columns>",
         "settings.visualization.modemini.gridview.columns", "4"},
        {"5", "<quickaccesslink>http://a/\xC3\xA9</quickaccesslink>", "settings.miscellaneous.quickaccesslink",
         "http://a/\xC3\xA9"},
        {"1", "<password startup=\"1\" preferences=\"0\" exit=\"1\">s3</password>",
         "settings.security.password.startup", "s3"},
        {"1", "<password startup=\"1\" preferences=\"0\" exit=\"1\">s3</password>", "settings.security.password.exit",
         "s3"},
        {"1", "<password startup=\"1\" preferences=\"0\" exit=\"1\">s3</password>",
         "settings.security.password.preference", "<absent>"},
        // Each element applies its own kinds only.
        {"1", "<password type=\"startup\">one</password><password type=\"exit\">two</password>",
         "settings.security.password.startup", "one"},
        {"1", "<password type=\"startup\">one</password><password type=\"exit\">two</password>",
         "settings.security.password.exit", "two"},
        // A boolean outside the four texts reads false and the preferences are still read.
        {"1", "<password type=\"exit\" startup=\"yes\">x</password><common_timebar>1</common_timebar>",
         "settings.visualization.timebar.common", "true"},
        {"1", "<password type=\"exit\" startup=\"yes\">x</password>", "settings.security.password.startup", "<absent>"},
    };
    for (const Case &c : cases) {
        auto loader = load(doc("<preferences>" + c.body + "</preferences>", c.version));
        ASSERT_TRUE(loader->isLoaded()) << c.body.constData();
        EXPECT_EQ(keyValue(loader->getPreferences(), c.key), QString::fromUtf8(c.value))
            << c.version.constData() << " " << c.body.constData();
    }
}

// Covers the key=value text inside the properties element: escapes, lines that are no entries,
// repeated keys, and how the text is decoded from Base64.
TEST_F(ConfigParserTest, PreferencesTextEntriesAndTheLastPreferencesElementWin)
{
    // The first = ends the key, so settings.eq holds "a=b". The escapes %3D, %25, %0A and %0D
    // stand for =, %, line feed and carriage return, which lets a value hold characters that would
    // otherwise break the line format. Lines without a key or without a separator are skipped, and
    // the later of two equal keys wins.
    const QByteArray text = "settings.a=x%3Dy%25%0A%0D\n"
                            "settings.empty=\n"
                            "=no key\n"
                            "no separator\n"
                            "settings.twice=1\n"
                            "settings.twice=2\n"
                            "settings.eq=a=b\n"
                            "settings.utf=\xC3\xA9\n";
    auto loader = load(doc("<preferences><properties>" + text.toBase64() +
                           "</properties></preferences><preferences><properties>" + text.toBase64() +
                           "</properties></preferences>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto p = loader->getPreferences();
    EXPECT_EQ(keyValue(p, "settings.a"), QStringLiteral("x=y%\n\r"));
    EXPECT_EQ(keyValue(p, "settings.empty"), QString());
    EXPECT_EQ(keyValue(p, "settings.twice"), QStringLiteral("2"));
    EXPECT_EQ(keyValue(p, "settings.eq"), QStringLiteral("a=b"));
    EXPECT_EQ(keyValue(p, "settings.utf"), QString::fromUtf8("é"));
    // The eight lines give five keys: two are skipped and settings.twice counts once. None of the
    // five is among the 24 defaults, so the numbers simply add up; a second preferences element
    // does not double anything.
    EXPECT_EQ(p->getProperties().size(), 5u + 24u);

    // Decoding stops at a line break inside the Base64 text.
    const QByteArray b64 = QByteArray("settings.a=1\nsettings.b=2\n").toBase64();
    // 16 Base64 characters carry 12 bytes, exactly "settings.a=1". The break therefore falls
    // between the two entries: the first is complete and is read, the second lies wholly behind
    // the break and is missing.
    auto broken =
        load(doc("<preferences><properties>" + b64.left(16) + "\n" + b64.mid(16) + "</properties></preferences>"));
    ASSERT_TRUE(broken->isLoaded());
    EXPECT_EQ(keyValue(broken->getPreferences(), "settings.a"), QStringLiteral("1"));
    EXPECT_EQ(keyValue(broken->getPreferences(), "settings.b"), QStringLiteral("<absent>"));
}

// One document covers the fallbacks of the device, stream and program readers. Devices 1 to 3 try
// the access attributes, 4 the streams and a program, 5 a device without a driver and 6 a stream
// in category 1.
TEST_F(ConfigParserTest, DeviceReaderCases)
{
    // Taken from the product table instead of being written out, so the category 2 devices get a
    // driver without this test depending on a particular code.
    const uint32_t camera = firstProduct(TkDevice::cameraBrandTable);
    const QByteArray product = QByteArray::number(camera);
    QtMessageCapture capture;
    auto loader = load(
        doc("<devices>"
            "<device id=\"1\" category=\"2\" product_code=\"" +
            product +
            "\" access_protocol=\"http\" access_port=\"81\" "
            "access_hostname=\"c\xC3\xA2m\" access_protocol_loopback=\"https\" access_hostname_loopback=\"8080\" "
            "access_port_loopback=\"127.0.0.1\" access_username=\"\xC3\xBC\" access_input=\"in\xC3\xA9\"/>"
            "<device id=\"2\" category=\"2\" product_code=\"" +
            product +
            "\" protocol=\"rtsp\"/>"
            "<device id=\"3\" category=\"2\" product_code=\"" +
            product +
            "\" protocol=\"rtsp\" access_protocol=\"http\" "
            "access_password_crypted=\"garbage\"/>"
            "<device id=\"4\" category=\"3\" access_protocol=\"\" access_protocol_loopback=\"gopher\">"
            "<stream id=\"10\"/>"
            "<stream id=\"11\" type=\"0\" stream_channelid=\"-1\"/>"
            "<stream id=\"12\" type=\"7\" stream_channelid=\"12\" stream_framerate=\"25/s\"/>"
            "<stream id=\"13\" type=\"2\" stream_channelid=\"012\" stream_framerate=\"25/x\"/>"
            "<stream id=\"14\" type=\"3\" stream_channelid=\"cam-a\" stream_resolution=\"D1\" "
            "stream_requesturl=\"/x?a=1&amp;b=2\" access_protocol=\"rtsp\" access_port=\"8554\" capacity_ptz=\"2\" "
            "stream_rotation=\"270\" imported=\"1\" name=\" Trimmed \"/>"
            "<stream id=\"15\" stream_channelid=\"\"/>"
            "<program id=\"20\" name=\"p\xC3\xA9\" remote_id=\"r\" enabled=\"1\" event_type=\"5\" triggerable=\"1\" "
            "activate_state_changeable=\"0\" imported=\"1\"/>"
            "</device>"
            "<device id=\"5\" category=\"5\" product_code=\"9\" access_hostname=\"ignored\"><stream id=\"30\"/>"
            "<program id=\"31\"/></device>"
            "<device id=\"6\" category=\"1\"><stream id=\"40\"/></device>"
            "</devices>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto devices = loader->getDevices();
    ASSERT_EQ(devices->size(), 6);
    const auto d1 = devices->at(0)->getDevice();
    // Protocol names become numbers: http 1, https 2 and rtsp 3. Device 4 shows the two other
    // outcomes, 0 for an empty text and -1 for "gopher", a name that is not known.
    EXPECT_EQ(d1->accessProtocol(), 1);
    EXPECT_EQ(d1->accessPort(), 81);
    EXPECT_EQ(qStringFromTkString(d1->accessHostname()), QString::fromUtf8("câm"));
    EXPECT_EQ(d1->accessProtocolLoopback(), 2);
    EXPECT_EQ(d1->accessPortLoopback(), 8080);
    EXPECT_EQ(qStringFromTkString(d1->accessHostnameLoopback()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(qStringFromTkString(d1->accessUsername()), QString::fromUtf8("ü"));
    EXPECT_EQ(qStringFromTkString(d1->accessInput()), QString::fromUtf8("iné"));
    const auto d2 = devices->at(1)->getDevice();
    // The older `protocol` attribute serves for both the direct and the loopback access when
    // nothing newer is given. Attributes the device lacks read as 0 or empty.
    EXPECT_EQ(d2->accessProtocol(), 3);
    EXPECT_EQ(d2->accessProtocolLoopback(), 3);
    EXPECT_EQ(d2->accessPort(), 0);
    EXPECT_TRUE(d2->accessHostname().isEmpty());
    EXPECT_TRUE(d2->accessUsername().isEmpty());
    // With both forms present, access_protocol decides the direct access, http giving 1, while the
    // older `protocol` still supplies the loopback one, rtsp giving 3.
    const auto d3 = devices->at(2)->getDevice();
    EXPECT_EQ(d3->accessProtocol(), 1);
    EXPECT_EQ(d3->accessProtocolLoopback(), 3);
    // A crypted password that cannot be read leaves the password empty; the device itself is still
    // loaded.
    EXPECT_TRUE(d3->accessPassword().isEmpty());
    const auto d4 = devices->at(3);
    EXPECT_EQ(d4->getDevice()->accessProtocol(), 0);
    EXPECT_EQ(d4->getDevice()->accessProtocolLoopback(), -1);

    const auto streams = d4->getStreams();
    ASSERT_EQ(streams->size(), 6);
    auto channel = [&](int i) { return qStringFromTkString(streams->at(i)->getDeviceContext()->channelId()); };
    // No type attribute means video, and no channel id means "0".
    EXPECT_EQ(streams->at(0)->getType(), NamedStreamDevice::TypeVideo);
    EXPECT_EQ(channel(0), QStringLiteral("0"));
    EXPECT_EQ(streams->at(1)->getType(), NamedStreamDevice::TypeVideo) << "type 0 keeps the type of creation";
    const auto fresh = NamedStreamDevice::create(d4);
    // A channel id of "-1" is ignored, so the stream keeps the ids it was created with. They are
    // compared with those of a new stream of the same device, which avoids fixing that default
    // here.
    EXPECT_EQ(streams->at(1)->getDeviceContext()->channelIds(), fresh->getDeviceContext()->channelIds());
    // Type 7 is outside the known ones and becomes video. The types 2 and 3 of the next two
    // streams are known and give audio and IO port.
    EXPECT_EQ(streams->at(2)->getType(), NamedStreamDevice::TypeVideo);
    EXPECT_EQ(channel(2), QStringLiteral("12"));
    EXPECT_EQ(streams->at(2)->getDeviceContext()->frameRate().count(), 25);
    EXPECT_EQ(streams->at(2)->getDeviceContext()->frameRate().unit(), int(TkCore::Period::UnitSecond));
    EXPECT_EQ(streams->at(3)->getType(), NamedStreamDevice::TypeAudio);
    // An id that is a number is normalised, so "012" loses its leading zero, whereas "cam-a" below
    // is kept letter for letter. Code that compares channel ids has to use the normalised form.
    EXPECT_EQ(channel(3), QStringLiteral("12"));
    // An unknown unit makes the whole rate null; "25/x" does not become 25 with some default unit.
    EXPECT_TRUE(static_cast<const TkCore::Frequency &>(streams->at(3)->getDeviceContext()->frameRate()).isNull());
    const auto s14 = streams->at(4);
    EXPECT_EQ(s14->getType(), NamedStreamDevice::TypeIOPort);
    EXPECT_EQ(channel(4), QStringLiteral("cam-a")) << "a channel id that is not a number is kept";
    EXPECT_STREQ(s14->getDeviceContext()->resolution().name(), "D1");
    EXPECT_EQ(qStringFromTkString(s14->getDeviceContext()->requestUri()), QStringLiteral("/x?a=1&b=2"));
    EXPECT_EQ(s14->getDeviceContext()->accessProtocol(), 3);
    EXPECT_EQ(s14->getDeviceContext()->accessPort(), 8554);
    EXPECT_EQ(s14->getDeviceContext()->rotation(), 270);
    EXPECT_EQ(s14->getCapacityPtz(), 2);
    EXPECT_TRUE(s14->isImported());
    EXPECT_EQ(s14->getName(), QStringLiteral("Trimmed"));
    // An empty channel id is treated like a missing one and gives "0".
    EXPECT_EQ(channel(5), QStringLiteral("0"));
    ASSERT_EQ(d4->getPrograms()->size(), 1);
    const auto program = d4->getPrograms()->at(0);
    EXPECT_EQ(program->getName(), QString::fromUtf8("pé"));
    EXPECT_EQ(program->getRemoteId(), QStringLiteral("r"));
    EXPECT_TRUE(program->isEnabled());
    EXPECT_EQ(program->getEventType(), 5);
    EXPECT_TRUE(program->isTriggerable());
    EXPECT_FALSE(program->isActivateStateChangeable());
    EXPECT_TRUE(program->isImported());

    // Category 5 with code 9 leads to no driver, so getDevice() is null, yet the entry stays in
    // the list with its stream and program attached. Code that walks the loaded devices has to
    // expect that null.
    const auto ghost = devices->at(4);
    EXPECT_TRUE(ghost->getDevice().isNull());
    EXPECT_EQ(ghost->getStreams()->size(), 1);
    EXPECT_EQ(ghost->getPrograms()->size(), 1);
    EXPECT_EQ(devices->at(5)->getStreams()->at(0)->getType(), NamedStreamDevice::TypeVideo);
    // None of the fallbacks above is logged, so a message added to one of them fails here.
    EXPECT_TRUE(capture.messages().empty()) << all(capture);
}

// A stream's profile, transport, crop, lens, mounting and position are read
// when the element has them; a stream without them (every file written
// before they were) reads as it always did.
TEST_F(ConfigParserTest, StreamProfileTransportCropLensAndPositionAreReadWhenPresent)
{
    const uint32_t camera = firstProduct(TkDevice::cameraBrandTable);
    // Each row describes the attributes of one stream and what must be read from it; where an
    // attribute is missing or refused, the row says which fallback applies.
    const struct {
        const char *name;
        QByteArray attributes;
        QString codec; // "<fresh>": as a new stream's context has it
        // -1 stands for the options of a new stream, so a row cannot ask for a literal -1.
        // Negative options are tried with -3 for that reason.
        int options;
        QString crop;
        // Unlike the options, lens and mounting are compared as they stand: -1 is what the getters
        // give when image_params is missing, empty or, like "mode=wide;", not understood.
        int lens;
        int mounting;
        bool position;
        // A position needs both coordinates as finite numbers with a decimal point. A single
        // latitude, "48,5", "nan" and "inf" all leave no position and zeros, while "0" with "-0"
        // is a real position. Maps are more lenient and do accept "48,5".
        double latitude, longitude;
    } cases[] = {
        {"none", "", "<fresh>", -1, "<fresh>", -1, -1, false, 0, 0},
        {"all",
         "stream_codec=\"102\" access_options=\"1\" video_crop=\"crop_left\" "
         "image_params=\"mode=fisheye;location=side;\" pos_latitude=\"-33.8688\" pos_longitude=\"151.2093\"",
         "102", 1, "crop_left", 1, 1, true, -33.8688, 151.2093},
        {"a profile by name, empty texts, other option bits",
         "stream_codec=\"Quality\" video_crop=\"\" "
         "access_options=\"-3\" image_params=\"\"",
         "Quality", -3, "", -1, -1, false, 0, 0},
        {"values that are no values",
         "access_options=\"tcp\" image_params=\"mode=wide;\" "
         "pos_latitude=\"48,5\" pos_longitude=\"2.25\"",
         "<fresh>", 0, "<fresh>", -1, -1, false, 0, 0},
        {"one coordinate", "pos_latitude=\"48.5\"", "<fresh>", -1, "<fresh>", -1, -1, false, 0, 0},
        {"coordinates that are no numbers", "pos_latitude=\"nan\" pos_longitude=\"inf\"", "<fresh>", -1, "<fresh>", -1,
         -1, false, 0, 0},
        {"zero coordinates", "pos_latitude=\"0\" pos_longitude=\"-0\"", "<fresh>", -1, "<fresh>", -1, -1, true, 0, 0},
    };
    // The rows become streams 1 to 7 of a single device, so a stream with odd values must also
    // leave its neighbours as they are, and the loop below relies on the document order.
    QByteArray streams;
    for (size_t i = 0; i < std::size(cases); ++i)
        streams += "<stream id=\"" + QByteArray::number(qulonglong(i + 1)) + "\" " + cases[i].attributes + "/>";
    QtMessageCapture capture;
    auto loader = load(doc("<devices><device id=\"1\" category=\"2\" product_code=\"" + QByteArray::number(camera) +
                           "\">" + streams + "</device></devices>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto device = loader->getDevices()->at(0);
    ASSERT_EQ(device->getStreams()->size(), qsizetype(std::size(cases)));
    // Source of the "<fresh>" values: a new stream of the same device, so the defaults are not
    // repeated in the table.
    const auto fresh = NamedStreamDevice::create(device)->getDeviceContext();
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = device->getStreams()->at(i++);
        const auto context = stream->getDeviceContext();
        EXPECT_EQ(qStringFromTkString(context->codec()),
                  c.codec == QLatin1String("<fresh>") ? qStringFromTkString(fresh->codec()) : c.codec);
        // An attribute that is present but no number is not the same as a missing one: "tcp" reads
        // as 0, while a stream without access_options keeps the value of a new stream.
        EXPECT_EQ(context->accessOptions(), c.options == -1 ? fresh->accessOptions() : c.options);
        EXPECT_EQ(qStringFromTkString(context->videoCrop()),
                  c.crop == QLatin1String("<fresh>") ? qStringFromTkString(fresh->videoCrop()) : c.crop);
        EXPECT_EQ(stream->getImageMode(), c.lens);
        EXPECT_EQ(stream->getImageLocation(), c.mounting);
        EXPECT_EQ(stream->hasPosition(), c.position);
        EXPECT_EQ(stream->getLatitude(), c.latitude);
        EXPECT_EQ(stream->getLongitude(), c.longitude);
    }
    EXPECT_TRUE(capture.messages().empty()) << all(capture);
}

// Entries of the three containers are written out of rank order and mixed with ones that cannot be
// settled. The good ones come back sorted by rank; the others are dropped with a debug line for
// each and do not fail the load.
TEST_F(ConfigParserTest, MosaicCycleAndWindowGroupCases)
{
    QtMessageCapture capture;
    auto loader = load(
        doc("<devices><device id=\"1\" category=\"3\"><stream id=\"10\"/><program id=\"20\"/></device></devices>"
            "<mosaics>"
            "<mosaic id=\"5\" name=\"a\" pattern_id=\"2001\"><stream id=\"10\" program_id=\"20\" rank=\"2\"/>"
            "<stream map_id=\"4\" rank=\"3\"/><stream map_id=\"4\" rank=\"1\"/><stream id=\"99\" rank=\"4\"/>"
            "<stream map_id=\"77\" rank=\"5\"/></mosaic>"
            "<mosaic id=\"6\" pattern_id=\"1000\"/><mosaic id=\"7\" pattern_id=\"2002\"/></mosaics>"
            "<cycles><cycle id=\"8\" name=\"c\" delay=\"30\">"
            "<item id=\"10\" type=\"1\" rank=\"0\"/><item id=\"10\" type=\"1\"/><item id=\"10\" type=\"1\" rank=\"2\"/>"
            "<item id=\"5\" type=\"2\" rank=\"1\"/><item id=\"55\" type=\"2\" rank=\"3\"/></cycle>"
            "<cycle id=\"9\"/></cycles>"
            "<window_groups><window_group id=\"3\" name=\"g\">"
            "<item type=\"2\" id=\"5\" x=\"100\" y=\"50\" width=\"640\" height=\"480\" fullscreen=\"1\" rank=\"2\"/>"
            "<item id=\"5\" x=\"1\"/><item type=\"9\" id=\"5\"/><item type=\"1\" id=\"10\" rank=\"1\"/>"
            "<item type=\"3\" id=\"8\" rank=\"3\"/><item type=\"4\" id=\"4\" rank=\"4\" width=\"7\"/>"
            "<item type=\"4\" id=\"76\" rank=\"5\"/>"
            "</window_group></window_groups>"
            "<map_images><map_image id=\"4\" name=\"m\" type=\"1\"/></map_images>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto mosaics = loader->getMosaics();
    ASSERT_EQ(mosaics->size(), 3);
    const auto &cells = mosaics->at(0)->getItems();
    // Pattern 2001 is kept, while 1000 and 2002 of the next two mosaics are refused and read as 0.
    EXPECT_EQ(mosaics->at(0)->getPatternId(), 2001);
    EXPECT_EQ(mosaics->at(1)->getPatternId(), 0);
    EXPECT_EQ(mosaics->at(2)->getPatternId(), 0);
    // Five cell elements give four cells. The one with both a stream and a program id turns into
    // two cells of rank 2, and the two whose stream 99 and map 77 do not exist are dropped, which
    // accounts for the two debug lines.
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].getRank(), 1);
    // The map is declared at the end of the document, after the mosaics, so the link can only be
    // settled once everything has been read.
    EXPECT_FALSE(cells[0].getMapImage().isNull()) << "every map cell of a mosaic comes back";
    EXPECT_EQ(cells[1].getRank(), 2);
    EXPECT_EQ(cells[2].getRank(), 2);
    EXPECT_EQ(cells[3].getRank(), 3);
    EXPECT_FALSE(cells[3].getMapImage().isNull());
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error for extracting Mosaic (ID: 5)")), 2);

    const auto cycle = loader->getCycles()->at(0);
    EXPECT_EQ(cycle->getDelay(), 30);
    // The cycle without a delay attribute gets 10.
    EXPECT_EQ(loader->getCycles()->at(1)->getDelay(), 10);
    // Of five items two remain, the mosaic at rank 1 and the stream at rank 2. Rank 0, a missing
    // rank and the unknown mosaic 55 cost the other three, which matches the three debug lines
    // below.
    ASSERT_EQ(cycle->getItems().size(), 2);
    EXPECT_FALSE(cycle->getItems()[0].getMosaic().isNull());
    EXPECT_FALSE(cycle->getItems()[1].getStream().isNull());
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error in extracting Cycles (ID: 8)")), 3);

    const auto &windows = loader->getWindowGroups()->at(0)->getItems();
    // Seven items give four windows, sorted by rank into stream, mosaic, cycle and map. The item
    // without a type, the one of type 9 and the one for the unknown map 76 are dropped with a
    // debug line each.
    ASSERT_EQ(windows.size(), 4);
    EXPECT_FALSE(windows[0]->getStream().isNull());
    const auto mosaicWindow = windows[1];
    EXPECT_EQ(mosaicWindow->getMosaic(), mosaics->at(0));
    EXPECT_EQ(mosaicWindow->getId(), 5);
    EXPECT_EQ(mosaicWindow->getPosX(), 100);
    EXPECT_EQ(mosaicWindow->getPosY(), 50);
    EXPECT_EQ(mosaicWindow->getWidth(), 640);
    EXPECT_EQ(mosaicWindow->getHeight(), 480);
    // The `fullscreen` attribute ends up in the screen value.
    EXPECT_EQ(mosaicWindow->getScreen(), 1);
    EXPECT_EQ(mosaicWindow->getRank(), 2);
    EXPECT_FALSE(windows[2]->getCycle().isNull());
    EXPECT_EQ(windows[3]->getMapImage(), loader->getMapImages()->at(0)) << "a map window is settled at the end";
    EXPECT_EQ(windows[3]->getWidth(), 7);
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error in extracting window groups (ID: 3)")), 3);
}

// One map holds the item kinds with good and bad links, the others differ only in their picture
// data. The second half follows the picture from loading to commit.
TEST_F(ConfigParserTest, MapReaderCases)
{
    const QString picture = jpegBase64();
    ASSERT_FALSE(picture.isEmpty());
    QtMessageCapture capture;
    auto loader =
        load(doc("<devices><device id=\"1\" category=\"3\"><stream id=\"10\"/><program id=\"20\"/></device></devices>"
                 "<mosaics><mosaic id=\"5\"/></mosaics>"
                 "<map_images>"
                 "<map_image id=\"1\" name=\"geo\" type=\"1\" latitude=\"48,5\" longitude=\"2.25\" zoom=\"z\">"
                 "<map_image_item id=\"1\" item_type=\"3\" item_id=\"2\" pos_x=\"1,5\" pos_y=\"2.5\" direction=\"90\" "
                 "radius=\"3.5\" angle=\"45\" pos_mode=\"2\"/>"
                 "<map_image_item id=\"2\" item_type=\"3\" item_id=\"404\"/>"
                 "<map_image_item id=\"3\" item_type=\"1\" item_id=\"99\"/>"
                 "<map_image_item id=\"4\" item_type=\"1\" item_id=\"10\"/>"
                 "<map_image_item id=\"5\" item_type=\"2\" item_id=\"1\"/>"
                 "<map_image_item id=\"6\" item_type=\"4\" item_id=\"5\"/>"
                 "<map_image_item id=\"7\" item_type=\"5\" item_id=\"20\"/>"
                 "<map_image_item id=\"8\" item_type=\"6\" item_id=\"1\"/>"
                 "</map_image>"
                 "<map_image id=\"2\" name=\"plan\" type=\"0\" imagedata=\"" +
                 picture.toLatin1() +
                 "\"/>"
                 "<map_image id=\"3\" name=\"empty picture\" type=\"0\" imagedata=\"\"/>"
                 "<map_image id=\"4\" name=\"no picture\" type=\"0\"/>"
                 "</map_images>"));
    ASSERT_TRUE(loader->isLoaded());
    const auto maps = loader->getMapImages();
    ASSERT_EQ(maps->size(), 4);
    const auto geo = maps->at(0);
    // Map numbers accept a decimal comma as well as a point, as pos_x "1,5" shows again below. A
    // zoom that is no number reads as 0.
    EXPECT_DOUBLE_EQ(geo->getLatitude(), 48.5);
    EXPECT_DOUBLE_EQ(geo->getLongitude(), 2.25);
    EXPECT_EQ(geo->getZoom(), 0);
    const auto &items = *geo->getItems();
    // Of eight items six remain. Item 3 names the unknown stream 99 and item 8 has the unknown
    // type 6; both are dropped and make up the two debug lines for map 1.
    ASSERT_EQ(items.size(), 6);
    // Map 2 comes after the item that links to it, so links between maps are settled when all maps
    // have been read.
    EXPECT_EQ(items[0]->getMapImage(), maps->at(1));
    EXPECT_DOUBLE_EQ(items[0]->getPosX(), 1.5);
    EXPECT_DOUBLE_EQ(items[0]->getPosY(), 2.5);
    EXPECT_FLOAT_EQ(items[0]->getRadius(), 3.5f);
    EXPECT_EQ(items[0]->getPosMode(), 2);
    // Links to maps are treated differently from the other kinds: item 2 points at the unknown map
    // 404 but stays in the list without a link, and its debug line carries the id of the wanted
    // map, not of the map that holds it.
    EXPECT_TRUE(items[1]->getMapImage().isNull()) << "a link to nowhere stays unlinked";
    EXPECT_EQ(items[1]->getId(), 2);
    EXPECT_FALSE(items[2]->getStream().isNull());
    EXPECT_FALSE(items[3]->getDevice().isNull());
    EXPECT_FALSE(items[4]->getMosaic().isNull());
    EXPECT_FALSE(items[5]->getProgram().isNull());
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error in extracting map images (ID: 1)")), 2);
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error in extracting map images (ID: 404)")), 1);

    // Pictures wait staged until the caller commits them; an empty "imagedata" writes nothing.
    EXPECT_EQ(mapsFolder().size(), 1);
    // The single file in the folder is the staged picture of map 2, which does not have its final
    // name yet.
    EXPECT_FALSE(QFile::exists(getMapImageFilePath(2)));
    EXPECT_TRUE(loader->commitMapImages());
    // The commit leaves only the final file, with the id padded to four digits, and nothing of the
    // staged one. Maps 3 and 4 add no file.
    EXPECT_EQ(mapsFolder(), QStringList{QStringLiteral("mapimage_0002.jpg")});
    EXPECT_EQ(QImage(getMapImageFilePath(2)).size(), QSize(32, 24));
}

// Map 1 has a good picture and map 2 a bad one. A single bad picture fails the load as a whole,
// and the file that map 1 already had must not be touched.
TEST_F(ConfigParserTest, MapPictureThatIsNotAPictureFailsTheLoadAndLeavesNoFile)
{
    const QString picture = jpegBase64();
    ASSERT_FALSE(picture.isEmpty());
    // Only the bytes matter, so the old content need not be a picture: any overwriting would show
    // in the comparison at the end.
    const QByteArray existing = "old picture";
    QFile old(getMapImageFilePath(1));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(existing);
    old.close();
    QtMessageCapture capture;
    auto loader = load(doc("<map_images><map_image id=\"1\" type=\"0\" imagedata=\"" + picture.toLatin1() +
                           "\"/><map_image id=\"2\" type=\"0\" imagedata=\"bm90IGEgcGljdHVyZQ==\"/></map_images>"));
    expectNothingLoaded(*loader);
    // Two messages belong to this failure: a debug line that names the map and a critical one for
    // the refused document.
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error when generating map image from base 64 (ID: 2)")), 1);
    EXPECT_EQ(capture.count(QtCriticalMsg, QStringLiteral("[XML] Invalid exportation item")), 1);
    // The loader is still alive here, so the picture staged for map 1 was removed by the failed
    // load itself and not by the loader's destruction.
    EXPECT_EQ(mapsFolder(), QStringList{QStringLiteral("mapimage_0001.jpg")});
    QFile check(getMapImageFilePath(1));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), existing);
}

// Follows one document through three folders: one that exists, one whose parent exists, and one
// whose parent is missing too.
TEST_F(ConfigParserTest, UncommittedPicturesGoWithTheLoaderAndTheMapsFolderIsMadeOneLevelOnly)
{
    const QString picture = jpegBase64();
    ASSERT_FALSE(picture.isEmpty());
    const QByteArray text = doc("<map_image id=\"12\" type=\"0\" imagedata=\"" + picture.toLatin1() + "\"/>");
    {
        auto loader = load(text);
        ASSERT_TRUE(loader->isLoaded());
        EXPECT_EQ(mapsFolder().size(), 1);
    }
    // Leaving the block destroyed the loader, and its staged picture went with it. A caller that
    // wants the pictures has to commit while the loader is alive.
    EXPECT_TRUE(mapsFolder().isEmpty());

    const QString missing = QString::fromStdString(dir.file("new-maps"));
    // Only the last part of this path is missing, so the folder is created on the way and the
    // commit can place the file in it.
    setMapsDirectory(QDir(missing));
    {
        auto loader = load(text);
        ASSERT_TRUE(loader->isLoaded());
        EXPECT_TRUE(loader->commitMapImages());
    }
    EXPECT_TRUE(QFile::exists(missing + QStringLiteral("/mapimage_0012.jpg")));

    // Here `a` is missing as well as `b`. Two levels are not created, so staging the picture fails
    // and the load with it, and no half-made `a` is left behind.
    setMapsDirectory(QDir(QString::fromStdString(dir.file("a/b"))));
    QtMessageCapture capture;
    auto loader = load(text);
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_EQ(debugLines(capture, QStringLiteral("Error when generating map image from base 64 (ID: 12)")), 1);
    EXPECT_FALSE(QDir(QString::fromStdString(dir.file("a"))).exists());
}

// Sets the limits of what is parsed at all: nesting depth and document type declarations. What
// goes past them ends like any other unreadable document, with null lists and a parse error.
TEST_F(ConfigParserTest, UntrustedDocumentsAreBounded)
{
    QByteArray deep;
    // 600 nested elements are refused, while 500 with a service inside are accepted below. Neither
    // text has a config root, so depth is what separates them. If the limit changes, both numbers
    // must still lie on either side of it.
    for (int i = 0; i < 600; ++i)
        deep += "<x>";
    for (int i = 0; i < 600; ++i)
        deep += "</x>";
    QByteArray fine;
    for (int i = 0; i < 500; ++i)
        fine += "<x>";
    fine += "<service id=\"1\"/>";
    for (int i = 0; i < 500; ++i)
        fine += "</x>";
    // Well-formed XML that declares an entity and uses it once; it is refused all the same.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE config [<!ENTITY a \"aaaa\">]><config>&a;</config>";
    for (const QByteArray &text : {deep, dtd}) {
        QtMessageCapture capture;
        auto loader = load(text);
        expectNothingLoaded(*loader);
        EXPECT_TRUE(criticalStartsWith(capture, QStringLiteral("[XML] Config parse error: ")));
    }
    auto loader = load(fine);
    ASSERT_TRUE(loader->isLoaded());
    // The service sits at depth 501 and is still found, so the accepted document is really read
    // and not just tolerated.
    EXPECT_EQ(loader->getServices()->size(), 1);
}

TEST_F(ConfigParserTest, FileLargerThanTheCapIsRefusedBeforeItIsRead)
{
    // A real file is needed, because the cap concerns the file size and a document passed as bytes
    // does not take that way.
    const QString path = QString::fromStdString(dir.file("huge.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with a complete document that would load if it were not for the size added
    // next, which is one byte above the cap, the smallest size to be refused.
    file.write(doc("<service id=\"1\"/>"));
    // Sparse: the size is past the cap without the disk holding it.
    ASSERT_TRUE(file.resize(ConfigFormat::MaxFileBytes + 1));
    file.close();
    QtMessageCapture capture;
    ConfigLoader loader(path);
    expectNothingLoaded(loader);
    EXPECT_TRUE(criticalStartsWith(capture, QStringLiteral("[XML] Config parse error: ")));
}
