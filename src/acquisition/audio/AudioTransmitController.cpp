/*
 * Captures talk-back audio in one input thread and encodes and sends it in a separate remote
 * thread. start() queues requests for the input thread, whose context gets the controller as its
 * handler; the first chunk reaching onAudioSample() creates the remote thread, and later ones are
 * posted to it. Results return as signals and reach the current handler through dispatch().
 * Stopping retires the remote thread, which reports its end and is then joined and deleted by the
 * controller. m_remoteMutex guards the stop flag and the remote threads, while m_sendMutex orders
 * a stop against a transfer.
 */
#include "acquisition/audio/AudioTransmitController.h"
#include "acquisition/ThreadKeeper.h"

#include "acquisition/audio/AudioEvents.h"
#include "devices/model/Device.h"
#include "media/modules/ModulesController.h"
#include "media/types/AudioSample.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "model/NamedDevice.h"
#include "support/QEventHandOver.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

IAudioOutputHandler::~IAudioOutputHandler() = default;

// ---- input thread ----

AudioInputThread::AudioInputThread() : QThread(nullptr)
{
    // Makes the requests arrive in this thread's own loop, so the capture device is opened and
    // closed in the same thread.
    moveToThread(this);
}

AudioInputThread::~AudioInputThread()
{
    // Taken as run() left it: its end is then ordered before this, for the
    // thread checker as well.
    QMutexLocker locker(&m_mutex);
    deleteContext();
}

// Taking and releasing the mutex is the whole effect: the caller gets past it only once the last
// block of run() has let go. Call it after a successful wait().
void AudioInputThread::settleAfterEnd()
{
    QMutexLocker locker(&m_mutex);
}

void AudioInputThread::deleteContext()
{
    // stop() is called only for a context that was asked to start; one that was merely initialized
    // is just deleted.
    if (m_context && m_started)
        m_context->stop();
    m_started = false;
    delete m_context;
    m_context = nullptr;
}

void AudioInputThread::run()
{
    exec();
    // The capture device belongs to this thread. Requests its closing lets in
    // are dropped: the thread is ending.
    m_executing = true;
    QMutexLocker locker(&m_mutex);
    deleteContext();
    m_commands.clear();
}

void AudioInputThread::customEvent(QEvent *event)
{
    takeHandedOverEvent(event);
    Command command;
    command.type = event->type();
    if (command.type == AudioEventType::InputInit)
        command.handler = static_cast<QAudioInputInitEvent *>(event)->handler();
    else if (command.type == AudioEventType::InputStart)
        command.parameters = static_cast<QAudioInputStartEvent *>(event)->parameters();
    else if (command.type != AudioEventType::InputStop)
        return;
    // Requests are queued instead of run directly because execute() holds m_mutex: a nested
    // request run at once would ask for that mutex again in the same thread. If an init arrives
    // while a stop is closing the device, the stop finishes first and the loop then takes the
    // init.
    m_commands.push_back(command);
    // Called again from inside a request (a capture device closing runs a
    // nested event loop): the running loop below takes it in its turn.
    if (m_executing)
        return;
    m_executing = true;
    while (!m_commands.empty()) {
        // Copied and removed before it runs, since a nested call may append to the queue
        // meanwhile.
        const Command next = m_commands.front();
        m_commands.pop_front();
        execute(next);
    }
    m_executing = false;
}

void AudioInputThread::execute(const Command &command)
{
    bool failed = false;
    {
        QMutexLocker locker(&m_mutex);
        if (command.type == AudioEventType::InputInit) {
            // An init replaces whatever context exists, so the start that follows it begins with a
            // fresh one.
            deleteContext();
            m_context = ModulesController::instance()->createAudioInputContext();
            if (!m_context) {
                TkCore::logDebug("[AudioInputThread] Failed to initialize input thread.");
                failed = true;
            } else {
                m_context->setHandler(command.handler);
            }
        } else if (command.type == AudioEventType::InputStart) {
            // A start without a context is ignored and not counted as a failure: the init that
            // failed has already reported it, so the pair gives one error and not two.
            if (m_context && !m_started) {
                failed = !m_context->start(command.parameters.data());
                // Set even when start() failed, so that closing still calls stop() and a repeated
                // start does nothing until the next init.
                m_started = true;
            }
        } else if (command.type == AudioEventType::InputStop) {
            deleteContext();
        }
    }
    // Emitted after the mutex is released, so that no receiver runs while it is held.
    if (failed)
        emit inputFailed();
}

