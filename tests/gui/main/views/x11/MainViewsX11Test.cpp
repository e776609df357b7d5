// Grids, the map cell and the media list panel on a real X server (Xvfb
// started here on a free display, no TCP): pixel checks of what the screen
// shows, then the screenshots kept as artefacts.
#include "../../../models/MediaFixture.h"
#include "MapTestSupport.h"
#include "ViewsTestSupport.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaListProxies.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/MosaicPattern.h"
#include "support/CaseReport.h"
#include "support/HttpPolicyFixture.h"
#include "support/Peer.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using TvTest::screenOf;

void keep(const QImage &image, const QString &name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_VIEWS_ARTEFACTS), image, name);
}

// Compares each channel and ignores alpha, the tolerance itself still passing. Against the theme
// colour 78, 103, 161 used below, a red of 84 is near and one of 85 is not.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

using ViewsTest::ColourCell;

#define REQUIRE_DISPLAY() ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay()

} // namespace

TEST(MainViewsOnX11, GridsOfColouredCellsWithTheSelectedCellsBorders)
{
    REQUIRE_DISPLAY();
    // One cell of two by two and five single ones take 4 + 5 = 9 places, which fills the three by
    // three pattern exactly and gives one place to each of the six views below.
    auto pattern = MosaicPattern::create(3, 3);
    pattern->addCell({2, 2});
    for (int i = 0; i < 5; ++i)
        pattern->addCell({1, 1});
    const struct {
        const char *name;
        int type;
    } layouts[] = {{"grid-square", 0}, {"grid-best-fit", 3}, {"grid-pattern", 4}};
    // Each layout gets a new grid with new cells, so neither the selection nor the geometry of one
    // carries over to the next.
    for (const auto &l : layouts) {
        QMediaGridView grid(0);
        grid.setWindowFlag(Qt::FramelessWindowHint);
        grid.setGeometry(0, 0, 960, 540);
        std::vector<ColourCell *> cells;
        for (int i = 0; i < 6; ++i) {
            // Hues 0 to 250 in steps of 50 give each cell a colour of its own, so the check of the
            // centres also finds cells that changed places.
            cells.push_back(new ColourCell(QColor::fromHsv(i * 50, 200, 200), &grid));
            grid.addMediaView(cells.back());
        }
        QMediaGridViewDescription description(l.type);
        description.setPattern(pattern);
        grid.setDescription(description);
        grid.relayout(false, false);
        grid.show();
        TvTest::syncX();
        grid.selectMediaView(cells[1]);
        const QImage shot = screenOf(&grid);
        for (size_t i = 0; i < cells.size(); ++i) {
            // The cell's geometry is relative to the grid, and so is the shot, so it is used as
            // pixel positions without mapping.
            const QRect r = cells[i]->geometry();
            EXPECT_TRUE(near(shot.pixelColor(r.center()), QColor::fromHsv(int(i) * 50, 200, 200)))
                << l.name << " cell " << i;
        }
        const QRect selected = cells[1]->geometry();
        const QColor theme(QStringLiteral("#4E67A1"));
        // The middle of the top and of the left edge, on the outermost pixels inside the cell's
        // rectangle, where the selection border must be. The first cell is not selected and must
        // not show the theme colour at its own top edge.
        EXPECT_TRUE(near(shot.pixelColor(selected.center().x(), selected.top()), theme)) << l.name;
        EXPECT_TRUE(near(shot.pixelColor(selected.left(), selected.center().y()), theme)) << l.name;
        EXPECT_FALSE(near(shot.pixelColor(cells[0]->geometry().center().x(), cells[0]->geometry().top()), theme))
            << l.name;
        keep(shot, QString::fromLatin1(l.name));
    }
}

class MapCellOnX11 : public HttpTest::PolicyTest
{
};

