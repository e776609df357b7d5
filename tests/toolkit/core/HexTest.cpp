/*
 * Checks the conversions between bytes or 16-bit words and hex text in both directions, along with
 * the digit helpers. Encoders and decoders hand back malloc-style blocks that the caller frees, so
 * the tests wrap each one in a Block. Empty or null input produces a null block or a zero count
 * instead of an allocation. A character that is not a hex digit counts as 0, except in hexValue,
 * which reports -1.
 */
#include "toolkit/core/Hex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The returned blocks must go back through free; the default deleter of unique_ptr would call
// delete on them.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Block = std::unique_ptr<T, FreeDeleter>;

// Building a std::string from a null pointer is undefined, so null gets a visible text that also
// prints in failure messages.
std::string textOf(const char *p)
{
    return p ? p : "<null>";
}

} // namespace

TEST(Hex, EncodeBytesAndWords)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x10, 0xFF};
    struct Row {
        const unsigned char *data;
        unsigned len;
        const char *expected;
    } rows[] = {{bytes, 3, "00AB10"}, {bytes, 4, "00AB10FF"}, {bytes, 0, nullptr}, {nullptr, 3, nullptr}};
    for (const auto &r : rows) {
        Block<char> text(TkCore::hexEncode(r.data, r.len));
        EXPECT_EQ(textOf(text.get()), textOf(r.expected)) << r.len;
    }
    const uint16_t words[] = {0x1234, 0xABCD, 0x0001};
    // Words are written high digit first, whatever the byte order in memory: 0x1234 gives "1234".
    Block<char> w(TkCore::hexEncodeWords(words, 3));
    EXPECT_EQ(textOf(w.get()), "1234ABCD0001");
    EXPECT_EQ(TkCore::hexEncodeWords(words, 0), nullptr);
    EXPECT_EQ(TkCore::hexEncodeWords(nullptr, 2), nullptr);
}

TEST(Hex, DecodeWords)
{
    // Four digits make one word and a shorter tail is dropped, so "12345" gives one word and "123"
    // none. In "zz0F" the two z count as 0, giving 0x000F.
    struct Row {
        const char *text;
        unsigned len;
        std::vector<int16_t> values;
    } rows[] = {
        {"12345", 5, {0x1234}}, {"1234abcd", 8, {0x1234, static_cast<int16_t>(0xABCD)}},
        {"zz0F", 4, {0x000F}},  {"123", 3, {}},
        {nullptr, 8, {}},
    };
    for (const auto &r : rows) {
        // The value is only a marker and is never dereferenced.
        int16_t *raw = reinterpret_cast<int16_t *>(0x1); // must stay untouched on failure
        unsigned count = TkCore::hexDecodeWords(r.text, r.len, &raw);
        ASSERT_EQ(count, r.values.size()) << textOf(r.text);
        if (count == 0) {
            EXPECT_EQ(raw, reinterpret_cast<int16_t *>(0x1));
            continue;
        }
        Block<int16_t> values(raw);
        EXPECT_EQ(std::vector<int16_t>(values.get(), values.get() + count), r.values) << r.text;
    }
    EXPECT_EQ(TkCore::hexDecodeWords("1234", 4, nullptr), 0u);
}

TEST(Hex, DigitsAndPairs)
{
    // A bad digit clears only its own half: 'G' with '1' gives 0x01. The '\xe9' row is negative
    // where char is signed, which a table lookup by plain char would get wrong.
    struct Row {
        char high, low;
        unsigned char expected;
    } rows[] = {{'a', 'F', 0xAF}, {'G', '1', 0x01}, {'0', '0', 0x00}, {'f', 'f', 0xFF}, {'\xe9', '9', 0x09}};
    for (const auto &r : rows)
        EXPECT_EQ(TkCore::hexPairToByte(r.high, r.low), r.expected) << r.high << r.low;
    EXPECT_EQ(TkCore::hexDigitHigh(0xA5), 'A');
    EXPECT_EQ(TkCore::hexDigitLow(0xA5), '5');
    EXPECT_EQ(TkCore::hexDigitLow(0x0c), 'C');

    // A lone digit is not a pair, so "7" gives 0 and not 0x70.
    struct FirstRow {
        const char *text;
        unsigned char expected;
    } firsts[] = {{"7", 0}, {"", 0}, {nullptr, 0}, {"7f", 0x7F}, {"A0FF", 0xA0}, {"x1", 0x01}};
    for (const auto &r : firsts)
        EXPECT_EQ(TkCore::hexToFirstByte(r.text), r.expected) << textOf(r.text);
}

TEST(Hex, DigitValueTellsNonDigitsApart)
{
    // Every byte value: the sixteen digits of each case, -1 for the rest.
    for (int c = 0; c < 256; ++c) {
        int expected = -1;
        if (c >= '0' && c <= '9')
            expected = c - '0';
        else if (c >= 'a' && c <= 'f')
            expected = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            expected = c - 'A' + 10;
        EXPECT_EQ(TkCore::hexValue(static_cast<char>(c)), expected) << c;
        EXPECT_EQ(TkCore::hexDigitValue(static_cast<char>(c)), expected < 0 ? 0 : expected) << c;
    }
}

TEST(Hex, DecodeBytesIgnoresAnOddLastDigit)
{
    struct Row {
        const char *text;
        std::vector<unsigned char> bytes;
    } rows[] = {{"00ab1", {0x00, 0xAB}}, {"GG", {0x00}}, {"F", {}}, {nullptr, {}}};
    for (const auto &r : rows) {
        // Starting from 99 shows that the length is written even when nothing is decoded.
        unsigned len = 99;
        Block<unsigned char> bytes(TkCore::hexDecode(r.text, &len));
        ASSERT_EQ(len, r.bytes.size()) << textOf(r.text);
        if (len)
            EXPECT_EQ(std::vector<unsigned char>(bytes.get(), bytes.get() + len), r.bytes);
        else
            EXPECT_EQ(bytes.get(), nullptr);
    }
}
