// The media list's device actions on the recording-server fake: doors and
// output ports through the real media item manager (its request log is what
// reached the device), audio presets and programs, and talk-back from a
// PulseAudio test source through the real transmit controller.

#include "gui/stream/controllers/ptz/PTZTestSupport.h"

#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaDeviceServicesAdapter.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QWaveButton.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "support/PulsePeer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStandardItem>
#include <QTest>

using namespace PTZTest;

namespace
{

// Title and text joined in the way Boxes stores them: "Error" is the title, the rest is the
// message.
const QString kDoorBox = QStringLiteral("Error: Cannot use this door.");

// Both kinds of message land in one list, so a test that expects no box covers both. Parents are
// noted for showCritical alone, and the two lists can therefore differ in length.
class Boxes : public QMediaListMessagePresenter
{
public:
    void showProblem(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    void showCritical(QWidget *parent, const QString &title, const QString &text) override
    {
        parents << parent;
        boxes << title + QStringLiteral(": ") + text;
    }
    QStringList boxes;
    QList<QWidget *> parents;
};

// Separate from Boxes, so that a test can tell a message shown by the manager from one shown by
// the media list.
class ManagerBoxes : public QMediaItemManagerPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(": ") + text;
    }
    QStringList boxes;
};

class NoPlays : public QMediaListPlayTarget
{
public:
    void playMediaItems(const QSharedPointer<MediaItemAtomicList> &, const QPlayStreamsParams &) override { ++plays; }
    int plays = 0;
};

// Another talk-back user of the one transmit controller (the media panel, say).
class OtherTalker : public QObject, public IAudioOutputHandler
{
public:
    // Both answers are ignored: this user exists to hold a talk-back that the media list did not
    // start.
    void audioOutputTransmissionOk() override {}
    void audioOutputTransmissionWithError() override {}
};

// Tests the condition about every 10 ms and returns as soon as it holds, or false after the time
// limit. Needed because capture, sending and results run on other threads.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // qWait() keeps the event loop running. A plain sleep would hold back queued results for
        // this thread, and conditions that depend on them would never come true.
        QTest::qWait(10);
    }
    return true;
}

