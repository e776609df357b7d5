/*
 * Feeds literal text to the parsers behind the system information and checks what they return, so
 * neither real kernel files nor a disk is involved. One test covers the decoder for descriptor
 * strings, which writes into a buffer of the caller; the other goes through the parsers for kernel
 * and distribution files, with malformed lines mixed in to show that they are passed over.
 */
#include "toolkit/system/SystemInfoParsers.h"

#include <gtest/gtest.h>
#include <string>

using namespace TkSystemInfo;

namespace
{

TEST(DecodeDescriptorString, HexPlainAndSwapped)
{
    // Text made of hex digits is decoded first: "3231..." becomes "21436587", and swapping each
    // pair gives "12345678". "0102" would decode to unprintable bytes and so stays as it is. An
    // odd last digit is dropped, a decoded zero byte ends the text, and a byte outside ASCII
    // empties it.
    const struct {
        std::string text;
        bool swap;
        std::string expected;
    } cases[] = {
        {"3231343336353837", true, "12345678"},
        {"3231343336353837", false, "21436587"},
        {"S21NNXAG", true, "2SN1XNGA"},
        {"0102", false, "0102"},
        {"  WD-WCC4E1234567  ", false, "WD-WCC4E1234567"},
        {"2020202041424320", false, "ABC"},
        {"41420043", false, "AB"},
        {"414", false, "A"},
        {"ABC", true, "BAC"},
        {"caf\xE9", false, ""},
        {"   ", false, ""},
        {"2020", false, "  "},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        // A leading byte so that the text starts at a positive offset.
        const std::string buffer = std::string("x") + c.text + std::string(1, '\0') + "junk";
        char out[1000];
        decodeDescriptorString(buffer.data(), buffer.size(), 1, c.swap, out, sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.text;
    }
    char out[8] = "unset";
    decodeDescriptorString("x41", 3, 0, false, out, sizeof out);
    EXPECT_EQ(std::string(out), "") << "offset 0 gives nothing";
    decodeDescriptorString("x41", 3, 7, false, out, sizeof out);
    EXPECT_EQ(std::string(out), "") << "offset outside the buffer";
    // The eight-byte output takes seven letters and the terminator.
    const std::string longText = "x" + std::string(20, 'Q');
    decodeDescriptorString(longText.data(), longText.size(), 1, false, out, sizeof out);
    EXPECT_EQ(std::string(out), "QQQQQQQ") << "cut to the output, unterminated input bounded by its size";
}

TEST(SystemFileReaders, KernelTexts)
{
    // A number too large for 64 bits is clamped, while a line without a number gets no entry at
    // all.
    const auto numbers = parseKeyNumbers("MemTotal:  100 kB\nBad line\nHuge: 99999999999999999999999 kB\nX: abc\n");
    EXPECT_EQ(numbers.at("MemTotal"), 100u);
    EXPECT_EQ(numbers.at("Huge"), UINT64_MAX);
    EXPECT_EQ(numbers.count("X"), 0u);

    uint64_t total = 0, idle = 0;
    // The total adds the first eight fields, 1 to 8, which makes 36; the last two are left out.
    // Idle is the fourth plus the fifth, 4 + 5 = 9.
    EXPECT_TRUE(parseCpuTimes("intr 5\ncpu  1 2 3 4 5 6 7 8 9 10\n", &total, &idle));
    EXPECT_EQ(total, 36u);
    EXPECT_EQ(idle, 9u);
    EXPECT_FALSE(parseCpuTimes("cpu 1 2\n", &total, &idle));
    EXPECT_FALSE(parseCpuTimes("cpu0 1 2 3 4 5\n", &total, &idle));

    // The kernel writes a space in a mount point as the octal escape \040, which must come back as
    // a space.
    const auto mounts = parseMountInfo("36 35 98:0 /mnt1 /mnt/my\\040disk rw,noatime master:1 - ext3 /dev/root rw\n"
                                       "short line\n");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].majorMinor, "98:0");
    EXPECT_EQ(mounts[0].root, "/mnt1");
    EXPECT_EQ(mounts[0].mountPoint, "/mnt/my disk");
    EXPECT_EQ(mounts[0].fsType, "ext3");
    EXPECT_EQ(mounts[0].source, "/dev/root");

    const auto release = parseOsRelease("# comment\nNAME='Alpine'\nVERSION_ID=3.19\nEMPTY=\n");
    EXPECT_EQ(release.at("NAME"), "Alpine");
    EXPECT_EQ(release.at("VERSION_ID"), "3.19");

    const auto gateways = parseRouteGateways("Iface\tDestination\tGateway\tFlags\n"
                                             "eth0\t0000A8C0\t00000000\t0001\n"
                                             "eth1\t0000000A\t0100000A\t0003\n"
                                             "eth0\t00000000\t0100A8C0\t0003\n");
    // The first eth0 row has a zero gateway, so the value must come from the later row. It stays
    // in the byte order of the file: 0100A8C0 stands for 192.168.0.1.
    EXPECT_EQ(gateways.at("eth0"), 0x0100A8C0u);
    EXPECT_EQ(gateways.at("eth1"), 0x0100000Au);

    unsigned long major = 0, minor = 0;
    EXPECT_TRUE(parseKernelVersion("6.1.0-18-amd64", &major, &minor));
    EXPECT_EQ(major, 6u);
    EXPECT_EQ(minor, 1u);
    EXPECT_FALSE(parseKernelVersion("v6", &major, &minor));
}

} // namespace
