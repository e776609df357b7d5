// The maps page on a real X server (Xvfb started here on a free display, no
// TCP): a tile map shown from the project's tile server, a pixel check of the
// tiles on the screen, then the screenshot kept as an artefact.

#include "MemberPagesFixture.h"

#include "gui/config/QConfigMapsImageController.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/main/views/MapTestSupport.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "support/CaseReport.h"
#include "support/XcbSanitizerOptions.h"
#include "support/gui/XServerEnvironment.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace
{

using ConfigTest::MemberPagesTest;

class MapsPageOnX11 : public MemberPagesTest
{
};

TEST_F(MapsPageOnX11, ATileMapShowsTheTileServersTiles)
{
    // With no display the test fails here and prints the reason, so the later steps never run
    // against a missing X server.
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    MapViewsTest::TileServer server;
    ASSERT_TRUE(server.start());
    MapViewsTest::MapSettingsGuard settings(server.hostPort(), QStringLiteral("http"));
    auto town = MapImage::create();
    town->setName(QStringLiteral("Town"));
    town->setType(MapImage::TypeGeographic);
    town->setLatitude(47);
    town->setLongitude(2);
    town->setZoom(5);
    town->setBackground(1);
    getMapImageList()->append(town);
    // SetUp has already filled the list and the media model, so a map added later has to go into
    // both before the dialog is opened over them.
    GUIModelController::appendMapImage(models.getMediaModel(), town);
    open();
    dialog->setWindowFlag(Qt::FramelessWindowHint);
    dialog->setGeometry(0, 0, 1200, 900);
    dialog->setCurrentPage(QConfigDialog::MapsPage);
    dialog->show();
    TvTest::syncX();

    QTreeView *list = dialog->mapsImagePage()->listView();
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Town"), 1, Qt::MatchContains);
    ASSERT_FALSE(found.isEmpty());
    list->setCurrentIndex(found.first());
    QMapWidget *widget = dialog->mapsImagePage()->mapWidget();
    auto *slippy = qobject_cast<QOSMMapStyle *>(widget->getMapStyle());
    ASSERT_NE(slippy, nullptr);
    // The spy counts signals from its construction onwards, so it is attached before syncX() is
    // called again.
    QSignalSpy loaded(slippy->tileMap(), &QOpenStreetMapSlippyMap::loaded);
    QElapsedTimer timer;
    timer.start();
    // Waits for the first loaded signal, giving up after 20 seconds; the assertion below then
    // reports the timeout.
    while (loaded.count() < 1 && timer.elapsed() < 20000)
        TvTest::syncX();
    ASSERT_GE(loaded.count(), 1);
    widget->update();
    TvTest::syncX();

    const QImage shot = TvTest::screenOf(dialog.get());
    // Mapped into dialog coordinates, because the screenshot is of the dialog and not of the
    // widget.
    const QRect area(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
    // Tiles carry their column in red, their row in green and 10 in blue.
    int tilePixels = 0;
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left(); x < area.right(); x += 8) {
            const QColor c = shot.pixelColor(x, y);
            // At zoom 5 the world is 32 tiles wide. Longitude 2 gives (2 + 180) / 360 * 32 =
            // 16.18, column 16, and latitude 47 falls in row 11; the ranges accept two tiles
            // either side.
            tilePixels += (c.blue() == 10 && c.red() >= 14 && c.red() <= 18 && c.green() >= 9 && c.green() <= 13);
        }
    EXPECT_GT(tilePixels, 20);
    // EXPECT above does not end the test, so the picture is kept even when too few tile pixels
    // were found.
    TvTest::keepScreenshot(QStringLiteral(TV_CONFIG_ARTEFACTS), shot, QStringLiteral("maps-page-tiles"));
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_config_maps_x11", "1280x1024x24"));
    return RUN_ALL_TESTS();
}
