/*
 * Carries one failure as a code plus three texts; set overwrites the four fields together, so
 * nothing of an earlier error lingers when an object is reused.
 */
#include "media/modules/ModuleError.h"

ModuleError::ModuleError(int32_t code, const TkCore::String &domain, const TkCore::String &domainCode,
                         const TkCore::String &message)
    : m_code(code), m_domain(domain), m_domainCode(domainCode), m_message(message)
{
}

void ModuleError::set(int32_t code, const TkCore::String &domain, const TkCore::String &domainCode,
                      const TkCore::String &message)
{
    m_code = code;
    m_domain = domain;
    m_domainCode = domainCode;
    m_message = message;
}

void ModuleError::clear()
{
    // Equals the state of a default-constructed object.
    m_code = NoError;
    m_domain = TkCore::String();
    m_domainCode = TkCore::String();
    m_message = TkCore::String();
}
