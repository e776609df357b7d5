#include "acquisition/AccessStart.h"

#include "support/TkQtConversions.h"

namespace
{
constexpr int HttpUnauthorized = 401;
}

int startAccessWithRetry(IAccessModuleContext *context, const TkCore::Url &url, int32_t *flags)
{
    if (!context)
        return IAccessModule::StartFailed;
    int result = context->start(url, flags);
    if (result != IAccessModule::StartEnded && result != IAccessModule::StartFailed)
        return result;
    if (context->statusCode() != HttpUnauthorized)
        return result;
    // Devices that check the password's single-byte form reject its UTF-8 bytes.
    const TkCore::String converted = tkStringFromAscii(qStringFromTkString(url.password()));
    if (converted == url.password())
        return result;
    TkCore::Url retry(url);
    retry.setPassword(converted);
    context->reset();
    return context->start(retry, flags);
}