class SelectorDevices : public PTZFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Qt's audio binds to the first sound server it meets: the test's own, before any module loads.
        pulseStarted = TvTest::sharedPulse(&pulseWhy) != nullptr;
        // This static method hides the base one, so the base has to be called by hand, and after
        // the sound server is up.
        PTZFixture::SetUpTestSuite();
    }

    void SetUp() override
    {
        // The base comes first, as it provides the server, the camera and the peer used below.
        PTZFixture::SetUp();
        // 21 an output port, 22 a door with access only, 23 a door with lock and unlock,
        // 31 a speaker with two presets, 11 a camera.
        setProperties("device.channels.count=5\n"
                      "device.channels[0].id=21\ndevice.channels[0].type=ioport\n"
                      "device.channels[1].id=22\ndevice.channels[1].type=ioport\n"
                      "device.channels[2].id=23\ndevice.channels[2].type=ioport\n"
                      "device.channels[3].id=31\ndevice.channels[3].type=audio\n"
                      "device.channels[4].id=11\ndevice.channels[4].type=video\n"
                      "device.ioport.channels[0].type=output\n"
                      "device.ioport.channels[1].type=door\ndevice.ioport.channels[1].access=true\n"
                      "device.ioport.channels[2].type=door\ndevice.ioport.channels[2].lock=true\n"
                      "device.ioport.channels[2].unlock=true\n"
                      "device.audio.available=true\ndevice.audio.output=true\ndevice.audio.presets=true\n"
                      "device.audio.presets.count=2\n"
                      "device.audio.presets[0].id=chime 1\ndevice.audio.presets[0].name=Chime\n"
                      "device.audio.presets[1].id=leave\ndevice.audio.presets[1].name=Leave now\n"
                      "device.audio.decoderformats.count=1\ndevice.audio.decoderformats[0].id=audio/pcmu\n");
        // Ids and types have to agree with the channel properties above. Stream 22, for example,
        // is device.channels[1] and takes its door settings from device.ioport.channels[1].
        port = ioStream("21", "Port");
        door = ioStream("22", "Door front");
        lockable = ioStream("23", "Door back");
        speaker = makeStream("31");
        speaker->setType(NamedStreamDevice::TypeAudio);
        speaker->setName(QStringLiteral("Speaker"));
        // The kind is set twice, on the stream and on its device context, as ioStream() does for
        // the ports.
        speaker->getDeviceContext()->setType(TkCore::String("audio"));
        server->addStream(speaker);
        camera11->setName(QStringLiteral("Camera"));
        server->addStream(camera11);
        program = NamedProgramDevice::create(server);
        program->setId(900);
        program->setRemoteId(QStringLiteral("lights"));
        program->setName(QStringLiteral("Lights"));
        // Both abilities are switched on, so this one program serves the trigger as well as the
        // two activation commands.
        program->setTriggerable(true);
        program->setActivateStateChangeable(true);
        server->addProgram(program);

        // The answers are ready before the manager and controller exist, so a command sent at any
        // later point finds its route.
        answerDeviceRoutes();
        manager = std::make_unique<QMediaItemManager>();
        manager->setPresenter(&managerBoxes);
        adapter = std::make_unique<QMediaDeviceServicesAdapter>(manager.get());
        // Device commands now go through the real manager. The pointer is shared state, so
        // TearDown has to put the base fixture's object back.
        QApplicationGUIManagers::setMediaDeviceServices(adapter.get());

        auto *all = new QStandardItem(QStringLiteral("All"));
        all->setData(254, QMediaStreamItem::TypeRole);
        models.getCategoryModel()->appendRow(all);
        // Appended after all streams and the program have been added to the server, so that the
        // model is filled from the complete device.
        GUIModelController::appendNamedDevice(models.getMediaModel(), server);
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        controller = std::make_unique<QMediaSelectorViewController>();
        controller->setMessagePresenter(&presenter);
        controller->setPlayTarget(&plays);
        controller->setPreferencesReceiver(&preferencesSink);
        controller->init(window->getMediaSelectorView(), window.get(), &models);
        // The server is the only source, and in that case the controller selects none by itself.
        // Selecting row 0 here fills the view list with the server's entries.
        list()->getServerView()->selectionModel()->select(controller->getMediaCategoryProxyModel()->index(0, 0),
                                                          QItemSelectionModel::ClearAndSelect);
    }

    void TearDown() override
    {
        // The controller's destructor may still stop a talk-back, so it goes while the transmitter
        // and the device services exist.
        controller.reset();
        window.reset();
        stopTransmitter();
        // Put back before the adapter is destroyed, or the shared pointer would refer to a deleted
        // object.
        QApplicationGUIManagers::setMediaDeviceServices(&media);
        adapter.reset();
        manager.reset();
        program.reset();
        port.reset();
        door.reset();
        lockable.reset();
        speaker.reset();
        PTZFixture::TearDown();
    }

    QSharedPointer<NamedStreamDevice> ioStream(const char *id, const char *name)
    {
        QSharedPointer<NamedStreamDevice> stream = makeStream(id);
        stream->setType(NamedStreamDevice::TypeIOPort);
        stream->setName(QString::fromLatin1(name));
        stream->getDeviceContext()->setType(TkCore::String("ioport"));
        // This value comes back in the request as "duration=3000" when the port is activated.
        stream->getDeviceContext()->setActivateOutputDuration(3000);
        server->addStream(stream);
        return stream;
    }

    // What the server answers to the device commands; a reset drops them.
    static void answerDeviceRoutes()
    {
        // The five control paths answer with 200, so in these tests a missing request or a box
        // comes from the client's own decision. A test that needs a refusal sets its own answer
        // after a reset.
        for (const char *path :
             {"/service/device/door_control", "/service/device/ioport_control", "/service/audio_control",
              "/service/program/trigger", "/service/program/change_activation_state"})
            ASSERT_TRUE(peer->answer(path, 200, "ok"));
        // Talk-back arrives as one POST made of many parts. The peer logs these parts, and
        // audioParts() counts them.
        ASSERT_TRUE(peer->route(R"({"path": "/stream/audio_output", "method": "POST", "parts": true})"));
    }
    static void resetPeer()
    {
        // Also empties the request log, so that queries() afterwards returns just what the next
        // step sent.
        ASSERT_TRUE(peer->reset());
        answerDeviceRoutes();
    }

    // The real transmit controller with the test's sound server as its microphone.
    bool startTransmitter(std::string *why)
    {
        // Without the test's sound server there is no sine to capture, so the caller gets the
        // reason and its ASSERT reports it.
        if (!pulseStarted) {
            *why = pulseWhy;
            return false;
        }
        transmitter = std::make_unique<QAudioTransmitController>();
        // Registered before the input thread starts, so that the media list finds this instance
        // when it asks for the shared controller.
        QAudioTransmitController::setInstance(transmitter.get());
        transmitter->startInputThread();
        return true;
    }
    void stopTransmitter()
    {
        // TearDown calls this for every test, also for those that never started a transmitter.
        if (!transmitter)
            return;
        transmitter->stop();
        // stop() does not wait for the sending threads to end. They get up to five seconds to do
        // so before the controller is disposed of.
        waitFor([&] { return transmitter->remoteThreadCount() == 0; }, 5000);
        transmitter->dispose();
        // Cleared before the object is deleted, so that the shared pointer never refers to freed
        // memory.
        QAudioTransmitController::setInstance(nullptr);
        transmitter.reset();
    }
    // Talk-back is running when the capture runs and the server receives parts.
    static size_t audioParts()
    {
        size_t parts = 0;
        // Adds up the parts of all logged requests since the last reset. The number grows while
        // one request is still being sent.
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo("/stream/audio_output"))
            parts += request.parts.size();
        return parts;
    }
    // No input thread counts as not capturing. The transmitter itself must have been started, as
    // it is used without a check.
    bool capturing() const { return transmitter->inputThread() && transmitter->inputThread()->isStarted(); }

    QCompactCategorizedListView *list() const { return window->getMediaSelectorView()->getListView(); }
    // Looks through the view list as it is filtered now and returns the first match, or an invalid
    // index that select() then reports.
    QModelIndex rowOf(const std::function<bool(QMediaStreamItem *)> &match) const
    {
        QStreamFilterProxyModel *proxy = controller->getStreamFilterProxyModel();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(
                models.getMediaModel()->itemFromIndex(proxy->mapToSource(proxy->index(row, 0))));
            if (item && match(item))
                return proxy->index(row, 0);
        }
        return {};
    }
    QModelIndex rowOf(const QSharedPointer<NamedStreamDevice> &stream) const
    {
        return rowOf([&](QMediaStreamItem *item) { return item->getNamedStreamDevice() == stream; });
    }
    QModelIndex programRow() const
    {
        return rowOf([&](QMediaStreamItem *item) { return item->getNamedProgramDevice() == program; });
    }
    void select(const QModelIndexList &rows)
    {
        // The entries are added one by one, so the last of the rows is also the last one selected,
        // and that is the entry the actions use.
        QItemSelectionModel *selection = list()->getDataView()->selectionModel();
        selection->clearSelection();
        for (const QModelIndex &row : rows) {
            // Ends this helper but not the test that called it; the rows after an invalid one stay
            // unselected.
            ASSERT_TRUE(row.isValid());
            selection->select(row, QItemSelectionModel::Select);
        }
    }
    QString viewTitle() const { return list()->getViewsHeader()->titleLabel()->text(); }
    static std::vector<std::string> queries(const char *path)
    {
        // Keeps the order in which the requests arrived, so a comparison checks the sequence as
        // well as the content.
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo(path))
            out.push_back(request.query);
        return out;
    }

    // Static because SetUpTestSuite() runs once, before any fixture object exists. Each test then
    // reads the result through startTransmitter().
    static inline bool pulseStarted = false;
    static inline std::string pulseWhy;
    QSharedPointer<NamedStreamDevice> port, door, lockable, speaker;
    QSharedPointer<NamedProgramDevice> program;
    std::unique_ptr<QMediaItemManager> manager;
    std::unique_ptr<QMediaDeviceServicesAdapter> adapter;
    ManagerBoxes managerBoxes;
    // Mutable because rowOf() is const and still has to get the media model from it.
    mutable QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    std::unique_ptr<QMediaSelectorViewController> controller;
    std::unique_ptr<QAudioTransmitController> transmitter;
    Boxes presenter;
    NoPlays plays;
    QObject preferencesSink;
};

