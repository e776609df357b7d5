#pragma once
// The program's one playback thread for stream audio: the stream cells post
// each audio frame; the thread decodes it, applies the volume and plays it on
// the local sound device, dropping frames when it falls behind.

#include "media/types/DataType.h"

#include <QMutex>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <cstdint>

class Frame;
class ICodecModuleContext;
class IAudioFilterModuleContext;
class IAudioOutputModuleContext;

namespace AudioOutputLimits
{
// Waiting frame events above which a playing thread starts dropping frames…
constexpr int32_t StartDroppingAbove = 30;
// …and at or below which a dropping thread plays again.
constexpr int32_t ResumeAtOrBelow = 10;
} // namespace AudioOutputLimits

class AudioOutputParams
{
public:
    static constexpr uint16_t DefaultVolume = 100;

    AudioOutputParams() = default;
    AudioOutputParams(const AudioOutputParams &) = default;
    AudioOutputParams &operator=(const AudioOutputParams &) = default;
    virtual ~AudioOutputParams();

    uint16_t volume() const { return m_volume; }
    void setVolume(uint16_t volume) { m_volume = volume; }

private:
    uint16_t m_volume = DefaultVolume;
};

class AudioOutputThread : public QThread
{
    Q_OBJECT

public:
    AudioOutputThread();
    ~AudioOutputThread() override;

    // Any thread: queues one audio frame.
    void postFrame(const QSharedPointer<Frame> &frame);

    // The volume is changed under the lock: lockParams, setParams, unlockParams.
    void lockParams() { m_paramsMutex.lock(); }
    void unlockParams() { m_paramsMutex.unlock(); }
    AudioOutputParams &params() { return m_params; }
    void setParams(const AudioOutputParams &params) { m_params.setVolume(params.volume()); }

    // Frame events posted and not yet handled (never below 0).
    int32_t pendingFrames();
    bool isPlaying() const { return m_playing; }
    // Samples handed to the output so far (for diagnostics).
    int64_t samplesPlayed() const { return m_samplesPlayed; }

protected:
    void customEvent(QEvent *event) override;
    void run() override;

private:
    void processFrame(const QSharedPointer<Frame> &frame);
    void releaseModules();
    void deleteContexts();

    ICodecModuleContext *m_decoder = nullptr;
    IAudioFilterModuleContext *m_filter = nullptr;
    // The local output context: the thread's own, taken by the release or the destructor.
    std::atomic<IAudioOutputModuleContext *> m_output{nullptr};
    QMutex m_moduleMutex;
    DataType m_lastDataType;
    int32_t m_pendingFrames = 0;
    std::atomic<bool> m_playing{true};
    // Set while the release step hands queued frames on before the contexts go.
    bool m_draining = false;
    AudioOutputParams m_params;
    QMutex m_paramsMutex;
    std::atomic<int64_t> m_samplesPlayed{0};
};
