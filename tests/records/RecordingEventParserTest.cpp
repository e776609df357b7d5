#include "ParserFixtures.h"
#include "RecordsFixtures.h"

#include "records/RecordingEventListParser.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

namespace
{

using ParserTest::RecordingHandler;

struct RecordingEventCase {
    const char *name;
    const char *attributes;
    bool accepted;
    const char *logLine;  // nullptr: the element is refused or read without a line
    const char *expected; // the event as text when accepted
};

const char *const kBase = R"(id="5" stream_id="2" first_frame_time="1000,25" last_frame_time="1004")";

QString eventWith(const char *extra)
{
    return QStringLiteral("rec id=5 dev=7 stream=2 origin=0 overview=2 provider=0 first=1000.25 last=1004.0 type=2 "
                          "data=[] source=[] subtype=0 temp=0/0 abnormal=null mask=null person=[]%1")
        .arg(QString::fromLatin1(extra));
}

class RecordingEventParserCases : public ::testing::TestWithParam<RecordingEventCase>
{
};

TEST_P(RecordingEventParserCases, ElementGivesItsEventOrIsRefused)
{
    const RecordingEventCase &c = GetParam();
    QtMessageCapture log;
    RecordingHandler handler;
    auto list = RecordingEventList::create();
    auto device = RecordsTest::deviceWithId(7);
    RecordingEventListParser parser(device);
    parser.setHandler(&handler);
    parser.setRecordingEventList(list);
    QXmlStreamReader reader(QByteArray("<list><recording_event ") + c.attributes + "/></list>");
    EXPECT_EQ(parser.parse(&reader), c.accepted);
    if (c.accepted) {
        ASSERT_EQ(handler.calls.size(), 1);
        EXPECT_EQ(handler.calls[0].toStdString(), std::string(c.expected));
        EXPECT_EQ(list->size(), 1);
        EXPECT_EQ(handler.IRecordingEventHandler::getCount(), 1);
    } else {
        EXPECT_TRUE(handler.calls.isEmpty());
        EXPECT_TRUE(list->isEmpty());
    }
    int critical = 0;
    for (const auto &m : log.messages())
        critical += m.first == QtCriticalMsg ? 1 : 0;
    if (c.logLine) {
        EXPECT_EQ(log.count(QtCriticalMsg, QString::fromLatin1(c.logLine)), 1);
        EXPECT_EQ(critical, 1);
    } else {
        EXPECT_EQ(critical, 0);
    }
}

std::string withBase(const char *extra)
{
    return std::string(kBase) + " " + extra;
}

// Strings kept alive for the table.
const std::string kType256 = withBase(R"(type="256")");
const std::string kType128 = withBase(R"(type="128")");
const std::string kTypeEmpty = withBase(R"(type="")");
const std::string kTypeX = withBase(R"(type="x")");
const std::string kOriginEmpty = withBase(R"(origin_stream_id="")");
const std::string kOrigin9 = withBase(R"(origin_stream_id="9" overview_stream_id="4")");
const std::string kOverviewBad = withBase(R"(overview_stream_id="z")");
const std::string kHik = withBase(R"(provider_type="hikvision")");
const std::string kHikCapital = withBase(R"(provider_type="Hikvision")");
const std::string kTempC = withBase(R"(temperature="37.5C")");
const std::string kTempF = withBase(R"(temperature="98F")");
const std::string kTempEmpty = withBase(R"(temperature="")");
const std::string kAbnormalTRUE = withBase(R"(temperature_abnormal="TRUE" face_mask="true")");
const std::string kTexts =
    withBase(R"(licenseplate_numbers="AB-12" data="d&amp;x" source="cam" subtype="abc" person_name="Zoé")");
const std::string kSubtype = withBase(R"(subtype="-3" unknown="1")");
const std::string kPlateEmptyData = withBase(R"(type="128" licenseplate_numbers="AB123CD" data="" source="camera")");
const std::string kEmptyData = withBase(R"(data="" source="camera")");
const std::string kBigSeconds =
    R"(id="5" stream_id="2" first_frame_time="5000000000,1" last_frame_time="5000000001,1234567")";

std::string base()
{
    return kBase;
}
const std::string kBaseText = base();

const RecordingEventCase kRecordingEventCases[] = {
    {"plain", kBaseText.c_str(), true, nullptr, nullptr},
    {"type256", kType256.c_str(), true, nullptr, nullptr},
    {"type128", kType128.c_str(), true, nullptr, nullptr},
    {"typeEmpty", kTypeEmpty.c_str(), true, nullptr, nullptr},
    {"typeWord", kTypeX.c_str(), false, "[XML] Invalid request event type for recording", nullptr},
    {"noStream", R"(id="5" first_frame_time="1000" last_frame_time="1004")", false,
     "[XML] Invalid stream id for recording", nullptr},
    {"noId", R"(stream_id="2" first_frame_time="1000" last_frame_time="1004")", false, nullptr, nullptr},
    {"noFirst", R"(id="5" stream_id="2" last_frame_time="1004")", false,
     "[XML] Invalid request first frame time begin for recording", nullptr},
    {"emptyFirst", R"(id="5" stream_id="2" first_frame_time="" last_frame_time="1004")", false,
     "[XML] Invalid request first frame time begin for recording", nullptr},
    {"wordLast", R"(id="5" stream_id="2" first_frame_time="1" last_frame_time="x")", false,
     "[XML] Invalid request last frame time end for recording", nullptr},
    {"originEmpty", kOriginEmpty.c_str(), false, "[XML] Invalid origin stream id for recording", nullptr},
    {"originAndOverview", kOrigin9.c_str(), true, nullptr, nullptr},
    {"overviewWord", kOverviewBad.c_str(), false, nullptr, nullptr},
    {"providerHikvision", kHik.c_str(), true, nullptr, nullptr},
    {"providerCapital", kHikCapital.c_str(), true, nullptr, nullptr},
    {"temperatureCelsius", kTempC.c_str(), true, nullptr, nullptr},
    {"temperatureFahrenheit", kTempF.c_str(), true, nullptr, nullptr},
    {"temperatureEmpty", kTempEmpty.c_str(), true, nullptr, nullptr},
    {"flags", kAbnormalTRUE.c_str(), true, nullptr, nullptr},
    {"texts", kTexts.c_str(), true, nullptr, nullptr},
    {"subtypeSigned", kSubtype.c_str(), true, nullptr, nullptr},
    {"seconds64", kBigSeconds.c_str(), true, nullptr, nullptr},
    {"plateWithEmptyData", kPlateEmptyData.c_str(), true, nullptr, nullptr},
    {"emptyData", kEmptyData.c_str(), true, nullptr, nullptr},
};

std::vector<RecordingEventCase> recordingEventCases()
{
    // The expected texts, next to their cases above by index.
    static const std::vector<std::string> expected = {
        eventWith("").toStdString(),
        eventWith("").toStdString(),
        eventWith("").replace("type=2", "type=128").toStdString(),
        eventWith("").toStdString(),
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        eventWith("").replace("origin=0 overview=2", "origin=9 overview=4").toStdString(),
        "",
        eventWith("").replace("provider=0", "provider=109").toStdString(),
        eventWith("").toStdString(),
        eventWith("").replace("temp=0/0", "temp=37.5/1").toStdString(),
        eventWith("").replace("temp=0/0", "temp=98/2").toStdString(),
        eventWith("").toStdString(),
        eventWith("").replace("abnormal=null mask=null", "abnormal=0 mask=1").toStdString(),
        eventWith("")
            .replace("data=[] source=[]", "data=[d&x] source=[cam]")
            .replace("person=[]", QStringLiteral("person=[Zoé]"))
            .toStdString(),
        eventWith("").replace("subtype=0", "subtype=-3").toStdString(),
        eventWith("").replace("first=1000.25 last=1004.0", "first=5000000000.1 last=5000000001.123456").toStdString(),
        eventWith("")
            .replace("type=2", "type=128")
            .replace("data=[] source=[]", "data=[AB123CD] source=[camera]")
            .toStdString(),
        eventWith("").replace("source=[]", "source=[camera]").toStdString(),
    };
    std::vector<RecordingEventCase> out;
    size_t i = 0;
    for (const RecordingEventCase &c : kRecordingEventCases) {
        RecordingEventCase copy = c;
        copy.expected = expected.at(i++).c_str();
        out.push_back(copy);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(RecordingEventParser, RecordingEventParserCases, ::testing::ValuesIn(recordingEventCases()),
                         [](const ::testing::TestParamInfo<RecordingEventCase> &info) { return info.param.name; });

TEST(RecordingEventParser, EventIsInTheListAndCountedBeforeTheHandlerSeesIt)
{
    RecordingHandler handler;
    auto list = RecordingEventList::create();
    RecordingEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    parser.setRecordingEventList(list);
    std::vector<qsizetype> listSizes;
    handler.onCall = [&] { listSizes.push_back(list->size()); };
    QXmlStreamReader reader(QByteArray("<a><b><recording_event id=\"1\" stream_id=\"1\" first_frame_time=\"1\" "
                                       "last_frame_time=\"2\"/></b><recording_event id=\"2\" stream_id=\"1\" "
                                       "first_frame_time=\"1\" last_frame_time=\"2\"></recording_event></a>"));
    EXPECT_TRUE(parser.parse(&reader));
    EXPECT_EQ(listSizes, (std::vector<qsizetype>{1, 2}));
    EXPECT_EQ(handler.countsAtCall, (std::vector<int>{1, 2}));
}

TEST(RecordingEventParser, NestedEventAndEndTagOfARefusedElementDeliverNoNullEvent)
{
    QtMessageCapture log;
    RecordingHandler handler;
    RecordingEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    QXmlStreamReader reader(QByteArray("<a><recording_event id=\"1\" stream_id=\"1\" first_frame_time=\"1\" "
                                       "last_frame_time=\"2\"><recording_event id=\"2\" stream_id=\"1\" "
                                       "first_frame_time=\"1\" last_frame_time=\"2\"/></recording_event></a>"));
    EXPECT_TRUE(parser.parse(&reader));
    ASSERT_EQ(handler.recordingEvents.size(), 1);
    EXPECT_EQ(handler.recordingEvents[0]->getId(), 2u);
    EXPECT_FALSE(handler.calls.contains(QStringLiteral("rec null")));
}

TEST(RecordingEventParser, RefusedEventIsNeverDeliveredByALaterFeed)
{
    QtMessageCapture log;
    RecordingHandler handler;
    RecordingEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    QXmlStreamReader reader;
    reader.addData(
        QByteArray("<a><recording_event id=\"x\" stream_id=\"1\" first_frame_time=\"1\" last_frame_time=\"2\">"));
    EXPECT_FALSE(parser.parse(&reader));
    reader.addData(QByteArray("</recording_event><recording_event id=\"3\" stream_id=\"1\" first_frame_time=\"1\" "
                              "last_frame_time=\"2\"/></a>"));
    EXPECT_TRUE(parser.parse(&reader));
    ASSERT_EQ(handler.recordingEvents.size(), 1);
    EXPECT_EQ(handler.recordingEvents[0]->getId(), 3u);
}

TEST(RecordingEventParser, RefusedElementKeepsEarlierEventsAndReadsNothingAfter)
{
    QtMessageCapture log;
    RecordingHandler handler;
    RecordingEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    QXmlStreamReader reader(
        QByteArray("<a><recording_event id=\"1\" stream_id=\"1\" first_frame_time=\"1\" last_frame_time=\"2\"/>"
                   "<recording_event id=\"2\" first_frame_time=\"1\" last_frame_time=\"2\"/>"
                   "<recording_event id=\"3\" stream_id=\"1\" first_frame_time=\"1\" last_frame_time=\"2\"/></a>"));
    EXPECT_FALSE(parser.parse(&reader));
    ASSERT_EQ(handler.recordingEvents.size(), 1);
    EXPECT_EQ(handler.recordingEvents[0]->getId(), 1u);
}

TEST(RecordingEventParser, MalformedDocumentLogsAndFails)
{
    QtMessageCapture log;
    RecordingHandler handler;
    RecordingEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    QXmlStreamReader reader(QByteArray(
        "<a><recording_event id=\"1\" stream_id=\"1\" first_frame_time=\"1\" last_frame_time=\"2\"/><b></c></a>"));
    EXPECT_FALSE(parser.parse(&reader));
    EXPECT_EQ(handler.recordingEvents.size(), 1);
    bool logged = false;
    for (const auto &m : log.messages())
        logged |= m.second.startsWith(QStringLiteral("[XML] Recording event list parse error: "));
    EXPECT_TRUE(logged);
}

} // namespace
