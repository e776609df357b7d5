#pragma once
// Capture from the default input device in chunks of half a second, handed
// to the context's handler in the thread that started the capture. A device
// that refuses the requested format is captured in its own preferred format
// and converted, so the chunks keep the requested format.

#include "media/modules/IAudioModules.h"
#include "media/types/AudioSample.h"

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <cstdint>

class QAudioSource;
class QIODevice;
struct SwrContext;

namespace QtAudioInputLimits
{
// One chunk is this much audio…
constexpr int32_t ChunkMs = 500;
// …and never fewer bytes than this.
constexpr int32_t MinChunkBytes = 1024;
} // namespace QtAudioInputLimits

// A captured chunk owning its bytes.
class AudioSampleQtAudioInput : public TkAudio::AudioSample
{
public:
    // Owns data (allocated with new[]).
    AudioSampleQtAudioInput(int32_t sampleFormat, int32_t sampleCount, uint8_t *data, int32_t dataLength);
    ~AudioSampleQtAudioInput() override;
    uint8_t *data() override { return m_data; }
    int32_t dataLength() const { return m_dataLength; }

private:
    uint8_t *m_data;
    int32_t m_dataLength;
};

class QTimer;

class QtAudioInputModuleRecorder : public QObject
{
    Q_OBJECT

public:
    // Interval of the poll that drains sound waiting on the device.
    static constexpr int CapturePollMs = 100;

    explicit QtAudioInputModuleRecorder(IAudioInputModuleHandler *handler);
    ~QtAudioInputModuleRecorder() override;

    // useDeviceFormat captures in the device's preferred format even when
    // the requested one is accepted (what a refusing device gets).
    bool start(const TkAudio::AudioParameters *parameters, bool useDeviceFormat = false);
    void stop();

    const QAudioFormat &format() const { return m_format; }
    int32_t capacity() const { return m_capacity; }
    bool isConverting() const { return m_converter != nullptr; }

    // The capture format for a request (missing values take 8000 Hz, one
    // channel, signed 16-bit).
    static QAudioFormat captureFormatFor(const TkAudio::AudioParameters *parameters);
    // Bytes of one chunk of one channel in that format.
    static int32_t capacityFor(const QAudioFormat &format);
    // The sample format number of a capture format (-1 for none).
    static int32_t sampleFormatOf(const QAudioFormat &format);

private Q_SLOTS:
    void handleStateChanged(QAudio::State state);
    void handleReadyRead();

private:
    bool openConverter(const QAudioFormat &from);
    void append(const char *bytes, qint64 length);
    void deliverChunk();

    IAudioInputModuleHandler *m_handler;
    QAudioSource *m_input = nullptr;
    QIODevice *m_device = nullptr;
    QTimer *m_poll = nullptr;
    QByteArray m_buffer;
    int32_t m_fill = 0;
    int32_t m_capacity = 0;
    QAudioFormat m_format;
    // Conversion from the device's format when it refused the requested one.
    SwrContext *m_converter = nullptr;
    QAudioFormat m_deviceFormat;
};

class QtAudioInputModuleContext : public IAudioInputModuleContext
{
public:
    explicit QtAudioInputModuleContext(IModule *module) : IAudioInputModuleContext(module) {}
    ~QtAudioInputModuleContext() override;

    bool started = false;
    QtAudioInputModuleRecorder *recorder = nullptr;
    QMutex mutex;
    // Capture in the device's own format and convert (a device that refuses
    // the request behaves so; tests set it to take that road).
    bool useDeviceFormat = false;
};

class QtAudioInputModule : public IAudioInputModule
{
public:
    explicit QtAudioInputModule(TkThreading::IModuleThreading *threading);
    ~QtAudioInputModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IAudioInputModuleContext *createContext() override;
    bool start(IAudioInputModuleContext *context, const TkAudio::AudioParameters *parameters) override;
    bool stop(IAudioInputModuleContext *context) override;
};
