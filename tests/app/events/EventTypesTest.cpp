// Every custom event type: its number, class, family, constructor defaults
// and the payload it holds and releases.

#include "acquisition/audio/AudioEvents.h"
#include "acquisition/frames/Frame.h"
#include "app/events/AppEvents.h"
#include "devices/model/DeviceEvent.h"
#include "media/modules/IAudioModules.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "media/types/AudioParameters.h"
#include "media/types/AudioSample.h"
#include "media/types/PicturePixmap.h"
#include "model/DeviceAction.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "records/RecordingEvent.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"

#include <QWeakPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

// Events of these families have to be created through a concrete class. The two exceptions below
// can be instantiated, and the number test does so directly with QGuiEvent.
static_assert(std::is_abstract_v<QUserEvent>);
static_assert(std::is_abstract_v<QServerEvent>);
static_assert(std::is_abstract_v<QStreamEvent>);
static_assert(std::is_abstract_v<QDatabaseEvent>);
static_assert(std::is_abstract_v<QCommandServiceEvent>);
static_assert(!std::is_abstract_v<QGuiEvent>);
static_assert(!std::is_abstract_v<QRecordingExportEvent>);

namespace
{

// Watches the payload objects handed to an event: none may go while the
// event holds it, every one must go with the event.
class Payloads
{
public:
    // Returns the pointer it was given, so a builder can wrap a constructor argument in place. It
    // records a weak check and the raw address, neither of which adds a reference that would keep
    // the payload alive.
    template <class T> QSharedPointer<T> watch(const QSharedPointer<T> &pointer)
    {
        QWeakPointer<T> weak = pointer.toWeakRef();
        // The lambda hides the payload's class, so checks for different classes fit in one list.
        alive.push_back([weak] { return !weak.isNull(); });
        raw.push_back(pointer.data());
        return pointer;
    }
    // Compared with alive.size() while the event exists and with 0 once it is deleted.
    int aliveCount() const
    {
        int count = 0;
        for (const auto &isAlive : alive)
            count += isAlive() ? 1 : 0;
        return count;
    }
    // The index follows the order of the watch() calls in the row's builder. An index past the end
    // gives null, so a check for a payload that was not watched fails the comparison instead of
    // reading out of range.
    const void *at(size_t index) const { return index < raw.size() ? raw[index] : nullptr; }

