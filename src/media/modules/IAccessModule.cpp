/*
 * Links an access module with the handler that takes its output. Control calls on a context go to
 * its module with the context as argument, and what the module reads comes back through the notify
 * methods to the handler. The handler has to be set before start, since a notification without one
 * is answered false or dropped.
 */
#include "media/modules/IAccessModule.h"

#include "toolkit/core/Log.h"

IAccessModule::~IAccessModule() = default;

IAccessModuleHandler::~IAccessModuleHandler() = default;

// A handler that leaves this out accepts the infos, whereas notifyInfos without a handler answers
// false.
bool IAccessModuleHandler::onContentInfos(IAccessModuleContext *, IAccessContentInfos *)
{
    return true;
}

bool IAccessModuleHandler::onAccessBegin(IAccessModuleContext *, const char *)
{
    return true;
}

bool IAccessModuleHandler::onAccessEnd(IAccessModuleContext *, const char *)
{
    return true;
}

void IAccessModuleHandler::onAccessPlaying(IAccessModuleContext *) {}

void IAccessModuleHandler::onStatistics(IAccessStatisticsInfos *, const TkCore::Timeval *) {}

IAccessModuleContext::~IAccessModuleContext() = default;

// Touches only the status; handler, request and options stay set for the next start.
void IAccessModuleContext::reset()
{
    m_statusCode = -1;
}

IAccessModule *IAccessModuleContext::accessModule() const
{
    // The cast is unchecked and the constructor takes any IModule, so a context must be built with
    // an IAccessModule.
    return static_cast<IAccessModule *>(module());
}

bool IAccessModuleContext::supports(int32_t protocol) const
{
    return accessModule()->supports(protocol);
}

int32_t IAccessModuleContext::start(const TkCore::Url &url, int32_t *options)
{
    return accessModule()->start(this, url, options);
}

void IAccessModuleContext::abort()
{
    // Takes no lock: the module itself has to cope with this call while start runs in another
    // thread.
    accessModule()->abort(this);
}

void IAccessModuleContext::pause()
{
    accessModule()->pause(this);
}

void IAccessModuleContext::resume()
{
    accessModule()->resume(this);
}

bool IAccessModuleContext::notifyContentType(int32_t containerType, int32_t flags)
{
    return m_handler ? m_handler->onContentType(this, containerType, flags) : false;
}

bool IAccessModuleContext::notifyInfos(IAccessContentInfos *infos)
{
    return m_handler ? m_handler->onContentInfos(this, infos) : false;
}

bool IAccessModuleContext::notifyBegin(const char *text)
{
    return m_handler ? m_handler->onAccessBegin(this, text) : false;
}

void IAccessModuleContext::notifyPlaying()
{
    if (m_handler)
        m_handler->onAccessPlaying(this);
}

bool IAccessModuleContext::notifyEnd(const char *text)
{
    return m_handler ? m_handler->onAccessEnd(this, text) : false;
}

bool IAccessModuleContext::notifyData(const uint8_t *data, uint32_t length, int32_t *flags, IModuleDataInfos *infos)
{
    if (!m_handler)
        return false;
    // A null packet time is only reported; the block is still delivered. flags goes on as a
    // pointer, so the handler's answer reaches the module.
    if (infos && infos->packetTime.isNull())
        TkCore::logWarning("[Access] Access module must set packet time");
    return m_handler->onAccessData(this, data, length, flags, infos);
}

void IAccessModuleContext::notifyError(const ModuleError &error)
{
    if (m_handler)
        m_handler->onError(error);
}

void IAccessModuleContext::notifyStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *time)
{
    if (m_handler)
        m_handler->onStatistics(statistics, time);
}
