/*
 * Feeds XML answers to write-only sinks in whole, cut or random pieces and checks that the same
 * records reach the handler each time. Small generators build the answers, makeSink() opens the
 * matching sink, and a RecordingHandler turns the callbacks into lines of text, so two runs
 * compare as plain string lists. A sink is initialized before its first write, its limits are set
 * before data arrives, and the handler has to outlive it. Other tests cover malformed, unfinished
 * and oversized answers, where records already delivered stay delivered, and the last ones drive
 * AnalyticsParser directly with a reader.
 */
#include "ParserFixtures.h"
#include "RecordsFixtures.h"

#include "devices/model/DeviceContext.h"
#include "records/AnalyticsParser.h"
#include "records/IncrementalImport.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using ParserTest::RecordingHandler;

// The device id 12 and channel 3 set here are the ones that appear as "dev=12 ch=3" in the
// expected analytics lines below.
QSharedPointer<NamedStreamDevice> analyticsStream()
{
    auto device = RecordsTest::deviceWithId(12);
    auto stream = NamedStreamDevice::create(device);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setChannelId(TkCore::String("3"));
    stream->setDeviceContext(context);
    return stream;
}

QByteArray recordingEventAnswer(int count)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
    // The %6 argument switches between two element forms. Normally it is "/" and the event closes
    // itself; for i = 0, 3, 6 and so on it closes the start tag, adds a child element and begins
    // the end tag, which the final ">" of the pattern completes. Both forms must yield exactly one
    // record.
    for (int i = 0; i < count; ++i)
        out +=
            QStringLiteral("  <recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,25\" "
                           "last_frame_time=\"%4\" type=\"%5\" origin_stream_id=\"1\" overview_stream_id=\"9\" "
                           "provider_type=\"axis\" licenseplate_numbers=\"AB&amp;%1\" person_name=\"Zoé\" "
                           "subtype=\"4\" data=\"d\" source=\"s\" temperature=\"36.6C\" temperature_abnormal=\"true\" "
                           "face_mask=\"false\"%6>\n")
                .arg(i + 1)
                .arg(i % 4)
                .arg(1600000000 + i)
                .arg(1600000010 + i)
                .arg(i % 2 ? 256 : 128)
                .arg(i % 3 ? QStringLiteral("/") : QStringLiteral("><inner a=\"1\"/></recording_event"))
                .toUtf8();
    out += "</recording_events>\n";
    return out;
}

// One progress element stands ahead of the items and one follows each item, so n items lead to 2n
// + 1 handler calls: three items give seven. Items with an even index have no endtime, the odd
// ones do.
QByteArray analyticsAnswer(int count)
{
    QByteArray out("<answer>\n<progress min=\"0\" max=\"100\" value=\"0\"/>\n");
    for (int i = 0; i < count; ++i) {
        out += QStringLiteral("<item type=\"car\" starttime=\"%1,250000\"%2 data=\"x &lt; %3\"/>\n")
                   .arg(1500000000 + i)
                   .arg(i % 2 ? QStringLiteral(" endtime=\"%1,1\"").arg(1500000005 + i) : QString())
                   .arg(i)
                   .toUtf8();
        out += QStringLiteral("<progress min=\"0\" max=\"100\" value=\"%1\"/>\n").arg(i).toUtf8();
    }
    out += "</answer>\n";
    return out;
}

