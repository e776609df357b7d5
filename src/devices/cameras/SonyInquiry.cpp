#include "devices/cameras/SonyInquiry.h"

#include "devices/model/AnswerLines.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace TkDevice
{

namespace
{

int sonyDigit(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// A number from *at as far as its digits go, saturating; false when no digit stands there.
bool sonyNumber(const std::string &line, size_t *at, int base, int32_t *value)
{
    int64_t result = 0;
    size_t i = *at;
    for (; i < line.size(); ++i) {
        const int digit = sonyDigit(line[i], base);
        if (digit < 0)
            break;
        result = result * base + digit;
        if (result > INT32_MAX)
            result = INT32_MAX;
    }
    if (i == *at)
        return false;
    *at = i;
    *value = static_cast<int32_t>(result);
    return true;
}

// Reads count numbers separated by one character each; value gets the last one.
bool sonySeparated(const std::string &line, size_t at, int base, int count, int32_t *value)
{
    int32_t number = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            ++at;
        if (at >= line.size() || !sonyNumber(line, &at, base, &number))
            return false;
    }
    *value = number;
    return true;
}

} // namespace

bool sonyImageSize(const char *answer, int image, int32_t *width, int32_t *height)
{
    const std::string prefix = "var ImageSize" + std::to_string(image == -1 ? 1 : image) + "=";
    bool found = false;
    for (const std::string &line : answerLines(answer)) {
        if (!lineStartsWith(line, prefix.c_str()))
            continue;
        size_t at = prefix.size() + 1; // past the opening quote
        int32_t w = 0;
        int32_t h = 0;
        if (at >= line.size() || !sonyNumber(line, &at, 10, &w))
            continue;
        ++at;
        if (at >= line.size() || !sonyNumber(line, &at, 10, &h))
            continue;
        *width = w;
        *height = h;
        found = true;
    }
    return found;
}

bool sonyAbsoluteZoom(const char *answer, int32_t *zoom)
{
    static const char prefix[] = "var AbsolutePTZF=\"";
    bool found = false;
    for (const std::string &line : answerLines(answer)) {
        int32_t value = 0;
        if (lineStartsWith(line, prefix) && sonySeparated(line, sizeof(prefix) - 1, 16, 3, &value)) {
            *zoom = value;
            found = true;
        }
    }
    return found;
}

bool sonyZoomMovementRange(const char *answer, int32_t *range)
{
    static const char prefix[] = "var ZoomMovementRange=\"";
    bool found = false;
    for (const std::string &line : answerLines(answer)) {
        int32_t value = 0;
        if (lineStartsWith(line, prefix) && sonySeparated(line, sizeof(prefix) - 1, 16, 2, &value)) {
            *range = value;
            found = true;
        }
    }
    return found;
}

SonyPresetMatch sonyFindPreset(const char *answer, const TkCore::String &name)
{
    static const char prefix[] = "var PresetName=\"";
    SonyPresetMatch match;
    const std::string wanted(name.c_str() ? name.c_str() : "");
    for (const std::string &line : answerLines(answer)) {
        if (!lineStartsWith(line, prefix))
            continue;
        size_t end = line.find('"', sizeof(prefix) - 1);
        if (end == std::string::npos)
            end = line.size();
        size_t at = sizeof(prefix) - 1;
        while (at < end) {
            if (line[at] == ',')
                ++at;
            const size_t comma = line.find(',', at);
            if (comma == std::string::npos || comma >= end)
                break;
            const std::string number = line.substr(at, comma - at);
            size_t nameEnd = line.find(',', comma + 1);
            if (nameEnd == std::string::npos || nameEnd > end)
                nameEnd = end;
            const std::string entry = line.substr(comma + 1, nameEnd - comma - 1);
            if (entry == wanted) {
                match.found = true;
                match.number = TkCore::String(number.c_str());
            }
            size_t digits = 0;
            int32_t value = 0;
            if (sonyNumber(number, &digits, 10, &value) && value == match.freeNumber && value < INT32_MAX)
                ++match.freeNumber;
            at = nameEnd;
        }
    }
    return match;
}

} // namespace TkDevice