// ---- transmission ----

AudioTransmission::~AudioTransmission()
{
    releaseOutput();
    delete m_encoder;
}

// Takes ownership of sample on every path. True with a null *out means that the encoder accepted
// the samples but has no finished buffer yet; a buffer in *out belongs to the caller.
bool AudioTransmission::prepareAudioSample(TkDevice::Device *device, TkDevice::DeviceContext *context,
                                           TkAudio::AudioSample *sample, FrameBuffer **out)
{
    std::unique_ptr<TkAudio::AudioSample> owned(sample);
    if (!context || !device || !out || !sample) {
        TkCore::logDebug("[AudioTransmission] Failed to prepare audio sample because of some invalid parameters.");
        return false;
    }
    *out = nullptr;
    std::unique_ptr<TkCore::Vector<int>> formats(device->audioDecoderFormats(context));
    if (!formats || formats->size() == 0) {
        TkCore::logDebug("[AudioTransmission] Failed retrieve supported audio formats from device.");
        return false;
    }
    // The first format the device lists is the one used.
    DataType type;
    type.setAudio(uint32_t(formats->at(0)));
    if (!m_encoder) {
        m_encoder = ModulesController::instance()->createCodecContext(type, CodecFlags::Encode, CodecLookupOptions());
        if (!m_encoder) {
            const TkCore::String name = type.displayName();
            TkCore::logDebug("[AudioTransmission] Failed get codec module to encode %s.",
                             name.isNull() ? "?" : name.c_str());
            return false;
        }
    }
    FrameDecoded frame(type);
    // From here the frame holds the samples, and the local owner is empty.
    frame.setAudioSample(owned.release());
    ICodecModuleEncodeParams params;
    params.threadCount = 1;
    if (!m_encoder->encode(&frame, &params)) {
        TkCore::logDebug("[AudioTransmission] Unable to encode audio");
        return false;
    }
    FrameBufferList buffers;
    if (!m_encoder->flushEncoder(&buffers)) {
        TkCore::logDebug("[AudioTransmission] Unable to receive audio");
        for (FrameBuffer *buffer : buffers)
            delete buffer;
        return false;
    }
    // Only the last buffer is returned: of three, the first two are deleted with a warning each,
    // and an empty list leaves null.
    FrameBuffer *last = nullptr;
    for (FrameBuffer *buffer : buffers) {
        if (last) {
            TkCore::logWarning("[AudioTransmission] Too much encoded frame in the list (not supported)");
            delete last;
        }
        last = buffer;
    }
    *out = last;
    return true;
}

// Opens the transfer with the first buffer and keeps it for the following ones; if opening fails,
// the next buffer tries again. The buffer stays the caller's, whether it was sent or not.
bool AudioTransmission::transmit(TkDevice::Device *device, TkDevice::DeviceContext *context, FrameBuffer *buffer)
{
    if (!m_output && context && device && buffer) {
        auto *params = new IAudioOutputModuleParams(device->sendAudioOutput(context, int(buffer->dataType().code())));
        m_output = ModulesController::instance()->createAudioOutputContext(AudioOutputKind::SendToDevice, params);
        if (!m_output)
            delete params; // no context took them
    }
    return m_output && buffer && m_output->sendBuffer(buffer);
}

void AudioTransmission::releaseOutput()
{
    if (!m_output)
        return;
    m_output->stop();
    delete m_output;
    m_output = nullptr;
}

// ---- remote thread ----

RemoteAudioOutputThread::RemoteAudioOutputThread() : QThread(nullptr)
{
    moveToThread(this);
}

RemoteAudioOutputThread::~RemoteAudioOutputThread() = default;

// Must run before the thread starts: it writes, without a lock, the fields that sendSample() later
// reads in that thread.
bool RemoteAudioOutputThread::setStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    m_stream = stream;
    m_audioOutputAvailable = stream && stream->getNamedDevice() && stream->getNamedDevice()->hasAudioOutput();
    return m_audioOutputAvailable;
}

