// The variant of its configured stream that each camera cell of a play gets:
// only the acquisition's own copy of the stream's context plays it, the
// configured stream's shared context keeps its codec, and the preference off,
// "Highest quality" or an analysing display flag keep every cell on the
// configured stream; a cell on a lower variant only fills a missing overview
// picture. Cameras whose device lists two variants (dead ports: the choice
// and the binding are what is looked at, not pictures).

#include "ManagerFixture.h"
#include "e2e/FirstLivePicture.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "devices/io/GenericStream.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/Preferences.h"
#include "support/LogCapture.h"
#include "support/QError.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{

using MediaTest::newPlay;

// A camera whose device lists the variants it is given.
class VariantCamera : public TkDevice::GenericStream
{
public:
    explicit VariantCamera(TkDevice::StreamVariantList variants) : variants(std::move(variants)) {}
    Device *clone() const override { return new VariantCamera(*this); }
    TkDevice::StreamVariantList streamVariants(const TkDevice::DeviceContext *) const override { return variants; }

    TkDevice::StreamVariantList variants;
};

TkDevice::StreamVariant variant(const char *selector, int width, int height)
{
    TkDevice::StreamVariant v;
    v.selector = selector ? TkCore::String(selector) : TkCore::String();
    v.name = selector ? TkCore::String(selector) : TkCore::String();
    v.width = width;
    v.height = height;
    return v;
}

// Configured on 101 (null: codec-less), with 102 beside it.
QSharedPointer<NamedStreamDevice> camera(uint32_t id, const char *codec)
{
    auto stream = MediaTest::deadStream(id);
    auto driver =
        QSharedPointer<TkDevice::Device>(new VariantCamera({variant(codec, 3840, 2160), variant("102", 1280, 720)}));
    driver->setAccessHostname("127.0.0.1");
    stream->getNamedDevice()->setDevice(driver);
    stream->getDeviceContext()->setCodec(codec ? TkCore::String(codec) : TkCore::String());
    return stream;
}

std::string codecOf(const TkDevice::DeviceContext &context)
{
    return context.codec().isNull() ? std::string("(null)") : std::string(context.codec().c_str());
}

class ManagerAdaptive : public ::testing::Test, protected MediaTest::ManagerWindow
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        savedFlags = videoOutputFlags();
        openManagerWindow();
    }
    void TearDown() override
    {
        closeManagerWindow();
        setVideoOutputFlags(savedFlags);
        setPreferences(savedPreferences);
    }

    QSharedPointer<Preferences> savedPreferences;
    uint32_t savedFlags = 0;
};

TEST_F(ManagerAdaptive, SmallCellsPlayTheSubStreamOnlyInTheAcquisitionsCopyOfTheContext)
{
    struct Case {
        const char *name;
        std::function<void(QMediaItemManager &)> prepare;
        const char *played;
        bool logged;
    };
    const Case cases[] = {
        {"preference on", [](QMediaItemManager &) { getPreferences()->setStreamProfileAdaptive(true); }, "102", true},
        {"\"Auto quality\"",
         [](QMediaItemManager &m) {
             getPreferences()->setStreamProfileAdaptive(true);
             m.setStreamProfileMode(1);
         },
         "102", true},
        {"preference off", [](QMediaItemManager &) { getPreferences()->setStreamProfileAdaptive(false); }, nullptr,
         false},
        {"\"Highest quality\"",
         [](QMediaItemManager &m) {
             getPreferences()->setStreamProfileAdaptive(true);
             m.setStreamProfileMode(2);
         },
         nullptr, true},
        {"plate reading",
         [](QMediaItemManager &) {
             getPreferences()->setStreamProfileAdaptive(true);
             setVideoOutputFlags(videoOutputFlags() | VideoOutputFlag::LicensePlates);
         },
         nullptr, true},
        {"plate reports",
         [](QMediaItemManager &) {
             getPreferences()->setStreamProfileAdaptive(true);
             setVideoOutputFlags(videoOutputFlags() | VideoOutputFlag::AnalysisReports);
         },
         nullptr, true},
    };
    uint32_t nextId = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager->setStreamProfileMode(0);
        setVideoOutputFlags(savedFlags);
        c.prepare(*manager);
        // Four cameras of a 2x2 grid, the last one codec-less.
        const char *codecs[] = {"101", "101", "101", nullptr};
        auto items = MediaItemAtomicList::create();
        QList<QSharedPointer<NamedStreamDevice>> streams;
        for (const char *codec : codecs) {
            streams.append(camera(nextId++, codec));
            items->addStream(streams.last());
        }
        TvTest::LogCapture log;
        QPlayStreamsParams params = newPlay();
        manager->playMediaItems(items, params);
        const int id = params.getGridIdentifier();
        ASSERT_EQ(cells(id), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const std::string configured = codecs[i] ? codecs[i] : "(null)";
            const QSharedPointer<AcquisitionThread> thread = cell(id, i)->getAcquisition();
            ASSERT_TRUE(thread);
            ASSERT_TRUE(thread->params() && thread->params()->context());
            EXPECT_EQ(codecOf(*thread->params()->context()), c.played ? std::string(c.played) : configured);
            // A cell on a lower variant only fills a missing overview picture.
            auto *streamCell = qobject_cast<QStreamViewController *>(cell(id, i).data());
            ASSERT_NE(streamCell, nullptr);
            EXPECT_EQ(streamCell->getOverviewMode(),
                      c.played ? StreamCell::OverviewIfEmpty : StreamCell::OverviewOverwrite);
            // The configured stream's context, which the stream form saves, keeps its codec.
            EXPECT_EQ(codecOf(*streams[i]->getDeviceContext()), configured);
            const std::string line = "[GUI] Stream #" + std::to_string(streams[i]->getId()) + ": profile ";
            EXPECT_EQ(log.count(line), c.logged ? 1 : 0) << line;
            if (c.logged && c.played)
                EXPECT_TRUE(log.contains(line + "102 (1280x720) for a "));
        }
        manager->stopStreams(id);
    }
}