// Events of every type in turn, the first of type firstType.
QByteArray cashAnswerFrom(int firstType, int count)
{
    QByteArray out("<cash_events>\n");
    for (int i = 0; i < count; ++i) {
        // Steps through the codes 1 to 10 and wraps around: starting from 8, the events get 8, 9,
        // 10 and then 1.
        const int type = (firstType - 1 + i) % 10 + 1;
        // Each event carries the full set of elements whatever its type, so the sink has to cope
        // with elements that do not belong to the type. Texts mix escaped characters with CDATA,
        // which a reader may hand over in several parts that must be joined: for id 3 the title
        // becomes "T & <3> end".
        out += QStringLiteral("<cash_event type_event=\"%1\" id=\"%2\" stream_id=\"1,2\">"
                              "<title>T &amp; <![CDATA[<%2>]]> end</title><time_event>%3,%4</time_event>"
                              "<seller id=\"%2\">S &amp; <![CDATA[x]]></seller><buyer id=\"7\">B</buyer>"
                              "<new_seller id=\"1\">N</new_seller><old_seller id=\"2\">O</old_seller>"
                              "<total_quantity>2</total_quantity><total_price>3.5</total_price>"
                              "<amount_remaining_due>1</amount_remaining_due><amount>12,50 &amp; <![CDATA[c]]></amount>"
                              "<reason>r</reason><cash_fund>4.25</cash_fund>"
                              "<ticket_line id=\"1\"><product_code>77</product_code><definition>soap &amp; "
                              "<![CDATA[water]]></definition><total_quantity>1</total_quantity>"
                              "<unit_price>2</unit_price><discount>0.5</discount><total_price>1.5</total_price>"
                              "</ticket_line><ticket_line id=\"2\"><definition>b</definition></ticket_line>"
                              "<ticket_payment id=\"3\"><payment_method>card &amp; <![CDATA[cash]]></payment_method>"
                              "<amount>3.5</amount></ticket_payment></cash_event>\n")
                   .arg(type)
                   .arg(i + 1)
                   .arg(1600000000 + i)
                   .arg(i * 7 % 1000000)
                   .toUtf8();
    }
    out += "</cash_events>\n";
    return out;
}

// SplitCase stores a plain function pointer that takes only a count, so each starting type needs
// its own small function.
QByteArray cashAnswer(int count)
{
    return cashAnswerFrom(1, count);
}

QByteArray cashAnswerFrom5(int count)
{
    return cashAnswerFrom(5, count);
}

QByteArray cashAnswerFrom8(int count)
{
    return cashAnswerFrom(8, count);
}

enum class SinkKind { RecordingEvents, Cash, Analytics };

// Only the analytics sink uses items and progress; the other two report to handler. The sink
// receives bare pointers, so whatever is passed has to stay alive for as long as the sink is
// written to.
std::unique_ptr<QIODevice> makeSink(SinkKind kind, RecordingHandler &handler, IAnalyticsItemHandler *items,
                                    IProgressHandler *progress)
{
    switch (kind) {
    case SinkKind::RecordingEvents: {
        auto sink = std::make_unique<IncrementalImportRecordingEventList>(RecordsTest::deviceWithId(4), &handler);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(sink->initialize());
        return sink;
    }
    case SinkKind::Cash: {
        auto sink = std::make_unique<IncrementalImportCashEventList>(RecordsTest::deviceWithId(4), &handler);
        EXPECT_TRUE(sink->initialize());
        return sink;
    }
    case SinkKind::Analytics:
    default: {
        auto sink = std::make_unique<IncrementalImportAnalytics>(analyticsStream(), items, progress);
        EXPECT_TRUE(sink->initialize());
        return sink;
    }
    }
}

QStringList runSink(SinkKind kind, const QByteArray &document, const std::vector<qsizetype> &pieces)
{
    // Declared before the sink, so it is destroyed after it and the sink's pointer stays valid to
    // the end.
    RecordingHandler handler;
    auto sink = makeSink(kind, handler, &handler, &handler);
    QStringList seen;
    handler.onCall = [&] { seen << QStringLiteral("call"); };
    const auto results = ParserTest::writePieces(*sink, document, pieces);
    // Each write must take its piece completely, also when the piece ends in the middle of a tag
    // or an entity. A short count or -1 is reported with the index of the write.
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], qint64(pieces[i])) << "write " << i;
    return handler.calls;
}

// One row of the split test. The expected count is in handler calls, not records, which matters
// for analytics because progress calls are included.
struct SplitCase {
    const char *name;
    SinkKind kind;
    QByteArray (*answer)(int);
    int count;
    int expectedCalls;
};

