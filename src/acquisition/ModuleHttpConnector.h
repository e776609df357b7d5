#pragma once
// The program's default HTTP connector: every device and server request runs
// through the same access modules as the streams (same proxy, authentication,
// cookies and time-outs), with the single authentication retry.

#include "media/modules/IAccessModule.h"
#include "toolkit/core/String.h"
#include "toolkit/system/HttpConnector.h"

#include <QObject>

#include <atomic>
#include <cstdint>

class ModuleHttpConnector : public TkCore::IHttpConnector
{
public:
    // An answer body larger than the cap fails its request: a faulty device
    // must not make a request hold gigabytes. The setting's default, and the
    // most it may be set to (the program-wide cap of one item).
    static constexpr uint32_t DefaultMaxAnswerBytes = 16u * 1024u * 1024u;
    static constexpr uint32_t MaxAnswerBytesCeiling = 64u * 1024u * 1024u;
    // Smallest step by which an answer body grows (it doubles beyond).
    static constexpr uint32_t MinBodyGrowthBytes = 64u * 1024u;

    explicit ModuleHttpConnector(QObject *parent);
    ~ModuleHttpConnector() override;

    // Creates the singleton once and makes it the default connector (again).
    static void install(QObject *parent);
    static ModuleHttpConnector *instance();

    // The HTTP status, or -1 without module, when the access failed or was
    // aborted, or when the body passed the cap (one warning naming the host).
    // The body ends with a counted zero byte.
    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override;

    // The answer cap; 0 restores the default, more than the ceiling is the ceiling.
    void setMaxAnswerBytes(uint32_t bytes);
    uint32_t maxAnswerBytes() const { return m_maxAnswerBytes.load(); }

private:
    std::atomic<uint32_t> m_maxAnswerBytes{DefaultMaxAnswerBytes};
};

class ModuleHttpConnectorHandler : public IAccessModuleHandler
{
public:
    ModuleHttpConnectorHandler() = default;
    // Bodies above maxBodyBytes are refused; peer names the host in the warning.
    ModuleHttpConnectorHandler(uint32_t maxBodyBytes, const TkCore::String &peer);

    bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    int32_t contentType() const { return m_contentType; }
    // The body passed the cap and was refused.
    bool bodyTooLarge() const { return m_bodyTooLarge; }

private:
    int32_t m_contentType = 0;
    uint32_t m_maxBodyBytes = ModuleHttpConnector::DefaultMaxAnswerBytes;
    TkCore::String m_peer;
    bool m_bodyTooLarge = false;
};