// Tiles are measured in the screen's pixels: a 2x2 tile that fits a 640x360
// sub-stream on an ordinary screen does not on one at twice the density (the
// program also runs under QT_SCALE_FACTOR=2 for this).
TEST_F(ManagerAdaptive, CellsAreMeasuredInDevicePixels)
{
    getPreferences()->setStreamProfileAdaptive(true);
    auto items = MediaItemAtomicList::create();
    QList<QSharedPointer<NamedStreamDevice>> streams;
    for (uint32_t id = 300; id < 304; ++id) {
        auto stream = MediaTest::deadStream(id);
        auto driver =
            QSharedPointer<TkDevice::Device>(new VariantCamera({variant("101", 1920, 1080), variant("102", 640, 360)}));
        driver->setAccessHostname("127.0.0.1");
        stream->getNamedDevice()->setDevice(driver);
        stream->getDeviceContext()->setCodec("101");
        streams.append(stream);
        items->addStream(stream);
    }
    TvTest::LogCapture log;
    QPlayStreamsParams params = newPlay();
    manager->playMediaItems(items, params);
    ASSERT_EQ(cells(0), 4);
    QMediaGridView *view = grid(0)->getMediaGridView();
    ASSERT_NE(view, nullptr);
    const double ratio = view->devicePixelRatioF();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QSize logical = view->getCellSize(i, 4, grid(0)->areAllCellsVisible());
        const int width = int(std::lround(logical.width() * ratio));
        const int height = int(std::lround(logical.height() * ratio));
        // Upscaled by at most 10 %: the sub-stream.
        const bool fits = width <= 704 && height <= 396;
        const std::string line = "[GUI] Stream #" + std::to_string(streams[i]->getId()) + ": profile " +
                                 (fits ? "102 (640x360)" : "101 (1920x1080)") + " for a " + std::to_string(width) +
                                 "x" + std::to_string(height) + " cell";
        EXPECT_TRUE(log.contains(line)) << line << " at " << ratio;
        EXPECT_EQ(codecOf(*cell(0, i)->getAcquisition()->params()->context()), fits ? "102" : "101");
    }
    manager->stopStreams(0);
}

