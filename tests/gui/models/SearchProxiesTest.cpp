// The list and tree views of search results over a results model.
#include "ModelsTestSupport.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"

#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceEvent.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/ModelTesterGuard.h"
#include "support/TkQtConversions.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>

#include <functional>

namespace
{

constexpr int kServerId = 21;
constexpr int64_t kBegin = 1700000000;

// Installs one recording server with one stream in the process-wide controller, so that the
// proxies can turn the server id and stream id of an event into a name. The list found there
// before is put back after each test.
class SearchProxies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ModelController *controller = ModelController::instance();
        controller->lock();
        previousDevices = controller->devices();
        controller->unlock();
        QSharedPointer<NamedDevice> server = NamedDevice::create();
        server->setId(kServerId);
        server->setName(QStringLiteral("Recorder"));
        server->setCategory(NamedDevice::CategoryRecordingServer);
        server->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
        // The stream's own id, 40, differs from its channel id, 4, on purpose. The events carry 4
        // and are shown as "Lobby", so the lookup has to go through the channel id.
        stream->setId(40);
        stream->setName(QStringLiteral("Lobby"));
        stream->getDeviceContext()->setChannelId("4");
        stream->setImported(true);
        server->addStream(stream);
        installed = NamedDeviceList::create();
        installed->append(server);
        controller->setDevices(installed);
    }
    void TearDown() override
    {
        // The controller gets its former list back before the installed one is taken apart, so it
        // does not hold a list that is being emptied.
        ModelController::instance()->setDevices(previousDevices);
        // A device and its streams point at each other.
        installed->clearAll();
    }

    static QSharedPointer<RecordingEvent> recording(int type, uint32_t stream = 4, int64_t seconds = kBegin,
                                                    int64_t micros = 0, int64_t durationMs = 3400)
    {
        QSharedPointer<RecordingEvent> event = RecordingEvent::create(kServerId);
        event->setType(type);
        event->setRemoteStreamId(stream);
        event->setFirstFrameTime(TkCore::Timeval(seconds, micros));
        // The end is worked out in microseconds: with the defaults it is 1700000003 seconds and
        // 400000 microseconds. A negative duration puts the end before the beginning.
        const int64_t end = seconds * 1000000 + micros + durationMs * 1000;
        // Division in C++ rounds towards zero, so an end before the epoch needs a correction to
        // keep the microseconds within 0 to 999999. An end of -1 microsecond becomes -1 second and
        // 999999 microseconds.
        event->setLastFrameTime(
            TkCore::Timeval(end / 1000000 - (end % 1000000 < 0 ? 1 : 0), (end % 1000000 + 1000000) % 1000000));
        return event;
    }
    QSearchEventItem *append(const QSharedPointer<SearchEvent> &event)
    {
        auto *item = new QSearchEventItem(event);
        item->setFlags(Qt::ItemFlags(33));
        model.appendRow(item);
        return item;
    }
    static QString date(int64_t seconds = kBegin) { return TsHelper::getDayTimeText(seconds); }

    // As a fixture member the model outlives the proxies, which the tests create as local
    // variables.
    QStandardItemModel model;
    QSharedPointer<NamedDeviceList> previousDevices;
    QSharedPointer<NamedDeviceList> installed;
};

