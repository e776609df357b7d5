#include "toolkit/system/SystemInfoGatherers.h"

#include "toolkit/core/Log.h"
#include "toolkit/system/SystemInfoParsers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define TV_HAVE_CPUID 1
#endif

namespace TkSystemInfo
{

namespace
{

struct CpuidRegisters {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Highest standard (0) or extended (0x80000000) leaf; 0 without cpuid.
uint32_t cpuidMaxLeaf(uint32_t base)
{
#ifdef TV_HAVE_CPUID
    return __get_cpuid_max(base, nullptr);
#else
    (void)base;
    return 0;
#endif
}

CpuidRegisters cpuid(uint32_t leaf)
{
    CpuidRegisters r;
#ifdef TV_HAVE_CPUID
    __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
#else
    (void)leaf;
#endif
    return r;
}

// Bytes of registers in the given order, as text up to the first zero byte.
TkCore::String registerText(std::initializer_list<uint32_t> registers)
{
    std::string bytes;
    for (uint32_t r : registers)
        bytes.append(reinterpret_cast<const char *>(&r), 4);
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return TkCore::String(bytes.c_str());
}

int64_t clockNs(clockid_t clock)
{
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        return 0;
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

const char *architectureName(const char *machine)
{
    const std::string m = machine;
    if (m == "x86_64" || m == "amd64")
        return "x86_64";
    if (m == "i386" || m == "i486" || m == "i586" || m == "i686" || m == "x86")
        return "x86";
    if (m == "ia64")
        return "IA64";
    if (m.rfind("arm", 0) == 0 || m == "aarch64")
        return "ARM";
    return "Unknown";
}

} // namespace

TkCore::String fixedSix(double value)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 6);
    *result.ptr = '\0';
    return TkCore::String(buffer);
}

// ---- operating system ------------------------------------------------------

SystemOpSysInfoPrivate::SystemOpSysInfoPrivate() = default;
SystemOpSysInfoPrivate::~SystemOpSysInfoPrivate() = default;

bool SystemOpSysInfoPrivate::update(TkCore::Properties &values)
{
    utsname uts{};
    if (uname(&uts) != 0) {
        TkCore::logError("[SystemInfos] Cannot read the kernel's name (error %d)", errno);
        return false;
    }
    std::string release;
    std::string product = "Unknown";
    if (readSystemFile(m_root, "/etc/os-release", &release) ||
        readSystemFile(m_root, "/usr/lib/os-release", &release)) {
        const auto fields = parseOsRelease(release);
        const auto pretty = fields.find("PRETTY_NAME");
        const auto name = fields.find("NAME");
        if (pretty != fields.end() && !pretty->second.empty())
            product = pretty->second;
        else if (name != fields.end() && !name->second.empty())
            product = name->second;
    }
    unsigned long major = 0;
    unsigned long minor = 0;
    parseKernelVersion(uts.release, &major, &minor);

    values.setString("system.os.kernel.name", uts.sysname);
    values.setString("system.os.kernel.version", TkCore::String::format("%lu.%lu", major, minor));
    values.setString("system.os.name", uts.sysname);
    values.setString("system.os.version", product.c_str());
    values.setString("system.os.kernel.arch", architectureName(uts.machine));
    return true;
}

uint64_t SystemOpSysInfoPrivate::tickCount()
{
    return static_cast<uint64_t>(clockNs(CLOCK_BOOTTIME) / 1000000);
}

// ---- processor -------------------------------------------------------------

SystemProcInfoPrivateCommon::~SystemProcInfoPrivateCommon() = default;

bool SystemProcInfoPrivateCommon::updateFeatures(TkCore::Properties &values)
{
    CpuidRegisters leaf1;
    if (cpuidMaxLeaf(0) != 0)
        leaf1 = cpuid(1);
    values.setString("system.cpu.cpuid.level[1].eax", TkCore::String::number(leaf1.eax));
    values.setString("system.cpu.cpuid.level[1].ebx", TkCore::String::number(leaf1.ebx));
    values.setString("system.cpu.cpuid.level[1].ecx", TkCore::String::number(leaf1.ecx));
    values.setString("system.cpu.cpuid.level[1].edx", TkCore::String::number(leaf1.edx));
    const struct {
        const char *key;
        uint32_t reg;
        int bit;
    } features[] = {
        {"system.cpu.features.mmx", leaf1.edx, 23},    {"system.cpu.features.sse", leaf1.edx, 25},
        {"system.cpu.features.sse2", leaf1.edx, 26},   {"system.cpu.features.sse3", leaf1.ecx, 0},
        {"system.cpu.features.ssse3", leaf1.ecx, 9},   {"system.cpu.features.sse4_1", leaf1.ecx, 19},
        {"system.cpu.features.sse4_2", leaf1.ecx, 20}, {"system.cpu.features.hypervisor", leaf1.ecx, 31},
    };
    for (const auto &f : features)
        values.setString(f.key, ((f.reg >> f.bit) & 1u) ? "true" : "false");
    return true;
}

SystemProcInfoPrivate::SystemProcInfoPrivate() = default;
SystemProcInfoPrivate::~SystemProcInfoPrivate() = default;

void SystemProcInfoPrivate::takeReferenceSamples()
{
    m_previousSystemTotal = 0;
    m_previousSystemIdle = 0;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    m_processorCount = online > 0 ? static_cast<int>(online) : 0;
    m_previousWallNs = clockNs(CLOCK_MONOTONIC);
    m_previousProcessNs = clockNs(CLOCK_PROCESS_CPUTIME_ID);
    m_sampled = true;
}

bool SystemProcInfoPrivate::update(TkCore::Properties &values, bool incremental)
{
    if (!incremental) {
        const CpuidRegisters leaf0 = cpuid(0);
        const uint32_t maxLeaf = cpuidMaxLeaf(0);
        values.setString("system.cpu.vendor.id",
                         maxLeaf || leaf0.ebx ? registerText({leaf0.ebx, leaf0.edx, leaf0.ecx}) : TkCore::String(""));
        updateFeatures(values);
        if (maxLeaf >= 3) {
            const CpuidRegisters leaf3 = cpuid(3);
            values.setString("system.cpu.serialnumber", registerText({leaf3.ebx, leaf3.edx, leaf3.ecx}));
        } else {
            values.setString("system.cpu.serialnumber", "");
        }
        takeReferenceSamples();
        values.setString("system.cpu.processor.count", TkCore::String::number(m_processorCount));
        updateModelName(values);
    } else if (!m_sampled) {
        // An incremental refresh first: measure from now on, like a full one.
        takeReferenceSamples();
    }

    bool result = true;
    std::string stat;
    uint64_t total = 0;
    uint64_t idle = 0;
    double fraction;
    if (!readSystemFile(m_root, "/proc/stat", &stat) || !parseCpuTimes(stat, &total, &idle)) {
        TkCore::logError("[SystemInfos] Cannot read the processor times");
        fraction = -1;
        result = false;
    } else {
        const int64_t totalDelta = static_cast<int64_t>(total - m_previousSystemTotal);
        const int64_t idleDelta = static_cast<int64_t>(idle - m_previousSystemIdle);
        // No time passed (or the counters went back): nothing to measure.
        if (totalDelta <= 0 || idleDelta < 0 || idleDelta > totalDelta)
            fraction = 0;
        else
            fraction = 1.0 - static_cast<float>(idleDelta) / static_cast<float>(totalDelta);
        m_previousSystemTotal = total;
        m_previousSystemIdle = idle;
    }
    values.setString("system.cpu.global.used", fixedSix(fraction * 100));

    const int64_t now = clockNs(CLOCK_MONOTONIC);
    const int64_t busy = clockNs(CLOCK_PROCESS_CPUTIME_ID);
    const int64_t elapsed = now - m_previousWallNs;
    double application = 0;
    if (elapsed > 0 && m_processorCount > 0)
        application =
            static_cast<double>(busy - m_previousProcessNs) / static_cast<double>(elapsed) / m_processorCount * 100;
    values.setString("system.cpu.application.used", fixedSix(application));
    m_previousWallNs = now;
    m_previousProcessNs = busy;
    return result;
}

bool SystemProcInfoPrivate::updateModelName(TkCore::Properties &values)
{
    const uint32_t maxExtended = cpuidMaxLeaf(0x80000000u);
    TkCore::String name("");
    for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
        CpuidRegisters r;
        if (maxExtended >= leaf)
            r = cpuid(leaf);
        name.append(registerText({r.eax, r.ebx, r.ecx, r.edx}));
    }
    values.setString("system.cpu.model.name", name.trimmed());
    return true;
}

