#pragma once
// Access module "foxstream": the replay, live and alarm channels of a
// Foxstream video-analysis server over its own TCP protocol. One connection
// per start: authentication, the requests the URL's path selects, and every
// block the server sends handed to the handler as it comes; the Foxstream
// demultiplexer finds the answers in them and says when one is complete.

#include "media/modules/IAccessModule.h"
#include "toolkit/core/String.h"
#include "toolkit/system/Socket.h"

#include <atomic>
#include <cstdint>

namespace Foxstream
{
constexpr int DefaultPort = 4000;
constexpr int ReadBufferSize = 16384;
// Waits for a replay answer (the socket's own time-out) and for live and alarm data.
constexpr int ReplyTimeoutMs = 5000;
constexpr int StreamTimeoutMs = 10000;
// The flag word bit the handler sets at the end of a complete answer.
constexpr int32_t AnswerComplete = 0x2;
constexpr int32_t EndOfTransfer = 7;

// Values go into the XML messages escaped (& < > " ').
TkCore::String escapeXml(const TkCore::String &value);
TkCore::String authenticationMessage(const TkCore::Url &url);
TkCore::String replayCreateMessage(const TkCore::Url &url);
TkCore::String replayGetMessage(const TkCore::String &session);
TkCore::String replayCloseMessage(const TkCore::String &session);
TkCore::String liveMessage(const TkCore::Url &url);
TkCore::String pingMessage();
// Whether an authentication answer reports an error.
bool isErrorAnswer(const TkCore::String &answer);
// The session number of a replay creation answer; false when it has none.
bool sessionOf(const TkCore::String &answer, TkCore::String *session);
// The leading decimal digits of the "framecount" item, 0 without it.
int32_t frameCountOf(const TkCore::Url &url);
} // namespace Foxstream

class FoxstreamAccessModuleContext : public IAccessModuleContext
{
public:
    FoxstreamAccessModuleContext(IModule *module, int32_t verbosity) : IAccessModuleContext(module, verbosity) {}
    ~FoxstreamAccessModuleContext() override;

    void reset() override { IAccessModuleContext::reset(); }
    bool abortRequested() const { return m_abort.load(); }

    // Time-outs of the waits (tests shorten them).
    void setTimeouts(int replyMs, int streamMs)
    {
        m_replyTimeoutMs = replyMs;
        m_streamTimeoutMs = streamMs;
    }

private:
    friend class FoxstreamAccessModule;

    // Set by abort(); never cleared.
    std::atomic<bool> m_abort{false};
    TkNetwork::TcpSocket m_socket;
    int m_replyTimeoutMs = Foxstream::ReplyTimeoutMs;
    int m_streamTimeoutMs = Foxstream::StreamTimeoutMs;
};

class FoxstreamAccessModule : public IAccessModule
{
public:
    explicit FoxstreamAccessModule(TkThreading::IModuleThreading *threading);
    ~FoxstreamAccessModule() override;

    bool onInitialize() override;
    void onDispose() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}

private:
    // Each answers whether the exchange ended normally (false: dead peer, time-out, refusal).
    static bool replay(FoxstreamAccessModuleContext *c, const TkCore::Url &url);
    static bool live(FoxstreamAccessModuleContext *c, const TkCore::Url &url);
    static bool alarm(FoxstreamAccessModuleContext *c);
    // Blocks of one answer to the handler until it is complete; false when the reading or the handler failed.
    static bool readAnswer(FoxstreamAccessModuleContext *c, uint8_t *buffer, int32_t *flags);
    static bool send(FoxstreamAccessModuleContext *c, const TkCore::String &message);
    static void endOfTransfer(FoxstreamAccessModuleContext *c);
};