// A play learns the size of the variant it plays from its first pictures,
// the next play's choice and log use it, and reading the device's properties
// again (as each selection of a cell does) keeps it: what a stream showed in a
// play is no property of the device's answer.
TEST_F(ManagerAdaptive, APlayLearnsTheSizeOfItsVariantAndReadingTheDevicesPropertiesKeepsIt)
{
    FirstPicture::Peers peers;
    ASSERT_TRUE(peers.startRtsp());
    getPreferences()->setStreamProfileAdaptive(true);
    // Sizes unknown before a play: a large cell stays on the configured stream.
    auto stream = FirstPicture::rtspBarsStream(peers.rtspPort);
    stream->setType(NamedStreamDevice::TypeVideo);
    auto driver = QSharedPointer<TkDevice::Device>(new VariantCamera({variant("101", 0, 0), variant("102", 0, 0)}));
    driver->setAccessHostname("127.0.0.1");
    stream->getNamedDevice()->setDevice(driver);
    stream->getDeviceContext()->setCodec("101");
    auto items = MediaItemAtomicList::create();
    items->addStream(stream);
    const LearnedStreamKey key{stream->getNamedDevice()->getId(), QString(), QStringLiteral("101")};
    const std::string line = "[GUI] Stream #" + std::to_string(stream->getId()) + ": profile 101 ";
    {
        TvTest::LogCapture log;
        QPlayStreamsParams params = newPlay();
        manager->playMediaItems(items, params);
        EXPECT_TRUE(log.contains(line + "(0x0) for a "));
        EXPECT_TRUE(
            FirstPicture::waitFor([&] { return manager->getLearnedStreamSizes().find(key).size == QSize(640, 360); },
                                  FirstPicture::FirstPicturesMs));
        manager->stopStreams(0);
    }
    {
        TvTest::LogCapture log;
        QPlayStreamsParams params = newPlay();
        manager->playMediaItems(items, params);
        EXPECT_TRUE(log.contains(line + "(640x360) for a ")) << ::testing::PrintToString(log.texts());
        manager->stopStreams(0);
    }
    QError error;
    ApplicationController::updateDeviceProperties(stream->getNamedDevice(), TkDevice::DevicePropertiesLoadOptions(0, 0),
                                                  error);
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(manager->getLearnedStreamSizes().find(key).size, QSize(640, 360));
}

// The switch clock a test moves by hand.
class HandClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return now.load(); }
    std::atomic<int64_t> now{1000000};
};

using MediaTest::RefusingPort;

