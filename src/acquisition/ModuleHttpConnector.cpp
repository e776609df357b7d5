/*
 * Runs an HTTP request to its end through the access module found for its URL and collects the
 * answer in the response's body. install creates one shared connector, kept in an atomic pointer,
 * and makes it the toolkit's default. perform gives each request its own context and a handler on
 * the stack; the handler appends the arriving data up to the byte cap, and perform turns the
 * outcome into a status or -1.
 */
#include "acquisition/ModuleHttpConnector.h"

#include "acquisition/AccessStart.h"
#include "app/paths/AppPaths.h"
#include "media/access/LibCURLModule.h"
#include "media/modules/ModulesController.h"
#include "toolkit/core/SingletonManager.h"
#include "toolkit/system/Http.h"

#include <QDebug>

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<ModuleHttpConnector *> singleton{nullptr};

void destroySingleton()
{
    // The exchange empties the pointer first: instance() gives null from here on, and a second
    // call has nothing left to delete.
    ModuleHttpConnector *connector = singleton.exchange(nullptr);
    // Nobody may keep calling a deleted default connector.
    if (TkCore::IHttpConnector::defaultConnector() == connector)
        TkCore::IHttpConnector::setDefaultConnector(nullptr);
    delete connector;
}

// The end-of-data marks of the access modules.
constexpr int32_t EndOfDataMarks = 0x7;
} // namespace

// The parent is not used; destroySingleton deletes the instance that install creates.
ModuleHttpConnector::ModuleHttpConnector(QObject *) {}

ModuleHttpConnector::~ModuleHttpConnector() = default;

void ModuleHttpConnector::install(QObject *parent)
{
    if (!singleton.load()) {
        if (!parent)
            qWarning("[ModuleHttpConnector] parent should not be null when initializing ModuleHttpConnector");
        singleton.store(new ModuleHttpConnector(parent));
        SingletonManager::registerDestroyFunction(&destroySingleton);
    }
    TkCore::IHttpConnector::setDefaultConnector(singleton.load());
}

ModuleHttpConnector *ModuleHttpConnector::instance()
{
    return singleton.load();
}

int ModuleHttpConnector::perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response)
{
    if (!request)
        return -1;
    QSharedPointer<IAccessModule> module = ModulesController::instance()->findAccessModule(request->url());
    IAccessModuleContext *context = module ? module->createContext(0) : nullptr;
    if (!context) {
        qWarning("[ModuleHandler] No access module found for the specified URL");
        return -1;
    }
    ModuleHttpConnectorHandler handler(maxAnswerBytes(), request->url().toString(TkCore::Url::HostAndPort));
    context->setHandler(&handler);
    context->setRequestMode(true);
    context->setRequest(request);
    context->setResponse(response);
    if (auto *curl = dynamic_cast<LibCURLModuleContext *>(context))
        curl->setCookiesDirectory(getHttpCacheDirectory().absolutePath().toLocal8Bit().constData());
    int32_t flags = 0;
    const int status = startAccessWithRetry(context, request->url(), &flags);
    // A refused body is a failure whatever the server answered: a 200 whose body passed the cap
    // gives -1. The status is read here because the context is deleted next.
    const int result = status == IAccessModule::StartEnded && !handler.bodyTooLarge() ? context->statusCode() : -1;
    delete context;
    return result;
}

// perform reads the cap once, before the access starts, so a change acts from the next request on.
void ModuleHttpConnector::setMaxAnswerBytes(uint32_t bytes)
{
    if (bytes == 0)
        bytes = DefaultMaxAnswerBytes;
    m_maxAnswerBytes = std::min(bytes, MaxAnswerBytesCeiling);
}

ModuleHttpConnectorHandler::ModuleHttpConnectorHandler(uint32_t maxBodyBytes, const TkCore::String &peer)
    : m_maxBodyBytes(std::min(maxBodyBytes, ModuleHttpConnector::MaxAnswerBytesCeiling)), m_peer(peer)
{
}

bool ModuleHttpConnectorHandler::onContentType(IAccessModuleContext *, int32_t containerType, int32_t)
{
    m_contentType = containerType;
    return containerType != 0;
}

// Nothing is kept of the error: perform judges by the status the access returns.
void ModuleHttpConnectorHandler::onError(const ModuleError &) {}

bool ModuleHttpConnectorHandler::onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length,
                                              int32_t *flags, IModuleDataInfos *)
{
    TkCore::HttpResponse *response = context ? context->response() : nullptr;
    if (!response)
        return true;
    // With a cap of 100 bytes and 90 held, 10 more pass and 11 are refused. The inner minimum
    // keeps the unsigned subtraction from wrapping when the body is already longer than the cap.
    if (length != 0 && data) {
        // Refusing stops the transfer: nothing beyond the cap is read or kept.
        if (length > m_maxBodyBytes - std::min(m_maxBodyBytes, response->body().size())) {
            if (!m_bodyTooLarge)
                qWarning("[ModuleHttpConnector] Answer of %s larger than %u bytes: request failed",
                         m_peer.isEmpty() ? "the peer" : m_peer.c_str(), m_maxBodyBytes);
            m_bodyTooLarge = true;
            return false;
        }
        // Grow by doubling, up to the cap and its end byte: a byte-exact growth
        // copies the whole answer once per chunk.
        TkCore::ByteBuffer &body = response->body();
        // With a cap of 16 MiB, an empty body gets a step of 64 KiB, one of 1 MiB a step of 1 MiB,
        // and one of 10 MiB the remaining 6 MiB and one byte.
        const uint64_t room = uint64_t(m_maxBodyBytes) + 1 - body.size();
        body.setGrowthStep(uint32_t(
            std::min<uint64_t>(std::max<uint64_t>(body.size(), ModuleHttpConnector::MinBodyGrowthBytes), room)));
        body.append(data, length);
    }
    // Text answers are read as zero-terminated; the byte is counted in the length.
    if (flags && (*flags & EndOfDataMarks)) {
        // A last call without data gets here too, so an empty answer becomes a single zero byte.
        const unsigned char zero = 0;
        response->body().append(&zero, 1);
    }
    return true;
}
