#include "toolkit/system/SystemInfos.h"

#include "toolkit/core/SingletonManager.h"
#include "toolkit/system/SystemInfoGatherers.h"

#include <cmath>
#include <mutex>

namespace TkSystemInfo
{

namespace
{

std::mutex g_instanceMutex;
SystemInfos *g_instance = nullptr;

TkCore::String key(const char *format, int a)
{
    return TkCore::String::format(format, a);
}

TkCore::String key(const char *format, int a, int b)
{
    return TkCore::String::format(format, a, b);
}

// Holds the read side of a lock for a scope.
class ReadScope
{
public:
    explicit ReadScope(TkThreading::ReadWriteLock *lock) : m_lock(lock) { m_lock->lockForRead(); }
    ~ReadScope() { m_lock->unlock(); }

private:
    TkThreading::ReadWriteLock *m_lock;
};

class WriteScope
{
public:
    explicit WriteScope(TkThreading::ReadWriteLock *lock) : m_lock(lock) { m_lock->lockForWrite(); }
    ~WriteScope() { m_lock->unlock(); }

private:
    TkThreading::ReadWriteLock *m_lock;
};

} // namespace

SystemInfos::SystemInfos()
    : m_opSys(new SystemOpSysInfoPrivate()), m_proc(new SystemProcInfoPrivate()),
      m_memory(new SystemMemoryInfoPrivate()), m_storage(new SystemStorageInfoPrivate2()),
      m_machine(new SystemMachineInfoPrivate()), m_network(new SystemNetworkInfoPrivate()),
      m_lock(new TkThreading::ReadWriteLock())
{
}

SystemInfos::~SystemInfos()
{
    delete m_network;
    delete m_machine;
    delete m_storage;
    delete m_memory;
    delete m_proc;
    delete m_opSys;
    delete m_lock;
}

SystemInfos *SystemInfos::instance()
{
    std::lock_guard<std::mutex> guard(g_instanceMutex);
    if (!g_instance) {
        g_instance = new SystemInfos();
        SingletonManager::registerDestroyFunction(&SystemInfos::destroyInstance);
    }
    return g_instance;
}

void SystemInfos::destroyInstance()
{
    std::lock_guard<std::mutex> guard(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

void SystemInfos::setSystemRoot(const TkCore::String &root)
{
    const std::string path = root.c_str() ? root.c_str() : "";
    m_opSys->setRoot(path);
    m_proc->setRoot(path);
    m_memory->setRoot(path);
    m_storage->setRoot(path);
    m_machine->setRoot(path);
    m_network->setRoot(path);
}

TkCore::Properties &SystemInfos::properties()
{
    return m_values;
}

void SystemInfos::setProperties(const TkCore::Properties &values)
{
    WriteScope scope(m_lock);
    m_values.clear();
    for (const auto &entry : values)
        m_values.setString(entry.first, entry.second);
}

void SystemInfos::setFlags(int flags)
{
    m_flags = flags;
}

void SystemInfos::clearValues(TkCore::Properties &values, int categories, bool incremental)
{
    if ((categories & CategoryAll) == 0)
        return;
    if (!incremental) {
        values.clear();
        return;
    }
    auto removePrefix = [&](const char *prefix) {
        for (auto it = values.begin(); it != values.end();) {
            if (it->first.startsWith(prefix))
                it = values.remove(it);
            else
                ++it;
        }
    };
    if (m_storage && (categories & CategoryStorage))
        removePrefix("system.storage");
    if (m_network && (categories & CategoryNetwork))
        removePrefix("system.network");
}

bool SystemInfos::updateVirtualization(TkCore::Properties &values)
{
    const TkCore::String type = SystemMachineInfoPrivateCommon::virtualizationType(values);
    values.setString("system.machine.virtualization", type == "none" ? "false" : "true");
    values.setString("system.machine.virtualization.type", type);
    return true;
}

bool SystemInfos::update(int categories, bool incremental)
{
    TkCore::Properties work;
    {
        ReadScope scope(m_lock);
        work = m_values;
    }
    clearValues(work, categories, incremental);

    bool result = true;
    if ((categories & CategoryOperatingSystem) && m_opSys) {
        if (!incremental)
            result = m_opSys->update(work) && result;
        float seconds = static_cast<float>(m_opSys->tickCount());
        seconds /= 1000;
        work.setString("system.uptime", TkCore::String::number(static_cast<unsigned long long>(std::round(seconds))));
    }
    if ((categories & CategoryProcessor) && m_proc)
        result = m_proc->update(work, incremental) && result;
    if ((categories & CategoryMemory) && m_memory)
        result = m_memory->update(work) && result;
    if ((categories & CategoryStorage) && m_storage)
        result = m_storage->update(work) && result;
    if ((categories & CategoryMachine) && m_machine) {
        result = m_machine->updateWmi(work) && result;
        result = updateVirtualization(work) && result;
        result = m_machine->updateMachineId(work) && result;
    }
    if ((categories & CategoryNetwork) && m_network) {
        result = m_network->updateAdapters(work) && result;
        result = m_network->updateAdapterNames(work) && result;
    }

    WriteScope scope(m_lock);
    m_values = work;
    return result;
}

// ---- lookups -----------------------------------------------------------------

TkCore::String SystemInfos::value(const TkCore::String &k) const
{
    ReadScope scope(m_lock);
    const auto it = m_values.find(k);
    return it == m_values.end() ? TkCore::String() : it->second;
}

TkCore::String SystemInfos::text(const TkCore::String &k) const
{
    const TkCore::String found = value(k);
    return found.isNull() ? TkCore::String("") : found;
}

int SystemInfos::intValue(const TkCore::String &k) const
{
    const TkCore::String found = value(k);
    if (found.isNull())
        return 0;
    bool ok = false;
    const int result = found.toInt(&ok, 10);
    return ok ? result : -1;
}

uint64_t SystemInfos::u64Value(const TkCore::String &k) const
{
    const TkCore::String found = value(k);
    bool ok = false;
    const uint64_t result = found.isNull() ? 0 : found.toULongLong(&ok, 10);
    return ok ? result : 0;
}

double SystemInfos::doubleValue(const TkCore::String &k) const
{
    const TkCore::String found = value(k);
    bool ok = false;
    const double result = found.isNull() ? 0 : found.toDoublePlain(&ok);
    return ok ? result : 0;
}

bool SystemInfos::isTrue(const TkCore::String &k) const
{
    return value(k) == "true";
}

// ---- getters -----------------------------------------------------------------

TkCore::String SystemInfos::osName() const
{
    return text("system.os.name");
}
TkCore::String SystemInfos::osVersion() const
{
    return text("system.os.version");
}
TkCore::String SystemInfos::osKernelName() const
{
    return text("system.os.kernel.name");
}
TkCore::String SystemInfos::osKernelVersion() const
{
    return text("system.os.kernel.version");
}
TkCore::String SystemInfos::osKernelArch() const
{
    return text("system.os.kernel.arch");
}
TkCore::String SystemInfos::osDistributionName() const
{
    return text("system.os.distribution.name");
}
TkCore::String SystemInfos::osDistributionVersion() const
{
    return text("system.os.distribution.version");
}

uint64_t SystemInfos::uptime() const
{
    const TkCore::String found = value("system.uptime");
    bool ok = false;
    const uint32_t seconds = found.isNull() ? 0 : found.toUInt(&ok, 10);
    return ok ? seconds : 0;
}

TkCore::String SystemInfos::cpuVendorId() const
{
    return text("system.cpu.vendor.id");
}
TkCore::String SystemInfos::cpuModelName() const
{
    return text("system.cpu.model.name");
}
double SystemInfos::cpuGlobalUsed() const
{
    return doubleValue("system.cpu.global.used");
}
double SystemInfos::cpuApplicationUsed() const
{
    return doubleValue("system.cpu.application.used");
}

namespace
{

const struct {
    int bit;
    const char *key;
    const char *name;
} CpuFeatureKeys[] = {
    {CpuFeatureSse, "system.cpu.features.sse", "SSE"},
    {CpuFeatureSse2, "system.cpu.features.sse2", "SSE2"},
    {CpuFeatureSse3, "system.cpu.features.sse3", "SSE3"},
    {CpuFeatureSsse3, "system.cpu.features.ssse3", "SSSE3"},
    {CpuFeatureSse4_1, "system.cpu.features.sse4_1", "SSE4_1"},
    {CpuFeatureSse4_2, "system.cpu.features.sse4_2", "SSE4_2"},
    {CpuFeatureHypervisor, "system.cpu.features.hypervisor", "Hypervisor"},
};

} // namespace

bool SystemInfos::hasCpuFeatures(int mask) const
{
    for (const auto &feature : CpuFeatureKeys)
        if ((mask & feature.bit) && !isTrue(feature.key))
            return false;
    return true;
}

TkCore::String SystemInfos::cpuFeaturesText() const
{
    TkCore::String out("");
    for (const auto &feature : CpuFeatureKeys) {
        const TkCore::String found = value(feature.key);
        if (found.isNull())
            continue;
        out.append(feature.name);
        if (found != "true")
            out.append(" (N/A)");
    }
    return out;
}

uint64_t SystemInfos::memoryPhysicalGlobalAvailable() const
{
    return u64Value("system.memory.physical.global.available");
}
uint64_t SystemInfos::memoryPhysicalGlobalUsed() const
{
    return u64Value("system.memory.physical.global.used");
}
uint64_t SystemInfos::memoryVirtualGlobalAvailable() const
{
    return u64Value("system.memory.virtual.global.available");
}
uint64_t SystemInfos::memoryVirtualGlobalUsed() const
{
    return u64Value("system.memory.virtual.global.used");
}
uint64_t SystemInfos::memoryPhysicalApplicationUsed() const
{
    return u64Value("system.memory.physical.application.used");
}
uint64_t SystemInfos::memoryVirtualApplicationUsed() const
{
    return u64Value("system.memory.virtual.application.used");
}

int SystemInfos::storageDisksCount() const
{
    return intValue("system.storage.disks.count");
}
TkCore::String SystemInfos::storageDiskId(int disk) const
{
    return text(key("system.storage.disks[%d].id", disk));
}

int SystemInfos::storageDiskIndex(const TkCore::String &id) const
{
    const int count = storageDisksCount();
    for (int i = 0; i < count; ++i)
        if (value(key("system.storage.disks[%d].id", i)) == id)
            return i;
    return -1;
}

TkCore::String SystemInfos::storageDiskSerialNumber(int disk) const
{
    return text(key("system.storage.disks[%d].serialnumber", disk));
}
TkCore::String SystemInfos::storageDiskWwn(int disk) const
{
    return text(key("system.storage.disks[%d].wwn", disk));
}
TkCore::String SystemInfos::storageDiskType(int disk) const
{
    return text(key("system.storage.disks[%d].type", disk));
}

bool SystemInfos::storageDiskHasPartition(int disk, const TkCore::String &partitionId, bool includeVirtual) const
{
    const int count = intValue(key("system.storage.disks[%d].partitions.count", disk));
    for (int i = 0; i < count; ++i) {
        if (value(key("system.storage.disks[%d].partitions[%d].id", disk, i)) != partitionId)
            continue;
        return includeVirtual || value(key("system.storage.disks[%d].partitions[%d].type", disk, i)) != "virtual";
    }
    return false;
}

int SystemInfos::storageDiskRaidSlavesCount(int disk) const
{
    return intValue(key("system.storage.disks[%d].raid.slaves.count", disk));
}
TkCore::String SystemInfos::storageDiskRaidSlaveId(int disk, int slave) const
{
    return text(key("system.storage.disks[%d].raid.slaves[%d].id", disk, slave));
}
int SystemInfos::storagePartitionsCount() const
{
    return intValue("system.storage.partitions.count");
}
TkCore::String SystemInfos::storagePartitionId(int partition) const
{
    return text(key("system.storage.partitions[%d].id", partition));
}
TkCore::String SystemInfos::storagePartitionPath(int partition) const
{
    return text(key("system.storage.partitions[%d].path", partition));
}
uint64_t SystemInfos::storagePartitionSizeTotal(int partition) const
{
    return u64Value(key("system.storage.partitions[%d].size.total", partition));
}
uint64_t SystemInfos::storagePartitionSizeUsed(int partition) const
{
    return u64Value(key("system.storage.partitions[%d].size.used", partition));
}
TkCore::String SystemInfos::storagePartitionUuid(int partition) const
{
    return text(key("system.storage.partitions[%d].uuid", partition));
}
bool SystemInfos::storagePartitionIsRootFs(int partition) const
{
    return isTrue(key("system.storage.partitions[%d].rootfs", partition));
}

int SystemInfos::storageRootPartitionIndex() const
{
    const int count = storagePartitionsCount();
    for (int i = 0; i < count; ++i)
        if (storagePartitionIsRootFs(i))
            return i;
    return -1;
}

bool SystemInfos::storageHasRootPartition() const
{
    return storageRootPartitionIndex() != -1;
}
TkCore::String SystemInfos::storageSystemVolumeSerialNumber() const
{
    return text("system.storage.systemvolumeserialnumber");
}

TkCore::String SystemInfos::machineManufacturer() const
{
    return text("system.machine.manufacturer");
}
TkCore::String SystemInfos::machineProductModel() const
{
    return text("system.machine.product.model");
}
TkCore::String SystemInfos::machineProductUuid() const
{
    return text("system.machine.product.uuid");
}
TkCore::String SystemInfos::machineLocalMachineId() const
{
    return text("system.machine.localmachineid");
}

bool SystemInfos::machineIsVirtual() const
{
    if (isTrue("system.machine.virtualization"))
        return true;
    return isTrue("system.cpu.features.hypervisor");
}

int SystemInfos::networkInterfacesCount() const
{
    return intValue("system.network.interfaces.count");
}
TkCore::String SystemInfos::networkInterfaceId(int i) const
{
    return text(key("system.network.interfaces[%d].id", i));
}
TkCore::String SystemInfos::networkInterfaceIndex(int i) const
{
    return text(key("system.network.interfaces[%d].index", i));
}
TkCore::String SystemInfos::networkInterfaceName(int i) const
{
    return text(key("system.network.interfaces[%d].name", i));
}
TkCore::String SystemInfos::networkInterfaceType(int i) const
{
    return text(key("system.network.interfaces[%d].type", i));
}
TkCore::String SystemInfos::networkInterfaceMacAddress(int i) const
{
    return text(key("system.network.interfaces[%d].macaddress", i));
}
TkCore::String SystemInfos::networkInterfaceIpv4Address(int i) const
{
    return text(key("system.network.interfaces[%d].ipv4.address", i));
}
TkCore::String SystemInfos::networkInterfaceIpv4Mask(int i) const
{
    return text(key("system.network.interfaces[%d].ipv4.mask", i));
}

TkNetwork::NetworkInterfaceList SystemInfos::networkInterfaces()
{
    SystemInfos facade;
    TkCore::Properties work;
    {
        ReadScope scope(facade.m_lock);
        work = facade.m_values;
    }
    work.clear();
    facade.m_network->updateAdapters(work);
    facade.m_network->updateAdapterNames(work);
    {
        WriteScope scope(facade.m_lock);
        facade.m_values = work;
    }

    TkNetwork::NetworkInterfaceList list;
    const int count = facade.networkInterfacesCount();
    for (int i = 0; i < count; ++i) {
        const TkCore::String address = facade.networkInterfaceIpv4Address(i);
        const TkCore::String type = facade.networkInterfaceType(i);
        if (address == "0.0.0.0" || (type != "ethernet" && type != "wireless"))
            continue;
        TkNetwork::NetworkInterface entry;
        entry.setAddress(address);
        entry.setName(facade.networkInterfaceName(i));
        entry.setIndex(facade.networkInterfaceIndex(i));
        list.append(entry);
    }
    return list;
}

} // namespace TkSystemInfo