void RemoteAudioOutputThread::retire()
{
    // The mutex is held during a transfer, so this waits for one in progress, and once it returns
    // no further one starts.
    QMutexLocker locker(&m_sendMutex);
    m_retired = true;
}

void RemoteAudioOutputThread::run()
{
    exec();
    // The transfer belongs to this thread: it ends here at the latest.
    releaseOutput();
}

void RemoteAudioOutputThread::sendSample(TkAudio::AudioSample *sample)
{
    {
        // Chunks still queued when the thread is retired are dropped here, before any encoding is
        // spent on them.
        QMutexLocker locker(&m_sendMutex);
        if (m_retired) {
            delete sample;
            return;
        }
    }
    if (!m_audioOutputAvailable) {
        delete sample;
        emit notifyAudioOutputWithError();
        return;
    }
    // The stream and its named device are not checked again: m_audioOutputAvailable is true only
    // if setStream() found both.
    const QSharedPointer<TkDevice::Device> device = m_stream->getNamedDevice()->getDevice();
    const QSharedPointer<TkDevice::DeviceContext> context = m_stream->getDeviceContext();
    FrameBuffer *encoded = nullptr;
    if (!prepareAudioSample(device.data(), context.data(), sample, &encoded)) {
        emit notifyAudioOutputWithError();
        return;
    }
    // The encoder is still collecting samples, which counts as success.
    if (!encoded) {
        emit notifyAudioOutputOk();
        return;
    }
    bool sent;
    {
        // Encoding takes its time: a stop that came meanwhile is seen here,
        // before any transfer to the device starts.
        QMutexLocker locker(&m_sendMutex);
        if (m_retired) {
            delete encoded;
            return;
        }
        // Sent with the mutex held, so that retire() cannot return between the check above and the
        // transfer.
        sent = transmit(device.data(), context.data(), encoded);
    }
    delete encoded;
    if (sent)
        emit notifyAudioOutputOk();
    else
        emit notifyAudioOutputWithError();
}

void RemoteAudioOutputThread::customEvent(QEvent *event)
{
    takeHandedOverEvent(event);
    if (event->type() == QEvent::Type(AudioEventType::Sample)) {
        // The chunk leaves the event here, and sendSample() frees it or passes it on for encoding.
        sendSample(static_cast<QAudioSampleEvent *>(event)->takeSample());
    } else if (event->type() == QEvent::Type(AudioEventType::End)) {
        retire();
        releaseOutput();
        // Comes last because the controller answers it by ending and deleting this thread.
        emit notifyEnd();
    }
}

// ---- controller ----

namespace
{
QAudioTransmitController *g_transmitController = nullptr;
} // namespace

QAudioTransmitController::QAudioTransmitController() : QObject(nullptr) {}

QAudioTransmitController::~QAudioTransmitController()
{
    dispose();
    delete m_inputThread;
}

QAudioTransmitController *QAudioTransmitController::instance()
{
    return g_transmitController;
}

// Only the pointer is kept: a controller set before is not deleted, and null clears the instance.
void QAudioTransmitController::setInstance(QAudioTransmitController *controller)
{
    g_transmitController = controller;
}

void QAudioTransmitController::startInputThread()
{
    // Repeated calls keep the existing thread.
    if (m_inputThread)
        return;
    m_inputThread = new AudioInputThread();
    connect(m_inputThread, &AudioInputThread::inputFailed, this,
            &QAudioTransmitController::dispatchAudioOutputWithError);
    m_inputThread->start(QThread::InheritPriority);
}

// The caller must hold m_remoteMutex. Inside it retire() takes m_sendMutex, so code holding
// m_sendMutex must not ask for m_remoteMutex, or the two could block each other. The thread is
// only listed here; it is joined and deleted once it reports its end.
void QAudioTransmitController::retireRemoteThreadLocked()
{
    if (!m_remoteThread)
        return;
    // Detached here, so that no chunk of the next talk-back reaches it, and
    // retired at once: the chunks queued before the end are not sent.
    m_remoteThread->retire();
    postHandedOverEvent(m_remoteThread, new QAudioEndEvent());
    m_retiring.push_back(m_remoteThread);
    m_remoteThread = nullptr;
}

