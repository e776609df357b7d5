/*
 * Feeds small XML documents to the record list parsers through a QXmlStreamReader and compares the
 * return value, the records produced and the logged messages with what each parser must give. Two
 * tests run the table built by allParsers() over one document, to hold the conventions the parsers
 * share; the others take one parser family at a time with documents made for its edge cases. A
 * refusal is mostly checked from three sides: parse() returns false, records read earlier stay in
 * the list, and the log carries the reason. Tests that need a stream to be found use
 * serverWithImportedChannel(), whose holder must stay alive until the last comparison.
 */
#include "ParserFixtures.h"
#include "RecordsFixtures.h"

#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "model/UserSessionDataset.h"
#include "records/AnalyticsParser.h"
#include "records/CashEventListParser.h"
#include "records/DataFrameParser.h"
#include "records/DatasetParsers.h"
#include "records/EventLog.h"
#include "records/RecordingEventListParser.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEventHistory.h"
#include "records/SearchEventHistoryParser.h"
#include "records/ServerListParsers.h"
#include "records/SiteListParser.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Compares only the start of each message, whatever its severity, because the prefixes in the
// table end in a colon and leave the detail after it open. An empty log gives false. The prefix
// must not be null here, so callers check that the parser has one.
bool loggedStartingWith(const QtMessageCapture &log, const char *prefix)
{
    for (const auto &m : log.messages())
        if (m.second.startsWith(QString::fromLatin1(prefix)))
            return true;
    return false;
}

// A device and its streams point at each other: the holder breaks the cycle.
struct ServerHolder {
    // Must not be null, since the destructor dereferences it. A copy of the holder shares this
    // device, so the first copy destroyed would empty the streams for the others too.
    QSharedPointer<NamedDevice> device;
    ~ServerHolder() { device->clearStreams(); }
    // Lets a holder be passed directly as the server argument of a parser. The reference points
    // into the holder, so it is valid only as long as the holder lives.
    operator const QSharedPointer<NamedDevice> &() const { return device; }
};

// Builds device 6 with a single stream whose channel id is the given text. Parsers are expected to
// link a record to this stream when its stream_id has the same text: channel "3" is found for
// stream_id="3", while channel "7" is not found for stream_id="007".
ServerHolder serverWithImportedChannel(const char *channel)
{
    auto server = RecordsTest::deviceWithId(6);
    auto stream = NamedStreamDevice::create(server);
    // Without this flag the stream would not be linked to records:
    // ParsesMatchTheStreamsAndUuidOfTheCopy adds channel 4 as not imported and expects no stream
    // for it.
    stream->setImported(true);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setChannelId(TkCore::String(channel));
    stream->setDeviceContext(context);
    server->addStream(stream);
    return ServerHolder{server};
}

// Every parser, run over one document; the number of records it produced.
struct AnyParser {
    const char *name;
    // True for the parsers that must accept an empty document silently. It doubles as the expected
    // return value in EmptyDocumentFailsWholeDocumentParsersOnly, so a wrong value here changes
    // what that test demands.
    bool incremental;
    // Start of the critical text expected for an empty document. It is null for the incremental
    // parsers and is read only when incremental is false, so a new row with false needs a real
    // prefix.
    const char *parseErrorPrefix;
    // Returns what parse() returned and writes the record count to the second argument, also when
    // parsing failed.
    std::function<bool(QXmlStreamReader &, int &)> run;
};

