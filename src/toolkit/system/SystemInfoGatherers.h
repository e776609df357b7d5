#pragma once
// The six gatherers behind SystemInfos, each writing the "system." keys of
// one category into the working copy it is handed. Files are read below a
// root folder ("" is the real system) so that tests can use fixture trees.
//
// What the keys of the other platform's sources become here:
//  - "system.os.name" / "system.os.kernel.name": uname's system name ("Linux");
//    "system.os.version": PRETTY_NAME of os-release ("Unknown" without one);
//    "system.os.kernel.version": major.minor of uname's release;
//    "system.os.kernel.arch": uname's machine mapped to x86, x86_64, IA64, ARM
//    or Unknown; "system.uptime": the boot-time clock (CLOCK_BOOTTIME).
//  - processor identification and features: the cpuid instruction as before
//    (zeros off x86); the processor count: the online processors; machine use:
//    the "cpu" line of /proc/stat (idle includes iowait); process use: the
//    process CPU-time clock against the monotonic clock.
//  - memory: /proc/meminfo. physical available = MemTotal, physical used =
//    MemTotal - MemAvailable; the commit limit = MemTotal + SwapTotal, its use
//    = that - MemAvailable - SwapFree; the working set = VmRSS and the private
//    bytes = VmData + VmStk of /proc/self/status.
//  - storage: disks are the block devices of /sys/block that have a device
//    (no loop, RAM, zram, device-mapper or md devices), in name order, at most
//    16; id "/dev/<name>", vendor, model (productid), rev or firmware_rev
//    (productrevision) and serial of the device's sysfs folder. Partitions are
//    the mounted block devices (each once, first mount) and network file
//    systems of /proc/self/mountinfo; id and path are the mount point, sizes
//    from statvfs, uuid the file system UUID of /dev/disk/by-uuid, rootfs the
//    file system mounted on "/", disks the whole disks under the block device
//    (through dm/md slaves).
//  - machine: manufacturer, model and UUID from /sys/class/dmi/id (sys_vendor,
//    product_name, product_uuid) in place of WMI; the local machine id is
//    /etc/machine-id (else /var/lib/dbus/machine-id) written as a 36-character
//    GUID. It identifies the installation: it must not leave the machine as
//    it is (callers derive their own identifier from it).
//  - network: the interfaces of getifaddrs in index order. id and friendly
//    name are the interface name, device its driver (else the name), type from
//    the link type (loopback, ethernet, or wireless where the interface has a
//    wireless/phy80211 entry), the gateway from /proc/net/route.
//  - as before, no gatherer writes "system.os.distribution.*", the disks'
//    "wwn", "type" and "raid.*" keys, the partitions' "type" under a disk, or
//    "system.storage.systemvolumeserialnumber".

#include "toolkit/core/Map.h"
#include "toolkit/core/Properties.h"
#include "toolkit/core/String.h"

#include <cstdint>
#include <string>

namespace TkSystemInfo
{

class SystemOpSysInfoPrivate
{
public:
    SystemOpSysInfoPrivate();
    virtual ~SystemOpSysInfoPrivate();
    void setRoot(const std::string &root) { m_root = root; }

    // The "system.os" keys; false when the kernel cannot be asked.
    bool update(TkCore::Properties &values);
    // Milliseconds since the system started.
    uint64_t tickCount();

private:
    std::string m_root;
};

class SystemProcInfoPrivateCommon
{
public:
    virtual ~SystemProcInfoPrivateCommon();
    // "system.cpu.cpuid.level[1].*" and the feature keys; always true.
    bool updateFeatures(TkCore::Properties &values);
};

class SystemProcInfoPrivate : public SystemProcInfoPrivateCommon
{
public:
    SystemProcInfoPrivate();
    ~SystemProcInfoPrivate() override;
    void setRoot(const std::string &root) { m_root = root; }

    // false when the machine's processor times cannot be read.
    bool update(TkCore::Properties &values, bool incremental);
    bool updateModelName(TkCore::Properties &values);

private:
    void takeReferenceSamples();

    std::string m_root;
    uint64_t m_previousSystemTotal = 0;
    uint64_t m_previousSystemIdle = 0;
    int64_t m_previousWallNs = 0;
    int64_t m_previousProcessNs = 0;
    int m_processorCount = 0;
    bool m_sampled = false;
};

class SystemMemoryInfoPrivate
{
public:
    virtual ~SystemMemoryInfoPrivate();
    void setRoot(const std::string &root) { m_root = root; }
    // false when a memory figure cannot be read.
    bool update(TkCore::Properties &values);

private:
    std::string m_root;
};

class SystemStorageInfoPrivate2
{
public:
    virtual ~SystemStorageInfoPrivate2();
    void setRoot(const std::string &root) { m_root = root; }

    bool update(TkCore::Properties &values);
    bool updateDisk(TkCore::Properties &values, const std::string &name, int &counter,
                    TkCore::Map<TkCore::String, int> &diskMap);
    bool updatePartitions(TkCore::Properties &values, TkCore::Map<TkCore::String, int> &partitionMap);
    bool updatePartitionDisks(TkCore::Properties &values, const std::string &source, int partition);
    bool linkPartitionsToDisks(TkCore::Properties &values, const TkCore::Map<TkCore::String, int> &diskMap,
                               const TkCore::Map<TkCore::String, int> &partitionMap);

private:
    std::string m_root;
};

class SystemMachineInfoPrivateCommon
{
public:
    virtual ~SystemMachineInfoPrivateCommon();
    // "none", "vmware", "virtualbox", "openstack-nova", "openstack" or "qemu".
    static TkCore::String virtualizationType(const TkCore::Properties &values);
};

class SystemMachineInfoPrivate : public SystemMachineInfoPrivateCommon
{
public:
    ~SystemMachineInfoPrivate() override;
    void setRoot(const std::string &root) { m_root = root; }

    // Manufacturer, model and product UUID (the firmware's DMI table).
    bool updateWmi(TkCore::Properties &values);
    bool queryComputerSystem(TkCore::String *manufacturer, TkCore::String *model);
    bool queryComputerSystemProduct(TkCore::String *uuid);
    bool updateMachineId(TkCore::Properties &values);

private:
    std::string m_root;
};

class SystemNetworkInfoPrivate
{
public:
    virtual ~SystemNetworkInfoPrivate();
    void setRoot(const std::string &root) { m_root = root; }

    bool updateAdapters(TkCore::Properties &values);
    bool updateAdapterNames(TkCore::Properties &values);

private:
    std::string m_root;
};

// Number text with six decimals in the C locale ("%f").
TkCore::String fixedSix(double value);

} // namespace TkSystemInfo
