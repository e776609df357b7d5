#pragma once
// The end of one stream context's module chain: every depacketized frame
// becomes a Frame with the handler's stream identifier, goes through the
// optional frame filter and the buffering's admission, and is queued; each
// queued frame emits frameArrived(), and the acquisition thread takes frames
// one by one with takeFrame. Lock order: the acquisition thread's mutex is
// taken before the queue mutex, never after it.

#include "acquisition/AcquisitionFrameFilter.h"
#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameBuffering.h"
#include "devices/model/Device.h"
#include "media/modules/StreamHandler.h"
#include "toolkit/system/Url.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <atomic>
#include <deque>
#include <shared_mutex>

#include <cstdint>

class AcquisitionStreamOptions;

class AcquisitionStreamHandler : public QObject, public StreamHandler
{
    Q_OBJECT

public:
    // A paced queue has no group-of-pictures limit; this bounds its bytes.
    static constexpr int64_t MaxQueuedBytes = 64 * 1024 * 1024;

    explicit AcquisitionStreamHandler(const QSharedPointer<AcquisitionFrameFilterContext> &filterContext);
    AcquisitionStreamHandler(const StreamIdentifier &identifier,
                             const QSharedPointer<AcquisitionFrameFilterContext> &filterContext);
    ~AcquisitionStreamHandler() override;

    virtual bool prepare();
    virtual bool stop();
    virtual bool reset();
    virtual TkCore::Url streamUrl(const QSharedPointer<TkDevice::Device> &device,
                                  const QSharedPointer<TkDevice::DeviceContext> &context,
                                  AcquisitionStreamOptions &options);
    // Owned by the caller; null when no access module serves the URL.
    virtual IAccessModuleContext *createAccessContext(const TkCore::Url &url,
                                                      const AcquisitionStreamOptions &options) = 0;
    virtual void onAccessStarting(const TkCore::Url &url, const AcquisitionStreamOptions &options);
    virtual void onAccessFinished();
    virtual void onStreamThreadDetached();
    bool onPacketized(FrameBuffer *buffer, FrameMeta *meta) override;
    // Told to the listeners as a status frame (status two) ahead of the stream's frames, outside the buffering.
    void onAccessPlaying(IAccessModuleContext *context) override;
    // Counts what the access delivers, whatever becomes of it.
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    int64_t accessDataCount() const { return m_accessDataCount.load(std::memory_order_relaxed); }
    virtual bool pushFrame(const QSharedPointer<FrameObject> &object);
    virtual void prepareFrame(const QSharedPointer<FrameObject> &object);

    // The buffering asked for (the sound is on). It holds frames back only once the stream has shown that it
    // carries audio: a picture without sound to keep in step with is shown live.
    void setBufferingDelay(int ms);
    int bufferingDelay();
    void setFilterContext(const QSharedPointer<AcquisitionFrameFilterContext> &context);
    QSharedPointer<AcquisitionFrameFilterContext> filterContext();
    void setFrameFilter(const QSharedPointer<AcquisitionFrameFilter> &filter) { m_frameFilter = filter; }
    void releaseReferences();
    // Deliver flag; out keeps its value when the queue is empty.
    bool takeFrame(QSharedPointer<FrameObject> &out, bool *buffered, int *waitMs);

    // Queue length now and the most it held since the last reset.
    int queuedFrameCount();
    int maxQueuedFrameCount();

Q_SIGNALS:
    void frameArrived();

protected:
    bool enqueueFrame(const QSharedPointer<FrameObject> &object);

private:
    QSharedPointer<AcquisitionFrameFilterContext> m_filterContext;
    QSharedPointer<AcquisitionFrameFilter> m_frameFilter;
    QMutex m_queueMutex;
    int32_t m_bufferingDelay = 0;
    // An audio frame came since the last prepare or reset: the buffering delay applies.
    bool m_audioSeen = false;
    std::deque<QSharedPointer<FrameObject>> m_queue;
    FrameBuffering m_buffering;
    // A lock the thread checker follows (Qt's read-write lock takes and gives
    // itself without a call it can see).
    std::shared_mutex m_filterLock;
    int64_t m_queuedBytes = 0;
    int m_maxQueued = 0;
    std::atomic<int64_t> m_accessDataCount{0};
};