    std::vector<std::function<bool()>> alive;
    // Addresses for comparison only. They stay in the list after their objects are gone, so they
    // must not be dereferenced.
    std::vector<const void *> raw;
};

// Returns the first class that matches. dynamic_cast also succeeds for a base class, so a base has
// to be tested after the classes derived from it, or their events would be reported under the
// base's name.
const char *familyOf(const QEvent *event)
{
    if (dynamic_cast<const QRecordingExportEvent *>(event))
        return "QRecordingExportEvent";
    if (dynamic_cast<const QServerEvent *>(event))
        return "QServerEvent";
    if (dynamic_cast<const QStreamEvent *>(event))
        return "QStreamEvent";
    if (dynamic_cast<const QDatabaseEvent *>(event))
        return "QDatabaseEvent";
    if (dynamic_cast<const QCommandServiceEvent *>(event))
        return "QCommandServiceEvent";
    if (dynamic_cast<const QGuiEvent *>(event))
        return "QGuiEvent";
    if (dynamic_cast<const QUserEvent *>(event))
        return "QUserEvent";
    // Reached by an event of none of the classes above. No row expects this name, so such an event
    // fails its row.
    return "QEvent";
}

// An audio sample that reports its deletion through a counter owned by the test. A plain int is
// enough, as samples of this class are created and deleted in one thread.
class CountingSample : public TkAudio::AudioSample
{
public:
    explicit CountingSample(int *deleted) : AudioSample(0, 0), deleted(deleted) {}
    ~CountingSample() override { ++*deleted; }
    uint8_t *data() override { return nullptr; }
    int *deleted;
};

// Needed for its address: the row for type 1603 compares handler() with it and sends it no
// samples.
class NoInputHandler : public IAudioInputModuleHandler
{
public:
    bool onAudioSample(TkAudio::AudioSample *) override { return false; }
};

// A controller with an empty update, used as the target of events. It has to be owned by a
// QSharedPointer, because its handle comes from sharedFromThis().
class FisheyeController : public QObject, public IFisheyeViewController, public QEnableSharedFromThis<FisheyeController>
{
public:
    QWeakPointer<IFisheyeViewController> fisheyeControllerHandle() override { return sharedFromThis(); }
    void updateFisheyePTZ(bool, float, float, float, bool) override {}
};

// Each call gives a new stream with a device of its own, so an address check cannot be met by the
// stream of another row.
QSharedPointer<NamedStreamDevice> makeStream()
{
    return NamedStreamDevice::create(NamedDevice::create());
}

// The checked cast for the rows. A wrong class turns into null, which EXPECT_NE reports together
// with the row's number from the trace in the main loop.
template <class E> E *as(QEvent *event)
{
    E *typed = dynamic_cast<E *>(event);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// One table entry: the expected number, exact class and family, with a function to build the event
// and one to check it. An empty check means that there are no fields to compare, and the test then
// skips that step.
struct Row {
    int type;
    // A type_index can be copied and compared by value, which std::type_info does not allow, so
    // the row can store it.
    std::type_index cls;
    const char *family;
    // Builds the event with watched payloads; the builder keeps no reference.
    std::function<QEvent *(Payloads &)> make;
    // Checks the fields against the watched payloads.
    std::function<void(QEvent *, const Payloads &)> check;
};

// Expands to the first three initialisers of a Row, so it belongs inside the braces of one. typeid
// of a class name needs no instance of the class.
#define ROW(TYPE, CLASS, FAMILY) TYPE, std::type_index(typeid(CLASS)), FAMILY

// The rows stand in ascending order of their numbers, and the test compares the collected numbers
// with a list in the same order. A new type needs a row at its place here and an entry at the same
// place there.
std::vector<Row> rows()
{
    // The builders and checks run after this function has returned, so the objects they refer to
    // have to be static. Static locals also need no capture in the lambdas.
    static NoInputHandler inputHandler;
    // The shared pointer keeps the controller alive for the whole run and makes sharedFromThis()
    // work on it; the reference below just gives the lambdas an object to take the address of.
    static const QSharedPointer<FisheyeController> owned = QSharedPointer<FisheyeController>::create();
    static FisheyeController &fisheye = *owned;
    return {
        {ROW(1100, QDownloadRecordingExportEvent, "QRecordingExportEvent"),
         [](Payloads &p) { return new QDownloadRecordingExportEvent(p.watch(RecordingExport::create())); },
         [](QEvent *e, const Payloads &p) {
             EXPECT_EQ(as<QRecordingExportEvent>(e)->recordingExport.data(), p.at(0));
         }},
        {ROW(1101, QPreferencesEvent, "QUserEvent"), [](Payloads &) { return new QPreferencesEvent(); }, {}},
        {ROW(1102, QPurgeLogEvent, "QUserEvent"), [](Payloads &) { return new QPurgeLogEvent(); }, {}},
        {ROW(1120, QServerRecordingStreamDataEvent, "QServerEvent"),
         [](Payloads &p) {
             return new QServerRecordingStreamDataEvent(p.watch(RecordingStreamDataList::create()), true);
         },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QServerRecordingStreamDataEvent>(e);
             EXPECT_EQ(event->getRecordings().data(), p.at(0));
             EXPECT_TRUE(event->hasAllStreams());
         }},
        {ROW(1122, QServerSyncProgressEvent, "QServerEvent"),
         [](Payloads &) { return new QServerSyncProgressEvent(1); },
         [](QEvent *e, const Payloads &) { EXPECT_EQ(as<QServerSyncProgressEvent>(e)->state, 1); }},
        {ROW(1123, QServerDataFrameEvent, "QServerEvent"),
         [](Payloads &p) { return new QServerDataFrameEvent(QByteArray("<Data/>"), p.watch(makeStream())); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QServerDataFrameEvent>(e);
             EXPECT_EQ(event->getData(), QByteArray("<Data/>"));
             EXPECT_EQ(event->getStream().data(), p.at(0));
         }},
        {ROW(1124, QServerPlateFrameEvent, "QServerEvent"),
         [](Payloads &p) {
             // The new object is wrapped as a pointer to the PicturePixmap base before watch()
             // sees it, so the address recorded is the one of that base, like the one the check
             // gets from the event.
             return new QServerPlateFrameEvent(p.watch(QSharedPointer<TkImage::PicturePixmap>(
                 new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(), 4, 4))));
         },
         [](QEvent *e, const Payloads &p) { EXPECT_EQ(as<QServerPlateFrameEvent>(e)->getPicture().data(), p.at(0)); }},
        {ROW(1200, QStreamRestartEvent, "QStreamEvent"), [](Payloads &) { return new QStreamRestartEvent(); }, {}},
        {ROW(1201, QStreamPlayEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamPlayEvent(p.watch(makeStream())); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamPlayEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             // Given a stream alone, the event leaves the other source empty and takes its
             // defaults: grid -1, pattern 0 and the map view flag off.
             EXPECT_TRUE(event->items.isEmpty());
             EXPECT_EQ(event->gridId, -1);
             EXPECT_FALSE(event->mapViewFlag);
             EXPECT_EQ(event->patternId, 0);
         }},
        {ROW(1202, QStreamOverviewEvent, "QStreamEvent"),
         [](Payloads &p) {
             // Two separate statements fix the order: stream at index 0, frame at index 1. As
             // arguments of one constructor call they could be evaluated in either order, and the
             // check would then compare the wrong addresses.
             auto stream = p.watch(makeStream());
             auto frame = p.watch(QSharedPointer<Frame>::create(Frame::TypeMedia, Frame::StatusValid));
             return new QStreamOverviewEvent(stream, frame, true);
         },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamOverviewEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(event->frame.data(), p.at(1));
             EXPECT_TRUE(event->overwrite);
         }},
        {ROW(1203, QStreamStartupFullscreenEvent, "QStreamEvent"),
         [](Payloads &) { return new QStreamStartupFullscreenEvent(); },
         {}},
        {ROW(1204, QStreamLinesComputedEvent, "QStreamEvent"),
         [](Payloads &p) {
             // The local list ends with the builder, which leaves the event's own list as the
             // holder of the line.
             StreamLineList lines{p.watch(QSharedPointer<IVideoAnalyserLine>::create())};
             return new QStreamLinesComputedEvent(&fisheye, lines);
         },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamLinesComputedEvent>(e);
             EXPECT_EQ(event->view.data(), &fisheye);
             // Fatal on purpose: lines[0] below must not be read from an empty list.
             ASSERT_EQ(event->lines.size(), 1);
             EXPECT_EQ(event->lines[0].data(), p.at(0));
         }},
        {ROW(1205, QStreamMovePTZContinuousEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamMovePTZContinuousEvent(p.watch(makeStream()), -3, 0, 7); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamMovePTZContinuousEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             // The three speeds differ, so two arguments swapped on their way into the event would
             // show, and a failure prints all three together.
             EXPECT_EQ(std::vector<int>({event->panSpeed, event->tiltSpeed, event->zoomSpeed}),
                       std::vector<int>({-3, 0, 7}));
             // With -3 and 7 among the speeds the event is a movement. The test of null payloads
             // covers 0, 0, 0, for which isStop() is true.
             EXPECT_FALSE(event->isStop());
         }},
        {ROW(1206, QStreamMovePTZRelEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamMovePTZRelEvent(p.watch(makeStream()), 1, -2, 3); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamMovePTZRelEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(std::vector<int>({event->pan, event->tilt, event->zoom}), std::vector<int>({1, -2, 3}));
         }},
        {ROW(1207, QStreamMovePTZPointEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamMovePTZPointEvent(p.watch(makeStream()), 0.5f, -0.25f); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamMovePTZPointEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             // 0.5 and -0.25 are exact in binary floating point, so plain equality is enough and
             // no tolerance is needed. The same goes for the four area values in the next row.
             EXPECT_EQ(std::vector<float>({event->x, event->y}), std::vector<float>({0.5f, -0.25f}));
         }},
        {ROW(1208, QStreamMovePTZAreaEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamMovePTZAreaEvent(p.watch(makeStream()), -0.5f, 0.25f, 0.125f, 0.5f); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamMovePTZAreaEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(std::vector<float>({event->x1, event->y1, event->x2, event->y2}),
                       std::vector<float>({-0.5f, 0.25f, 0.125f, 0.5f}));
         }},
        {ROW(1209, QStreamUpdateContentInfosEvent, "QStreamEvent"),
         [](Payloads &) { return new QStreamUpdateContentInfosEvent(); },
         [](QEvent *e, const Payloads &) {
             // Built without arguments, so these are the defaults a sender starts from: no view,
             // null times, empty texts, unchanged content and mode -1.
             auto *event = as<QStreamUpdateContentInfosEvent>(e);
             EXPECT_TRUE(event->view.isNull());
             EXPECT_TRUE(event->begin.isNull());
             EXPECT_TRUE(event->end.isNull());
             EXPECT_TRUE(event->duration.isNull());
             EXPECT_TRUE(event->name.isEmpty());
             EXPECT_TRUE(event->detail.isEmpty());
             EXPECT_FALSE(event->contentChanged);
             EXPECT_EQ(event->mode, -1);
         }},
        {ROW(1210, QStreamCheckSignatureEvent, "QStreamEvent"),
         [](Payloads &) { return new QStreamCheckSignatureEvent("/exports/a.avi", "1;4096;abc;x"); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QStreamCheckSignatureEvent>(e);
             // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare
             // their addresses.
             EXPECT_STREQ(event->file.c_str(), "/exports/a.avi");
             EXPECT_STREQ(event->signature.c_str(), "1;4096;abc;x");
         }},
        {ROW(1211, QStreamUpdateSignatureStateEvent, "QStreamEvent"),
         [](Payloads &) { return new QStreamUpdateSignatureStateEvent(3); },
         [](QEvent *e, const Payloads &) { EXPECT_EQ(as<QStreamUpdateSignatureStateEvent>(e)->state, 3); }},
        {ROW(1212, QStreamUpdateFisheyePTZEvent, "QStreamEvent"),
         [](Payloads &) { return new QStreamUpdateFisheyePTZEvent(&fisheye, true, false); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QStreamUpdateFisheyePTZEvent>(e);
             // lock() gives a pointer to the interface, and &fisheye is converted to that same
             // base for the comparison. The addresses therefore agree although the class has
             // several bases.
             EXPECT_EQ(event->viewController.lock().data(), &fisheye);
             EXPECT_TRUE(event->showPosition);
             EXPECT_FALSE(event->force);
         }},
        {ROW(1213, QStreamIOPortActivateEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamIOPortActivateEvent(p.watch(makeStream()), -1); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamIOPortActivateEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             // A negative value has to come back unchanged. The deactivate row below does the same
             // with 5000.
             EXPECT_EQ(event->value, -1);
         }},
        {ROW(1214, QStreamIOPortDeactivateEvent, "QStreamEvent"),
         [](Payloads &p) { return new QStreamIOPortDeactivateEvent(p.watch(makeStream()), 5000); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamIOPortDeactivateEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(event->value, 5000);
         }},
        {ROW(1215, QStreamPTZPresetEvent, "QStreamEvent"),
         [](Payloads &p) {
             return new QStreamPTZPresetEvent(p.watch(makeStream()), QStreamPTZPresetEvent::Save, "Gate");
         },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QStreamPTZPresetEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(event->action, QStreamPTZPresetEvent::Save);
             EXPECT_STREQ(event->preset.c_str(), "Gate");
             // The constructor is not told about completion, so done has to start as false.
             EXPECT_FALSE(event->done);
         }},
        {ROW(1300, QDatabasePreferencesEvent, "QDatabaseEvent"),
         [](Payloads &) { return new QDatabasePreferencesEvent(64); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QDatabasePreferencesEvent>(e);
             EXPECT_EQ(event->changeMask, 64);
             EXPECT_TRUE(event->startupItems.isEmpty());
             EXPECT_TRUE(event->areaSizes.isEmpty());
             EXPECT_TRUE(event->eventFiltersVisible);
         }},
        {ROW(1301, QDatabaseDataLoadEvent, "QDatabaseEvent"),
         [](Payloads &p) {
             // Watched one after the other so that the devices are index 0 and the mosaics index
             // 1, whatever order a compiler evaluates arguments in.
             auto devices = p.watch(NamedDeviceList::create());
             auto mosaics = p.watch(MosaicMediaList::create());
             return new QDatabaseDataLoadEvent(devices, mosaics);
         },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QDatabaseDataLoadEvent>(e);
             EXPECT_EQ(event->devices.data(), p.at(0));
             EXPECT_EQ(event->mosaics.data(), p.at(1));
         }},
        {ROW(1400, QCommandServiceRestartEvent, "QCommandServiceEvent"),
         [](Payloads &) { return new QCommandServiceRestartEvent(); },
         {}},
        {ROW(1401, QKorvidTLSEndSessionEvent, "QCommandServiceEvent"),
         [](Payloads &) { return new QKorvidTLSEndSessionEvent(true); },
         [](QEvent *e, const Payloads &) { EXPECT_TRUE(as<QKorvidTLSEndSessionEvent>(e)->sendSession); }},
        {ROW(1402, QKorvidTLSProcessPendingScreenCastEvent, "QCommandServiceEvent"),
         [](Payloads &) { return new QKorvidTLSProcessPendingScreenCastEvent(); },
         {}},
        {ROW(1403, QKorvidTLSVideoBackupCreateEvent, "QCommandServiceEvent"),
         [](Payloads &) { return new QKorvidTLSVideoBackupCreateEvent("screencast/s1"); },
         [](QEvent *e, const Payloads &) {
             EXPECT_EQ(as<QKorvidTLSVideoBackupCreateEvent>(e)->folder, QString("screencast/s1"));
         }},
        {ROW(1404, QKorvidTLSVideoBackupBuiltEvent, "QCommandServiceEvent"),
         [](Payloads &) { return new QKorvidTLSVideoBackupBuiltEvent("screencast/s2", false); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QKorvidTLSVideoBackupBuiltEvent>(e);
             EXPECT_EQ(event->folder, QString("screencast/s2"));
             EXPECT_FALSE(event->success);
         }},
        {ROW(1500, QGuiSysTrayMessageEvent, "QGuiEvent"),
         [](Payloads &) { return new QGuiSysTrayMessageEvent("Export finished"); },
         [](QEvent *e, const Payloads &) {
             EXPECT_EQ(as<QGuiSysTrayMessageEvent>(e)->message, QString("Export finished"));
         }},
        {ROW(1600, QAudioFrameEvent, "QUserEvent"),
         [](Payloads &p) {
             return new QAudioFrameEvent(p.watch(QSharedPointer<Frame>::create(Frame::TypeMedia, Frame::StatusValid)));
         },
         [](QEvent *e, const Payloads &p) { EXPECT_EQ(as<QAudioFrameEvent>(e)->frame().data(), p.at(0)); }},
        {ROW(1601, QAudioSampleEvent, "QUserEvent"), [](Payloads &) { return new QAudioSampleEvent(nullptr); },
         [](QEvent *e, const Payloads &) { EXPECT_EQ(as<QAudioSampleEvent>(e)->takeSample(), nullptr); }},
        {ROW(1602, QAudioEndEvent, "QUserEvent"), [](Payloads &) { return new QAudioEndEvent(); }, {}},
        {ROW(1603, QAudioInputInitEvent, "QUserEvent"),
         [](Payloads &) { return new QAudioInputInitEvent(&inputHandler); },
         [](QEvent *e, const Payloads &) { EXPECT_EQ(as<QAudioInputInitEvent>(e)->handler(), &inputHandler); }},
        {ROW(1604, QAudioInputStartEvent, "QUserEvent"),
         [](Payloads &p) {
             return new QAudioInputStartEvent(p.watch(QSharedPointer<TkAudio::AudioParameters>::create()));
         },
         [](QEvent *e, const Payloads &p) { EXPECT_EQ(as<QAudioInputStartEvent>(e)->parameters().data(), p.at(0)); }},
        {ROW(1605, QAudioInputStopEvent, "QUserEvent"), [](Payloads &) { return new QAudioInputStopEvent(); }, {}},
        {ROW(1606, QAudioPresetEvent, "QUserEvent"),
         [](Payloads &p) { return new QAudioPresetEvent(p.watch(makeStream()), "preset-2"); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QAudioPresetEvent>(e);
             EXPECT_EQ(event->stream.data(), p.at(0));
             EXPECT_EQ(event->presetId, QString("preset-2"));
         }},
        {ROW(1700, QJoystickEvent, "QUserEvent"),
         [](Payloads &) { return new QJoystickEvent(TkDevice::JoystickEventRecord()); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QJoystickEvent>(e);
             // A record without content names no button. The value is -1 because 0 is a real
             // button number, as the joystick test below shows.
             EXPECT_EQ(event->button, -1);
             EXPECT_FALSE(event->pressed);
             EXPECT_EQ(std::vector<int>({event->x, event->y, event->z}), std::vector<int>({0, 0, 0}));
             EXPECT_TRUE(event->deviceName.isEmpty());
         }},
        {ROW(1800, QCustomIdentifierCallEvent, "QUserEvent"),
         [](Payloads &) { return new QCustomIdentifierCallEvent("door-open"); },
         [](QEvent *e, const Payloads &) {
             EXPECT_EQ(as<QCustomIdentifierCallEvent>(e)->getIdentifier(), QString("door-open"));
         }},
        {ROW(1801, QDeviceActionEvent, "QUserEvent"),
         [](Payloads &p) { return new QDeviceActionEvent(p.watch(DeviceAction::create())); },
         [](QEvent *e, const Payloads &p) { EXPECT_EQ(as<QDeviceActionEvent>(e)->getDeviceAction().data(), p.at(0)); }},
        {ROW(1900, QSearchEventProgressEvent, "QUserEvent"),
         [](Payloads &) { return new QSearchEventProgressEvent(10, 90, 40); },
         [](QEvent *e, const Payloads &) {
             auto *event = as<QSearchEventProgressEvent>(e);
             // The state is not among the arguments: the constructor with three numbers sets it to
             // 2 and takes them as begin, end and current.
             EXPECT_EQ(std::vector<int>({event->state, event->begin, event->end, event->current}),
                       std::vector<int>({2, 10, 90, 40}));
         }},
        {ROW(1901, QSearchEventRestartEvent, "QUserEvent"),
         [](Payloads &) { return new QSearchEventRestartEvent(); },
         {}},
        {ROW(1902, QSearchEventListEvent, "QUserEvent"),
         [](Payloads &p) { return new QSearchEventListEvent(p.watch(SearchEvent::createList()), true); },
         [](QEvent *e, const Payloads &p) {
             auto *event = as<QSearchEventListEvent>(e);
             EXPECT_EQ(event->getList().data(), p.at(0));
             EXPECT_TRUE(event->isFinished());
         }},
        {ROW(1903, QSearchEventLiveEvent, "QUserEvent"),
         [](Payloads &p) { return new QSearchEventLiveEvent(p.watch(SearchEvent::createList())); },
         [](QEvent *e, const Payloads &p) { EXPECT_EQ(as<QSearchEventLiveEvent>(e)->getList().data(), p.at(0)); }},
    };
}

} // namespace

