#include "acquisition/AcquisitionStreamHandler.h"

#include "acquisition/AcquisitionStreamThread.h"

#include <QDebug>
#include <QMutexLocker>

#include <mutex>
#include <shared_mutex>

namespace
{
// Playback flag bit: backwards.
constexpr int32_t PlaybackBackward = 2;
} // namespace

AcquisitionStreamHandler::AcquisitionStreamHandler(const QSharedPointer<AcquisitionFrameFilterContext> &filterContext)
    : m_filterContext(filterContext)
{
}

AcquisitionStreamHandler::AcquisitionStreamHandler(const StreamIdentifier &identifier,
                                                   const QSharedPointer<AcquisitionFrameFilterContext> &filterContext)
    : StreamHandler(identifier), m_filterContext(filterContext)
{
}

AcquisitionStreamHandler::~AcquisitionStreamHandler() = default;

bool AcquisitionStreamHandler::prepare()
{
    const bool result = StreamHandler::prepareForPlay();
    QMutexLocker locker(&m_queueMutex);
    m_audioSeen = false;
    m_buffering.setDelay(0);
    return result;
}

bool AcquisitionStreamHandler::stop()
{
    {
        QMutexLocker locker(&m_queueMutex);
        m_bufferingDelay = 0;
        m_audioSeen = false;
        m_queue.clear();
        m_queuedBytes = 0;
        m_buffering.reset();
    }
    return StreamHandler::releaseStream();
}

bool AcquisitionStreamHandler::reset()
{
    const bool result = StreamHandler::resetStream();
    {
        QMutexLocker locker(&m_queueMutex);
        m_queue.clear();
        m_queuedBytes = 0;
        m_maxQueued = 0;
        m_buffering.reset();
        m_audioSeen = false;
    }
    std::unique_lock locker(m_filterLock);
    if (m_filterContext)
        m_filterContext->reset();
    return result;
}

TkCore::Url AcquisitionStreamHandler::streamUrl(const QSharedPointer<TkDevice::Device> &device,
                                                const QSharedPointer<TkDevice::DeviceContext> &context,
                                                AcquisitionStreamOptions &options)
{
    TkCore::Url url;
    if (device)
        url = device->streamUrl(context.data());
    if (context) {
        options.startTime = context->startTime();
        options.frameCount = context->frameCount();
        options.backward = (context->playbackFlags() & PlaybackBackward) != 0;
        options.speed = context->speed();
        options.loopInterval = context->accessLoopIntervalMs();
        options.accessLoop = context->accessLoop();
    }
    return url;
}

void AcquisitionStreamHandler::onAccessStarting(const TkCore::Url &, const AcquisitionStreamOptions &) {}

void AcquisitionStreamHandler::onAccessFinished() {}

void AcquisitionStreamHandler::onStreamThreadDetached() {}

bool AcquisitionStreamHandler::onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length,
                                            int32_t *flags, IModuleDataInfos *infos)
{
    m_accessDataCount.fetch_add(1, std::memory_order_relaxed);
    return StreamHandler::onAccessData(context, data, length, flags, infos);
}

bool AcquisitionStreamHandler::onPacketized(FrameBuffer *buffer, FrameMeta *meta)
{
    if (!buffer) {
        delete meta;
        return false;
    }
    auto frame = QSharedPointer<Frame>::create(Frame::TypeMedia, buffer, meta);
    frame->setStreamIdentifier(streamIdentifier());
    return pushFrame(FrameObject::create(frame));
}

bool AcquisitionStreamHandler::pushFrame(const QSharedPointer<FrameObject> &object)
{
    if (!object || !object->frame())
        return false;
    if (QSharedPointer<AcquisitionFrameFilter> filter = m_frameFilter) {
        QSharedPointer<AcquisitionFrameFilterContext> context;
        {
            std::shared_lock locker(m_filterLock);
            context = m_filterContext;
        }
        AcquisitionFrameFilterOutput output;
        const bool keep = filter->filter(object, context, output);
        if (output.eventTypes.size() != 0) {
            const Frame *incoming = object->frame().data();
            auto *buffer = new FrameBuffer(DataType::data(DataType::DataXML), 0);
            auto *eventFrame = new Frame(Frame::TypeEvent, buffer, nullptr);
            eventFrame->setStreamIdentifier(incoming->streamIdentifier());
            eventFrame->setFrameTime(incoming->frameTime());
            eventFrame->addEventTypes(output.eventTypes);
            enqueueFrame(FrameObject::create(eventFrame));
        }
        prepareFrame(object);
        if (!keep)
            return true;
    } else {
        prepareFrame(object);
    }
    enqueueFrame(object);
    return true;
}