// Each closure creates its own parser and result list, so no state passes from one run to the next
// and rows can be reordered. A new parser added here is covered by both convention tests at once.
std::vector<AnyParser> allParsers()
{
    return {
        {"recordingEvents", true, nullptr,
         [](QXmlStreamReader &r, int &n) {
             ParserTest::RecordingHandler h;
             RecordingEventListParser p(RecordsTest::deviceWithId(1));
             p.setHandler(&h);
             const bool ok = p.parse(&r);
             n = int(h.calls.size());
             return ok;
         }},
        {"cashEvents", true, nullptr,
         [](QXmlStreamReader &r, int &n) {
             ParserTest::RecordingHandler h;
             CashEventListParser p(RecordsTest::deviceWithId(1));
             p.setHandler(&h);
             const bool ok = p.parse(&r);
             n = int(h.calls.size());
             return ok;
         }},
        {"analytics", true, nullptr,
         [](QXmlStreamReader &r, int &n) {
             ParserTest::RecordingHandler h;
             AnalyticsParser p(RecordsTest::streamWithId(1));
             // One handler serves as both item and progress handler, so a call recorded through
             // either role would count, and the expected zero covers both.
             p.setAnalyticsItemHandler(&h);
             p.setProgressHandler(&h);
             const bool ok = p.parse(&r);
             n = int(h.calls.size());
             return ok;
         }},
        {"dataFrame", false, "[XML] Data frame parse error: ",
         [](QXmlStreamReader &r, int &n) {
             auto list = CashEventList::create();
             // Declared before the frame parser that receives its address, so it is destroyed
             // after it. The count comes from the list given to this inner parser, as the frame
             // parser itself is not asked for records.
             CashEventListParser c(RecordsTest::deviceWithId(1));
             c.setCashEventList(list);
             DataFrameParser p;
             p.setCashEventListParser(&c);
             const bool ok = p.parse(&r);
             n = int(list->size());
             return ok;
         }},
        {"recordings", false, "[XML] Recording list parse error: ",
         [](QXmlStreamReader &r, int &n) {
             // Starts null on purpose: the parser is the one to create the list, and the tests
             // read the result back through this same variable.
             QSharedPointer<RecordingStreamDataList> list;
             RecordingsListParser p(RecordsTest::deviceWithId(1), list);
             const bool ok = p.parse(&r);
             // The offset tells a created but empty list from none at all: null gives 0, an empty
             // list gives 1000, two recordings give 1002. Expecting 0 for a document without
             // recordings therefore also demands that no list was created.
             n = list ? int(list->size()) + 1000 : 0;
             return ok;
         }},
        {"exports", false, "[XML] Exportation list parse error: ",
         [](QXmlStreamReader &r, int &n) {
             auto list = RecordingExportList::create();
             ExportListParser p(RecordsTest::deviceWithId(1), list);
             const bool ok = p.parse(&r);
             n = int(list->size());
             return ok;
         }},
        {"eventLog", false, "[XML] Event list parse error: ",
         [](QXmlStreamReader &r, int &n) {
             auto list = EventLogList::create();
             EventLogListParser p(list);
             const bool ok = p.parse(&r);
             n = int(list->size());
             return ok;
         }},
        {"datasetList", false, "[XML] Dataset list parse error: ",
         [](QXmlStreamReader &r, int &n) {
             DatasetListParser p;
             const bool ok = p.parse(&r);
             n = int(p.getDatasetList()->size());
             return ok;
         }},
        {"dataset", false, "[XML] Dataset parse error: ",
         [](QXmlStreamReader &r, int &n) {
             DatasetParser p;
             const bool ok = p.parse(&r);
             // This parser holds at most one dataset, so the count is only whether one exists.
             n = p.getDataset() ? 1 : 0;
             return ok;
         }},
        {"datasetFile", false, "[XML] Dataset file parse error: ",
         [](QXmlStreamReader &r, int &n) {
             DatasetFileParser p;
             const bool ok = p.parse(&r);
             n = p.getDatasetFile() ? 1 : 0;
             return ok;
         }},
        {"siteList", false, "[XML] Site list parse error: ",
         [](QXmlStreamReader &r, int &n) {
             auto list = QSharedPointer<NamedDeviceList>::create();
             SiteListParser p(list, 2101248);
             const bool ok = p.parse(&r);
             n = int(list->size());
             return ok;
         }},
        {"searchHistory", false, "[XML] Search event history parse error: ",
         [](QXmlStreamReader &r, int &n) {
             SearchEventHistoryParser p;
             const bool ok = p.parse(&r);
             const auto events = p.getSearchEventHistory()->getSearchEvents();
             // The history may hold no event list at all, which counts as zero here just like an
             // empty one.
             n = events ? int(events->size()) : 0;
             return ok;
         }},
    };
}

// Unknown elements must be skipped with their attributes, text and nested children, and finding
// nothing is a success. Callers can thus tell an empty answer from a failed parse.
TEST(ParserConventions, DocumentWithoutElementsOfInterestIsTrueAndEmpty)
{
    for (const AnyParser &p : allParsers()) {
        QtMessageCapture log;
        QXmlStreamReader reader(QByteArray("<root a=\"1\"><other x=\"y\">text<deeper/></other></root>"));
        // Starts at -1 so that a closure that forgot to write its count fails the comparison with
        // 0.
        int records = -1;
        EXPECT_TRUE(p.run(reader, records)) << p.name;
        EXPECT_EQ(records, 0) << p.name;
    }
}