class SinkSplitFeeding : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SinkSplitFeeding, SameRecordsWhateverThePieces)
{
    const SplitCase &c = GetParam();
    const QByteArray document = c.answer(c.count);
    const QStringList whole = runSink(c.kind, document, {document.size()});
    // Pins the reference run first. Without it, a sink that reported nothing at all would match
    // itself in each comparison below.
    ASSERT_EQ(whole.size(), c.expectedCalls);
    // Tries each position inside the document as the cut, from after the first byte to before the
    // last. The document is parsed once per byte, so the cost grows with the square of its length
    // and the counts in kSplitCases have to stay small.
    for (qsizetype cut = 1; cut < document.size(); ++cut)
        ASSERT_EQ(runSink(c.kind, document, ParserTest::splitAt(document.size(), cut)), whole) << "cut at " << cut;
    EXPECT_EQ(runSink(c.kind, document, ParserTest::fixedPieces(document.size(), 65536)), whole);
    // The seed is printed on failure, so the failing division into pieces can be run again by
    // itself.
    for (unsigned seed = 1; seed <= 20; ++seed)
        EXPECT_EQ(runSink(c.kind, document, ParserTest::randomPieces(document.size(), seed, 97)), whole) << seed;
}

// The order of rows matters to the large-answer test, which takes the first row of each sink kind
// and skips the others. The analytics row expects three items plus four progress calls.
const SplitCase kSplitCases[] = {
    {"recordingEvents", SinkKind::RecordingEvents, recordingEventAnswer, 4, 4},
    // The ten cash event types over three documents: every cut of one document parses it whole again.
    {"cashEvents", SinkKind::Cash, cashAnswer, 4, 4},
    {"cashEventsFrom5", SinkKind::Cash, cashAnswerFrom5, 3, 3},
    {"cashEventsFrom8", SinkKind::Cash, cashAnswerFrom8, 3, 3},
    {"analytics", SinkKind::Analytics, analyticsAnswer, 3, 3 + 4},
};

// The row name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(IncrementalImport, SinkSplitFeeding, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

TEST(IncrementalImport, LargeAnswersInDownloaderPiecesMatchTheWholeAnswer)
{
    // One large answer per sink kind: 3000 cash events hold every type whatever the first one.
    std::vector<SinkKind> done;
    for (const SplitCase &c : kSplitCases) {
        // The three cash rows share one sink kind, so only the first of them runs here.
        if (std::find(done.begin(), done.end(), c.kind) != done.end())
            continue;
        done.push_back(c.kind);
        const QByteArray document = c.answer(3000);
        // The run with the whole answer in a single write is the reference; the runs in fixed and
        // random pieces must give the same list of calls.
        const QStringList whole = runSink(c.kind, document, {document.size()});
        EXPECT_EQ(runSink(c.kind, document, ParserTest::fixedPieces(document.size(), 65536)), whole) << c.name;
        EXPECT_EQ(runSink(c.kind, document, ParserTest::randomPieces(document.size(), 7, 70000)), whole) << c.name;
    }
}

