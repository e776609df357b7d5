#include "CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/StreamViewControllerHooks.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/events/ServerEvents.h"
#include "app/events/StreamEvents.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModuleTable.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/TurboJPEGModule.h"
#include "media/types/DataType.h"
#include "media/types/FrameBuffer.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "support/QUserEvent.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/MediaClips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>

#include <cstdlib>
#include <mutex>
#include <span>

namespace CellTest
{

// Data and overview events both write m_stream, so lastStream() gives the stream of whichever came
// last. Other event types leave only their number in m_types.
bool EventRecorder::event(QEvent *event)
{
    QMutexLocker locker(&m_mutex);
    m_types.append(int(event->type()));
    if (auto *data = dynamic_cast<QServerDataFrameEvent *>(event)) {
        m_data = data->data;
        m_stream = data->stream;
    } else if (auto *plate = dynamic_cast<QServerPlateFrameEvent *>(event)) {
        m_plate = plate->picture;
    } else if (auto *overview = dynamic_cast<QStreamOverviewEvent *>(event)) {
        m_stream = overview->stream;
        m_overwrite = overview->overwrite;
    }
    // Every event counts as handled and no base handler runs, so even a deferred delete sent to
    // the recorder is only logged.
    return true;
}

int EventRecorder::count(int type)
{
    QMutexLocker locker(&m_mutex);
    return int(m_types.count(type));
}

// Returns a copy taken under the lock, so a test can walk it while further events arrive.
QList<int> EventRecorder::types()
{
    QMutexLocker locker(&m_mutex);
    return m_types;
}

QByteArray EventRecorder::lastData()
{
    QMutexLocker locker(&m_mutex);
    return m_data;
}

QSharedPointer<NamedStreamDevice> EventRecorder::lastStream()
{
    QMutexLocker locker(&m_mutex);
    return m_stream;
}

QSharedPointer<TkImage::PicturePixmap> EventRecorder::lastPlatePicture()
{
    QMutexLocker locker(&m_mutex);
    return m_plate;
}

bool EventRecorder::lastOverwrite()
{
    QMutexLocker locker(&m_mutex);
    return m_overwrite;
}

void EventRecorder::clear()
{
    QMutexLocker locker(&m_mutex);
    m_types.clear();
    m_data.clear();
    m_stream.reset();
    m_plate.reset();
}

bool FakePlayback::isPlaying() const
{
    return playing.load();
}

bool FakePlayback::isSoundEnabled() const
{
    return sound.load();
}

// This query is logged, unlike isPlaying() and isSoundEnabled(), whose polling leaves no trace in
// calls().
bool FakePlayback::isPlateOverviewLocked() const
{
    record(QStringLiteral("isPlateOverviewLocked"));
    return plateLocked.load();
}

void FakePlayback::updateContentInfos(QObject *, const StreamViewContentInfos &infos)
{
    record(QStringLiteral("updateContentInfos %1").arg(infos.title));
}

// Arguments are joined by spaces in call order: grid index 0, 12 seconds and 500 microseconds are
// logged as "updateCurrentTime 0 12 500". Tests that compare against calls() depend on this exact
// text.
void FakePlayback::updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds)
{
    record(QStringLiteral("updateCurrentTime %1 %2 %3").arg(gridIndex).arg(seconds).arg(microseconds));
}

QStringList FakePlayback::calls()
{
    QMutexLocker locker(&m_mutex);
    return m_calls;
}

void FakePlayback::record(const QString &call) const
{
    QMutexLocker locker(&m_mutex);
    m_calls.append(call);
}

namespace
{
std::vector<QSharedPointer<FrameObject>> toFrames(std::vector<std::unique_ptr<FrameBuffer>> buffers)
{
    std::vector<QSharedPointer<FrameObject>> frames;
    // release() gives up the unique_ptr's ownership, so the buffer is left to the Frame and is not
    // deleted along with the vector.
    for (auto &buffer : buffers)
        frames.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
    return frames;
}
} // namespace

const std::vector<QSharedPointer<FrameObject>> &h264Frames()
{
    // Built on the first call and kept until the process ends, so the clip is encoded once. All
    // callers share the same frame objects; a test that wants to alter one should take copyOf()
    // it.
    static const std::vector<QSharedPointer<FrameObject>> frames =
        toFrames(FhTest::h264Buffers(FhTest::makeH264("640x360", 10)));
    return frames;
}

const std::vector<QSharedPointer<FrameObject>> &jpegFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames =
        toFrames(FhTest::jpegBuffers(FhTest::splitJpegs(FhTest::makeMjpeg("640x360", 3))));
    return frames;
}

