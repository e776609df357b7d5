#pragma once
// Local playback of decoded samples on the default sound output through a
// QAudioSink fed from an in-memory byte stream. The device starts when bytes
// arrive and stops (emptying the stream) whenever it runs dry.

#include "media/modules/IAudioModules.h"

#include <QAudio>
#include <QAudioFormat>
#include <QObject>

#include <atomic>
#include <cstdint>

class QAudioSink;
class QBufferStream;
class QThread;
class QIODevice;
class QTimer;

namespace QtAudioOutputTiming
{
// How often the renderer hands queued bytes to the device. Qt 6.4's sinks
// stall when they pull from a stream through a small device buffer, so the
// renderer pushes what the device has room for.
constexpr int FeedIntervalMs = 10;
// With nothing left to feed, a device whose free room has not moved for this
// long is dry: a sound server that ran under its start threshold keeps the
// last few bytes and never plays them, nor reports idle.
constexpr int StalledTailMs = 300;
} // namespace QtAudioOutputTiming

class QtAudioOutputModuleRenderer : public QObject
{
    Q_OBJECT

public:
    QtAudioOutputModuleRenderer();
    ~QtAudioOutputModuleRenderer() override;

    void setBufferSize(int32_t bytes) { m_bufferSize = bytes; }
    int32_t bufferSize() const { return m_bufferSize; }
    // Stores the format and prepares the device; false when it refuses the format.
    bool open(const QAudioFormat &format);
    // Appends the bytes and starts the device when it is not running; false
    // (nothing kept) when the device cannot be prepared.
    bool write(const char *bytes, qint64 length);
    void dispose();

    const QAudioFormat &format() const { return m_format; }
    bool isStarted() const { return m_started; }
    QAudioSink *output() const { return m_output; }

private Q_SLOTS:
    void audioStateChanged(QAudio::State state);
    void feed();

private:
    bool prepare();
    void becomeIdle();
    void checkDry();

    QThread *m_ownerThread;
    QAudioFormat m_format;
    QAudioSink *m_output = nullptr;
    QBufferStream *m_buffer = nullptr;
    // Read by other threads (whether the device plays).
    std::atomic<bool> m_started{false};
    int32_t m_bufferSize = 0;
    bool m_refusalLogged = false;
    QTimer *m_feedTimer = nullptr;
    QIODevice *m_device = nullptr;
    // Bytes handed to the device since it started.
    qint64 m_fedBytes = 0;
    // The device's free room at the last feed with nothing queued, and since when.
    qint64 m_tailFree = -1;
    int m_tailStillMs = 0;
};

class QtAudioOutputModuleContext : public IAudioOutputModuleContext
{
public:
    QtAudioOutputModuleContext(IModule *module, IAudioOutputModuleParams *params)
        : IAudioOutputModuleContext(module, params)
    {
    }
    ~QtAudioOutputModuleContext() override;

    QtAudioOutputModuleRenderer *renderer = nullptr;
};

class QtAudioOutputModule : public IAudioOutputModule
{
public:
    explicit QtAudioOutputModule(TkThreading::IModuleThreading *threading);
    ~QtAudioOutputModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) override;
    bool supports(int32_t outputKind) const override { return outputKind == AudioOutputKind::LocalPlayback; }
    bool isAvailable() const override { return true; }
    bool playSample(IAudioOutputModuleContext *context, TkAudio::AudioSample *sample) override;
    bool sendBuffer(IAudioOutputModuleContext *, FrameBuffer *) override { return false; }

    // The device format of a sample: its rate, channels and sample type
    // (packed formats only; others leave the type unset, which no device takes).
    static QAudioFormat formatOf(const TkAudio::AudioSample *sample);
    // Device buffer bytes: bufferingTime of audio when above 0, else two samples' worth.
    static int32_t bufferSizeFor(const TkAudio::AudioSample *sample, int32_t bufferingTime);
};
