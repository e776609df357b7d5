// Saved searches: the XML text written in full, its cases, escaping and a
// read-back with Qt's XML reader; the CSV list under fixed time zones; the
// records' own display texts in English and under a French catalogue.
#include "records/SearchEventHistory.h"
#include "records/CashTicket.h"
#include "records/RecordsTexts.h"

#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include "records/RecordsFixtures.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{

// A fixed zone and locale for the test, the process's own restored after.
class FixedZone : public ::testing::Test
{
protected:
    // Saves whether TZ was set apart from its value, because an unset variable and an empty one
    // are different things to restore. The default locale becomes French, which writes a decimal
    // comma, so an expected "36.5C" also shows that the output ignores the locale.
    void SetUp() override
    {
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_oldTz = qgetenv("TZ");
        m_oldLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        useZone("UTC0");
    }
    // Puts back the variable first and then calls tzset, so that the C library works with the
    // restored zone in the tests that follow.
    void TearDown() override
    {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
        QLocale::setDefault(m_oldLocale);
    }
    static void useZone(const char *tz)
    {
        // Changing TZ alone is not enough: the C library takes the new value over when tzset is
        // called.
        qputenv("TZ", tz);
        tzset();
    }

private:
    bool m_hadTz = false;
    QByteArray m_oldTz;
    QLocale m_oldLocale;
};

// Recording event of device 3 for the XML tests. The last frame time and the abnormal-temperature
// flag stay unset, so their attributes must come out empty.
QSharedPointer<RecordingEvent> plateEvent()
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(3);
    e->setId(44);
    e->setRemoteStreamId(12);
    e->setOriginStreamId(6);
    e->setFirstFrameTime(TkCore::Timeval(90, 5));
    e->setType(128);
    // Written out as the object_data attribute of the event.
    e->setLicensePlateNumbers(QStringLiteral("AB"));
    e->setSource(QStringLiteral("gate"));
    e->setTemperature(TkCore::Temperature(36.5f, TkCore::Temperature::UnitCelsius));
    // A Boolean has a third, unset state: this one is written as "false", a default-constructed
    // one as empty text.
    e->setFaceMask(TkCore::Boolean(false));
    return e;
}

// Cash ticket with two remote streams, written as the list "3,5". The 7 microseconds show the
// padding to six digits: 300,000007.
QSharedPointer<CashEvent> historyCash()
{
    QSharedPointer<CashTicket> t = CashTicket::create();
    t->setId(8);
    t->setTitle(QStringLiteral("T"));
    t->setTimeEvent(timeval{300, 7});
    t->setDeviceId(5);
    t->addRemoteStreamId(3);
    t->addRemoteStreamId(5);
    return t;
}

// Analytics item with its fields set directly; the half second in the start time is written as
// 100,500000.
QSharedPointer<AnalyticsItem> historyItem()
{
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->type = QStringLiteral("person");
    item->deviceId = 4;
    item->remoteStreamId = 13;
    item->startTime = TkCore::Timeval(100, 500000);
    item->endTime = TkCore::Timeval(200, 0);
    item->data = QStringLiteral("d");
    return item;
}

// Gives the text between the two tags. A missing opening tag yields "<missing>", which keeps an
// absent element apart from an empty one.
QString between(const QString &text, const QString &open, const QString &close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return QStringLiteral("<missing>");
    const qsizetype from = start + open.size();
    return text.mid(from, text.indexOf(close, from) - from);
}

using SearchHistoryXml = FixedZone;

