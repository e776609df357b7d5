#pragma once
// Access module "ipx800": the relay and digital input states of an IPX800 IO
// board over its M2M text protocol on TCP. One start connects, sends the API
// key when the URL has one, then polls "Get=R" and "Get=D" at a steady pace,
// each answer handed to the handler as one text buffer.

#include "media/modules/IAccessModule.h"
#include "toolkit/core/FrameRateSleep.h"
#include "toolkit/system/Socket.h"

#include <atomic>
#include <cstdint>

namespace IPX800
{
constexpr int DefaultPort = 9870;
constexpr int ReadBufferSize = 16384;
// The socket's time-out: an answer not readable by then is missing.
constexpr int AnswerTimeoutMs = 5000;
// 24 cycles a second unless the context's loop interval says otherwise.
constexpr int64_t DefaultPeriodMicroseconds = 41666;
constexpr const char *KeyItem = "key";
constexpr const char *RelayRequest = "Get=R";
constexpr const char *InputRequest = "Get=D";
// Error records: "IPX800_M2M", code 1 connection, 3 authentication.
constexpr const char *ErrorDomain = "IPX800_M2M";
constexpr int32_t AnswerFlags = 3;
constexpr int32_t EndOfTransfer = 7;

// The poll period for a loop interval (-1 or 0: the default).
int64_t periodMicroseconds(int32_t loopIntervalMs);
} // namespace IPX800

class IPX800AccessModuleContext : public IAccessModuleContext
{
public:
    IPX800AccessModuleContext(IModule *module, int32_t verbosity) : IAccessModuleContext(module, verbosity) {}
    ~IPX800AccessModuleContext() override;

    void reset() override { IAccessModuleContext::reset(); }
    bool abortRequested() const { return m_abort.load(); }

    // Tests shorten the answer wait and replace the pacer's clock.
    void setAnswerTimeoutMs(int ms) { m_answerTimeoutMs = ms; }
    void setPacerClock(TkCore::FrameRateSleep::NowFunction now, TkCore::FrameRateSleep::SleepFunction sleepFor)
    {
        m_now = std::move(now);
        m_sleep = std::move(sleepFor);
    }

private:
    friend class IPX800AccessModule;

    // Set by abort() and by the module when an answer is missing; never cleared.
    std::atomic<bool> m_abort{false};
    TkNetwork::TcpSocket m_socket;
    int m_answerTimeoutMs = IPX800::AnswerTimeoutMs;
    TkCore::FrameRateSleep::NowFunction m_now;
    TkCore::FrameRateSleep::SleepFunction m_sleep;
};

class IPX800AccessModule : public IAccessModule
{
public:
    explicit IPX800AccessModule(TkThreading::IModuleThreading *threading);
    ~IPX800AccessModule() override;

    bool onInitialize() override;
    void onDispose() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}

private:
    enum class Exchange { Answered, NoAnswer, Skipped, SendFailed, Refused };
    // One request and its answer.
    static Exchange ask(IPX800AccessModuleContext *c, const char *request, const char *what, const char *host,
                        int port);
    static void notifyFailure(IPX800AccessModuleContext *c, int32_t code);
};
