#pragma once
// A cache of "system." keys about the machine, refreshed by category only on
// request (update) and answered by typed getters that never gather. The
// gatherers and what each key is on this platform: SystemInfoGatherers.h.

#include "toolkit/core/Properties.h"
#include "toolkit/core/String.h"
#include "toolkit/system/NetworkInterface.h"
#include "toolkit/system/ReadWriteLock.h"

#include <cstdint>

namespace TkSystemInfo
{

class SystemOpSysInfoPrivate;
class SystemProcInfoPrivate;
class SystemMemoryInfoPrivate;
class SystemStorageInfoPrivate2;
class SystemMachineInfoPrivate;
class SystemNetworkInfoPrivate;

// Category bits of update.
enum SystemInfoCategory : int {
    CategoryOperatingSystem = 1,
    CategoryProcessor = 2,
    CategoryMemory = 4,
    CategoryStorage = 8,
    CategoryNetwork = 16,
    CategoryMachine = 32,
    CategoryAll = 63,
};

// Feature bits of hasCpuFeatures.
enum CpuFeature : int {
    CpuFeatureSse = 1,
    CpuFeatureSse2 = 2,
    CpuFeatureSse3 = 4,
    CpuFeatureSsse3 = 8,
    CpuFeatureSse4_1 = 16,
    CpuFeatureSse4_2 = 32,
    CpuFeatureHypervisor = 64,
};

class SystemInfos
{
public:
    SystemInfos();
    virtual ~SystemInfos();
    SystemInfos(const SystemInfos &) = delete;
    SystemInfos &operator=(const SystemInfos &) = delete;

    // The shared facade, created (empty) on first use; destroyed at exit by
    // the singleton manager through destroyInstance.
    static SystemInfos *instance();
    static void destroyInstance();

    // The folder below which the gatherers read /proc, /sys, /etc and /dev
    // (tests point it at fixture trees); "" is the real system.
    void setSystemRoot(const TkCore::String &root);

    TkCore::Properties &properties();
    void setProperties(const TkCore::Properties &values);
    void setFlags(int flags);
    int flags() const { return m_flags; }
    // True when every gathering step that ran succeeded.
    bool update(int categories, bool incremental);

    // Operating system.
    TkCore::String osName() const;
    TkCore::String osVersion() const;
    TkCore::String osKernelName() const;
    TkCore::String osKernelVersion() const;
    TkCore::String osKernelArch() const;
    TkCore::String osDistributionName() const;
    TkCore::String osDistributionVersion() const;
    uint64_t uptime() const;

    // Processor.
    TkCore::String cpuVendorId() const;
    TkCore::String cpuModelName() const;
    double cpuGlobalUsed() const;
    double cpuApplicationUsed() const;
    bool hasCpuFeatures(int mask) const;
    TkCore::String cpuFeaturesText() const;

    // Memory.
    uint64_t memoryPhysicalGlobalAvailable() const;
    uint64_t memoryPhysicalGlobalUsed() const;
    uint64_t memoryVirtualGlobalAvailable() const;
    uint64_t memoryVirtualGlobalUsed() const;
    uint64_t memoryPhysicalApplicationUsed() const;
    uint64_t memoryVirtualApplicationUsed() const;

    // Storage.
    int storageDisksCount() const;
    TkCore::String storageDiskId(int disk) const;
    int storageDiskIndex(const TkCore::String &id) const;
    TkCore::String storageDiskSerialNumber(int disk) const;
    TkCore::String storageDiskWwn(int disk) const;
    TkCore::String storageDiskType(int disk) const;
    bool storageDiskHasPartition(int disk, const TkCore::String &partitionId, bool includeVirtual) const;
    int storageDiskRaidSlavesCount(int disk) const;
    TkCore::String storageDiskRaidSlaveId(int disk, int slave) const;
    int storagePartitionsCount() const;
    TkCore::String storagePartitionId(int partition) const;
    TkCore::String storagePartitionPath(int partition) const;
    uint64_t storagePartitionSizeTotal(int partition) const;
    uint64_t storagePartitionSizeUsed(int partition) const;
    TkCore::String storagePartitionUuid(int partition) const;
    bool storagePartitionIsRootFs(int partition) const;
    int storageRootPartitionIndex() const;
    bool storageHasRootPartition() const;
    TkCore::String storageSystemVolumeSerialNumber() const;

    // Machine.
    TkCore::String machineManufacturer() const;
    TkCore::String machineProductModel() const;
    TkCore::String machineProductUuid() const;
    TkCore::String machineLocalMachineId() const;
    bool machineIsVirtual() const;

    // Network.
    int networkInterfacesCount() const;
    TkCore::String networkInterfaceId(int i) const;
    TkCore::String networkInterfaceIndex(int i) const;
    TkCore::String networkInterfaceName(int i) const;
    TkCore::String networkInterfaceType(int i) const;
    TkCore::String networkInterfaceMacAddress(int i) const;
    TkCore::String networkInterfaceIpv4Address(int i) const;
    TkCore::String networkInterfaceIpv4Mask(int i) const;

    // The Ethernet and wireless adapters that have an IPv4 address, in adapter order.
    static TkNetwork::NetworkInterfaceList networkInterfaces();

private:
    void clearValues(TkCore::Properties &values, int categories, bool incremental);
    bool updateVirtualization(TkCore::Properties &values);
    // The cached text, or a null String when the key is missing.
    TkCore::String value(const TkCore::String &key) const;
    TkCore::String text(const TkCore::String &key) const;
    int intValue(const TkCore::String &key) const;
    uint64_t u64Value(const TkCore::String &key) const;
    double doubleValue(const TkCore::String &key) const;
    bool isTrue(const TkCore::String &key) const;

    int m_flags = 6;
    TkCore::Properties m_values;
    SystemOpSysInfoPrivate *m_opSys;
    SystemProcInfoPrivate *m_proc;
    SystemMemoryInfoPrivate *m_memory;
    SystemStorageInfoPrivate2 *m_storage;
    SystemMachineInfoPrivate *m_machine;
    SystemNetworkInfoPrivate *m_network;
    TkThreading::ReadWriteLock *m_lock;
};

} // namespace TkSystemInfo
