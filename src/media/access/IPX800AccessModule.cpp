/*
 * Polls the relay and input states of a board over one TCP connection and passes the answers to
 * the context's handlers. start() does the whole job on the caller's thread: it checks that a key
 * may be sent, connects, sends the key, then repeats two requests per cycle through ask() until an
 * abort, a failure or a missing answer. The context holds the socket and the abort flag, the one
 * thing abort() touches while start() runs. Once polling has begun, it ends with an empty
 * end-of-transfer notification, and after that the end result is set.
 */
#include "media/access/IPX800AccessModule.h"

#include "media/modules/ModuleError.h"
#include "media/types/DataType.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

namespace IPX800
{

int64_t periodMicroseconds(int32_t loopIntervalMs)
{
    if (loopIntervalMs <= 0)
        return DefaultPeriodMicroseconds;
    // Up to one a second, the rate is a whole number of cycles a second; slower loops keep their interval.
    if (loopIntervalMs <= 1000) {
        // Integer division rounds the rate down: 40 ms gives 25 cycles and 40000 us, 300 ms gives
        // 3 and 333333 us, 600 ms gives 1 and a full second. The limit of 1000 above keeps the
        // rate at 1 or more, so the next division is never by zero.
        const int rate = 1000 / loopIntervalMs;
        return 1000000 / rate;
    }
    // Widened before the product, because an interval above 2147483 ms would overflow 32 bits.
    return int64_t(loopIntervalMs) * 1000;
}

} // namespace IPX800

IPX800AccessModuleContext::~IPX800AccessModuleContext() = default;

IPX800AccessModule::IPX800AccessModule(TkThreading::IModuleThreading *threading) : IAccessModule("ipx800", threading) {}

IPX800AccessModule::~IPX800AccessModule() = default;

bool IPX800AccessModule::onInitialize()
{
    TkCore::logInfo("[Access::ipx800] Module initialized");
    return true;
}

void IPX800AccessModule::onDispose()
{
    TkCore::logInfo("[Access::ipx800] Module disposed");
}

IAccessModuleContext *IPX800AccessModule::createContext(int32_t verbosity)
{
    return new IPX800AccessModuleContext(this, verbosity);
}

bool IPX800AccessModule::supports(int32_t protocol) const
{
    return protocol == IAccessProtocol::Ipx800;
}

// Only raises the flag; start() reads it before each cycle and again before it sleeps, so a
// request already under way is not cut short here.
void IPX800AccessModule::abort(IAccessModuleContext *context)
{
    if (auto *c = dynamic_cast<IPX800AccessModuleContext *>(context))
        c->m_abort = true;
}

// Takes the error number and text from the socket, so it is called right after the failing step
// and before close().
void IPX800AccessModule::notifyFailure(IPX800AccessModuleContext *c, int32_t code)
{
    c->notifyError(ModuleError(code, TkCore::String(IPX800::ErrorDomain),
                               TkCore::String::number(c->m_socket.lastError()), c->m_socket.lastErrorText()));
}

// The result tells the poll loop what to do: SendFailed and Refused end the connection, NoAnswer
// ends the polling as silence, while Answered and Skipped let it go on.
IPX800AccessModule::Exchange IPX800AccessModule::ask(IPX800AccessModuleContext *c, const char *request,
                                                     const char *what, const char *host, int port)
{
    if (c->m_socket.write(TkCore::String(request)) <= 0)
        return Exchange::SendFailed;
    if (!c->m_socket.waitForReadyRead())
        return Exchange::NoAnswer;
    uint8_t buffer[IPX800::ReadBufferSize];
    IModuleDataInfos infos(0, PacketType(PacketType::WholeFrame), TkCore::Timeval::now());
    infos.dataType = DataType::data(DataType::DataText);
    const int64_t n = c->m_socket.read(buffer, sizeof buffer);
    if (n <= 0)
        return Exchange::Skipped;
    // The buffer has no terminating zero, so the length read limits what is printed.
    if (c->verbosity() >= 2)
        TkCore::logDebug("[Access::IPX800] Data received on %s:%d for %s: %.*s", host, port, what, int(n),
                         reinterpret_cast<const char *>(buffer));
    int32_t flags = IPX800::AnswerFlags;
    return c->notifyData(buffer, uint32_t(n), &flags, &infos) ? Exchange::Answered : Exchange::Refused;
}

