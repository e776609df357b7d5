/*
 * Plays stream audio in a thread with its own event loop: a posted frame is counted, then decoded,
 * given the current volume by a filter and handed to the output context. The three contexts are
 * created on first need and reused until an end event, a change of data type (for the decoder) or
 * the end of the thread. m_pendingFrames, guarded together with the volume by m_paramsMutex, tells
 * the thread how far it is behind and so when to drop frames.
 */
#include "acquisition/audio/AudioOutputThread.h"

#include "acquisition/audio/AudioEvents.h"
#include "acquisition/frames/Frame.h"
#include "app/paths/ProgramObjects.h"
#include "media/modules/ModulesController.h"
#include "media/types/AudioSample.h"
#include "media/types/FrameDecoded.h"
#include "model/Preferences.h"
#include "support/QEventHandOver.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <memory>

namespace
{

// "settings.audiooutput.buffering.time" of the program's preferences, read
// under their read lock; 0 (the output's own default) without preferences.
int bufferingTime()
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    if (!preferences)
        return 0;
    preferences->lockForRead();
    const int milliseconds = preferences->getAudioOutputBufferingTime();
    preferences->unlock();
    return milliseconds;
}

} // namespace

AudioOutputParams::~AudioOutputParams() = default;

AudioOutputThread::AudioOutputThread() : QThread(nullptr)
{
    // The object itself lives in the new thread, so posted events are handled by the loop in run()
    // and not in the thread that created it.
    moveToThread(this);
}

AudioOutputThread::~AudioOutputThread()
{
    deleteContexts();
}

void AudioOutputThread::postFrame(const QSharedPointer<Frame> &frame)
{
    {
        // Counted before it is posted: if the thread handled the event first, its decrement would
        // be skipped at 0 and the later increment would leave the count one too high.
        QMutexLocker locker(&m_paramsMutex);
        ++m_pendingFrames;
    }
    postHandedOverEvent(this, new QAudioFrameEvent(frame));
}

int32_t AudioOutputThread::pendingFrames()
{
    QMutexLocker locker(&m_paramsMutex);
    return m_pendingFrames;
}

void AudioOutputThread::customEvent(QEvent *event)
{
    takeHandedOverEvent(event);
    if (event->type() == QEvent::Type(AudioEventType::Frame))
        processFrame(static_cast<QAudioFrameEvent *>(event)->frame());
    else if (event->type() == QEvent::Type(AudioEventType::End))
        releaseModules();
}

void AudioOutputThread::run()
{
    exec();
    // The contexts (and the sound device) belong to this thread: they go here.
    deleteContexts();
}

void AudioOutputThread::processFrame(const QSharedPointer<Frame> &frame)
{
    uint16_t volume;
    int32_t waiting;
    {
        // Volume and count are copied in one short lock, so decoding and playing do not hold up
        // postFrame() or a volume change.
        QMutexLocker locker(&m_paramsMutex);
        volume = m_params.volume();
        if (m_pendingFrames > 0)
            --m_pendingFrames;
        waiting = m_pendingFrames;
    }
    // Catch-up: frames queued before a release are played, not dropped.
    if (!m_draining) {
        // The count no longer includes this frame. With 32 queued, 31 are left and dropping
        // starts; if no more arrive, frames are dropped until only 10 are left behind the current
        // one, which is played. The gap between the limits keeps playback from switching on and
        // off around one value.
        if (m_playing && waiting > AudioOutputLimits::StartDroppingAbove) {
            m_playing = false;
            TkCore::logWarning("[AudioThread] Skip an frame audio due to big amount of data");
            return;
        }
        if (!m_playing) {
            if (waiting > AudioOutputLimits::ResumeAtOrBelow) {
                TkCore::logWarning("[AudioThread] Skip an frame audio due to big amount of data");
                return;
            }
            m_playing = true;
        }
    }
    if (!frame || !frame->frameBuffer())
        return;

    const DataType type = frame->dataType();
    // A decoder is kept only while the data type stays the same and it still supports that type;
    // otherwise this frame gets a new one.
    if (m_decoder &&
        !((m_lastDataType.isNull() || m_lastDataType == type) && m_decoder->supports(type, CodecFlags::Decode))) {
        delete m_decoder;
        m_decoder = nullptr;
    }
    ModulesController *registry = ModulesController::instance();
    if (!m_decoder)
        m_decoder = registry->createCodecContext(type, CodecFlags::Decode, CodecLookupOptions());
    if (!m_decoder) {
        m_lastDataType = type;
        return;
    }
    ICodecModuleDecodeParams decodeParams;
    FrameDecoded *decodedRaw = nullptr;
    const bool decoded = m_decoder->decode(frame->frameBuffer(), &decodeParams, &decodedRaw);
    // Owned before the result is looked at, so a frame delivered along with a failure is freed
    // too.
    std::unique_ptr<FrameDecoded> decodedFrame(decodedRaw);
    m_lastDataType = type;
    if (!decoded || !decodedFrame || !decodedFrame->audioSample())
        return;

    if (!m_filter)
        m_filter = registry->createAudioFilterContext(AudioFilterFeature::Volume, TkAudio::SampleFormatNone,
                                                      TkAudio::SampleFormatNone);
    if (!m_filter)
        return;
    IAudioFilterParams filterParams(AudioFilterFeature::Volume);
    filterParams.setVolume(volume);
    TkAudio::AudioSample *filteredRaw = nullptr;
    const bool filtered = m_filter->filter(decodedFrame->audioSample(), filterParams, &filteredRaw);
    std::unique_ptr<TkAudio::AudioSample> output(filteredRaw);
    decodedFrame.reset();
    if (!filtered || !output)
        return;

    IAudioOutputModuleContext *outputContext = m_output.load();
    if (!outputContext) {
        // If no output can be created, null is stored and the next frame tries again. The
        // buffering time is read only here, so a changed preference waits for the next output.
        outputContext = registry->createAudioOutputContext(AudioOutputKind::LocalPlayback, nullptr);
        if (outputContext)
            outputContext->setBufferingTime(bufferingTime());
        m_output = outputContext;
    }
    if (outputContext && outputContext->playSample(output.get()))
        m_samplesPlayed += output->sampleCount();
}

void AudioOutputThread::releaseModules()
{
    // After a release, playback resumes only with a frame that has at most 10 others waiting
    // behind it.
    m_playing = false;
    int32_t waiting;
    {
        QMutexLocker locker(&m_paramsMutex);
        waiting = m_pendingFrames;
    }
    if (waiting > 0) {
        TkCore::logDebug("[AudioThread] Flush pending audio frame: %d", waiting);
        // Frames queued behind the end are handed on before the contexts go;
        // each lowers the count itself, which so stays the number still queued.
        m_draining = true;
        // Delivers the queued frames at once, as nested calls of customEvent(); events of other
        // types stay queued.
        QCoreApplication::sendPostedEvents(this, AudioEventType::Frame);
        m_draining = false;
    }
    if (!m_moduleMutex.tryLock())
        return;
    TkCore::logDebug("[AudioThread] Release audio modules");
    deleteContexts();
    m_moduleMutex.unlock();
}

void AudioOutputThread::deleteContexts()
{
    // The pointers are cleared as they go, so the later call from the destructor finds nothing
    // left to stop or delete.
    IAudioOutputModuleContext *outputContext = m_output.exchange(nullptr);
    if (outputContext)
        outputContext->stop();
    delete outputContext;
    delete m_decoder;
    m_decoder = nullptr;
    delete m_filter;
    m_filter = nullptr;
}
