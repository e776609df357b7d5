// The cash-register detail texts, the saved search and the exported list,
// the filter choices and the play-state interval of the panel's player.

#include "SearchBench.h"
#include "app/paths/ProgramDeviceList.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/CashTicket.h"
#include "records/SearchEventHistory.h"
#include "records/SearchEventHistoryParser.h"
#include "support/QtMessageCapture.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace SearchTest;

namespace
{

constexpr qint64 kAt = 1615125909; // 03/07/2021 14:05:09 UTC
// The separator in the cash texts: 53 dashes and a line feed.
const QString kRule = QString(53, QLatin1Char('-')) + QLatin1Char('\n');

// Local time in UTC, the default locale and the device list put back.
class CashTexts : public ::testing::Test
{
protected:
    // Sets up device 7 with streams 21 and 22, which the events made by stamp() refer to. The
    // texts show local time, so the time zone is fixed to UTC; whether TZ was set at all is kept
    // apart from its value, because unset and empty are not the same.
    void SetUp() override
    {
        hadTz = qEnvironmentVariableIsSet("TZ");
        savedTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        // The C library picks up the changed TZ only after this call.
        tzset();
        auto device = NamedDevice::create();
        device->setId(7);
        device->setName(QStringLiteral("Till"));
        // A name holding a placeholder shows whether names are pasted in as they are: a text built
        // by chained QString::arg() calls could replace the "%0" or trip over it.
        for (const auto &[id, name] : {std::pair{21u, "Door"}, std::pair{22u, "%0"}}) {
            auto stream = NamedStreamDevice::create(device);
            stream->setId(id);
            stream->setName(QString::fromLatin1(name));
            device->addStream(stream);
        }
        auto devices = NamedDeviceList::create();
        devices->append(device);
        setNamedDeviceList(devices);
        configured = device;
    }
    void TearDown() override
    {
        // A device and its streams point at each other.
        configured->clearStreams();
        // The ticket test switches the default locale to German, which would otherwise carry over
        // into later tests of the same process.
        QLocale::setDefault(QLocale::c());
        if (hadTz)
            qputenv("TZ", savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Gives an event of whatever cash type the same id, title, device and time, so the expected
    // texts differ only in what belongs to the type. The title holds markup that must come out
    // unescaped, and the 999 microseconds must not show in the date.
    template <class T> static QSharedPointer<T> stamp(QSharedPointer<T> event, QList<int> streams = {})
    {
        event->setId(3);
        event->setTitle(QStringLiteral("Title <b>&"));
        event->setDeviceId(7);
        event->setTimeEvent(timeval{time_t(kAt), 999});
        for (int id : streams)
            event->addRemoteStreamId(id);
        return event;
    }
    // The total is passed in rather than worked out. For the Soap line the numbers agree: 1.2 * 2
    // = 2.4, less 10 percent is 2.16.
    static QSharedPointer<CashTicketLine> line(const char *name, double unit, double quantity, double discount,
                                               double total)
    {
        auto l = CashTicketLine::create();
        l->setDefinition(QString::fromUtf8(name));
        l->setUnitPrice(unit);
        l->setQuantity(quantity);
        l->setDiscount(discount);
        l->setTotalPrice(total);
        return l;
    }
    static QSharedPointer<CashPayment> payment(const char *method, double amount)
    {
        auto p = CashPayment::create();
        p->setPaymentMethod(QString::fromUtf8(method));
        p->setAmount(amount);
        return p;
    }

    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDevice> configured;
    bool hadTz = false;
    QByteArray savedTz;
};

// Covers the two forms of the streams block. One known stream gives a single "Stream:" line,
// several give a "Streams:" heading with one indented line each.
TEST_F(CashTexts, SellerChangeAndDrawerOpenShowTheBareDateAndTheStreamsBlock)
{
    auto change = stamp(CashSellerChange::create(), {21});
    change->setOldSellerName(QStringLiteral("A%1"));
    change->setOldSellerId(42);
    change->setNewSellerName(QStringLiteral("Bob"));
    // Seller ids are printed as unsigned 64-bit numbers, so -1 appears as 2^64 - 1. Buyer ids
    // behave differently, see the ticket test.
    change->setNewSellerId(-1);
    EXPECT_EQ(QSearchPanelViewController::cashEventText(change), "Title <b>&\n" + kRule +
                                                                     "Former seller: A%1 (#42)\n"
                                                                     "New seller: Bob (#18446744073709551615)\n"
                                                                     "Stream: Door from Till\n"
                                                                     "03/07/2021 14:05:09\n");

    // Stream 99 is not configured and is left out without a gap. The two that remain keep the
    // order of the ids in the event.
    auto open = stamp(CashDrawerOpen::create(), {21, 99, 22});
    open->setSellerName(QStringLiteral("Ann"));
    open->setSellerId(42);
    EXPECT_EQ(QSearchPanelViewController::cashEventText(open), "Title <b>&\n" + kRule +
                                                                   "Seller: Ann (#42)\n"
                                                                   "Streams:\n"
                                                                   " Door from Till\n"
                                                                   " %0 from Till\n"
                                                                   "03/07/2021 14:05:09\n");
}

// The block disappears completely, heading included, in three cases: no stream ids, a device that
// is not in the list, and ids the device does not have. A seller id that was never set prints as
// #0.
TEST_F(CashTexts, NoStreamsBlockForAnUnknownDeviceOrNoIds)
{
    auto open = stamp(CashDrawerOpen::create());
    open->setSellerName(QStringLiteral("Ann"));
    const QString expected = "Title <b>&\n" + kRule + "Seller: Ann (#0)\n03/07/2021 14:05:09\n";
    EXPECT_EQ(QSearchPanelViewController::cashEventText(open), expected);
    open->addRemoteStreamId(21);
    open->setDeviceId(8);
    EXPECT_EQ(QSearchPanelViewController::cashEventText(open), expected);
    // Puts back the known device, although the next event brings its own id from stamp(): its text
    // lacks the block because stream 55 is unknown, not because of the device.
    open->setDeviceId(7);
    auto other = stamp(CashDrawerOpen::create(), {55});
    other->setSellerName(QStringLiteral("Ann"));
    EXPECT_EQ(QSearchPanelViewController::cashEventText(other), expected);
}

// With German as the default locale a locale-aware conversion would write "1,20"; the texts must
// keep the decimal point. Ticket, cancel and order share the same head, line, total and payment
// parts, which are put together here from common pieces.
TEST_F(CashTexts, TicketsCancelsAndOrdersUnderAGermanDefaultLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto ticket = stamp(CashTicket::create(), {22});
    ticket->setSellerName(QStringLiteral("Ann"));
    ticket->setSellerId(42);
    ticket->setBuyerName(QStringLiteral("<img src=x>"));
    // Buyer ids are printed as unsigned 32-bit numbers: -2 becomes 2^32 - 2 = 4294967294. The
    // cancel and the order below are given that number directly and must read the same.
    ticket->setBuyerId(-2);
    ticket->addTicketLine(line("Soap", 1.2, 2, 10, 2.16));
    ticket->setTotalPrice(12.5);
    ticket->setTotalQuantity(3);
    ticket->addPayment(payment("Cash", 7));
    const QString head = "Title <b>&\n" + kRule +
                         "Seller: Ann (#42)\n"
                         "Customer: <img src=x> (#4294967294)\n"
                         "Stream: %0 from Till\n"
                         "Datetime: 03/07/2021 14:05:09\n" +
                         kRule;
    // Line values have two decimals and the discount is a percentage, while the totals use the
    // shortest form: 12.5 stays "12.5" and is not padded to "12.50".
    const QString lines = "Soap\n\t1.20    x2.00    10.00%    2.16\n";
    const QString total = kRule + "Total:\n\tEUR  12.5  (3 product(s))\n";
    const QString paid = "Payment:\n\tCash: \tEUR  7.00\n";
    EXPECT_EQ(QSearchPanelViewController::cashEventText(ticket), head + lines + total + paid);

    auto cancel = stamp(CashTicketCancel::create(), {22});
    cancel->setSellerName(QStringLiteral("Ann"));
    cancel->setSellerId(42);
    cancel->setBuyerName(QStringLiteral("<img src=x>"));
    cancel->setBuyerId(4294967294LL);
    cancel->setTotalPrice(12.5);
    cancel->setTotalQuantity(3);
    // No lines: two separators after the date; no payments: no heading.
    EXPECT_EQ(QSearchPanelViewController::cashEventText(cancel), head + total);

    auto order = stamp(CashOrder::create(), {22});
    order->setSellerName(QStringLiteral("Ann"));
    order->setSellerId(42);
    order->setBuyerName(QStringLiteral("<img src=x>"));
    order->setBuyerId(4294967294LL);
    order->setTotalPrice(12.5);
    order->setTotalQuantity(3);
    order->addTicketLine(line("Soap", 1.2, 2, 10, 2.16));
    order->addPayment(payment("Cash", 7));
    // The remaining amount follows the payments and exists only in the order's text. Like the
    // total it is not padded, so 0.5 stays "0.5".
    order->setAmountRemainingDue(0.5);
    EXPECT_EQ(QSearchPanelViewController::cashEventText(order),
              head + lines + total + paid + "Amount remaining due:\n\tEUR  0.5  \n");
}

// The shorter event kinds, each with the parts that may be absent. None of them has a stream, so
// the date follows the people directly.
TEST_F(CashTexts, LineCancelMovementCorrectionClosureAndAdvance)
{
    const QString date = "Datetime: 03/07/2021 14:05:09\n";
    auto cancel = stamp(CashTicketLineCancel::create());
    cancel->setSellerName(QStringLiteral("Ann"));
    cancel->setSellerId(1);
    cancel->setBuyerName(QStringLiteral("Cy"));
    cancel->setBuyerId(2);
    const QString cancelHead = "Title <b>&\n" + kRule + "Seller: Ann (#1)\nCustomer: Cy (#2)\n" + date;
    // Without a ticket line the text ends at the date, with no separator after it.
    EXPECT_EQ(QSearchPanelViewController::cashEventText(cancel), cancelHead);
    // The line of a cancel shows no discount column, even though 50 is set, and its total is taken
    // as given: half of 0.99 would be 0.495, the text says 0.50.
    cancel->setTicketLine(line("Milk", 0.99, 1, 50, 0.5));
    EXPECT_EQ(QSearchPanelViewController::cashEventText(cancel),
              cancelHead + kRule + "Milk\n\t0.99    x1.00    0.50\n");

    auto movement = stamp(CashDrawerMovement::create());
    movement->setSellerName(QStringLiteral("Ann"));
    movement->setSellerId(1);
    // The amount of a movement is a string and is shown as received, comma and currency included.
    // The reason keeps its "%1" for the same reason as the names do.
    movement->setAmount(QStringLiteral("-20,5 EUR"));
    movement->setReason(QStringLiteral("Change %1"));
    EXPECT_EQ(QSearchPanelViewController::cashEventText(movement),
              "Title <b>&\n" + kRule + "Seller: Ann (#1)\n" + date + "-20,5 EUR\nChange %1\n");

    auto correction = stamp(CashPaymentCorrection::create());
    correction->setSellerName(QStringLiteral("Ann"));
    correction->setSellerId(1);
    // The separator after the date is there even without payments; only the heading and the
    // payment lines are missing.
    EXPECT_EQ(QSearchPanelViewController::cashEventText(correction),
              "Title <b>&\n" + kRule + "Seller: Ann (#1)\n" + date + kRule);
    // Payments are rounded to two decimals, so 12.345 reads 12.35, and a negative amount keeps its
    // sign.
    correction->addPayment(payment("Card", 12.345));
    correction->addPayment(payment("Cash", -1));
    EXPECT_EQ(QSearchPanelViewController::cashEventText(correction),
              "Title <b>&\n" + kRule + "Seller: Ann (#1)\n" + date + kRule +
                  "Payment:\n\tCard: \tEUR  12.35\n\tCash: \tEUR  -1.00\n");

    struct Fund {
        double value;
        const char *text;
    };
    // The cash fund is written in the short general form with six significant digits. That leaves
    // 1500 and 0.5 as they are, but turns 1250000.25 into 1.25e+06.
    for (const Fund &fund : {Fund{1500, "1500"}, Fund{0.5, "0.5"}, Fund{1250000.25, "1.25e+06"}}) {
        auto closure = stamp(CashDrawerClosure::create());
        closure->setSellerName(QStringLiteral("Ann"));
        closure->setSellerId(1);
        closure->setCashFund(fund.value);
        EXPECT_EQ(QSearchPanelViewController::cashEventText(closure),
                  "Title <b>&\n" + kRule + "Seller: Ann (#1)\n" + date + kRule +
                      "Declared cash fund: " + QLatin1String(fund.text) + " EUR\n");
    }

    auto advance = stamp(CashAdvanceOnAccount::create());
    advance->setSellerName(QStringLiteral("Ann"));
    advance->setSellerId(1);
    advance->setBuyerName(QStringLiteral("Cy"));
    advance->setBuyerId(2);
    advance->addPayment(payment("Cash", 7));
    // Seller, buyer and date are those of the line cancel above, so its head is used again. An
    // advance has payments but no lines and no total.
    EXPECT_EQ(QSearchPanelViewController::cashEventText(advance),
              cancelHead + kRule + "Payment:\n\tCash: \tEUR  7.00\n");
}

TEST_F(CashTexts, DateTextAndSeparator)
{
    EXPECT_EQ(QSearchPanelViewController::cashSeparatorLine(), kRule);
    EXPECT_EQ(QSearchPanelViewController::cashDateText(kAt), QStringLiteral("03/07/2021 14:05:09"));
    // Past 2038.
    EXPECT_EQ(QSearchPanelViewController::cashDateText(4102444800LL), QStringLiteral("01/01/2100 00:00:00"));
}

// The interval is the difference of the whole seconds; the microseconds are dropped before
// subtracting, not after. From 100.9 to 102.0001 is little more than one second but counts as 102
// - 100 = 2, and 100.0 to 100.999999 counts as 0. An end before the start, or a null end, gives 0.
TEST(PlayState, IntervalIsWholeSecondsClampedToADay)
{
    struct Case {
        TkCore::Timeval first, last;
        int ms;
    };
    const TkCore::Timeval null;
    for (const Case &c : {Case{{100, 900000}, {102, 100}, 2000}, Case{{100, 0}, {100, 999999}, 0},
                          Case{{100, 0}, {90, 0}, 0}, Case{{100, 0}, null, 0},
                          Case{{0, 0}, {int64_t(1) << 33, 0}, QSearchPanelViewController::MaxPlayStateIntervalMs},
                          Case{{0, 0}, {2147484, 0}, QSearchPanelViewController::MaxPlayStateIntervalMs}})
        EXPECT_EQ(QSearchPanelViewController::playStateIntervalMs(c.first, c.last), c.ms)
            << c.first.seconds() << " " << c.last.seconds();
}

// ---------------------------------------------------------------- the panel

class SearchDetails : public SearchBench
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // A file that cannot be opened gives a marker text instead of nothing, so comparing with an
    // empty array proves that the file exists and is empty.
    static QByteArray read(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

// Had the text been set as HTML, the tags would have been consumed and the plain text would lack
// them. The text edit is looked up by its content, so the check does not depend on the name or
// place of the widget.
TEST_F(SearchDetails, TheDetailsAreaShowsMarkupAsTyped)
{
    buildBench();
    view->setEventDetailsText(QStringLiteral("<b>Ann</b> <img src=\"x\">\n\tEUR  1"));
    const QList<QTextEdit *> edits = view->findChildren<QTextEdit *>();
    bool found = false;
    for (QTextEdit *edit : edits)
        if (edit->toPlainText() == QStringLiteral("<b>Ann</b> <img src=\"x\">\n\tEUR  1"))
            found = true;
    EXPECT_TRUE(found);
}

// The second argument of saveCurrentSearch() picks the format: 0 writes XML, 1 writes CSV, and
// another number still succeeds but leaves an empty file. The failures at the end must leave the
// earlier XML file untouched.
TEST_F(SearchDetails, SavedFormatsAndFailures)
{
    buildBench();
    postList({recording(1, T, T + 10), recording(2, T + 100, T + 110), cash(3, T + 200)}, true);
    ASSERT_EQ(results->rowCount(), 3);

    ASSERT_TRUE(search->saveCurrentSearch(path("s.xml"), 0));
    const QByteArray xml = read(path("s.xml"));
    const QByteArray declaration("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    // The offset 38 used below is the length of the declaration, so it is checked before it is
    // relied on.
    ASSERT_EQ(declaration.size(), 38);
    EXPECT_TRUE(xml.startsWith(declaration));
    EXPECT_NE(xml.at(38), '\n') << "the declaration carries no line end of its own";
    // The record's own text, rows in model order.
    const QString text = QString::fromUtf8(xml.mid(38));
    // Grid 0 holds no item: an empty list of media items.
    EXPECT_TRUE(text.contains(QStringLiteral("<media_items></media_items>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<time_bar_begin>2026-03-01T10:00:00</time_bar_begin>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<time_bar_end>2026-03-01T12:00:00</time_bar_end>")));
    const qsizetype first = text.indexOf(QStringLiteral("remote_id=\"1\""));
    const qsizetype second = text.indexOf(QStringLiteral("remote_id=\"2\""));
    const qsizetype third = text.indexOf(QStringLiteral("cash_event_id=\"3\""));
    // indexOf() gives -1 for a missing text. Asking for the first position to be above 0 and for
    // rising positions after it therefore proves presence and order at once.
    EXPECT_TRUE(first > 0 && first < second && second < third);

    ASSERT_TRUE(search->saveCurrentSearch(path("s.csv"), 1));
    // The expected CSV comes from a history filled with the rows in view order, so the saved file
    // has to match what the record class itself writes.
    auto history = SearchEventHistory::create();
    history->setSearchEvents(listOf({rowEvent(0), rowEvent(1), rowEvent(2)}));
    const QByteArray csv = read(path("s.csv"));
    EXPECT_FALSE(csv.isEmpty());
    EXPECT_EQ(csv, history->toCsv().toUtf8());

    // Any other format empties the file.
    ASSERT_TRUE(search->saveCurrentSearch(path("s.csv"), 2));
    EXPECT_EQ(read(path("s.csv")), QByteArray());

    // A folder as name, and a name below a regular file: false, logged, nothing replaced.
    QtMessageCapture log;
    EXPECT_FALSE(search->saveCurrentSearch(dir.path(), 1));
    EXPECT_FALSE(search->saveCurrentSearch(path("s.xml") + "/inner.csv", 1));
    int warnings = 0;
    for (const auto &[type, text] : log.messages())
        if (type == QtWarningMsg &&
            text.startsWith(QStringLiteral("[QSearchPanelViewController::saveCurrentSearch] Error for writing file (")))
            ++warnings;
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(read(path("s.xml")), xml);
}

// A search saved while grid 0 holds no item reads back through the history reader.
TEST_F(SearchDetails, ASearchSavedWithAnEmptyGridReadsBack)
{
    buildBench();
    postList({recording(1, T, T + 10), recording(2, T + 100, T + 110)}, true);
    ASSERT_TRUE(search->saveCurrentSearch(path("s.xml"), 0));
    const QByteArray xml = read(path("s.xml"));
    // The empty element is the condition this test is about. If the writer left it out, the
    // reading below would prove nothing about it.
    ASSERT_TRUE(xml.contains("<media_items></media_items>"));
    SearchEventHistoryParser parser;
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(parser.parse(&reader));
    const QSharedPointer<SearchEventHistory> readBack = parser.getSearchEventHistory();
    // All three pointers are checked before use, as the following lines go through them.
    ASSERT_TRUE(readBack && readBack->getMediaItems() && readBack->getSearchEvents());
    EXPECT_EQ(readBack->getMediaItems()->size(), 0);
    // An empty list of media items must not stop the reader: both events that come with it in the
    // same file have to arrive, in order.
    ASSERT_EQ(readBack->getSearchEvents()->size(), 2);
    EXPECT_EQ(readBack->getSearchEvents()->at(1)->getIdText(), rowEvent(1)->getIdText());
}

// The fixture answers the dialogs and records each one, the file dialog included. A complete
// export therefore counts two boxes: the file dialog first, the outcome second.
TEST_F(SearchDetails, ExportAddsTheExtensionAndReportsTheOutcome)
{
    TvTest::ModalBoxFixture boxes;
    buildBench();
    postList({recording(1, T, T + 10)}, true);
    struct Case {
        const char *typed;
        const char *written;
    };
    // The extension check ignores case, so "UP.CSV" keeps its name. A different extension is not
    // replaced: "list.txt" becomes "list.txt.csv".
    for (const Case &c : {Case{"plain", "plain.csv"}, Case{"UP.CSV", "UP.CSV"}, Case{"list.txt", "list.txt.csv"}}) {
        // Empties the records of the previous round, so that the count and the indexes start from
        // zero again.
        boxes.clear();
        boxes.answerNextWithFile(path(QLatin1String(c.typed)));
        view->getExportEventListAction()->trigger();
        ASSERT_EQ(boxes.count(), 2) << c.typed;
        EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Save event list"));
        EXPECT_EQ(boxes.records()[1].title, QStringLiteral("File saved"));
        EXPECT_EQ(boxes.records()[1].text, QStringLiteral("The file has been saved with success."));
        EXPECT_TRUE(QFile::exists(path(QLatin1String(c.written)))) << c.written;
    }

    // A ".csv" added to a name that exists asks first; No writes nothing.
    QFile keep(path("kept.csv"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    boxes.clear();
    // The file dialog only ever saw "kept", which does not exist, so the overwrite question has to
    // come from the export after it added the extension. The answers are used in the order they
    // are queued: file name first, then No.
    boxes.answerNextWithFile(path("kept"));
    boxes.answerNextWith(QMessageBox::No);
    view->getExportEventListAction()->trigger();
    ASSERT_EQ(boxes.count(), 2);
    // Two buttons mark the second box as a question rather than a report of success or failure.
    EXPECT_EQ(boxes.records()[1].buttons.size(), 2);
    EXPECT_EQ(read(path("kept.csv")), QByteArray("old"));

    // Cancelled: nothing written, nothing shown.
    boxes.clear();
    boxes.answerNextWithReject();
    view->getExportEventListAction()->trigger();
    EXPECT_EQ(boxes.count(), 1);

    // A folder that cannot hold the file.
    boxes.clear();
    // kept.csv is a regular file, so nothing can be created below it and opening the target fails.
    boxes.answerNextWithFile(path("kept.csv") + "/x.csv");
    view->getExportEventListAction()->trigger();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.records()[1].text, QStringLiteral("Error during file saving."));
}

// Puts a bookmark, a cash event and an analytics item through the export with a text holding
// characters that matter in XML, HTML or CSV. The file is compared with the output of toCsv() for
// the same rows, so the export must pass that text on without changing or escaping it again.
TEST_F(SearchDetails, TheExportedListIsTheRecordsCsvForResultsOfEveryKind)
{
    TvTest::ModalBoxFixture boxes;
    buildBench();
    const QString awkward = QStringLiteral("a&b<c;d\"e");
    auto bookmark = recording(1, T, 0, T + 10, 0, 0x40000);
    bookmark->getRecordingEvent()->setData(awkward);
    auto ticket = cash(2, T + 20);
    ticket->getCashEvent()->setTitle(awkward);
    auto analytics = QSharedPointer<AnalyticsItem>::create();
    analytics->type = QStringLiteral("car");
    analytics->data = awkward;
    analytics->startTime = TkCore::Timeval(T + 30, 0);
    analytics->endTime = TkCore::Timeval(T + 31, 0);
    postList({bookmark, ticket, SearchEvent::create(analytics)}, true);
    ASSERT_EQ(results->rowCount(), 3);

    boxes.answerNextWithFile(path("kinds"));
    view->getExportEventListAction()->trigger();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[1].title, QStringLiteral("File saved"));
    // Built from the rows of the results list and not from the posted events, so the order is the
    // one the list shows.
    auto history = SearchEventHistory::create();
    history->setSearchEvents(listOf({rowEvent(0), rowEvent(1), rowEvent(2)}));
    EXPECT_EQ(read(path("kinds.csv")), history->toCsv().toUtf8());

    // The save dialog cancelled: nothing written, nothing shown.
    boxes.clear();
    boxes.answerNextWithReject();
    panel->saveCurrentSearch(false);
    EXPECT_EQ(boxes.count(), 1);
    // The folder still holds nothing but the export from before. This catches a file written under
    // whatever name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kinds.csv")});
}

// Unlike the export of the event list, saving the search adds no extension. The content is XML
// although the name "mine" says nothing about the format.
TEST_F(SearchDetails, SavingTheSearchKeepsTheTypedName)
{
    TvTest::ModalBoxFixture boxes;
    buildBench();
    postList({recording(1, T, T + 10)}, true);
    boxes.answerNextWithFile(path("mine"));
    panel->saveCurrentSearch(false);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[0].title, QStringLiteral("File for saving the current search"));
    EXPECT_EQ(boxes.records()[1].title, QStringLiteral("File saved"));
    EXPECT_TRUE(read(path("mine")).startsWith("<?xml"));
    EXPECT_FALSE(QFile::exists(path("mine.xml")));
}

// Gives the values behind the entries in box order, the leading "all" entry included. Callers that
// want the choices alone start at index 1.
QList<QVariant> boxData(QComboBox *box)
{
    QList<QVariant> data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i, Qt::UserRole);
    return data;
}

// Follows the filter boxes through several rebuilds: first with no stream chosen, then with stream
// 42 chosen, then without one again. The steps build on each other, since the event type picked in
// between has to outlive the next rebuild.
TEST_F(SearchDetails, FilterChoicesWithoutDeviceTypes)
{
    buildBench();
    auto device = NamedDevice::create();
    auto a = NamedStreamDevice::create(device);
    a->setId(41);
    a->setName(QStringLiteral("Gate"));
    // This stream gets no name on purpose, so its entry falls back to the id: "Stream #42".
    auto b = NamedStreamDevice::create(device);
    b->setId(42);
    auto both = NamedStreamDeviceList::create();
    both->append(a);
    both->append(b);

    // The second argument is the stream to select. With null the box stays on its first entry,
    // whose data is null and which stands for all streams.
    panel->updateFilterChoices(both, nullptr);
    QComboBox *streams = view->getStreamSelectionBox();
    ASSERT_EQ(streams->count(), 3);
    EXPECT_EQ(streams->itemText(0), QStringLiteral("-- All --"));
    EXPECT_TRUE(streams->itemData(0).isNull());
    EXPECT_EQ(streams->itemText(1), QStringLiteral("Gate"));
    EXPECT_EQ(streams->itemText(2), QStringLiteral("Stream #42"));
    EXPECT_EQ(streams->currentIndex(), 0);

    // No types reported: the default offer, in the box's order, without motion, plate and bookmark.
    QComboBox *events = view->getNativeEventTypeBox();
    const QList<QVariant> offered = boxData(events);
    ASSERT_FALSE(offered.isEmpty());
    // The first entry carries a mask of its own. It is wider than the choices below it: 0x40000,
    // 0x80, 0x2 and 0x1 are in this mask but are not offered one by one.
    EXPECT_EQ(offered[0].toInt(), 0x7FF7FEFF);
    int mask = 0;
    for (int i = 1; i < offered.size(); ++i)
        mask |= offered[i].toInt();
    // Works out to 0x7FF1FE7C, which has 24 bits set. Together with the size check below, 24
    // entries next to the "all" entry, this fits one bit per choice.
    EXPECT_EQ(mask, 0x7FF3FE7C & ~0x20000);
    EXPECT_EQ(offered.size(), 1 + 24);
    // The entries are not sorted by value: 0x10000 comes before 0x200. Code that needs an entry
    // has to look it up by its data, as done here with findData().
    EXPECT_LT(events->findData(0x10000), events->findData(0x200));

    // A choice offered again stays; the shapes and colours reset and follow a single stream.
    events->setCurrentIndex(events->findData(0x40000000));
    EXPECT_EQ(panel->getNativeEventTypeFilter(), 0x40000000);
    // isHidden() reads the widget's own flag. isVisible() would also depend on whether the window
    // around it is shown.
    EXPECT_FALSE(view->getPersonModeBox()->isHidden());
    EXPECT_FALSE(view->getNativeEventFaceModeBox()->isHidden());
    // Choosing b moves the stream box to index 2, after "All" and a. The event type is offered
    // again and so stays selected, both in the box and in the panel's filter.
    panel->updateFilterChoices(both, b);
    EXPECT_EQ(streams->currentIndex(), 2);
    EXPECT_EQ(events->currentData().toInt(), 0x40000000);
    EXPECT_EQ(panel->getNativeEventTypeFilter(), 0x40000000);
    EXPECT_EQ(boxData(view->getShapeBox()), QList<QVariant>{QString()});
    // The colour box keeps two entries: "all", and an empty value shown as "(Ignore)". The shape
    // box has only the empty one.
    EXPECT_EQ(boxData(view->getColorBox()), (QList<QVariant>{QStringLiteral("all"), QString()}));
    EXPECT_EQ(view->getColorBox()->itemText(1), QStringLiteral("(Ignore)"));

    // The face mode box belongs to two types, 0x40000000 and 0x400000, while the person mode box
    // is hidden again for the second. Type 0x4 hides the face mode box as well.
    events->setCurrentIndex(events->findData(0x400000));
    EXPECT_FALSE(view->getNativeEventFaceModeBox()->isHidden());
    EXPECT_TRUE(view->getPersonModeBox()->isHidden());
    EXPECT_TRUE(view->getPersonNameEdit()->isHidden());
    events->setCurrentIndex(events->findData(0x4));
    EXPECT_TRUE(view->getNativeEventFaceModeBox()->isHidden());

    // The rebuilds' slot runs merge into one pending start.
    settle();
    QSignalSpy starts(search, &QSearchEventManager::triggerStartEventSearch);
    panel->updateFilterChoices(both, nullptr);
    // Counted directly after the call, with no event loop in between: refilling several boxes may
    // give one start signal, not one per box.
    EXPECT_EQ(starts.count(), 1);
}

} // namespace
