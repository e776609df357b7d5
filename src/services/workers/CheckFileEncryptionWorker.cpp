#include "services/workers/CheckFileEncryptionWorker.h"

#include "acquisition/AccessStart.h"
#include "media/access/AccessInfos.h"
#include "media/modules/ModulesController.h"
#include "support/EncryptionParams.h"
#include "support/QCryptoHelper.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/Url.h"

#include <QByteArray>

namespace
{

constexpr int32_t CheckStartFlags = 1;
constexpr int32_t CheckVerbosity = 0;

} // namespace

CheckFileEncryptionWorker::CheckFileEncryptionWorker(const QString &filePath) : filePath(filePath) {}

CheckFileEncryptionWorker::~CheckFileEncryptionWorker()
{
    delete context;
}

void CheckFileEncryptionWorker::work()
{
    delete context;
    context = nullptr;

    // Built from its parts: parsing "file:///…" refuses a URL with an empty host.
    TkCore::Url url;
    url.setScheme(TkCore::String("file"));
    url.setPath(tkStringFromQString(filePath, TkCore::String::EncodingUtf8));

    ModulesController *modules = ModulesController::instance();
    context = modules ? modules->createAccessContext(url, CheckVerbosity) : nullptr;
    if (!context) {
        qWarning("[CheckFileEncryptionWorker] No access module for the file");
        return;
    }
    context->setHandler(this);
    int32_t flags = CheckStartFlags;
    startAccessWithRetry(context, url, &flags);
}

bool CheckFileEncryptionWorker::onContentType(IAccessModuleContext *, int32_t, int32_t)
{
    return true;
}

bool CheckFileEncryptionWorker::onContentInfos(IAccessModuleContext *accessContext, IAccessContentInfos *infos)
{
    if (infos && infos->encryptionMethod > 0 && infos->encryptionKeyMode == EncryptionParams::KeyFromPassword) {
        if (password.isEmpty()) {
            passwordRequired = true;
        } else {
            // The same parameters as the player builds for this file and password.
            const std::unique_ptr<EncryptionParams> params =
                EncryptionParams::makeDecryptionParams(infos->encryptionMethod, infos->encryptionKeyMode, password);
            const QByteArray signature =
                QByteArray::fromHex(qStringFromTkString(infos->encryptionSignature).toLatin1());
            QByteArray clear;
            if (params && QCryptoHelper::decrypt(signature, *params, clear)) {
                bool ok = false;
                const quint64 number = clear.toULongLong(&ok, 10);
                if (ok && number == SecretSettings::exportCheckNumber())
                    passwordValid = true;
            }
        }
    }
    if (accessContext)
        accessContext->abort();
    return true;
}

// The content information comes after the access began: only what follows it ends the check.
bool CheckFileEncryptionWorker::onAccessBegin(IAccessModuleContext *, const char *)
{
    return true;
}

bool CheckFileEncryptionWorker::onAccessEnd(IAccessModuleContext *accessContext, const char *)
{
    if (accessContext)
        accessContext->abort();
    return true;
}

void CheckFileEncryptionWorker::onError(const ModuleError &) {}

bool CheckFileEncryptionWorker::onAccessData(IAccessModuleContext *accessContext, const uint8_t *, uint32_t, int32_t *,
                                             IModuleDataInfos *)
{
    if (accessContext)
        accessContext->abort();
    return true;
}
