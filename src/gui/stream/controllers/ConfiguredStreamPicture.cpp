#include "gui/stream/controllers/ConfiguredStreamPicture.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameListener.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace
{
// Keeps the first video key picture, or notes the play's failure.
class KeyPictureCatcher : public FrameListener
{
public:
    KeyPictureCatcher() : FrameListener(QStringLiteral("configured stream key picture")) {}

    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        if (m_done.load())
            return;
        const QSharedPointer<Frame> frame = object ? object->frame() : QSharedPointer<Frame>();
        if (!frame)
            return;
        if (frame->isError() || frame->isEnd()) {
            m_done = true;
            markForRemoval();
            return;
        }
        if (!frame->isVideo() || !frame->isSyncFrame())
            return;
        {
            QMutexLocker locker(&m_mutex);
            m_picture = object;
        }
        m_done = true;
        markForRemoval();
    }

    bool done() const { return m_done.load(); }
    QSharedPointer<FrameObject> picture() const
    {
        QMutexLocker locker(&m_mutex);
        return m_picture;
    }

private:
    std::atomic<bool> m_done{false};
    mutable QMutex m_mutex;
    QSharedPointer<FrameObject> m_picture;
};
} // namespace

QSharedPointer<FrameObject>
ConfiguredStreamPicture::fetchNextKeyPicture(const QSharedPointer<NamedStreamDevice> &stream, int waitMs)
{
    const QSharedPointer<NamedDevice> named = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : QSharedPointer<TkDevice::Device>();
    const QSharedPointer<TkDevice::DeviceContext> context =
        stream ? stream->getDeviceContext() : QSharedPointer<TkDevice::DeviceContext>();
    if (!device || !context)
        return {};
    // The stream's own context names the configured stream: only the cells'
    // acquisitions' copies play a smaller variant.
    auto params = AcquisitionParams::create(int(named->getId()), int(stream->getId()),
                                            stream->getName() + QStringLiteral(" (configured stream picture)"));
    params->setDevice(device);
    params->setContext(context);
    // A cell's handler, with no renderer behind it: its filter contexts stay unused. The mutex outlives
    // any handler, which a thread slow to stop may keep a while.
    static QMutex handlerMutex;
    params->setStreamHandler(QSharedPointer<StreamViewStreamHandler>::create(&handlerMutex));
    QSharedPointer<AcquisitionThread> thread = AcquisitionThread::create(params);
    if (!thread->prepare()) {
        TkCore::logWarning("[GUI] Stream #%u: the configured stream cannot be played for its key picture",
                           stream->getId());
        return {};
    }
    auto catcher = QSharedPointer<KeyPictureCatcher>::create();
    thread->addListener(catcher);
    // A pool of its own: the grid's pool and its cells are left alone.
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowPriority);
    const int64_t end = TkCore::monotonicMsecs() + waitMs;
    while (!catcher->done() && !thread->isFinished() && TkCore::monotonicMsecs() < end) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(5);
    }
    pool.stopAll();
    pool.clear();
    const QSharedPointer<FrameObject> picture = catcher->picture();
    if (!picture)
        TkCore::logWarning("[GUI] Stream #%u: the configured stream gave no key picture within %d ms", stream->getId(),
                           waitMs);
    return picture;
}