TEST_F(MapCellOnX11, ASlippyCellShowsTheTileServersTilesAndItsSwitchInTheCorner)
{
    REQUIRE_DISPLAY();
    MapViewsTest::TileServer server;
    ASSERT_TRUE(server.start());
    // The server must be started first, since its address is needed here. The guard is made before
    // the cell and outlives it, so the cell works with these settings for its whole life.
    MapViewsTest::MapSettingsGuard settings(server.hostPort(), QStringLiteral("http"));
    QMapImageView cell(1);
    cell.setWindowFlag(Qt::FramelessWindowHint);
    cell.setGeometry(0, 0, 512, 384);
    // The cast gives null for any other map style, and the test then stops before it uses the tile
    // map.
    auto *slippy = qobject_cast<QOSMMapStyle *>(cell.getMapStyle());
    ASSERT_NE(slippy, nullptr);
    // Connected before the cell is shown or positioned, so that an early signal is counted too.
    QSignalSpy loaded(slippy->tileMap(), &QOpenStreetMapSlippyMap::loaded);
    cell.show();
    TvTest::syncX();
    cell.setMapPosition(47, 2, 5);
    cell.setMapType(1);
    QElapsedTimer timer;
    timer.start();
    // Ends at the first loaded signal or after 20 seconds; the assertion below tells the two
    // apart.
    while (loaded.count() < 1 && timer.elapsed() < 20000)
        TvTest::syncX();
    ASSERT_GE(loaded.count(), 1);
    cell.getMapWidget()->update();
    const QImage shot = screenOf(&cell);
    // Tiles carry their column in red, their row in green and 10 in blue.
    int tilePixels = 0;
    // Samples one pixel in 16 each way, 32 by 24 or 768 points in all, of which more than 100 must
    // come from expected tiles. The rest leaves room for the switch and whatever else is drawn
    // over the map.
    for (int y = 0; y < shot.height(); y += 16)
        for (int x = 0; x < shot.width(); x += 16) {
            const QColor c = shot.pixelColor(x, y);
            // At zoom 5 the world is 32 tiles wide. Longitude 2 gives (2 + 180) / 360 * 32 = 16.2,
            // so column 16, and latitude 47 falls in row 11 of the Mercator grid. The ranges allow
            // two tiles either way. The comparison is exact, without near(), and adds 0 or 1.
            tilePixels += (c.blue() == 10 && c.red() >= 14 && c.red() <= 18 && c.green() >= 9 && c.green() <= 13);
        }
    EXPECT_GT(tilePixels, 100);
    const QRect button = cell.getSwitchButton()->geometry();
    // The button's top left corner is 60 pixels in from the right and bottom edges, at 452, 324.
    EXPECT_EQ(button.topLeft(), QPoint(512 - 60, 384 - 60));
    EXPECT_TRUE(cell.getSwitchButton()->isVisible());
    const QColor onButton = shot.pixelColor(button.center());
    // A bare tile would have blue 10 and a red of about 16 here, so either channel being different
    // shows that something covers it.
    EXPECT_FALSE(onButton.blue() == 10 && onButton.red() < 30) << "the switch is drawn over the tiles";
    keep(shot, QStringLiteral("map-cell-slippy"));
}

class MediaListOnX11 : public ModelsTest::MediaFixture
{
};

TEST_F(MediaListOnX11, ThePanelOverASeededModelInBothServerModes)
{
    REQUIRE_DISPLAY();
    QStandardItemModel model;
    GUIModelController::appendMapImages(&model, maps);
    GUIModelController::appendMosaics(&model, mosaics);
    GUIModelController::appendNamedDevices(&model, devices);
    model.sort(0);
    QStandardItemModel categorySource;
    for (const char *name : {"Devices", "Mosaics", "Maps"})
        categorySource.appendRow(new QStandardItem(QString::fromLatin1(name)));
    QCategoryProxyModel categories;
    QMediaCategoryProxyModel servers;
    QStreamFilterProxyModel streams;
    categories.setSourceModel(&categorySource);
    servers.setSourceModel(&model);
    streams.setSourceModel(&model);
    // 254 is the sum of the bits 2 to 128 and so contains the 4 given to the stream list: the two
    // proxies filter the same source model with a wide and a narrow mask.
    servers.setCategoryMask(254);
    streams.setCategoryMask(4);
    QMediaSelectorView view;
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 420, 900);
    view.setCategoryModel(&categories);
    view.setServerModel(&servers);
    view.setDataModel(&streams);
    view.show();
    // One view serves both modes, so the second round also checks the switch from the first.
    for (int mode : {0, 1}) {
        view.getListView()->setServerViewMode(mode);
        view.getListView()->setDataItemSize(0);
        // Lays the items out at once. A view otherwise puts this off to the event loop, and
        // visualRect() has to give the row height of the new mode.
        view.getServerView()->doItemsLayout();
        TvTest::syncX();
        const QImage shot = screenOf(&view);
        const QRect first = view.getServerView()->visualRect(servers.index(0, 0));
        EXPECT_EQ(first.height(), mode == 0 ? 24 : 64);
        // Something is drawn in the server list where the empty text would be otherwise.
        const QPoint origin = view.getServerView()->viewport()->mapTo(&view, QPoint(0, 0));
        int dark = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < view.getServerView()->viewport()->width(); ++x)
                dark += qGray(shot.pixel(origin.x() + x, origin.y() + first.top() + y)) < 128;
        EXPECT_GT(dark, 10) << mode;
        keep(shot, QStringLiteral("media-list-mode-%1").arg(mode));
    }
}

#include "support/XcbSanitizerOptions.h"

// The environment makes the application, so none is made here. GoogleTest takes ownership of the
// environment.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_main_views_x11", "1280x1024x24"));
    return RUN_ALL_TESTS();
}
