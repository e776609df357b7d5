#pragma once
// Sends encoded talk-back audio to a device as the body of one long HTTP
// POST. The first buffer starts a performer thread running the transfer;
// buffers are queued and libcurl's read callback writes them into the body,
// raw or each as a part with its own header and packet number.

#include "media/modules/IAudioModules.h"
#include "toolkit/core/String.h"
#include "toolkit/system/Thread.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

class LibCURLAudioOutputModuleContext;

namespace LibCURLAudioOutputLimits
{
// Buffers waiting to be written (five seconds of half-second chunks).
constexpr size_t MaxQueuedBuffers = 10;
// The body size announced: the talk-back never ends it, a stop does.
constexpr long long DeclaredBodySize = 9999999;
// A device that does not answer the connection in time ends the transfer…
constexpr long ConnectTimeoutMs = 10000;
// …as does one that takes less than LowSpeedBytes a second for LowSpeedSeconds.
constexpr long LowSpeedBytes = 1;
constexpr long LowSpeedSeconds = 30;
} // namespace LibCURLAudioOutputLimits

class CURLPerformerThread : public TkThreading::Thread
{
public:
    CURLPerformerThread(IAudioOutputModuleParams *params, LibCURLAudioOutputModuleContext *context);
    ~CURLPerformerThread() override;
    void run() override;

private:
    void *m_handle = nullptr;
    IAudioOutputModuleParams *m_params;
    LibCURLAudioOutputModuleContext *m_context;
};

class LibCURLAudioOutputModuleContext : public IAudioOutputModuleContext
{
public:
    LibCURLAudioOutputModuleContext(IModule *module, IAudioOutputModuleParams *params,
                                    long idleLimitSeconds = LibCURLAudioOutputLimits::LowSpeedSeconds);
    ~LibCURLAudioOutputModuleContext() override;
    // Ends the transfer and waits for it.
    void stop() override;

    // Performer thread side.
    // Writes up to room bytes of the body into destination; -1 to abort.
    long long readBody(char *destination, size_t room);
    bool isStopRequested();
    void setBoundary(const TkCore::String &boundary);
    void markTransferEnded();

    bool isTransferEnded();
    size_t queuedBuffers();
    long idleLimitSeconds() const { return m_idleLimitSeconds; }

    CURLPerformerThread *performer = nullptr;

private:
    friend class LibCURLAudioOutputModule;
    // Builds the bytes of the next buffer as the body carries them; false to abort.
    bool takeNextBuffer();

    // How long the transfer goes on with nothing to send (the low-speed limit).
    const long m_idleLimitSeconds;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_stopRequested = false;
    bool m_transferEnded = false;
    std::deque<FrameBuffer *> m_queue;
    TkCore::String m_boundary;
    uint32_t m_packetNumber = 1;
    // What the last callback could not take of the current buffer.
    std::string m_pending;
    size_t m_pendingOffset = 0;
};

class LibCURLAudioOutputModule : public IAudioOutputModule
{
public:
    // idleLimitSeconds: how long a transfer waits for audio, and how long a
    // device may take less than LowSpeedBytes a second, before it ends.
    explicit LibCURLAudioOutputModule(TkThreading::IModuleThreading *threading,
                                      long idleLimitSeconds = LibCURLAudioOutputLimits::LowSpeedSeconds);
    ~LibCURLAudioOutputModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) override;
    bool supports(int32_t outputKind) const override { return outputKind == AudioOutputKind::SendToDevice; }
    bool isAvailable() const override { return true; }
    bool playSample(IAudioOutputModuleContext *, TkAudio::AudioSample *) override { return false; }
    bool sendBuffer(IAudioOutputModuleContext *context, FrameBuffer *buffer) override;

private:
    const long m_idleLimitSeconds;
};
