// A configuration stored in a local database, loaded by the application
// controller and filled into the media model as start-up and import do.

#include "ControllerTestFixture.h"
#include "support/ModelTesterGuard.h"
#include "RoundTripFixture.h"

#include "app/paths/ConfigurationDirectory.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaListProxies.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "model/NamedStreamDevice.h"
#include "support/database/DatabaseTestSupport.h"

#include <QStandardItemModel>

namespace
{

using Item = QMediaStreamItem;

// Each test starts with a local database that holds the fixture's configuration. Set-up writes it
// through one database controller and closes that again, the test body loads it into the
// application's global lists, and those lists feed the item models under test. The device factory
// scope lives as long as the fixture, so it covers both the import and the later load.
class MediaModelEndToEnd : public CtlTest::ControllerTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and each step after it is an ASSERT: a fatal failure here
        // keeps the test body from running on a half-filled database.
        ControllerTest::SetUp();
        ASSERT_TRUE(openLocalDatabase(configuration()));
        DatabaseInstance instance(QStringLiteral("fill"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        ASSERT_TRUE(TvTest::importIntoDatabase(*c, fixture.set));
        c->close();
    }
    void TearDown() override
    {
        // The set is released while the base fixture is still up; the base tear-down comes last,
        // mirroring the order in set-up.
        fixture.set.release();
        ControllerTest::TearDown();
    }

    // Appends only and clears nothing, so a caller that refills a model has to clear it first. The
    // lists are fetched anew at each call, and the row order is left to a later sort.
    static void fillFromLoadedLists(QStandardItemModel &model)
    {
        GUIModelController::appendMapImages(&model, getMapImageList());
        GUIModelController::appendWindowGroups(&model, getWindowGroupList());
        GUIModelController::appendCycles(&model, getCycleStreamDeviceList());
        GUIModelController::appendMosaics(&model, getMosaicMediaList());
        GUIModelController::appendNamedDevices(&model, getNamedDeviceList());
    }

    // Flattens two levels into comparable text: a top row gives "type:id:text", and each child
    // follows as an indented "type:id". Child texts are left out, so a changed child label alone
    // would not show.
    static QStringList rowsOf(const QStandardItemModel &model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStandardItem *item = model.item(row);
            out << QStringLiteral("%1:%2:%3")
                       .arg(item->data(Item::TypeRole).toInt())
                       .arg(item->data(Item::IdRole).toUInt())
                       .arg(item->text());
            for (int child = 0; child < item->rowCount(); ++child)
                out << QStringLiteral("  %1:%2")
                           .arg(item->child(child)->data(Item::TypeRole).toInt())
                           .arg(item->child(child)->data(Item::IdRole).toUInt());
        }
        return out;
    }

    CfgTest::DeviceFactoryScope factory;
    CfgTest::RoundTripFixture fixture;
    ConfigurationDirectory directory;
};

TEST_F(MediaModelEndToEnd, LoadedConfigurationFillsTheMediaModelAndAnImportGivesTheSameRows)
{
    ASSERT_TRUE(ApplicationController::loadModelsFromDatabase(&directory));
    QStandardItemModel media;
    QStandardItemModel services;
    ModelTesterGuard tester(&media);
    // This row comes from the test and not from a list, which explains the 1 + objects below and
    // the dropped first entry after the refill.
    media.appendRow(new Item(QStringLiteral("My Computer")));
    fillFromLoadedLists(media);
    GUIModelController::appendServices(&services, getServiceInfosList());
    media.sort(0);

    const int objects = getMapImageList()->size() + getWindowGroupList()->size() + getCycleStreamDeviceList()->size() +
                        getMosaicMediaList()->size() + getNamedDeviceList()->size();
    ASSERT_EQ(media.rowCount(), 1 + objects);
    EXPECT_EQ(media.item(0)->text(), QStringLiteral("My Computer"));
    EXPECT_EQ(services.rowCount(), getServiceInfosList()->size());
    // Every stored device with its stored streams and programs, streams first.
    for (int row = 0; row < media.rowCount(); ++row) {
        // The cast is unchecked, so it relies on every top-level row being an Item, including
        // those the fillers append.
        auto *item = static_cast<Item *>(media.item(row));
        const QSharedPointer<NamedDevice> device = item->getNamedDevice();
        if (!device)
            continue;
        // Shared pointers compare by address: the row has to hold the very device of the list, not
        // an equal copy.
        EXPECT_EQ(device, getNamedDeviceList()->getById(device->getId()));
        const int streams = device->getStreams() ? device->getStreams()->size() : 0;
        const int programs = device->getPrograms() ? device->getPrograms()->size() : 0;
        ASSERT_EQ(item->rowCount(), streams + programs) << device->getName().toStdString();
        // With 2 streams and 1 program, children 0 and 1 must be streams and child 2 a program.
        for (int child = 0; child < item->rowCount(); ++child)
            EXPECT_EQ(item->child(child)->data(Item::TypeRole).toInt(),
                      child < streams ? Item::MediaTypeStream : Item::MediaTypeProgram);
    }

    // The category list and the stream list over the loaded model.
    QMediaCategoryProxyModel categories;
    QStreamFilterProxyModel streamList;
    // The guards are attached before the source model and the mask are set, so those changes
    // happen under watch too.
    ModelTesterGuard categoryTester(&categories);
    ModelTesterGuard streamTester(&streamList);
    categories.setSourceModel(&media);
    streamList.setSourceModel(&media);
    categories.setCategoryMask(Item::MediaTypeCamera);
    streamList.setCategoryMask(Item::MediaTypeCamera);
    int cameras = 0;
    int cameraStreams = 0;
    for (const auto &device : *getNamedDeviceList()) {
        if (device->getCategory() != 2 && device->getCategory() != 4)
            continue;
        ++cameras;
        for (const auto &stream : *device->getStreams())
            cameraStreams += stream->isInputPort() ? 0 : 1;
    }
    EXPECT_EQ(categories.rowCount(), cameras);
    EXPECT_EQ(streamList.rowCount(), cameraStreams);
    // Without this, an empty stream list would match a count of zero and prove nothing.
    EXPECT_GT(cameraStreams, 0);

    // An import replayed: clear, then the five fillers.
    const QStringList before = rowsOf(media);
    media.clear();
    services.clear();
    fillFromLoadedLists(media);
    GUIModelController::appendServices(&services, getServiceInfosList());
    media.sort(0);
    // Dropping one string is enough, as the first row has no children and so gives a single entry.
    EXPECT_EQ(rowsOf(media), before.mid(1));
    EXPECT_EQ(services.rowCount(), getServiceInfosList()->size());
    for (const auto *t : {&tester, &categoryTester, &streamTester})
        EXPECT_TRUE(t->failures().isEmpty()) << t->failures().join('\n').toStdString();
}

} // namespace
