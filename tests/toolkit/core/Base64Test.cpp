/*
 * Checks the Base64 and Base32 codecs mostly through tables of input and expected output, each row
 * run through the same few calls. The two codecs treat their input differently: Base64 turns a
 * byte stream into text from the front and appends decoded bytes to a ByteBuffer, while Base32
 * treats the bytes as one big number and hands back raw memory that the caller frees. Round trips
 * over pseudo-random bytes with fixed seeds then cover many lengths. Because Base32 works on a
 * number, its round trip is compared with the input stripped of leading zero bytes, and the Base64
 * one with the input as it was.
 */
#include "toolkit/core/Base64.h"
#include "support/LogCapture.h"
#include "toolkit/core/Base32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>
#include "support/TestText.h"

using TkCore::ByteBuffer;
using TkCore::String;

namespace
{

// An empty buffer is answered without asking for its pointer, which may be null and must not reach
// the std::string constructor.
std::string bytesOf(const ByteBuffer &buffer)
{
    return buffer.size() ? std::string(buffer.constCharData(), buffer.size()) : std::string();
}

const unsigned char *u(const std::string &s)
{
    return reinterpret_cast<const unsigned char *>(s.data());
}

using TvTest::takeText;

} // namespace

TEST(Base64, Encode)
{
    // The input is a std::string so that zero bytes survive: the row with 00 FF FE passes an
    // explicit length, since a plain literal would end at its first zero. FB FF shows the padding:
    // its 16 bits split into 62, 63 and 60 (the last four bits filled up with two zeros), which
    // gives "+/8" and one "=".
    struct Row {
        std::string in;
        const char *out;
    } rows[] = {
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xFF\xFE", 3), "AP/+"},
        {"\xFB\xFF", "+/8="},
    };
    for (const Row &row : rows) {
        String text = TkCore::base64Encode(u(row.in), static_cast<int>(row.in.size()));
        EXPECT_EQ(std::string(text.c_str()), row.out);
        EXPECT_EQ(text.encoding(), String::EncodingAscii);
    }
    // Both a null pointer with a length and a valid pointer with length 0 give a null String, not
    // an empty one.
    EXPECT_TRUE(TkCore::base64Encode(nullptr, 3).isNull());
    EXPECT_TRUE(TkCore::base64Encode(u("abc"), 0).isNull());
}

TEST(Base64, DecodeSkipsWhiteSpaceAndStopsAtBadCharacters)
{
    // Bits that do not fill a byte are dropped: "Y" carries only 6 and gives nothing, while
    // "YW*Jj" stops at the star with 12 bits, one byte "a" and four bits left over. A "=" also
    // ends the data, so the second half of "YWI=YWJj" is ignored, but unlike a bad character it is
    // not logged.
    struct Row {
        const char *in;
        std::string out;
        bool logged; // a debug line names the character that ended the data
    } rows[] = {
        {"YWJj", "abc", false},
        {"YWI", "ab", false},
        {"YWI=", "ab", false},
        {"YQ==", "a", false},
        {"Y", "", false},
        {"", "", false},
        {"YW Jj", "abc", false},
        {"Zm9v\r\nYmFy\n", "foobar", false},
        {"\tYW\nI=", "ab", false},
        {"YWI=YWJj", "ab", false},
        {"YW*Jj", "a", true},
        {"YWJj-_", "abc", true},
        {"AP/+", std::string("\x00\xFF\xFE", 3), false},
        {"YWJj\xC3\xA9", "abc", true},
    };
    for (const Row &row : rows) {
        TvTest::LogCapture capture;
        ByteBuffer out;
        uint32_t size = TkCore::base64Decode(String(row.in), out);
        EXPECT_EQ(bytesOf(out), row.out) << row.in;
        EXPECT_EQ(size, row.out.size()) << row.in;
        // At most one line is expected per call, even for the last row with its two bytes outside
        // the alphabet, because decoding ends at the first of them.
        EXPECT_EQ(capture.count("[Base64]", TkCore::LogLevelDebug), row.logged ? 1 : 0) << row.in;
    }
}

TEST(Base64, DecodeAppendsAndReturnsTheWholeSize)
{
    ByteBuffer out;
    out.append(u("xy"), 2);
    // The return value is the size of the buffer after the call, 2 bytes already there plus 3
    // decoded, and not the number of bytes added. A caller that needs the latter has to subtract
    // the old size.
    EXPECT_EQ(TkCore::base64Decode(String("YWJj"), out), 5u);
    EXPECT_EQ(bytesOf(out), "xyabc");
    // A null String decodes to nothing, so the size stays at 5.
    EXPECT_EQ(TkCore::base64Decode(String(), out), 5u);
}

TEST(Base64, RoundTripOfRandomBytes)
{
    // The fixed seed makes a failing length repeatable. Lengths 0 to 199 pass through each
    // remainder of a division by 3, so texts with no, one and two "=" are covered; length 0 goes
    // through a null String and comes back as an empty buffer.
    std::mt19937 random(7);
    for (int len = 0; len < 200; ++len) {
        std::string bytes(static_cast<size_t>(len), '\0');
        for (char &c : bytes)
            c = static_cast<char>(random());
        String text = TkCore::base64Encode(u(bytes), len);
        ByteBuffer out;
        TkCore::base64Decode(text, out);
        EXPECT_EQ(bytesOf(out), bytes) << len;
    }
}

TEST(Base64, CharacterClass)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The counter is an int because a signed char could not reach 128 to end the loop. The
    // negative half stands for the bytes 0x80 to 0xFF, which must be refused and not used as a
    // negative table index.
    for (int c = -128; c < 128; ++c) {
        bool expected = alphabet.find(static_cast<char>(c)) != std::string::npos && c != 0;
        EXPECT_EQ(TkCore::isBase64Char(static_cast<char>(c)), expected) << c;
    }
}