// Takes each row through the same steps: build the event, compare number, class and family, count
// the live payloads, check the fields, delete the event and count again. The first count and the
// field check both need the event alive.
TEST(EventTypes, EveryTypeHasItsNumberClassFamilyDefaultsAndHoldsItsPayloadUntilDeleted)
{
    const std::vector<Row> table = rows();
    std::vector<int> numbers;
    for (const Row &row : table) {
        SCOPED_TRACE(row.type);
        numbers.push_back(row.type);
        // A new watcher for each row, so that index 0 is this row's first payload and the counts
        // of different rows do not mix.
        Payloads payloads;
        QEvent *event = row.make(payloads);
        // Fatal because the following lines dereference the pointer.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->type(), QEvent::Type(row.type));
        // typeid of the dereferenced pointer gives the class of the object itself. This has to
        // match exactly, while the family check below also accepts derived classes.
        EXPECT_EQ(std::type_index(typeid(*event)), row.cls);
        EXPECT_STREQ(familyOf(event), row.family);
        // The builder's references are gone: the event's copies keep the payload.
        EXPECT_EQ(payloads.aliveCount(), static_cast<int>(payloads.alive.size()));
        if (row.check)
            row.check(event, payloads);
        // Deleted through QEvent, whose destructor is virtual, so the derived class runs its own
        // and releases its payload. With the builder's references already gone, the count has to
        // drop to 0.
        delete event;
        EXPECT_EQ(payloads.aliveCount(), 0);
    }
    // Every number once, and none other (there is no 1121).
    const std::vector<int> expected = {1100, 1101, 1102, 1120, 1122, 1123, 1124, 1200, 1201, 1202, 1203, 1204,
                                       1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1300,
                                       1301, 1400, 1401, 1402, 1403, 1404, 1500, 1600, 1601, 1602, 1603, 1604,
                                       1605, 1606, 1700, 1800, 1801, 1900, 1901, 1902, 1903};
    // Comparing whole vectors also checks the order, so a duplicate, an absent row and a misplaced
    // one each fail.
    EXPECT_EQ(numbers, expected);
    // The instantiable family base of the GUI events.
    QGuiEvent gui(QUserEvent::GuiSysTrayMessage);
    // Built directly from the base class, the event has the number passed to it, the same 1500 as
    // the tray message row.
    EXPECT_EQ(gui.type(), QEvent::Type(1500));
}

