#include "devices/model/VideoTypes.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace TkDevice
{

namespace
{

char *duplicate(const char *text)
{
    return text ? strdup(text) : nullptr;
}

bool sameText(const char *a, const char *b)
{
    if (!a || !b)
        return !a && !b;
    return std::strcmp(a, b) == 0;
}

struct NamedSize {
    const char *name;
    int width;
    int height;
};

// Compared in this order, case ignored, whole text only.
constexpr NamedSize kResolutionNames[] = {
    {"QQQVGA", 80, 60},     {"QQVGA", 160, 120},   {"QVGA", 320, 240},    {"VGA", 640, 480},     {"SVGA", 800, 600},
    {"XGA", 1024, 768},     {"XGA+", 1152, 864},   {"SXGA", 1280, 1024},  {"SXGA+", 1400, 1050}, {"UXGA", 1600, 1200},
    {"QXGA", 2048, 1536},   {"WVGA", 854, 480},    {"WXGA", 1280, 800},   {"WXGA+", 1440, 900},  {"WSXGA", 1600, 1024},
    {"WSXGA+", 1680, 1050}, {"WUXGA", 1920, 1200}, {"WQXGA", 2560, 1600}, {"D1", 720, 480},      {"4CIF", 704, 480},
    {"2CIF", 704, 240},     {"CIF", 352, 240},     {"QCIF", 176, 120},    {"360p", 640, 360},    {"480p", 720, 480},
    {"720p", 1280, 720},    {"HD", 1280, 720},     {"1080p", 1920, 1080}, {"FHD", 1920, 1080},   {"2160p", 3840, 2160},
    {"4K", 3840, 2160},
};

// A decimal number after optional white space; false when no digit follows.
bool readNumber(const char *&p, long &value)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char *start = p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtol(start, &end, 10);
    if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
        return false;
    p = end;
    return true;
}

} // namespace

uint32_t IVideoFrameRate::toInteger() const
{
    if (isNull())
        return 0;
    return static_cast<uint32_t>(count()) + (static_cast<uint32_t>(unit()) << 28);
}

IVideoFrameRate IVideoFrameRate::fromInteger(uint32_t code)
{
    if (code == 0)
        return IVideoFrameRate();
    return IVideoFrameRate(static_cast<int>(code & 0x0FFFFFFFu), static_cast<int>(code >> 28));
}

const IVideoFrameRateList &standardFrameRates()
{
    static const IVideoFrameRateList table = [] {
        IVideoFrameRateList list;
        for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 24, 30})
            list.append(count, TkCore::Period::UnitSecond);
        for (int count : {1, 2, 3, 4, 5, 10, 20, 30})
            list.append(count, TkCore::Period::UnitMinute);
        for (int count : {1, 2})
            list.append(count, TkCore::Period::UnitHour);
        return list;
    }();
    return table;
}

IVideoResolution::IVideoResolution(const char *name) : m_name(duplicate(name)) {}

IVideoResolution::IVideoResolution(const char *name, const char *label)
    : m_name(duplicate(name)), m_label(duplicate(label))
{
}

IVideoResolution::IVideoResolution(const IVideoResolution &other)
    : m_width(other.m_width), m_height(other.m_height), m_name(duplicate(other.m_name)),
      m_label(duplicate(other.m_label))
{
}

IVideoResolution &IVideoResolution::operator=(const IVideoResolution &other)
{
    if (this == &other)
        return *this;
    char *name = duplicate(other.m_name);
    char *label = duplicate(other.m_label);
    std::free(m_name);
    std::free(m_label);
    m_name = name;
    m_label = label;
    m_width = other.m_width;
    m_height = other.m_height;
    return *this;
}

IVideoResolution::~IVideoResolution()
{
    std::free(m_name);
    std::free(m_label);
}

void IVideoResolution::setName(const char *name)
{
    char *copy = duplicate(name);
    std::free(m_name);
    std::free(m_label);
    m_name = copy;
    m_label = nullptr;
}

bool IVideoResolution::operator==(const IVideoResolution &other) const
{
    return m_width == other.m_width && m_height == other.m_height && sameText(m_name, other.m_name) &&
           sameText(m_label, other.m_label);
}

IVideoResolution IVideoResolution::fromName(const char *text, bool *ok)
{
    IVideoResolution result;
    bool good = true;
    if (!text || !*text) {
        good = false;
    } else {
        bool named = false;
        for (const NamedSize &row : kResolutionNames)
            if (strcasecmp(text, row.name) == 0) {
                result.m_width = row.width;
                result.m_height = row.height;
                named = true;
                break;
            }
        if (!named) {
            const char *p = text;
            long width = 0;
            long height = 0;
            if (readNumber(p, width) && *p != '\0' && (++p, readNumber(p, height))) {
                result.m_width = static_cast<int32_t>(width);
                result.m_height = static_cast<int32_t>(height);
            } else {
                good = false;
            }
        }
    }
    if (ok)
        *ok = good;
    return result;
}

bool IVideoCodecList::contains(const IVideoCodec &codec) const
{
    for (size_type i = 0; i < size(); ++i)
        if (at(static_cast<int>(i)).id() == codec.id())
            return true;
    return false;
}

} // namespace TkDevice
