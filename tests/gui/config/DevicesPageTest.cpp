// The devices page: its models and headers, the devices tree and its filter,
// the fixed choice lists, the handler operations and the cascade of type,
// product and protocol choices.
#include "ConfigControllersFixture.h"

#include "app/texts/TsHelper.h"
#include "gui/widgets/QIconLineEdit.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

using namespace ConfigTest;

namespace
{

using DevicesPageTest = ConfigControllersTest;

// Collects the horizontal header texts left to right, so a comparison with a literal list checks
// the number, wording and order of the columns at once. Qt's default for a column without a header
// text is its one-based number, which would show up here as a mismatch instead of being skipped.
QStringList headers(const QAbstractItemModel *model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

TEST_F(DevicesPageTest, ModelsCarryTheirHeaders)
{
    open();
    EXPECT_EQ(headers(page()->joystickListView()->model()), QStringList({"Id", "Name"}));
    EXPECT_EQ(headers(page()->joystickHotKeysView()->model()), QStringList({"Command", "Action", "Detail"}));
    EXPECT_EQ(headers(page()->importedServicesView()->model()), QStringList({"HostName", "HostPort", "User"}));
    EXPECT_EQ(headers(page()->importedDevicesView()->model()),
              QStringList({"Name", "HostName", "HostPort", "User", "Password"}));
}

TEST_F(DevicesPageTest, TreeShowsDevicesStreamsAndProgramsOnly)
{
    // The camera, its stream and the mosaic all go into the media model before open(), so a
    // missing "Wall" row means the tree filtered it out. treeRow() reports a row it cannot find as
    // an invalid index.
    auto camera = makeDevice(1, 2, kActiCamera, QStringLiteral("Entrance"));
    addStream(camera, 11, QStringLiteral("Entrance view"));
    append(camera);
    auto mosaic = MosaicMedia::create();
    mosaic->setName(QStringLiteral("Wall"));
    GUIModelController::appendMosaic(models.getMediaModel(), mosaic);
    open();
    EXPECT_TRUE(treeRow(QStringLiteral("Entrance")).isValid());
    EXPECT_TRUE(treeRow(QStringLiteral("Entrance view")).isValid());
    EXPECT_FALSE(treeRow(QStringLiteral("Wall")).isValid());
}

TEST_F(DevicesPageTest, UpdateImportedDevicesOnlyWithAService)
{
    open();
    EXPECT_FALSE(page()->importedServicesView()->currentIndex().isValid());
    // The controller and dialog are dropped so that the second open() builds its selection from
    // scratch. The models outlive them, which lets the service row below be in place before the
    // page opens.
    controller.reset();
    dialog.reset();

    // The model takes ownership of the item. With this single service, opening is expected to make
    // row 0 current without a click.
    models.getServiceInfosModel()->appendRow(new QStandardItem(QStringLiteral("directory")));
    open();
    EXPECT_TRUE(page()->importedServicesView()->currentIndex().isValid());
    EXPECT_EQ(page()->importedServicesView()->currentIndex().row(), 0);
}

TEST_F(DevicesPageTest, FixedChoiceLists)
{
    open();
    QComboBox *categories = page()->deviceCategoryCombo();
    ASSERT_EQ(categories->count(), 7);
    EXPECT_EQ(categories->itemText(0), QStringLiteral("-- Select --"));
    // Starts at 1 because entry 0 is the placeholder, whose text does not come from TsHelper.
    for (int i = 1; i < categories->count(); ++i)
        EXPECT_EQ(categories->itemText(i), TsHelper::getDeviceCategoryName(categories->itemData(i).toInt())) << i;
    // The list order is not numeric: category 3 sits at index 5 and category 4 at index 3. Code
    // that selects a category therefore has to go through findData() and not use the category as
    // an index.
    EXPECT_EQ(data(page()->deviceCategoryCombo()), QList<QVariant>({0, 1, 2, 4, 6, 3, 8}));
    EXPECT_EQ(data(page()->deviceIconCombo()), QList<QVariant>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(page()->deviceIconCombo()->itemText(0), QStringLiteral("Default icon"));
    // A null QIcon has cache key 0, so this compares whether an icon is present for each site
    // type, not which picture it shows.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page()->deviceIconCombo()->itemIcon(i).cacheKey() != 0, !TsHelper::getSiteTypeIcon(i).isNull()) << i;
    EXPECT_EQ(texts(page()->rotationCombo()), QStringList({"None", "90", "180", "270"}));
    // The stored value is the position in the list, not the angle: "180" carries 2.
    EXPECT_EQ(data(page()->rotationCombo()), QList<QVariant>({0, 1, 2, 3}));
}

TEST_F(DevicesPageTest, FilterFindsAnyColumnCaseInsensitivelyAndExpands)
{
    auto camera = makeDevice(1, 2, kActiCamera, QStringLiteral("Entrance"));
    addStream(camera, 11, QStringLiteral("Door"));
    append(camera);
    append(makeDevice(2, 2, kActiCamera, QStringLiteral("Parking")));
    open();
    QTreeView *tree = page()->devicesView();
    // Key clicks run the filter through real typing, one letter at a time. "ENT" matches
    // "Entrance" only if case is ignored, and "Parking" does not contain it.
    QTest::keyClicks(page()->filterEdit(), QStringLiteral("ENT"));
    ASSERT_TRUE(treeRow(QStringLiteral("Entrance")).isValid());
    EXPECT_FALSE(treeRow(QStringLiteral("Parking")).isValid());
    EXPECT_TRUE(tree->isExpanded(treeRow(QStringLiteral("Entrance"))));

    // An empty filter must bring back the hidden row and also undo the expansion. The rows are
    // looked up again after each filter change, because filtering can invalidate earlier indexes.
    page()->filterEdit()->clear();
    EXPECT_TRUE(treeRow(QStringLiteral("Parking")).isValid());
    EXPECT_FALSE(tree->isExpanded(treeRow(QStringLiteral("Entrance"))));

    // A lone parenthesis is an incomplete regular expression, and none of the names contains one.
    // The tree must end up empty instead of falling back to showing everything.
    page()->filterEdit()->setText(QStringLiteral("("));
    EXPECT_EQ(tree->model()->rowCount(), 0);
}

TEST_F(DevicesPageTest, HandlerChoosesTheCategoryOfTheFormKind)
{
    open();
    QComboBox *category = page()->deviceCategoryCombo();
    devices().addDeviceTypeChosen(QConfigDevices::FormCamera);
    EXPECT_EQ(category->currentData().toInt(), 2);
    // Category 0 exists in the combo as the placeholder, yet a kind that maps to 0 must not select
    // it: the camera category 2 chosen above has to survive both calls.
    devices().addDeviceTypeChosen(QConfigDevices::FormService);
    devices().addDeviceTypeChosen(0);
    EXPECT_EQ(category->currentData().toInt(), 2) << "kinds 8 and 0 leave the combo";
    // This kind's category has no entry in the combo, so nothing is current (index -1) and the
    // dependent type list empties with it.
    devices().addDeviceTypeChosen(QConfigDevices::FormJoystick);
    EXPECT_EQ(category->currentIndex(), -1);
    EXPECT_EQ(page()->deviceTypeCombo()->count(), 0);

    // A value is stored first so that the emptiness checked below can only come from the reset.
    devices().formProperties().setString("device.global.product.model", "X");
    devices().resetFormCache();
    EXPECT_TRUE(devices().formProperties().isEmpty());
}

TEST_F(DevicesPageTest, FormKindAndCategoryTables)
{
    // Indexed by form kind. Kinds 5 and 6 map to categories 6 and 8, so the numbers cannot be used
    // interchangeably; 0 stands for no category, as for kinds 8 and 10.
    const int categories[] = {0, 1, 2, 3, 4, 6, 8, 7, 0, 9, 0};
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(QConfigDevicesController::categoryOfFormKind(kind), categories[kind]) << kind;
    // The reverse table, indexed by category. It undoes the first one wherever that gives a
    // non-zero result: kind 5 gives category 6, and category 6 gives kind 5 again. Category 5
    // belongs to no kind and yields 0.
    const int kinds[] = {0, 1, 2, 3, 4, 0, 5, 7, 6, 9, 0};
    for (int category = 0; category <= 10; ++category)
        EXPECT_EQ(QConfigDevicesController::formKindOfCategory(category), kinds[category]) << category;
}

TEST_F(DevicesPageTest, TypeAndProductChoicesByCategory)
{
    open();
    QComboBox *category = page()->deviceCategoryCombo();
    QComboBox *type = page()->deviceTypeCombo();
    QComboBox *product = page()->deviceProductCombo();

    // Changing the category refills the type combo, and the type selected there in turn refills
    // the products. The test sets just the first combo and reads the other two.
    category->setCurrentIndex(category->findData(2));
    EXPECT_EQ(type->count(), 32);
    EXPECT_EQ(type->currentText(), QStringLiteral("ACTi"));
    EXPECT_EQ(texts(product), QStringList({"Standard product"}));
    EXPECT_EQ(product->itemData(0).toUInt(), 0x7D00000u);

    type->setCurrentIndex(type->findText(QStringLiteral("Axis")));
    const TkDevice::ProductEntry *axis = nullptr;
    const int axisCount = TkDevice::axisCameraModelTable(&axis);
    // Must stop the test on a mismatch, since the loop below uses one index for both the combo and
    // the table. The products have to keep the table's order.
    ASSERT_EQ(product->count(), axisCount);
    for (int i = 0; i < axisCount; ++i)
        EXPECT_EQ(product->itemData(i).toUInt(), axis[i].productId) << i;

    struct Case {
        int category;
        QStringList types;
        QList<QVariant> typeData;
        QList<QVariant> productData;
    };
    // Neighbouring rows differ in category, so each step is a real index change and triggers the
    // cascade. Category 0 comes last, after lists that were filled, to show that they are emptied
    // again.
    const Case cases[] = {
        {3, {"Generic stream"}, {0}, {uint(kGenericStream)}},
        {1, {QCoreApplication::organizationName()}, {2}, {uint(kServerProduct)}},
        {6, {"Stream Capture"}, {2u}, {0x200001u}},
        {0, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        category->setCurrentIndex(category->findData(c.category));
        EXPECT_EQ(texts(type), c.types);
        EXPECT_EQ(data(type), c.typeData);
        EXPECT_EQ(data(product), c.productData);
    }
    // The table compares product data alone, so the product texts are checked here for two
    // categories.
    category->setCurrentIndex(category->findData(3));
    EXPECT_EQ(texts(product), QStringList({"Generic stream"}));
    category->setCurrentIndex(category->findData(1));
    EXPECT_EQ(texts(product), QStringList({"v1.x.x"}));
}

TEST_F(DevicesPageTest, ProtocolChangesProposeDefaultPorts)
{
    open();
    struct Case {
        int formKind;
        const char *protocol;
        const char *port;
    };
    // The same protocol proposes different ports by form kind: https gives 25443 for kind 1 and
    // 443 for kind 2. Each port differs from the one before, so a value left over from the
    // previous row cannot pass.
    const Case cases[] = {{1, "https", "25443"}, {1, "http", "25000"}, {2, "https", "443"}, {2, "http", "80"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " kind " + std::to_string(c.formKind));
        // The form has to be shown before the handlers run, because its kind decides which default
        // port they propose.
        page()->showForm(QConfigDevices::PageDevice, true, true, c.formKind, true);
        devices().onDeviceAccessProtocolChanged(QString::fromLatin1(c.protocol));
        devices().onDeviceLoopbackAccessProtocolChanged(QString::fromLatin1(c.protocol));
        EXPECT_EQ(page()->devicePort(), QString::fromLatin1(c.port).toInt());
        EXPECT_EQ(page()->loopbackPort(), QString::fromLatin1(c.port).toInt());
    }
    page()->showForm(QConfigDevices::PageDevice, true, true, 2, true);
    devices().onDeviceLoopbackAccessProtocolChanged(QStringLiteral("file"));
    EXPECT_EQ(page()->loopbackPort(), 0) << "the loopback field stays empty for 0 or less";

    devices().onStreamAccessProtocolChanged(QStringLiteral("rtsp"));
    EXPECT_EQ(page()->streamPort(), 554);
    // isHidden() reads the widget's own hide flag, whereas isVisible() would also depend on the
    // window being on screen.
    EXPECT_FALSE(page()->streamTransportCombo()->isHidden());
    devices().onStreamAccessProtocolChanged(QStringLiteral("hikvision"));
    EXPECT_EQ(page()->streamPort(), 8000);
    EXPECT_TRUE(page()->streamTransportCombo()->isHidden());
    devices().onStreamAccessProtocolChanged(QStringLiteral("file"));
    EXPECT_EQ(page()->streamPort(), 0) << "an empty port field";
}

// Every kind of row of the media model: the tree keeps devices, streams and
// programs and leaves the collections out.
TEST_F(DevicesPageTest, TreeLeavesOutEveryCollection)
{
    auto server = makeDevice(7, 1, kServerProduct, QStringLiteral("Site"));
    addStream(server, 71, QStringLiteral("Site cam"));
    // The tree finds the program by the second string of its DeviceProgram, "Lights on".
    auto program = NamedProgramDevice::create(server);
    program->setDeviceProgram(
        QSharedPointer<TkDevice::DeviceProgram>::create(TkCore::String("p1"), TkCore::String("Lights on")));
    server->addProgram(program);
    append(server);
    QStandardItemModel *media = models.getMediaModel();
    auto mosaic = MosaicMedia::create();
    mosaic->setName(QStringLiteral("Wall"));
    GUIModelController::appendMosaic(media, mosaic);
    auto cycle = CycleStreamDevice::create();
    cycle->setName(QStringLiteral("Round"));
    GUIModelController::appendCycle(media, cycle);
    auto group = WindowGroup::create();
    group->setName(QStringLiteral("Screens"));
    GUIModelController::appendWindowGroup(media, group);
    auto map = MapImage::create();
    map->setName(QStringLiteral("Plan"));
    GUIModelController::appendMapImage(media, map);
    // Five top-level rows: the server, mosaic, cycle, window group and map. The stream and the
    // program hang below the server. This proves that the collections are in the source model
    // before their absence from the tree is checked.
    ASSERT_EQ(media->rowCount(), 5);
    open();
    for (const char *shown : {"Site", "Site cam", "Lights on"})
        EXPECT_TRUE(treeRow(QString::fromLatin1(shown)).isValid()) << shown;
    for (const char *hidden : {"Wall", "Round", "Screens", "Plan"})
        EXPECT_FALSE(treeRow(QString::fromLatin1(hidden)).isValid()) << hidden;
    // Counting catches a stray row that the lookups by name would miss: of the five top-level
    // rows, just "Site" remains.
    EXPECT_EQ(page()->devicesView()->model()->rowCount(), 1);
}

TEST_F(DevicesPageTest, UpdateImportedDevicesChoiceOnlyWithAService)
{
    for (bool withService : {false, true}) {
        SCOPED_TRACE(withService);
        controller.reset();
        dialog.reset();
        // The models are shared by both passes, so the service list is emptied to make each pass
        // depend on withService alone.
        models.getServiceInfosModel()->clear();
        if (withService)
            models.getServiceInfosModel()->appendRow(new QStandardItem(QStringLiteral("directory")));
        open();
        // The button is looked up by its object name; findChild() gives null if the name or type
        // does not match, hence the assertion before it is used.
        auto *update = page()->findChild<QRadioButton *>(QStringLiteral("updateImportedDevicesRadio"));
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->isHidden(), !withService);
        EXPECT_EQ(update->text(), QStringLiteral("Update imported devices"));
    }
}

} // namespace
