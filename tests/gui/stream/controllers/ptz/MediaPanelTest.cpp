// The media panel's controller on its real view (offscreen): the items of
// the recording-server fake's door and output port, the actions window and
// its placement, the door and port actions through a fake of the media item
// manager, and the talk-back's live-only rule.

#include "PTZTestSupport.h"

#include "acquisition/audio/AudioTransmitController.h"
#include "devices/model/ChannelTypes.h"
#include "gui/widgets/QWaveButton.h"
#include "model/NamedProgramDevice.h"
#include "support/PulsePeer.h"
#include "support/acquisition/LivePeers.h"

#include "gui/stream/QMediaActionsView.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "model/MediaItemAtomic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <functional>

using namespace PTZTest;

namespace
{
// Keeps the critical boxes as "title: text" and answers the two placement questions from members,
// so a test decides where the cursor and the screen's edges are.
class PanelPresenter : public QStreamCtrlMediaViewPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    QPoint cursorPosition() const override { return cursor; }
    // The point is ignored: there is one screen area, whatever the cursor's place.
    QRect availableArea(const QPoint &) const override { return area; }
    QStringList boxes;
    QPoint cursor{600, 700};
    QRect area{0, 0, 1280, 800};
};

class MediaPanelTest : public PTZFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the streams, the server and the camera used below come from
        // it.
        PTZFixture::SetUp();
        // 21: an output port; 22: a door offering access only.
        setProperties("device.channels.count=3\ndevice.channels[0].id=21\ndevice.channels[0].type=ioport\n"
                      "device.channels[1].id=22\ndevice.channels[1].type=ioport\n"
                      "device.channels[2].id=11\ndevice.channels[2].type=video\n"
                      "device.ioport.channels[0].type=output\n"
                      "device.ioport.channels[1].type=door\ndevice.ioport.channels[1].access=true\n");
        port = ioStream("21");
        door = ioStream("22");
        view = std::make_unique<QStreamCtrlMediaView>();
        view->resize(800, 120);
        view->show();
        panel = std::make_unique<QStreamCtrlMediaViewController>();
        // The presenter is set before init, so the recording one is in place from the start.
        panel->setPresenter(&presenter);
        panel->init(view.get(), nullptr);
        for (const auto &stream : {door, port, camera11})
            panel->addItem(MediaItemAtomic::create(stream));
    }
    // Undoes SetUp in reverse: the controller before the view it works on, then the streams, and
    // the base last.
    void TearDown() override
    {
        panel.reset();
        view.reset();
        door.reset();
        port.reset();
        PTZFixture::TearDown();
    }
    QSharedPointer<NamedStreamDevice> ioStream(const char *id)
    {
        QSharedPointer<NamedStreamDevice> stream = makeStream(id);
        // The kind is set in two places, on the stream and in its device context, and the two have
        // to agree.
        stream->setType(NamedStreamDevice::TypeIOPort);
        stream->getDeviceContext()->setType(TkCore::String("ioport"));
        return stream;
    }
    QMediaActionsView *actions() const { return view->getActionsView(); }
    QWidget *window() const { return view->getActionsWindow(); }

    PanelPresenter presenter;
    QSharedPointer<NamedStreamDevice> port;
    QSharedPointer<NamedStreamDevice> door;
    std::unique_ptr<QStreamCtrlMediaView> view;
    std::unique_ptr<QStreamCtrlMediaViewController> panel;
};

TEST_F(MediaPanelTest, DoorButtonsFollowTheDoorModesAndASecondItemKeepsThePlace)
{
    panel->selectItem(MediaPanel::SelectStream, 22, false);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_TRUE(actions()->doorSection()->isVisibleTo(window()));
    // Channel 22 declares access=true and nothing on locking, so access is the one door button
    // that is enabled.
    EXPECT_TRUE(actions()->getDoorAccessButton()->isEnabled());
    EXPECT_FALSE(actions()->getDoorLockButton()->isEnabled());
    EXPECT_FALSE(actions()->getDoorUnlockButton()->isEnabled());
    const QPoint placed = window()->pos();
    const QString doorTitle = window()->windowTitle();

    // Moved far from the first place, so a window placed afresh would land elsewhere and the
    // position check below would fail.
    presenter.cursor = QPoint(100, 100);
    panel->selectItem(MediaPanel::SelectStream, 21, false);
    EXPECT_TRUE(actions()->outputPortSection()->isVisibleTo(window()));
    EXPECT_FALSE(actions()->doorSection()->isVisibleTo(window()));
    EXPECT_EQ(window()->pos(), placed) << "an open window keeps its place";
    EXPECT_NE(window()->windowTitle(), doorTitle);
}

