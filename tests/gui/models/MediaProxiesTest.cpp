/*
 * Builds one source tree of media items and checks how several proxy models filter, order and
 * decorate it. The fixture fills and sorts the tree before each test; a test then attaches a
 * proxy, sets a mask, a selection or a pattern, and reads rows back through the proxy's own
 * indexes. Rows are compared as type and id pairs, so expected lists hold raw numbers such as 512
 * for a stream. In many tests a guard watches the proxy from before the source is attached, and
 * its collected failures are asserted at the end.
 */
#include "MediaFixture.h"
#include "support/ModelTesterGuard.h"

#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaListProxies.h"

#include <QSignalSpy>
#include <QStandardItemModel>

using namespace ModelsTest;

namespace
{

using Item = QMediaStreamItem;
// Masks are bit sets: 254 has bits 1 to 7 on and bit 0 off, so it includes the single bit of
// kDevices.
constexpr int kAll = 254;
constexpr int kDevices = 4;

class MediaProxies : public MediaFixture
{
protected:
    void SetUp() override
    {
        // Must run first: the appends below read maps, groups, cycles, mosaics and devices, none
        // of which this class declares.
        MediaFixture::SetUp();
        // A row built from text alone, with no media object behind it. The tests use it to prove
        // that text entries are filtered out.
        model.appendRow(new Item(QStringLiteral("My Computer")));
        GUIModelController::appendMapImages(&model, maps);
        GUIModelController::appendWindowGroups(&model, groups);
        GUIModelController::appendCycles(&model, cycles);
        GUIModelController::appendMosaics(&model, mosaics);
        GUIModelController::appendNamedDevices(&model, devices);
        // Sorting comes after the last append because several tests compare whole row lists in
        // order, not just their contents.
        model.sort(0);
    }

    // (type, id) of each row of a flat proxy.
    static QList<QPair<int, uint>> rowsOf(const QAbstractItemModel &proxy)
    {
        QList<QPair<int, uint>> out;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 0);
            out << qMakePair(index.data(Item::TypeRole).toInt(), index.data(Item::IdRole).toUInt());
        }
        return out;
    }

    // Builds the key list the stream proxy takes as its selection: the device itself first, then
    // each of its streams and programs. Ids are int here but uint in rowsOf, so the two lists
    // cannot be compared directly.
    QList<QPair<int, int>> selectionOf(const QSharedPointer<NamedDevice> &device)
    {
        QList<QPair<int, int>> out{{Item::getDeviceItemType(device), int(device->getId())}};
        for (const auto &s : *device->getStreams())
            out << qMakePair(int(Item::MediaTypeStream), int(s->getId()));
        for (const auto &p : *device->getPrograms())
            out << qMakePair(int(Item::MediaTypeProgram), int(p->getId()));
        return out;
    }

    // Owns the items appended to it. As a fixture member it outlives the proxies, which are locals
    // of the test bodies.
    QStandardItemModel model;
};

TEST_F(MediaProxies, CategoryAllShowsTopLevelObjectsWithoutChildrenJoysticksOrMyComputer)
{
    QMediaCategoryProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    proxy.setCategoryMask(kAll);
    QList<int> types;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        types << proxy.index(row, 0).data(Item::TypeRole).toInt();
        // Devices do have child items in the source, so a zero here shows that the proxy flattens
        // the tree.
        EXPECT_EQ(proxy.rowCount(proxy.index(row, 0)), 0) << row;
    }
    EXPECT_FALSE(types.contains(Item::MediaTypeText));
    EXPECT_FALSE(types.contains(Item::MediaTypeJoystick));
    // 2 maps, 1 group, 1 cycle, 2 mosaics, 7 devices without the joystick.
    EXPECT_EQ(types.size(), 13);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, TypedFilterShowsAMatchOnlyUnderAShownParent)
{
    QMediaCategoryProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    // The typed-pattern checks use -1 as the mask, in this proxy and in the stream proxy alike.
    proxy.setCategoryMask(-1);
    const QString childTitle = TsHelper::getStreamTitle(camAAudio);
    proxy.setFilterRegularExpression(
        QRegularExpression(QRegularExpression::escape(childTitle), QRegularExpression::CaseInsensitiveOption));
    // The camera's title does not match, so its matching child stays hidden.
    EXPECT_EQ(proxy.rowCount(), 0);
    // Left unescaped on purpose, since the bar must act as an alternation. The count of 2 covers
    // top-level rows only.
    proxy.setFilterRegularExpression(
        QRegularExpression(QStringLiteral("hall|tour"), QRegularExpression::CaseInsensitiveOption));
    EXPECT_EQ(proxy.rowCount(), 2);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, SettingTheSameMaskTwiceStillResets)
{
    QMediaCategoryProxyModel media;
    QStreamFilterProxyModel streams;
    media.setSourceModel(&model);
    streams.setSourceModel(&model);
    // The spies are created after the sources are attached, so a reset caused by attaching is not
    // counted. Two calls with an equal mask must then give exactly two resets, which rules out an
    // early return on an unchanged value.
    QSignalSpy mediaResets(&media, &QAbstractItemModel::modelReset);
    QSignalSpy streamResets(&streams, &QAbstractItemModel::modelReset);
    media.setCategoryMask(kDevices);
    media.setCategoryMask(kDevices);
    streams.setCategoryMask(kDevices);
    streams.setCategoryMask(kDevices);
    EXPECT_EQ(mediaResets.count(), 2);
    EXPECT_EQ(streamResets.count(), 2);
}