TEST_F(SearchProxies, OrderedNewestFirstWithMicrosecondsDecidingAndLaterRowsPlacedTheSameWay)
{
    QSearchEventListViewProxyModel list;
    ModelTesterGuard tester(&list);
    // Sorting is switched on before there is a source or a row, so the rows below are placed as
    // they arrive and no later call to sort() puts them in order.
    list.setDynamicSortFilter(true);
    list.sort(0, Qt::DescendingOrder);
    list.setSourceModel(&model);
    append(SearchEvent::create(recording(2, 4, kBegin, 100)));
    append(SearchEvent::create(recording(2, 4, kBegin, 900)));
    append(SearchEvent::create(recording(2, 4, kBegin - 50)));
    // Goes from a list row back to the model's item, so the order is read from the events
    // themselves and not from the texts, which need not show microseconds.
    auto beginOf = [&](int row) {
        auto *item = dynamic_cast<QSearchEventItem *>(model.itemFromIndex(list.mapToSource(list.index(row, 0))));
        return item->getSearchEvent()->getBeginTime();
    };
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(beginOf(0).microseconds(), 900);
    EXPECT_EQ(beginOf(1).microseconds(), 100);
    EXPECT_EQ(beginOf(2).seconds(), kBegin - 50);
    // Falls between 900 and 100 within the same second, so it must come in at row 1 and not at the
    // end of the list.
    append(SearchEvent::create(recording(2, 4, kBegin, 500)));
    EXPECT_EQ(beginOf(1).microseconds(), 500);
    // Row 0 of the model is the event with 100 microseconds, which the list shows further down;
    // the removal has to be mapped to the right list row.
    model.removeRow(0);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

// A block of rows out of the list's order comes in with the model's
// reordering that follows it; without one, at the next turn of the events or
// before the model's next change, newest first in every case.
TEST_F(SearchProxies, ABlockOutOfOrderComesInWithTheReorderingOrOnItsOwn)
{
    struct Case {
        const char *name;
        std::function<void()> after;
        int rows;
    };
    // The model holds 40 rows and the block adds 40, hence 80. The removal takes two of them away
    // and the insertion adds one newer than the rest.
    const Case cases[] = {
        {"reordering", [&] { model.sort(0, Qt::AscendingOrder); }, 80},
        {"no reordering", [] { QCoreApplication::sendPostedEvents(); }, 80},
        {"a removal", [&] { model.removeRows(0, 2); }, 78},
        {"an insertion", [&] { append(SearchEvent::create(recording(2, 4, kBegin + 1000))); }, 81},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.clear();
        QSearchEventListViewProxyModel list;
        ModelTesterGuard tester(&list);
        list.setDynamicSortFilter(true);
        list.sort(0, Qt::DescendingOrder);
        list.setSourceModel(&model);
        for (int i = 0; i < 40; ++i)
            append(SearchEvent::create(recording(2, 4, kBegin + 2 * i)));
        // Odd seconds in no order, more than are placed row by row.
        QList<QStandardItem *> block;
        // 17 and 40 share no factor, so i * 17 % 40 gives each number from 0 to 39 once, in mixed
        // order: 0, 17, 34, 11 and so on. Doubled plus one, these become the seconds 1, 35, 69,
        // 23, which cannot tie with the even seconds already in the list.
        for (int i = 0; i < 40; ++i) {
            auto *item = new QSearchEventItem(SearchEvent::create(recording(2, 4, kBegin + (i * 17 % 40) * 2 + 1)));
            item->setSortRank(kBegin + (i * 17 % 40) * 2 + 1);
            block << item;
        }
        // Row r was appended with the second kBegin + 2 * r, so its rank equals its begin time, as
        // it does for the block. Rank order and time order therefore agree across both halves.
        for (int row = 0; row < model.rowCount(); ++row)
            static_cast<QSearchEventItem *>(model.item(row))->setSortRank(kBegin + 2 * row);
        // A smaller block would be placed row by row at once, and there would be nothing waiting
        // to test. The block must also go in with a single appendRows() call, so that it arrives
        // as one insertion.
        ASSERT_GT(block.size(), QSearchEventFilterProxyModel::MaxPlacedRows);
        model.invisibleRootItem()->appendRows(block);
        EXPECT_EQ(list.rowCount(), 40) << "the block waits";
        c.after();
        ASSERT_EQ(list.rowCount(), c.rows);
        const auto beginAt = [&](int row) {
            auto *item = dynamic_cast<QSearchEventItem *>(model.itemFromIndex(list.mapToSource(list.index(row, 0))));
            return item ? item->getBeginTime().seconds() : int64_t(-1);
        };
        // The comparison is strict, so a row taken in twice fails here as well as one in the wrong
        // place.
        for (int row = 1; row < list.rowCount(); ++row)
            EXPECT_GT(beginAt(row - 1), beginAt(row)) << row;
        // Nothing left to come in later.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(list.rowCount(), c.rows);
        EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
    }
}

TEST_F(SearchProxies, TheMaskHidesOnlyRecordingEventsOfOtherTypes)
{
    QSearchEventFilterProxyModel filter;
    ModelTesterGuard tester(&filter);
    filter.setSourceModel(&model);
    append(SearchEvent::create(recording(2)));
    append(SearchEvent::create(recording(128)));
    append(SearchEvent::create(QSharedPointer<AnalyticsItem>(new AnalyticsItem())));
    append(QSharedPointer<SearchEvent>());
    EXPECT_EQ(filter.rowCount(), 4);
    // Hides the event of type 128 alone. The analytics item and the row without an event are not
    // recordings, so the mask does not apply to them.
    filter.setEventTypeMask(2);
    EXPECT_EQ(filter.rowCount(), 3);
    // Neither 2 nor 128 shares a bit with 1, yet both rows are back: this mask value works as no
    // filter at all.
    filter.setEventTypeMask(1);
    EXPECT_EQ(filter.rowCount(), 4);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(SearchProxies, ListTexts)
{
    QSharedPointer<RecordingEvent> face = recording(0x40000000);
    face->setPersonName(TkCore::String("Ann Lee"));
    face->setTemperatureAbnormal(TkCore::Boolean(true));
    face->setTemperature(TkCore::Temperature(38.2f, TkCore::Temperature::UnitCelsius));
    face->setFaceMask(TkCore::Boolean(true));
    QSharedPointer<RecordingEvent> noMask = recording(2);
    // An explicit false gives "(No mask)", while a recording whose face mask was not set gets no
    // such text. The two must stay distinct.
    noMask->setFaceMask(TkCore::Boolean(false));
    // The plate text takes the place of the type name, and neither the mask nor the provider is
    // shown, although both are set and the provider is switched on for this case.
    QSharedPointer<RecordingEvent> plate = recording(128);
    plate->setData(QStringLiteral("AB-123-CD"));
    plate->setFaceMask(TkCore::Boolean(true));
    plate->setProviderType(100);
    QSharedPointer<RecordingEvent> provided = recording(2);
    provided->setProviderType(100);
    provided->setSource(QStringLiteral("cam-1"));
    QSharedPointer<RecordingEvent> bookmark = recording(0x40000);
    bookmark->setSubtype(7);
    // The text is percent-encoded, with %0A for a line break. The list shows the first line and
    // "...", and the tool tip holds the remaining two. A bookmark gets no duration line.
    bookmark->setData(QStringLiteral("first%0Asecond%0Athird"));
    // No time or stream is set on this event, so the expected text has the date of second 0 and
    // "Stream #0", and no duration.
    QSharedPointer<CashEvent> cash(CashDrawerOpen::create());
    cash->setTitle(QStringLiteral("Drawer 2"));
    const QString provider =
        qStringFromTkString(TkDevice::DeviceEvent::providerDisplayName(TkDevice::DeviceEventProvider::Type(100)));
    const QString stream = QStringLiteral("> Lobby");
    struct Case {
        const char *name;
        QSharedPointer<SearchEvent> event;
        bool providerVisible;
        QString display;
        // A null tip means that the tool tip repeats the display text; the bookmark is the one
        // case with a tip of its own.
        QString tip;
    };
    const QString motion = TsHelper::getEventTypeName(2);
    // Durations are cut to whole seconds: 3400 ms gives 3, and 1000 ms gives the singular "1
    // second". Below one second, and also for an end before the beginning, the text is "< 1
    // second".
    const Case cases[] = {
        {"motion 3.4 s", SearchEvent::create(recording(2)), false,
         motion + "\n" + stream + "\n" + date() + "\nDuration: 3 seconds", QString()},
        {"999 ms", SearchEvent::create(recording(2, 4, kBegin, 0, 999)), false,
         motion + "\n" + stream + "\n" + date() + "\nDuration: < 1 second", QString()},
        {"1000 ms", SearchEvent::create(recording(2, 4, kBegin, 0, 1000)), false,
         motion + "\n" + stream + "\n" + date() + "\nDuration: 1 second", QString()},
        {"negative", SearchEvent::create(recording(2, 4, kBegin, 0, -4000)), false,
         motion + "\n" + stream + "\n" + date() + "\nDuration: < 1 second", QString()},
        {"cash", SearchEvent::create(cash), false,
         TsHelper::getCashEventTypeShortName(cash->getType()) + "\n> Stream #0\n" + date(0), QString()},
        {"face", SearchEvent::create(face), false,
         TsHelper::getEventTypeName(0x40000000) + " (Ann Lee) /!\\ (38.20\u00b0C) (Mask)\n" + stream + "\n" + date() +
             "\nDuration: 3 seconds",
         QString()},
        {"no mask", SearchEvent::create(noMask), false,
         motion + " (No mask)\n" + stream + "\n" + date() + "\nDuration: 3 seconds", QString()},
        {"plate", SearchEvent::create(plate), true, "AB-123-CD\n" + stream + "\n" + date() + "\nDuration: 3 seconds",
         QString()},
        {"provider on", SearchEvent::create(provided), true,
         motion + "\n> " + provider + "\n" + stream + " (cam-1)\n" + date() + "\nDuration: 3 seconds", QString()},
        {"provider off", SearchEvent::create(provided), false,
         motion + "\n" + stream + " (cam-1)\n" + date() + "\nDuration: 3 seconds", QString()},
        {"bookmark", SearchEvent::create(bookmark), false, "Unknown #7\n" + stream + "\n" + date() + "\nfirst\n...",
         QStringLiteral("second\nthird")},
        {"unknown stream", SearchEvent::create(recording(2, 9)), false,
         motion + "\n> Stream #9\n" + date() + "\nDuration: 3 seconds", QString()},
    };
    for (const Case &c : cases) {
        QStandardItemModel rows;
        rows.appendRow(new QSearchEventItem(c.event));
        QSearchEventListViewProxyModel list;
        ModelTesterGuard tester(&list);
        list.setSourceModel(&rows);
        list.setProviderVisible(c.providerVisible);
        const QModelIndex index = list.index(0, 0);
        EXPECT_EQ(index.data().toString(), c.display) << c.name;
        // The texts contain "<" and ">", which a tool tip in rich text has to escape. Comparing
        // the rendered text accepts either form but catches characters lost as markup.
        EXPECT_EQ(ModelsTest::renderedToolTip(index.data(Qt::ToolTipRole)), c.tip.isNull() ? c.display : c.tip)
            << c.name;
        EXPECT_EQ(index.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft)) << c.name;
        EXPECT_TRUE(tester.failures().isEmpty()) << c.name;
    }
}

TEST_F(SearchProxies, TreeCells)
{
    QSharedPointer<RecordingEvent> face = recording(0x40000000);
    face->setPersonName(TkCore::String("Ann Lee"));
    face->setFaceMask(TkCore::Boolean(true));
    QSharedPointer<RecordingEvent> provided = recording(2, 4, kBegin + 10);
    provided->setProviderType(100);
    QSharedPointer<RecordingEvent> bookmark = recording(0x40000, 4, kBegin + 20);
    bookmark->setData(QStringLiteral("raw%20data"));
    QSharedPointer<CashEvent> cash(CashDrawerOpen::create());
    // The server's text, shown as written.
    cash->setTitle(QStringLiteral("<b>Drawer</b> & 2"));
    append(SearchEvent::create(face));
    append(SearchEvent::create(provided));
    append(SearchEvent::create(bookmark));
    append(SearchEvent::create(cash));

    QSearchEventTreeViewProxyModel tree;
    ModelTesterGuard tester(&tree);
    tree.setSourceModel(&model);
    // The rows of the source have a single column. The date column belongs to the tree, which
    // therefore has to keep headers for two.
    tree.setHeaderData(0, Qt::Horizontal, QStringLiteral("Event"), Qt::DisplayRole);
    tree.setHeaderData(1, Qt::Horizontal, QStringLiteral("Date"), Qt::DisplayRole);
    ASSERT_EQ(tree.rowCount(), 4);
    EXPECT_EQ(tree.index(0, 0).data().toString(), TsHelper::getEventTypeName(0x40000000) + " (Ann Lee) (Mask)");
    EXPECT_EQ(tree.index(1, 0).data().toString(), TsHelper::getEventTypeName(2));
    EXPECT_EQ(tree.index(1, 1).data().toString(), date(kBegin + 10) + " (3s)");
    // This event also lasts 3.4 seconds, but for its type the cell shows the date without a
    // duration.
    EXPECT_EQ(tree.index(0, 1).data().toString(), date());
    const QString provider =
        qStringFromTkString(TkDevice::DeviceEvent::providerDisplayName(TkDevice::DeviceEventProvider::Type(100)));
    EXPECT_EQ(tree.index(1, 0).data(Qt::ToolTipRole).toString(), provider);
    EXPECT_EQ(tree.index(1, 1).data(Qt::ToolTipRole).toString(), provider);
    // Unlike the list, the tree leaves the percent escapes of a bookmark as they are stored.
    EXPECT_EQ(tree.index(2, 0).data().toString(), QStringLiteral("raw%20data"));
    // Passed on as rich text without escaping, the title would lose its tags and read "Drawer &
    // 2".
    EXPECT_EQ(ModelsTest::renderedToolTip(tree.index(3, 0).data(Qt::ToolTipRole)), QStringLiteral("<b>Drawer</b> & 2"));
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(tree.index(row, 1).data(Qt::DecorationRole).isValid()) << row;
        EXPECT_EQ(tree.index(row, 0).data(Qt::DecorationRole).typeId(), QMetaType::QIcon) << row;
        EXPECT_EQ(tree.index(row, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    }
    EXPECT_EQ(tree.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(SearchProxies, ATreeSortReachesViewsAsAResetAndRowsStillMapToTheirEvents)
{
    QSearchEventTreeViewProxyModel tree;
    ModelTesterGuard tester(&tree);
    tree.setSourceModel(&model);
    append(SearchEvent::create(recording(2, 4, kBegin + 1)));
    append(SearchEvent::create(recording(2, 4, kBegin + 3)));
    append(SearchEvent::create(recording(2, 4, kBegin + 2)));
    QSignalSpy resets(&tree, &QAbstractItemModel::modelReset);
    tree.sort(1, Qt::DescendingOrder);
    EXPECT_GE(resets.count(), 1);
    const int64_t expected[] = {kBegin + 3, kBegin + 2, kBegin + 1};
    for (int row = 0; row < 3; ++row) {
        // Column 1 does not exist in the source, so the mapping has to lead to the event's item
        // from there too.
        const QModelIndex source = tree.mapToStandardModel(tree.index(row, 1));
        ASSERT_TRUE(source.isValid());
        auto *item = dynamic_cast<QSearchEventItem *>(model.itemFromIndex(source));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getSearchEvent()->getBeginTime().seconds(), expected[row]) << row;
        EXPECT_EQ(tree.index(row, 1).data().toString(), date(expected[row]) + " (3s)") << row;
    }
    // A replaced record is read at the next call.
    model.setItem(0, new QSearchEventItem(SearchEvent::create(recording(2, 4, kBegin + 9))));
    // The new record is later than the others, so it belongs in row 0, and its text must not come
    // from something remembered about the old item.
    EXPECT_EQ(tree.index(0, 1).data().toString(), date(kBegin + 9) + " (3s)");
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

} // namespace