TEST(IncrementalImport, EveryRecordKindIsWrittenOutWhole)
{
    const QByteArray cash = cashAnswer(10);
    const QStringList calls = runSink(SinkKind::Cash, cash, {cash.size()});
    ASSERT_EQ(calls.size(), 10);
    // The answer starts with type 1, so index i holds the event with type and id i + 1. Index 2 is
    // type 3 with id 3, which explains the 3 in the title and in the seller.
    EXPECT_TRUE(calls[2].contains(QStringLiteral("title=[T & <3> end]"))) << calls[2].toStdString();
    EXPECT_TRUE(calls[2].contains(QStringLiteral("seller=3/S & x"))) << calls[2].toStdString();
    EXPECT_TRUE(calls[2].contains(QStringLiteral("[line 1 code=77 def=soap & water q=1 up=2 d=0.5 tp=1.5]")));
    EXPECT_TRUE(calls[2].contains(QStringLiteral("[pay 3 card & cash 3.5]")));
    EXPECT_TRUE(calls[4].contains(QStringLiteral("amount=[12,50 & c]"))) << calls[4].toStdString();
    // The second ticket line has only a definition, so its product code must be 0 and not the 77
    // of the line before it.
    EXPECT_TRUE(calls[3].contains(QStringLiteral("[line 2 code=0 def=b")));
    const QByteArray events = recordingEventAnswer(2);
    const QStringList recs = runSink(SinkKind::RecordingEvents, events, {events.size()});
    ASSERT_EQ(recs.size(), 2);
    // The second event is built with i = 1: stream 1 % 4 = 1, first frame "1600000001,25" read as
    // 1600000001.25, last frame 1600000010 + 1, and type 256 reported as 2. The temperature
    // "36.6C" is split into its number and its unit, and dev=4 comes from the device given to the
    // sink.
    EXPECT_EQ(recs[1].toStdString(),
              std::string("rec id=2 dev=4 stream=1 origin=1 overview=9 provider=100 first=1600000001.25 "
                          "last=1600000011.0 type=2 data=[d] source=[s] subtype=4 temp=36.6/1 "
                          "abnormal=1 mask=0 person=[Zoé]"));
}

TEST(IncrementalImport, AnswerCutBeforeItsEndFailsNoWriteAndKeepsCompletedRecords)
{
    QtMessageCapture log;
    const QByteArray document = recordingEventAnswer(3);
    // Twenty bytes into the third event is just after its id=, so the data stops inside a start
    // tag. The sink cannot know whether more will follow, so this is no error: the write is
    // accepted, two records are out, finalize() succeeds and nothing is logged.
    const qsizetype cut = document.indexOf("<recording_event id=\"3\"") + 20;
    RecordingHandler handler;
    IncrementalImportRecordingEventList sink(RecordsTest::deviceWithId(4), &handler);
    ASSERT_TRUE(sink.initialize());
    EXPECT_EQ(sink.write(document.left(cut)), cut);
    EXPECT_EQ(handler.recordingEvents.size(), 2);
    EXPECT_TRUE(sink.finalize());
    EXPECT_TRUE(log.messages().empty());
}

TEST(IncrementalImport, AnswerWithoutRecordsCallsNothing)
{
    for (SinkKind kind : {SinkKind::RecordingEvents, SinkKind::Cash, SinkKind::Analytics}) {
        RecordingHandler handler;
        auto sink = makeSink(kind, handler, &handler, &handler);
        // Well-formed XML with none of the elements the sinks look for. It must be consumed
        // completely and without error, not refused as an unknown answer.
        const QByteArray document("<?xml version=\"1.0\"?><answer><other a=\"1\"/></answer>");
        EXPECT_EQ(sink->write(document), document.size());
        EXPECT_TRUE(handler.calls.isEmpty());
    }
}

TEST(IncrementalImport, MalformedAnswerFailsThatWriteAndEveryLaterOne)
{
    for (SinkKind kind : {SinkKind::RecordingEvents, SinkKind::Cash, SinkKind::Analytics}) {
        // Created anew for each sink kind, so the count of two messages at the end belongs to this
        // kind alone.
        QtMessageCapture log;
        RecordingHandler handler;
        auto sink = makeSink(kind, handler, &handler, &handler);
        // Cuts off the closing root tag, the last "</" in each answer. The document is then still
        // open, and the mismatched <x></y> that follows is read as content of the root.
        const QByteArray good =
            kind == SinkKind::RecordingEvents ? recordingEventAnswer(2).left(recordingEventAnswer(2).lastIndexOf("</"))
            : kind == SinkKind::Cash          ? cashAnswer(2).left(cashAnswer(2).lastIndexOf("</"))
                                              : analyticsAnswer(2).left(analyticsAnswer(2).lastIndexOf("</"));
        EXPECT_EQ(sink->write(good), good.size());
        const int before = int(handler.calls.size());
        EXPECT_GT(before, 0);
        EXPECT_EQ(sink->write(QByteArray("<x></y>")), -1);
        // This piece is well formed, but the error before it is final: the write fails as well,
        // logs the message a second time and delivers no further record.
        EXPECT_EQ(sink->write(QByteArray("<item/>")), -1);
        EXPECT_EQ(int(handler.calls.size()), before);
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Parser] Error to parse the content")), 2);
    }
}