// Builds events around null pointers and destroys them again, to show that neither step needs a
// payload. The positions matter, since three events are read back by index: 4 is the play event, 7
// the continuous move and 8 the fisheye refresh.
TEST(EventTypes, NullSharedPointersAreValidPayloads)
{
    const QSharedPointer<NamedStreamDevice> noStream;
    std::vector<std::unique_ptr<QEvent>> events;
    events.emplace_back(new QDownloadRecordingExportEvent(QSharedPointer<RecordingExport>()));
    events.emplace_back(new QServerRecordingStreamDataEvent(QSharedPointer<RecordingStreamDataList>(), false));
    events.emplace_back(new QServerDataFrameEvent(QByteArray(), noStream));
    events.emplace_back(new QServerPlateFrameEvent(QSharedPointer<TkImage::PicturePixmap>()));
    events.emplace_back(new QStreamPlayEvent(QSharedPointer<MosaicMedia>()));
    events.emplace_back(new QStreamOverviewEvent(noStream, QSharedPointer<Frame>(), false));
    // Two kinds of null in one event: there is no view, and the list has one entry that is itself
    // null.
    events.emplace_back(new QStreamLinesComputedEvent(nullptr, StreamLineList{QSharedPointer<IVideoAnalyserLine>()}));
    events.emplace_back(new QStreamMovePTZContinuousEvent(noStream, 0, 0, 0));
    events.emplace_back(new QStreamUpdateFisheyePTZEvent(nullptr, false, true));
    events.emplace_back(new QStreamIOPortActivateEvent(noStream, 1));
    events.emplace_back(
        new QDatabaseDataLoadEvent(QSharedPointer<NamedDeviceList>(), QSharedPointer<MosaicMediaList>()));
    events.emplace_back(new QAudioFrameEvent(QSharedPointer<Frame>()));
    events.emplace_back(new QAudioInputStartEvent(QSharedPointer<TkAudio::AudioParameters>()));
    events.emplace_back(new QAudioPresetEvent(noStream, QString()));
    events.emplace_back(new QDeviceActionEvent(QSharedPointer<DeviceAction>()));
    events.emplace_back(new QSearchEventListEvent(SearchEventSharedList(), false));
    events.emplace_back(new QSearchEventLiveEvent(SearchEventSharedList()));
    EXPECT_TRUE(static_cast<QStreamMovePTZContinuousEvent *>(events[7].get())->isStop());
    // The event was made from a null mosaic, which has no pattern to offer, so the number stays at
    // 0.
    EXPECT_EQ(static_cast<QStreamPlayEvent *>(events[4].get())->patternId, 0);
    EXPECT_TRUE(static_cast<QStreamUpdateFisheyePTZEvent *>(events[8].get())->viewController.isNull());
    // Runs the destructors here, while the test is still active, on events that hold nothing.
    events.clear();
}