// Colour bars put flat, predictable colours at fixed places, which suits pixel checks with near();
// the low -q:v value keeps JPEG loss small.
const std::vector<QSharedPointer<FrameObject>> &barsJpegFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames =
        toFrames(FhTest::jpegBuffers(FhTest::splitJpegs(FhTest::makeMedia(
            "-f lavfi -i smptebars=size=640x360:rate=10 -frames:v 3 -c:v mjpeg -q:v 2 -f mjpeg", "mjpeg"))));
    return frames;
}

// Makes a separate frame with its own buffer, so changes to it don't reach the shared clips. The
// source must hold a buffer, as it is dereferenced unchecked.
QSharedPointer<FrameObject> copyOf(const QSharedPointer<FrameObject> &frame)
{
    const Frame *source = frame->frame().data();
    // The buffer's own copy keeps its flags (key frame); its time is the source's too.
    auto *buffer = new FrameBuffer(*source->frameBuffer());
    buffer->setTimestamp(source->frameBuffer()->timestamp());
    auto *made = new Frame(Frame::TypeMedia, buffer, nullptr);
    // The sequence belongs to the Frame and not to the buffer, so copying the buffer doesn't bring
    // it along.
    made->setMetaSequence(source->metaSequence());
    return FrameObject::create(made);
}

QSharedPointer<FrameObject> statusFrame(int32_t status)
{
    return FrameObject::create(new Frame(Frame::TypeMedia, status));
}

// A-law uses one byte per sample, so the size is also the sample count: 160 bytes make 160
// samples.
QSharedPointer<FrameObject> audioFrame(int bytes)
{
    QByteArray samples(bytes, char(0xD5));
    auto *buffer = new FrameBuffer(DataType::audio(DataType::AudioPCMA), bytes);
    buffer->append(samples.constData(), size_t(bytes));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, nullptr));
}

QSharedPointer<FrameObject> dataFrame(const QByteArray &bytes)
{
    auto *buffer = new FrameBuffer(DataType::data(DataType::DataXML), int32_t(bytes.size()));
    buffer->append(bytes.constData(), size_t(bytes.size()));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, nullptr));
}

QSharedPointer<FrameObject> undecodableVideoFrame()
{
    // A codec no module decodes.
    QByteArray bytes(400, char(0x5A));
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoCustom), int32_t(bytes.size()));
    buffer->append(bytes.constData(), size_t(bytes.size()));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, nullptr));
}

// Differs from undecodableVideoFrame() in where it fails: JPEG has a decoder, but these bytes lack
// the marker that opens a JPEG image, so it is the decoding itself that goes wrong.
QSharedPointer<FrameObject> garbageVideoFrame()
{
    QByteArray bytes(4000, char(0x5A));
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), int32_t(bytes.size()));
    buffer->append(bytes.constData(), size_t(bytes.size()));
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, nullptr));
}

void processEvents()
{
    // Deferred deletes are sent explicitly because processEvents() alone doesn't run them outside
    // an event loop. The rounds catch follow-up work: a deleteLater() called by a handler in round
    // one is carried out at the start of round two.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Compares channel by channel, limit included, and ignores alpha. With tolerance 8, red 200
// against 208 passes and 200 against 209 fails.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // handling events, and one met during the last round still counts.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() returns at once when nothing is pending; the sleep keeps the loop from
        // spinning and gives worker threads time to run.
        QThread::msleep(5);
    }
    return true;
}

namespace
{

std::mutex g_decodeHookMutex;
std::function<void()> g_decodeHook;

// The program's decoders with the test's hook in front.
template <class Decoder> class HookedDecoder : public Decoder
{
public:
    using Decoder::Decoder;
    bool decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params) override
    {
        // The hook is copied under the lock and called outside it, so it may block or call
        // setDecodeHook() without deadlock. The price is that a call already under way can outlast
        // setDecodeHook(nullptr), so whatever the hook captures must live until decoding has
        // stopped.
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(g_decodeHookMutex);
            hook = g_decodeHook;
        }
        if (hook)
            hook();
        return Decoder::decodeToQueue(context, buffer, params);
    }
};

// The same table goes to replaceModules() and restoreModules(), so an entry added here is both
// installed and undone.
const AcqTest::ModuleReplacement CellModules[] = {
    {"AVCodecModule", &createModule<HookedDecoder<AVCodecModule>>},
    {"JPEGTurboModule", &createModule<HookedDecoder<JPEGTurboModule>>},
};

} // namespace