// The door buttons reach the device through the manager; any refusal shows
// the one text of the media list.
TEST_F(SelectorDevices, DoorActionsReachTheServerAndAnyRefusalShowsOneText)
{
    const struct {
        const char *name;
        // A pointer to the slot lets one loop run all three actions on both doors.
        void (QMediaSelectorViewController::*action)();
        bool onLockable;
        const char *sent; // null: nothing reaches the device and the box shows
    } rows[] = {
        {"open an access door", &QMediaSelectorViewController::openDoor, false, "id=22&action=access"},
        {"lock a door without lock", &QMediaSelectorViewController::lockDoor, false, nullptr},
        {"unlock a door without unlock", &QMediaSelectorViewController::unlockDoor, false, nullptr},
        {"lock", &QMediaSelectorViewController::lockDoor, true, "id=23&action=lock"},
        {"unlock", &QMediaSelectorViewController::unlockDoor, true, "id=23&action=unlock"},
        {"open a door without access", &QMediaSelectorViewController::openDoor, true, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the log and the boxes from the row before, so each comparison sees one action
        // alone.
        resetPeer();
        presenter.boxes.clear();
        select({rowOf(row.onLockable ? lockable : door)});
        (controller.get()->*row.action)();
        if (row.sent) {
            // An action the door supports gives one request and no box; one it lacks gives a box
            // and no request. Door 22 has access but no lock, so lockDoor() on it must be stopped
            // before anything is sent.
            EXPECT_EQ(queries("/service/device/door_control"), std::vector<std::string>{row.sent});
            EXPECT_TRUE(presenter.boxes.isEmpty());
        } else {
            EXPECT_TRUE(queries("/service/device/door_control").empty());
            EXPECT_EQ(presenter.boxes, QStringList{kDoorBox});
        }
    }
    // Expects the main window as parent of each box so far. The list is built to the same length,
    // so a single wrong parent fails the comparison.
    EXPECT_EQ(presenter.parents, QList<QWidget *>(presenter.parents.size(), window.get()));

    // A plain reset and not resetPeer(), so that the refusal set next is the only answer the door
    // route has.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/door_control", 500, "jammed"));
    presenter.boxes.clear();
    // The last row of the table left the lockable door selected. The command is therefore sent,
    // and the box comes from the server's 500 and not from a missing ability.
    controller->lockDoor();
    EXPECT_EQ(presenter.boxes, QStringList{kDoorBox}) << "a refused lock must not look done";
}

TEST_F(SelectorDevices, SeveralSelectedEntriesActOnTheLastAndTitleTheViewWithIt)
{
    // The order of selection counts: the door comes last and is the one opened, although the
    // lockable door was selected first.
    select({rowOf(lockable), rowOf(port), rowOf(door)});
    // Sets a title that fits no entry, so that the check below proves the action itself wrote the
    // new one.
    list()->updateViewsHeader(QStringLiteral("elsewhere"));
    controller->openDoor();
    EXPECT_EQ(queries("/service/device/door_control"), std::vector<std::string>{"id=22&action=access"});
    EXPECT_TRUE(viewTitle().endsWith(QStringLiteral(" Door front"))) << viewTitle().toStdString();

    resetPeer();
    // The same with the port last. openDoor() must not go back to the door selected before it; it
    // sends nothing and shows no box, yet the title still follows the last entry.
    select({rowOf(door), rowOf(port)});
    list()->updateViewsHeader(QStringLiteral("elsewhere"));
    controller->openDoor();
    EXPECT_TRUE(queries("/service/device/door_control").empty()) << "the last entry is no door";
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(viewTitle().endsWith(QStringLiteral(" Port"))) << viewTitle().toStdString();
}

TEST_F(SelectorDevices, ActionsWithoutAFittingEntryDoNothing)
{
    const QModelIndex camera = rowOf(camera11);
    // Runs each action once with nothing selected and once with a camera, which is neither door,
    // port, program nor speaker.
    for (const QModelIndexList &selection : {QModelIndexList{}, QModelIndexList{camera}}) {
        select(selection);
        for (auto action :
             {&QMediaSelectorViewController::openDoor, &QMediaSelectorViewController::lockDoor,
              &QMediaSelectorViewController::unlockDoor, &QMediaSelectorViewController::activateIOPort,
              &QMediaSelectorViewController::deactivateIOPort, &QMediaSelectorViewController::triggerDeviceProgram,
              &QMediaSelectorViewController::activateDeviceProgram,
              &QMediaSelectorViewController::deactivateDeviceProgram})
            (controller.get()->*action)();
        controller->playAudioPreset(0);
        controller->startStopAudioOutput(false);
    }
    // A door and a port share the type IOPort, so these steps check that the port actions tell
    // them apart and refuse quietly.
    select({rowOf(door)});
    controller->activateIOPort();
    select({rowOf(port)});
    controller->openDoor();
    controller->triggerDeviceProgram();
    // The whole log is checked and not one path, so a request to any route would fail the test.
    EXPECT_TRUE(peer->log().empty());
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_TRUE(managerBoxes.boxes.isEmpty());
    EXPECT_FALSE(controller->isAudioOutputStarted());
}

TEST_F(SelectorDevices, PortsArePostedToTheTaskThreadWithThePortsOwnDuration)
{
    // The port commands are posted as events, so the thread that handles them has to run before
    // the clicks.
    startTaskThread();
    select({rowOf(port)});
    list()->getActivateIOPortButton()->click();
    list()->getDeactivateIOPortButton()->click();
    // A port command's wait lets the thread's later events through: waited for by its effect.
    QElapsedTimer waited;
    waited.start();
    // Ends when both requests have arrived or after ten seconds. On a timeout the comparison below
    // fails and shows what did arrive.
    while (queries("/service/device/ioport_control").size() < 2 && waited.elapsed() < 10000)
        QTest::qWait(10);
    // The activation carries the 3000 set in ioStream(), the deactivation has no duration, and the
    // two arrive in the order of the clicks.
    EXPECT_EQ(queries("/service/device/ioport_control"),
              std::vector<std::string>({"id=21&action=activate&duration=3000", "id=21&action=deactivate"}));
    EXPECT_TRUE(managerBoxes.boxes.isEmpty());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(SelectorDevices, ProgramsAreTriggeredActivatedAndDeactivatedOnTheServer)
{
    select({programRow()});
    list()->getTriggerProgramButton()->click();
    list()->getActivateProgramButton()->click();
    list()->getDeactivateProgramButton()->click();
    std::vector<std::string> sent;
    // Takes the full log with path and query, so the order across the two routes is checked and an
    // extra request to any other path would show.
    for (const DeviceTest::LoggedRequest &request : peer->log())
        sent.push_back(request.path + "?" + request.query);
    EXPECT_EQ(sent, std::vector<std::string>({"/service/program/trigger?id=lights",
                                              "/service/program/change_activation_state?id=lights&action=activate",
                                              "/service/program/change_activation_state?id=lights&action=deactivate"}));

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/program/trigger", 500, "down"));
    controller->triggerDeviceProgram();
    // The program is still selected, so the command goes out once and is not repeated after the
    // refusal.
    EXPECT_EQ(queries("/service/program/trigger").size(), 1u);
    EXPECT_TRUE(presenter.boxes.isEmpty()) << "a refused program shows nothing here";
}

TEST_F(SelectorDevices, PresetsArePlayedDirectlyOrThroughTheTaskThread)
{
    // The grids replay recordings: the media panel would refuse, the media list does not.
    manager->setLiveMode(false);
    ASSERT_FALSE(adapter->isLiveMode());
    select({rowOf(speaker)});
    QComboBox *presets = list()->getAudioPresetBox();
    // Both entries come from the presets in the device properties; the box shows their names,
    // while the requests below carry their ids.
    ASSERT_EQ(presets->count(), 2);
    EXPECT_EQ(presets->itemText(1), QStringLiteral("Leave now"));
    controller->playAudioPreset(0);
    // No task thread runs yet, so the request is already logged when the call returns. The id
    // "chime 1" appears as "chime+1" because a space is encoded as a plus sign in the query.
    EXPECT_EQ(queries("/service/audio_control"), std::vector<std::string>{"id=31&action=play_preset&name=chime+1"});

    resetPeer();
    startTaskThread();
    // Qt sends activated() when the user picks an entry and not when code sets the index, so the
    // signal is emitted here in place of the user's choice.
    emit presets->activated(1);
    // The command now runs on the task thread. Without this the log could be read before the
    // request was made.
    syncTaskThread();
    EXPECT_EQ(queries("/service/audio_control"), std::vector<std::string>{"id=31&action=play_preset&name=leave"});

    resetPeer();
    // With two presets the valid positions are 0 and 1. Both -1, which a combo box reports for no
    // entry, and 7 have to be dropped before an id is looked up.
    controller->playAudioPreset(-1);
    controller->playAudioPreset(7);
    syncTaskThread();
    EXPECT_TRUE(queries("/service/audio_control").empty()) << "no entry, no id";
}

// The microphone's sine reaches the server while the grids replay; a second
// click stops it.
TEST_F(SelectorDevices, TalkBackWhileTheGridsReplayStartsAndASecondClickStopsIt)
{
    std::string why;
    ASSERT_TRUE(startTransmitter(&why)) << why;
    manager->setLiveMode(false);
    ASSERT_FALSE(adapter->isLiveMode());
    select({rowOf(speaker)});
    QWaveButton *microphone = list()->getAudioOutputButton();
    emit microphone->clicked();
    EXPECT_TRUE(controller->isAudioOutputStarted());
    // Three parts show that sound keeps flowing and that more than the opening of the request has
    // arrived.
    ASSERT_TRUE(waitFor([&] { return audioParts() >= 3; })) << "no audio reached the server";
    EXPECT_EQ(queries("/stream/audio_output").front(), "id=31");
    // The result comes from the sending side some time after the click, so the animation is waited
    // for and not checked at once.
    EXPECT_TRUE(waitFor([&] { return microphone->isAnimating(); })) << "the result animates the microphone";
    EXPECT_TRUE(presenter.boxes.isEmpty());

    emit microphone->clicked();
    // The flag and the animation change within the click, while the threads take a moment to end.
    // That is why the next check waits.
    EXPECT_FALSE(controller->isAudioOutputStarted());
    EXPECT_FALSE(microphone->isAnimating());
    EXPECT_TRUE(waitFor([&] { return transmitter->remoteThreadCount() == 0 && !capturing(); }));
}

TEST_F(SelectorDevices, DestructorStopsARunningTalkBack)
{
    std::string why;
    ASSERT_TRUE(startTransmitter(&why)) << why;
    select({rowOf(speaker)});
    emit list()->getAudioOutputButton()->clicked();
    // Both sides must be running first: if the controller went earlier, the checks after it could
    // pass without anything having been stopped.
    ASSERT_TRUE(waitFor([&] { return capturing() && transmitter->remoteThreadCount() > 0; }));
    // Only the media list's controller goes. The transmitter belongs to the fixture and lives on,
    // so its state can still be asked for.
    controller.reset();
    EXPECT_TRUE(waitFor([&] { return transmitter->remoteThreadCount() == 0 && !capturing(); }))
        << "a talk-back left running when the media list goes must end";
}

// The media list's stop goes to the shared controller whatever its own flag
// says: a preset or a forced stop ends a talk-back started elsewhere.
TEST_F(SelectorDevices, PresetAndForcedStopSendAStopEvenWithoutTheirOwnTalkBack)
{
    std::string why;
    ASSERT_TRUE(startTransmitter(&why)) << why;
    // A local object that the transmitter refers to, so both of its talk-backs have to end before
    // the test returns, as the two waits below make sure.
    OtherTalker other;
    select({rowOf(speaker)});
    ASSERT_FALSE(controller->isAudioOutputStarted());

    transmitter->start(&other, speaker);
    ASSERT_TRUE(waitFor([&] { return capturing(); }));
    // The controller's own flag is false here. If it looked at the flag before sending the stop,
    // the other user's capture would keep running under the preset.
    controller->playAudioPreset(1);
    EXPECT_TRUE(waitFor([&] { return !capturing(); })) << "the preset stopped the running talk-back";
    EXPECT_FALSE(controller->isAudioOutputStarted());
    EXPECT_FALSE(list()->getAudioOutputButton()->isAnimating());

    transmitter->start(&other, speaker);
    ASSERT_TRUE(waitFor([&] { return capturing(); }));
    // The argument true asks for a stop whatever the state is; with false the call switches, and
    // would have started a talk-back here.
    controller->startStopAudioOutput(true);
    EXPECT_TRUE(waitFor([&] { return !capturing(); })) << "the forced stop reached the controller";
    EXPECT_FALSE(controller->isAudioOutputStarted());
}

TEST_F(SelectorDevices, TransmissionErrorStopsTalkBackAndShowsTheBox)
{
    std::string why;
    ASSERT_TRUE(startTransmitter(&why)) << why;
    select({rowOf(speaker)});
    controller->startStopAudioOutput(false);
    ASSERT_TRUE(controller->isAudioOutputStarted());
    // The two results are delivered by calling the handler directly, so the test does not depend
    // on when or how a real transmission fails.
    controller->audioOutputTransmissionOk();
    ASSERT_TRUE(list()->getAudioOutputButton()->isAnimating());
    controller->audioOutputTransmissionWithError();
    EXPECT_FALSE(controller->isAudioOutputStarted());
    EXPECT_FALSE(list()->getAudioOutputButton()->isAnimating());
    EXPECT_EQ(presenter.boxes, QStringList{QStringLiteral("Error dialog: Failed to enable communication.")});
    EXPECT_EQ(presenter.parents, QList<QWidget *>{window.get()});
    // The error must also stop the microphone and not just reset the button, and the input thread
    // needs a moment to end.
    EXPECT_TRUE(waitFor([&] { return !capturing(); }));
}

} // namespace
