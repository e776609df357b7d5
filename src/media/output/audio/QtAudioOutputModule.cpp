#include "media/output/audio/QtAudioOutputModule.h"

#include "media/types/AudioSample.h"
#include "support/QBufferStream.h"
#include "toolkit/core/Log.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

QtAudioOutputModuleRenderer::QtAudioOutputModuleRenderer() : QObject(nullptr), m_ownerThread(QThread::currentThread())
{
}

QtAudioOutputModuleRenderer::~QtAudioOutputModuleRenderer()
{
    dispose();
}

bool QtAudioOutputModuleRenderer::open(const QAudioFormat &format)
{
    m_format = format;
    return prepare();
}

bool QtAudioOutputModuleRenderer::prepare()
{
    if (!m_output) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // A refused format creates no output, so the next sample tries again
        // (a device may come back, or the next stream may have another format).
        if (!m_format.isValid() || device.isNull() || !device.isFormatSupported(m_format)) {
            if (!m_refusalLogged)
                TkCore::logWarning("[AudioOutput::Qt] Raw audio format not supported by backend, cannot play audio.");
            m_refusalLogged = true;
            m_started = false;
            return false;
        }
        TkCore::logDebug("[AudioOutput::Qt] Creating audio output renderer");
        m_output = new QAudioSink(device, m_format, this);
        connect(m_output, &QAudioSink::stateChanged, this, &QtAudioOutputModuleRenderer::audioStateChanged);
        if (!m_feedTimer) {
            m_feedTimer = new QTimer(this);
            m_feedTimer->setInterval(QtAudioOutputTiming::FeedIntervalMs);
            connect(m_feedTimer, &QTimer::timeout, this, &QtAudioOutputModuleRenderer::feed);
        }
        TkCore::logDebug("[AudioOutput::Qt] %s", device.description().toUtf8().constData());
        m_started = false;
    }
    if (!m_buffer) {
        m_buffer = new QBufferStream();
        // Unbuffered: emptying the stream must not leave bytes in QIODevice's own buffer.
        return m_buffer->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    return true;
}

bool QtAudioOutputModuleRenderer::write(const char *bytes, qint64 length)
{
    if (!m_output && !prepare())
        return false;
    if (!m_buffer)
        return false;
    if (length > 0)
        m_buffer->write(bytes, length);
    if (!m_started && m_output) {
        m_output->setBufferSize(m_bufferSize);
        m_device = m_output->start();
        m_started = true;
        m_fedBytes = 0;
        m_feedTimer->start();
    }
    feed();
    return true;
}

void QtAudioOutputModuleRenderer::audioStateChanged(QAudio::State state)
{
    switch (state) {
    case QAudio::StoppedState:
        if (m_output && m_output->error() != QAudio::NoError)
            TkCore::logDebug("[AudioOutput::Qt] Stopped due to an error: %d", int(m_output->error()));
        else
            TkCore::logDebug("[AudioOutput::Qt] Audio state in stopped mode: %d", int(state));
        break;
    case QAudio::IdleState:
        // The device also passes through idle before its first bytes, and
        // between two feeds when its buffer is small: only an empty queue
        // after audio went out means the stream ran dry.
        if (m_buffer && m_buffer->bytesAvailable() == 0 && m_fedBytes > 0)
            becomeIdle();
        break;
    default:
        TkCore::logDebug("[AudioOutput::Qt] Audio state changed: %d", int(state));
        break;
    }
}

void QtAudioOutputModuleRenderer::becomeIdle()
{
    // Dry: stop, so that the next write starts again with a full device buffer.
    if (!m_started)
        return;
    TkCore::logDebug("[AudioOutput::Qt] Back in idle state: %d", int(QAudio::IdleState));
    m_started = false;
    m_tailFree = -1;
    if (m_feedTimer)
        m_feedTimer->stop();
    m_device = nullptr;
    if (m_output)
        m_output->stop();
    if (m_buffer)
        m_buffer->clear();
}

void QtAudioOutputModuleRenderer::checkDry()
{
    // The device's idle signal can come while bytes still wait here, and none
    // follows once they are played; and a sound server that fell under its
    // start threshold holds the last bytes without playing or reporting them.
    if (m_fedBytes <= 0)
        return;
    if (m_output->state() == QAudio::IdleState) {
        becomeIdle();
        return;
    }
    const qint64 free = m_output->bytesFree();
    if (free != m_tailFree) {
        m_tailFree = free;
        m_tailStillMs = 0;
        return;
    }
    m_tailStillMs += QtAudioOutputTiming::FeedIntervalMs;
    if (m_tailStillMs >= QtAudioOutputTiming::StalledTailMs) {
        TkCore::logDebug("[AudioOutput::Qt] Device holds its last bytes without playing them");
        becomeIdle();
    }
}

