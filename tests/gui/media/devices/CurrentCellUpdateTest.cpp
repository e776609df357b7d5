// The control bar's PTZ tab and panel follow the main grid's current stream:
// a real main window and grid playing streams of the recording-server fake,
// whose property answer gives each channel its PTZ keys.

#include "gui/stream/controllers/ptz/PTZTestSupport.h"

#include "ManagerFixture.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/QVirtualJoystick.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

using namespace PTZTest;

namespace
{
// Joins the PTZ fixture's fake server and cameras with a real manager window. A test sets the
// fake's answers first, then plays streams and reads the control view, since what the tab and
// buttons show comes from the properties served for the played channel.
class CurrentCellUpdate : public PTZFixture, protected MediaTest::ManagerWindow
{
protected:
    void SetUp() override
    {
        PTZFixture::SetUp();
        openManagerWindow();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window goes first, while the devices and the fake it was
        // opened on still exist.
        closeManagerWindow();
        PTZFixture::TearDown();
    }
    // The fake answers the property load with these PTZ keys for channels 11 and 12.
    void serveProperties(const std::vector<std::string> &channel11, const std::vector<std::string> &channel12 = {})
    {
        ASSERT_TRUE(peer->answer("/service/features", 200,
                                 "<features><server_api_version>3</server_api_version><device>2</device></features>"));
        // ptzChannel takes the channel's index in the list, not its identifier: index 0 is channel
        // 11 and index 1 is channel 12.
        const std::string text = "device.channels.count=2\ndevice.channels[0].id=11\ndevice.channels[0].type=video\n"
                                 "device.channels[1].id=12\ndevice.channels[1].type=video\n" +
                                 ptzChannel(0, channel11) + ptzChannel(1, channel12);
        ASSERT_TRUE(peer->answer("/service/properties", 200, text, "text/plain"));
    }
    void play(const QList<QSharedPointer<NamedStreamDevice>> &streams)
    {
        manager->playMediaItems(MediaTest::itemsOf(streams), MediaTest::newPlay());
        // Lets the events queued by the play run before the test looks at the grid.
        QApplication::processEvents();
    }
    QStreamCtrlActionsView *actions() const { return controlView()->getActionsView(); }
    // indexOf gives -1 for a widget that is no page of the tab widget, so this tells a tab taken
    // out from one that is merely not in front.
    bool ptzTabShown() const { return controlView()->tabWidget()->indexOf(actions()) >= 0; }
};

TEST_F(CurrentCellUpdate, FisheyeStreamOffersThePTZPanelEvenWithoutPTZ)
{
    serveProperties({});
    camera11->setImageMode(StreamCell::FisheyeImageMode);
    play({camera11});
    manager->updateFromSelectedView();
    EXPECT_TRUE(ptzTabShown());
    EXPECT_TRUE(actions()->ptzPanel()->isEnabled());
    EXPECT_TRUE(actions()->digitalZoomPanel()->isEnabled());
}

TEST_F(CurrentCellUpdate, PTZTabAndControlsFollowTheCapabilities)
{
    struct Row {
        const char *name;
        std::vector<std::string> keys;
        bool tab, pan, zoom, joystick;
    };
    // The second and third rows both have zoom.absolute, yet the zoom button is expected only with
    // movepoint beside it. The pan buttons follow the pan keys alone, and the joystick needs the
    // continuous ones.
    const Row rows[] = {
        {"no PTZ", {}, false, false, false, false},
        {"zoom without relative or point moves",
         {"available", "zoom.absolute", "pan.absolute"},
         true,
         true,
         false,
         false},
        {"zoom with point moves", {"available", "zoom.absolute", "movepoint"}, true, false, true, false},
        {"continuous moves", {"available", "pan.continuous", "zoom.continuous"}, true, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(peer->reset());
        serveProperties(row.keys);
        // Emptied so that the controls must reflect this row's answer and not the properties left
        // by the row before.
        server->getDevice()->setProperties({});
        play({camera11});
        manager->updateFromSelectedView();
        EXPECT_EQ(ptzTabShown(), row.tab);
        EXPECT_EQ(actions()->getPanLeftButton()->isEnabled(), row.pan);
        EXPECT_EQ(actions()->getZoomInButton()->isEnabled(), row.zoom);
        // isVisibleTo asks whether the joystick would show if the actions view did, so the result
        // does not depend on which tab is in front.
        EXPECT_EQ(actions()->getJoystick()->isVisibleTo(actions()), row.joystick);
    }
}

TEST_F(CurrentCellUpdate, SelectStreamOfAStreamInNoCellLeavesNoCellSelected)
{
    serveProperties({});
    server->addStream(camera11);
    server->addStream(camera12);
    play({camera11, camera12});
    QMediaGridView *grid = manager->getGridController(0)->getMediaGridView();
    // A real selection comes first, otherwise the null expected below would hold even if
    // selectStream(77) did nothing. Stream 11 is played first and so sits in cell 0.
    manager->selectStream(11);
    ASSERT_NE(grid->getSelectedMediaView(), nullptr);
    EXPECT_EQ(grid->getSelectedMediaView(), manager->getGridController(0)->getMediaViewController(0)->getMediaView());
    manager->selectStream(77);
    EXPECT_EQ(grid->getSelectedMediaView(), nullptr);
}

} // namespace