TEST(Base32, Encode)
{
    // Digits are cut from the low end of the number, five bits each, and leading zero digits are
    // not written. FF is 255 = 7 * 32 + 31, so "7V" in one alphabet and "7Z" in the other; 01 00
    // is 256 = 8 * 32, so "80". Input of nothing but zero bytes still gives a single "0".
    struct Row {
        std::string in;
        const char *extendedHex;
        const char *crockford;
    } rows[] = {
        {std::string("\x01", 1), "1", "1"},
        {std::string("\xFF", 1), "7V", "7Z"},
        {std::string("\x01\x00", 2), "80", "80"},
        {std::string("\x00\x00\x20", 3), "10", "10"},
        {std::string("\x00\x00", 2), "0", "0"},
        {std::string("\x03\xFF", 2), "VV", "ZZ"},
        {std::string("\x12\x34\x56\x78\x9A", 5), "28Q5CU4Q", "28T5CY4T"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(takeText(TkCore::base32Encode(u(row.in), static_cast<int>(row.in.size()))), row.extendedHex);
        EXPECT_EQ(takeText(TkCore::base32CrockfordEncode(u(row.in), static_cast<int>(row.in.size()))), row.crockford);
    }
    EXPECT_EQ(TkCore::base32Encode(nullptr, 2), nullptr);
    EXPECT_EQ(TkCore::base32Encode(u("a"), 0), nullptr);
}

TEST(Base32, Decode)
{
    struct Row {
        const char *text;
        bool crockford;
        std::string bytes;
    } rows[] = {
        {"vv", false, std::string("\x03\xFF", 2)},
        {"7V", false, std::string("\xFF", 1)},
        {"80", false, std::string("\x01\x00", 2)},
        {"0", false, std::string("\x00", 1)},
        {"000", false, std::string("\x00", 1)},
        {"0010", false, std::string("\x20", 1)},
        {"W", false, std::string("\x00", 1)}, // outside the alphabet reads as 0
        {"28Q5CU4Q", false, std::string("\x12\x34\x56\x78\x9A", 5)},
        {"IL", true, std::string("\x21", 1)},
        {"11", true, std::string("\x21", 1)},
        {"O", true, std::string("\x00", 1)},
        {"u", true, std::string("\x1B", 1)},
        {"zz", true, std::string("\x03\xFF", 2)},
    };
    for (const Row &row : rows) {
        unsigned char *out = nullptr;
        int n = row.crockford ? TkCore::base32CrockfordDecode(row.text, &out) : TkCore::base32Decode(row.text, &out);
        // This must be an ASSERT: the next line reads through the pointer, so the test cannot go
        // on with a null one.
        ASSERT_NE(out, nullptr) << row.text;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(out), static_cast<size_t>(n)), row.bytes) << row.text;
        std::free(out);
    }
    // The pointer holds its own address, a recognisable value that is not null, so the check below
    // can tell whether a call that decodes nothing wrote to it.
    unsigned char *untouched = reinterpret_cast<unsigned char *>(&untouched);
    EXPECT_EQ(TkCore::base32Decode(nullptr, &untouched), 0);
    EXPECT_EQ(TkCore::base32Decode("", &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<unsigned char *>(&untouched));
    EXPECT_EQ(TkCore::base32Decode("vv", nullptr), 0);
}

TEST(Base32, HexConversions)
{
    EXPECT_EQ(takeText(TkCore::hexToBase32("0100")), "80");
    EXPECT_EQ(takeText(TkCore::hexToBase32("03ff")), "VV");
    EXPECT_EQ(takeText(TkCore::hexToBase32Crockford("03FF")), "ZZ");
    // One hex digit does not make a whole byte, so there is nothing to convert.
    EXPECT_EQ(takeText(TkCore::hexToBase32("0")), "(null)");
    EXPECT_EQ(takeText(TkCore::hexToBase32(nullptr)), "(null)");
    EXPECT_EQ(takeText(TkCore::base32ToHex("vv")), "03FF");
    EXPECT_EQ(takeText(TkCore::base32CrockfordToHex("IL")), "21");
    EXPECT_EQ(takeText(TkCore::base32ToHex("")), "(null)");
    EXPECT_EQ(takeText(TkCore::base32CrockfordToHex(nullptr)), "(null)");
}

TEST(Base32, RoundTripDropsOnlyLeadingZeroBytes)
{
    std::mt19937 random(11);
    for (int len = 1; len < 64; ++len) {
        std::string bytes(static_cast<size_t>(len), '\0');
        for (char &c : bytes)
            c = static_cast<char>(random());
        bytes[0] = 0; // a leading zero byte is not kept
        for (bool crockford : {false, true}) {
            char *text = crockford ? TkCore::base32CrockfordEncode(u(bytes), len) : TkCore::base32Encode(u(bytes), len);
            unsigned char *out = nullptr;
            int n = crockford ? TkCore::base32CrockfordDecode(text, &out) : TkCore::base32Decode(text, &out);
            // The expected bytes start at the first non-zero one, and not simply at index 1,
            // because the random bytes after the forced zero can be zero too. If all are zero, as
            // for length 1, the last byte stays, matching the single zero byte that "0" decodes
            // to.
            std::string expected = bytes.substr(
                bytes.find_first_not_of('\0') == std::string::npos ? bytes.size() - 1 : bytes.find_first_not_of('\0'));
            EXPECT_EQ(std::string(reinterpret_cast<char *>(out), static_cast<size_t>(n)), expected) << len;
            std::free(text);
            std::free(out);
        }
    }
}

TEST(Base32, CodecTablesAgree)
{
    EXPECT_TRUE(TkCore::checkCodecTables());
}