TEST_F(MediaProxies, DevicesWithNothingSelectedListsCameraAndEncoderStreamsExceptInputs)
{
    QStreamFilterProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    proxy.setCategoryMask(kDevices);
    QList<uint> ids;
    for (const auto &[type, id] : rowsOf(proxy)) {
        EXPECT_EQ(type, Item::MediaTypeStream);
        ids << id;
    }
    // Sorted because only the set of ids matters here; row order is checked in the camera
    // selection test.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<uint>{200, 201, 202, 204, 300}));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, SelectingACameraListsItsPartsAndEverythingShowingThem)
{
    QStreamFilterProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    proxy.setCategoryMask(kDevices);
    proxy.setSelectedItems(selectionOf(cameraA));
    const auto rows = rowsOf(proxy);
    // The selected camera has no row of its own. Only one of the two mosaics and one of the two
    // maps is listed, and stream 203 is missing because it is an input port. The comparison is
    // ordered, so it relies on the sort in SetUp.
    QList<QPair<int, uint>> expected{{2, 11},    {16, 0},    {32, 0},    {128, 0},   {512, 200},
                                     {512, 201}, {512, 202}, {512, 204}, {1024, 910}};
    // In the media model's order: mosaics, cycles, groups, maps, then the camera's children.
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, JoystickAndSpeakerStreamsAppearOnlyWhenSelected)
{
    QStreamFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    for (int mask : {kAll, kDevices, 64, 8, -1}) {
        proxy.setCategoryMask(mask);
        for (const auto &[type, id] : rowsOf(proxy))
            EXPECT_TRUE(id != 500 && id != 600) << mask;
    }
    // The mask is still -1 from the last pass of the loop, so the two rows come from the selection
    // alone.
    proxy.setSelectedItems(selectionOf(joystick) + selectionOf(speaker));
    EXPECT_EQ(rowsOf(proxy), (QList<QPair<int, uint>>{{512, 500}, {512, 600}}));
}

TEST_F(MediaProxies, AnInputPortNeverAppears)
{
    QStreamFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSelectedItems(selectionOf(cameraA) + selectionOf(cameraB));
    // The selection names every stream of both cameras, the input ports included, and they must
    // stay hidden even so. The u suffix makes the pair's type match the list's element type.
    EXPECT_FALSE(rowsOf(proxy).contains(qMakePair(512, 203u)));
    EXPECT_FALSE(rowsOf(proxy).contains(qMakePair(512, 303u)));
    // The selection is emptied so that the next check exercises the typed pattern on its own, with
    // the port's exact title as the pattern.
    proxy.setSelectedItems({});
    proxy.setCategoryMask(-1);
    proxy.setFilterRegExp(QRegularExpression(QRegularExpression::escape(TsHelper::getStreamTitle(camAInput)),
                                             QRegularExpression::CaseInsensitiveOption));
    EXPECT_FALSE(rowsOf(proxy).contains(qMakePair(512, 203u)));
}

TEST_F(MediaProxies, AnInvalidTypedPatternShowsNoRow)
{
    QStreamFilterProxyModel streams;
    QMediaCategoryProxyModel media;
    ModelTesterGuard streamTester(&streams);
    ModelTesterGuard mediaTester(&media);
    streams.setSourceModel(&model);
    media.setSourceModel(&model);
    const QRegularExpression broken(QStringLiteral("(["), QRegularExpression::CaseInsensitiveOption);
    // Stops the test if the pattern ever compiles, as the zero counts below would then prove
    // nothing about invalid patterns.
    ASSERT_FALSE(broken.isValid());
    streams.setCategoryMask(-1);
    media.setCategoryMask(-1);
    streams.setFilterRegExp(broken);
    media.setFilterRegularExpression(broken);
    EXPECT_EQ(streams.rowCount(), 0);
    EXPECT_EQ(media.rowCount(), 0);
    EXPECT_TRUE(streamTester.failures().isEmpty()) << streamTester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, AStreamWhoseDeviceIsGoneCountsAsNotSelected)
{
    QStreamFilterProxyModel proxy;
    // Created with a null device, which stands for a stream that has lost its owner.
    QSharedPointer<NamedStreamDevice> orphan = NamedStreamDevice::create(QSharedPointer<NamedDevice>());
    orphan->setId(999);
    // Id 0 is selected for three device types. If a missing device were read as id 0, one of these
    // keys would match and the orphan would wrongly count as selected.
    proxy.setSelectedItems({{Item::MediaTypeCamera, 0}, {Item::MediaTypeServer, 0}, {Item::MediaTypeOther, 0}});
    EXPECT_FALSE(proxy.isStreamDeviceSelected(orphan));
    EXPECT_FALSE(proxy.isStreamDeviceSelected(QSharedPointer<NamedStreamDevice>()));
    EXPECT_FALSE(QStreamFilterProxyModel::isCameraStream(orphan));
    // A mosaic showing the orphan is listed only by its own selection.
    QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
    mosaic->setId(77);
    mosaic->getItems().append(MosaicMediaItem(0, orphan));
    model.appendRow(new Item(mosaic));
    // Attached last, so mosaic 77 is already in the tree and the id 0 selection is already in
    // force when rows are first filtered.
    proxy.setSourceModel(&model);
    EXPECT_FALSE(rowsOf(proxy).contains(qMakePair(2, 77u)));
}

TEST_F(MediaProxies, ModelTesterThroughAppendsRemovalsClearsAndItemChanges)
{
    QMediaCategoryProxyModel media;
    QStreamFilterProxyModel streams;
    QCategoryProxyModel categories;
    QDeviceSortFilterProxyModel devicesProxy(0x787E);
    ModelTesterGuard t1(&media), t2(&streams), t3(&categories), t4(&devicesProxy);
    // The list type is spelled out because the four pointers have different types and would not
    // deduce to a common one.
    for (QAbstractProxyModel *p :
         std::initializer_list<QAbstractProxyModel *>{&media, &streams, &categories, &devicesProxy})
        p->setSourceModel(&model);
    streams.setCategoryMask(kDevices);
    GUIModelController::appendNamedDevice(&model, namedDevice("Late", 2, {}, 90));
    addStream(cameraB, 305, {"extra", 1});
    // The child goes under whichever top-level row is last, whatever device that is; the point is
    // a row inserted below an existing parent.
    model.item(model.rowCount() - 1)->appendRow(new Item(cameraB->getStreams()->last()));
    emit mosaicWithA->dataChanged();
    model.removeRows(0, 2);
    // The proxies stay attached through the clear, so the append that follows tests filling an
    // emptied source again.
    model.clear();
    GUIModelController::appendMosaics(&model, mosaics);
    for (const auto *t : {&t1, &t2, &t3, &t4})
        EXPECT_TRUE(t->failures().isEmpty()) << t->failures().join('\n').toStdString();
}

// The device sort/filter proxy over the same media tree.
TEST_F(MediaProxies, DeviceFilterMaskTable)
{
    struct Case {
        int mask;
        QString search;
        QList<int> visibleTopTypes;
    };
    const auto topTypes = [](const QSortFilterProxyModel &proxy) {
        QList<int> out;
        for (int row = 0; row < proxy.rowCount(); ++row)
            out << proxy.index(row, 0).data(Item::TypeRole).toInt();
        return out;
    };
    const QString serverStreamTitle = QRegularExpression::escape(TsHelper::getStreamTitle(serverStreams[0]));
    {
        QDeviceSortFilterProxyModel proxy(0x0001);
        proxy.setSourceModel(&model);
        // Besides the mosaics, only the devices of categories 0 and 9, which no bit names.
        EXPECT_EQ(topTypes(proxy), (QList<int>{2, 2, 64, 64}));
    }
    {
        QDeviceSortFilterProxyModel proxy(0x0002);
        proxy.setSourceModel(&model);
        EXPECT_EQ(topTypes(proxy), (QList<int>{64, 8, 64}));
        // Anchored and escaped, so only the exact stream title can match. No row survives under
        // this mask, while the wider mask below, which also contains bit 0x0002, finds the server
        // through the same title.
        proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("^") + serverStreamTitle + "$",
                                                            QRegularExpression::CaseInsensitiveOption));
        EXPECT_EQ(proxy.rowCount(), 0);
    }
    {
        QDeviceSortFilterProxyModel proxy(0x787E);
        proxy.setSourceModel(&model);
        proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("^") + serverStreamTitle + "$",
                                                            QRegularExpression::CaseInsensitiveOption));
        // An assert rather than an expect, because the next line needs row 0 to exist.
        ASSERT_EQ(topTypes(proxy), (QList<int>{8}));
        EXPECT_GT(proxy.rowCount(proxy.index(0, 0)), 0);
    }
    // Audio follows video on bit 6, IO ports bit 12; text entries are hidden by every mask in use.
    const auto childIds = [&](const QSortFilterProxyModel &proxy, const QSharedPointer<NamedDevice> &device) {
        QList<uint> ids;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex parent = proxy.index(row, 0);
            // Type and id are both compared because ids are unique only within a type; id 0, for
            // one, is used by several kinds of item.
            if (parent.data(Item::IdRole).toUInt() != device->getId() ||
                parent.data(Item::TypeRole).toInt() != Item::getDeviceItemType(device))
                continue;
            for (int child = 0; child < proxy.rowCount(parent); ++child)
                ids << proxy.index(child, 0, parent).data(Item::IdRole).toUInt();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    {
        QDeviceSortFilterProxyModel proxy(0x0004 | 0x0040);
        proxy.setSourceModel(&model);
        EXPECT_EQ(childIds(proxy, cameraA), (QList<uint>{200, 201}));
    }
    {
        QDeviceSortFilterProxyModel proxy(0x0004 | 0x1000);
        proxy.setSourceModel(&model);
        // Input port 203 is listed here although the stream proxy hides it. Together with 200 and
        // 201 from the mask above, the two masks cover five different children.
        EXPECT_EQ(childIds(proxy, cameraA), (QList<uint>{202, 203, 204}));
    }
    for (int mask : {0x0001, 0x747E, 0x0100, 0x207F, 0x0200, 0x257F, 0x0400, 0x747F, 0x787E, 0x0002}) {
        QDeviceSortFilterProxyModel proxy(mask);
        proxy.setSourceModel(&model);
        EXPECT_FALSE(topTypes(proxy).contains(Item::MediaTypeText)) << mask;
        // Categories 0 and 9 are outside the table: every mask admits them.
        QList<uint> otherIds;
        for (int row = 0; row < proxy.rowCount(); ++row)
            otherIds << proxy.index(row, 0).data(Item::IdRole).toUInt();
        EXPECT_TRUE(otherIds.contains(category0->getId()) && otherIds.contains(category9->getId())) << mask;
    }
}