// Cameras on 101 (1920x1080, with sound) and 102 (640x360, without), whose
// RTSP server takes the connection and never answers: their acquisitions
// neither end nor fail while a test looks. The switch clock is the test's.
class ManagerAdaptiveSwitch : public ManagerAdaptive
{
protected:
    void SetUp() override
    {
        ManagerAdaptive::SetUp();
        ASSERT_GT(listener.port, 0);
        getPreferences()->setStreamProfileAdaptive(true);
        manager->setSwitchClock(clock);
        services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        IStreamCellServices::set(services.get());
        auto items = MediaItemAtomicList::create();
        for (uint32_t id = 400; id < 404; ++id) {
            auto stream = MediaTest::makeStream(id, id, QStringLiteral("Camera %1").arg(id), listener.port);
            stream->setType(NamedStreamDevice::TypeVideo);
            TkDevice::StreamVariant main = variant("101", 1920, 1080);
            main.audio = TkDevice::StreamVariant::AudioPresent;
            TkDevice::StreamVariant sub = variant("102", 640, 360);
            sub.audio = TkDevice::StreamVariant::AudioNone;
            auto driver = QSharedPointer<TkDevice::Device>(new VariantCamera({main, sub}));
            driver->setAccessHostname("127.0.0.1");
            stream->getNamedDevice()->setDevice(driver);
            stream->getDeviceContext()->setCodec("101");
            items->addStream(stream);
        }
        manager->playMediaItems(items, newPlay());
        ASSERT_EQ(cells(0), 4);
    }
    void TearDown() override
    {
        manager->stopStreams(0);
        manager->setSwitchClock(nullptr);
        IStreamCellServices::set(nullptr);
        services.reset();
        ManagerAdaptive::TearDown();
    }
    QList<QSharedPointer<AcquisitionThread>> acquisitions() const
    {
        QList<QSharedPointer<AcquisitionThread>> list;
        for (int i = 0; i < 4; ++i)
            list.append(cell(0, i)->getAcquisition());
        return list;
    }
    // What each cell plays: its acquisition's codec, "-" for none.
    QList<std::string> played() const
    {
        QList<std::string> list;
        for (int i = 0; i < 4; ++i) {
            const QSharedPointer<AcquisitionThread> thread = cell(0, i)->getAcquisition();
            list.append(thread && thread->params() && thread->params()->context()
                            ? codecOf(*thread->params()->context())
                            : std::string("-"));
        }
        return list;
    }
    QStreamViewController *streamCell(int i) const { return qobject_cast<QStreamViewController *>(cell(0, i).data()); }
    void wheel(int i, bool in)
    {
        QWidget *view = cell(0, i)->getMediaView();
        const QPoint at(view->width() / 2, view->height() / 2);
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    // The restarts since the last look: cells whose acquisition object changed.
    QList<int> restarted(QList<QSharedPointer<AcquisitionThread>> &before) const
    {
        QList<int> list;
        const QList<QSharedPointer<AcquisitionThread>> now = acquisitions();
        for (int i = 0; i < 4; ++i)
            if (now[i] != before[i])
                list.append(i);
        before = now;
        return list;
    }

    // Every later session of the cameras goes to port.
    void moveCamerasTo(int port)
    {
        for (int i = 0; i < 4; ++i)
            cell(0, i)->getMediaItem()->stream->getDeviceContext()->setAccessPort(port);
    }
    // The cameras played again from nothing. With fresh, the stopped
    // acquisitions are gone first: one still ending would be bound again by the
    // new play, with the copy of the context it was started with (a test that
    // holds them itself keeps them).
    void playAgain(bool fresh = false)
    {
        auto items = MediaItemAtomicList::create();
        QList<QWeakPointer<AcquisitionThread>> stopped;
        for (int i = 0; i < 4; ++i) {
            items->addStream(cell(0, i)->getMediaItem()->stream);
            stopped.append(cell(0, i)->getAcquisition().toWeakRef());
        }
        manager->stopStreams(0);
        EXPECT_TRUE(!fresh || FirstPicture::waitFor(
                                  [&] {
                                      return std::all_of(stopped.begin(), stopped.end(),
                                                         [](const QWeakPointer<AcquisitionThread> &thread) {
                                                             return thread.isNull();
                                                         });
                                  },
                                  20000))
            << "the stopped acquisitions did not end";
        manager->playMediaItems(items, newPlay());
    }
    // The cell's new session started and sends pictures, none of them a key
    // picture, as its acquisition's listener reports them: these cameras send nothing.
    void sendsPicturesWithoutKey(int i)
    {
        const CellStreamSwitch *unit = manager->cellSwitch(cell(0, i).data());
        ASSERT_NE(unit, nullptr) << i;
        QCoreApplication::postEvent(
            manager.get(), new LearnedStreamSizeEvent(unit->key(), LearnedStreamSizeEvent::Pictures, unit->play()));
        QCoreApplication::sendPostedEvents(manager.get(), LearnedStreamSizeEvent::eventType());
    }
    // The cell shows its error and holds no picture.
    bool showsItsError(int i) const { return streamCell(i)->isErrorShown() && !streamCell(i)->isHoldingForSwitch(); }

    MediaTest::SilentPort listener;
    QSharedPointer<HandClock> clock = QSharedPointer<HandClock>::create();
    std::unique_ptr<QMediaItemManagerCellServices> services;
};

using Codecs = QList<std::string>;

// A maximise asks the policy before anything stops: the cell shown alone
// restarts on the configured stream, the hidden cells stop; the restore puts
// it back on the sub-stream and starts the hidden cells again.
TEST_F(ManagerAdaptiveSwitch, AMaximiseRestartsOnlyTheCellWhoseVariantChanges)
{
    ASSERT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    // A snapshot of a cell on its sub-stream says the configured stream's size.
    EXPECT_EQ(streamCell(1)->configuredStreamSize(), QSize(1920, 1080));
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    EXPECT_FALSE(streamCell(1)->configuredStreamSize().isValid());
    EXPECT_EQ(restarted(before), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.count(), 1);
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    EXPECT_EQ(restarted(before), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.count(), 4);
    // A cell that stays on its stream keeps it: "Highest quality" pins every
    // cell to the configured stream, where the cell alone already plays.
    manager->toggleMaximizedCell(cell(0, 2).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"-", "-", "101", "-"}));
    restarted(before);
    manager->setStreamProfileMode(2);
    manager->toggleMaximizedCell(cell(0, 2).data(), true, QPlayStreamsParams(false, false));
    EXPECT_EQ(played(), (Codecs{"101", "101", "101", "101"}));
    EXPECT_EQ(restarted(before), (QList<int>{0, 1, 3}));
    manager->setStreamProfileMode(0);
}

// A maximise and its restore log the maximised cell's two choices, and none of the cells the maximise hides or the
// restore plays again on what they played before.
TEST_F(ManagerAdaptiveSwitch, AMaximiseAndItsRestoreLogOnlyTheMaximisedCellsChoices)
{
    ASSERT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        TvTest::LogCapture capture;
        manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
        ASSERT_FALSE(grid(0)->areAllCellsVisible());
        manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
        ASSERT_TRUE(grid(0)->areAllCellsVisible());
        EXPECT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
        const std::string lines = capture.linesWith(") for a ");
        EXPECT_EQ(capture.count(") for a "), 2) << lines;
        EXPECT_EQ(capture.count("profile 101 (1920x1080) for a "), 1) << lines;
        EXPECT_EQ(capture.count("profile 102 (640x360) for a "), 1) << lines;
        const std::string maximised =
            "[GUI] Stream #" + std::to_string(cell(0, 1)->getMediaItem()->stream->getId()) + ":";
        EXPECT_EQ(capture.count(maximised), 2) << lines;
    }
}