TEST_F(MediaPanelTest, StreamOfNoKindHidesTheWindowAndAMissingItemClearsTheSelection)
{
    panel->selectItem(MediaPanel::SelectStream, 22, false);
    ASSERT_TRUE(window()->isVisible());
    // 11 is the camera: neither a door nor an output port, so there is no action to offer and the
    // open window has to close.
    panel->selectItem(MediaPanel::SelectStream, 11, false);
    EXPECT_FALSE(window()->isVisible());
    // Opens the window again, so that the missing item has something to hide.
    panel->selectItem(MediaPanel::SelectStream, 22, false);
    // No item has the identifier 99; the selection must become empty instead of staying on the
    // door.
    panel->selectItem(MediaPanel::SelectStream, 99, true);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(panel->getCurrentNamedStreamDevice());
}

// Near the top of the screen the Part's placement gives a negative y: the
// window would open out of sight.
TEST_F(MediaPanelTest, ActionsWindowIsClampedIntoTheScreensArea)
{
    // Five pixels from the left edge and ten from the top, where the window has to be pushed back
    // to coordinates of 0 or more.
    presenter.cursor = QPoint(5, 10);
    panel->selectItem(MediaPanel::SelectStream, 22, false);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_GE(window()->x(), 0);
    EXPECT_GE(window()->y(), 0);
    // An open window keeps its place, so it is closed first; otherwise the new cursor position
    // would not be used.
    panel->hideActionsWindow();
    // Ten pixels from the bottom right corner of the 1280 x 800 area, so the window fits only when
    // moved left and up.
    presenter.cursor = QPoint(1270, 790);
    panel->selectItem(MediaPanel::SelectStream, 22, false);
    EXPECT_LE(window()->x() + window()->width(), 1280);
    EXPECT_LE(window()->y() + window()->height(), 800);
}

TEST_F(MediaPanelTest, DoorActionsShowTheirBoxOnFailureOrWithoutStream)
{
    panel->selectItem(MediaPanel::SelectStream, 22, true);
    panel->accessDoor();
    // An operation is logged as its name and the channel's identifier. This one succeeds, so no
    // box may appear.
    EXPECT_EQ(media.operations, QStringList{QStringLiteral("access 22")});
    EXPECT_TRUE(presenter.boxes.isEmpty());
    // From here on the manager's fake reports failure, and each action has to show its own text.
    media.operationResult = false;
    panel->lockDoor();
    panel->unlockDoor();
    EXPECT_EQ(presenter.boxes, QStringList({QStringLiteral("Error: Cannot lock this door."),
                                            QStringLiteral("Error: Cannot unlock this door.")}));
    panel->deselectItem();
    panel->accessDoor();
    EXPECT_EQ(presenter.boxes.last(), QStringLiteral("Error: Cannot access this door."));
}

TEST_F(MediaPanelTest, OutputPortsGoToTheManagerWithTheDefaultDuration)
{
    panel->selectItem(MediaPanel::SelectStream, 21, true);
    panel->activateOutputPort();
    panel->deactivateOutputPort();
    // The -1 is the duration passed when the panel is given none; activation and deactivation send
    // the same value.
    EXPECT_EQ(media.operations, QStringList({QStringLiteral("activate 21 -1"), QStringLiteral("deactivate 21 -1")}));
    panel->deselectItem();
    panel->activateOutputPort();
    // The fake was not told to fail, so this box comes from the missing selection alone.
    EXPECT_EQ(presenter.boxes, QStringList{QStringLiteral("Error: Unable to activate the output port.")});
}

TEST_F(MediaPanelTest, TalkBackInReplayShowsTheLineAndNeitherStartsNorStops)
{
    media.live = false;
    panel->selectItem(MediaPanel::SelectStream, 22, true);
    panel->startStopAudioOutput(false);
    panel->playAudioPreset(0);
    EXPECT_FALSE(panel->isTalking());
    // Two lines, one for the attempt to talk and one for the preset: replay turns both away.
    EXPECT_EQ(media.messages, QStringList({QStringLiteral("You can use speakers only in live mode."),
                                           QStringLiteral("You can use speakers only in live mode.")}));
    panel->startStopAudioOutput(true);
    EXPECT_FALSE(panel->isTalking()) << "a forced stop without talk-back does nothing";
}