// Follows the counter through both ways a sample can go. Deleted inside its event it brings the
// count to 1. A taken sample outlives its event, leaving the count at 1, and raises it to 2 when
// its new owner lets it go.
TEST(EventTypes, AudioSampleIsDeletedOnceUnlessTaken)
{
    int deleted = 0;
    delete new QAudioSampleEvent(new CountingSample(&deleted));
    EXPECT_EQ(deleted, 1);

    auto *event = new QAudioSampleEvent(new CountingSample(&deleted));
    std::unique_ptr<TkAudio::AudioSample> taken(event->takeSample());
    ASSERT_NE(taken, nullptr);
    // The first call emptied the event, so a second one gives null. This is also what keeps the
    // event's destructor from deleting the taken sample.
    EXPECT_EQ(event->takeSample(), nullptr);
    delete event;
    EXPECT_EQ(deleted, 1);
    taken.reset();
    EXPECT_EQ(deleted, 2);
}

// isChanged() is true when the mask and the question share at least one bit. The mask 64 | 512
// answers true to 512 and false to 1 | 2 | 4, and for mask 2 the question 2 | 128 is already true
// through the 2.
TEST(EventTypes, PreferencesChangeMaskNamesTheChangedFields)
{
    const QDatabasePreferencesEvent none(0);
    // This default is true, unlike the other flags checked below, which start as false.
    EXPECT_TRUE(none.eventFiltersVisible);
    // 0x1fff covers the bits from 1 to 4096, among them all those asked for in the cases below, so
    // a mask of 0 reports none of them.
    EXPECT_FALSE(none.isChanged(0x1fff));
    EXPECT_FALSE(none.searchPanelVisible || none.eventBlocksDisplay || none.alarmSound || none.eventProviderVisible);
    EXPECT_EQ(none.searchMode + none.streamProfileMode + none.streamListViewMode + none.streamListItemSize +
                  none.searchView + none.searchPanelWidth,
              0);

    struct Case {
        int mask;
        int asked;
        bool changed;
    } cases[] = {
        {QDatabasePreferencesEvent::ChangeStartupItems, 1, true},
        {QDatabasePreferencesEvent::ChangeAreaSizes, 64, true},
        {QDatabasePreferencesEvent::ChangeEventFiltersVisible, 4096, true},
        {64, 1, false},
        {64 | 512, 512, true},
        {64 | 512, 1 | 2 | 4, false},
        {2, 2 | 128, true},
        {0, 0, false},
    };
    for (const Case &c : cases) {
        const QDatabasePreferencesEvent event(c.mask);
        EXPECT_EQ(event.isChanged(c.asked), c.changed) << c.mask << " " << c.asked;
    }

    QMediaItemsIdentifier items;
    items.addStream(12);
    QDatabasePreferencesEvent startup(QDatabasePreferencesEvent::ChangeStartupItems);
    startup.setStartupItems(items);
    // Added after the items were handed over, to show that the event holds its own copy: it still
    // has one entry, stream 12.
    items.addStream(13);
    ASSERT_EQ(startup.startupItems.getItems().size(), 1);
    EXPECT_EQ(startup.startupItems.getItems()[0].id, 12);
}