// The cell whose variant a maximise or a restore changes keeps its picture
// until the new variant's first key picture; the hidden cells hold nothing.
// With the preference off a maximise changes no stream and holds nothing.
TEST_F(ManagerAdaptiveSwitch, TheCellThatSwitchesHoldsItsPictureAndTheHiddenCellsDoNot)
{
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    EXPECT_TRUE(streamCell(1)->isHoldingForSwitch());
    EXPECT_TRUE(manager->isCellSwitching(cell(0, 1).data()));
    for (int i : {0, 2, 3})
        EXPECT_FALSE(streamCell(i)->isHoldingForSwitch()) << i;
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    EXPECT_TRUE(streamCell(1)->isHoldingForSwitch());
    for (int i : {0, 2, 3})
        EXPECT_FALSE(streamCell(i)->isHoldingForSwitch()) << i;

    getPreferences()->setStreamProfileAdaptive(false);
    auto items = MediaItemAtomicList::create();
    for (int i = 0; i < 4; ++i)
        items->addStream(cell(0, i)->getMediaItem()->stream);
    manager->stopStreams(0);
    manager->playMediaItems(items, newPlay());
    ASSERT_EQ(played(), (Codecs{"101", "101", "101", "101"}));
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    manager->toggleMaximizedCell(cell(0, 2).data(), true, QPlayStreamsParams(false, false));
    EXPECT_EQ(played(), (Codecs{"-", "-", "101", "-"}));
    EXPECT_FALSE(streamCell(2)->isHoldingForSwitch());
    EXPECT_EQ(acquisitions()[2], before[2]);
}

// A change of the preference (a Save, an import) restarts only the cells
// whose chosen stream then differs: a camera that lists its configured stream
// alone keeps playing it, the others go to it when the preference is turned
// off and back to their sub-stream, holding their pictures, when it is turned
// on again; under "Highest quality" no cell restarts either way.
TEST_F(ManagerAdaptiveSwitch, AChangedPreferenceRestartsOnlyTheCellsWhoseChoiceChanges)
{
    auto single = QSharedPointer<TkDevice::Device>(new VariantCamera({variant("101", 1920, 1080)}));
    single->setAccessHostname("127.0.0.1");
    const QSharedPointer<NamedDevice> named = cell(0, 0)->getMediaItem()->stream->getNamedDevice();
    // The named device outlives the test: the next one finds its camera as it was.
    struct Restore {
        QSharedPointer<NamedDevice> named;
        QSharedPointer<TkDevice::Device> device;
        ~Restore() { named->setDevice(device); }
    } restore{named, named->getDevice()};
    named->setDevice(single);
    playAgain();
    ASSERT_EQ(played(), (Codecs{"101", "102", "102", "102"}));
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();

    getPreferences()->setStreamProfileAdaptive(false);
    manager->applyAdaptivePreference();
    EXPECT_EQ(played(), (Codecs{"101", "101", "101", "101"}));
    EXPECT_EQ(restarted(before), (QList<int>{1, 2, 3}));
    // Back on their configured streams, the cells that moved hold their
    // pictures until the key picture, under a deadline all the same.
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(streamCell(i)->isHoldingForSwitch()) << i;
        EXPECT_TRUE(manager->isCellSwitching(cell(0, i).data())) << i;
    }
    manager->applyAdaptivePreference();
    EXPECT_EQ(restarted(before), QList<int>{});
    // Their configured streams show nothing (the peer never answers): at the
    // set-up's bound the held pictures go, nothing is marked and nothing restarts.
    {
        TvTest::LogCapture capture;
        clock->now += CellStreamSwitch::SetupMaxMs;
        EXPECT_TRUE(FirstPicture::waitFor(
            [&] {
                return !streamCell(1)->isHoldingForSwitch() && !streamCell(2)->isHoldingForSwitch() &&
                       !streamCell(3)->isHoldingForSwitch();
            },
            10000));
        QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
        for (int i : {1, 2, 3})
            EXPECT_FALSE(manager->isCellSwitching(cell(0, i).data())) << i;
        EXPECT_EQ(restarted(before), QList<int>{});
        EXPECT_EQ(capture.count("not chosen again"), 0);
    }

    getPreferences()->setStreamProfileAdaptive(true);
    manager->applyAdaptivePreference();
    EXPECT_EQ(played(), (Codecs{"101", "102", "102", "102"}));
    EXPECT_EQ(restarted(before), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(streamCell(0)->isHoldingForSwitch());
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(streamCell(i)->isHoldingForSwitch()) << i;
        EXPECT_TRUE(manager->isCellSwitching(cell(0, i).data())) << i;
    }

    manager->setStreamProfileMode(2);
    playAgain();
    ASSERT_EQ(played(), (Codecs{"101", "101", "101", "101"}));
    restarted(before);
    for (bool adaptive : {false, true}) {
        SCOPED_TRACE(adaptive ? "turned on" : "turned off");
        getPreferences()->setStreamProfileAdaptive(adaptive);
        manager->applyAdaptivePreference();
        EXPECT_EQ(played(), (Codecs{"101", "101", "101", "101"}));
        EXPECT_EQ(restarted(before), QList<int>{});
    }
    manager->setStreamProfileMode(0);
}