// Compares the whole text, so order, indentation, line ends and empty elements are all fixed here.
// A change to the format has to change this text too.
TEST_F(SearchHistoryXml, SmallHistoryInFull)
{
    // Central European rules in POSIX form: one hour ahead of UTC in winter and two in summer.
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    h->setSearchMode(1);
    h->setArea("8001");
    h->setShapeFilter(QStringLiteral("car"));
    h->setShapeColorFilter(QStringLiteral("red"));
    // A local time, written unchanged as 03:04:05.
    h->setTimeBarBegin(QDateTime(QDate(2024, 7, 2), QTime(3, 4, 5)));
    // Midnight UTC in January is 01:00 in this zone, so the text must hold the converted local
    // time. The end of the time bar is left unset and gives an empty element.
    h->setCurrentTime(QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0), Qt::UTC));
    const QSharedPointer<MediaItemAtomicList> items = MediaItemAtomicList::create();
    items->addStream(RecordsTest::streamWithId(4));
    // The map image sits between streams 4 and 7 to show that the list "4;7" takes in streams
    // alone and leaves no gap for it.
    items->addMapImage(MapImage::create());
    items->addStream(RecordsTest::streamWithId(7));
    h->setMediaItems(items);
    const QSharedPointer<SearchEventList> results = SearchEvent::createList();
    results->append(SearchEvent::create(plateEvent()));
    results->append(SearchEvent::create(historyCash()));
    results->append(SearchEvent::create(historyItem()));
    // A wrapper around a null record writes no line: four results go in and three come out.
    results->append(SearchEvent::create(QSharedPointer<RecordingEvent>()));
    h->setSearchEvents(results);

    // Starts with a line break and has no XML declaration; the declaration is put in front by
    // whoever writes the file, as panelFile does below.
    const QString expected = QStringLiteral(
        "\r\n"
        "<search_event_history>\r\n"
        "  <search_mode>1</search_mode>\r\n"
        "  <search_area>8001</search_area>\r\n"
        "  <search_shape_filter>car</search_shape_filter>\r\n"
        "  <search_shape_color_filter>red</search_shape_color_filter>\r\n"
        "  <time_bar_begin>2024-07-02T03:04:05</time_bar_begin>\r\n"
        "  <time_bar_end></time_bar_end>\r\n"
        "  <current_time>2024-01-02T01:00:00</current_time>\r\n"
        "  <media_items>4;7</media_items>\r\n"
        "  <search_events>\r\n"
        "    <recording_event remote_id=\"44\" device_id=\"3\" remote_stream_id=\"12\" remote_origin_stream_id=\"6\" "
        "first_frame_time=\"90,000005\" last_frame_time=\"\" type_event=\"128\" object_data=\"AB\" source=\"gate\" "
        "temperature=\"36.5C\" temperature_abnormal=\"\" face_mask=\"false\" />\r\n"
        "    <cash_event cash_event_id=\"8\" title=\"T\" time_event=\"300,000007\" device_id=\"5\" "
        "list_remote_stream_id=\"3,5\" type_event=\"3\" />\r\n"
        "    <analytics_item event_type=\"person\" device_id=\"4\" remote_stream_id=\"13\" "
        "start_time=\"100,500000\" end_time=\"100,500000\" data=\"d\" />\r\n"
        "  </search_events>\r\n"
        "</search_event_history>\r\n");
    EXPECT_EQ(h->toXml(), expected);
}

// An empty list still writes its opening and closing tags, directly one after the other.
TEST_F(SearchHistoryXml, NoResultsWritesTheTwoListLinesTogether)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    EXPECT_TRUE(h->toXml().contains(QStringLiteral("  <search_events>\r\n  </search_events>\r\n")));
    // No media-item list: nothing between the tags.
    EXPECT_TRUE(h->toXml().contains(QStringLiteral("  <media_items></media_items>\r\n")));
}

TEST_F(SearchHistoryXml, AreaForms)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    // The default area has 1024 bits, and at four bits per hex digit that makes 256 zeros.
    EXPECT_EQ(h->getArea().bitCount(), 1024);
    EXPECT_EQ(between(h->toXml(), QStringLiteral("<search_area>"), QStringLiteral("</search_area>")),
              QString(256, QLatin1Char('0')));
    TkCore::Block8 sixteen(16);
    // Sets the two outer bits of 16: binary 1000000000000001 is hex 8001.
    sixteen.setBit(0, true);
    sixteen.setBit(15, true);
    // toHex hands over a C string that the caller must release with std::free. The area is read
    // again after the release, so setArea must not hold on to the buffer.
    char *hex = sixteen.toHex();
    h->setArea(hex);
    std::free(hex);
    // The length comes from the text: four digits give 16 bits in place of the earlier 1024.
    EXPECT_EQ(h->getArea().bitCount(), 16);
    EXPECT_EQ(between(h->toXml(), QStringLiteral("<search_area>"), QStringLiteral("</search_area>")),
              QStringLiteral("8001"));
    h->setArea("");
    EXPECT_TRUE(h->toXml().contains(QStringLiteral("  <search_area></search_area>\r\n")));
}

