/*
 * Turns a pull-mode QAudioSource into fixed-size sample chunks for a handler. The module builds a
 * recorder under the context mutex, and the recorder opens the device; after that both the
 * device's readyRead signal and a timer lead to handleReadyRead, which drains the device, converts
 * the bytes if a resampler is open and passes them to append. That fills one shared buffer and
 * calls deliverChunk whenever it is full. Buffer, device and resampler belong to a single capture,
 * so the recorder's start first calls its stop. Signal and timer need an event loop in the
 * starting thread.
 */
#include "media/output/audio/QtAudioInputModule.h"

#include "toolkit/core/Log.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QTimer>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace
{

// Qt's samples are interleaved, so only packed FFmpeg formats come back. An unknown type gives
// AV_SAMPLE_FMT_NONE, which the resampler refuses, and openConverter then fails.
AVSampleFormat avFormatOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return AV_SAMPLE_FMT_U8;
    case QAudioFormat::Int16:
        return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32:
        return AV_SAMPLE_FMT_S32;
    case QAudioFormat::Float:
        return AV_SAMPLE_FMT_FLT;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

} // namespace

AudioSampleQtAudioInput::AudioSampleQtAudioInput(int32_t sampleFormat, int32_t sampleCount, uint8_t *data,
                                                 int32_t dataLength)
    : TkAudio::AudioSample(sampleFormat, sampleCount), m_data(data), m_dataLength(dataLength)
{
}

AudioSampleQtAudioInput::~AudioSampleQtAudioInput()
{
    delete[] m_data;
}

// The handler is borrowed, never deleted here, so it must stay valid while capture runs. The
// recorder has no QObject parent, so its creator has to delete it.
QtAudioInputModuleRecorder::QtAudioInputModuleRecorder(IAudioInputModuleHandler *handler)
    : QObject(nullptr), m_handler(handler)
{
}

QtAudioInputModuleRecorder::~QtAudioInputModuleRecorder()
{
    stop();
}

// A planar request gets the interleaved type of the same sample kind, since Qt has no planar ones.
// Any other request, like a null pointer, stays at Int16.
QAudioFormat QtAudioInputModuleRecorder::captureFormatFor(const TkAudio::AudioParameters *parameters)
{
    QAudioFormat format;
    format.setSampleRate(parameters && parameters->sampleRate() > 0 ? parameters->sampleRate() : 8000);
    format.setChannelCount(parameters && parameters->channelCount() > 0 ? parameters->channelCount() : 1);
    QAudioFormat::SampleFormat type = QAudioFormat::Int16;
    const int32_t requested = parameters ? parameters->format() : TkAudio::SampleFormatNone;
    if (requested >= 0 && requested <= 8) {
        switch (requested) {
        case TkAudio::SampleFormatFloat:
        case TkAudio::SampleFormatFloatPlanar:
            type = QAudioFormat::Float;
            break;
        case TkAudio::SampleFormatS32:
        case TkAudio::SampleFormatS32Planar:
            type = QAudioFormat::Int32;
            break;
        case TkAudio::SampleFormatU8:
        case TkAudio::SampleFormatU8Planar:
            type = QAudioFormat::UInt8;
            break;
        default:
            break;
        }
    }
    format.setSampleFormat(type);
    return format;
}

int32_t QtAudioInputModuleRecorder::capacityFor(const QAudioFormat &format)
{
    // Computed in 64 bits because the multiplication comes before the division. At 8000 Hz and 16
    // bits this is 8000 * 2 * 500 / 1000 = 8000 bytes; at 1000 Hz and 8 bits it would be 500,
    // which the clamp raises to 1024.
    const int64_t bytes = int64_t(format.sampleRate()) * format.bytesPerSample() * QtAudioInputLimits::ChunkMs / 1000;
    return int32_t(std::clamp<int64_t>(bytes, QtAudioInputLimits::MinChunkBytes, INT32_MAX));
}

// Results are packed formats only, so a chunk requested as planar float is labelled
// SampleFormatFloat, matching its interleaved bytes.
int32_t QtAudioInputModuleRecorder::sampleFormatOf(const QAudioFormat &format)
{
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        return TkAudio::SampleFormatU8;
    case QAudioFormat::Int16:
        return TkAudio::SampleFormatS16;
    case QAudioFormat::Int32:
        return TkAudio::SampleFormatS32;
    case QAudioFormat::Float:
        return TkAudio::SampleFormatFloat;
    default:
        return TkAudio::SampleFormatNone;
    }
}

