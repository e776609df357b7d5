/*
 * Tests the facade that keeps system facts as text under dotted keys, refills them by category
 * through update and reads them through typed getters. Some tests plant properties by hand to
 * check the getters alone; others build a small file tree, hand it over with setSystemRoot and
 * only then call update. Two more look at the running machine and at interfaces made in a network
 * namespace, where just relations or values set up by the test can be checked. The last one covers
 * the life of the shared instance.
 */
#include "toolkit/system/SystemInfos.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/TempDir.h"
#include "toolkit/core/SingletonManager.h"
#include "toolkit/system/SystemInfoGatherers.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <net/if.h>
#include <regex>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "support/TestText.h"

using TkSystemInfo::SystemInfos;
namespace fs = std::filesystem;

namespace
{

using TvTest::str;

// Reads the raw text and marks an absent key as "<missing>". The typed getters return an empty
// string both for an absent key and for an empty value, so tests that care about the difference go
// through here.
std::string get(SystemInfos &infos, const std::string &key)
{
    const auto it = infos.properties().find(TkCore::String(key.c_str()));
    return it == infos.properties().end() ? "<missing>" : str(it->second);
}

// Values go in as plain text, which lets a test plant malformed numbers that the getters then have
// to cope with.
TkCore::Properties props(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    TkCore::Properties p;
    for (const auto &kv : pairs)
        p.setString(kv.first, kv.second);
    return p;
}

// A fixture tree standing in for /proc, /sys, /etc and /dev.
class FixtureRoot
{
public:
    // Paths are written as on a real machine. The leading slash is cut off because the temporary
    // directory wants a relative path, so path must not be empty.
    void file(const std::string &path, const std::string &text) { m_dir.write(path.substr(1), text); }
    void folder(const std::string &path) { fs::create_directories(m_dir.path() + path); }
    // The target is stored as given and need not exist. Parent folders are made first; a link that
    // is already there makes create_symlink throw.
    void link(const std::string &path, const std::string &target)
    {
        fs::create_directories(fs::path(m_dir.path() + path).parent_path());
        fs::create_symlink(target, m_dir.path() + path);
    }
    void remove(const std::string &path) { fs::remove_all(m_dir.path() + path); }
    TkCore::String root() const { return TkCore::String(m_dir.path().c_str()); }

private:
    TvTest::TempDir m_dir;
};

TEST(SystemInfos, ANewFacadeAnswersDefaults)
{
    SystemInfos infos;
    EXPECT_EQ(infos.flags(), 6);
    EXPECT_EQ(str(infos.osName()), "");
    EXPECT_EQ(infos.uptime(), 0u);
    // Index look-ups answer -1 when nothing matches, so that 0 stays a valid index.
    EXPECT_EQ(infos.storageDiskIndex("anything"), -1);
    EXPECT_EQ(infos.storageRootPartitionIndex(), -1);
    EXPECT_FALSE(infos.storageHasRootPartition());
    EXPECT_FALSE(infos.hasCpuFeatures(TkSystemInfo::CpuFeatureSse2));
    // A mask of 0 asks for no feature and is therefore met even when nothing is known about the
    // processor.
    EXPECT_TRUE(infos.hasCpuFeatures(0));
    EXPECT_EQ(str(infos.cpuFeaturesText()), "");
    EXPECT_FALSE(infos.machineIsVirtual());
    EXPECT_EQ(infos.cpuGlobalUsed(), 0.0);
    EXPECT_EQ(infos.memoryPhysicalGlobalAvailable(), 0u);
    EXPECT_EQ(infos.networkInterfacesCount(), 0);
}

TEST(SystemInfos, GettersConvertAndFallBack)
{
    SystemInfos infos;
    // The planted values are partly broken on purpose. A count that is no number reads as -1, a
    // size with trailing letters as 0 and not as 12, and a decimal comma makes a percentage 0.0.
    infos.setProperties(props({{"system.uptime", "12345"},
                               {"system.storage.disks.count", "x3"},
                               {"system.storage.partitions.count", "2"},
                               {"system.storage.partitions[1].rootfs", "true"},
                               {"system.storage.partitions[0].size.total", "18446744073709551616999"},
                               {"system.storage.partitions[0].size.used", "12abc"},
                               {"system.cpu.global.used", "12.500000"},
                               {"system.cpu.application.used", "12,5"},
                               {"system.memory.physical.global.available", "8589934592"},
                               {"system.network.interfaces.count", "1"},
                               {"system.network.interfaces[0].name", "eth0"}}));
    EXPECT_EQ(infos.uptime(), 12345u);
    EXPECT_EQ(infos.storageDisksCount(), -1);
    EXPECT_EQ(infos.storagePartitionsCount(), 2);
    // Only partition 1 carries the rootfs key. The search is bounded by the partition count, which
    // is why the count is planted too.
    EXPECT_EQ(infos.storageRootPartitionIndex(), 1);
    // The text is larger than 64 bits can hold and is clamped to the maximum instead of wrapping
    // round.
    EXPECT_EQ(infos.storagePartitionSizeTotal(0), UINT64_MAX);
    EXPECT_EQ(infos.storagePartitionSizeUsed(0), 0u);
    EXPECT_DOUBLE_EQ(infos.cpuGlobalUsed(), 12.5);
    EXPECT_DOUBLE_EQ(infos.cpuApplicationUsed(), 0.0);
    // 8589934592 is 2 to the power of 33, so a getter that went through 32 bits would lose it.
    EXPECT_EQ(infos.memoryPhysicalGlobalAvailable(), 8589934592u);
    EXPECT_EQ(str(infos.networkInterfaceName(0)), "eth0");
    EXPECT_EQ(str(infos.networkInterfaceName(1)), "");
    EXPECT_EQ(str(infos.storageDiskWwn(0)), "");
}

TEST(SystemInfos, CpuFeatureQueries)
{
    const auto allButHypervisor = props({{"system.cpu.features.sse", "true"},
                                         {"system.cpu.features.sse2", "true"},
                                         {"system.cpu.features.sse3", "true"},
                                         {"system.cpu.features.ssse3", "true"},
                                         {"system.cpu.features.sse4_1", "true"},
                                         {"system.cpu.features.sse4_2", "true"},
                                         {"system.cpu.features.hypervisor", "false"}});
    // Every known bit in the mask must be met: 3 fails when only SSE is present. Mask 63 covers
    // the six SSE features, and 64 is the hypervisor bit. 128 has no feature behind it and is
    // ignored, so the query succeeds. Only the lower-case text "true" counts, hence the failing
    // "TRUE".
    const struct {
        TkCore::Properties values;
        int mask;
        bool expected;
    } cases[] = {
        {allButHypervisor, 3, true},
        {allButHypervisor, 63, true},
        {allButHypervisor, 64, false},
        {allButHypervisor, 128, true},
        {props({{"system.cpu.features.sse", "true"}}), 3, false},
        {props({{"system.cpu.features.sse2", "TRUE"}}), 2, false},
    };
    for (const auto &c : cases) {
        SystemInfos infos;
        infos.setProperties(c.values);
        EXPECT_EQ(infos.hasCpuFeatures(c.mask), c.expected) << c.mask;
    }
    SystemInfos infos;
    infos.setProperties(allButHypervisor);
    // The names are joined without a separator, and a feature whose value is false gets " (N/A)"
    // behind it.
    EXPECT_EQ(str(infos.cpuFeaturesText()), "SSESSE2SSE3SSSE3SSE4_1SSE4_2Hypervisor (N/A)");
    // setProperties replaces the whole map, so the features of the earlier set are gone. A feature
    // without a key does not appear in the text at all.
    infos.setProperties(props({{"system.cpu.features.sse2", "false"}, {"system.cpu.features.sse4_2", "true"}}));
    EXPECT_EQ(str(infos.cpuFeaturesText()), "SSE2 (N/A)SSE4_2");
}

TEST(SystemInfos, MachineIsVirtualFromTypeOrHypervisorBit)
{
    // Either sign is enough: the second case has no known virtualization type, but the hypervisor
    // bit still marks the machine as virtual.
    const struct {
        TkCore::Properties values;
        bool expected;
    } cases[] = {
        {props({{"system.machine.virtualization", "true"}}), true},
        {props({{"system.machine.virtualization", "false"}, {"system.cpu.features.hypervisor", "true"}}), true},
        {props({{"system.machine.virtualization", "false"}, {"system.cpu.features.hypervisor", "false"}}), false},
    };
    for (const auto &c : cases) {
        SystemInfos infos;
        infos.setProperties(c.values);
        EXPECT_EQ(infos.machineIsVirtual(), c.expected);
    }
}

TEST(SystemInfos, VirtualizationTypeFromModelThenManufacturer)
{
    // The model decides first, and the manufacturer is asked only when the model says nothing.
    // "OpenStack Nova" from Acme is found by model, while "Some Box" from innotek falls back to
    // the manufacturer and gives virtualbox. If neither is known the type is "none".
    const struct {
        const char *manufacturer; // null: no file
        const char *model;
        const char *type;
    } cases[] = {
        {"VMware, Inc.", "VMware Virtual Platform", "vmware"},
        {"innotek GmbH", "VirtualBox", "virtualbox"},
        {"innotek GmbH", "Some Box", "virtualbox"},
        {"OpenStack Foundation", "Generic", "openstack"},
        {"Acme", "OpenStack Nova", "openstack-nova"},
        {"QEMU", "Standard PC (Q35 + ICH9, 2009)", "qemu"},
        {"Dell Inc.", "PowerEdge R740", "none"},
        {nullptr, nullptr, "none"},
    };
    for (const auto &c : cases) {
        // A new tree for each case, so that vendor files of the case before cannot leak into the
        // one without any.
        FixtureRoot root;
        // Always written, because an update of the machine category fails without a valid machine
        // id.
        root.file("/etc/machine-id", "0123456789abcdef0123456789abcdef\n");
        if (c.manufacturer) {
            root.file("/sys/class/dmi/id/sys_vendor", std::string(c.manufacturer) + "\n");
            root.file("/sys/class/dmi/id/product_name", std::string(c.model) + "\n");
            root.file("/sys/class/dmi/id/product_uuid", "4C4C4544-0042-3510-8052-B4C04F4E4B32\n");
        }
        SystemInfos infos;
        infos.setSystemRoot(root.root());
        EXPECT_TRUE(infos.update(TkSystemInfo::CategoryMachine, false));
        EXPECT_EQ(get(infos, "system.machine.virtualization.type"), c.type);
        EXPECT_EQ(get(infos, "system.machine.virtualization"), std::string(c.type) == "none" ? "false" : "true");
        // The 32 digits of the file are regrouped as 8-4-4-4-12, and the newline is dropped.
        EXPECT_EQ(str(infos.machineLocalMachineId()), "01234567-89ab-cdef-0123-456789abcdef");
        if (c.manufacturer) {
            EXPECT_EQ(str(infos.machineManufacturer()), c.manufacturer);
            EXPECT_EQ(str(infos.machineProductModel()), c.model);
            EXPECT_EQ(str(infos.machineProductUuid()), "4C4C4544-0042-3510-8052-B4C04F4E4B32");
        } else {
            // Without the vendor file the key is not written at all, not even with an empty value.
            EXPECT_EQ(get(infos, "system.machine.manufacturer"), "<missing>");
        }
    }
}

TEST(SystemInfos, MissingMachineIdIsAFailure)
{
    // The first entry stands for a missing file, the second for one with unusable content. The
    // cast is needed because a bare nullptr and a string literal would give the braced list two
    // different element types.
    for (const char *content : {static_cast<const char *>(nullptr), "not-an-id\n"}) {
        FixtureRoot root;
        if (content)
            root.file("/etc/machine-id", content);
        TvTest::LogCapture log;
        SystemInfos infos;
        infos.setSystemRoot(root.root());
        EXPECT_FALSE(infos.update(TkSystemInfo::CategoryMachine, false));
        EXPECT_TRUE(log.contains("[SystemInfos] Cannot read MachineGuid. (Error code = 0x", TkCore::LogLevelWarning));
        EXPECT_EQ(get(infos, "system.machine.localmachineid"), "<missing>");
        // The failure does not stop the rest of the category: the virtualization key is written
        // although update returned false.
        EXPECT_EQ(get(infos, "system.machine.virtualization"), "false");
    }
}

// The masks 64 and 128 name no category, like 0. Even a full refresh must then leave the map
// alone, although it normally starts by dropping every key, and must report success.
TEST(SystemInfos, MaskWithoutCategoriesChangesNothing)
{
    const auto before = props({{"system.os.name", "Linux"}, {"system.storage.disks.count", "1"}});
    for (int mask : {0, 64, 128}) {
        for (bool incremental : {false, true}) {
            SystemInfos infos;
            infos.setProperties(before);
            EXPECT_TRUE(infos.update(mask, incremental));
            EXPECT_EQ(infos.properties().size(), 2u);
            EXPECT_EQ(str(infos.osName()), "Linux");
        }
    }
}

TEST(SystemInfos, FullRefreshKeepsOnlyTheNamedCategories)
{
    FixtureRoot root;
    root.file("/etc/machine-id", "0123456789abcdef0123456789abcdef\n");
    SystemInfos infos;
    infos.setSystemRoot(root.root());
    infos.setProperties(props({{"system.os.name", "Linux"},
                               {"system.cpu.vendor.id", "x"},
                               {"system.memory.physical.global.used", "1"},
                               {"system.storage.disks.count", "1"},
                               {"system.network.interfaces.count", "1"},
                               {"system.machine.manufacturer", "Old"}}));
    // A full refresh of one category also drops the keys of all the others, since the map is
    // rebuilt from what was gathered.
    EXPECT_TRUE(infos.update(TkSystemInfo::CategoryMachine, false));
    for (const auto &entry : infos.properties())
        EXPECT_TRUE(entry.first.startsWith("system.machine")) << entry.first.c_str();
    // The fixture has no vendor file, so a value here could only be the stale "Old".
    EXPECT_EQ(get(infos, "system.machine.manufacturer"), "<missing>");

    // Incremental: machine keys not written again stay.
    infos.setProperties(props({{"system.os.name", "Linux"}, {"system.machine.manufacturer", "Old"}}));
    // With the incremental flag the new keys are laid over the old map, so both the foreign key
    // and the manufacturer that was not gathered again survive.
    EXPECT_TRUE(infos.update(TkSystemInfo::CategoryMachine, true));
    EXPECT_EQ(get(infos, "system.machine.manufacturer"), "Old");
    EXPECT_EQ(get(infos, "system.os.name"), "Linux");
}

// Builds two partitions on sda, a device-mapper volume lying on sda2, a loop device and, on
// request, an NVMe drive. The mount table adds entries that must not count as partitions of their
// own: proc, tmpfs and a second mount of 8:1 whose root is /srv. The NFS share does count, but
// belongs to no disk.
void writeStorageFixture(FixtureRoot &root, bool withNvme)
{
    // The padding at the end is deliberate; the expected vendor is the trimmed "ATA".
    root.file("/sys/block/sda/device/vendor", "ATA     \n");
    root.file("/sys/block/sda/device/model", "Samsung SSD 860 \n");
    root.file("/sys/block/sda/device/rev", "RVT04B6Q\n");
    root.file("/sys/block/sda/sda1/partition", "1\n");
    root.file("/sys/block/sda/sda2/partition", "2\n");
    root.folder("/sys/block/loop0");
    root.file("/sys/block/dm-0/dm/name", "vg-home\n");
    // Names sda2 as the device below dm-0. This is the only way from /home back to the disk
    // /dev/sda.
    root.folder("/sys/block/dm-0/slaves/sda2");
    if (withNvme) {
        root.file("/sys/block/nvme0n1/device/model", "Fast NVMe\n");
        root.file("/sys/block/nvme0n1/device/firmware_rev", "1.0\n");
        root.file("/sys/block/nvme0n1/device/serial", "S21NNXAG\n");
        root.file("/sys/block/nvme0n1/nvme0n1p1/partition", "1\n");
    }
    root.file("/dev/dm-0", "");
    // The check allows the function to be run twice on one tree, as creating an existing link
    // would throw.
    if (!fs::exists(root.root().c_str() + std::string("/dev/mapper/vg-home")))
        root.link("/dev/mapper/vg-home", "../dm-0");
    if (!fs::exists(root.root().c_str() + std::string("/dev/disk/by-uuid/1234-ABCD")))
        root.link("/dev/disk/by-uuid/1234-ABCD", "../../sda1");
    // The mount points exist as folders below the root so that their sizes can be queried.
    for (const char *mountPoint : {"/home", "/data", "/mnt/my share", "/srv", "/proc"})
        root.folder(mountPoint);
    std::string mountInfo = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                            "23 22 0:21 / /proc rw - proc proc rw\n"
                            "24 22 253:0 / /home rw - ext4 /dev/mapper/vg-home rw\n"
                            "26 22 0:40 / /mnt/my\\040share rw - nfs4 server:/export rw\n"
                            "27 22 8:1 /srv /srv rw - ext4 /dev/sda1 rw\n"
                            "28 22 0:30 / /tmp rw - tmpfs tmpfs rw\n";
    // Added last, so /data becomes partition 3 although its drive is disk 0: partitions follow the
    // mount table here, while the disks come out as nvme0n1 before sda.
    if (withNvme)
        mountInfo += "25 22 259:1 / /data rw - xfs /dev/nvme0n1p1 rw\n";
    root.file("/proc/self/mountinfo", mountInfo);
}

TEST(SystemInfos, StorageFromAFixtureTree)
{
    FixtureRoot root;
    writeStorageFixture(root, true);
    SystemInfos infos;
    infos.setSystemRoot(root.root());
    EXPECT_TRUE(infos.update(TkSystemInfo::CategoryStorage, false));

    // Absent and empty are told apart on purpose. The NVMe drive has no vendor file and yields an
    // empty value, but no wwn key at all; rootfs is written only for the partition that is the
    // root. The uuid of partition 0 is found through the link that points at sda1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"system.storage.disks.count", "2"},
        {"system.storage.disks[0].id", "/dev/nvme0n1"},
        {"system.storage.disks[0].productid", "Fast NVMe"},
        {"system.storage.disks[0].productrevision", "1.0"},
        {"system.storage.disks[0].serialnumber", "S21NNXAG"},
        {"system.storage.disks[0].vendor", ""},
        {"system.storage.disks[0].partitions.count", "1"},
        {"system.storage.disks[0].partitions[0].id", "/data"},
        {"system.storage.disks[1].id", "/dev/sda"},
        {"system.storage.disks[1].vendor", "ATA"},
        {"system.storage.disks[1].productid", "Samsung SSD 860"},
        {"system.storage.disks[1].productrevision", "RVT04B6Q"},
        {"system.storage.disks[1].partitions.count", "2"},
        {"system.storage.disks[1].partitions[0].id", "/"},
        {"system.storage.disks[1].partitions[1].id", "/home"},
        {"system.storage.partitions.count", "4"},
        {"system.storage.partitions[0].id", "/"},
        {"system.storage.partitions[0].path", "/"},
        {"system.storage.partitions[0].rootfs", "true"},
        {"system.storage.partitions[0].uuid", "1234-ABCD"},
        {"system.storage.partitions[0].disk", "/dev/sda"},
        {"system.storage.partitions[0].disks.count", "1"},
        {"system.storage.partitions[0].disks[0]", "/dev/sda"},
        {"system.storage.partitions[1].id", "/home"},
        {"system.storage.partitions[1].rootfs", "<missing>"},
        {"system.storage.partitions[1].disk", "/dev/sda"},
        {"system.storage.partitions[1].uuid", "<missing>"},
        {"system.storage.partitions[2].id", "/mnt/my share"},
        {"system.storage.partitions[2].disk", "<missing>"},
        {"system.storage.partitions[3].id", "/data"},
        {"system.storage.partitions[3].disk", "/dev/nvme0n1"},
        {"system.storage.disks[0].wwn", "<missing>"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(get(infos, key), value) << key;
    // The sizes are those of whatever file system holds the temporary tree, so only their relation
    // can be checked.
    for (int p = 0; p < infos.storagePartitionsCount(); ++p) {
        EXPECT_GT(infos.storagePartitionSizeTotal(p), 0u) << p;
        EXPECT_LE(infos.storagePartitionSizeUsed(p), infos.storagePartitionSizeTotal(p)) << p;
    }
    EXPECT_EQ(infos.storageDiskIndex("/dev/sda"), 1);
    EXPECT_TRUE(infos.storageDiskHasPartition(1, "/home", false));
    EXPECT_FALSE(infos.storageDiskHasPartition(0, "/home", true));
    EXPECT_EQ(infos.storageRootPartitionIndex(), 0);

    // A drive that went away leaves no keys after an incremental refresh.
    root.remove("/sys/block/nvme0n1");
    FixtureRoot replacement;
    writeStorageFixture(replacement, false);
    // Switches to a tree without the NVMe drive, while the keys of the previous update are still
    // in the map.
    infos.setSystemRoot(replacement.root());
    // Although the refresh is incremental, the numbered storage keys are rebuilt from scratch. sda
    // moves from index 1 to 0, and merging alone would have left the old disks[1] and
    // partitions[3] behind.
    EXPECT_TRUE(infos.update(TkSystemInfo::CategoryStorage, true));
    EXPECT_EQ(get(infos, "system.storage.disks.count"), "1");
    EXPECT_EQ(get(infos, "system.storage.disks[1].id"), "<missing>");
    EXPECT_EQ(get(infos, "system.storage.partitions[3].id"), "<missing>");
    EXPECT_EQ(infos.storageDiskIndex("/dev/nvme0n1"), -1);
}

TEST(SystemInfos, MemoryAndOperatingSystemFromFixtures)
{
    FixtureRoot root;
    root.file("/proc/meminfo", "MemTotal:       16000000 kB\nMemFree:  1000000 kB\nMemAvailable:    6000000 kB\n"
                               "SwapTotal:       2000000 kB\nSwapFree:        1500000 kB\n");
    root.file("/proc/self/status", "Name:\ttest\nVmData:\t  300000 kB\nVmStk:\t     132 kB\nVmRSS:\t  50000 kB\n");
    root.file("/etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    SystemInfos infos;
    infos.setSystemRoot(root.root());
    EXPECT_TRUE(infos.update(TkSystemInfo::CategoryMemory | TkSystemInfo::CategoryOperatingSystem, false));
    // The getters named Available return the total, here MemTotal in bytes.
    EXPECT_EQ(infos.memoryPhysicalGlobalAvailable(), 16000000ull * 1024);
    // Used is MemTotal minus MemAvailable, 16000000 - 6000000 kB. MemFree would give 15000000 kB
    // and is not what is wanted.
    EXPECT_EQ(infos.memoryPhysicalGlobalUsed(), 10000000ull * 1024);
    EXPECT_EQ(infos.memoryVirtualGlobalAvailable(), 18000000ull * 1024);
    // Virtual memory is physical memory plus swap: 10000000 kB in use plus 2000000 - 1500000 kB of
    // swap make 10500000 kB.
    EXPECT_EQ(infos.memoryVirtualGlobalUsed(), 10500000ull * 1024);
    EXPECT_EQ(infos.memoryPhysicalApplicationUsed(), 50000ull * 1024);
    // The sum of VmData and VmStk, 300000 + 132 kB.
    EXPECT_EQ(infos.memoryVirtualApplicationUsed(), 300132ull * 1024);
    EXPECT_EQ(str(infos.osVersion()), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(get(infos, "system.os.distribution.name"), "<missing>");

    FixtureRoot empty;
    TvTest::LogCapture log;
    SystemInfos bare;
    bare.setSystemRoot(empty.root());
    // With an empty tree the update reports failure and leaves the memory keys out, but the
    // version still gets the text "Unknown".
    EXPECT_FALSE(bare.update(TkSystemInfo::CategoryMemory | TkSystemInfo::CategoryOperatingSystem, false));
    EXPECT_EQ(get(bare, "system.memory.physical.global.available"), "<missing>");
    EXPECT_EQ(str(bare.osVersion()), "Unknown");
}

TEST(SystemInfos, ProcessorUseBetweenRefreshes)
{
    FixtureRoot root;
    // There is no earlier sample, so the first value covers the time since boot. The fields add up
    // to 1000, of which 200 + 50 are idle, hence 750 / 1000 = 75 percent.
    root.file("/proc/stat", "cpu  500 0 250 200 50 0 0 0 0 0\ncpu0 1 2 3 4\n");
    SystemInfos infos;
    infos.setSystemRoot(root.root());
    ASSERT_TRUE(infos.update(TkSystemInfo::CategoryProcessor, false));
    EXPECT_EQ(get(infos, "system.cpu.global.used"), "75.000000");
    // The steps build on each other, since each one is measured against the last good sample. The
    // first adds 100 to the total and 50 to idle, giving 50 percent; the second adds nothing and
    // must give 0 without dividing by zero. A missing file yields -100 and a failed update but
    // keeps the old sample, so the last step compares 1120 with 1100 and finds no idle time in
    // those 20: 100 percent.
    const struct {
        const char *stat; // null: file missing
        bool ok;
        const char *used;
    } steps[] = {
        {"cpu  540 0 260 230 70 0 0 0\n", true, "50.000000"},
        {"cpu  540 0 260 230 70 0 0 0\n", true, "0.000000"},
        {nullptr, false, "-100.000000"},
        {"cpu  560 0 260 230 70 0 0 0\n", true, "100.000000"},
    };
    for (const auto &step : steps) {
        if (step.stat)
            root.file("/proc/stat", step.stat);
        else
            root.remove("/proc/stat");
        EXPECT_EQ(infos.update(TkSystemInfo::CategoryProcessor, true), step.ok);
        EXPECT_EQ(get(infos, "system.cpu.global.used"), step.used);
        // This figure comes from the test process itself and varies from run to run, so only its
        // range can be checked.
        const double application = infos.cpuApplicationUsed();
        EXPECT_GE(application, 0.0);
        EXPECT_LE(application, 100.0);
    }
}

TEST(SystemInfos, ThisMachineSatisfiesTheInvariants)
{
    SystemInfos infos;
    // The result is kept and judged only at the end, because a machine without a machine id makes
    // the update fail for a good reason.
    const bool ok = infos.update(TkSystemInfo::CategoryAll, false);
    utsname uts{};
    uname(&uts);
    EXPECT_EQ(str(infos.osName()), uts.sysname);
    EXPECT_EQ(str(infos.osKernelName()), uts.sysname);
    EXPECT_TRUE(std::regex_match(str(infos.osKernelVersion()), std::regex(R"(\d+\.\d+)")));
    EXPECT_TRUE(std::regex_match(str(infos.osKernelArch()), std::regex("x86|x86_64|IA64|ARM|Unknown")));
    EXPECT_GT(infos.uptime(), 0u);

    // Each feature must have a definite answer; a key that is missing would show up here as
    // "<missing>".
    for (const char *feature : {"mmx", "sse", "sse2", "sse3", "ssse3", "sse4_1", "sse4_2", "hypervisor"}) {
        const std::string v = get(infos, std::string("system.cpu.features.") + feature);
        EXPECT_TRUE(v == "true" || v == "false") << feature;
    }
    EXPECT_GE(std::stoi(get(infos, "system.cpu.processor.count")), 1);
    EXPECT_GE(infos.cpuGlobalUsed(), 0.0);
    EXPECT_LE(infos.cpuGlobalUsed(), 100.0);
    EXPECT_EQ(str(infos.cpuModelName()), str(infos.cpuModelName().trimmed()));

    EXPECT_GT(infos.memoryPhysicalGlobalAvailable(), 0u);
    EXPECT_LE(infos.memoryPhysicalGlobalUsed(), infos.memoryPhysicalGlobalAvailable());
    EXPECT_LE(infos.memoryVirtualGlobalUsed(), infos.memoryVirtualGlobalAvailable());
    EXPECT_GT(infos.memoryPhysicalApplicationUsed(), 0u);
    EXPECT_LE(infos.memoryPhysicalApplicationUsed(), infos.memoryPhysicalGlobalAvailable());

    EXPECT_GE(infos.storageDisksCount(), 0);
    int roots = 0;
    for (int p = 0; p < infos.storagePartitionsCount(); ++p) {
        EXPECT_EQ(str(infos.storagePartitionId(p)), str(infos.storagePartitionPath(p)));
        EXPECT_LE(infos.storagePartitionSizeUsed(p), infos.storagePartitionSizeTotal(p));
        roots += infos.storagePartitionIsRootFs(p) ? 1 : 0;
    }
    // No root partition at all is accepted, as in a container whose root file system is not
    // counted.
    EXPECT_LE(roots, 1);

    ASSERT_GE(infos.networkInterfacesCount(), 1);
    bool loopback = false;
    for (int i = 0; i < infos.networkInterfacesCount(); ++i) {
        // Kernel interface indexes start at 1, so 0 or an empty text would mean a failed look-up.
        EXPECT_TRUE(std::regex_match(str(infos.networkInterfaceIndex(i)), std::regex(R"([1-9]\d*)")));
        EXPECT_TRUE(
            std::regex_match(str(infos.networkInterfaceMacAddress(i)), std::regex(R"(([0-9A-F]{2}:){5}[0-9A-F]{2})")));
        if (str(infos.networkInterfaceType(i)) == "loopback") {
            loopback = true;
            EXPECT_EQ(str(infos.networkInterfaceIpv4Address(i)), "127.0.0.1");
        }
    }
    EXPECT_TRUE(loopback);
    // This list is narrower than the gathered keys: loopback and interfaces without an IPv4
    // address must not be in it.
    for (const auto &entry : SystemInfos::networkInterfaces()) {
        EXPECT_NE(str(entry.address()), "0.0.0.0");
        EXPECT_NE(str(entry.address()), "127.0.0.1");
    }

    if (fs::exists("/etc/machine-id")) {
        EXPECT_TRUE(std::regex_match(str(infos.machineLocalMachineId()),
                                     std::regex(R"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})")));
        EXPECT_TRUE(ok) << "every step succeeds where /proc, /sys and the machine id are readable";
    }
}

TEST(SystemInfos, NetworkKeysInsideATestNamespace)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        // Fixed hardware addresses make the macaddress keys predictable for this pair. The second
        // pair gets random ones, which is why its expected entries hold a null and are not
        // compared.
        ASSERT_TRUE(TvTest::shell("ip link add tvn0 address 02:00:00:00:00:11 type veth peer name tvn1 address "
                                  "02:00:00:00:00:12"));
        ASSERT_TRUE(TvTest::shell("ip addr add 10.230.0.1/24 dev tvn0 && ip link set tvn0 up && ip link set tvn1 up"));
        // The only default route; tvn0 is thus the one interface with a gateway other than
        // 0.0.0.0.
        ASSERT_TRUE(TvTest::shell("ip route add default via 10.230.0.254 dev tvn0"));
        // This pair is never brought up. tvn2 must still be reported, with its address and the /16
        // mask.
        ASSERT_TRUE(TvTest::shell("ip link add tvn2 type veth peer name tvn3 && ip addr add 10.231.0.1/16 dev tvn2"));

        SystemInfos infos;
        ASSERT_TRUE(infos.update(TkSystemInfo::CategoryNetwork, false));
        // The loopback interface plus the two ends of each of the two pairs.
        ASSERT_EQ(infos.networkInterfacesCount(), 5);
        // A null mac means that it is not compared. The friendly name is expected only where the
        // interface has an IPv4 address, so tvn1 and tvn3 have none.
        const struct {
            const char *name, *type, *mac, *address, *mask, *gateway, *friendly;
        } expected[] = {
            {"lo", "loopback", "00:00:00:00:00:00", "127.0.0.1", "255.0.0.0", "0.0.0.0", "lo"},
            {"tvn1", "ethernet", "02:00:00:00:00:12", "0.0.0.0", "0.0.0.0", "0.0.0.0", "<missing>"},
            {"tvn0", "ethernet", "02:00:00:00:00:11", "10.230.0.1", "255.255.255.0", "10.230.0.254", "tvn0"},
            {"tvn2", "ethernet", nullptr, "10.231.0.1", "255.255.0.0", "0.0.0.0", "tvn2"},
            {"tvn3", "ethernet", nullptr, "0.0.0.0", "0.0.0.0", "0.0.0.0", "<missing>"},
        };
        // Index order: lo first, then in order of creation.
        for (int i = 0; i < 5; ++i) {
            const std::string id = str(infos.networkInterfaceId(i));
            // Entries are matched by name, not by position, so the order of this table does not
            // matter.
            const auto *e =
                std::find_if(std::begin(expected), std::end(expected), [&](const auto &x) { return id == x.name; });
            // Must stop the body here, as e is dereferenced right below.
            ASSERT_NE(e, std::end(expected)) << id;
            const std::string prefix = "system.network.interfaces[" + std::to_string(i) + "].";
            EXPECT_EQ(get(infos, prefix + "type"), e->type) << id;
            if (e->mac) {
                EXPECT_EQ(get(infos, prefix + "macaddress"), e->mac) << id;
            }
            EXPECT_EQ(get(infos, prefix + "ipv4.address"), e->address) << id;
            EXPECT_EQ(get(infos, prefix + "ipv4.mask"), e->mask) << id;
            EXPECT_EQ(get(infos, prefix + "ipv4.gateway"), e->gateway) << id;
            EXPECT_EQ(get(infos, prefix + "name"), e->friendly) << id;
            // Looked up inside the namespace, since the same name has another index or none
            // outside it.
            EXPECT_EQ(str(infos.networkInterfaceIndex(i)), std::to_string(if_nametoindex(e->name))) << id;
        }
        EXPECT_EQ(str(infos.networkInterfaceId(0)), "lo");

        const TkNetwork::NetworkInterfaceList list = SystemInfos::networkInterfaces();
        std::vector<std::string> names;
        for (const auto &entry : list)
            names.push_back(str(entry.name()) + "=" + str(entry.address()));
        // lo is left out as loopback, tvn1 and tvn3 for want of an address.
        EXPECT_EQ(names, (std::vector<std::string>{"tvn0=10.230.0.1", "tvn2=10.231.0.1"}));

        // Incremental network refreshes drop adapters that went away.
        ASSERT_TRUE(TvTest::shell("ip link del tvn2"));
        // Deleting one end of a veth pair removes the other too, so five interfaces become three.
        // As with storage, the numbered keys are rebuilt even on an incremental refresh, and
        // indexes 3 and 4 must disappear.
        ASSERT_TRUE(infos.update(TkSystemInfo::CategoryNetwork, true));
        EXPECT_EQ(infos.networkInterfacesCount(), 3);
        EXPECT_EQ(get(infos, "system.network.interfaces[3].id"), "<missing>");
        EXPECT_EQ(get(infos, "system.network.interfaces[4].ipv4.address"), "<missing>");
    });
}

TEST(SystemInfos, SharedInstanceIsMadeOnceAndDestroyedAtExit)
{
    // Drops an instance that another test may have left, so that the count taken next is a true
    // starting point.
    SystemInfos::destroyInstance();
    const size_t registered = SingletonManager::count();
    // Sized before the threads start; each of them writes only its own slot, so no lock is needed.
    std::vector<SystemInfos *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = SystemInfos::instance(); });
    for (auto &t : threads)
        t.join();
    for (SystemInfos *p : seen)
        EXPECT_EQ(p, seen[0]);
    // Eight threads racing for the first call may register just one singleton between them.
    EXPECT_EQ(SingletonManager::count(), registered + 1);
    // Reading the size also shows that the caller has to run update before the shared instance
    // holds any facts.
    EXPECT_EQ(SystemInfos::instance()->properties().size(), 0u) << "instance never gathers";
    SystemInfos::destroyInstance();
    // A second call finds nothing to destroy and must do no harm. The next instance() call then
    // has to make a new object instead of returning the old pointer.
    SystemInfos::destroyInstance();
    EXPECT_NE(SystemInfos::instance(), nullptr);
}

} // namespace