TEST_F(SearchHistoryXml, CashEventWithoutStreamsAndRecordingEventMeasures)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    QSharedPointer<CashDrawerOpen> open = CashDrawerOpen::create();
    // The XML writes the device id as an unsigned 32-bit number, so -1 becomes 4294967295.
    open->setDeviceId(-1);
    const QSharedPointer<RecordingEvent> e = plateEvent();
    e->setTemperatureAbnormal(TkCore::Boolean(true));
    // Puts the mask back to the unset state, which must give empty text and not "false".
    e->setFaceMask(TkCore::Boolean());
    e->setLastFrameTime(TkCore::Timeval(91, 0));
    // getSearchEvents gives the history's own list, so what is appended here shows up in toXml.
    h->getSearchEvents()->append(SearchEvent::create(QSharedPointer<CashEvent>(open)));
    h->getSearchEvents()->append(SearchEvent::create(e));
    const QString xml = h->toXml();
    EXPECT_TRUE(xml.contains(QStringLiteral("device_id=\"4294967295\" list_remote_stream_id=\"\" type_event=\"2\" />")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("last_frame_time=\"91,000000\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("temperature=\"36.5C\" temperature_abnormal=\"true\" face_mask=\"\" />")));
}

// What the panel writes: the declaration, then the text as UTF-8, no mark.
QByteArray panelFile(const SearchEventHistory &h)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + h.toXml().toUtf8();
}

// What a reader gets back from a file: an empty error means well formed, elements maps a tag name
// to its text, and results has the attributes of the result lines in file order.
struct ReadBack {
    QString error;
    QMap<QString, QString> elements;
    QList<QXmlStreamAttributes> results;
};

ReadBack readBack(const QByteArray &file)
{
    ReadBack out;
    QXmlStreamReader reader(file);
    // atEnd also becomes true on a parse error, so the loop ends in either case and hasError tells
    // them apart afterwards.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Copied into a string of its own, because the reader's name is just a view that the next
        // read may invalidate.
        const QString name = reader.name().toString();
        // Result lines carry their data in attributes. The two container elements are left out
        // below, since readElementText reports an error on an element that has children.
        if (name == QLatin1String("recording_event") || name == QLatin1String("cash_event") ||
            name == QLatin1String("analytics_item"))
            out.results.append(reader.attributes());
        else if (name != QLatin1String("search_event_history") && name != QLatin1String("search_events"))
            out.elements.insert(name, reader.readElementText());
    }
    if (reader.hasError())
        out.error = reader.errorString();
    return out;
}

TEST_F(SearchHistoryXml, PanelFileParsesWithEmptyNullDates)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    h->setShapeFilter(QStringLiteral("vélo"));
    h->getSearchEvents()->append(SearchEvent::create(plateEvent()));
    const QByteArray file = panelFile(*h);
    // No byte-order mark may stand before the declaration.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<search_event_history>"));
    const ReadBack back = readBack(file);
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    EXPECT_EQ(back.elements.value(QStringLiteral("search_shape_filter")), QStringLiteral("vélo"));
    // value() gives an empty string for an unknown key too, so the presence of the element has to
    // be checked first.
    ASSERT_TRUE(back.elements.contains(QStringLiteral("time_bar_end")));
    EXPECT_TRUE(back.elements.value(QStringLiteral("time_bar_end")).isEmpty());
    ASSERT_EQ(back.results.size(), 1);
    EXPECT_EQ(back.results[0].value(QStringLiteral("object_data")), QStringLiteral("AB"));
}

