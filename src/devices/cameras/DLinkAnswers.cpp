#include "devices/cameras/DLinkAnswers.h"

#include "devices/model/AnswerLines.h"

#include "toolkit/core/Log.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace TkDevice
{

int32_t dlinkLeadingInt(const char *text)
{
    if (!text)
        return 0;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int32_t>(value);
}

int parseDLinkStreamInfo(const char *body, DLinkStreamProfile *table, int capacity)
{
    int count = 0;
    bool loggedOverflow = false;
    bool loggedOrphan = false;
    bool lastKept = false; // whether the last profile line opened an entry
    for (const std::string &line : answerLines(body)) {
        if (lineStartsWith(line, "vprofilenum=") || lineStartsWith(line, "vprofileformat") ||
            !lineStartsWith(line, "vprofile"))
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            break;
        const bool resolution = lineStartsWith(line, "vprofileres");
        const bool url = lineStartsWith(line, "vprofileurl");
        if (resolution || url) {
            // These lines describe the last entry opened; before any entry, or for an entry not kept, there is none.
            if (!lastKept) {
                if (!loggedOrphan)
                    TkCore::logWarning("[DLink] stream information: profile line without a profile of its own ignored");
                loggedOrphan = true;
                if (resolution && line.find('x', eq + 1) == std::string::npos)
                    break;
                continue;
            }
            DLinkStreamProfile &entry = table[count - 1];
            if (resolution) {
                const size_t x = line.find('x', eq + 1);
                if (x == std::string::npos)
                    break;
                entry.width = dlinkLeadingInt(line.c_str() + eq + 1);
                entry.height = dlinkLeadingInt(line.c_str() + x + 1);
            } else {
                const std::string value = line.substr(eq + 1);
                const size_t end = std::min(value.find_first_of("\r\n"), kDLinkProfileUrlSize - 1);
                const size_t length = std::min(end, value.size());
                std::memcpy(entry.url, value.data(), length);
                entry.url[length] = '\0';
            }
            continue;
        }
        if (count >= capacity) {
            if (!loggedOverflow)
                TkCore::logWarning("[DLink] stream information: more than %d profiles, the rest ignored", capacity);
            loggedOverflow = true;
            lastKept = false;
            continue;
        }
        DLinkStreamProfile &entry = table[count];
        entry = DLinkStreamProfile();
        entry.valid = 1;
        entry.number = dlinkLeadingInt(line.c_str() + std::strlen("vprofile"));
        const std::string value = line.substr(eq + 1);
        if (lineStartsWith(value, "MJPEG"))
            entry.codec = DLinkCodecMjpeg;
        else if (lineStartsWith(value, "H.264") || lineStartsWith(value, "H264"))
            entry.codec = DLinkCodecH264;
        else if (lineStartsWith(value, "MPEG4"))
            entry.codec = DLinkCodecMpeg4;
        ++count;
        lastKept = true;
    }
    return count;
}

bool parseDLinkPtzPosition(const char *body, int32_t *pan, int32_t *tilt, int32_t *zoom)
{
    bool any = false;
    for (const std::string &line : answerLines(body)) {
        int32_t *target = nullptr;
        if (lineStartsWith(line, "p="))
            target = pan;
        else if (lineStartsWith(line, "t="))
            target = tilt;
        else if (lineStartsWith(line, "z="))
            target = zoom;
        if (!target)
            continue;
        *target = dlinkLeadingInt(line.c_str() + 2);
        any = true;
    }
    return any;
}

int32_t parseDLinkPtzAbilities(const char *body)
{
    int32_t bits = 0;
    for (const std::string &line : answerLines(body)) {
        if (!lineStartsWith(line, "ptz="))
            continue;
        const std::string value = line.substr(4);
        if (value.find('P') != std::string::npos)
            bits |= DLinkPtzPan;
        if (value.find('T') != std::string::npos)
            bits |= DLinkPtzTilt;
        if (value.find('Z') != std::string::npos)
            bits |= DLinkPtzZoom;
    }
    return bits;
}

} // namespace TkDevice