// A play event made from a mosaic reads the pattern number, 7 here, when it is constructed. The
// other four sources leave it at 0.
TEST(EventTypes, PlayFromMosaicCarriesItsPatternAndOtherSourcesNone)
{
    const QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
    mosaic->setPatternId(7);
    const QStreamPlayEvent fromMosaic(mosaic);
    EXPECT_EQ(fromMosaic.mosaic, mosaic);
    EXPECT_EQ(fromMosaic.patternId, 7);
    EXPECT_EQ(fromMosaic.gridId, -1);
    EXPECT_FALSE(fromMosaic.mapViewFlag);

    QMediaItemsIdentifier items;
    // Naming a mosaic inside an item list does not make it the event's mosaic: the list counts as
    // the source, and the pattern stays 0.
    items.addMosaic(3, {});
    const QSharedPointer<NamedStreamDevice> stream = makeStream();
    const QSharedPointer<WindowGroup> group = WindowGroup::create();
    const QSharedPointer<MediaItemAtomicList> media = MediaItemAtomicList::create();
    std::vector<std::unique_ptr<QStreamPlayEvent>> others;
    // The type of the argument selects the constructor and with it the source field that is
    // filled. The order here is the one used for others[0] to others[3] at the end.
    others.emplace_back(new QStreamPlayEvent(items));
    others.emplace_back(new QStreamPlayEvent(stream));
    others.emplace_back(new QStreamPlayEvent(group));
    others.emplace_back(new QStreamPlayEvent(media));
    for (const auto &event : others) {
        EXPECT_EQ(event->patternId, 0);
        EXPECT_EQ(event->gridId, -1);
        EXPECT_FALSE(event->mapViewFlag);
        // Exactly one source.
        const int sources = (event->items.isEmpty() ? 0 : 1) + (event->stream ? 1 : 0) + (event->mosaic ? 1 : 0) +
                            (event->windowGroup ? 1 : 0) + (event->mediaList ? 1 : 0);
        EXPECT_EQ(sources, 1);
    }
    EXPECT_EQ(others[0]->items, items);
    EXPECT_EQ(others[1]->stream, stream);
    EXPECT_EQ(others[2]->windowGroup, group);
    EXPECT_EQ(others[3]->mediaList, media);
}

