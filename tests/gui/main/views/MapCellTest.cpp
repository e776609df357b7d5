// The map cell against the project's tile server: slippy and image cells,
// the satellite switch, style replacement, the tile cache and the credits.
#include "MapTestSupport.h"
#include "ViewsTestSupport.h"
#include "gui/main/views/MapStyleSetup.h"
#include "gui/main/views/QMapBoxCreditDialog.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapImageItem.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "support/Certificates.h"
#include "support/HttpPolicyFixture.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QAbstractNetworkCache>
#include <QApplication>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using MapViewsTest::MapSettingsGuard;
using MapViewsTest::TileServer;

namespace
{

// Gives null when the cell has no style or an image style, so callers may only dereference the
// result for a slippy cell.
QOSMMapStyle *slippyOf(QMapImageView &cell)
{
    return qobject_cast<QOSMMapStyle *>(cell.getMapStyle());
}

// Fills a slippy cell as the grid's helper does, shown at 400 x 300.
void fillSlippy(QMapImageView &cell, int type)
{
    cell.resize(400, 300);
    cell.show();
    // Lets the pending show and layout events run, so the map has its size before the position and
    // type are set.
    QApplication::processEvents();
    cell.setMapTitle(QStringLiteral("Site"));
    cell.setMapPosition(47, 2, 5);
    cell.setMapType(type);
}

} // namespace

// Starts a tile server per test and points the map settings at it. Cells are built inside the test
// bodies, so they are created after the settings are in place and destroyed before TearDown.
class MapCell : public HttpTest::PolicyTest
{
protected:
    void SetUp() override
    {
        // The server must be up first because the guard takes its host and port. A fatal failure
        // here makes gtest skip the test body but still run TearDown, where resetting an empty
        // unique_ptr does nothing.
        ASSERT_TRUE(server.start());
        settings = std::make_unique<MapSettingsGuard>(server.hostPort(), QStringLiteral("http"));
    }
    void TearDown() override
    {
        // The guard goes before the base class tears down, while the server, a member, still
        // exists.
        settings.reset();
        HttpTest::PolicyTest::TearDown();
    }
    bool waitFor(const QString &kind, int n)
    {
        // qWaitFor keeps the event loop running, which the cell needs to send its requests. It
        // returns as soon as the count is reached, or false after 20 seconds; the test is "at
        // least n" because one view can ask for several tiles.
        return QTest::qWaitFor([&] { return server.countOf(kind) >= n; }, 20000);
    }

    TileServer server;
    std::unique_ptr<MapSettingsGuard> settings;
};

TEST_F(MapCell, ASlippyCellAsksForDefaultTilesFromThePreferencesServerThroughItsCache)
{
    QMapImageView cell(1);
    EXPECT_EQ(cell.getViewType(), 2);
    EXPECT_EQ(cell.getMapKind(), 1);
    ASSERT_NE(slippyOf(cell), nullptr);
    EXPECT_EQ(cell.getMapWidget()->getMapStyle(), cell.getMapStyle());
    // Qt parentage makes the map widget the owner of the style, so the style cannot outlive the
    // widget.
    EXPECT_EQ(cell.getMapStyle()->parent(), cell.getMapWidget());
    auto *cache = qobject_cast<QNetworkDiskCache *>(slippyOf(cell)->tileMap()->networkManager()->cache());
    ASSERT_NE(cache, nullptr);
    // QNetworkDiskCache appends a slash to the directory it is given, so the expected path needs
    // one too.
    EXPECT_EQ(cache->cacheDirectory(), settings->cachePath() + QLatin1Char('/'));
    // The limit does not fit in 32 bits, so it has to stay a 64-bit value wherever it is passed
    // on.
    EXPECT_EQ(cache->maximumCacheSize(), 10000000000LL);
    EXPECT_EQ(MapStyleSetup::TileCacheBytes, 10000000000LL);
    EXPECT_FALSE(cell.getSwitchButton()->isChecked());
    fillSlippy(cell, 1);
    EXPECT_TRUE(cell.getSwitchButton()->isVisible());
    ASSERT_TRUE(waitFor(QStringLiteral("default"), 1));
    EXPECT_EQ(server.countOf(QStringLiteral("satellite")), 0);
    EXPECT_EQ(cell.getMapTitle(), "Site");
}

