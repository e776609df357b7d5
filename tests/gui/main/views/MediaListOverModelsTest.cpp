// The media list panel over the real media list proxies on a seeded media
// model: categories, the devices of a category in both server view modes and
// their streams as thumbnails.
#include "../../models/MediaFixture.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaListProxies.h"
#include "support/ModelTesterGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

using namespace ModelsTest;

namespace
{
// Places the real server and stream proxies between a seeded item model and a QMediaSelectorView,
// then checks row counts and cell sizes. SetUp fills and sorts the source model and narrows both
// proxies to one category mask; the test hands the proxies to the view and switches its modes.
// Both proxies read the same source model, and a device selection set on the stream proxy decides
// which streams are left. Model testers watch both proxies during the test, and their failures are
// read at the end.
constexpr int kDevicesCategory = 4;
}

class MediaListOverModels : public MediaFixture
{
protected:
    void SetUp() override
    {
        // Runs first, as the maps, mosaics and devices appended below are members of the base
        // fixture.
        MediaFixture::SetUp();
        model.appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        GUIModelController::appendMapImages(&model, maps);
        GUIModelController::appendMosaics(&model, mosaics);
        GUIModelController::appendNamedDevices(&model, devices);
        model.sort(0);
        for (const char *name : {"Devices", "Mosaics", "Maps"})
            categorySource.appendRow(new QStandardItem(QString::fromLatin1(name)));
        categories.setSourceModel(&categorySource);
        servers.setSourceModel(&model);
        streams.setSourceModel(&model);
        servers.setCategoryMask(kDevicesCategory);
        streams.setCategoryMask(kDevicesCategory);
    }
    void TearDown() override
    {
        // The view goes first, while the proxies and models it shows still exist and before the
        // base fixture tears down its own data.
        view.reset();
        MediaFixture::TearDown();
    }

    QStandardItemModel model;
    QStandardItemModel categorySource;
    QCategoryProxyModel categories;
    QMediaCategoryProxyModel servers;
    QStreamFilterProxyModel streams;
    std::unique_ptr<QMediaSelectorView> view = std::make_unique<QMediaSelectorView>();
};

TEST_F(MediaListOverModels, DevicesInBothServerModesAndTheirStreamsAsThumbnails)
{
    // Attached before the view gets the proxies, so that changes caused by the view are watched
    // too.
    ModelTesterGuard t1(&servers), t2(&streams);
    view->resize(420, 900);
    view->setCategoryModel(&categories);
    view->setServerModel(&servers);
    view->setDataModel(&streams);
    QCompactCategorizedListView *list = view->getListView();
    list->setServerViewMode(0);
    list->setDataItemSize(0);
    view->show();
    QApplication::processEvents();

    QCategoryListView *server = view->getServerView();
    // Lays the items out at once instead of waiting for the delayed layout, so visualRect gives
    // current cells.
    server->doItemsLayout();
    // The two cameras of the device category.
    ASSERT_EQ(servers.rowCount(), 2);
    for (int row = 0; row < servers.rowCount(); ++row)
        EXPECT_EQ(server->visualRect(servers.index(row, 0)).height(), 24) << row;
    list->setServerViewMode(1);
    // The mode change moves every cell, from rows 24 high to cells of 90 by 64, so the layout is
    // run again before measuring.
    server->doItemsLayout();
    for (int row = 0; row < servers.rowCount(); ++row)
        EXPECT_EQ(server->visualRect(servers.index(row, 0)).size(), QSize(90, 64)) << row;

    QDataListView *data = view->getDataView();
    data->doItemsLayout();
    // No device has been selected yet, so the streams of the whole category count.
    EXPECT_EQ(streams.rowCount(), 5);
    EXPECT_EQ(data->iconSize(), QSize(112, 70));
    const QRect first = data->visualRect(streams.index(0, 0));
    EXPECT_GE(first.width(), 112);
    // Uniform sizes: every thumbnail takes the same rectangle.
    for (int row = 1; row < streams.rowCount(); ++row)
        EXPECT_EQ(data->visualRect(streams.index(row, 0)).size(), first.size()) << row;

    // Choosing a device without streams empties the views list.
    streams.setSelectedItems({{QMediaStreamItem::getDeviceItemType(category9), int(category9->getId())}});
    EXPECT_EQ(streams.rowCount(), 0);
    // The field needs some text first, or the empty field after the click would show nothing.
    view->getSearchLineEdit()->setText(QStringLiteral("x"));
    view->getClearButton()->click();
    EXPECT_TRUE(view->getSearchLineEdit()->text().isEmpty());
    EXPECT_TRUE(t1.failures().isEmpty());
    EXPECT_TRUE(t2.failures().isEmpty());
}