// ---- memory ----------------------------------------------------------------

SystemMemoryInfoPrivate::~SystemMemoryInfoPrivate() = default;

bool SystemMemoryInfoPrivate::update(TkCore::Properties &values)
{
    bool result = true;
    std::string text;
    if (readSystemFile(m_root, "/proc/meminfo", &text)) {
        const auto kb = parseKeyNumbers(text);
        auto get = [&](const char *key, bool *found) -> uint64_t {
            const auto it = kb.find(key);
            if (it == kb.end()) {
                *found = false;
                return 0;
            }
            return it->second;
        };
        bool found = true;
        const uint64_t total = get("MemTotal", &found);
        bool haveAvailable = true;
        uint64_t available = get("MemAvailable", &haveAvailable);
        if (!haveAvailable) {
            bool more = true;
            available = get("MemFree", &found) + get("Buffers", &more) + get("Cached", &more);
        }
        bool swapFound = true;
        const uint64_t swapTotal = get("SwapTotal", &swapFound);
        const uint64_t swapFree = get("SwapFree", &swapFound);
        if (found) {
            if (available > total)
                available = total;
            const uint64_t commitLimit = total + swapTotal;
            const uint64_t commitFree = available + (swapFree < swapTotal ? swapFree : swapTotal);
            values.setUInt64("system.memory.physical.global.available", total * 1024);
            values.setUInt64("system.memory.physical.global.used", (total - available) * 1024);
            values.setUInt64("system.memory.virtual.global.available", commitLimit * 1024);
            values.setUInt64("system.memory.virtual.global.used", (commitLimit - commitFree) * 1024);
        } else {
            result = false;
        }
    } else {
        result = false;
    }
    if (!result)
        TkCore::logError("[SystemInfos] Cannot read the memory figures");

    if (readSystemFile(m_root, "/proc/self/status", &text)) {
        const auto kb = parseKeyNumbers(text);
        const auto rss = kb.find("VmRSS");
        const auto data = kb.find("VmData");
        const auto stack = kb.find("VmStk");
        if (rss != kb.end() && data != kb.end()) {
            values.setUInt64("system.memory.physical.application.used", rss->second * 1024);
            values.setUInt64("system.memory.virtual.application.used",
                             (data->second + (stack != kb.end() ? stack->second : 0)) * 1024);
        } else {
            result = false;
        }
    } else {
        result = false;
    }
    return result;
}