// An empty input is a premature end for QXmlStreamReader. Parsers of whole documents must report
// it as an error, while incremental ones must return true and log nothing.
TEST(ParserConventions, EmptyDocumentFailsWholeDocumentParsersOnly)
{
    for (const AnyParser &p : allParsers()) {
        // Created anew for each parser, so a message from an earlier row cannot satisfy or spoil
        // the check of the next.
        QtMessageCapture log;
        QXmlStreamReader reader(QByteArray(""));
        int records = -1;
        EXPECT_EQ(p.run(reader, records), p.incremental) << p.name;
        if (!p.incremental)
            EXPECT_TRUE(loggedStartingWith(log, p.parseErrorPrefix)) << p.name;
        else
            EXPECT_TRUE(log.messages().empty()) << p.name;
    }
}

// Covers the storage totals, recordings at different depths and a recording whose stream is
// unknown. Elements are found by name wherever they stand: the first recording is nested in
// another element, the second is not.
TEST(RecordingsListParser, StorageAndRecordingsInOrder)
{
    QtMessageCapture log;
    // Left null so that the later check proves that parse() created the list.
    QSharedPointer<RecordingStreamDataList> list;
    const ServerHolder server = serverWithImportedChannel("3");
    RecordingsListParser parser(server, list);
    QXmlStreamReader reader(
        QByteArray("<r><storage_export total=\"1000\" used=\"250\"/><storage_recording total=\"9\" used=\"x\"/>"
                   "<s><recording stream_id=\"3\" stream_name=\"A\" datetime_begin=\"10\" datetime_end=\"20\" "
                   "time_ranges=\"10,0-12,0;14,0-20,0;\"/></s>"
                   "<recording stream_id=\"4\" datetime_begin=\"11\" datetime_end=\"21\" time_ranges=\"\"/>"
                   "<storage_export used=\"300\"/></r>"));
    EXPECT_TRUE(parser.parse(&reader));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    // The second storage_export has no total, so the 1000 from the first one stays, while its used
    // value replaces 250 with 300. Attributes that are absent must not reset what was read before.
    EXPECT_EQ(list->getExportStorageTotal(), 1000);
    EXPECT_EQ(list->getExportStorageUsed(), 300);
    EXPECT_EQ(list->getRecordingStorageTotal(), 9);
    // The text "x" is not a number and becomes 0 without failing the parse, unlike a bad value in
    // a recording's required times.
    EXPECT_EQ(list->getRecordingStorageUsed(), 0);
    EXPECT_EQ(list->at(0)->getStreamName(), QStringLiteral("A"));
    EXPECT_TRUE(list->at(0)->getStream());
    // The text "10,0-12,0;14,0-20,0;" gives two ranges; the semicolon at the end must not add an
    // empty third one.
    EXPECT_EQ(list->at(0)->getTimeRanges().size(), 2);
    EXPECT_EQ(list->at(1)->getStreamId(), 4);
    // An unknown stream does not refuse the recording. It is kept with its number and a null
    // stream, and one warning names the id, so users of the list must check getStream().
    EXPECT_FALSE(list->at(1)->getStream());
    EXPECT_TRUE(list->at(1)->getTimeRanges().isEmpty());
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[XML] Stream id (4) not found for recording")), 1);
}

