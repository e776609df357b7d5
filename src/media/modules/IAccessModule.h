#pragma once
// Stream access family: the first link of every stream. A module opens a URL
// and, in the thread that runs start, pushes what it reads to the handler of
// the context.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/modules/IModuleDataInfos.h"
#include "media/modules/ModuleError.h"
#include "toolkit/core/Timeval.h"
#include "toolkit/system/Url.h"

#include <cstdint>

class IAccessModuleContext;
// Value records of the access family, defined with its modules.
class IAccessContentInfos;
class IAccessStatisticsInfos;

namespace TkCore
{
class HttpRequest;
class HttpResponse;
} // namespace TkCore

class IAccessModule : public IModule
{
public:
    // Results of start.
    enum StartResult : int32_t { StartEnded = 0, StartAborted = 1, StartFailed = 2 };

    IAccessModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAccessModule() override;

    virtual IAccessModuleContext *createContext(int32_t verbosity) = 0;
    // Whether URLs of this protocol id (IAccessProtocol) can be opened.
    virtual bool supports(int32_t protocol) const = 0;
    // Runs the whole access synchronously; 0 ended, 1 aborted, 2 failed.
    virtual int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) = 0;
    // Safe from another thread than the one running start.
    virtual void abort(IAccessModuleContext *context) = 0;
    virtual void pause(IAccessModuleContext *context) = 0;
    virtual void resume(IAccessModuleContext *context) = 0;
};

class IAccessModuleHandler
{
public:
    IAccessModuleHandler() = default;
    virtual ~IAccessModuleHandler();

    // The container type selects the demultiplexer; false refuses the content.
    virtual bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) = 0;
    virtual bool onContentInfos(IAccessModuleContext *context, IAccessContentInfos *infos);
    virtual bool onAccessBegin(IAccessModuleContext *context, const char *text);
    virtual bool onAccessEnd(IAccessModuleContext *context, const char *text);
    // The peer answered the request that starts the stream (an RTSP PLAY): pictures may come from now on.
    virtual void onAccessPlaying(IAccessModuleContext *context);
    virtual void onError(const ModuleError &error) = 0;
    // flags is read and may be answered through (bit 0x20: the block was adopted).
    virtual bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                              IModuleDataInfos *infos) = 0;
    virtual void onStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *time);
};

class IAccessModuleContext : public IModuleContext
{
public:
    IAccessModuleContext(IModule *module, int32_t verbosity) : IModuleContext(module, verbosity) {}
    ~IAccessModuleContext() override;

    // Back to status -1 with an empty response before another start.
    virtual void reset();
    virtual bool isStatusOk() const { return m_statusCode == 0; }

    void setHandler(IAccessModuleHandler *handler) { m_handler = handler; }
    IAccessModuleHandler *handler() const { return m_handler; }
    void setUserData(void *userData) { m_userData = userData; }
    void *userData() const { return m_userData; }
    int32_t statusCode() const { return m_statusCode; }
    void setStatusCode(int32_t code) { m_statusCode = code; }

    // Per-access settings the modules read.
    void setRequest(TkCore::HttpRequest *request) { m_request = request; }
    TkCore::HttpRequest *request() const { return m_request; }
    void setResponse(TkCore::HttpResponse *response) { m_response = response; }
    TkCore::HttpResponse *response() const { return m_response; }
    void setAccessOptions(int32_t options) { m_accessOptions = options; }
    int32_t accessOptions() const { return m_accessOptions; }
    void setAuthMethod(int32_t method) { m_authMethod = method; }
    int32_t authMethod() const { return m_authMethod; }
    void setStatisticsEnabled(bool enabled) { m_statisticsEnabled = enabled; }
    bool statisticsEnabled() const { return m_statisticsEnabled; }
    void setStartTime(const TkCore::Timeval &time) { m_startTime = time; }
    const TkCore::Timeval &startTime() const { return m_startTime; }
    void setFrameCount(int32_t count) { m_frameCount = count; }
    int32_t frameCount() const { return m_frameCount; }
    void setBackward(bool backward) { m_backward = backward; }
    bool isBackward() const { return m_backward; }
    void setLoopIntervalMs(int32_t ms) { m_loopIntervalMs = ms; }
    int32_t loopIntervalMs() const { return m_loopIntervalMs; }
    void setRequestMode(bool requestMode) { m_requestMode = requestMode; }
    bool requestMode() const { return m_requestMode; }
    // How the access that is ending went (an IAccessModule::StartResult), told by the module before its
    // end notification: handlers finish what a normal end leaves, not what a failure or an abort cut off.
    void setEndResult(int32_t result) { m_endResult = result; }
    int32_t endResult() const { return m_endResult; }

    // Forwarders to the module.
    bool supports(int32_t protocol) const;
    int32_t start(const TkCore::Url &url, int32_t *options);
    void abort();
    void pause();
    void resume();

    // Notifications the modules call; without a handler they answer false or do nothing.
    bool notifyContentType(int32_t containerType, int32_t flags);
    bool notifyInfos(IAccessContentInfos *infos);
    bool notifyBegin(const char *text);
    bool notifyEnd(const char *text);
    void notifyPlaying();
    bool notifyData(const uint8_t *data, uint32_t length, int32_t *flags, IModuleDataInfos *infos);
    void notifyError(const ModuleError &error);
    void notifyStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *time);

private:
    IAccessModule *accessModule() const;

    IAccessModuleHandler *m_handler = nullptr;
    void *m_userData = nullptr;
    TkCore::HttpRequest *m_request = nullptr;
    TkCore::HttpResponse *m_response = nullptr;
    int32_t m_accessOptions = 0;
    int32_t m_authMethod = 0;
    bool m_statisticsEnabled = false;
    TkCore::Timeval m_startTime;
    int32_t m_frameCount = 0;
    bool m_backward = false;
    int32_t m_loopIntervalMs = -1;
    bool m_requestMode = false;
    int32_t m_statusCode = -1;
    int32_t m_endResult = IAccessModule::StartEnded;
};
