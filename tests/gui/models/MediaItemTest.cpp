/*
 * Checks the list items that stand for media objects and the models filled with them. The first
 * tests build single items from the fixture's objects and read roles, titles, tool tips, icons and
 * thumbnails, then clone them and signal changes. The later ones let GUIModelController fill a
 * QStandardItemModel and check rows, order and dump. Items keep their icon and text until the
 * object emits dataChanged, so tests that alter a file or a name emit the signal before they look
 * again. Models take ownership of the items appended to them; other items live on the stack or in
 * a unique_ptr.
 */
#include "MediaFixture.h"
#include "support/ModelTesterGuard.h"

#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"
#include "gui/models/GUIModelController.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardItemModel>

#include <thread>

using namespace ModelsTest;

namespace
{

using Item = QMediaStreamItem;

TEST_F(MediaFixture, TypeAndIdRolesPerKind)
{
    // The role numbers are pinned, so inserting a role before them fails here.
    EXPECT_EQ(Item::TypeRole, Qt::UserRole + 1);
    EXPECT_EQ(Item::IdRole, Qt::UserRole + 2);
    struct Case {
        std::unique_ptr<Item> item;
        int type;
        QVariant id;
    };
    // A plain array, since the unique_ptr makes a case movable but not copyable. The types are
    // distinct powers of two from 1 to 1024. Cycles, window groups and maps give no IdRole value
    // although their objects have ids; these come out through getIdentifierEntry instead.
    Case cases[] = {
        {std::make_unique<Item>(QStringLiteral("My Computer")), 1, QVariant()},
        {std::make_unique<Item>(mosaicWithA), 2, QVariant(11u)},
        {std::make_unique<Item>(cameraA), 4, QVariant(2u)},
        {std::make_unique<Item>(server), 8, QVariant(1u)},
        {std::make_unique<Item>(cycleWithA), 16, QVariant()},
        {std::make_unique<Item>(groupWithA), 32, QVariant()},
        {std::make_unique<Item>(generic), 64, QVariant(4u)},
        {std::make_unique<Item>(mapWithA), 128, QVariant()},
        {std::make_unique<Item>(joystick), 256, QVariant(5u)},
        {std::make_unique<Item>(camAVideo), 512, QVariant(200u)},
        {std::make_unique<Item>(camAProgram), 1024, QVariant(910u)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.item->data(Item::TypeRole).toInt(), c.type);
        // Validity is compared first, because toUInt on an invalid variant gives 0 and would hide
        // the difference between no id and id 0.
        EXPECT_EQ(c.item->data(Item::IdRole).isValid(), c.id.isValid()) << c.type;
        if (c.id.isValid()) {
            EXPECT_EQ(c.item->data(Item::IdRole).toUInt(), c.id.toUInt()) << c.type;
        }
    }
}

TEST_F(MediaFixture, DeviceTypeByCategory)
{
    // Only categories 1, 2, 4 and 7 lead to a type other than 64. The speaker's category 8 and
    // unknown ones such as 0 and 9 share 64 with the generic device.
    const std::pair<int, int> cases[] = {{1, 8},  {2, 4},   {3, 64}, {4, 4},  {5, 64},
                                         {6, 64}, {7, 256}, {0, 64}, {9, 64}, {8, 64}};
    for (const auto &[category, type] : cases)
        EXPECT_EQ(Item::getDeviceItemType(namedDevice("d", category)), type) << category;
}

TEST_F(MediaFixture, IconTitleAndToolTipOfEveryKind)
{
    const int deviceFlags = TsHelper::DeviceTitleBrand | TsHelper::DeviceTitleName;
    struct Case {
        const char *what;
        std::unique_ptr<Item> item;
        QRgb icon;
        QString title;
        QVariant tip;
    };
    auto deviceCase = [&](const char *what, const QSharedPointer<NamedDevice> &d, const char *icon) {
        // A null icon name stands for a category without an icon. The title of such a device also
        // names its category, so one more flag is set, and the expected colour becomes 0.
        const int flags = icon ? deviceFlags : deviceFlags | TsHelper::DeviceTitleCategory;
        const QString title = TsHelper::getDeviceTitle(d, flags);
        return Case{what, std::make_unique<Item>(d), icon ? colourOfName(icon) : 0, title, title};
    };
    // A stream's tip joins its own title with that of its device, so it differs from the item's
    // text, unlike the tip of a device.
    auto streamCase = [&](const char *what, const QSharedPointer<NamedStreamDevice> &s, const char *icon) {
        const QString title = TsHelper::getStreamTitle(s);
        return Case{what, std::make_unique<Item>(s), colourOfName(icon), title,
                    TsHelper::getStreamOfDeviceTitle(title, TsHelper::getDeviceTitle(s->getNamedDevice(), 15))};
    };
    const QSharedPointer<NamedDevice> site2 = namedDevice("Shop", 1);
    // Same category as the server above; the sub-category alone turns the icon from "site" into
    // "shop".
    site2->setSubCategory(2);
    const QSharedPointer<NamedDevice> category5 = namedDevice("Five", 5);
    // Titles and tips are expected from the same helpers that the rest of the program can call, so
    // the table checks which helper and flags an item uses and not the wording. The output port
    // shares the icon "ioport" with the input, and streams of type 0 or 1 without a picture show
    // "image-missing".
    Case cases[] = {
        deviceCase("server", server, "site"),
        deviceCase("shop server", site2, "shop"),
        deviceCase("camera", cameraA, "camera-web"),
        deviceCase("encoder", cameraB, "scanner"),
        deviceCase("generic", generic, "video-x-generic"),
        deviceCase("joystick", joystick, "joystick"),
        deviceCase("speaker", speaker, "speaker"),
        deviceCase("category 9", category9, "emblem-programs"),
        deviceCase("category 0", category0, nullptr),
        deviceCase("category 5", category5, nullptr),
        streamCase("audio", camAAudio, "speaker"),
        streamCase("door", camADoor, "door"),
        streamCase("input", camAInput, "ioport"),
        streamCase("output", camAOutput, "ioport"),
        streamCase("video", camAVideo, "image-missing"),
        streamCase("type 0", genericStream, "image-missing"),
        {"mosaic", std::make_unique<Item>(mosaicWithA), colourOfName("emblem-mosaics"),
         TsHelper::getMosaicTitle(mosaicWithA), TsHelper::getMosaicTitle(mosaicWithA)},
        {"cycle", std::make_unique<Item>(cycleWithA), colourOfName("emblem-cycles"),
         TsHelper::getCycleTitle(cycleWithA), TsHelper::getCycleTitle(cycleWithA)},
        {"group", std::make_unique<Item>(groupWithA), colourOfName("emblem-multiscreen"),
         TsHelper::getWindowGroupTitle(groupWithA), TsHelper::getWindowGroupTitle(groupWithA)},
        {"map", std::make_unique<Item>(mapWithA), colourOfName("emblem-maps"), TsHelper::getMapImageTitle(mapWithA),
         TsHelper::getMapImageTitle(mapWithA)},
        {"program", std::make_unique<Item>(camAProgram), colourOfName("emblem-programs"),
         TsHelper::getProgramTitle(camAProgram), TsHelper::getProgramTitle(camAProgram)},
        {"text", std::make_unique<Item>(QStringLiteral("My Computer")), colourOfName("computer"),
         QStringLiteral("My Computer"), QVariant()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colourOf(c.item->data(Qt::DecorationRole)), c.icon) << c.what;
        EXPECT_FALSE(c.item->text().isEmpty()) << c.what;
        EXPECT_EQ(c.item->text(), c.title) << c.what;
        EXPECT_EQ(c.item->data(Qt::ToolTipRole).isValid(), c.tip.isValid()) << c.what;
        if (c.tip.isValid()) {
            // Compared as it would be displayed, since the stored tip may be rich text that
            // differs from the title in its characters.
            EXPECT_EQ(ModelsTest::renderedToolTip(c.item->data(Qt::ToolTipRole)), c.tip.toString()) << c.what;
        }
    }
    // Categories without icon keep none.
    EXPECT_FALSE(cases[8].item->data(Qt::DecorationRole).isValid());
}

// Names are the operator's or a server's text: a tile's tool tip shows them as
// written, markup and all, as the list's text does.
TEST_F(MediaFixture, ToolTipsShowNamesAsWritten)
{
    // Real tags, a lone ampersand, plain text, and text that already looks escaped. The last must
    // show as "&lt;b&gt; typed": unescaping it once too often would turn it into a tag.
    const QString names[] = {QStringLiteral("<b>Bold</b> <a href=\"http://x\">link</a>"), QStringLiteral("Shop & Co"),
                             QStringLiteral("Plain"), QStringLiteral("&lt;b&gt; typed")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QSharedPointer<NamedDevice> device = namedDevice(name, 2);
        Item deviceItem(device);
        EXPECT_EQ(ModelsTest::renderedToolTip(deviceItem.data(Qt::ToolTipRole)), deviceItem.text());
        // Contained and not equal, because the title also carries the brand.
        EXPECT_TRUE(deviceItem.text().contains(name));

        // Never added to the device; the item needs only the stream and the device it was created
        // for.
        const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
        stream->setName(name);
        Item streamItem(stream);
        const QString tip = ModelsTest::renderedToolTip(streamItem.data(Qt::ToolTipRole));
        // The tip starts with the stream's title, and the device's title follows.
        EXPECT_TRUE(tip.startsWith(streamItem.text())) << tip.toStdString();
        EXPECT_TRUE(tip.contains(name)) << tip.toStdString();
    }
}

TEST_F(MediaFixture, MosaicThumbnailShowsOnceTheFileExistsAndTheMosaicSignals)
{
    Item item(mosaicWithA);
    EXPECT_EQ(colourOf(item.data(Qt::DecorationRole)), colourOfName("emblem-mosaics"));
    // The file name is the kind and the object's id, and mosaicWithA has id 11.
    QFile file(getOverviewDirectory().filePath(QStringLiteral("mosaic_11.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeJpeg("red"));
    file.close();
    // The file is there now, but the item still shows the icon it took when it was made. Only the
    // signal below makes it look again.
    EXPECT_EQ(colourOf(item.data(Qt::DecorationRole)), colourOfName("emblem-mosaics"));
    emit mosaicWithA->dataChanged();
    const QIcon icon = item.data(Qt::DecorationRole).value<QIcon>();
    const QImage picture = icon.pixmap(192, 120).toImage();
    ASSERT_FALSE(picture.isNull());
    // A threshold and not an exact colour, since JPEG is lossy. The fallback cannot pass it:
    // emblem-mosaics has red 160, and no theme icon goes above 200.
    EXPECT_GT(qRed(picture.pixel(picture.width() / 2, picture.height() / 2)), 200);
}

TEST_F(MediaFixture, StreamThumbnailComesFromItsSizedOverview)
{
    // One typed stream and one of type 0, so the thumbnail is seen not to depend on the stream
    // type.
    for (const auto &stream : {camAVideo, genericStream}) {
        const QString sized =
            ApplicationController::getPictureOverviewSizedPath(stream, Item::ThumbnailWidth, Item::ThumbnailHeight);
        ASSERT_FALSE(sized.isEmpty());
        QDir().mkpath(QFileInfo(sized).absolutePath());
        QFile file(sized);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeJpeg("red"));
        file.close();
        // Made after the file was written, so the picture is found at once and no signal is
        // needed.
        Item item(stream);
        const QImage picture = item.data(Qt::DecorationRole).value<QIcon>().pixmap(192, 120).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(qRed(picture.pixel(picture.width() / 2, picture.height() / 2)), 200);
    }
}

TEST_F(MediaFixture, ThumbnailAboveTheSizeCapTakesTheFallbackIcon)
{
    QByteArray bytes = makeJpeg("blue");
    QFile small(getOverviewDirectory().filePath(QStringLiteral("cycle_21.jpg")));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(bytes);
    small.close();
    Item shown(cycleWithA);
    // First proves that the picture is accepted at its normal size; otherwise the refusal below
    // would show nothing about the cap.
    EXPECT_NE(colourOf(shown.data(Qt::DecorationRole)), colourOfName("emblem-cycles"));
    // The same picture padded past the cap still decodes, so only the cap refuses it.
    bytes.append(QByteArray(int(Item::MaxThumbnailFileSize), '\0'));
    // Opening with WriteOnly alone truncates the file, so the padded bytes replace the first
    // picture. Padding by the full cap on top of the JPEG's own bytes puts the file over the limit
    // whatever ffmpeg produced.
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(bytes);
    small.close();
    QtMessageCapture capture;
    // A new item, because the first one has already taken its icon.
    Item refused(cycleWithA);
    EXPECT_EQ(colourOf(refused.data(Qt::DecorationRole)), colourOfName("emblem-cycles"));
}

TEST_F(MediaFixture, UserSessionShowsOnlyEncryptedThumbnails)
{
    // Comes before the folder is asked for, so the path checked next is the one used during a
    // session.
    setUserSessionActive(true);
    // Checked before anything is written, so a wrong folder stops the test instead of receiving
    // its files.
    ASSERT_TRUE(getOverviewDirectory().absolutePath().startsWith(temp.path() + QLatin1Char('/')))
        << "the session's pictures stay inside the test's folder";
    const QByteArray jpeg = makeJpeg("green");
    QFile plain(getOverviewDirectory().filePath(QStringLiteral("windowgroup_31.jpg")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(jpeg);
    plain.close();
    Item item(groupWithA);
    // A readable JPEG that is not encrypted must be passed over during a session, and the item
    // shows the window group's icon.
    EXPECT_EQ(colourOf(item.data(Qt::DecorationRole)), colourOfName("emblem-multiscreen"));
    // The picture has to be encrypted with the stored password key, the one the item's loader is
    // expected to decrypt with.
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(cipher.encryptToByteArray(jpeg));
    plain.close();
    // The item has kept the fallback since it was made, so replacing the file needs this signal to
    // show.
    emit groupWithA->dataChanged();
    EXPECT_NE(colourOf(item.data(Qt::DecorationRole)), colourOfName("emblem-multiscreen"));
    // colourOf gives 0 for a missing icon, which also differs from the fallback colour. This line
    // rules that case out.
    EXPECT_FALSE(item.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(MediaFixture, CloneOfEachKindAndOfATextEntry)
{
    std::vector<std::unique_ptr<Item>> items;
    items.push_back(std::make_unique<Item>(QStringLiteral("Unknown")));
    items.push_back(std::make_unique<Item>(cameraA));
    items.push_back(std::make_unique<Item>(camAVideo));
    items.push_back(std::make_unique<Item>(mosaicWithA));
    items.push_back(std::make_unique<Item>(cycleWithA));
    items.push_back(std::make_unique<Item>(groupWithA));
    items.push_back(std::make_unique<Item>(mapWithA));
    items.push_back(std::make_unique<Item>(camAProgram));
    for (const auto &item : items) {
        // Data set from outside under a free role. The clone must not have it, which shows that a
        // clone is made anew from the wrapped object and not by copying the roles.
        item->setData(QStringLiteral("extra"), Qt::UserRole + 20);
        // clone() hands over a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<Item> copy(item->clone());
        EXPECT_EQ(copy->data(Item::TypeRole), item->data(Item::TypeRole));
        EXPECT_EQ(copy->data(Item::IdRole), item->data(Item::IdRole));
        EXPECT_EQ(copy->text(), item->text());
        EXPECT_EQ(copy->isTextItem(), item->isTextItem());
        // Equal pointers mean that the copy shares the object and does not duplicate it. For kinds
        // that lack a given object both sides are null, and the comparison still holds.
        EXPECT_EQ(copy->getNamedDevice(), item->getNamedDevice());
        EXPECT_EQ(copy->getNamedStreamDevice(), item->getNamedStreamDevice());
        EXPECT_EQ(copy->getMosaicMedia(), item->getMosaicMedia());
        EXPECT_EQ(copy->getNamedProgramDevice(), item->getNamedProgramDevice());
        EXPECT_FALSE(copy->data(Qt::UserRole + 20).isValid());
    }
    EXPECT_EQ(std::unique_ptr<Item>(items[0]->clone())->data(Item::TypeRole).toInt(), 1);
}

TEST_F(MediaFixture, IdentifierEntryPerKind)
{
    // The pair holds the entry's type and id. These types run from 0 to 6 and are not the bit
    // values of TypeRole: a mosaic is 0 here and 2 there. Cycles, window groups and maps do give
    // their ids here.
    std::vector<std::pair<std::unique_ptr<Item>, std::pair<int, int>>> cases;
    cases.emplace_back(std::make_unique<Item>(cameraA), std::make_pair(1, 2));
    cases.emplace_back(std::make_unique<Item>(camAVideo), std::make_pair(2, 200));
    cases.emplace_back(std::make_unique<Item>(mosaicWithA), std::make_pair(0, 11));
    cases.emplace_back(std::make_unique<Item>(cycleWithA), std::make_pair(3, 21));
    cases.emplace_back(std::make_unique<Item>(groupWithA), std::make_pair(4, 31));
    cases.emplace_back(std::make_unique<Item>(mapWithA), std::make_pair(5, 41));
    cases.emplace_back(std::make_unique<Item>(camAProgram), std::make_pair(6, 910));
    for (const auto &[item, expected] : cases) {
        const QMediaItemsIdentifierEntry entry = item->getIdentifierEntry();
        EXPECT_EQ(entry.type, expected.first);
        EXPECT_EQ(entry.id, expected.second);
        EXPECT_TRUE(entry.positions.isEmpty());
    }
    // A text entry wraps no object, so it has no kind to report.
    EXPECT_EQ(Item(QStringLiteral("text")).getIdentifierEntry().type, QMediaItemsIdentifierEntry::TypeUnknown);
}

TEST_F(MediaFixture, AnObjectChangeRefreshesItsItem)
{
    Item item(mosaicWithA);
    mosaicWithA->setName(QStringLiteral("Renamed"));
    // The test emits the signal itself, so the refresh is checked without relying on setName to do
    // so.
    emit mosaicWithA->dataChanged();
    EXPECT_EQ(item.text(), TsHelper::getMosaicTitle(mosaicWithA));
}

TEST_F(MediaFixture, AChangeSignalledFromAnotherThreadRefreshesTheItemInItsOwnThread)
{
    QStandardItemModel model;
    auto *item = new Item(cycleWithA);
    model.appendRow(item);
    cycleWithA->setName(QStringLiteral("From thread"));
    // The lambda holds its own shared pointer, so the cycle stays alive for the thread. The name
    // was set before the thread started, so the worker only emits.
    std::thread worker([cycle = cycleWithA] { emit cycle->dataChanged(); });
    // After the join the signal has certainly been emitted, so the old text seen next can only
    // mean that its delivery is still waiting.
    worker.join();
    // Queued to this thread: nothing changed before events are processed.
    EXPECT_NE(item->text(), TsHelper::getCycleTitle(cycleWithA));
    QCoreApplication::processEvents();
    EXPECT_EQ(item->text(), TsHelper::getCycleTitle(cycleWithA));
}

// Sorted rows as "title" lines, children indented.
QStringList rowsOf(const QStandardItemModel &model)
{
    // Goes one level below the top rows, which is as deep as the fixture's models are looked at:
    // devices with their streams and programs.
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row);
        out << item->text();
        for (int child = 0; child < item->rowCount(); ++child)
            out << QStringLiteral("  ") + item->child(child)->text();
    }
    return out;
}

TEST_F(MediaFixture, SortedMediaModelOrder)
{
    QStandardItemModel model;
    // Attached while the model is empty, so it watches the filling and the sorting from the first
    // row on.
    ModelTesterGuard tester(&model);
    GUIModelController::appendNamedDevices(&model, devices);
    // Appended between the other kinds and ahead of "Alpha", so the final order cannot come from
    // the order of insertion.
    model.appendRow(new Item(QStringLiteral("Zeta")));
    GUIModelController::appendMapImages(&model, maps);
    GUIModelController::appendWindowGroups(&model, groups);
    model.appendRow(new Item(QStringLiteral("Alpha")));
    GUIModelController::appendCycles(&model, cycles);
    GUIModelController::appendMosaics(&model, mosaics);
    model.sort(0);
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.item(row)->data(Item::TypeRole).toInt();
    // Two texts, two mosaics, one cycle, one window group and two maps take the first eight rows,
    // so the devices start at row 8, where the loop below begins.
    EXPECT_EQ(types.mid(0, 8), (QList<int>{1, 1, 2, 2, 16, 32, 128, 128}));
    EXPECT_EQ(model.item(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(model.item(1)->text(), QStringLiteral("Zeta"));
    // Devices by category, then title.
    int lastCategory = -100;
    for (int row = 8; row < model.rowCount(); ++row) {
        const int category = static_cast<Item *>(model.item(row))->getNamedDevice()->getCategory();
        // Equal categories may follow each other, so this asks only that the category never drops.
        EXPECT_GE(category, lastCategory);
        lastCategory = category;
    }
    // The server's streams: imported first within a type, then programs.
    QStandardItem *serverRow = nullptr;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (static_cast<Item *>(model.item(row))->getNamedDevice() == server)
            serverRow = model.item(row);
    }
    // Stops the test before the null pointer would be used.
    ASSERT_TRUE(serverRow);
    // Four streams and two programs. Streams 100 and 102 are the imported ones, so they take
    // children 0 and 1, and the programs end up at 4 and 5.
    ASSERT_EQ(serverRow->rowCount(), 6);
    EXPECT_TRUE(static_cast<Item *>(serverRow->child(0))->getNamedStreamDevice()->isImported());
    EXPECT_TRUE(static_cast<Item *>(serverRow->child(1))->getNamedStreamDevice()->isImported());
    EXPECT_FALSE(static_cast<Item *>(serverRow->child(2))->getNamedStreamDevice()->isImported());
    EXPECT_TRUE(static_cast<Item *>(serverRow->child(4))->getNamedProgramDevice());
    EXPECT_TRUE(static_cast<Item *>(serverRow->child(5))->getNamedProgramDevice());
    // The camera's streams by type: video, audio, then the IO ports.
    for (int row = 0; row < model.rowCount(); ++row) {
        auto *item = static_cast<Item *>(model.item(row));
        if (item->getNamedDevice() != cameraA)
            continue;
        int lastType = -1;
        // Five children only: cameraA has five streams, and the sixth child is its program, which
        // has no stream to ask for a type. The types expected are 1, 2, 3, 3, 3.
        for (int child = 0; child < 5; ++child) {
            const int type = static_cast<Item *>(item->child(child))->getNamedStreamDevice()->getType();
            EXPECT_GE(type, lastType);
            lastType = type;
        }
    }
    // Sorting again keeps the rows where they are: equal keys stay stable.
    const QStringList once = rowsOf(model);
    model.sort(0);
    EXPECT_EQ(rowsOf(model), once);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaFixture, TextEntriesOrderAmongThemselvesByText)
{
    Item a(QStringLiteral("A"));
    Item b(QStringLiteral("B"));
    Item mosaic(mosaicWithA);
    // An item must not be less than itself, or the sort would have no valid order to work with.
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // A text entry comes before a mosaic whatever its text is, and the reverse comparison below
    // must disagree.
    EXPECT_TRUE(b < mosaic);
    EXPECT_FALSE(mosaic < a);
}

TEST_F(MediaFixture, FillerCases)
{
    QStandardItemModel model;
    ModelTesterGuard tester(&model);
    // A null list is taken as an empty one: no row and no error.
    GUIModelController::appendNamedDevices(&model, QSharedPointer<NamedDeviceList>());
    EXPECT_EQ(model.rowCount(), 0);
    // No streams: one row without children.
    GUIModelController::appendNamedDevice(&model, category0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(model.item(0)->hasChildren());
    // A null device adds no row, so the count stays at one.
    GUIModelController::appendNamedDevice(&model, QSharedPointer<NamedDevice>());
    EXPECT_EQ(model.rowCount(), 1);
    model.clear();
    // A null entry between two objects.
    QSharedPointer<MosaicMediaList> withNull = MosaicMediaList::create();
    withNull->append(mosaicWithA);
    withNull->append(QSharedPointer<MosaicMedia>());
    withNull->append(mosaicOther);
    GUIModelController::appendMosaics(&model, withNull);
    // Three entries give two rows: the null is skipped, and the mosaic after it still gets its
    // row.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.item(0)->isEditable());
    model.clear();
    // Two devices, the first with two streams and a program.
    QSharedPointer<NamedDevice> first = namedDevice("First", 2, {}, 50);
    // The program goes in between the two streams, yet the children must come out as stream 51,
    // stream 52 and then the program.
    addStream(first, 51, {"s1", 1});
    addProgram(first, 53);
    addStream(first, 52, {"s2", 1});
    QSharedPointer<NamedDeviceList> two = NamedDeviceList::create();
    two->append(first);
    two->append(namedDevice("Second", 2, {}, 60));
    GUIModelController::appendNamedDevices(&model, two);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.item(0)->rowCount(), 3);
    EXPECT_EQ(model.item(0)->child(0)->data(Item::IdRole).toUInt(), 51u);
    EXPECT_EQ(model.item(0)->child(1)->data(Item::IdRole).toUInt(), 52u);
    EXPECT_EQ(model.item(0)->child(2)->data(Item::TypeRole).toInt(), Item::MediaTypeProgram);
    EXPECT_EQ(model.item(1)->rowCount(), 0);
    // These devices are not in the fixture's list, so its TearDown would not clear them.
    two->clearAll();
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_F(MediaFixture, DumpModelWritesOneLinePerRowAndChild)
{
    QStandardItemModel model;
    QSharedPointer<NamedDevice> device = namedDevice("Dumped", 2, {}, 70);
    addStream(device, 71, {"one", 1});
    addStream(device, 72, {"two", 1});
    GUIModelController::appendNamedDevice(&model, device);
    // Started after the model is filled, so only messages from the dump are counted.
    QtMessageCapture capture;
    GUIModelController::dumpModel(&model);
    QStringList lines;
    for (const auto &m : capture.messages())
        lines << m.second;
    // One device row and two children. Asserted because the checks below index the list, and each
    // level adds two spaces before the plus sign.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("+ ") + model.item(0)->text());
    EXPECT_EQ(lines[1], QStringLiteral("  + ") + model.item(0)->child(0)->text());
    EXPECT_EQ(lines[2], QStringLiteral("  + ") + model.item(0)->child(1)->text());
    // The device belongs to no list, so its streams are cleared here.
    device->clearStreams();
}

TEST_F(MediaFixture, StartUpSequenceAndImportGiveTheSameRows)
{
    QStandardItemModel model;
    ModelTesterGuard tester(&model);
    model.appendRow(new Item(QStringLiteral("My Computer")));
    GUIModelController::appendMapImages(&model, maps);
    GUIModelController::appendWindowGroups(&model, groups);
    GUIModelController::appendCycles(&model, cycles);
    GUIModelController::appendMosaics(&model, mosaics);
    GUIModelController::appendNamedDevices(&model, devices);
    // One text entry, two maps, one window group, one cycle, two mosaics and eight devices make 15
    // rows; streams and programs are children and do not count.
    EXPECT_EQ(model.rowCount(), 1 + 2 + 1 + 1 + 2 + 8);
    EXPECT_EQ(model.item(0)->text(), QStringLiteral("My Computer"));
    model.sort(0);
    const QStringList startUp = rowsOf(model);
    // The only text entry, so sorting has to leave it at the top.
    EXPECT_EQ(startUp.first(), QStringLiteral("My Computer"));
    model.clear();
    // The same objects fill the model a second time, in the same order but without the text entry,
    // as after an import.
    GUIModelController::appendMapImages(&model, maps);
    GUIModelController::appendWindowGroups(&model, groups);
    GUIModelController::appendCycles(&model, cycles);
    GUIModelController::appendMosaics(&model, mosaics);
    GUIModelController::appendNamedDevices(&model, devices);
    model.sort(0);
    // The text entry has no children and takes exactly one line, so leaving out the first line is
    // enough to compare the rest.
    EXPECT_EQ(rowsOf(model), startUp.mid(1));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

} // namespace