// A parse against a copy of the server reads what the server held when the copy
// was taken: the first imported stream of each channel, and its uuid; what the
// server becomes afterwards does not reach it.
TEST(ServerListSource, ParsesMatchTheStreamsAndUuidOfTheCopy)
{
    const ServerHolder server = serverWithImportedChannel("3");
    server.device->setUuid(QStringLiteral("uuid-before"));
    // Kept in a pointer of its own, because the server drops its streams below and the comparison
    // still needs this object.
    const QSharedPointer<NamedStreamDevice> first = server.device->getStreams()->first();
    // Adds a stream with a chosen channel and imported flag, so duplicates and streams that are
    // not imported can be set up beside the first one.
    const auto addStream = [&](const char *channel, bool imported) {
        auto stream = NamedStreamDevice::create(server.device);
        stream->setImported(imported);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setChannelId(TkCore::String(channel));
        stream->setDeviceContext(context);
        server.device->addStream(stream);
        return stream;
    };
    // A second imported stream on channel 3. It must lose to the one added first, which is what
    // the comparison with first proves.
    addStream("3", true);
    addStream("4", false);
    const QSharedPointer<NamedStreamDevice> five = addStream("5", true);

    // Has to be taken after the streams are added and before the two changes below; taken later,
    // it would hold no streams and the new uuid.
    const ServerListSource source(server.device);
    server.device->clearStreams();
    server.device->setUuid(QStringLiteral("uuid-after"));

    // The same source serves two parsers one after the other, so parsing must not use it up.
    QSharedPointer<RecordingStreamDataList> recordings;
    RecordingsListParser recordingsParser(source, recordings);
    QXmlStreamReader recordingsReader(QByteArray("<r>"
                                                 "<recording stream_id=\"3\" datetime_begin=\"1\" datetime_end=\"2\"/>"
                                                 "<recording stream_id=\"4\" datetime_begin=\"1\" datetime_end=\"2\"/>"
                                                 "<recording stream_id=\"5\" datetime_begin=\"1\" datetime_end=\"2\"/>"
                                                 "</r>"));
    ASSERT_TRUE(recordingsParser.parse(&recordingsReader));
    ASSERT_TRUE(recordings);
    ASSERT_EQ(recordings->size(), 3);
    EXPECT_EQ(recordings->at(0)->getStream(), first);
    // Channel 4 exists on the server but is not imported, so the recording is kept without a
    // stream.
    EXPECT_FALSE(recordings->at(1)->getStream());
    EXPECT_EQ(recordings->at(2)->getStream(), five);

    const QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
    ExportListParser exportsParser(source, exports);
    QXmlStreamReader exportsReader(
        QByteArray("<exports><export id=\"31\" stream_id=\"5\" datetime_added=\"1\" request_datetime_begin=\"1\" "
                   "request_datetime_end=\"2\" export_datetime_begin=\"0\" export_datetime_end=\"0\" "
                   "datetime_done=\"0\" status=\"DONE\"/></exports>"));
    ASSERT_TRUE(exportsParser.parse(&exportsReader));
    ASSERT_EQ(exports->size(), 1);
    EXPECT_EQ(exports->first()->getStream(), five);
    // The device itself is the live object, not a duplicate, whereas the uuid is the text held
    // when the source was made. The two can differ, as they do here.
    EXPECT_EQ(exports->first()->getDevice(), server.device);
    EXPECT_EQ(exports->first()->getDeviceUuid(), QStringLiteral("uuid-before"));
}

// The second recording lacks datetime_end, which ends the parse: the first stays in the list and
// the third, though complete, is never added. The time_ranges text "1,0" of the first has no end
// part and still does not refuse it.
TEST(RecordingsListParser, RefusedRecordingKeepsEarlierRecordsAndLogsBothTexts)
{
    QtMessageCapture log;
    QSharedPointer<RecordingStreamDataList> list;
    RecordingsListParser parser(RecordsTest::deviceWithId(1), list);
    QXmlStreamReader reader(
        QByteArray("<r><recording stream_id=\"1\" datetime_begin=\"1\" datetime_end=\"2\" time_ranges=\"1,0\"/>"
                   "<recording stream_id=\"2\" datetime_begin=\"1\"/><recording stream_id=\"3\" datetime_begin=\"1\" "
                   "datetime_end=\"2\"/></r>"));
    EXPECT_FALSE(parser.parse(&reader));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1);
    // A refusal logs two critical messages, one naming the field and one for the item as a whole.
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid request datetime end for recording")), 1);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid recording item")), 1);
}