// Turns raw records into events. Axis records 4, 3 and 2 become axes 1, 0 and 2 and leave the
// button at -1. Button records keep their number as the button and leave the axis at 0.
TEST(EventTypes, JoystickRecordsGiveKindAxisAndButton)
{
    using Record = TkDevice::JoystickEventRecord;
    struct Case {
        int16_t kind, number, value;
        int32_t time;
        int eventKind, axis, button;
        // True for a button record with a value other than 0: 1 and -3 both count as pressed, 0
        // does not. Axis records leave it false whatever their value.
        bool pressed;
    } cases[] = {
        {Record::KindAxis, 4, -200, 1000, QJoystickEvent::Axis, 1, -1, false},
        {Record::KindAxis, 3, 5, 1001, QJoystickEvent::Axis, 0, -1, false},
        {Record::KindAxis, 2, 5, 1002, QJoystickEvent::Axis, 2, -1, false},
        // Linux records never carry a negative number: it matches no axis.
        {Record::KindAxis, -1, 5, 1003, QJoystickEvent::Axis, -1, -1, false},
        {Record::KindButton, 6, 1, 1004, QJoystickEvent::Button, 0, 6, true},
        {Record::KindButton, 6, -3, 1005, QJoystickEvent::Button, 0, 6, true},
        {Record::KindButton, 0, 0, -1, QJoystickEvent::Button, 0, 0, false},
    };
    for (const Case &c : cases) {
        Record record;
        record.kind = c.kind;
        record.index = c.number;
        record.value = c.value;
        // The time travels in the record's reserved field and comes out as event.time; even -1
        // passes through unchanged.
        record.reserved = c.time;
        const QJoystickEvent event(record);
        // The times differ from case to case, so the number is enough to identify the one that
        // failed.
        SCOPED_TRACE(c.time);
        EXPECT_EQ(event.kind, c.eventKind);
        EXPECT_EQ(event.axis, c.axis);
        EXPECT_EQ(event.button, c.button);
        EXPECT_EQ(event.pressed, c.pressed);
        EXPECT_EQ(event.time, c.time);
        // The poster fills the positions and the name.
        EXPECT_EQ(std::vector<int>({event.x, event.y, event.z}), std::vector<int>({0, 0, 0}));
        EXPECT_TRUE(event.deviceName.isEmpty());
    }
}