void QtAudioOutputModuleRenderer::feed()
{
    if (!m_started || !m_output || !m_device || !m_buffer)
        return;
    if (m_buffer->bytesAvailable() == 0) {
        checkDry();
        return;
    }
    m_tailFree = -1;
    const qint64 room = std::min<qint64>(m_output->bytesFree(), m_buffer->bytesAvailable());
    if (room <= 0)
        return;
    const QByteArray bytes = m_buffer->read(room);
    const qint64 written = m_device->write(bytes);
    if (written > 0)
        m_fedBytes += written;
}

void QtAudioOutputModuleRenderer::dispose()
{
    if (!m_output && !m_buffer)
        return;
    TkCore::logDebug("[AudioOutput::Qt] Dispose audio output renderer");
    if (m_feedTimer)
        m_feedTimer->stop();
    m_device = nullptr;
    if (m_output) {
        disconnect(m_output, nullptr, this, nullptr);
        m_output->stop();
        delete m_output;
        m_output = nullptr;
    }
    delete m_buffer;
    m_buffer = nullptr;
    m_started = false;
}

QtAudioOutputModuleContext::~QtAudioOutputModuleContext()
{
    delete renderer;
}

QtAudioOutputModule::QtAudioOutputModule(TkThreading::IModuleThreading *threading)
    : IAudioOutputModule("qt-audiooutput", threading)
{
}

QtAudioOutputModule::~QtAudioOutputModule() = default;

bool QtAudioOutputModule::onInitialize()
{
    IAudioOutputModule::onInitialize();
    // Qt 6 devices take linear PCM only; asking the device here would start
    // the audio engine in every program that registers the modules.
    TkCore::logDebug("[AudioOutput::Qt] Codecs available : %s", "audio/pcm");
    return true;
}

void QtAudioOutputModule::onDispose()
{
    IAudioOutputModule::onDispose();
    TkCore::logInfo("[AudioInput::qt-audiooutput] Module disposed");
}

IAudioOutputModuleContext *QtAudioOutputModule::createContext(IAudioOutputModuleParams *params)
{
    return new QtAudioOutputModuleContext(this, params);
}

QAudioFormat QtAudioOutputModule::formatOf(const TkAudio::AudioSample *sample)
{
    QAudioFormat format;
    format.setChannelCount(sample->channelCount());
    format.setSampleRate(sample->sampleRate());
    switch (sample->format()) {
    case TkAudio::SampleFormatU8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case TkAudio::SampleFormatS16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case TkAudio::SampleFormatS32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case TkAudio::SampleFormatFloat:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    default:
        // Planar and double samples are not played as they stand: the volume
        // filter hands packed s16 or float.
        break;
    }
    return format;
}

int32_t QtAudioOutputModule::bufferSizeFor(const TkAudio::AudioSample *sample, int32_t bufferingTime)
{
    if (bufferingTime >= 1) {
        // Bytes of one second of every channel.
        const double perSecond = std::round(sample->bitsPerSample() * double(sample->sampleRate()) * 0.125) *
                                 (sample->channelCount() > 0 ? sample->channelCount() : 1);
        const double bytes = std::floor(perSecond * bufferingTime / 1000.0);
        return bytes < INT32_MAX ? int32_t(bytes) : INT32_MAX;
    }
    const int64_t twice = 2 * int64_t(sample->packedByteSize());
    return twice < INT32_MAX ? int32_t(twice) : INT32_MAX;
}

bool QtAudioOutputModule::playSample(IAudioOutputModuleContext *context, TkAudio::AudioSample *sample)
{
    auto *c = static_cast<QtAudioOutputModuleContext *>(context);
    if (!c || !sample || !sample->data())
        return false;
    const QAudioFormat format = formatOf(sample);
    // Another format (another stream, or a decoder that changed its mind)
    // needs another device: its bytes would play as noise in the old one.
    if (c->renderer && c->renderer->format() != format) {
        delete c->renderer;
        c->renderer = nullptr;
    }
    if (!c->renderer) {
        c->renderer = new QtAudioOutputModuleRenderer();
        const int32_t size = bufferSizeFor(sample, c->bufferingTime());
        TkCore::logDebug("[AudioOutput::Qt] Using a buffer size of %lu bytes (buffering time: %d ms)",
                         static_cast<unsigned long>(size), c->bufferingTime());
        c->renderer->setBufferSize(size);
        if (!c->renderer->open(format))
            return false;
    }
    const int32_t bytes = sample->packedByteSize();
    if (bytes <= 0)
        return false;
    return c->renderer->write(reinterpret_cast<const char *>(sample->data()), bytes);
}