void QAudioTransmitController::start(IAudioOutputHandler *handler, const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!m_inputThread) {
        // Nothing can capture: the view is told, as for a microphone that cannot start.
        TkCore::logDebug("[AudioTransmitController] No input thread, talk-back cannot start.");
        {
            QMutexLocker locker(&m_remoteMutex);
            m_handler = handler;
            m_handlerObject = dynamic_cast<QObject *>(handler);
            // Tells a handler that is no QObject, and so cannot be watched, from one that was a
            // QObject and has since been destroyed; m_handlerObject is null in both cases.
            m_handlerGuarded = m_handlerObject != nullptr;
        }
        // Queued, so that the handler is not called back from inside its own call of start().
        QMetaObject::invokeMethod(this, "dispatchAudioOutputWithError", Qt::QueuedConnection);
        return;
    }
    // Another stream, or a capture already running, ends the old talk-back first. The input thread
    // then finds stop, init and start in this order, and chunks arriving meanwhile are deleted
    // because m_stopped is set.
    if (stream != m_stream || m_inputThread->isStarted()) {
        postHandedOverEvent(m_inputThread, new QAudioInputStopEvent());
        QMutexLocker locker(&m_remoteMutex);
        m_stopped = true;
        retireRemoteThreadLocked();
    }
    {
        QMutexLocker locker(&m_remoteMutex);
        m_handler = handler;
        m_handlerObject = dynamic_cast<QObject *>(handler);
        m_handlerGuarded = m_handlerObject != nullptr;
        m_stream = stream;
    }
    postHandedOverEvent(m_inputThread, new QAudioInputInitEvent(this));
    postHandedOverEvent(m_inputThread, new QAudioInputStartEvent(QSharedPointer<TkAudio::AudioParameters>::create(
                                           TkAudio::SampleFormatS16, 0, CaptureSampleRate, 1)));
    // Cleared last, when the handler and stream are in place, so the first chunk accepted after a
    // stop creates its remote thread for the new stream.
    QMutexLocker locker(&m_remoteMutex);
    m_stopped = false;
}

void QAudioTransmitController::stop()
{
    if (m_inputThread)
        postHandedOverEvent(m_inputThread, new QAudioInputStopEvent());
    // One step with the chunks' check: once this returns no chunk starts a
    // remote thread, and the retired one starts no transfer.
    QMutexLocker locker(&m_remoteMutex);
    m_stopped = true;
    retireRemoteThreadLocked();
}

bool QAudioTransmitController::onAudioSample(TkAudio::AudioSample *sample)
{
    // Takes ownership of sample on every path. The mutex is held to the end, so the remote thread
    // cannot be retired and deleted between the check and the post.
    QMutexLocker locker(&m_remoteMutex);
    if (m_stopped) {
        delete sample;
        return true;
    }
    if (m_remoteThread) {
        postHandedOverEvent(m_remoteThread, new QAudioSampleEvent(sample));
        return true;
    }
    auto *thread = new RemoteAudioOutputThread();
    connect(thread, &RemoteAudioOutputThread::notifyEnd, this,
            &QAudioTransmitController::disposeRemoteAudioOutputThread);
    connect(thread, &RemoteAudioOutputThread::notifyAudioOutputOk, this,
            &QAudioTransmitController::dispatchAudioOutputOk);
    connect(thread, &RemoteAudioOutputThread::notifyAudioOutputWithError, this,
            &QAudioTransmitController::dispatchAudioOutputWithError);
    // The stream is set before the thread runs. On failure m_remoteThread stays null, so the next
    // chunk tries again and reports again.
    if (!thread->setStream(m_stream)) {
        TkCore::logDebug("[AudioTransmitController] Failed to initialize output thread.");
        delete thread;
        delete sample;
        // Queued because dispatch() takes m_remoteMutex, which is held here, and because the
        // handler is to be called in the controller's thread.
        QMetaObject::invokeMethod(this, "dispatchAudioOutputWithError", Qt::QueuedConnection);
        return false;
    }
    m_remoteThread = thread;
    thread->start(QThread::InheritPriority);
    postHandedOverEvent(thread, new QAudioSampleEvent(sample));
    return true;
}