// Three exports share the request period 100 to 200 and differ in export times, status and
// optional attributes, so that each fallback shows in one of them.
TEST(ExportListParser, RecordModeTimesStatusAndSecurity)
{
    QtMessageCapture log;
    auto list = RecordingExportList::create();
    const ServerHolder server = serverWithImportedChannel("7");
    ExportListParser parser(server, list);
    // Ends without a space, so each piece appended after it must begin with one to keep the
    // attributes apart.
    const char *common = "datetime_added=\"5\" request_datetime_begin=\"100\" request_datetime_end=\"200\" "
                         "datetime_done=\"300\"";
    const QByteArray document = QByteArray("<r>") + "<export id=\"1\" stream_id=\"007\" " + common +
                                " export_datetime_begin=\"0\" export_datetime_end=\"0\" status=\"Done\" "
                                "filesize=\"99\" security_level=\"-1\"/>" +
                                "<export id=\"2\" stream_id=\"7\" " + common +
                                " export_datetime_begin=\"110\" export_datetime_end=\"190\" status=\"DONE\" "
                                "filesize=\"99\"/>" +
                                "<export id=\"3\" stream_id=\"7\" " + common +
                                " export_datetime_begin=\"0\" export_datetime_end=\"0\" status=\"PROCESSING\" "
                                "progress=\"42.5\" security_level=\"2\"/></r>";
    QXmlStreamReader reader(document);
    EXPECT_TRUE(parser.parse(&reader));
    ASSERT_EQ(list->size(), 3);
    // The number is read from "007" as 7, and the warning prints 7, but the stream lookup compares
    // text and does not find channel "7".
    EXPECT_EQ(list->at(0)->getRemoteStreamId(), 7u);
    EXPECT_FALSE(list->at(0)->getStream());
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[XML] Stream id (7) not found for recording export")), 1);
    // Export times of 0 mean not set, so the requested period 100 to 200 is used instead. The
    // second export has 110 and 190, which take precedence over the request.
    EXPECT_EQ(list->at(0)->getBeginTime(), 100);
    EXPECT_EQ(list->at(0)->getEndTime(), 200);
    // Status matching is case-sensitive: "Done" is not "DONE" and falls into StatusOther.
    EXPECT_EQ(list->at(0)->getStatus(), ExportListParser::StatusOther);
    // The file size is taken only for a finished export. This one carries filesize="99" but its
    // status is not StatusDone, so the size stays 0; the second has the same attribute with DONE
    // and gets 99.
    EXPECT_EQ(list->at(0)->getFileSize(), 0);
    // A security level of -1 is turned into 1, while the second export, which has no such
    // attribute, gets 0.
    EXPECT_EQ(list->at(0)->getSecurityLevel(), 1);
    EXPECT_TRUE(list->at(1)->getStream());
    EXPECT_EQ(list->at(1)->getBeginTime(), 110);
    EXPECT_EQ(list->at(1)->getEndTime(), 190);
    EXPECT_EQ(list->at(1)->getStatus(), ExportListParser::StatusDone);
    EXPECT_EQ(list->at(1)->getFileSize(), 99);
    EXPECT_EQ(list->at(1)->getSecurityLevel(), 0);
    EXPECT_EQ(list->at(2)->getStatus(), ExportListParser::StatusProcessing);
    EXPECT_DOUBLE_EQ(list->at(2)->getProgress(), 42.5);
}

// datetime_done must be present whatever the status. An export that is not finished has to send
// the attribute anyway; other tests here pass it as "0", and that is accepted.
TEST(ExportListParser, MissingDoneTimeIsRefusedEvenWhenWaiting)
{
    QtMessageCapture log;
    auto list = RecordingExportList::create();
    ExportListParser parser(RecordsTest::deviceWithId(1), list);
    QXmlStreamReader reader(
        QByteArray("<export id=\"1\" stream_id=\"1\" datetime_added=\"5\" request_datetime_begin=\"1\" "
                   "request_datetime_end=\"2\" export_datetime_begin=\"0\" export_datetime_end=\"0\" "
                   "status=\"WAITING\"/>"));
    EXPECT_FALSE(parser.parse(&reader));
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid datetime done for recording export")), 1);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid exportation item")), 1);
}

// Given a pointer to a list of numbers, the parser collects ids alone and does not require the
// times and status that record mode needs. The list belongs to the caller and must outlive the
// parse.
TEST(ExportListParser, IdModeCollectsIdsUntilANonNumericOne)
{
    QtMessageCapture log;
    QList<uint32_t> ids;
    ExportListParser parser(RecordsTest::deviceWithId(1), &ids);
    QXmlStreamReader reader(QByteArray("<r><export id=\"4\"/><export id=\"5\" status=\"x\"/><export id=\"6\"/></r>"));
    EXPECT_TRUE(parser.parse(&reader));
    EXPECT_EQ(ids, (QList<uint32_t>{4, 5, 6}));
    QList<uint32_t> more;
    ExportListParser second(RecordsTest::deviceWithId(1), &more);
    QXmlStreamReader bad(QByteArray("<r><export id=\"4\"/><export id=\"z\"/><export id=\"6\"/></r>"));
    EXPECT_FALSE(second.parse(&bad));
    // The id "z" stops the parse, so 4 stays and 6 is never reached.
    EXPECT_EQ(more, (QList<uint32_t>{4}));
    // One capture spans both parses, so a count of 1 also shows that the first one logged no such
    // error.
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid id for recording export")), 1);
}

struct EventLogCase {
    const char *name;
    // Pasted between "<event " and "/>", so it holds attributes only.
    const char *attributes;
    const char *error; // nullptr when accepted
};

