#include "ParserFixtures.h"
#include "RecordsFixtures.h"

#include "records/CashEventListParser.h"
#include "records/DataFrameParser.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

namespace
{

using ParserTest::RecordingHandler;

int criticalCount(const QtMessageCapture &log)
{
    int n = 0;
    for (const auto &m : log.messages())
        n += m.first == QtCriticalMsg ? 1 : 0;
    return n;
}

struct CashCase {
    const char *name;
    const char *element; // one whole cash_event element
    bool accepted;
    const char *expected; // a fragment of the event's text
};

const CashCase kCashCases[] = {
    {"typeZero", R"(<cash_event type_event="0" id="1"/>)", false, nullptr},
    {"typeEleven", R"(<cash_event type_event="11" id="1"/>)", false, nullptr},
    {"typeWord", R"(<cash_event type_event="ticket" id="1"/>)", false, nullptr},
    {"typeMissing", R"(<cash_event id="1"/>)", false, nullptr},
    {"emptyEvent", R"(<cash_event type_event="2" id="8" stream_id="3"/>)", true,
     "cash type=2 id=8 dev=7 streams=3 title=[] time=0.0 seller=0/"},
    {"noStream", R"(<cash_event type_event="2" id="1"/>)", true, "streams=0 "},
    {"oneStream", R"(<cash_event type_event="2" id="1" stream_id="4"/>)", true, "streams=4 "},
    {"emptyPart", R"(<cash_event type_event="2" id="1" stream_id="4,,5"/>)", true, "streams=4,0,5 "},
    {"trailingComma", R"(<cash_event type_event="2" id="1" stream_id="4,"/>)", true, "streams=4,0 "},
    {"timeSeconds", R"(<cash_event type_event="2"><time_event>100</time_event></cash_event>)", true, "time=100.0 "},
    {"timeMicros", R"(<cash_event type_event="2"><time_event>100,250</time_event></cash_event>)", true,
     "time=100.250 "},
    {"timeWords", R"(<cash_event type_event="2"><time_event>a,b</time_event></cash_event>)", true, "time=0.0 "},
    {"time64", R"(<cash_event type_event="2"><time_event>5000000000,1</time_event></cash_event>)", true,
     "time=5000000000.1 "},
    {"sellerWideOnDrawer", R"(<cash_event type_event="2"><seller id="4294967297">Ann</seller></cash_event>)", true,
     "seller=4294967297/Ann"},
    {"sellerNarrowOnTicket", R"(<cash_event type_event="3"><seller id="4294967297">Ann</seller></cash_event>)", true,
     "seller=1/Ann"},
    {"buyerTooWide", R"(<cash_event type_event="9"><buyer id="3000000000">Bo</buyer></cash_event>)", true,
     "buyer=0/Bo"},
    {"buyerTicket", R"(<cash_event type_event="3"><buyer id="3000000000">Bo</buyer></cash_event>)", true, "buyer=0/Bo"},
    {"negativeProductCode",
     R"(<cash_event type_event="3"><ticket_line id="2"><product_code>-5</product_code></ticket_line></cash_event>)",
     true, "[line 2 code=0 "},
    {"amountAsText", R"(<cash_event type_event="5"><amount>12,50</amount><reason>r</reason></cash_event>)", true,
     "amount=[12,50] reason=[r]"},
    {"cashFundComma", R"(<cash_event type_event="7"><cash_fund>12,50</cash_fund></cash_event>)", true, "fund=0 "},
    {"cashFundDot", R"(<cash_event type_event="7"><cash_fund>12.5</cash_fund></cash_event>)", true, "fund=12.5 "},
    {"lineInDrawerOpenDropped",
     R"(<cash_event type_event="2"><ticket_line id="1"><definition>x</definition></ticket_line></cash_event>)", true,
     "seller=0/"},
    {"lineCancelKeepsSecond",
     R"(<cash_event type_event="4"><ticket_line id="1"/><ticket_line id="2"><total_price>3</total_price></ticket_line></cash_event>)",
     true, "[line 2 code=0 def= q=0 up=0 d=0 tp=3]"},
    {"ticketKeepsBoth",
     R"(<cash_event type_event="3"><total_price>9</total_price><ticket_line id="1"><total_price>4</total_price></ticket_line><ticket_line id="2"/></cash_event>)",
     true, "tp=9 [line 1 code=0 def= q=0 up=0 d=0 tp=4][line 2 "},
    {"emptyTitle", R"(<cash_event type_event="2"><title></title></cash_event>)", true, "title=[]"},
    {"titleEntityAndCdata", R"(<cash_event type_event="2"><title>A &amp; <![CDATA[<B>]]> C</title></cash_event>)", true,
     "title=[A & <B> C]"},
    {"sellerChange",
     R"(<cash_event type_event="1"><new_seller id="5">N</new_seller><old_seller id="-6">O</old_seller></cash_event>)",
     true, "new=5/N old=-6/O"},
    {"payments",
     R"(<cash_event type_event="6"><ticket_payment id="3"><payment_method>card</payment_method><amount>2.5</amount></ticket_payment></cash_event>)",
     true, "[pay 3 card 2.5]"},
    {"orderDue", R"(<cash_event type_event="10"><amount_remaining_due>1.5</amount_remaining_due></cash_event>)", true,
     "due=1.5 "},
};

class CashEventParserCases : public ::testing::TestWithParam<CashCase>
{
};

TEST_P(CashEventParserCases, ElementGivesItsEventOrIsRefusedWithoutALine)
{
    const CashCase &c = GetParam();
    QtMessageCapture log;
    RecordingHandler handler;
    auto list = CashEventList::create();
    CashEventListParser parser(RecordsTest::deviceWithId(7));
    parser.setHandler(&handler);
    parser.setCashEventList(list);
    QXmlStreamReader reader(QByteArray("<list>") + c.element + "<cash_event type_event=\"2\" id=\"99\"/></list>");
    EXPECT_EQ(parser.parse(&reader), c.accepted);
    EXPECT_EQ(criticalCount(log), 0);
    if (!c.accepted) {
        // Nothing after the refused element is read.
        EXPECT_TRUE(handler.calls.isEmpty());
        return;
    }
    ASSERT_EQ(handler.calls.size(), 2);
    EXPECT_TRUE(handler.calls[0].contains(QString::fromUtf8(c.expected))) << handler.calls[0].toStdString();
    EXPECT_EQ(list->size(), 2);
}

INSTANTIATE_TEST_SUITE_P(CashEventParser, CashEventParserCases, ::testing::ValuesIn(kCashCases),
                         [](const ::testing::TestParamInfo<CashCase> &info) { return info.param.name; });

TEST(CashEventParser, EventIsInTheListAndCountedBeforeTheHandlerSeesIt)
{
    RecordingHandler handler;
    auto list = CashEventList::create();
    CashEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    parser.setCashEventList(list);
    std::vector<qsizetype> sizes;
    handler.onCall = [&] { sizes.push_back(list->size()); };
    QXmlStreamReader reader(QByteArray("<a><x><cash_event type_event=\"3\"/></x><cash_event type_event=\"1\"/></a>"));
    EXPECT_TRUE(parser.parse(&reader));
    EXPECT_EQ(sizes, (std::vector<qsizetype>{1, 2}));
    EXPECT_EQ(handler.countsAtCall, (std::vector<int>{1, 2}));
}

TEST(CashEventParser, MalformedAfterTwoEventsKeepsThemAndLogs)
{
    QtMessageCapture log;
    RecordingHandler handler;
    CashEventListParser parser(RecordsTest::deviceWithId(1));
    parser.setHandler(&handler);
    QXmlStreamReader reader(QByteArray(
        "<a><cash_event type_event=\"3\"/><cash_event type_event=\"2\"><title>t</title></cash_event><b></c>"));
    EXPECT_FALSE(parser.parse(&reader));
    EXPECT_EQ(handler.cashEvents.size(), 2);
    bool logged = false;
    for (const auto &m : log.messages())
        logged |= m.second.startsWith(QStringLiteral("[XML] Cash event list parse error: "));
    EXPECT_TRUE(logged);
}

TEST(CashEventParser, NoListAndNoHandlerParseWithoutDelivering)
{
    CashEventListParser parser(RecordsTest::deviceWithId(1));
    QXmlStreamReader reader(QByteArray("<a><cash_event type_event=\"3\"><title>x</title></cash_event></a>"));
    EXPECT_TRUE(parser.parse(&reader));
}

// Streamed searches lost an event whenever a piece of the answer ended inside it.
TEST(CashEventParser, EventCutByAFeedBoundaryIsContinuedNotDropped)
{
    const QByteArray document("<a><cash_event type_event=\"3\" id=\"4\"><title>A &amp; <![CDATA[B]]></title>"
                              "<ticket_line id=\"1\"><definition>soap</definition><total_price>2.5</total_price>"
                              "</ticket_line><ticket_payment id=\"9\"><amount>2.5</amount></ticket_payment>"
                              "</cash_event><cash_event type_event=\"2\" id=\"5\"/></a>");
    RecordingHandler whole;
    {
        CashEventListParser parser(RecordsTest::deviceWithId(1));
        parser.setHandler(&whole);
        QXmlStreamReader reader(document);
        ASSERT_TRUE(parser.parse(&reader));
    }
    ASSERT_EQ(whole.calls.size(), 2);
    for (qsizetype cut = 1; cut < document.size(); ++cut) {
        RecordingHandler split;
        CashEventListParser parser(RecordsTest::deviceWithId(1));
        parser.setHandler(&split);
        QXmlStreamReader reader;
        const auto results =
            ParserTest::feedPieces(parser, reader, document, ParserTest::splitAt(document.size(), cut));
        EXPECT_EQ(results, (std::vector<bool>{true, true})) << cut;
        EXPECT_EQ(split.calls, whole.calls) << "cut at " << cut;
    }
}

TEST(DataFrameParser, HandsEveryCashEventToTheCashParserInOrder)
{
    auto list = CashEventList::create();
    CashEventListParser cash(RecordsTest::deviceWithId(3));
    cash.setCashEventList(list);
    DataFrameParser frame;
    frame.setCashEventListParser(&cash);
    QXmlStreamReader reader(QByteArray("<frame><x><cash_event type_event=\"3\" id=\"1\"><title>t</title></cash_event>"
                                       "</x><cash_event type_event=\"5\" id=\"2\"/></frame>"));
    EXPECT_TRUE(frame.parse(&reader));
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->getId(), 1);
    EXPECT_EQ(list->at(0)->getTitle(), QStringLiteral("t"));
    EXPECT_EQ(list->at(1)->getId(), 2);
}

