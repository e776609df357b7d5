// Camera cells playing the variant of their stream that fits them, end to end
// on a real X server (Xvfb started by this program): the real main window and
// manager, HikVision cameras whose properties the real loader reads from the
// fake device (streaming channels k01 at 1920x1080 and k02 at 640x360), and
// the RTSP peer serving those channels' paths from /h264hd and /h264sub. What
// is checked is what the peer is asked for (its DESCRIBEs) and what the cells
// show (pictures counted, the size in their information box).

#include "AdaptiveX11Fixture.h"

#include "gui/media/QMediaItemWindowController.h"
#include "model/WindowGroup.h"
#include "support/CaseReport.h"

#include <gtest/gtest.h>

namespace
{

using namespace AdaptiveX11;

// A switch clock that stands still: what is looked at is what each cell
// chooses, never a switch's deadline on a loaded machine.
class StillSwitchClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return 1000000; }
};

class AdaptivePlay : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (HasFatalFailure())
            return;
        startPeers();
        if (HasFatalFailure())
            return;
        openManagerWindow();
        manager->setSwitchClock(QSharedPointer<StillSwitchClock>::create());
        device = camera(1);
    }
    void TearDown() override
    {
        if (manager)
            manager->setSwitchClock(nullptr);
        Fixture::TearDown();
    }

    // Four streams of input 1, the last codec-less.
    QSharedPointer<MediaItemAtomicList> fourCameras()
    {
        auto items = MediaItemAtomicList::create();
        const char *codecs[] = {"101", "101", "101", nullptr};
        uint32_t id = 10;
        for (const char *codec : codecs)
            items->addStream(stream(id++, 1, codec));
        return items;
    }
};

TEST_F(AdaptivePlay, APreferenceOffGridPlaysTheConfiguredStreamsAndSmallCellsTheSubStreamWhenOn)
{
    struct Case {
        const char *name;
        std::function<void(QMediaItemManager &)> prepare;
        bool onSub;
    };
    const Case cases[] = {
        {"preference off", [](QMediaItemManager &) {}, false},
        {"preference on", [](QMediaItemManager &) { getPreferences()->setStreamProfileAdaptive(true); }, true},
        {"plate mode",
         [](QMediaItemManager &) {
             getPreferences()->setStreamProfileAdaptive(true);
             setVideoOutputFlags(videoOutputFlags() | VideoOutputFlag::LicensePlates);
         },
         false},
        {"\"Highest quality\"",
         [](QMediaItemManager &m) {
             getPreferences()->setStreamProfileAdaptive(true);
             m.setStreamProfileMode(2);
         },
         false},
    };
    Describes describes(rtsp);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        getPreferences()->setStreamProfileAdaptive(false);
        setVideoOutputFlags(savedFlags);
        manager->setStreamProfileMode(0);
        c.prepare(*manager);
        describes.drain(300);
        describes.clear();
        QPlayStreamsParams params = MediaTest::newPlay();
        manager->playMediaItems(fourCameras(), params);
        ASSERT_EQ(cells(0), 4);
        expectShown(0, c.onSub ? QStringLiteral("640x360") : QStringLiteral("1920x1080"));
        describes.readUntil([&] { return describes.main() + describes.sub() >= 4; }, EventWithinMs);
        EXPECT_EQ(c.onSub ? describes.sub() : describes.main(), 4) << describes.text();
        EXPECT_EQ(c.onSub ? describes.main() : describes.sub(), 0) << describes.text();
        manager->stopStreams(0);
    }
}

TEST_F(AdaptivePlay, OneCameraInAGridTileAndInAMaximisedWindowPlaysTheSubStreamThereAndTheMainOneHere)
{
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    // Camera 10 beside three of input 2 in a 2x2 of the main grid.
    auto items = MediaItemAtomicList::create();
    const QSharedPointer<NamedStreamDevice> shared = stream(10, 1, "101");
    items->addStream(shared);
    for (uint32_t id = 21; id <= 23; ++id)
        items->addStream(stream(id, 2, "201"));
    QPlayStreamsParams params = MediaTest::newPlay();
    manager->playMediaItems(items, params);
    ASSERT_EQ(cells(0), 4);
    auto group = WindowGroup::create();
    group->setId(1);
    group->addItem(QSharedPointer<WindowGroupItem>::create(shared, WindowGroupItem::ScreenMaximized, 0, 0, 1024, 768, 0,
                                                           int16_t(1)));
    manager->playWindowGroup(group);
    ASSERT_EQ(manager->getWindowControllers().size(), 1);
    const int window = manager->getWindowControllers().keys().first();
    ASSERT_TRUE(waitFor([&] { return cells(window) == 1; }, EventWithinMs));
    expectShown(0, QStringLiteral("640x360"));
    expectShown(window, QStringLiteral("1920x1080"));
    // The window plays once at the size it has before it is maximised, and
    // again once it is: what is checked is what plays in the end.
    const auto settled = [&] {
        return describes.sessions({"/Streaming/channels/102"}) == 1 &&
               describes.sessions({"/Streaming/channels/101"}) == 1 &&
               describes.sessions({"/Streaming/channels/202"}) == 3;
    };
    EXPECT_TRUE(describes.readUntil(settled, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.sessions({"/Streaming/channels/201", "/Streaming/channels/1", "/Streaming/channels/2"}), 0)
        << describes.text();
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_adaptive_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