TEST_F(MediaProxies, DeviceFilterIcons)
{
    // Bits 0 to 14 are all on, so that many kinds of parent and child reach the icon checks.
    QDeviceSortFilterProxyModel proxy(0x7FFF);
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    int checked = 0;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex parent = proxy.index(row, 0);
        // The index is mapped back first because itemFromIndex accepts only the source model's own
        // indexes. The static cast holds because the fixture fills this tree with Item objects.
        auto *parentItem = static_cast<Item *>(model.itemFromIndex(proxy.mapToSource(parent)));
        EXPECT_EQ(colourOf(parent.data(Qt::DecorationRole)), colourOf(parentItem->data(Qt::DecorationRole)));
        for (int child = 0; child < proxy.rowCount(parent); ++child) {
            const QModelIndex index = proxy.index(child, 0, parent);
            auto *item = static_cast<Item *>(model.itemFromIndex(proxy.mapToSource(index)));
            // The default applies to children without a stream, which are programs. For streams,
            // type 2 expects the speaker icon, type 3 the port icon and any other type the camera
            // icon.
            const char *expected = "emblem-programs";
            if (const auto stream = item->getNamedStreamDevice())
                expected = stream->getType() == 2 ? "speaker" : stream->getType() == 3 ? "ioport" : "camera-web";
            EXPECT_EQ(colourOf(index.data(Qt::DecorationRole)), colourOfName(expected));
            ++checked;
        }
    }
    // Keeps the test from passing on an empty or nearly empty tree, where the loops would compare
    // little or nothing.
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaProxies, ForeignItemsAreCheckedNotCast)
{
    // Holds plain QStandardItem objects, so treating them as Item without a check would be
    // undefined behaviour. The stream proxy must drop them, while the device proxy keeps the top
    // row but gives it no icon.
    QStandardItemModel foreign;
    foreign.appendRow(new QStandardItem(QStringLiteral("plain")));
    foreign.item(0)->appendRow(new QStandardItem(QStringLiteral("leaf")));
    QStreamFilterProxyModel streams;
    QDeviceSortFilterProxyModel devicesProxy(0x0001);
    streams.setSourceModel(&foreign);
    devicesProxy.setSourceModel(&foreign);
    EXPECT_EQ(streams.rowCount(), 0);
    ASSERT_EQ(devicesProxy.rowCount(), 1);
    EXPECT_FALSE(devicesProxy.index(0, 0).data(Qt::DecorationRole).isValid());
}

} // namespace