TEST_F(SearchHistoryXml, MarkupCharactersInTextsKeepTheFileWellFormed)
{
    const QString markup = QStringLiteral("a&b<c>\"d\" 'e'");
    // An XML reader turns a plain CR into LF, and line breaks and tabs in attributes into spaces.
    // These texts can come back unchanged only if such characters are written as character
    // references.
    const QString lines = QStringLiteral("one\ntwo\rthree\tfour");
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    h->setShapeFilter(markup);
    h->setShapeColorFilter(lines);
    const QSharedPointer<RecordingEvent> e = plateEvent();
    e->setData(markup + lines);
    // Looks like a closing tag, which must stay plain text inside the attribute.
    e->setSource(QStringLiteral("</source>"));
    const QSharedPointer<CashTicket> t = CashTicket::create();
    t->setTitle(lines);
    QSharedPointer<AnalyticsItem> item = historyItem();
    item->type = markup;
    h->getSearchEvents()->append(SearchEvent::create(e));
    h->getSearchEvents()->append(SearchEvent::create(QSharedPointer<CashEvent>(t)));
    h->getSearchEvents()->append(SearchEvent::create(item));

    const ReadBack back = readBack(panelFile(*h));
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    EXPECT_EQ(back.elements.value(QStringLiteral("search_shape_filter")), markup);
    EXPECT_EQ(back.elements.value(QStringLiteral("search_shape_color_filter")), lines);
    // Guards the three indexed checks below. Together they cover escaping in all three kinds of
    // result line.
    ASSERT_EQ(back.results.size(), 3);
    EXPECT_EQ(back.results[0].value(QStringLiteral("object_data")), markup + lines);
    EXPECT_EQ(back.results[0].value(QStringLiteral("source")), QStringLiteral("</source>"));
    EXPECT_EQ(back.results[1].value(QStringLiteral("title")), lines);
    EXPECT_EQ(back.results[2].value(QStringLiteral("event_type")), markup);
}

TEST_F(SearchHistoryXml, CharactersXmlCannotCarryAreDropped)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    QString bad = QStringLiteral("a");
    bad.append(QChar(0x01));
    // Half of a surrogate pair, followed by "b" and so without its partner; 0xDC00 further down is
    // a lone second half.
    bad.append(QChar(0xD800));
    bad.append(QStringLiteral("b"));
    bad.append(QChar(0xFFFF));
    bad.append(QChar(0xDC00));
    // A character made of a proper surrogate pair. It has to survive, so the filter must look at
    // pairs and not drop surrogates one by one.
    bad.append(QString::fromUcs4(U"\U0001F600"));
    h->setShapeFilter(bad);
    const QSharedPointer<RecordingEvent> e = plateEvent();
    e->setData(bad);
    h->getSearchEvents()->append(SearchEvent::create(e));
    const ReadBack back = readBack(panelFile(*h));
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    // Of the whole string "a", "b" and the paired character remain; the control character, U+FFFF
    // and both lone halves are gone.
    const QString kept = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(back.elements.value(QStringLiteral("search_shape_filter")), kept);
    ASSERT_EQ(back.results.size(), 1);
    EXPECT_EQ(back.results[0].value(QStringLiteral("object_data")), kept);
}

using SearchHistoryCsv = FixedZone;

// The header ends with a separator while the data rows do not: split at ';' it has ten cells, the
// last one empty, against nine in a row.
const QString kEnglishHeader = QStringLiteral("Remote id;Device id;Remote stream id;Remote origin stream id;"
                                              "Start date;End date;Type event;Data;Source;\r\n");

// Event for the CSV tests. The device id -1 is printed as 4294967295 and the type 0x40000 as
// 262144. Data, temperature and the abnormal flag share one cell, "AB36.5C,true,", which is quoted
// because of its commas.
QSharedPointer<RecordingEvent> csvEvent(uint32_t id, TkCore::Timeval first, TkCore::Timeval last)
{
    QSharedPointer<RecordingEvent> e = RecordingEvent::create(-1);
    e->setId(id);
    e->setRemoteStreamId(12);
    e->setOriginStreamId(6);
    e->setFirstFrameTime(first);
    e->setLastFrameTime(last);
    e->setType(0x40000);
    e->setData(QStringLiteral("AB"));
    e->setTemperature(TkCore::Temperature(36.5f, TkCore::Temperature::UnitCelsius));
    e->setTemperatureAbnormal(TkCore::Boolean(true));
    e->setSource(QStringLiteral("gate"));
    return e;
}