// The setter belongs to the concrete sinks and not to QIODevice, hence the casts. They are
// unchecked, so kind must be the one the sink was made with; another kind is undefined behaviour.
void setSinkLimits(SinkKind kind, QIODevice &sink, const StreamedAnswerLimits &limits)
{
    switch (kind) {
    case SinkKind::RecordingEvents:
        static_cast<IncrementalImportRecordingEventList &>(sink).setLimits(limits);
        break;
    case SinkKind::Cash:
        static_cast<IncrementalImportCashEventList &>(sink).setLimits(limits);
        break;
    case SinkKind::Analytics:
        static_cast<IncrementalImportAnalytics &>(sink).setLimits(limits);
        break;
    }
}

// The same rule as in setSinkLimits() applies: the cast trusts kind, which has to match the sink's
// real class.
bool sinkIsPartial(SinkKind kind, const QIODevice &sink)
{
    switch (kind) {
    case SinkKind::RecordingEvents:
        return static_cast<const IncrementalImportRecordingEventList &>(sink).isPartial();
    case SinkKind::Cash:
        return static_cast<const IncrementalImportCashEventList &>(sink).isPartial();
    case SinkKind::Analytics:
    default:
        return static_cast<const IncrementalImportAnalytics &>(sink).isPartial();
    }
}

// Counts only the calls that deliver a record, by the first word of their text. Progress calls
// start differently and are left out, so the result can be compared with a limit on results. Each
// comparison adds 0 or 1.
int records(SinkKind kind, const RecordingHandler &handler)
{
    const QString prefix = kind == SinkKind::Analytics ? QStringLiteral("item ")
                           : kind == SinkKind::Cash    ? QStringLiteral("cash ")
                                                       : QStringLiteral("rec ");
    int count = 0;
    for (const QString &call : handler.calls)
        count += call.startsWith(prefix);
    return count;
}

TEST(StreamedAnswerCaps, DefaultsAre256MibAMillionResultsAndTheElementTextCap)
{
    const StreamedAnswerLimits limits = StreamedAnswerLimits::defaults();
    EXPECT_EQ(limits.maxBytes, 256LL * 1024 * 1024);
    EXPECT_EQ(limits.maxResults, 1000000);
    EXPECT_EQ(limits.maxPendingBytes, 64LL * 1024 * 1024);
}

TEST(StreamedAnswerCaps, PastTheResultCapTheAnswerStopsWithThePartialResultKept)
{
    for (const SplitCase &c : kSplitCases) {
        SCOPED_TRACE(c.name);
        QtMessageCapture log;
        RecordingHandler handler;
        auto sink = makeSink(c.kind, handler, &handler, &handler);
        // The two byte limits are set to 1 MiB, well above this answer, so only the limit of 3
        // results can stop it.
        setSinkLimits(c.kind, *sink, {1 << 20, 3, 1 << 20});
        const QByteArray document = c.answer(8);
        const auto results = ParserTest::writePieces(*sink, document, ParserTest::fixedPieces(document.size(), 200));
        EXPECT_EQ(results.back(), -1);
        // Eight records are offered and exactly three arrive; the fourth causes the stop. For
        // analytics this also shows that progress elements do not use up the limit, since they
        // would otherwise displace items.
        EXPECT_EQ(records(c.kind, handler), 3);
        EXPECT_TRUE(sinkIsPartial(c.kind, *sink));
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Parser] Answer holds more than 3 results: stopped, the "
                                                          "first ones kept as a partial result")),
                  1);
        EXPECT_EQ(sink->write(QByteArray("<x/>")), -1) << "nothing after the stop";
    }
}

