#include "toolkit/system/SystemInfoParsers.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace TkSystemInfo
{

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A whole unsigned decimal number (clamped at the largest value).
bool parseUnsigned(const std::string &text, uint64_t *out)
{
    if (text.empty())
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
    }
    *out = value;
    return true;
}

} // namespace

bool readSystemFile(const std::string &root, const std::string &path, std::string *out)
{
    const std::string full = root + path;
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out->clear();
    char block[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        const size_t room = SystemFileMaxBytes - out->size();
        out->append(block, static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
        if (out->size() >= SystemFileMaxBytes)
            break;
    }
    ::close(fd);
    return ok;
}

bool readSystemLine(const std::string &root, const std::string &path, std::string *out)
{
    std::string text;
    if (!readSystemFile(root, path, &text))
        return false;
    const size_t end = text.find('\n');
    *out = trimmed(end == std::string::npos ? text : text.substr(0, end));
    return true;
}

std::map<std::string, uint64_t> parseKeyNumbers(const std::string &text)
{
    std::map<std::string, uint64_t> out;
    for (const std::string &line : lines(text)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            continue;
        const std::vector<std::string> values = fields(line.substr(colon + 1));
        uint64_t number = 0;
        if (!values.empty() && parseUnsigned(values[0], &number))
            out.emplace(line.substr(0, colon), number);
    }
    return out;
}

bool parseCpuTimes(const std::string &text, uint64_t *total, uint64_t *idle)
{
    for (const std::string &line : lines(text)) {
        const std::vector<std::string> parts = fields(line);
        if (parts.empty() || parts[0] != "cpu")
            continue;
        // user nice system idle iowait irq softirq steal; guest times are
        // already inside user and nice.
        if (parts.size() < 5)
            return false;
        uint64_t values[8] = {};
        const size_t count = parts.size() - 1 < 8 ? parts.size() - 1 : 8;
        for (size_t i = 0; i < count; ++i)
            if (!parseUnsigned(parts[i + 1], &values[i]))
                return false;
        uint64_t sum = 0;
        for (uint64_t v : values)
            sum = sum > UINT64_MAX - v ? UINT64_MAX : sum + v;
        *total = sum;
        *idle = values[3] + (values[4] < UINT64_MAX - values[3] ? values[4] : 0);
        return true;
    }
    return false;
}

std::string unescapeMountText(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' && text[i + 2] >= '0' &&
            text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7') {
            out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<MountEntry> parseMountInfo(const std::string &text)
{
    std::vector<MountEntry> out;
    for (const std::string &line : lines(text)) {
        const std::vector<std::string> parts = fields(line);
        // id parent major:minor root mount-point options [optional...] - type source super-options
        size_t separator = 0;
        for (size_t i = 6; i < parts.size(); ++i)
            if (parts[i] == "-") {
                separator = i;
                break;
            }
        if (separator == 0 || parts.size() < separator + 3)
            continue;
        MountEntry entry;
        entry.majorMinor = parts[2];
        entry.root = unescapeMountText(parts[3]);
        entry.mountPoint = unescapeMountText(parts[4]);
        entry.fsType = parts[separator + 1];
        entry.source = unescapeMountText(parts[separator + 2]);
        out.push_back(entry);
    }
    return out;
}

std::map<std::string, std::string> parseOsRelease(const std::string &text)
{
    std::map<std::string, std::string> out;
    for (const std::string &raw : lines(text)) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        std::string value = line.substr(equals + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        out[line.substr(0, equals)] = value;
    }
    return out;
}

std::map<std::string, uint32_t> parseRouteGateways(const std::string &text)
{
    std::map<std::string, uint32_t> defaults;
    std::map<std::string, uint32_t> others;
    bool header = true;
    for (const std::string &line : lines(text)) {
        if (header) {
            header = false;
            continue;
        }
        // Iface Destination Gateway Flags ... in hexadecimal, network order as stored.
        const std::vector<std::string> parts = fields(line);
        if (parts.size() < 4 || parts[1].size() != 8 || parts[2].size() != 8)
            continue;
        char *end = nullptr;
        const unsigned long destination = strtoul(parts[1].c_str(), &end, 16);
        if (*end != '\0')
            continue;
        const unsigned long gateway = strtoul(parts[2].c_str(), &end, 16);
        if (*end != '\0')
            continue;
        const unsigned long flags = strtoul(parts[3].c_str(), &end, 16);
        if (*end != '\0' || !(flags & 0x2) || gateway == 0)
            continue;
        auto &table = destination == 0 ? defaults : others;
        table.emplace(parts[0], static_cast<uint32_t>(gateway));
    }
    for (const auto &entry : others)
        defaults.emplace(entry.first, entry.second);
    return defaults;
}

bool parseKernelVersion(const std::string &release, unsigned long *major, unsigned long *minor)
{
    const char *p = release.c_str();
    if (*p < '0' || *p > '9')
        return false;
    char *end = nullptr;
    *major = strtoul(p, &end, 10);
    if (*end != '.' || end[1] < '0' || end[1] > '9')
        return false;
    *minor = strtoul(end + 1, nullptr, 10);
    return true;
}

void decodeDescriptorString(const char *buffer, size_t bufferSize, long offset, bool swapPairs, char *output,
                            size_t outputSize)
{
    if (!output || outputSize == 0)
        return;
    output[0] = '\0';
    if (!buffer || offset <= 0 || static_cast<size_t>(offset) >= bufferSize)
        return;
    const char *begin = buffer + offset;
    const void *zero = memchr(begin, '\0', bufferSize - static_cast<size_t>(offset));
    const std::string text(begin, zero ? static_cast<const char *>(zero) : buffer + bufferSize);
    auto printable = [](unsigned char c) { return c >= 0x20 && c <= 0x7E; };

    std::string decoded;
    bool abandoned = false;
    bool ended = false;
    int high = -1;
    for (char raw : text) {
        const char c = static_cast<char>(tolower(static_cast<unsigned char>(raw)));
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (isSpace(c))
            digit = 0;
        else {
            abandoned = true;
            break;
        }
        if (high < 0) {
            high = digit;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(high * 16 + digit);
        high = -1;
        if (byte != 0 && !printable(byte)) {
            abandoned = true;
            break;
        }
        if (byte == 0)
            ended = true;
        else if (!ended)
            decoded += static_cast<char>(byte);
    }
    if (abandoned) {
        decoded = text;
        for (char c : text)
            if (!printable(static_cast<unsigned char>(c))) {
                decoded.clear();
                break;
            }
    }
    if (swapPairs)
        for (size_t i = 0; i + 1 < decoded.size(); i += 2)
            std::swap(decoded[i], decoded[i + 1]);
    const std::string trimmedText = trimmed(decoded);
    if (!trimmedText.empty())
        decoded = trimmedText;
    const size_t n = decoded.size() < outputSize - 1 ? decoded.size() : outputSize - 1;
    memcpy(output, decoded.data(), n);
    output[n] = '\0';
}

} // namespace TkSystemInfo
