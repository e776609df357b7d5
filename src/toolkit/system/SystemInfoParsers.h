#pragma once
// Readers of the kernel's text files behind the system information: each
// takes the file's bytes as they are and never reads outside them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TkSystemInfo
{

// Files larger than this are read only this far.
constexpr size_t SystemFileMaxBytes = 4 * 1024 * 1024;

// The whole file below root (root + path), at most SystemFileMaxBytes; false
// when it cannot be read.
bool readSystemFile(const std::string &root, const std::string &path, std::string *out);
// The first line, without white space at either end.
bool readSystemLine(const std::string &root, const std::string &path, std::string *out);

// "Key:   value kB" lines: the number of each key (kB as written).
std::map<std::string, uint64_t> parseKeyNumbers(const std::string &text);

// The "cpu" line of /proc/stat: total of all times and the idle part
// (idle plus iowait), in clock ticks.
bool parseCpuTimes(const std::string &text, uint64_t *total, uint64_t *idle);

// One line of /proc/self/mountinfo.
struct MountEntry {
    std::string majorMinor;
    std::string root;
    std::string mountPoint;
    std::string fsType;
    std::string source;
};
std::vector<MountEntry> parseMountInfo(const std::string &text);
// Undoes the octal escapes of mount texts ("\040" is a space).
std::string unescapeMountText(const std::string &text);

// KEY=value lines of os-release, quotes removed.
std::map<std::string, std::string> parseOsRelease(const std::string &text);

// The gateway of each interface from /proc/net/route (the default route's
// first, else the first route with a gateway), as an address in network order.
std::map<std::string, uint32_t> parseRouteGateways(const std::string &text);

// "major.minor" of a kernel release text such as "6.1.0-18-amd64".
bool parseKernelVersion(const std::string &release, unsigned long *major, unsigned long *minor);

// A drive descriptor text at offset in buffer: hexadecimal digits that encode
// printable text are decoded, other printable text is taken as it is,
// anything else gives ""; with swapPairs the bytes of each pair are exchanged
// (an odd last byte stays); then white space is trimmed (unless there is only
// white space). The result is cut to outputSize - 1 bytes and terminated.
// Sysfs gives plain texts; this serves descriptors read as raw bytes.
void decodeDescriptorString(const char *buffer, size_t bufferSize, long offset, bool swapPairs, char *output,
                            size_t outputSize);

} // namespace TkSystemInfo