TEST_F(MediaPanelTest, RefillKeepsTheCurrentItemOrClearsIt)
{
    panel->selectItem(MediaPanel::SelectStream, 21, true);
    // Empties the panel while 21 is the current item, as a refill does; the same streams then come
    // back in new items and in another order.
    panel->clearItems();
    for (const auto &stream : {port, door})
        panel->addItem(MediaItemAtomic::create(stream));
    panel->selectItem(MediaPanel::SelectStream, 21, true);
    // Compares pointers: the panel must give back the very stream it had, not just one with the
    // same identifier.
    EXPECT_EQ(panel->getCurrentNamedStreamDevice(), port);
    // The camera was not added again, so two rows also show that clearItems removed the old ones.
    EXPECT_EQ(panel->getModel()->rowCount(), 2);
}

} // namespace

// Talk-back from a PulseAudio null source to the recording-server fake's
// audio reader for a speaker channel (31) that decodes G.711 a-law.
class MediaPanelTalkBack : public MediaPanelTest
{
protected:
    void SetUp() override
    {
        MediaPanelTest::SetUp();
        std::string why;
        // A failed assertion leaves SetUp here and the test body is skipped, but TearDown still
        // runs, with transmit and speaker not yet created.
        ASSERT_TRUE(TvTest::sharedPulse(&why)) << why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Replaces the three channels of the base with the speaker alone; the format named last is
        // what the audio gets encoded to.
        setProperties("device.channels.count=1\ndevice.channels[0].id=31\ndevice.channels[0].type=audio\n"
                      "device.audio.available=true\ndevice.audio.channels[0].output=true\ndevice.audio.channels[0]."
                      "outputprotocol=http\n"
                      "device.audio.decoderformats.count=1\ndevice.audio.decoderformats[0].id=audio/pcma\n");
        speaker = makeStream("31");
        speaker->setType(NamedStreamDevice::TypeAudio);
        panel->addItem(MediaItemAtomic::create(speaker));
        transmit = std::make_unique<QAudioTransmitController>();
        // The instance is registered before a test can start talking, as the panel is not handed
        // the controller directly.
        QAudioTransmitController::setInstance(transmit.get());
        transmit->startInputThread();
    }
    void TearDown() override
    {
        // The panel goes first, which ends a talk-back it still runs. The transmissions must then
        // run out before the controller is disposed of, and the static instance is cleared before
        // the object is deleted.
        panel.reset();
        // Null when SetUp stopped early at one of its assertions.
        if (transmit) {
            transmit->stop();
            waitUntil([&] { return transmit->remoteThreadCount() == 0; });
            transmit->dispose();
            QAudioTransmitController::setInstance(nullptr);
            transmit.reset();
        }
        speaker.reset();
        MediaPanelTest::TearDown();
    }
    // Returns true as soon as the condition holds, without waiting if it already does, and false
    // once more than ms milliseconds have passed.
    static bool waitUntil(const std::function<bool()> &condition, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            // Waits by running the event loop, so queued signals and timers are handled between
            // two looks at the condition; a plain sleep would hold them up.
            QTest::qWait(10);
        }
        return true;
    }
    static size_t audioPosts() { return peer->requestsTo("/stream/audio_output").size(); }
    QWaveButton *microphone() const { return actions()->getMicrophoneButton(); }
    // The button's own click (its disc is placed by its paint, which the
    // offscreen platform need not run).
    void clickMicrophone() { emit microphone()->clicked(); }

    QSharedPointer<NamedStreamDevice> speaker;
    std::unique_ptr<QAudioTransmitController> transmit;
};

TEST_F(MediaPanelTalkBack, LiveTalkBackReachesTheServersAudioReaderAndStartsTheWave)
{
    panel->selectItem(MediaPanel::SelectStream, 31, false);
    clickMicrophone();
    EXPECT_TRUE(panel->isTalking());
    // An assertion, since front() below needs at least one request in the list.
    ASSERT_TRUE(waitUntil([] { return audioPosts() >= 1; })) << "the server's audio output is posted to";
    EXPECT_EQ(peer->requestsTo("/stream/audio_output").front().query, "id=31");
    EXPECT_TRUE(waitUntil([&] { return microphone()->isAnimating(); })) << "the first good chunk starts the wave";
    EXPECT_TRUE(presenter.boxes.isEmpty()) << presenter.boxes.join(';').toStdString();

    // The same button ends the talk-back. The panel's state and the wave must change at once,
    // while the transmission ends a little later and is waited for.
    clickMicrophone();
    EXPECT_FALSE(panel->isTalking());
    EXPECT_FALSE(microphone()->isAnimating());
    EXPECT_TRUE(waitUntil([&] { return transmit->remoteThreadCount() == 0; })) << "the stop ends the transmission";
}