TEST(DataFrameParser, WithoutCashParserIsTrueAndReadsNothing)
{
    DataFrameParser frame;
    QXmlStreamReader reader(QByteArray("<frame><cash_event type_event=\"3\" id=\"1\"/></frame>"));
    EXPECT_TRUE(frame.parse(&reader));
}

TEST(DataFrameParser, EmptyFrameIsAnErrorAndRefusedEventFailsWithoutALine)
{
    {
        QtMessageCapture log;
        DataFrameParser frame;
        QXmlStreamReader reader(QByteArray(""));
        EXPECT_FALSE(frame.parse(&reader));
        ASSERT_EQ(criticalCount(log), 1);
        EXPECT_TRUE(log.messages()[0].second.startsWith(QStringLiteral("[XML] Data frame parse error: ")));
    }
    {
        QtMessageCapture log;
        auto list = CashEventList::create();
        CashEventListParser cash(RecordsTest::deviceWithId(3));
        cash.setCashEventList(list);
        DataFrameParser frame;
        frame.setCashEventListParser(&cash);
        QXmlStreamReader reader(QByteArray("<f><cash_event type_event=\"1\"/><cash_event type_event=\"0\"/>"
                                           "<cash_event type_event=\"1\"/></f>"));
        EXPECT_FALSE(frame.parse(&reader));
        EXPECT_EQ(criticalCount(log), 0);
        EXPECT_EQ(list->size(), 1);
    }
}

} // namespace