// ---- machine ---------------------------------------------------------------

SystemMachineInfoPrivateCommon::~SystemMachineInfoPrivateCommon() = default;

TkCore::String SystemMachineInfoPrivateCommon::virtualizationType(const TkCore::Properties &values)
{
    TkCore::String type("none");
    const auto model = values.find("system.machine.product.model");
    if (model != values.end()) {
        const TkCore::String &text = model->second;
        if (text.contains("VMWare", true))
            type = "vmware";
        else if (text.contains("VirtualBox", true))
            type = "virtualbox";
        else if (text.contains("OpenStack", true))
            type = "openstack-nova";
    }
    const auto manufacturer = values.find("system.machine.manufacturer");
    if (type == "none" && manufacturer != values.end()) {
        const TkCore::String &text = manufacturer->second;
        if (text.contains("VMWare", true))
            type = "vmware";
        else if (text.contains("innotek", true))
            type = "virtualbox";
        else if (text.contains("OpenStack", true))
            type = "openstack";
        else if (text.contains("QEMU", true))
            type = "qemu";
    }
    return type;
}

SystemMachineInfoPrivate::~SystemMachineInfoPrivate() = default;

bool SystemMachineInfoPrivate::queryComputerSystem(TkCore::String *manufacturer, TkCore::String *model)
{
    // A machine without DMI tables answers like a query without any object.
    std::string text;
    *manufacturer = TkCore::String(readSystemLine(m_root, "/sys/class/dmi/id/sys_vendor", &text) ? text.c_str() : "");
    *model = TkCore::String(readSystemLine(m_root, "/sys/class/dmi/id/product_name", &text) ? text.c_str() : "");
    return true;
}

bool SystemMachineInfoPrivate::queryComputerSystemProduct(TkCore::String *uuid)
{
    std::string text;
    *uuid = TkCore::String(readSystemLine(m_root, "/sys/class/dmi/id/product_uuid", &text) ? text.c_str() : "");
    return true;
}

bool SystemMachineInfoPrivate::updateWmi(TkCore::Properties &values)
{
    TkCore::String manufacturer;
    TkCore::String model;
    TkCore::String uuid;
    const bool system = queryComputerSystem(&manufacturer, &model);
    if (!manufacturer.isEmpty())
        values.setString("system.machine.manufacturer", manufacturer);
    if (!model.isEmpty())
        values.setString("system.machine.product.model", model);
    const bool product = queryComputerSystemProduct(&uuid);
    if (!uuid.isEmpty())
        values.setString("system.machine.product.uuid", uuid);
    return system && product;
}

bool SystemMachineInfoPrivate::updateMachineId(TkCore::Properties &values)
{
    int code = 0;
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id;
        if (!readSystemLine(m_root, path, &id)) {
            code = errno ? errno : ENOENT;
            continue;
        }
        bool hex = id.size() == 32;
        for (char c : id)
            hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
        if (!hex) {
            code = EINVAL;
            continue;
        }
        const std::string guid = id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" +
                                 id.substr(16, 4) + "-" + id.substr(20, 12);
        values.setString("system.machine.localmachineid", guid.c_str());
        return true;
    }
    TkCore::logWarning("[SystemInfos] Cannot read MachineGuid. (Error code = 0x%x)", static_cast<unsigned>(code));
    return false;
}

} // namespace TkSystemInfo