// Runs the given results through a fresh history, so nothing carries over between calls.
QString csvOf(const QList<QSharedPointer<SearchEvent>> &results)
{
    const QSharedPointer<SearchEventHistory> h = SearchEventHistory::create();
    h->getSearchEvents()->append(results);
    return h->toCsv();
}

// The cash and analytics results between the two events give no line. In the first event the
// frames lie 900 microseconds apart and the end date stays empty; in the second they lie 2000
// apart and it is written, though it prints the same second as the start.
TEST_F(SearchHistoryCsv, HeaderThenOneLinePerRecordingEvent)
{
    const QString csv = csvOf({
        SearchEvent::create(csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval(1700000000, 900))),
        SearchEvent::create(historyCash()),
        SearchEvent::create(historyItem()),
        SearchEvent::create(csvEvent(2, TkCore::Timeval(1700000000, 0), TkCore::Timeval(1700000000, 2000))),
    });
    EXPECT_EQ(csv,
              kEnglishHeader + QStringLiteral("1;4294967295;12;6;2023/11/14 22:13:20;;262144;\"AB36.5C,true,\";gate\r\n"
                                              "2;4294967295;12;6;2023/11/14 22:13:20;2023/11/14 22:13:20;262144;"
                                              "\"AB36.5C,true,\";gate\r\n"));
}

// 1690000000 is 04:26:40 UTC and prints as 06:26:40 in summer time. The end lies before the start
// here and is still written.
TEST_F(SearchHistoryCsv, DatesFollowTheZoneWithDaylightSaving)
{
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QString csv = csvOf({
        SearchEvent::create(csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval(1690000000, 0))),
    });
    // November is standard time (+1), July summer time (+2).
    EXPECT_TRUE(
        csv.endsWith(QStringLiteral(";2023/11/14 23:13:20;2023/07/22 06:26:40;262144;\"AB36.5C,true,\";gate\r\n")))
        << csv.toStdString();
}

// With nothing to list, the file still has its header.
TEST_F(SearchHistoryCsv, CashAndAnalyticsResultsGiveTheHeaderAlone)
{
    EXPECT_EQ(csvOf({SearchEvent::create(historyCash()), SearchEvent::create(historyItem())}), kEnglishHeader);
    EXPECT_EQ(csvOf({}), kEnglishHeader);
}

// A null time must not be printed as second 0 of the Unix clock, which would be a date in 1970.
TEST_F(SearchHistoryCsv, NullLastFrameTimeGivesAnEmptyEndDateNot1970)
{
    const QString csv = csvOf({SearchEvent::create(csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval()))});
    EXPECT_TRUE(
        csv.endsWith(QStringLiteral("1;4294967295;12;6;2023/11/14 22:13:20;;262144;\"AB36.5C,true,\";gate\r\n")))
        << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("1970")));
}

// The quotes in the data are doubled and the temperature follows inside the same quoted cell. The
// source is quoted for its ';' and its line break, which stays in the cell as it is.
TEST_F(SearchHistoryCsv, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted)
{
    const QSharedPointer<RecordingEvent> e = csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval());
    e->setData(QStringLiteral("say \"hi\""));
    e->setSource(QStringLiteral("door;1\r\nleft"));
    const QString csv = csvOf({SearchEvent::create(e)});
    EXPECT_TRUE(csv.endsWith(QStringLiteral(";262144;\"say \"\"hi\"\"36.5C,true,\";\"door;1\r\nleft\"\r\n")))
        << csv.toStdString();
}

