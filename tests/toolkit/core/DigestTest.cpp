#include "support/Peer.h"
#include "support/TempDir.h"
#include "toolkit/core/Footprint.h"
#include "toolkit/core/Hash.h"
#include "toolkit/core/Md5.h"
#include "toolkit/core/Sha1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include "support/TestText.h"

using TkCore::String;

namespace
{

using TvTest::takeText;

} // namespace

TEST(MD5, Rfc1321TestSuite)
{
    struct Row {
        std::string in;
        const char *hex;
    } rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(std::string(TkCore::md5Hex(String(row.in.c_str())).c_str()), row.hex) << row.in;
        // Fed one byte at a time, the same digest.
        TkCore::MD5 md5;
        for (char c : row.in)
            md5.update(&c, 1);
        md5.finish();
        EXPECT_EQ(std::string(md5.toHex().c_str()), row.hex) << row.in;
        std::ostringstream stream;
        stream << md5;
        EXPECT_EQ(stream.str(), row.hex);
    }
    EXPECT_EQ(std::string(TkCore::md5Hex(String()).c_str()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5, UnfinishedAndFinishedStates)
{
    TkCore::MD5 md5;
    String hex = md5.toHex();
    EXPECT_FALSE(hex.isNull());
    EXPECT_TRUE(hex.isEmpty());
    std::ostringstream stream;
    stream << md5;
    EXPECT_EQ(stream.str(), "");

    md5.update("abc", 3);
    md5.finish();
    md5.finish(); // a second finish changes nothing
    EXPECT_EQ(std::string(md5.toHex().c_str()), "900150983cd24fb0d6963f7d28e17f72");
    md5.reset();
    md5.update("a", 1);
    md5.finish();
    EXPECT_EQ(std::string(md5.toHex().c_str()), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(SHA1, Fips180Vectors)
{
    struct Row {
        std::string in;
        const char *hex;
    } rows[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(std::string(TkCore::SHA1::hash(row.in.data(), static_cast<int>(row.in.size())).c_str()), row.hex);
        // In uneven pieces through one object.
        TkCore::SHA1 sha;
        size_t pos = 0;
        for (size_t step = 1; pos < row.in.size(); step = step * 3 + 1) {
            size_t n = std::min(step, row.in.size() - pos);
            sha.update(row.in.data() + pos, static_cast<int>(n));
            pos += n;
        }
        EXPECT_EQ(takeText(sha.finishHex()), row.hex);
    }
    unsigned char raw[21];
    raw[20] = 0x55;
    TkCore::sha1(raw, "abc", 3);
    EXPECT_EQ(raw[0], 0xa9);
    EXPECT_EQ(raw[19], 0x9d);
    EXPECT_EQ(raw[20], 0);
}

TEST(SHA1, DigestsOnOneObjectAreIndependent)
{
    TkCore::SHA1 sha;
    sha.update("abc", 3);
    EXPECT_EQ(takeText(sha.finishHex()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    sha.update("abc", 3);
    EXPECT_EQ(takeText(sha.finishHex()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Nothing fed: the digest of the empty input.
    EXPECT_EQ(takeText(sha.finishHex()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // A digest left open is released by the destructor.
    TkCore::SHA1 open;
    open.update("x", 1);
}

TEST(SHA1, TenMegabyteFileMatchesSha1sum)
{
    TvTest::TempDir dir;
    std::string bytes(10 * 1024 * 1024 + 17, '\0');
    std::mt19937_64 random(42);
    for (char &c : bytes)
        c = static_cast<char>(random());
    std::string path = dir.write("random.bin", bytes);

    std::string output;
    ASSERT_EQ(TvTest::runCommand("sha1sum '" + path + "'", &output), 0);
    const std::string expected = output.substr(0, 40);

    EXPECT_EQ(std::string(TkCore::SHA1::hash(bytes.data(), static_cast<int>(bytes.size())).c_str()), expected);
    TkCore::FileFootprint footprint;
    footprint.setFilePath(String(path.c_str(), String::EncodingUtf8));
    ASSERT_TRUE(footprint.compute('#'));
    EXPECT_EQ(std::string(footprint.footprint().c_str()), expected);
}

TEST(Hash, ShiftAndXor)
{
    struct Row {
        std::string in;
        uint32_t hash;
    } rows[] = {
        {"", 0u},
        {"abc", 291u},
        {"\x80", 0xFFFFFF80u},
        {"\xFF\x01", 0xFFFFFFFFu}, // (-1 << 1) ^ 1
        {std::string(40, 'a'), 0u},
    };
    // 40 equal bytes: each shift pushes older bytes out after 32 steps.
    uint32_t h = 0;
    for (int i = 0; i < 40; ++i)
        h = (h << 1) ^ 97u;
    rows[4].hash = h;
    for (const Row &row : rows)
        EXPECT_EQ(TkCore::Hash::compute(row.in.data(), static_cast<int>(row.in.size())), row.hash) << row.in;
    EXPECT_EQ(TkCore::Hash::compute(nullptr, 0), 0u);
}