// Each refused row leaves out or spoils one attribute and is complete otherwise, so the expected
// message can come from that attribute alone. The last two rows draw the line for datetime_end:
// "x" is refused, an empty text counts as absent and gives 0.
const EventLogCase kEventLogCases[] = {
    {"noDate", R"(type="1" user_id="2" stream_id="3")", "[XML] Invalid date for event log"},
    {"noType", R"(datetime="1" user_id="2" stream_id="3")", "[XML] Invalid type for event log"},
    {"noUser", R"(datetime="1" type="1" stream_id="3")", "[XML] Invalid user id for event log"},
    {"noStream", R"(datetime="1" type="1" user_id="2")", "[XML] Invalid stream id for event log"},
    {"badEnd", R"(datetime="1" type="1" user_id="2" stream_id="3" datetime_end="x")",
     "[XML] Invalid date end for event log"},
    {"emptyEnd", R"(datetime="1" type="999" user_id="2" stream_id="3" datetime_end="" user_name="")", nullptr},
};

TEST(EventLogListParser, RequiredNumbersAndOptionalTexts)
{
    for (const EventLogCase &c : kEventLogCases) {
        QtMessageCapture log;
        auto list = EventLogList::create();
        EventLogListParser parser(list);
        QXmlStreamReader reader(QByteArray("<r><event ") + c.attributes + "/></r>");
        EXPECT_EQ(parser.parse(&reader), c.error == nullptr) << c.name;
        if (c.error) {
            EXPECT_TRUE(list->isEmpty()) << c.name;
            EXPECT_EQ(log.count(QtCriticalMsg, QString::fromLatin1(c.error)), 1) << c.name;
            EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Invalid event item")), 1) << c.name;
        } else {
            // These values belong to the emptyEnd row, the only accepted one. Another accepted row
            // would need the same type 999, no end date and no user name, or expectations of its
            // own.
            ASSERT_EQ(list->size(), 1);
            EXPECT_EQ(list->at(0)->getType(), 999);
            EXPECT_EQ(list->at(0)->getDateTimeEnd(), 0);
            EXPECT_TRUE(list->at(0)->getUserName().isEmpty());
        }
    }
}

// The second entry has a stream_id that is not a number, so parsing stops there. The first entry
// remains and the valid third one is not added.
TEST(EventLogListParser, SecondEntryRefusedStopsWithTheFirstInTheList)
{
    QtMessageCapture log;
    auto list = EventLogList::create();
    EventLogListParser parser(list);
    QXmlStreamReader reader(QByteArray("<r><event datetime=\"1\" type=\"1\" user_id=\"2\" stream_id=\"3\" "
                                       "user_name=\"u\" client_host=\"h\" stream_name=\"s\" comments=\"c\"/>"
                                       "<event datetime=\"1\" type=\"1\" user_id=\"2\" stream_id=\"abc\"/>"
                                       "<event datetime=\"1\" type=\"1\" user_id=\"2\" stream_id=\"4\"/></r>"));
    EXPECT_FALSE(parser.parse(&reader));
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0)->getUserName(), QStringLiteral("u"));
    EXPECT_EQ(list->at(0)->getComments(), QStringLiteral("c"));
}

// One document is given to three parsers that demand different attributes, with one expected
// result for each.
struct DatasetRuleCase {
    const char *name;
    const char *document;
    bool list;   // DatasetListParser accepts
    bool single; // DatasetParser accepts
    bool file;   // DatasetFileParser accepts
};

// The list parser is the strictest: it needs created_timestamp and a file id, both of which the
// single dataset parser can do without. A timestamp that is present but not a number is refused by
// both. The file parser ignores the attributes of the dataset element, so it accepts a document
// that has no dataset_file, yet it requires the file id. A missing checksum or filename is refused
// by all three.
const DatasetRuleCase kDatasetRuleCases[] = {
    {"complete",
     R"(<dataset id="1" created_timestamp="5" application_version="v"><dataset_file id="2" checksum="c" datatype="d" filetype="f" filename="n"/></dataset>)",
     true, true, true},
    {"noTimestamp", R"(<dataset id="1" application_version="v"/>)", false, true, true},
    {"badTimestamp", R"(<dataset id="1" created_timestamp="x" application_version="v"/>)", false, false, true},
    {"noDatasetId", R"(<dataset created_timestamp="5" application_version="v"/>)", false, false, true},
    {"emptyVersion", R"(<dataset id="1" created_timestamp="5" application_version=""/>)", false, false, true},
    {"noFileId",
     R"(<dataset id="1" created_timestamp="5" application_version="v"><dataset_file checksum="c" datatype="d" filetype="f" filename="n"/></dataset>)",
     false, true, false},
    {"noChecksum",
     R"(<dataset id="1" created_timestamp="5" application_version="v"><dataset_file id="2" datatype="d" filetype="f" filename="n"/></dataset>)",
     false, false, false},
    {"noFilename",
     R"(<dataset id="1" created_timestamp="5" application_version="v"><dataset_file id="2" checksum="c" datatype="d" filetype="f"/></dataset>)",
     false, false, false},
};