// RFC 4180: a field holding a separator, a quote, CR or LF is quoted with its
// quotes doubled, so a reader that splits at ';' sees one cell; the server's
// data field included, and the formula guard inside the quotes. A reader that
// splits at commas takes those quotes as plain characters and begins a cell
// after each comma: peer text is guarded there too.
TEST_F(SearchHistoryCsv, FieldsWithCommasAreQuotedAndGuardedAsOneCell)
{
    // The tail is what must follow the type column. In the first row the '=' after the comma gets
    // an apostrophe in front. With empty data the cell starts with the temperature and needs none.
    // In the last row the quotes are doubled, and as neither the quote nor the x starts a formula,
    // no apostrophe is added.
    struct Case {
        const char *data;
        const char *source;
        const char *tail;
    };
    const Case cases[] = {
        {"x,=cmd|' /C calc'!A0", "gate", "\"x,'=cmd|' /C calc'!A036.5C,true,\";gate\r\n"},
        {"=cmd|' /C calc'!A0,", "a,b", "\"'=cmd|' /C calc'!A0,36.5C,true,\";\"a,b\"\r\n"},
        {"", "-1,=2", "\"36.5C,true,\";\"'-1,'=2\"\r\n"},
        {"q\"", "\",x", "\"q\"\"36.5C,true,\";\"\"\",x\"\r\n"},
    };
    for (const Case &c : cases) {
        const QSharedPointer<RecordingEvent> e = csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval());
        e->setData(QString::fromUtf8(c.data));
        e->setSource(QString::fromUtf8(c.source));
        const QString csv = csvOf({SearchEvent::create(e)});
        EXPECT_TRUE(csv.endsWith(QStringLiteral(";262144;") + QString::fromUtf8(c.tail))) << csv.toStdString();
    }
}

// An apostrophe goes before a leading '=', '+', '-', '@', tab or CR. The same characters further
// inside, as in "a=b" or "x+-@", stay as they are.
TEST_F(SearchHistoryCsv, FieldsThatStartLikeAFormulaAreKeptAsText)
{
    struct Case {
        const char *data;
        const char *source;
        const char *tail;
    };
    // The temperature follows the data directly, so "'+136.5C" is the data "+1" and then "36.5C".
    // In "\r=1" both characters are marked: the CR starts the cell, and the '=' starts the row
    // that the CR opens.
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "gate", ";\"'=HYPERLINK(\"\"x\"\")36.5C,true,\";gate\r\n"},
        {"+1", "@SUM(A1)", ";\"'+136.5C,true,\";'@SUM(A1)\r\n"},
        {"-2", "=1;2", ";\"'-236.5C,true,\";\"'=1;2\"\r\n"},
        {"@x", "-", ";\"'@x36.5C,true,\";'-\r\n"},
        {"a=b", "x+-@", ";\"a=b36.5C,true,\";x+-@\r\n"},
        {"\tx", "\t=1", ";\"'\tx36.5C,true,\";'\t=1\r\n"},
        // A line break inside peer text begins a row for a reader that splits at commas.
        {"\rx", "\r=1", ";\"'\rx36.5C,true,\";\"'\r'=1\"\r\n"},
    };
    for (const Case &c : cases) {
        const QSharedPointer<RecordingEvent> e = csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval());
        e->setData(QString::fromUtf8(c.data));
        e->setSource(QString::fromUtf8(c.source));
        const QString csv = csvOf({SearchEvent::create(e)});
        EXPECT_TRUE(csv.endsWith(QStringLiteral(";262144") + QString::fromUtf8(c.tail))) << csv.toStdString();
    }
}

namespace
{

// The rows Python's csv module reads from text when it splits at delimiter:
// the reader of a spreadsheet whose list separator is that character.
QJsonArray pythonCsvRows(const QString &text, char delimiter)
{
    QProcess python;
    // newline='' keeps Python from changing the line breaks before the csv module sees them. The
    // delimiter goes in as an argument, and the rows come back as a JSON array of string arrays.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, io, json, sys\n"
                                 "text = sys.stdin.buffer.read().decode('utf-8')\n"
                                 "rows = csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[1])\n"
                                 "sys.stdout.write(json.dumps(list(rows)))\n"),
                  QString(QLatin1Char(delimiter))});
    // Gives an empty result without a message of its own; the caller's check for two rows then
    // fails the test.
    if (!python.waitForStarted())
        return {};
    python.write(text.toUtf8());
    // The script reads its input to the end, so without closing the channel it would wait until
    // the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 csv reader: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// As a reader that trims the spaces before a cell sees it.
