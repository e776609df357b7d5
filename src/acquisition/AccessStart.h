#pragma once
// The one way the program starts an access module context on a URL: after an
// HTTP 401 the access is started once more with the password in Latin-1,
// when that differs from the password given.

#include "media/modules/IAccessModule.h"
#include "toolkit/system/Url.h"

#include <cstdint>

// 0 ended, 1 aborted, 2 failed: the result of the last start made.
int startAccessWithRetry(IAccessModuleContext *context, const TkCore::Url &url, int32_t *flags);
