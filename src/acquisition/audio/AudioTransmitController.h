#pragma once
// Talk-back: the operator's microphone, captured in the audio input thread,
// encoded in the device's first audio format and posted to the device over
// its HTTP audio request by a remote thread bound to the chosen stream. The
// view that asked is told, per chunk, whether it went out.

#include "media/modules/IAudioModules.h"
#include "model/NamedStreamDevice.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <deque>
#include <vector>

class FrameBuffer;
class ICodecModuleContext;

namespace TkDevice
{
class Device;
class DeviceContext;
} // namespace TkDevice

// The talk-back results, implemented by the view controllers; called in the GUI thread.
class IAudioOutputHandler
{
public:
    virtual ~IAudioOutputHandler();
    virtual void audioOutputTransmissionOk() = 0;
    virtual void audioOutputTransmissionWithError() = 0;
};

// Captures in its own thread through an audio input context (events 1603-1605).
class AudioInputThread : public QThread
{
    Q_OBJECT

public:
    AudioInputThread();
    ~AudioInputThread() override;
    // Read without the capture's lock, which a microphone that takes its time
    // to open holds: the GUI thread asks.
    bool isStarted() const { return m_started.load(); }
    // Called once the thread has ended: takes the capture's lock as its end
    // left it, so that its last use of the input module is ordered before what
    // the caller does next (the module's disposal), for the thread checker too.
    void settleAfterEnd();

Q_SIGNALS:
    // The capture could not start (no input module, or the device refused).
    void inputFailed();

protected:
    void customEvent(QEvent *event) override;
    void run() override;

private:
    // One request to the capture, copied out of its event.
    struct Command {
        int type = 0;
        IAudioInputModuleHandler *handler = nullptr;
        QSharedPointer<TkAudio::AudioParameters> parameters;
    };
    void execute(const Command &command);
    void deleteContext();

    IAudioInputModuleContext *m_context = nullptr;
    std::atomic<bool> m_started{false};
    QMutex m_mutex;
    // This thread only: requests waiting while one runs. Closing a capture
    // device may run a nested event loop, which hands the next request in
    // before the current one is done.
    std::deque<Command> m_commands;
    bool m_executing = false;
};

// Encoding and sending of one talk-back.
class AudioTransmission
{
public:
    AudioTransmission() = default;
    AudioTransmission(const AudioTransmission &) = delete;
    AudioTransmission &operator=(const AudioTransmission &) = delete;
    virtual ~AudioTransmission();

    // Consumes sample in every case; *out gets the encoded buffer (or none).
    bool prepareAudioSample(TkDevice::Device *device, TkDevice::DeviceContext *context, TkAudio::AudioSample *sample,
                            FrameBuffer **out);
    bool transmit(TkDevice::Device *device, TkDevice::DeviceContext *context, FrameBuffer *buffer);
    void releaseOutput();

protected:
    ICodecModuleContext *m_encoder = nullptr;
    IAudioOutputModuleContext *m_output = nullptr;
};

class RemoteAudioOutputThread : public QThread, public AudioTransmission
{
    Q_OBJECT

public:
    RemoteAudioOutputThread();
    ~RemoteAudioOutputThread() override;
    // False when the stream's device does not accept audio.
    bool setStream(const QSharedPointer<NamedStreamDevice> &stream);
    // Any thread: from now on no chunk is sent and no transfer starts; one
    // being handed to the transfer is done when this returns.
    void retire();

Q_SIGNALS:
    void notifyEnd();
    void notifyAudioOutputOk();
    void notifyAudioOutputWithError();

protected:
    void customEvent(QEvent *event) override;
    void run() override;

private:
    void sendSample(TkAudio::AudioSample *sample);

    QSharedPointer<NamedStreamDevice> m_stream;
    bool m_audioOutputAvailable = false;
    // Once retired no chunk is sent: the talk-back was stopped or replaced.
    // Taken around each hand-over to the transfer, so that retire() waits for one in progress.
    QMutex m_sendMutex;
    bool m_retired = false;
};

class QAudioTransmitController : public QObject, public IAudioInputModuleHandler
{
    Q_OBJECT

public:
    // The capture request of talk-back: signed 16-bit, 8000 Hz, one channel.
    static constexpr int32_t CaptureSampleRate = 8000;
    // Bound of the wait for the capture thread when the controller is disposed.
    static constexpr int ThreadEndWaitMs = 5000;

    QAudioTransmitController();
    ~QAudioTransmitController() override;

    static QAudioTransmitController *instance();
    static void setInstance(QAudioTransmitController *controller);

    void startInputThread();
    // GUI thread.
    void start(IAudioOutputHandler *handler, const QSharedPointer<NamedStreamDevice> &stream);
    void stop();
    void dispose();

    // Audio input thread.
    bool onAudioSample(TkAudio::AudioSample *sample) override;

    AudioInputThread *inputThread() const { return m_inputThread; }
    // Remote threads still alive (the current one and those ending).
    int remoteThreadCount();

public Q_SLOTS:
    void disposeRemoteAudioOutputThread();
    void dispatchAudioOutputOk();
    void dispatchAudioOutputWithError();

private:
    // Under remoteMutex: tells the current remote thread to end and detaches it.
    void retireRemoteThreadLocked();
    IAudioOutputHandler *liveHandler() const;
    void dispatch(bool ok);
    // Under remoteMutex: a remote thread told to end (its results are not the current talk-back's).
    bool isRetired(const QObject *from) const;
    void finishThread(RemoteAudioOutputThread *thread);

    AudioInputThread *m_inputThread = nullptr;
    RemoteAudioOutputThread *m_remoteThread = nullptr;
    // Remote threads told to end, deleted once they say so.
    std::vector<RemoteAudioOutputThread *> m_retiring;
    // Under m_remoteMutex, with the remote thread: a chunk checks it and
    // starts a remote thread in one step, so none starts after stop().
    bool m_stopped = true;
    QMutex m_remoteMutex;
    IAudioOutputHandler *m_handler = nullptr;
    // The handler's object when it is one: a view that went away is not called.
    QPointer<QObject> m_handlerObject;
    bool m_handlerGuarded = false;
    QSharedPointer<NamedStreamDevice> m_stream;
};
