// The configuration dialog's controller: the category map, enabling the
// pages, page switches and the mosaic list's device restriction.
#include "ConfigControllersFixture.h"

#include "app/paths/AppPaths.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "model/MosaicMedia.h"

#include <QGroupBox>
#include <QStackedWidget>

using namespace ConfigTest;

namespace
{

using DialogControllerTest = ConfigControllersTest;

TEST_F(DialogControllerTest, CategoryMapGivesEachTextItsLastRow)
{
    models.getCategoryModel()->appendRow(new QStandardItem(QStringLiteral("Servers")));
    open();
    const QMap<QString, int> &rows = controller->getCategoryRows();
    EXPECT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.value(QStringLiteral("All"), -1), 0);
    EXPECT_EQ(rows.value(QStringLiteral("Servers"), -1), 8);
    EXPECT_EQ(rows.value(QStringLiteral("Other sources"), -1), 7);
}

TEST_F(DialogControllerTest, EmptyCategoryModelGivesEmptyMap)
{
    models.getCategoryModel()->clear();
    open();
    EXPECT_TRUE(controller->getCategoryRows().isEmpty());
}

TEST_F(DialogControllerTest, PagesOtherThanGeneralAreEnabledAndStayEnabled)
{
    open();
    dialog->generalPage()->setEnabled(false);
    EXPECT_TRUE(controller->ensurePagesEnabled());
    EXPECT_TRUE(dialog->devicesPage()->isEnabled());
    EXPECT_TRUE(dialog->mosaicsPage()->isEnabled());
    EXPECT_TRUE(dialog->cyclesPage()->isEnabled());
    EXPECT_TRUE(dialog->windowGroupsPage()->isEnabled());
    EXPECT_TRUE(dialog->mapsImagePage()->isEnabled());
    dialog->devicesPage()->setEnabled(false);
    EXPECT_TRUE(controller->ensurePagesEnabled());
    EXPECT_FALSE(dialog->devicesPage()->isEnabled()) << "nothing changes once the pages were enabled";
    EXPECT_FALSE(dialog->generalPage()->isEnabled()) << "the general page is not touched";
}

// Page switches: which ones lift the mosaic list's device restriction, with
// and without the keep flag.
TEST_F(DialogControllerTest, PageSwitchTable)
{
    struct Case {
        int page;
        bool keep;
        int filterAfter;
        bool keepAfter;
    };
    const Case cases[] = {
        {QConfigDialog::GeneralPage, false, 12, false},      {QConfigDialog::DevicesPage, false, 0, false},
        {QConfigDialog::MosaicsPage, false, 0, false},       {QConfigDialog::DevicesPage, true, 12, false},
        {QConfigDialog::MosaicsPage, true, 12, false},       {QConfigDialog::CyclesPage, true, 12, true},
        {QConfigDialog::WindowGroupsPage, false, 12, false}, {QConfigDialog::MapsPage, true, 12, true},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        controller->setMosaicDeviceFilter(12);
        controller->setKeepMosaicFilter(c.keep);
        controller->updatePageChanged(c.page);
        EXPECT_EQ(controller->mosaicsController().listProxyModel()->deviceFilter(), c.filterAfter);
        EXPECT_EQ(controller->keepMosaicFilter(), c.keepAfter);
    }
}

TEST_F(DialogControllerTest, ViewMosaicsSequenceKeepsTheRestrictionOnce)
{
    auto camera = makeDevice(5, 2, kActiCamera, QStringLiteral("Gate"));
    auto stream = addStream(camera, 51, QStringLiteral("Gate view"));
    auto other = makeDevice(6, 2, kActiCamera, QStringLiteral("Hall"));
    auto otherStream = addStream(other, 61, QStringLiteral("Hall view"));
    append(camera);
    append(other);
    auto mosaicOf = [](const QString &name, const QSharedPointer<NamedStreamDevice> &s) {
        auto mosaic = MosaicMedia::create();
        mosaic->setName(name);
        mosaic->getItems().append(MosaicMediaItem(0, s));
        return mosaic;
    };
    GUIModelController::appendMosaic(models.getMediaModel(), mosaicOf(QStringLiteral("Gate wall"), stream));
    GUIModelController::appendMosaic(models.getMediaModel(), mosaicOf(QStringLiteral("Hall wall"), otherStream));
    open();
    QAbstractItemModel *list = controller->mosaicsController().listProxyModel();
    auto listed = [list]() {
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->index(row, 0).data().toString();
        names.sort();
        return names;
    };
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Gate wall"), QStringLiteral("Hall wall")}));

    controller->setMosaicDeviceFilter(5);
    controller->setKeepMosaicFilter(true);
    controller->showPage(QConfigDialog::MosaicsPage);
    EXPECT_EQ(dialog->pageStack()->currentIndex(), int(QConfigDialog::MosaicsPage));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Gate wall")}));

    controller->showPage(QConfigDialog::DevicesPage);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Gate wall"), QStringLiteral("Hall wall")}));
}

TEST_F(DialogControllerTest, ControllerOutlivesNoPageAndFreesItsModels)
{
    open();
    QPointer<QAbstractItemModel> proxy = devices().devicesProxyModel();
    ASSERT_FALSE(proxy.isNull());
    controller.reset();
    EXPECT_TRUE(proxy.isNull()) << "the devices page's proxies die with the controller";
}

} // namespace

namespace
{

QGroupBox *groupTitled(QWidget *root, const QString &title)
{
    for (QGroupBox *box : root->findChildren<QGroupBox *>())
        if (box->title() == title)
            return box;
    return nullptr;
}

TEST_F(DialogControllerTest, UserSessionHidesPasswordAndBackupGroups)
{
    const QString groups[] = {QStringLiteral("Password protection:"), QStringLiteral("Configuration backup:")};
    open();
    for (const QString &title : groups) {
        QGroupBox *box = groupTitled(dialog->generalPage(), title);
        ASSERT_NE(box, nullptr) << title.toStdString();
        EXPECT_FALSE(box->isHidden()) << title.toStdString();
    }
    controller.reset();
    dialog.reset();

    setUserSessionActive(true);
    open();
    setUserSessionActive(false);
    for (const QString &title : groups) {
        QGroupBox *box = groupTitled(dialog->generalPage(), title);
        ASSERT_NE(box, nullptr) << title.toStdString();
        EXPECT_TRUE(box->isHidden()) << title.toStdString();
    }
}

} // namespace
