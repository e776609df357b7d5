#pragma once
// Names of parameterised test cases: readable, stable ctest names made from a
// case's description ("25 fps after 15.5 ms" gives "25FpsAfter15_5Ms").

#include <cctype>
#include <string>

namespace TvTest
{

// Words joined with a capital each; a point or dash between digits becomes '_'.
inline std::string testName(const std::string &text)
{
    std::string name;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            name += wordStart ? char(std::toupper(c)) : char(c);
            wordStart = false;
            continue;
        }
        if ((c == '.' || c == '-') && i > 0 && i + 1 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            name += '_';
        wordStart = true;
    }
    return name.empty() ? std::string("Empty") : name;
}

// Only the letters and digits of a case's description ("H.264 left to right"
// gives "H264lefttoright"), for gtest's parameter name generators.
inline std::string alnumName(const char *text)
{
    std::string name;
    for (const char *p = text; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

} // namespace TvTest
