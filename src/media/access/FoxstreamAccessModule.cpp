#include "media/access/FoxstreamAccessModule.h"

#include "media/modules/IDemuxModule.h"
#include "media/modules/ModuleError.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <cstring>
#include <strings.h>

namespace
{

// Attributes copied from the URL's query items when present, in this order.
constexpr const char *ReplayItems[] = {"camid", "width", "height", "mode", "timestamp", "endtimestamp"};
constexpr const char *LiveItems[] = {"camid", "width", "height", "mode"};

bool foxPathHasPrefix(const TkCore::String &text, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    return text.c_str() && size_t(text.length()) >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

void appendAttribute(TkCore::String &message, const char *name, const TkCore::String &value)
{
    message += " ";
    message += name;
    message += "=\"";
    message += Foxstream::escapeXml(value);
    message += "\"";
}

void appendItems(TkCore::String &message, const TkCore::Url &url, const char *const *items, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (url.hasQueryItem(items[i]))
            appendAttribute(message, items[i], url.queryItemValue(items[i]));
}

// A socket time-out of ms milliseconds.
void setTimeoutMs(TkNetwork::TcpSocket &socket, int ms)
{
    socket.setTimeout(ms / 1000, ms % 1000);
}

IModuleDataInfos blockInfos(const TkCore::Timeval &readTime)
{
    return IModuleDataInfos(-1, PacketType(PacketType::None), readTime);
}

} // namespace

namespace Foxstream
{

TkCore::String escapeXml(const TkCore::String &value)
{
    TkCore::String out("");
    for (int i = 0; i < value.length(); ++i) {
        const char c = value.at(i);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TkCore::String authenticationMessage(const TkCore::Url &url)
{
    TkCore::String message("<fox type=\"auth\"");
    appendAttribute(message, "user", url.userName());
    appendAttribute(message, "pass", url.password());
    message += " appli=\"fox\" />";
    return message;
}

TkCore::String replayCreateMessage(const TkCore::Url &url)
{
    TkCore::String message("<fox type=\"replay\" sessionmode=\"create\" id=\"1\"");
    appendItems(message, url, ReplayItems, std::size(ReplayItems));
    message += " />";
    return message;
}

TkCore::String replayGetMessage(const TkCore::String &session)
{
    TkCore::String message("<fox type=\"replay\" id=\"2\" sessionmode=\"get\"");
    appendAttribute(message, "session", session);
    message += " />";
    return message;
}

TkCore::String replayCloseMessage(const TkCore::String &session)
{
    TkCore::String message("<fox type=\"replay\" sessionmode=\"close\" id=\"3\"");
    appendAttribute(message, "session", session);
    message += " />";
    return message;
}

TkCore::String liveMessage(const TkCore::Url &url)
{
    TkCore::String message("<fox type=\"live\"");
    appendItems(message, url, LiveItems, std::size(LiveItems));
    message += " />";
    return message;
}

TkCore::String pingMessage()
{
    return TkCore::String("<fox type=\"ping\" id=\"1\"  />");
}

bool isErrorAnswer(const TkCore::String &answer)
{
    return answer.contains("type=\"error\"");
}

bool sessionOf(const TkCore::String &answer, TkCore::String *session)
{
    static const char Marker[] = "session=\"";
    const int at = answer.indexOf(Marker);
    if (at < 0)
        return false;
    const TkCore::String rest = answer.midFrom(at + int(sizeof Marker) - 1);
    const int quote = rest.indexOf("\"");
    *session = quote < 0 ? rest : rest.left(quote);
    return true;
}

int32_t frameCountOf(const TkCore::Url &url)
{
    if (!url.hasQueryItem("framecount"))
        return 0;
    const TkCore::String value = url.queryItemValue("framecount");
    int64_t count = 0;
    for (int i = 0; i < value.length() && value.at(i) >= '0' && value.at(i) <= '9'; ++i) {
        count = count * 10 + (value.at(i) - '0');
        if (count > INT32_MAX)
            return INT32_MAX;
    }
    return int32_t(count);
}

} // namespace Foxstream

FoxstreamAccessModuleContext::~FoxstreamAccessModuleContext() = default;

FoxstreamAccessModule::FoxstreamAccessModule(TkThreading::IModuleThreading *threading)
    : IAccessModule("foxstream", threading)
{
}

FoxstreamAccessModule::~FoxstreamAccessModule() = default;

bool FoxstreamAccessModule::onInitialize()
{
    TkCore::logInfo("[Access::foxstream] Module initialized");
    return true;
}

void FoxstreamAccessModule::onDispose()
{
    TkCore::logInfo("[Access::foxstream] Module disposed");
}

IAccessModuleContext *FoxstreamAccessModule::createContext(int32_t)
{
    return new FoxstreamAccessModuleContext(this, 0);
}

bool FoxstreamAccessModule::supports(int32_t protocol) const
{
    return protocol == IAccessProtocol::Foxstream;
}

void FoxstreamAccessModule::abort(IAccessModuleContext *context)
{
    if (auto *c = dynamic_cast<FoxstreamAccessModuleContext *>(context))
        c->m_abort = true;
}

bool FoxstreamAccessModule::send(FoxstreamAccessModuleContext *c, const TkCore::String &message)
{
    return c->m_socket.write(message) > 0;
}

void FoxstreamAccessModule::endOfTransfer(FoxstreamAccessModuleContext *c)
{
    int32_t flags = Foxstream::EndOfTransfer;
    IModuleDataInfos infos = blockInfos(TkCore::Timeval::now());
    c->notifyData(nullptr, 0, &flags, &infos);
}

int32_t FoxstreamAccessModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *)
{
    auto *c = dynamic_cast<FoxstreamAccessModuleContext *>(context);
    if (!c) {
        TkCore::logError("[Access::foxstream] Context is not foxstream context");
        return StartFailed;
    }
    c->notifyContentType(ContainerType::Foxstream, 0);
    const int port = url.port() > 0 ? url.port() : Foxstream::DefaultPort;
    const char *host = url.host().c_str() ? url.host().c_str() : "";
    // The login message carries the password in clear: nothing reaches the
    // server before the operator allowed it for its host:port.
    if ((!url.userName().isEmpty() || !url.password().isEmpty()) &&
        !TkNetwork::HttpSecurityPolicy::instance().allowsPasswordInClear(url.host(), port)) {
        const TkCore::String refusal =
            TkCore::String::format("Sending the password unencrypted to %s:%d is not allowed", host, port);
        TkCore::logWarning("[Access::Foxstream] %s", refusal.c_str());
        c->notifyError(ModuleError(ModuleError::Failure, TkCore::String("foxstream"), TkCore::String(""), refusal));
        c->setEndResult(StartFailed);
        return StartFailed;
    }
    TkCore::logDebug("[Access::Foxstream] Connecting to %s:%d", host, port);
    if (!c->m_socket.connect(url.host(), port)) {
        const int32_t result = c->m_abort ? StartAborted : StartFailed;
        c->setEndResult(result);
        return result;
    }
    setTimeoutMs(c->m_socket, c->m_replyTimeoutMs);

    bool ok = send(c, Foxstream::authenticationMessage(url));
    if (ok) {
        const TkCore::ByteBuffer bytes = c->m_socket.readAll();
        const TkCore::String answer(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()),
                                    TkCore::String::EncodingAscii);
        if (Foxstream::isErrorAnswer(answer)) {
            TkCore::logWarning("[Access::Foxstream] Authentication refused by %s:%d", host, port);
            ok = false;
        }
    }
    if (ok) {
        if (foxPathHasPrefix(url.path(), "/replay"))
            ok = replay(c, url);
        else if (foxPathHasPrefix(url.path(), "/live"))
            ok = live(c, url);
        else if (foxPathHasPrefix(url.path(), "/alarm"))
            ok = alarm(c);
    }
    c->m_socket.close();
    const int32_t result = c->m_abort ? StartAborted : ok ? StartEnded : StartFailed;
    c->setEndResult(result);
    return result;
}

bool FoxstreamAccessModule::readAnswer(FoxstreamAccessModuleContext *c, uint8_t *buffer, int32_t *flags)
{
    for (;;) {
        IModuleDataInfos infos = blockInfos(TkCore::Timeval::now());
        const int64_t n = c->m_socket.read(buffer, Foxstream::ReadBufferSize);
        // Nothing: the server closed the connection, or an answer stopped halfway.
        if (n <= 0 || !c->notifyData(buffer, uint32_t(n), flags, &infos))
            return false;
        if (c->m_abort || (*flags & Foxstream::AnswerComplete))
            return true;
    }
}

bool FoxstreamAccessModule::replay(FoxstreamAccessModuleContext *c, const TkCore::Url &url)
{
    const int32_t frameCount = Foxstream::frameCountOf(url);
    if (!send(c, Foxstream::replayCreateMessage(url)))
        return false;
    const TkCore::ByteBuffer bytes = c->m_socket.readAll();
    const TkCore::String answer(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()),
                                TkCore::String::EncodingAscii);
    TkCore::String session;
    if (answer.isEmpty() || !Foxstream::sessionOf(answer, &session)) {
        TkCore::logWarning("[Access::Foxstream] Replay session could not be created");
        return false;
    }

