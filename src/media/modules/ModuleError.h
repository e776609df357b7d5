#pragma once
// Failure reported by a module to the user of its context.

#include "toolkit/core/String.h"

#include <cstdint>

class ModuleError
{
public:
    enum Code : int32_t {
        NoError = 0,
        Failure = 1,
        Timeout = 2,
        // HTTP 401 or failed authentication.
        Unauthorized = 3,
        Forbidden = 4,
        NotFound = 5,
    };

    ModuleError() = default;
    ModuleError(const ModuleError &) = default;
    ModuleError(int32_t code, const TkCore::String &domain, const TkCore::String &domainCode,
                const TkCore::String &message);
    ModuleError &operator=(const ModuleError &) = default;
    virtual ~ModuleError() = default;

    void set(int32_t code, const TkCore::String &domain, const TkCore::String &domainCode,
             const TkCore::String &message);
    // Back to code 0 and three empty texts.
    void clear();

    int32_t code() const { return m_code; }
    // Who produced the error ("libcurl", "http" ...).
    const TkCore::String &domain() const { return m_domain; }
    // The domain's own error number as decimal text.
    const TkCore::String &domainCode() const { return m_domainCode; }
    const TkCore::String &message() const { return m_message; }

private:
    int32_t m_code = NoError;
    TkCore::String m_domain;
    TkCore::String m_domainCode;
    TkCore::String m_message;
};