TEST_F(MapCell, TheSwitchSitsInTheLowerRightCornerOfTheMapWidget)
{
    QMapImageView cell(1);
    cell.resize(300, 200);
    cell.show();
    QApplication::processEvents();
    // The 48 pixel button starts 60 pixels in from the right and bottom edges, which leaves a
    // margin of 12: in a 300 x 200 map it sits at (240, 140).
    EXPECT_EQ(cell.getSwitchButton()->pos(), QPoint(300 - 60, 200 - 60));
    // Only the map widget is resized here, not the cell, so the button has to follow the widget's
    // own size: 100 - 60 = 40 and 80 - 60 = 20.
    cell.getMapWidget()->resize(100, 80);
    EXPECT_EQ(cell.getSwitchButton()->pos(), QPoint(40, 20));
    EXPECT_EQ(cell.getSwitchButton()->size(), QSize(48, 48));
    EXPECT_TRUE(cell.getSwitchButton()->isCheckable());
}

TEST_F(MapCell, ClicksSwitchBetweenSatelliteAndDefaultTiles)
{
    QMapImageView cell(1);
    fillSlippy(cell, 1);
    ASSERT_TRUE(waitFor(QStringLiteral("default"), 1));
    // Kept to show that a change of tile type leaves the width of the tile area as it was.
    const int area = slippyOf(cell)->tileMap()->getWidth();
    QTest::mouseClick(cell.getSwitchButton(), Qt::LeftButton);
    EXPECT_TRUE(cell.getSwitchButton()->isChecked());
    EXPECT_EQ(slippyOf(cell)->getMapType(), 3);
    ASSERT_TRUE(waitFor(QStringLiteral("satellite"), 1));
    EXPECT_EQ(slippyOf(cell)->tileMap()->getWidth(), area);
    // Default tiles were already counted before the switch, so the last wait asks for one more
    // than this number; otherwise it would pass at once.
    const int defaults = server.countOf(QStringLiteral("default"));
    QTest::mouseClick(cell.getSwitchButton(), Qt::LeftButton);
    EXPECT_FALSE(cell.getSwitchButton()->isChecked());
    EXPECT_EQ(slippyOf(cell)->getMapType(), 1);
    EXPECT_TRUE(waitFor(QStringLiteral("default"), defaults + 1));
}

TEST_F(MapCell, SetMapTypeThreeChecksTheSwitchAndOneLeavesItChecked)
{
    QMapImageView cell(1);
    fillSlippy(cell, 3);
    EXPECT_TRUE(cell.getSwitchButton()->isChecked());
    EXPECT_EQ(slippyOf(cell)->getMapType(), 3);
    // Type 3 checks the switch but type 1 does not uncheck it, so after this call the style is
    // back on default tiles while the switch stays checked. The style's own type tells which tiles
    // are in use.
    cell.setMapType(1);
    EXPECT_TRUE(cell.getSwitchButton()->isChecked());
    EXPECT_EQ(slippyOf(cell)->getMapType(), 1);
}

TEST_F(MapCell, AnImageCellHidesTheSwitchAndShowsThePicture)
{
    QMapImageView cell(0);
    ASSERT_NE(qobject_cast<QImageMapStyle *>(cell.getMapStyle()), nullptr);
    cell.resize(200, 200);
    cell.show();
    QPixmap picture(100, 100);
    picture.fill(QColor(200, 30, 40));
    cell.setMapImage(QStringLiteral("/maps/plan.jpg"), picture);
    // Positions only reach a slippy style.
    cell.setMapPosition(1, 2, 3);
    // setMapPosition shows the switch again, as the cell without a style demonstrates further
    // down, so the picture is set once more before the switch is expected to be hidden.
    cell.setMapImage(QStringLiteral("/maps/plan.jpg"), picture);
    EXPECT_FALSE(cell.getSwitchButton()->isVisible());
    EXPECT_EQ(qobject_cast<QImageMapStyle *>(cell.getMapStyle())->getImagePath(), "/maps/plan.jpg");
    QApplication::processEvents();
    const QImage shot = cell.getMapWidget()->grab().toImage();
    // The picture is one flat colour and never went through lossy compression, so the centre pixel
    // can be compared exactly.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(200, 30, 40));
    EXPECT_EQ(server.paths().size(), 0);
}