void QAudioTransmitController::finishThread(RemoteAudioOutputThread *thread)
{
    // A QThread must not be destroyed while it runs, so the loop is told to end and is waited for
    // before the delete. Callers take the thread out of the lists first and do not hold
    // m_remoteMutex during the wait.
    thread->quit();
    thread->wait();
    delete thread;
}

void QAudioTransmitController::disposeRemoteAudioOutputThread()
{
    // Compared, never dereferenced: the sender may be gone already.
    const QObject *ended = sender();
    // Whoever removes a thread from the list under the mutex is the one to delete it. An end
    // signal that arrives after dispose() took the thread finds no entry and does nothing.
    RemoteAudioOutputThread *finished = nullptr;
    {
        QMutexLocker locker(&m_remoteMutex);
        auto it = std::find_if(m_retiring.begin(), m_retiring.end(),
                               [ended](RemoteAudioOutputThread *t) { return static_cast<QObject *>(t) == ended; });
        if (it != m_retiring.end()) {
            finished = *it;
            m_retiring.erase(it);
        } else if (ended && ended == static_cast<QObject *>(m_remoteThread)) {
            finished = m_remoteThread;
            m_remoteThread = nullptr;
        }
    }
    if (finished)
        finishThread(finished);
}

// Reads m_retiring, so the caller must hold m_remoteMutex. A null sender, as with a queued direct
// call, matches no entry and counts as current.
bool QAudioTransmitController::isRetired(const QObject *from) const
{
    return std::any_of(m_retiring.begin(), m_retiring.end(),
                       [from](RemoteAudioOutputThread *t) { return static_cast<QObject *>(t) == from; });
}

// A handler that is a QObject is dropped once it is destroyed; any other must stay alive for as
// long as it is set.
IAudioOutputHandler *QAudioTransmitController::liveHandler() const
{
    if (m_handlerGuarded && m_handlerObject.isNull())
        return nullptr;
    return m_handler;
}

void QAudioTransmitController::dispatch(bool ok)
{
    // Results of a talk-back already replaced are not the current view's.
    const QObject *from = sender();
    IAudioOutputHandler *handler = nullptr;
    {
        QMutexLocker locker(&m_remoteMutex);
        if (isRetired(from))
            return;
        handler = liveHandler();
    }
    // Called with the mutex released, so that the handler may itself call start() or stop(), which
    // both take it.
    if (!handler)
        return;
    if (ok)
        handler->audioOutputTransmissionOk();
    else
        handler->audioOutputTransmissionWithError();
}

void QAudioTransmitController::dispatchAudioOutputOk()
{
    dispatch(true);
}

void QAudioTransmitController::dispatchAudioOutputWithError()
{
    dispatch(false);
}

int QAudioTransmitController::remoteThreadCount()
{
    QMutexLocker locker(&m_remoteMutex);
    // With two threads still ending and one in use this gives 3.
    return int(m_retiring.size()) + (m_remoteThread ? 1 : 0);
}

void QAudioTransmitController::dispose()
{
    // The input thread ends first, so that normally no new chunk can create a remote thread while
    // the others are being collected below.
    if (m_inputThread) {
        m_inputThread->quit();
        // A capture device that does not let go must not hang the program's
        // end: the thread is kept until it ends, as every bounded wait does.
        if (!m_inputThread->wait(ThreadEndWaitMs)) {
            qWarning("[AudioTransmitController] Input thread did not end within %d ms, kept until it ends",
                     ThreadEndWaitMs);
            AudioInputThread *thread = m_inputThread;
            ThreadKeeper::keepUntilFinished(thread, [thread] { delete thread; });
            // Forgotten here, since the destructor would otherwise delete a thread that still runs
            // and now belongs to the keeper.
            m_inputThread = nullptr;
        } else {
            m_inputThread->settleAfterEnd();
        }
    }
    std::vector<RemoteAudioOutputThread *> threads;
    {
        QMutexLocker locker(&m_remoteMutex);
        // The threads are taken out under the mutex but waited for without it, so a slow transfer
        // does not block other users of the mutex.
        threads.swap(m_retiring);
        if (m_remoteThread)
            threads.push_back(m_remoteThread);
        m_remoteThread = nullptr;
    }
    for (RemoteAudioOutputThread *thread : threads)
        finishThread(thread);
}