void AcquisitionStreamHandler::prepareFrame(const QSharedPointer<FrameObject> &) {}

void AcquisitionStreamHandler::onAccessPlaying(IAccessModuleContext *)
{
    const QSharedPointer<FrameObject> object = FrameObject::createStatusTwoFrame(streamId(), Frame::TypeMedia);
    object->frame()->setStreamIdentifier(streamIdentifier());
    {
        QMutexLocker locker(&m_queueMutex);
        m_queue.push_back(object);
        m_maxQueued = std::max(m_maxQueued, static_cast<int>(m_queue.size()));
    }
    emit frameArrived();
}

bool AcquisitionStreamHandler::enqueueFrame(const QSharedPointer<FrameObject> &object)
{
    {
        QMutexLocker locker(&m_queueMutex);
        const Frame *frame = object->frame().data();
        if (m_bufferingDelay != 0 && !m_audioSeen && frame->isAudio()) {
            m_audioSeen = true;
            m_buffering.setDelay(m_bufferingDelay);
        }
        // A live queue holds at most one group of pictures; a paced one is bounded in bytes.
        if (!m_buffering.push(frame, m_buffering.delay() == 0 ? 1 : 0))
            return false;
        if (m_queuedBytes + frame->size() > MaxQueuedBytes) {
            qWarning("[Acquisition] Stream #%d, context #%d: Frame queue full, frame dropped", streamId(),
                     streamIdentifier().contextId());
            return false;
        }
        m_queuedBytes += frame->size();
        m_queue.push_back(object);
        m_maxQueued = std::max(m_maxQueued, static_cast<int>(m_queue.size()));
    }
    emit frameArrived();
    return true;
}

bool AcquisitionStreamHandler::takeFrame(QSharedPointer<FrameObject> &out, bool *buffered, int *waitMs)
{
    QMutexLocker locker(&m_queueMutex);
    if (!m_queue.empty()) {
        out = m_queue.front();
        m_queue.pop_front();
        m_queuedBytes -= out->frame()->size();
    }
    bool deliver = true;
    int32_t wait = 0;
    // A session's start is told at once, outside the buffering's pace.
    if (out && out->frame() && !out->frame()->isStatusTwo())
        deliver = m_buffering.take(out->frame().data(), &wait);
    if (waitMs)
        *waitMs = wait;
    if (buffered)
        *buffered = m_bufferingDelay != 0;
    return deliver;
}

void AcquisitionStreamHandler::setBufferingDelay(int ms)
{
    QMutexLocker locker(&m_queueMutex);
    m_bufferingDelay = ms;
}

int AcquisitionStreamHandler::bufferingDelay()
{
    QMutexLocker locker(&m_queueMutex);
    return m_bufferingDelay;
}

void AcquisitionStreamHandler::setFilterContext(const QSharedPointer<AcquisitionFrameFilterContext> &context)
{
    std::unique_lock locker(m_filterLock);
    m_filterContext = context;
}

QSharedPointer<AcquisitionFrameFilterContext> AcquisitionStreamHandler::filterContext()
{
    std::shared_lock locker(m_filterLock);
    return m_filterContext;
}

void AcquisitionStreamHandler::releaseReferences()
{
    m_frameFilter.reset();
    std::unique_lock locker(m_filterLock);
    m_filterContext.reset();
}

int AcquisitionStreamHandler::queuedFrameCount()
{
    QMutexLocker locker(&m_queueMutex);
    return static_cast<int>(m_queue.size());
}

int AcquisitionStreamHandler::maxQueuedFrameCount()
{
    QMutexLocker locker(&m_queueMutex);
    return m_maxQueued;
}