    bool ok = true;
    bool done = false;
    int32_t answers = 0;
    uint8_t buffer[Foxstream::ReadBufferSize];
    while (!c->m_abort && ok && !done) {
        int32_t flags = 0;
        if (!send(c, Foxstream::replayGetMessage(session))) {
            ok = false;
            break;
        }
        if (!c->m_socket.waitForReadyRead()) {
            TkCore::logWarning("[Access::Foxstream] No replay answer in time");
            ok = false;
            break;
        }
        ok = readAnswer(c, buffer, &flags);
        if (flags & Foxstream::AnswerComplete) {
            ++answers;
            if (frameCount != 0 && answers >= frameCount)
                done = true;
        }
    }
    send(c, Foxstream::replayCloseMessage(session));
    endOfTransfer(c);
    return ok;
}

bool FoxstreamAccessModule::live(FoxstreamAccessModuleContext *c, const TkCore::Url &url)
{
    if (!send(c, Foxstream::liveMessage(url))) {
        endOfTransfer(c);
        return false;
    }
    setTimeoutMs(c->m_socket, c->m_streamTimeoutMs);
    bool ok = true;
    if (!c->m_socket.waitForReadyRead()) {
        TkCore::logWarning("[Access::Foxstream] No live data in time");
        ok = false;
    } else {
        // The live answer lasts until the server closes it (bit 1).
        uint8_t buffer[Foxstream::ReadBufferSize];
        int32_t flags = 0;
        ok = readAnswer(c, buffer, &flags);
    }
    endOfTransfer(c);
    return ok;
}

bool FoxstreamAccessModule::alarm(FoxstreamAccessModuleContext *c)
{
    setTimeoutMs(c->m_socket, c->m_streamTimeoutMs);
    bool ok = true;
    uint8_t buffer[Foxstream::ReadBufferSize];
    int32_t flags = 0;
    for (;;) {
        if (!send(c, Foxstream::pingMessage())) {
            ok = false;
            break;
        }
        if (c->m_socket.waitForReadyRead()) {
            IModuleDataInfos infos = blockInfos(TkCore::Timeval::now());
            const int64_t n = c->m_socket.read(buffer, sizeof buffer);
            if (n <= 0) {
                // Readable but nothing to read: the server has gone.
                ok = false;
                break;
            }
            if (!c->notifyData(buffer, uint32_t(n), &flags, &infos)) {
                ok = false;
                break;
            }
        }
        if (c->m_abort || (flags & 0x7))
            break;
    }
    endOfTransfer(c);
    return ok;
}
