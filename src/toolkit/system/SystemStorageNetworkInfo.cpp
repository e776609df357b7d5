#include "toolkit/core/Log.h"
#include "toolkit/system/NetworkTools.h"
#include "toolkit/system/SystemInfoGatherers.h"
#include "toolkit/system/SystemInfoParsers.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <ifaddrs.h>
#include <map>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace TkSystemInfo
{

namespace
{

constexpr int MaxDisks = 16;

const char *const RemoteFileSystems[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ceph", "glusterfs", "fuse.sshfs"};

std::vector<std::string> folderEntries(const std::string &path)
{
    std::vector<std::string> out;
    DIR *dir = opendir(path.c_str());
    if (!dir)
        return out;
    while (dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            out.push_back(name);
    }
    closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

bool exists(const std::string &path)
{
    struct stat info {
    };
    return lstat(path.c_str(), &info) == 0;
}

std::string baseName(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string readAttribute(const std::string &root, const std::string &path)
{
    std::string text;
    return readSystemLine(root, path, &text) ? text : std::string();
}

TkCore::String infoKey(const char *format, int a)
{
    return TkCore::String::format(format, a);
}

TkCore::String infoKey(const char *format, int a, int b)
{
    return TkCore::String::format(format, a, b);
}

// The kernel's name of a block device given by its /dev path (links such as
// /dev/mapper/x resolved below root).
std::string blockName(const std::string &root, const std::string &source)
{
    char resolved[PATH_MAX];
    const std::string full = root + source;
    if (realpath(full.c_str(), resolved))
        return baseName(resolved);
    return baseName(source);
}

// The whole disk holding a block device: the disk itself, the disk of a
// partition, or the disks under a device-mapper or md device.
std::vector<std::string> disksUnder(const std::string &root, const std::string &name, int depth = 0)
{
    if (depth > 8)
        return {};
    if (exists(root + "/sys/block/" + name)) {
        const std::vector<std::string> slaves = folderEntries(root + "/sys/block/" + name + "/slaves");
        if (slaves.empty())
            return {name};
        std::vector<std::string> out;
        for (const std::string &slave : slaves)
            for (const std::string &disk : disksUnder(root, slave, depth + 1))
                if (std::find(out.begin(), out.end(), disk) == out.end())
                    out.push_back(disk);
        return out;
    }
    for (const std::string &disk : folderEntries(root + "/sys/block"))
        if (exists(root + "/sys/block/" + disk + "/" + name + "/partition"))
            return disksUnder(root, disk, depth + 1);
    return {};
}

} // namespace

// ---- storage ---------------------------------------------------------------

SystemStorageInfoPrivate2::~SystemStorageInfoPrivate2() = default;

bool SystemStorageInfoPrivate2::update(TkCore::Properties &values)
{
    TkCore::Map<TkCore::String, int> diskMap;
    TkCore::Map<TkCore::String, int> partitionMap;
    int counter = 0;
    int considered = 0;
    for (const std::string &name : folderEntries(m_root + "/sys/block")) {
        // Only drives with hardware (or a virtual controller) behind them.
        if (!exists(m_root + "/sys/block/" + name + "/device"))
            continue;
        if (++considered > MaxDisks)
            break;
        updateDisk(values, name, counter, diskMap);
    }
    values.setString("system.storage.disks.count", TkCore::String::number(counter));
    const bool result = updatePartitions(values, partitionMap);
    linkPartitionsToDisks(values, diskMap, partitionMap);
    return result;
}

bool SystemStorageInfoPrivate2::updateDisk(TkCore::Properties &values, const std::string &name, int &counter,
                                           TkCore::Map<TkCore::String, int> &diskMap)
{
    const std::string device = "/sys/block/" + name + "/device/";
    const TkCore::String id(("/dev/" + name).c_str());
    std::string revision = readAttribute(m_root, device + "rev");
    if (revision.empty())
        revision = readAttribute(m_root, device + "firmware_rev");
    diskMap[id] = counter;
    values.setString(infoKey("system.storage.disks[%d].id", counter), id);
    values.setString(infoKey("system.storage.disks[%d].vendor", counter),
                     readAttribute(m_root, device + "vendor").c_str());
    values.setString(infoKey("system.storage.disks[%d].productid", counter),
                     readAttribute(m_root, device + "model").c_str());
    values.setString(infoKey("system.storage.disks[%d].productrevision", counter), revision.c_str());
    values.setString(infoKey("system.storage.disks[%d].serialnumber", counter),
                     readAttribute(m_root, device + "serial").c_str());
    ++counter;
    return true;
}

bool SystemStorageInfoPrivate2::updatePartitions(TkCore::Properties &values,
                                                 TkCore::Map<TkCore::String, int> &partitionMap)
{
    std::string text;
    if (!readSystemFile(m_root, "/proc/self/mountinfo", &text)) {
        TkCore::logError("[System] Cannot read the mounted file systems (err=%d)", errno);
        values.setString("system.storage.partitions.count", "0");
        return false;
    }
    std::map<std::string, std::string> uuids; // device name -> file system UUID
    const std::string byUuid = m_root + "/dev/disk/by-uuid";
    for (const std::string &uuid : folderEntries(byUuid)) {
        char target[PATH_MAX];
        const ssize_t n = readlink((byUuid + "/" + uuid).c_str(), target, sizeof target - 1);
        if (n > 0) {
            target[n] = '\0';
            uuids.emplace(baseName(target), uuid);
        }
    }

    bool result = true;
    int p = 0;
    std::set<std::string> seenDevices;
    std::set<std::string> seenMountPoints;
    for (const MountEntry &mount : parseMountInfo(text)) {
        const bool remote = std::any_of(std::begin(RemoteFileSystems), std::end(RemoteFileSystems),
                                        [&](const char *fs) { return mount.fsType == fs; });
        const bool block = mount.source.rfind("/dev/", 0) == 0 && mount.majorMinor.rfind("0:", 0) != 0;
        if (!remote && !block)
            continue;
        // A device mounted again (bind mounts) is one drive, as is a mount point mounted over.
        if ((block && !seenDevices.insert(mount.majorMinor).second) || !seenMountPoints.insert(mount.mountPoint).second)
            continue;
        const TkCore::String path(mount.mountPoint.c_str());
        if (mount.mountPoint == "/")
            values.setString(infoKey("system.storage.partitions[%d].rootfs", p), "true");
        values.setString(infoKey("system.storage.partitions[%d].id", p), path);
        partitionMap[path] = p;
        values.setString(infoKey("system.storage.partitions[%d].path", p), path);
        struct statvfs info {
        };
        if (statvfs((m_root + mount.mountPoint).c_str(), &info) == 0) {
            const uint64_t total = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
            const uint64_t free = static_cast<uint64_t>(info.f_bfree) * info.f_frsize;
            values.setUInt64(infoKey("system.storage.partitions[%d].size.total", p), total);
            values.setUInt64(infoKey("system.storage.partitions[%d].size.used", p),
                             total - (free < total ? free : total));
        }
        if (block) {
            const auto uuid = uuids.find(blockName(m_root, mount.source));
            if (uuid != uuids.end())
                values.setString(infoKey("system.storage.partitions[%d].uuid", p), uuid->second.c_str());
            else
                TkCore::logDebug("[System] Cannot get system volume info (error 0x%x)", static_cast<unsigned>(ENOENT));
            result = updatePartitionDisks(values, mount.source, p) && result;
        }
        ++p;
    }
    values.setString("system.storage.partitions.count", TkCore::String::number(p));
    return result;
}

bool SystemStorageInfoPrivate2::updatePartitionDisks(TkCore::Properties &values, const std::string &source,
                                                     int partition)
{
    const std::vector<std::string> disks = disksUnder(m_root, blockName(m_root, source));
    if (disks.empty()) {
        TkCore::logError("[System] Cannot open handle (err=%lu)", static_cast<unsigned long>(ENOENT));
        return false;
    }
    for (size_t j = 0; j < disks.size(); ++j) {
        const TkCore::String device(("/dev/" + disks[j]).c_str());
        if (j == 0)
            values.setString(infoKey("system.storage.partitions[%d].disk", partition), device);
        values.setString(infoKey("system.storage.partitions[%d].disks[%d]", partition, static_cast<int>(j)), device);
    }
    values.setString(infoKey("system.storage.partitions[%d].disks.count", partition),
                     TkCore::String::number(static_cast<unsigned long>(disks.size())));
    return true;
}

bool SystemStorageInfoPrivate2::linkPartitionsToDisks(TkCore::Properties &values,
                                                      const TkCore::Map<TkCore::String, int> &diskMap,
                                                      const TkCore::Map<TkCore::String, int> &partitionMap)
{
    for (const auto &partition : partitionMap) {
        const auto disk = values.find(infoKey("system.storage.partitions[%d].disk", partition.second));
        if (disk == values.end() || disk->second.isEmpty())
            continue;
        const auto index = diskMap.find(disk->second);
        if (index == diskMap.end())
            continue;
        const TkCore::String countKey = infoKey("system.storage.disks[%d].partitions.count", index->second);
        const auto countEntry = values.find(countKey);
        int count = countEntry == values.end() ? 0 : countEntry->second.toInt();
        if (count < 0)
            count = 0;
        values.setString(infoKey("system.storage.disks[%d].partitions[%d].id", index->second, count), partition.first);
        values.setString(countKey, TkCore::String::number(count + 1));
    }
    return true;
}

// ---- network ---------------------------------------------------------------

SystemNetworkInfoPrivate::~SystemNetworkInfoPrivate() = default;

namespace
{

struct Adapter {
    unsigned index = 0;
    std::string name;
    unsigned char mac[6] = {};
    int linkType = -1;
    bool haveIpv4 = false;
    in_addr address{};
    in_addr mask{};
};

// The interfaces in index order with their first IPv4 address; false when the
// system cannot list them.
bool listAdapters(std::vector<Adapter> *out, std::map<std::string, std::vector<in_addr>> *allAddresses)
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    std::map<std::string, Adapter> byName;
    for (ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        Adapter &adapter = byName[entry->ifa_name];
        adapter.name = entry->ifa_name;
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
            adapter.index = static_cast<unsigned>(link->sll_ifindex);
            adapter.linkType = link->sll_hatype;
            memcpy(adapter.mac, link->sll_addr, link->sll_halen < 6 ? link->sll_halen : 6);
        } else if (entry->ifa_addr->sa_family == AF_INET) {
            const in_addr address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr;
            if (allAddresses)
                (*allAddresses)[entry->ifa_name].push_back(address);
            if (!adapter.haveIpv4) {
                adapter.haveIpv4 = true;
                adapter.address = address;
                if (entry->ifa_netmask)
                    adapter.mask = reinterpret_cast<const sockaddr_in *>(entry->ifa_netmask)->sin_addr;
            }
        }
    }
    freeifaddrs(list);
    for (auto &entry : byName) {
        if (entry.second.index == 0)
            entry.second.index = if_nametoindex(entry.first.c_str());
        out->push_back(entry.second);
    }
    std::sort(out->begin(), out->end(), [](const Adapter &a, const Adapter &b) { return a.index < b.index; });
    return true;
}

} // namespace

bool SystemNetworkInfoPrivate::updateAdapters(TkCore::Properties &values)
{
    std::vector<Adapter> adapters;
    if (!listAdapters(&adapters, nullptr)) {
        TkCore::logError("[SystemInfos] Cannot list the network interfaces (error %d)", errno);
        values.setString("system.network.interfaces.count", "0");
        return false;
    }
    std::string routes;
    if (!readSystemFile(m_root, "/proc/thread-self/net/route", &routes))
        readSystemFile(m_root, "/proc/net/route", &routes);
    const auto gateways = parseRouteGateways(routes);

    int i = 0;
    for (const Adapter &adapter : adapters) {
        const std::string sysfs = m_root + "/sys/class/net/" + adapter.name;
        char driver[PATH_MAX];
        const ssize_t n = readlink((sysfs + "/device/driver").c_str(), driver, sizeof driver - 1);
        std::string device = adapter.name;
        if (n > 0) {
            driver[n] = '\0';
            device = baseName(driver);
        }
        values.setString(infoKey("system.network.interfaces[%d].macaddress", i),
                         TkNetwork::macAddressToString(adapter.mac));
        values.setString(infoKey("system.network.interfaces[%d].id", i), adapter.name.c_str());
        values.setString(infoKey("system.network.interfaces[%d].index", i),
                         TkCore::String::number(static_cast<unsigned long>(adapter.index)));
        values.setString(infoKey("system.network.interfaces[%d].device", i), device.c_str());
        if (adapter.linkType == ARPHRD_LOOPBACK) {
            values.setString(infoKey("system.network.interfaces[%d].type", i), "loopback");
        } else if (adapter.linkType == ARPHRD_ETHER) {
            const bool wireless = exists(sysfs + "/wireless") || exists(sysfs + "/phy80211");
            values.setString(infoKey("system.network.interfaces[%d].type", i), wireless ? "wireless" : "ethernet");
        }
        in_addr none{};
        values.setString(infoKey("system.network.interfaces[%d].ipv4.address", i),
                         TkNetwork::addressToString(adapter.haveIpv4 ? adapter.address : none));
        values.setString(infoKey("system.network.interfaces[%d].ipv4.mask", i),
                         TkNetwork::addressToString(adapter.haveIpv4 ? adapter.mask : none));
        const auto gateway = gateways.find(adapter.name);
        values.setString(infoKey("system.network.interfaces[%d].ipv4.gateway", i),
                         TkNetwork::addressToString(gateway != gateways.end() ? gateway->second : 0u));
        ++i;
    }
    values.setString("system.network.interfaces.count", TkCore::String::number(i));
    return true;
}

bool SystemNetworkInfoPrivate::updateAdapterNames(TkCore::Properties &values)
{
    std::vector<Adapter> adapters;
    std::map<std::string, std::vector<in_addr>> addresses;
    if (!listAdapters(&adapters, &addresses)) {
        TkCore::logError("[ZEROCONF] GetAdaptersAddresses() failed on first call to get size");
        return false;
    }
    const auto countEntry = values.find("system.network.interfaces.count");
    int n = countEntry == values.end() ? 0 : countEntry->second.toInt();
    for (int i = 0; i < n; ++i) {
        const auto addressEntry = values.find(infoKey("system.network.interfaces[%d].ipv4.address", i));
        if (addressEntry == values.end() || addressEntry->second.isEmpty() || addressEntry->second == "0.0.0.0")
            continue;
        for (const Adapter &adapter : adapters) {
            for (const in_addr &address : addresses[adapter.name]) {
                if (TkNetwork::addressToString(address) == addressEntry->second) {
                    values.setString(infoKey("system.network.interfaces[%d].name", i), adapter.name.c_str());
                    break;
                }
            }
        }
    }
    return true;
}

} // namespace TkSystemInfo