// Passing nullptr stores an empty function, which decodeToQueue() skips.
void setDecodeHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(g_decodeHookMutex);
    g_decodeHook = std::move(hook);
}

void CellFixture::SetUpTestSuite()
{
    std::string why;
    // Registration has to succeed before anything is replaced: a failed ASSERT returns from here
    // at once.
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    // The analysers as a program with the zipfian motion detection enabled has them.
    TkCore::Properties properties;
    properties.setString(ModuleProperties::ZipfianEnabled, "true");
    // No native output on the offscreen platform: its row is left out, as the preference does.
    properties.setString(ModuleProperties::DirectDrawDisable, "true");
    ASSERT_TRUE(AcqTest::replaceModules(CellModules, properties));
}

void CellFixture::TearDownTestSuite()
{
    AcqTest::restoreModules(CellModules);
}

void CellFixture::SetUp()
{
    savedFlags = videoOutputFlags();
    setVideoOutputFlags(0);
    // Only the addresses of these fixture members are handed over, so TearDown() must clear them
    // before the fixture is destroyed.
    QApplicationGUIManagers::setMediaPlaybackServices(&playback);
    QApplicationGUIManagers::setSearchModeServices(&searchMode);
    view = std::make_unique<QStreamView>();
    view->resize(640, 360);
    view->show();
    processEvents();
}

void CellFixture::TearDown()
{
    // Removed first, so that decodes starting during the teardown no longer call into the test.
    setDecodeHook(nullptr);
    // A test that returned between starting and stopping its stream.
    if (livePool)
        stopLive();
    // The controller was created with a bare pointer to the view, so it goes first. The event
    // round after each reset lets deferred deletions finish while the playback and search services
    // are still installed.
    controller.reset();
    processEvents();
    view.reset();
    processEvents();
    QApplicationGUIManagers::setMediaPlaybackServices(nullptr);
    QApplicationGUIManagers::setSearchModeServices(nullptr);
    QStreamViewController::setDefaultHwAccelKind(-1);
    setVideoOutputFlags(savedFlags);
}

// Sets the default acceleration before create(), so the new controller starts under it. No
// acquisition thread is bound yet, which is enough for feed(); startLive() binds one later. The id
// 61 is repeated in startLive(), so change both together.
void CellFixture::makeCell(int hwAccelKind)
{
    QStreamViewController::setDefaultHwAccelKind(hwAccelKind);
    controller = QStreamViewController::create(view.get(), nullptr);
    stream = NamedStreamDevice::create({});
    stream->setId(61);
    item = MediaItemAtomic::create(stream);
    controller->resetBeforePlay();
    controller->bindAcquisition(item, {}, QString());
}

// Needs makeCell() first, since it uses controller and item. When prepare() fails it returns false
// before livePool exists, so TearDown() finds nothing to stop.
bool CellFixture::startLive(const QSharedPointer<TkDevice::Device> &device,
                            const QSharedPointer<TkDevice::DeviceContext> &context, const QString &name,
                            const QList<QSharedPointer<FrameListener>> &after)
{
    auto params = AcquisitionParams::create(1, 61, name);
    params->setDevice(device);
    params->setContext(context);
    params->setStreamHandler(controller->getStreamHandler());
    liveThread = AcquisitionThread::create(params);
    if (!liveThread->prepare())
        return false;
    // Binding and listeners are in place before startAll(), so the first frame already finds them.
    // The extra listeners are added behind the controller, in list order.
    controller->bindAcquisition(item, liveThread, QString());
    liveThread->addListener(controller);
    for (const auto &listener : after)
        liveThread->addListener(listener);
    livePool = std::make_unique<AcquisitionThreadPool>();
    livePool->addThread(liveThread);
    livePool->startAll(QThread::LowestPriority);
    return true;
}

// The controller lets go of the acquisition before the threads are stopped and released. Resetting
// livePool also tells TearDown() that the stream has been dealt with.
void CellFixture::stopLive()
{
    controller->stopAcquisition();
    if (livePool) {
        livePool->stopAll();
        livePool->clear();
    }
    liveThread.reset();
    livePool.reset();
}

void CellFixture::feed(const QSharedPointer<FrameObject> &frame)
{
    // A local pointer is passed because the parameter is const; the frame object itself is shared,
    // not copied. The call runs onFrame() directly on the caller's thread.
    QSharedPointer<FrameObject> object = frame;
    controller->onFrame(nullptr, object, nullptr);
}

} // namespace CellTest