TEST(DatasetParsers, AttributeRulesOfTheThreeParsers)
{
    for (const DatasetRuleCase &c : kDatasetRuleCases) {
        QtMessageCapture log;
        {
            DatasetListParser p;
            // Parsing uses up the reader, so each parser gets a new one over the same text.
            QXmlStreamReader r{QByteArray(c.document)};
            EXPECT_EQ(p.parse(&r), c.list) << c.name;
        }
        {
            DatasetParser p;
            QXmlStreamReader r{QByteArray(c.document)};
            EXPECT_EQ(p.parse(&r), c.single) << c.name;
        }
        {
            DatasetFileParser p;
            QXmlStreamReader r{QByteArray(c.document)};
            EXPECT_EQ(p.parse(&r), c.file) << c.name;
        }
    }
}

// Files take the id of the dataset element around them. The stray file before the first dataset
// has none, so it is dropped with a warning and the parse still succeeds.
TEST(DatasetParsers, TwoDatasetsGiveTheirIdsToTheirFiles)
{
    QtMessageCapture log;
    DatasetListParser parser;
    QXmlStreamReader reader(
        QByteArray("<r><dataset_file id=\"9\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"stray\"/>"
                   "<dataset id=\"11\" created_timestamp=\"5000000000\" application_version=\"v\">"
                   "<dataset_file id=\"1\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"a\"/>"
                   "<dataset_file id=\"2\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"b\"/></dataset>"
                   "<dataset id=\"12\" created_timestamp=\"1\" application_version=\"v\"></dataset></r>"));
    EXPECT_TRUE(parser.parse(&reader));
    const auto list = parser.getDatasetList();
    ASSERT_EQ(list->size(), 2);
    // The value 5000000000 does not fit in 32 bits, so a narrower timestamp type anywhere on the
    // way would fail here.
    EXPECT_EQ(list->at(0)->getCreatedTimestamp(), 5000000000LL);
    ASSERT_EQ(list->at(0)->getFiles()->size(), 2);
    EXPECT_EQ(list->at(0)->getFiles()->at(1)->getDatasetId(), 11u);
    // A dataset without files still has a list, empty rather than null, since it is dereferenced
    // here without a check.
    EXPECT_TRUE(list->at(1)->getFiles()->isEmpty());
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[XML] Dataset file outside a dataset ignored")), 1);
}

// Only the state "missing" sets the flag; another word, an empty text or no attribute leaves it
// false. The documents omit the timestamp and the file id, which DatasetParser allows.
TEST(DatasetParsers, StateSetsTheMissingFlag)
{
    const struct {
        const char *state;
        bool missing;
    } cases[] = {{" state=\"missing\"", true}, {" state=\"present\"", false}, {" state=\"\"", false}, {"", false}};
    for (const auto &c : cases) {
        DatasetParser parser;
        QXmlStreamReader reader(QByteArray("<dataset id=\"1\" application_version=\"v\"><dataset_file checksum=\"c\" "
                                           "datatype=\"d\" filetype=\"f\" filename=\"n\"") +
                                c.state + "/></dataset>");
        ASSERT_TRUE(parser.parse(&reader)) << c.state;
        ASSERT_EQ(parser.getDataset()->getFiles()->size(), 1);
        EXPECT_EQ(parser.getDataset()->getFiles()->at(0)->isContentMissing(), c.missing) << c.state;
    }
}

// The last text token alone cut contents that held a CDATA section.
TEST(DatasetParsers, FileContentsReadWholeAcrossLineBreaksAndCdata)
{
    const QByteArray contents("The configuration & its pictures, long enough to span several Base64 lines.");
    const QByteArray b64 = contents.toBase64();
    // Splits the Base64 text by a line break after 20 characters and puts characters 40 to 49 in a
    // CDATA section. Base64 decodes in groups of four, and the cut at 50 falls inside the group 48
    // to 51, so the pieces must be joined before decoding; decoded one by one, they would give
    // wrong bytes.
    const QByteArray split =
        b64.left(20) + "\n" + b64.mid(20, 20) + "<![CDATA[" + b64.mid(40, 10) + "]]>" + b64.mid(50);
    DatasetFileParser parser;
    QXmlStreamReader reader(
        QByteArray("<dataset_file id=\"1\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"n\">") + split +
        "</dataset_file>");
    ASSERT_TRUE(parser.parse(&reader));
    EXPECT_EQ(parser.getDatasetFile()->getContents(), contents);

    // An element without text gives empty contents, and the line break and indentation before it
    // must not be taken for its text.
    DatasetFileParser empty;
    QXmlStreamReader emptyReader(
        QByteArray("<r>\n  <dataset_file id=\"1\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"n\"/></r>"));
    ASSERT_TRUE(empty.parse(&emptyReader));
    EXPECT_TRUE(empty.getDatasetFile()->getContents().isEmpty());
}

