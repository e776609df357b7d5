#pragma once
// Printable forms of the toolkit's texts for test expectations, shared so that
// a test program's sources can be compiled together.

#include "toolkit/core/String.h"

#include <cstdlib>
#include <string>

namespace TvTest
{

// "<null>" for a null text.
inline std::string str(const TkCore::String &s)
{
    return s.isNull() ? std::string("<null>") : std::string(s.c_str(), s.length());
}

inline std::string str(const char *s)
{
    return s ? std::string(s) : std::string("<null>");
}

// "(null)" for a null text, as the XML readers' tables write it.
inline std::string show(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

// Takes over a malloc'd C text: its copy ("(null)" for none), the text freed.
inline std::string takeText(char *text)
{
    std::string s = text ? text : "(null)";
    std::free(text);
    return s;
}

} // namespace TvTest