TEST(StreamedAnswerCaps, PastTheByteCapTheAnswerStopsWithThePartialResultKept)
{
    for (const SplitCase &c : kSplitCases) {
        SCOPED_TRACE(c.name);
        QtMessageCapture log;
        RecordingHandler handler;
        auto sink = makeSink(c.kind, handler, &handler, &handler);
        const QByteArray document = c.answer(20);
        // Half of the answer's size, so the stop falls among the records: some have been
        // delivered, but not all 20.
        const qsizetype cap = document.size() / 2;
        setSinkLimits(c.kind, *sink, {cap, 1000000, 1 << 20});
        const auto results = ParserTest::writePieces(*sink, document, ParserTest::fixedPieces(document.size(), 100));
        qint64 accepted = 0;
        // A refused write returns -1, which must not be subtracted from the bytes taken.
        for (qint64 r : results)
            accepted += r > 0 ? r : 0;
        EXPECT_LE(accepted, cap);
        // The piece that would pass the limit is refused as a whole, so the accepted bytes stop
        // less than one piece short of it. With a limit of 1050 and pieces of 100, ten pieces or
        // 1000 bytes go in, which lies above 950.
        EXPECT_GT(accepted, cap - 100);
        EXPECT_GT(records(c.kind, handler), 0);
        EXPECT_LT(records(c.kind, handler), 20);
        EXPECT_TRUE(sinkIsPartial(c.kind, *sink));
        bool logged = false;
        // Only the start of the message is compared, so the wording after the byte count may
        // change freely.
        for (const auto &[type, text] : log.messages())
            logged |= type == QtCriticalMsg &&
                      text.startsWith(QStringLiteral("[Parser] Answer larger than %1 bytes").arg(cap));
        EXPECT_TRUE(logged);
    }
}

TEST(StreamedAnswerCaps, UnterminatedTagOrAttributeStopsAtThePendingCap)
{
    // One whole event, then an event whose attribute value or tag name never ends.
    QByteArray whole = recordingEventAnswer(1);
    // Removes the closing root tag so that another event can follow the complete one.
    whole.truncate(whole.lastIndexOf("</recording_events>"));
    struct Case {
        const char *name;
        QByteArray start;
        char fill;
    } cases[] = {
        {"attribute", whole + "<recording_event id=\"", '7'},
        {"tag", whole + "<recording_event id=\"2\"", ' '},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QtMessageCapture log;
        RecordingHandler handler;
        IncrementalImportRecordingEventList sink(RecordsTest::deviceWithId(4), &handler);
        ASSERT_TRUE(sink.initialize());
        sink.setLimits({1 << 30, 1000000, 4096});
        ASSERT_EQ(sink.write(c.start), c.start.size());
        const QByteArray piece(512, c.fill);
        int accepted = 0;
        // The bound of 100 pieces, 51200 bytes, ends the loop even if the limit never takes
        // effect; the checks below then fail instead of the test hanging.
        while (accepted < 100 && sink.write(piece) == piece.size())
            ++accepted;
        // With 512-byte pieces the limit of 4096 is reached after eight. Seven or eight accepted
        // pieces both pass, which leaves room for the few bytes of the open tag already sent with
        // the start.
        EXPECT_LE(accepted * 512, 4096);
        EXPECT_GE(accepted * 512, 4096 - 512);
        // The complete event ahead of the endless one was delivered and is kept, which is also the
        // "1 results" in the message.
        EXPECT_EQ(handler.recordingEvents.size(), 1);
        EXPECT_TRUE(sink.isPartial());
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Parser] Unterminated tag or attribute longer than 4096 "
                                                          "bytes: stopped, 1 results kept as a partial result")),
                  1);
    }
}