int32_t IPX800AccessModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *)
{
    auto *c = dynamic_cast<IPX800AccessModuleContext *>(context);
    if (!c) {
        TkCore::logError("[Access::ipx800] Context is not ipx800 context");
        return StartFailed;
    }
    TkCore::FrameRateSleep pacer;
    pacer.setPeriodMicroseconds(IPX800::periodMicroseconds(c->loopIntervalMs()));
    if (c->m_now || c->m_sleep)
        pacer.setClock(c->m_now, c->m_sleep);
    c->notifyContentType(1, 0);

    // A URL without a positive port gets 9870.
    const int port = url.port() > 0 ? url.port() : IPX800::DefaultPort;
    const char *host = url.host().c_str() ? url.host().c_str() : "";
    // The key goes in clear: nothing reaches the board before the operator
    // allowed it for its host:port.
    if (!url.queryItemValue(IPX800::KeyItem).isEmpty() &&
        !TkNetwork::HttpSecurityPolicy::instance().allowsPasswordInClear(url.host(), port)) {
        const TkCore::String refusal =
            TkCore::String::format("Sending the API key unencrypted to %s:%d is not allowed", host, port);
        TkCore::logWarning("[Access::IPX800] %s", refusal.c_str());
        c->notifyError(
            ModuleError(ModuleError::Failure, TkCore::String(IPX800::ErrorDomain), TkCore::String(""), refusal));
        c->setEndResult(StartFailed);
        return StartFailed;
    }
    TkCore::logDebug("[Access::IPX800] Connecting to %s:%d", host, port);
    if (!c->m_socket.connect(url.host(), port)) {
        TkCore::logWarning("[Access::IPX800] Failed to connect to %s:%d", host, port);
        notifyFailure(c, ModuleError::Failure);
        const int32_t result = c->m_abort ? StartAborted : StartFailed;
        c->setEndResult(result);
        return result;
    }
    TkCore::logDebug("[Access::IPX800] Connected to %s:%d", host, port);
    // Split into seconds and milliseconds: 5000 gives 5 and 0, 1500 gives 1 and 500. It is set
    // after connect(), so it governs the waits for answers.
    c->m_socket.setTimeout(c->m_answerTimeoutMs / 1000, c->m_answerTimeoutMs % 1000);

    if (url.hasQueryItem(IPX800::KeyItem)) {
        // The key is sent, never logged.
        TkCore::String message("key=");
        message += url.queryItemValue(IPX800::KeyItem);
        // Only a failed write or read counts as a failed authentication. When no answer comes in
        // time, failed stays false and polling starts all the same.
        bool failed = c->m_socket.write(message) <= 0;
        if (!failed && c->m_socket.waitForReadyRead()) {
            uint8_t answer[IPX800::ReadBufferSize];
            failed = c->m_socket.read(answer, sizeof answer) <= 0;
            if (!failed)
                TkCore::logDebug("[Access::IPX800] Sucessfully authenticated to %s:%d with API key.", host, port);
        }
        if (failed) {
            TkCore::logWarning("[Access::IPX800] Failed authentication to %s:%d with API key", host, port);
            notifyFailure(c, ModuleError::Unauthorized);
            c->m_socket.close();
            const int32_t result = c->m_abort ? StartAborted : StartFailed;
            c->setEndResult(result);
            return result;
        }
    }

    bool connected = true;
    bool silent = false;
    while (!c->m_abort && connected && !silent) {
        pacer.start();
        Exchange e = ask(c, IPX800::RelayRequest, "relay", host, port);
        if (e == Exchange::SendFailed || e == Exchange::Refused) {
            connected = false;
        } else {
            // A silent relay request does not skip the entry port request, but silent stays true
            // even if that one is answered, so this cycle is the last.
            silent = e == Exchange::NoAnswer;
            e = ask(c, IPX800::InputRequest, "entry port", host, port);
            if (e == Exchange::SendFailed || e == Exchange::Refused)
                connected = false;
            else if (e == Exchange::NoAnswer)
                silent = true;
        }
        if (silent)
            TkCore::logWarning("[Access::IPX800] No answer from %s:%d in time", host, port);
        if (connected && !silent && !c->m_abort)
            pacer.sleep();
    }

    int32_t flags = IPX800::EndOfTransfer;
    IModuleDataInfos endInfos(0, PacketType(PacketType::WholeFrame), TkCore::Timeval::now());
    c->notifyData(nullptr, 0, &flags, &endInfos);
    c->m_socket.close();
    // An abort takes precedence over a failure in the same cycle.
    const int32_t result = c->m_abort ? StartAborted : connected && !silent ? StartEnded : StartFailed;
    c->setEndResult(result);
    return result;
}