bool cellStartsLikeAFormula(const QString &cell)
{
    qsizetype i = 0;
    while (i < cell.size() && cell[i] == QLatin1Char(' '))
        ++i;
    return i < cell.size() && QStringLiteral("=+-@\t\r").contains(cell[i]);
}

} // namespace

// Whether a spreadsheet splits the line at ';' (honouring the quotes) or at
// ',' (reading the quotes as plain characters mid-cell), no cell it makes of
// peer text starts like a formula; the ';' reader still gets the text whole.
TEST_F(SearchHistoryCsv, NoCellStartsLikeAFormulaWhetherSplitAtSemicolonsOrCommas)
{
    // dataCell and sourceCell are what the ';' reader must get, apostrophes included and with the
    // quoting undone.
    struct Case {
        const char *data;
        const char *source;
        float temperature;
        const char *dataCell;
        const char *sourceCell;
    };
    // A cell can begin at the start of the text or after a comma, a semicolon or a line break, so
    // "a;+1,-2,@3" gets three apostrophes. The data and temperature are guarded as one text: after
    // "x," the value -5C would begin a cell and becomes "'-5C".
    const Case cases[] = {
        {"x,=cmd|' /C calc'!A0,", "gate", 36.5f, "x,'=cmd|' /C calc'!A0,36.5C,true,", "gate"},
        {"a;+1,-2,@3", "b,\t=1;=2", 36.5f,
         "a;'+1,'-2,'@3"
         "36.5C,true,",
         "b,'\t=1;'=2"},
        // A quote just after a comma would open a quoted cell for the comma reader.
        {"a,\"=1\"", ",\"\"=2", 36.5f, "a,'\"=1\"36.5C,true,", ",'\"\"=2"},
        // A line break inside the quotes begins a row for the comma reader.
        {"a\n=1\r\n+2", "-", 36.5f,
         "a\n'=1\r\n'+2"
         "36.5C,true,",
         "'-"},
        // The temperature follows the data's last comma.
        {"x,", ";\r@", -5.0f, "x,'-5C,true,", ";'\r'@"},
        // A reader that trims spaces opens the formula behind them: the mark goes before the spaces.
        {"x, =1+1", " =1+1", 36.5f,
         "x,' =1+1"
         "36.5C,true,",
         "' =1+1"},
        {"a;  +1\n -2", "  @3, \t=4,  x", 36.5f,
         "a;'  +1\n' -2"
         "36.5C,true,",
         "'  @3,' \t=4,  x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        const QSharedPointer<RecordingEvent> e = csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval());
        e->setData(QString::fromUtf8(c.data));
        e->setSource(QString::fromUtf8(c.source));
        e->setTemperature(TkCore::Temperature(c.temperature, TkCore::Temperature::UnitCelsius));
        const QString csv = csvOf({SearchEvent::create(e)});
        const QJsonArray bySemicolon = pythonCsvRows(csv, ';');
        // Header and one line: the breaks inside quoted cells must not add rows for the ';'
        // reader.
        ASSERT_EQ(bySemicolon.size(), 2) << csv.toStdString();
        const QJsonArray line = bySemicolon.at(1).toArray();
        // Nine cells, with the data at index 7 and the source at index 8.
        ASSERT_EQ(line.size(), 9) << csv.toStdString();
        EXPECT_EQ(line.at(7).toString(), QString::fromUtf8(c.dataCell));
        EXPECT_EQ(line.at(8).toString(), QString::fromUtf8(c.sourceCell));
        for (const char delimiter : {';', ','}) {
            const QJsonArray rows = pythonCsvRows(csv, delimiter);
            // The comma reader may find more than two rows, since it breaks inside the quoted
            // text. The check also keeps the loop below from passing on an empty result.
            EXPECT_GE(rows.size(), 2) << delimiter;
            for (const QJsonValue &row : rows)
                for (const QJsonValue &cell : row.toArray())
                    EXPECT_FALSE(cellStartsLikeAFormula(cell.toString()))
                        << "split at " << delimiter << ": " << cell.toString().toStdString();
        }
    }
}

// Runs without a translator, so the source texts themselves come back. Index 9 is the first one
// past the columns and gives "Unknown".
TEST(RecordsTexts, EnglishTexts)
{
    const char *titles[] = {"Remote id",  "Device id", "Remote stream id", "Remote origin stream id",
                            "Start date", "End date",  "Type event",       "Data",
                            "Source"};
    for (unsigned i = 0; i < RecordsTexts::SearchEventColumnCount; ++i)
        EXPECT_EQ(RecordsTexts::searchEventColumnTitle(i), QString::fromLatin1(titles[i]));
    EXPECT_EQ(RecordsTexts::searchEventColumnTitle(9), QStringLiteral("Unknown"));
    EXPECT_EQ(RecordsTexts::dateTimeFormat(), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

// Adds the French texts to the fixed zone. The catalogue's path comes from the build through a
// macro, and without that macro the tests are skipped.
class FrenchCatalogue : public FixedZone
{
protected:
    void SetUp() override
    {
#ifndef TV_RECORDS_FR_QM
        GTEST_SKIP() << "Qt's LinguistTools not found in this configuration: the French catalogue is not built";
#else
        // Runs before the two assertions, so the old zone and locale are already saved if loading
        // fails and TearDown has to restore them.
        FixedZone::SetUp();
        ASSERT_TRUE(m_translator.load(QStringLiteral(TV_RECORDS_FR_QM)));
        ASSERT_TRUE(QCoreApplication::installTranslator(&m_translator));
#endif
    }
    void TearDown() override
    {
#ifdef TV_RECORDS_FR_QM
        // TearDown also runs after a skip. Without the macro nothing was saved, and restoring
        // would remove a TZ that the process did have, hence the condition around both lines.
        QCoreApplication::removeTranslator(&m_translator);
        FixedZone::TearDown();
#endif
    }

    // Has to live as long as it is installed in the application, which is why it belongs to the
    // fixture.
    QTranslator m_translator;
};

TEST_F(FrenchCatalogue, TextsAreTranslated)
{
    EXPECT_EQ(RecordsTexts::searchEventColumnTitle(4), QStringLiteral("Date de début"));
    // The fallback for an index outside the columns is translated as well.
    EXPECT_EQ(RecordsTexts::searchEventColumnTitle(42), QStringLiteral("Inconnu"));
    // The h in quotes is a literal letter in a Qt date pattern, so a time prints as 22h13:20.
    EXPECT_EQ(RecordsTexts::dateTimeFormat(), QStringLiteral("dd/MM/yyyy hh'h'mm:ss"));
}

// The column titles and the date pattern come from the catalogue, while the values keep their
// form. The translated source title holds a ';', so it must be quoted in the header just like a
// data cell. The end lies 60 seconds after the start and prints as 22h14:20.
TEST_F(FrenchCatalogue, CsvUsesTheTranslatedTitlesAndPattern)
{
    const QString csv =
        csvOf({SearchEvent::create(csvEvent(1, TkCore::Timeval(1700000000, 0), TkCore::Timeval(1700000060, 0)))});
    EXPECT_EQ(csv, QStringLiteral(
                       "Identifiant distant;Identifiant du périphérique;Identifiant du flux distant;"
                       "Identifiant du flux d'origine;Date de début;Date de fin;Type d'événement;Données;"
                       "\"Source; origine\";\r\n"
                       "1;4294967295;12;6;14/11/2023 22h13:20;14/11/2023 22h14:20;262144;\"AB36.5C,true,\";gate\r\n"));
}

} // namespace