// Expects m_converter to be null, which the stop() at the head of start ensures. The output side
// is m_format, so that must be set before the call.
bool QtAudioInputModuleRecorder::openConverter(const QAudioFormat &from)
{
    AVChannelLayout inLayout, outLayout;
    av_channel_layout_default(&inLayout, from.channelCount());
    av_channel_layout_default(&outLayout, m_format.channelCount());
    const int r =
        swr_alloc_set_opts2(&m_converter, &outLayout, avFormatOf(m_format.sampleFormat()), m_format.sampleRate(),
                            &inLayout, avFormatOf(from.sampleFormat()), from.sampleRate(), 0, nullptr);
    // The resampler holds its own copies of the layouts, so these can go whether or not the
    // allocation succeeded.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (r < 0 || !m_converter || swr_init(m_converter) < 0) {
        // Also resets the pointer to null, which matters because handleReadyRead and isConverting
        // take a non-null pointer to mean that conversion is on.
        swr_free(&m_converter);
        return false;
    }
    return true;
}

bool QtAudioInputModuleRecorder::start(const TkAudio::AudioParameters *parameters, bool useDeviceFormat)
{
    stop();
    m_format = captureFormatFor(parameters);
    m_capacity = capacityFor(m_format);
    m_buffer = QByteArray(m_capacity, Qt::Uninitialized);
    m_fill = 0;

    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    QAudioFormat captureFormat = m_format;
    if (useDeviceFormat || device.isNull() || !device.isFormatSupported(m_format)) {
        // Qt 6 offers no nearest format: capture in the device's own and convert.
        TkCore::logDebug("[AudioInput::Qt] Audio format is not supported, trying to use the nearest");
        captureFormat = device.preferredFormat();
        // The order of the tests counts: the resampler is only opened once the device exists and
        // its format is valid.
        if (device.isNull() || !captureFormat.isValid() || !openConverter(captureFormat)) {
            TkCore::logError("[AudioInput::QtRecorder] No usable capture format on the input device");
            return false;
        }
    }
    m_deviceFormat = captureFormat;
    m_input = new QAudioSource(device, captureFormat, nullptr);
    // The converted case multiplies by the channel count, as capacityFor covers one channel: 48000
    // Hz stereo float gives 96000 * 2 = 192000 bytes, half a second in the device's format.
    m_input->setBufferSize(captureFormat == m_format ? m_capacity
                                                     : capacityFor(captureFormat) * captureFormat.channelCount());
    connect(m_input, &QAudioSource::stateChanged, this, &QtAudioInputModuleRecorder::handleStateChanged);
    // The returned QIODevice belongs to the audio source, so it is never deleted separately. If it
    // is null, m_input stays allocated until stop() or the destructor.
    m_device = m_input->start();
    if (!m_device)
        return false;
    connect(m_device, &QIODevice::readyRead, this, &QtAudioInputModuleRecorder::handleReadyRead);
    // The device signals new sound, not sound waiting: one signal missed
    // (sent before the connection above, or while a restart was under way)
    // would leave the capture unread for good. A poll drains what waits.
    if (!m_poll) {
        // Created once and kept across restarts, so the timeout is not connected twice. As a child
        // of the recorder it is freed with it.
        m_poll = new QTimer(this);
        m_poll->setInterval(CapturePollMs);
        connect(m_poll, &QTimer::timeout, this, &QtAudioInputModuleRecorder::handleReadyRead);
    }
    m_poll->start();
    return true;
}

void QtAudioInputModuleRecorder::handleReadyRead()
{
    if (!m_device)
        return;
    // Everything waiting is taken: the device may not signal again for what is left.
    char scratch[4096];
    for (;;) {
        // Zero means nothing is waiting and a negative value means an error; both end the drain
        // until the next signal or poll.
        const qint64 n = m_device->read(scratch, sizeof scratch);
        if (n <= 0)
            break;
        if (!m_converter) {
            append(scratch, n);
            continue;
        }
        // Two frame sizes are needed: bytes read are counted in the device's format, bytes
        // produced in the requested one.
        const int inBytesPerFrame = m_deviceFormat.bytesPerFrame();
        const int outBytesPerFrame = m_format.bytesPerFrame();
        if (inBytesPerFrame <= 0 || outBytesPerFrame <= 0)
            return;
        const int inFrames = int(n / inBytesPerFrame);
        // An upper bound that includes samples the resampler still holds from earlier calls, so
        // the output buffer is large enough. The real count is what swr_convert returns. A
        // 4096-byte read of stereo float is 512 frames; going from 48000 to 8000 Hz, that makes
        // about 85.
        const int outFrames = swr_get_out_samples(m_converter, inFrames);
        if (outFrames <= 0)
            continue;
        QByteArray converted(qsizetype(outFrames) * outBytesPerFrame, Qt::Uninitialized);
        // One plane pointer per side is enough because both formats are interleaved.
        uint8_t *out = reinterpret_cast<uint8_t *>(converted.data());
        const uint8_t *in = reinterpret_cast<const uint8_t *>(scratch);
        const int made = swr_convert(m_converter, &out, outFrames, &in, inFrames);
        if (made > 0)
            append(converted.constData(), qint64(made) * outBytesPerFrame);
    }
}