TEST_F(MapCell, ItemsReachTheStyleAndAnotherKindShowsNoMap)
{
    QMapImageView cell(0);
    QMapImageItem item;
    item.setType(1);
    item.setName(QStringLiteral("Door"));
    cell.addMapItem(item);
    // The same item added twice counts as two; the style does not merge duplicates.
    cell.addMapItem(item);
    EXPECT_EQ(cell.getMapStyle()->getItems().size(), 2);
    cell.clearMapItems();
    EXPECT_TRUE(cell.getMapStyle()->getItems().isEmpty());

    // Kind 5 has no style, so each call below must cope with a null one. The switch still reacts:
    // type 3 checks it, an image hides it and a position shows it.
    QMapImageView none(5);
    EXPECT_EQ(none.getMapStyle(), nullptr);
    none.addMapItem(item);
    none.clearMapItems();
    none.setMapType(3);
    EXPECT_TRUE(none.getSwitchButton()->isChecked());
    none.setMapImage(QString(), QPixmap());
    // This cell is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the button itself was hidden.
    EXPECT_TRUE(none.getSwitchButton()->isHidden());
    none.setMapPosition(0, 0, 1);
    EXPECT_FALSE(none.getSwitchButton()->isHidden());
}

TEST_F(MapCell, SetMapKindInstallsTheNewStyleBeforeDeletingTheOld)
{
    QMapImageView cell(0);
    QPointer<QAbstractMapStyle> old = cell.getMapStyle();
    QAbstractMapStyle *installedWhenOldWent = nullptr;
    // The handler runs while the old style is being destroyed and records what the map widget
    // holds at that moment. It must already be the new style, or the widget would be left pointing
    // at a deleted object.
    QObject::connect(old.data(), &QObject::destroyed,
                     [&] { installedWhenOldWent = cell.getMapWidget()->getMapStyle(); });
    cell.setMapKind(1);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(slippyOf(cell), nullptr);
    EXPECT_EQ(installedWhenOldWent, cell.getMapStyle());
    EXPECT_EQ(cell.getMapKind(), 1);

    // setMapStyle keeps the kind.
    auto *image = new QImageMapStyle(cell.getMapWidget());
    QPointer<QAbstractMapStyle> slippy = cell.getMapStyle();
    cell.setMapStyle(image);
    EXPECT_TRUE(slippy.isNull());
    EXPECT_EQ(cell.getMapStyle(), image);
    // The kind is still 1 although an image style is now installed, so it must not be used to
    // infer the type of the current style.
    EXPECT_EQ(cell.getMapKind(), 1);
}

TEST_F(MapCell, TheStylesCreditRequestOpensTheCreditsDialog)
{
    QMapImageView cell(1);
    cell.show();
    TvTest::ModalBoxFixture boxes;
    QStringList links;
    bool external = false;
    // The answer is registered before the request because the dialog is handled while it is open.
    // Text and flag are copied out here so that the checks after it has closed need no dialog
    // pointer.
    boxes.answerNextWith([&](QWidget *box) {
        auto *dialog = qobject_cast<QMapBoxCreditDialog *>(box);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), &cell);
        links << dialog->getLabel()->text();
        external = dialog->getLabel()->openExternalLinks();
        dialog->getCloseButton()->click();
    });
    slippyOf(cell)->requestCredit();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records().at(0).title, "Credits");
    EXPECT_TRUE(external);
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links[0].contains("<a href=\"https://www.mapbox.com/about/maps/\">www.mapbox.com</a>"));
    EXPECT_TRUE(links[0].contains("<a href=\"https://www.openstreetmap.org/copyright/\">www.openstreetmap.org</a>"));
    EXPECT_TRUE(links[0].contains("<a href=\"https://www.mapbox.com/map-feedback/\">Improve</a> this map"));
}

TEST(MapCreditDialog, CloseAccepts)
{
    QMapBoxCreditDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Credits");
    EXPECT_EQ(dialog.getCloseButton()->text(), "Close");
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.getCloseButton()->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Has no settings guard of its own: the certificate must exist before the server starts, and the
// guard needs the running server's address, so the test body does these steps in order.
class MapCellTls : public HttpTest::PolicyTest
{
protected:
    TvTest::TempDir dir;
    TileServer server;
};

TEST_F(MapCellTls, ASlippyCellLoadsFromAnHttpsServerWhoseKeyIsPinned)
{
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "tiles"));
    ASSERT_TRUE(server.start({"--cert", dir.file("tiles.pem"), "--key", dir.file("tiles.key")}));
    const std::string pin = "sha256//" + TvTest::publicKeyPin(dir.file("tiles.pem"));
    // The pin is tied to host and port, and the port is read from the started server. It is set
    // before the cell exists, so that the first tile request already finds it for the self-signed
    // certificate.
    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("127.0.0.1"), server.port,
                                                                             TkCore::String(pin.c_str())));
    MapSettingsGuard settings(server.hostPort(), QStringLiteral("https"));
    QMapImageView cell(1);
    fillSlippy(cell, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.countOf(QStringLiteral("satellite")) >= 1; }, 20000));
}