// A switch whose variant sends pictures and shows no key picture by its
// time-out (8 s without a learned key interval, on the switch clock) leaves the
// variant out, unmarked, with one warning, and its next play waits twice as
// long: the cell goes back to the variant it came from, still holding its
// picture, under a deadline of its own; when that one shows nothing either, the
// cell shows what it plays and, with nothing left to try, its error, without a
// restart of its own meanwhile.
TEST_F(ManagerAdaptiveSwitch, ASwitchThatTimesOutGoesBackUnderADeadlineAndEndsOnTheCellsError)
{
    TvTest::LogCapture capture;
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    ASSERT_TRUE(manager->isCellSwitching(cell(0, 1).data()));
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    sendsPicturesWithoutKey(1);
    // Just short of it: nothing happens.
    clock->now += AdaptiveStream::SwitchTimeoutDefaultMs - 1;
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(restarted(before), QList<int>{});
    clock->now += 1;
    const auto warned = [&](int count) {
        return [&capture, count] { return capture.count("waited for longer at its next play") >= count; };
    };
    ASSERT_TRUE(FirstPicture::waitFor(warned(1), 10000));
    EXPECT_TRUE(FirstPicture::waitFor(
        [&] {
            return played() == Codecs{"-", "102", "-", "-"};
        },
        10000))
        << ::testing::PrintToString(played());
    EXPECT_EQ(capture.count("profile 101 showed no key picture in time (8 s)"), 1);
    // Back on the sub, in a hold again, with a deadline of its own.
    EXPECT_TRUE(streamCell(1)->isHoldingForSwitch());
    restarted(before);
    sendsPicturesWithoutKey(1);
    clock->now += AdaptiveStream::SwitchTimeoutDefaultMs;
    ASSERT_TRUE(FirstPicture::waitFor(warned(2), 10000));
    EXPECT_EQ(capture.count("profile 102 showed no key picture in time (8 s)"), 1);
    EXPECT_FALSE(streamCell(1)->isHoldingForSwitch());
    // Each variant's next wait doubles as the other's keep-out ends: the cell goes from one to the other until
    // a wait of a minute and 2 s shows no key picture either, which marks the variant.
    const struct {
        const char *codec;
        int64_t waitMs;
        const char *logged;
    } turns[] = {
        {"101", 16000, "profile 101 showed no key picture in time (16 s); waited for longer"},
        {"102", 16000, "profile 102 showed no key picture in time (16 s); waited for longer"},
        {"101", 32000, "profile 101 showed no key picture in time (32 s); waited for longer"},
        {"102", 32000, "profile 102 showed no key picture in time (32 s); waited for longer"},
        {"101", AdaptiveStream::SwitchTimeoutMaxMs, "profile 101 showed no key picture in time; not chosen again"},
        {"102", AdaptiveStream::SwitchTimeoutMaxMs, "profile 102 showed no key picture in time; not chosen again"},
    };
    for (const auto &turn : turns) {
        SCOPED_TRACE(turn.logged);
        ASSERT_TRUE(FirstPicture::waitFor([&] { return played()[1] == turn.codec; }, 10000))
            << ::testing::PrintToString(played());
        sendsPicturesWithoutKey(1);
        clock->now += turn.waitMs - 1;
        QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
        EXPECT_EQ(capture.count(turn.logged), 0);
        clock->now += 1;
        EXPECT_TRUE(FirstPicture::waitFor([&] { return capture.count(turn.logged) == 1; }, 10000));
    }
    // Both marked: the configured stream stands in, and when it shows nothing either the cell shows its error.
    EXPECT_TRUE(FirstPicture::waitFor(
        [&] {
            return played() == Codecs{"-", "101", "-", "-"};
        },
        10000))
        << ::testing::PrintToString(played());
    sendsPicturesWithoutKey(1);
    clock->now += AdaptiveStream::SwitchTimeoutMaxMs;
    EXPECT_TRUE(FirstPicture::waitFor([&] { return showsItsError(1); }, 10000));
    restarted(before);
    clock->now += 60000;
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(restarted(before), QList<int>{});
    EXPECT_TRUE(showsItsError(1));
    EXPECT_EQ(capture.count("not chosen again"), 2);
}