TEST_F(MediaPanelTalkBack, PanelGoneStopsItsRunningTalkBack)
{
    panel->selectItem(MediaPanel::SelectStream, 31, false);
    clickMicrophone();
    // Makes sure a transmission is running first; otherwise the count would be 0 anyway and the
    // check after the reset would show nothing.
    ASSERT_TRUE(waitUntil([&] { return transmit->remoteThreadCount() > 0; }));
    // Destroys the controller in the middle of talking, without a click to stop it. TearDown's own
    // reset then finds it empty, which is harmless.
    panel.reset();
    EXPECT_TRUE(waitUntil([&] { return transmit->remoteThreadCount() == 0; }))
        << "no transmission outlives the panel that started it";
}

// A speaker whose device names no format it decodes: the first chunk cannot
// be encoded, the talk-back stops and the panel says so.
TEST_F(MediaPanelTalkBack, FailingDeviceStopsTheTalkBackWithItsBox)
{
    setProperties("device.channels.count=1\ndevice.channels[0].id=31\ndevice.channels[0].type=audio\n"
                  "device.audio.available=true\ndevice.audio.channels[0].output=true\n");
    panel->selectItem(MediaPanel::SelectStream, 31, false);
    clickMicrophone();
    // The start itself succeeds. The failure comes with the first chunk, so the panel has to be
    // talking first and then stop by itself.
    ASSERT_TRUE(panel->isTalking());
    EXPECT_TRUE(waitUntil([&] { return !panel->isTalking(); }));
    // One box in all, however many chunks were on their way.
    EXPECT_EQ(presenter.boxes.size(), 1);
    // value(0) gives an empty string when there is no box, so the check fails with its message
    // instead of reading past the end.
    EXPECT_TRUE(presenter.boxes.value(0).endsWith(QStringLiteral("Failed to enable communication.")))
        << presenter.boxes.join(';').toStdString();
    EXPECT_FALSE(microphone()->isAnimating());
}

// The program buttons reach the recording server's program routes for the
// program's own identifier, each as its capability allows.
TEST_F(MediaPanelTest, ProgramButtonsTriggerActivateAndDeactivateOnTheServer)
{
    // The answers are set up before the buttons are clicked, so the requests find a reply of 200.
    ASSERT_TRUE(peer->answer("/service/program/trigger", 200, "ok"));
    ASSERT_TRUE(peer->answer("/service/program/change_activation_state", 200, "ok"));
    auto program = NamedProgramDevice::create(server);
    // 41 is the identifier the panel selects by; "p7" is the program's own on the server, and the
    // one that the requests must carry.
    program->setId(41);
    program->setDeviceProgram(
        QSharedPointer<TkDevice::DeviceProgram>::create(TkCore::String("p7"), TkCore::String("Gate")));
    program->setTriggerable(true);
    program->setActivateStateChangeable(true);
    panel->addItem(MediaItemAtomic::create(program));
    panel->selectItem(MediaPanel::SelectProgram, 41, false);
    // Asserted because click() does nothing on a disabled button, and the list of requests would
    // then come out short for another reason.
    ASSERT_TRUE(actions()->getProgramTriggerButton()->isEnabled());
    ASSERT_TRUE(actions()->getProgramActivateButton()->isEnabled());
    actions()->getProgramTriggerButton()->click();
    actions()->getProgramActivateButton()->click();
    actions()->getProgramDeactivateButton()->click();
    std::vector<std::string> sent;
    // Keeps the paths that start with the program route, since rfind from position 0 matches at
    // the start alone; other requests in the log don't count. There is no wait, so the requests
    // must be logged by the time click() returns.
    for (const DeviceTest::LoggedRequest &request : peer->log())
        if (request.path.rfind("/service/program/", 0) == 0)
            sent.push_back(request.path + "?" + request.query);
    // The order is that of the clicks. Activate and deactivate share one route and differ in the
    // action.
    EXPECT_EQ(sent, std::vector<std::string>({"/service/program/trigger?id=p7",
                                              "/service/program/change_activation_state?id=p7&action=activate",
                                              "/service/program/change_activation_state?id=p7&action=deactivate"}));

    // Changed on the program the item already holds, without adding it again; selecting it once
    // more has to bring the buttons up to date.
    program->setTriggerable(false);
    program->setActivateStateChangeable(false);
    panel->selectItem(MediaPanel::SelectProgram, 41, false);
    EXPECT_FALSE(actions()->getProgramTriggerButton()->isEnabled());
    EXPECT_FALSE(actions()->getProgramActivateButton()->isEnabled());
    // Activate and deactivate hang on the same flag, so both go off together.
    EXPECT_FALSE(actions()->getProgramDeactivateButton()->isEnabled());
}
