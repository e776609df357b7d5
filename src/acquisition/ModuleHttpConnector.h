#pragma once
// The program's default HTTP connector: every device and server request runs
// through the same access modules as the streams (same proxy, authentication,
// cookies and time-outs), with the single authentication retry.

#include "media/modules/IAccessModule.h"
#include "toolkit/system/HttpConnector.h"

#include <QObject>

class ModuleHttpConnector : public TkCore::IHttpConnector
{
public:
    explicit ModuleHttpConnector(QObject *parent);
    ~ModuleHttpConnector() override;

    // Creates the singleton once and makes it the default connector (again).
    static void install(QObject *parent);
    static ModuleHttpConnector *instance();

    // The HTTP status, or -1 without module or when the access failed or was
    // aborted. The body ends with a counted zero byte.
    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override;

private:
    QObject *m_parent;
};

class ModuleHttpConnectorHandler : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *context, int32_t containerType, int32_t flags) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    int32_t contentType() const { return m_contentType; }

private:
    int32_t m_contentType = 0;
};