// A camera that goes away during a maximise: its new sessions are refused.
// The error ends the hold at once and the cell shows it (never its last
// picture as if live); after the restore every cell shows its error.
TEST_F(ManagerAdaptiveSwitch, ACameraThatGoesAwayDuringASwitchShowsItsErrorAndNoHeldPicture)
{
    RefusingPort refusing;
    ASSERT_GT(refusing.port, 0);
    moveCamerasTo(refusing.port);
    TvTest::LogCapture capture;
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    ASSERT_TRUE(streamCell(1)->isHoldingForSwitch());
    EXPECT_TRUE(FirstPicture::waitFor([&] { return showsItsError(1); }, 20000))
        << "holding " << streamCell(1)->isHoldingForSwitch() << ", error " << streamCell(1)->isErrorShown();
    clock->now += 60000;
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_TRUE(showsItsError(1));
    EXPECT_EQ(capture.count("not chosen again"), 0) << ::testing::PrintToString(capture.texts());
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(FirstPicture::waitFor(
        [&] { return showsItsError(0) && showsItsError(1) && showsItsError(2) && showsItsError(3); }, 20000));
}

// Cameras unreachable when the grid starts: the cameras' failure, none of
// their variants': every cell shows its error on the variant its size chooses
// (the sub-stream), nothing is marked, and so it stays once they answer again.
TEST_F(ManagerAdaptiveSwitch, CamerasUnreachableAtTheStartAreTheCamerasFailureAndMarkNoVariant)
{
    RefusingPort refusing;
    ASSERT_GT(refusing.port, 0);
    moveCamerasTo(refusing.port);
    TvTest::LogCapture capture;
    playAgain(true);
    ASSERT_TRUE(FirstPicture::waitFor(
        [&] {
            return showsItsError(0) && showsItsError(1) && showsItsError(2) && showsItsError(3) &&
                   capture.count("does not answer; no profile marked") >= 4;
        },
        30000))
        << ::testing::PrintToString(capture.texts());
    EXPECT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    EXPECT_EQ(capture.count("not chosen again"), 0) << ::testing::PrintToString(capture.texts());
    // The cameras answer again (their sessions are taken, never a picture).
    moveCamerasTo(listener.port);
    clock->now += AdaptiveStream::FailedVariantMs + 1000;
    QTest::qWait(5 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    EXPECT_EQ(capture.count("not chosen again"), 0) << ::testing::PrintToString(capture.texts());
}

// The five-minute give-up holds through an operator's moves: a sub-stream
// given up for showing no key picture in time is not tried again when its
// cell is selected (which reads its camera's properties again), maximised and
// restored within the mark, and the cell restarts for none of it; the mark's
// end restarts no cell either, and the cell's next maximise and restore go
// back to the sub-stream.
TEST_F(ManagerAdaptiveSwitch, AVariantGivenUpStaysOutThroughASelectionAMaximiseAndARestore)
{
    TvTest::LogCapture capture;
    QMediaGridView *view = grid(0)->getMediaGridView();
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    ASSERT_TRUE(manager->isCellSwitching(cell(0, 1).data()));
    sendsPicturesWithoutKey(1);
    clock->now += AdaptiveStream::SwitchTimeoutDefaultMs;
    ASSERT_TRUE(
        FirstPicture::waitFor([&] { return capture.count("profile 102 showed no key picture in time") == 1; }, 10000));
    ASSERT_TRUE(FirstPicture::waitFor(
        [&] {
            return played() == Codecs{"102", "101", "102", "102"};
        },
        10000))
        << ::testing::PrintToString(played());
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    // A double click: the cell is selected, then shown alone, later restored.
    clock->now += 1000;
    view->selectMediaView(cell(0, 1)->getMediaView());
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(restarted(before), QList<int>{});
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(played(), (Codecs{"102", "101", "102", "102"}));
    EXPECT_EQ(restarted(before), (QList<int>{0, 2, 3}));
    EXPECT_EQ(capture.count("profile 102 showed no key picture in time"), 1);
    // The mark ends: the cell plays on.
    before = acquisitions();
    clock->now += AdaptiveStream::FailedVariantMs;
    QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(restarted(before), QList<int>{});
    EXPECT_EQ(played(), (Codecs{"102", "101", "102", "102"}));
    // Its next play chooses the sub-stream again.
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(FirstPicture::waitFor([&] { return played()[1] == "102"; }, 10000))
        << ::testing::PrintToString(played());
}

// Cameras that go down while a cell is selected, maximised and restored: the
// maximised cell shows its camera's error on the configured stream, the
// restored cells theirs on the sub-streams their size chooses, and no variant
// is marked, then or once the cameras answer again.
TEST_F(ManagerAdaptiveSwitch, CamerasDownDuringAMaximiseAndItsRestoreMarkNoVariant)
{
    RefusingPort refusing;
    ASSERT_GT(refusing.port, 0);
    moveCamerasTo(refusing.port);
    TvTest::LogCapture capture;
    QMediaGridView *view = grid(0)->getMediaGridView();
    view->selectMediaView(cell(0, 1)->getMediaView());
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(FirstPicture::waitFor([&] { return showsItsError(1); }, 20000));
    EXPECT_EQ(played(), (Codecs{"-", "101", "-", "-"}));
    clock->now += 10000;
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(FirstPicture::waitFor(
        [&] { return showsItsError(0) && showsItsError(1) && showsItsError(2) && showsItsError(3); }, 30000));
    EXPECT_TRUE(FirstPicture::waitFor(
        [&] {
            return played() == Codecs{"102", "102", "102", "102"};
        },
        10000))
        << ::testing::PrintToString(played());
    clock->now += 12000;
    QTest::qWait(5 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(capture.count("not chosen again"), 0) << ::testing::PrintToString(capture.texts());
    // The cameras answer again (their sessions are taken, never a picture).
    moveCamerasTo(listener.port);
    clock->now += AdaptiveStream::FailedVariantMs;
    QTest::qWait(5 * QMediaItemManager::SwitchCheckMs);
    EXPECT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    EXPECT_EQ(capture.count("not chosen again"), 0) << ::testing::PrintToString(capture.texts());
}

// A settled zoom decides at once: above 100 % the cell restarts on the
// configured stream, a further zoom keeps it there without a restart, and back
// at 100 % it returns to the sub-stream; no other cell restarts.
TEST_F(ManagerAdaptiveSwitch, ASettledZoomRestartsOnlyItsCellAndOnlyWhenItsVariantChanges)
{
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    QStreamViewController *zoomed = streamCell(2);
    ASSERT_NE(zoomed, nullptr);
    struct Step {
        bool in;
        Codecs played;
        QList<int> restarted;
    };
    const Step steps[] = {
        {true, {"102", "102", "101", "102"}, {2}},
        {true, {"102", "102", "101", "102"}, {}},
        {false, {"102", "102", "101", "102"}, {}},
        {false, {"102", "102", "102", "102"}, {2}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(::testing::PrintToString(step.played));
        wheel(2, step.in);
        EXPECT_TRUE(zoomed->smartStreamTimer().isActive());
        // Settled, as the timer would.
        zoomed->smartStreamTimer().stop();
        zoomed->refreshSmartStream();
        EXPECT_EQ(played(), step.played) << "zoom " << zoomed->getZoomLevel();
        EXPECT_EQ(restarted(before), step.restarted);
        EXPECT_EQ(pool.count(), 4);
    }
    EXPECT_EQ(zoomed->getZoomLevel(), 100);
}

// With the sound on, the selected cell wants sound: a sub-stream without
// audio leaves for the configured stream at once, and the cell the selection
// leaves goes back to the sub-stream; the other cells keep theirs.
TEST_F(ManagerAdaptiveSwitch, ASelectionWithTheSoundOnMovesOnlyTheCellsWhoseSoundChanges)
{
    manager->toggleVolume();
    ASSERT_TRUE(manager->isSoundEnabled());
    ASSERT_EQ(played(), (Codecs{"102", "102", "102", "102"}));
    QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    QMediaGridView *view = grid(0)->getMediaGridView();
    view->selectMediaView(cell(0, 1)->getMediaView());
    EXPECT_EQ(played(), (Codecs{"102", "101", "102", "102"}));
    EXPECT_EQ(restarted(before), (QList<int>{1}));
    view->selectMediaView(cell(0, 3)->getMediaView());
    EXPECT_EQ(played(), (Codecs{"102", "102", "102", "101"}));
    EXPECT_EQ(restarted(before), (QList<int>{1, 3}));
    manager->toggleVolume();
}

} // namespace