// The event made from a single item wraps it in a list. Comparing the shared pointers shows that
// the list holds that very item and not a copy of it.
TEST(EventTypes, LiveEventFromOneItemHoldsExactlyThatItem)
{
    const QSharedPointer<SearchEvent> item = SearchEvent::create(RecordingEvent::create(4));
    const QSearchEventLiveEvent event(item);
    // The two fatal checks come first because at(0) needs a list that exists and has an entry.
    ASSERT_TRUE(event.getList());
    ASSERT_EQ(event.getList()->size(), 1);
    EXPECT_EQ(event.getList()->at(0), item);

    // The constructor taking just a state leaves begin, end and current at 0; Started has the
    // number 1.
    const QSearchEventProgressEvent started(QSearchEventProgressEvent::Started);
    EXPECT_EQ(std::vector<int>({started.state, started.begin, started.end, started.current}),
              std::vector<int>({1, 0, 0, 0}));
}

// Copying a line list copies shared pointers, not lines. Both lines therefore outlive the original
// list and the event for as long as the kept copy refers to them, and go when that copy is
// cleared.
TEST(EventTypes, LinesGoWithTheLastListHoldingThem)
{
    // A line that counts its own deletion. The shared pointers are typed to the interface, whose
    // virtual destructor makes sure that this one runs.
    struct CountingLine : IVideoAnalyserLine {
        explicit CountingLine(int *deleted) : deleted(deleted) {}
        ~CountingLine() override { ++*deleted; }
        int *deleted;
    };
    int deleted = 0;
    StreamLineList kept;
    {
        StreamLineList lines{QSharedPointer<IVideoAnalyserLine>(new CountingLine(&deleted)),
                             QSharedPointer<IVideoAnalyserLine>(new CountingLine(&deleted))};
        auto *event = new QStreamLinesComputedEvent(nullptr, lines);
        // Leaves the event as the one holder of the lines, so what follows depends on the event's
        // list alone.
        lines.clear();
        // Has to be taken before the event is deleted; otherwise the lines would go with it and
        // the count would already be 2 below.
        kept = event->lines;
        delete event;
        EXPECT_EQ(deleted, 0);
    }
    kept.clear();
    EXPECT_EQ(deleted, 2);
}

// Follows the weak target through three stages: the controller owned by the test, kept alive by a
// locked pointer alone, and destroyed.
TEST(EventTypes, FisheyeTargetReadsNullOnceItsControllerIsDestroyed)
{
    auto controller = QSharedPointer<FisheyeController>::create();
    const QStreamUpdateFisheyePTZEvent event(controller.data(), false, true);
    EXPECT_EQ(event.viewController.lock().data(), controller.data());
    EXPECT_FALSE(event.viewController.isNull());
    {
        // A locked target outlives its owner's release until the call is done.
        const QSharedPointer<IFisheyeViewController> held = event.viewController.lock();
        // Observes the controller without owning it, so the check after the reset can tell whether
        // the locked pointer alone keeps it alive.
        QWeakPointer<FisheyeController> watch = controller;
        controller.reset();
        EXPECT_FALSE(watch.isNull());
    }
    // The locked pointer ended with the block and the test's own was reset inside it, so the
    // controller is destroyed and the event can no longer reach it.
    EXPECT_EQ(event.viewController.lock(), nullptr);
    EXPECT_TRUE(event.viewController.isNull());
}
