#pragma once
// Reading a device's plain-text answer line by line, for the drivers whose
// answers are "key=value" or "prefix value" lines.

#include <cstring>
#include <string>
#include <vector>

namespace TkDevice
{

// The non-empty lines of an answer split at LF; none for a null answer.
inline std::vector<std::string> answerLines(const char *answer)
{
    std::vector<std::string> lines;
    if (!answer)
        return lines;
    const char *start = answer;
    for (const char *p = answer;; ++p) {
        if (*p == '\n' || *p == '\0') {
            if (p > start)
                lines.emplace_back(start, static_cast<size_t>(p - start));
            if (*p == '\0')
                break;
            start = p + 1;
        }
    }
    return lines;
}

inline bool lineStartsWith(const std::string &line, const char *prefix)
{
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace TkDevice