TEST(IncrementalImport, ReadFailsAndInitializeFinalizeSucceed)
{
    RecordingHandler handler;
    for (SinkKind kind : {SinkKind::RecordingEvents, SinkKind::Cash, SinkKind::Analytics}) {
        auto sink = makeSink(kind, handler, &handler, &handler);
        char buffer[8];
        EXPECT_TRUE(sink->isWritable());
        EXPECT_EQ(sink->read(buffer, sizeof buffer), -1);
    }
    // Handlers may be null, so the sinks have to test each one before calling it. Opening and
    // closing must work without them as well.
    IncrementalImportAnalytics a(analyticsStream(), nullptr, nullptr);
    IncrementalImportCashEventList c(RecordsTest::deviceWithId(1), nullptr);
    IncrementalImportRecordingEventList r(RecordsTest::deviceWithId(1), nullptr);
    EXPECT_TRUE(a.initialize() && a.finalize());
    EXPECT_TRUE(c.initialize() && c.finalize());
    EXPECT_TRUE(r.initialize() && r.finalize());
    // Null handlers of either kind skip their calls.
    const QByteArray answer = analyticsAnswer(2);
    EXPECT_EQ(a.write(answer), answer.size());
    RecordingHandler onlyItems;
    IncrementalImportAnalytics b(analyticsStream(), &onlyItems, nullptr);
    b.initialize();
    EXPECT_EQ(b.write(answer), answer.size());
    // The answer holds two items and three progress elements. With only the item handler set, the
    // two items must arrive and the progress is skipped without disturbing them.
    EXPECT_EQ(onlyItems.calls.size(), 2);
}

TEST(AnalyticsParser, ItemsProgressAndTimesAsTheServerSentThem)
{
    RecordingHandler handler;
    // The handler serves more than one interface, so the qualified name makes clear whose counter
    // is meant. It is reset first because the test expects 0 at the end.
    handler.IAnalyticsItemHandler::resetCount();
    AnalyticsParser parser(analyticsStream());
    parser.setAnalyticsItemHandler(&handler);
    parser.setProgressHandler(&handler);
    // Covers the odd values: a progress value that is no number becomes 0, an item nested in
    // another element is still found, a missing or empty endtime takes the start time, and an
    // unreadable start leaves both times null while the item is still reported.
    QXmlStreamReader reader(QByteArray(
        "<r><progress min=\"0\" max=\"100\" value=\"x\"/><a><item type=\"t\" starttime=\"1500000000,250000\"/></a>"
        "<item starttime=\"1500000000,250000\" endtime=\"\"/><item starttime=\"1,2\" endtime=\"3,4\"/>"
        "<item starttime=\"bad\"/></r>"));
    EXPECT_TRUE(parser.parse(&reader));
    EXPECT_EQ(
        handler.calls,
        (QStringList{QStringLiteral("progress 0 100 0"),
                     QStringLiteral("item dev=12 ch=3 type=[t] start=1500000000.250000 end=1500000000.250000 data=[]"),
                     QStringLiteral("item dev=12 ch=3 type=[] start=1500000000.250000 end=1500000000.250000 data=[]"),
                     QStringLiteral("item dev=12 ch=3 type=[] start=1.2 end=3.4 data=[]"),
                     QStringLiteral("item dev=12 ch=3 type=[] start=null end=null data=[]")}));
    // Four items were delivered, yet this counter stays at 0, so it cannot be used to find out how
    // many items arrived.
    EXPECT_EQ(handler.IAnalyticsItemHandler::getCount(), 0);
}

TEST(AnalyticsParser, ProgressAloneIsTrue)
{
    RecordingHandler handler;
    AnalyticsParser parser(analyticsStream());
    parser.setProgressHandler(&handler);
    QXmlStreamReader reader(QByteArray("<r><progress min=\"1\" max=\"2\" value=\"2\"/></r>"));
    // The result tells that the answer was parsed, not that items were found: there is none here,
    // and no item handler is set.
    EXPECT_TRUE(parser.parse(&reader));
    EXPECT_EQ(handler.calls, QStringList{QStringLiteral("progress 1 2 2")});
}

} // namespace