TEST(DatasetParsers, FileTextAboveTheCapIsRefused)
{
    QtMessageCapture log;
    DatasetFileParser parser;
    QXmlStreamReader reader;
    reader.addData(QByteArray("<dataset_file id=\"1\" checksum=\"c\" datatype=\"d\" filetype=\"f\" filename=\"n\">"));
    // The letter A is valid in Base64 and the total length is a multiple of four, so the refusal
    // can come only from the size.
    const QByteArray piece(1024 * 1024, 'A');
    // Adds 65 pieces of 1 MiB, 68157440 characters in all. The test proves only that this amount
    // is above the cap, so raising the cap past it means adding more pieces.
    for (int i = 0; i < 65; ++i)
        reader.addData(piece);
    reader.addData(QByteArray("</dataset_file>"));
    EXPECT_FALSE(parser.parse(&reader));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[XML] Dataset file contents too large")), 1);
}

// Each list-item becomes one site with a device of its own. The id, label and password that stand
// outside an item must not reach a site, and numbers that cannot be read become 0 without failing
// the parse.
TEST(SiteListParser, SitesWithTheirOwnDriversAndCredentials)
{
    QtMessageCapture log;
    auto list = QSharedPointer<NamedDeviceList>::create();
    SiteListParser parser(list, 2101248);
    QXmlStreamReader reader(QByteArray("<sites>\n <id>77</id><label>outside</label>\n"
                                       " <list-item>\n  <id>5</id>\n  <label>  North  </label>\n"
                                       "  <hostname>10.0.0.1</hostname>\n  <port>abc</port>\n"
                                       "  <username>op</username>\n  <password>a&amp;b<![CDATA[<c>]]>d</password>\n"
                                       " </list-item>\n <list-item><id>x</id><port>8080</port>\n"
                                       "  <password/>\n  <username>\n  <other/></username>\n"
                                       " </list-item>\n <list-item><label>third</label></list-item>\n"
                                       " <password>after</password></sites>"));
    EXPECT_TRUE(parser.parse(&reader));
    ASSERT_EQ(list->size(), 3);
    const auto first = list->at(0);
    EXPECT_EQ(first->getServiceRemoteId(), 5u);
    // The label is trimmed of the spaces around it.
    EXPECT_EQ(first->getName(), QStringLiteral("North"));
    EXPECT_EQ(first->getCategory(), 1);
    EXPECT_EQ(first->getProductId(), 2101248u);
    ASSERT_TRUE(first->getDevice());
    EXPECT_STREQ(first->getDevice()->accessHostname().c_str(), "10.0.0.1");
    EXPECT_EQ(first->getDevice()->accessPort(), 0);
    EXPECT_STREQ(first->getDevice()->accessUsername().c_str(), "op");
    // The password comes in as several text tokens, an escaped ampersand and a CDATA section among
    // them, and has to be put together whole: "a&b", "<c>" and "d" give "a&b<c>d".
    EXPECT_STREQ(first->getDevice()->accessPassword().c_str(), "a&b<c>d");
    const auto second = list->at(1);
    ASSERT_TRUE(second->getDevice());
    // Sites must not share a device, or the credentials of one would overwrite those of another.
    EXPECT_NE(second->getDevice(), first->getDevice());
    EXPECT_EQ(second->getServiceRemoteId(), 0u);
    EXPECT_EQ(second->getDevice()->accessPort(), 8080);
    // An empty element never takes the indentation before it.
    EXPECT_TRUE(second->getDevice()->accessPassword().isEmpty());
    const auto third = list->at(2);
    ASSERT_TRUE(third->getDevice());
    // Created with the same category and product id as the parsed sites, to learn the default
    // password of a new device instead of writing it into the test.
    const auto fresh = ModelController::createDevice(1, 2101248);
    ASSERT_TRUE(fresh);
    // The third item has no password element, so the default stays. This differs from the second
    // item, where an empty password element replaces the default with an empty text.
    EXPECT_EQ(third->getDevice()->accessPassword(), fresh->accessPassword());
}

} // namespace