void QtAudioInputModuleRecorder::append(const char *bytes, qint64 length)
{
    // Splits input across chunk borders. With a capacity of 8000 and two 4096-byte reads, the
    // second copies 3904 bytes, delivers the full chunk, then puts the remaining 192 at the start
    // of the buffer. Between calls m_fill stays below m_capacity.
    while (length > 0) {
        const qint64 n = std::min<qint64>(length, m_capacity - m_fill);
        std::memcpy(m_buffer.data() + m_fill, bytes, size_t(n));
        m_fill += int32_t(n);
        bytes += n;
        length -= n;
        if (m_fill >= m_capacity)
            deliverChunk();
    }
}

void QtAudioInputModuleRecorder::deliverChunk()
{
    const int32_t format = sampleFormatOf(m_format);
    const int32_t bytesPerSample = m_format.bytesPerSample();
    if (bytesPerSample > 0) {
        // The handler receives its own copy, because m_buffer is overwritten by the next bytes.
        auto *copy = new uint8_t[size_t(m_fill)];
        std::memcpy(copy, m_buffer.constData(), size_t(m_fill));
        // The sample count covers all channels together: 8000 bytes of 16-bit audio are 4000
        // samples, whether mono or stereo.
        auto *chunk = new AudioSampleQtAudioInput(format, m_fill / bytesPerSample, copy, m_fill);
        chunk->setSampleCount(m_fill / bytesPerSample);
        chunk->setChannelCount(m_format.channelCount());
        chunk->setSampleRate(m_format.sampleRate());
        chunk->updateBitRate();
        if (m_handler)
            m_handler->onAudioSample(chunk); // the handler owns it now
        else
            delete chunk;
    }
    // Reset even when no chunk was made; otherwise append would find no room left and loop without
    // end.
    m_fill = 0;
}

void QtAudioInputModuleRecorder::handleStateChanged(QAudio::State state)
{
    if (state == QAudio::ActiveState) {
        TkCore::logDebug("[AudioInput::QtRecorder] Start recording");
    } else if (state == QAudio::StoppedState) {
        // Reached when the source stops by itself, since stop() disconnects this slot before
        // stopping it.
        if (m_input && m_input->error() != QAudio::NoError)
            TkCore::logError("[AudioInput::QtRecorder] Error during audio recording");
        else
            TkCore::logDebug("[AudioInput::QtRecorder] End recording");
    }
}

void QtAudioInputModuleRecorder::stop()
{
    if (m_poll)
        m_poll->stop();
    if (m_input) {
        // Disconnecting first keeps the source's final state change and late readyRead signals
        // from calling back into a recorder being torn down.
        disconnect(m_input, nullptr, this, nullptr);
        if (m_device)
            disconnect(m_device, nullptr, this, nullptr);
        m_input->stop();
        delete m_input;
        m_input = nullptr;
    }
    // Deleting the source destroyed this device too, so the pointer must not survive it.
    m_device = nullptr;
    swr_free(&m_converter);
    m_buffer.clear();
    // A partly filled chunk is dropped, not delivered.
    m_fill = 0;
}

QtAudioInputModuleContext::~QtAudioInputModuleContext()
{
    // Deleting the recorder stops a capture still running, through its destructor; a null recorder
    // is fine.
    delete recorder;
}

QtAudioInputModule::QtAudioInputModule(TkThreading::IModuleThreading *threading)
    : IAudioInputModule("qt-audioinput", threading)
{
}

QtAudioInputModule::~QtAudioInputModule() = default;

bool QtAudioInputModule::onInitialize()
{
    IAudioInputModule::onInitialize();
    // Qt 6 devices capture linear PCM only (asking the device would start the audio engine).
    TkCore::logDebug("[AudioInput::Qt] %s", "audio/pcm");
    return true;
}

void QtAudioInputModule::onDispose()
{
    IAudioInputModule::onDispose();
    TkCore::logInfo("[AudioInput::qt-audioinput] Module disposed");
}

IAudioInputModuleContext *QtAudioInputModule::createContext()
{
    return new QtAudioInputModuleContext(this);
}

bool QtAudioInputModule::start(IAudioInputModuleContext *context, const TkAudio::AudioParameters *parameters)
{
    // The cast is unchecked, so the context must come from this module's createContext.
    auto *c = static_cast<QtAudioInputModuleContext *>(context);
    if (!c)
        return false;
    // Guards started and recorder together, so two threads cannot both create a recorder.
    QMutexLocker locker(&c->mutex);
    if (c->started)
        return false;
    // The recorder lives in the calling thread, which is why its slots and chunks arrive there.
    c->recorder = new QtAudioInputModuleRecorder(c->handler());
    c->started = true;
    return c->recorder->start(parameters, c->useDeviceFormat);
}

bool QtAudioInputModule::stop(IAudioInputModuleContext *context)
{
    auto *c = static_cast<QtAudioInputModuleContext *>(context);
    if (!c)
        return false;
    QMutexLocker locker(&c->mutex);
    if (!c->started)
        return false;
    // The recorder's destructor would stop it as well; that second call finds nothing left to
    // release.
    c->recorder->stop();
    delete c->recorder;
    c->recorder = nullptr;
    c->started = false;
    return true;
}
