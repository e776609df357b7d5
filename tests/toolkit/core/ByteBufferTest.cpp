/*
 * Checks a growable byte buffer, the text, search and unit helpers for raw bytes, and a boolean
 * that can also be null. The buffer has two ways in: appends go to the end and leave the position
 * alone, while writes and reads start at the position and move it. The two paths also grow the
 * memory by slightly different rules, which the tests pin down as exact capacities. Helpers that
 * return text or decoded bytes through a pointer pass ownership to the caller, so the tests
 * release each such result. The boolean's tests keep null apart from false in comparisons, text
 * and assignment.
 */
#include "toolkit/core/ByteBuffer.h"
#include "support/LogCapture.h"
#include "toolkit/core/Boolean.h"
#include "toolkit/core/BytesTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "support/TestText.h"

using TkCore::Boolean;
using TkCore::ByteBuffer;
using TkCore::BytesTool;
using TkCore::String;

namespace
{

// A buffer without memory returns a null pointer, which std::string does not accept, so an empty
// literal takes its place.
std::string contents(const ByteBuffer &b)
{
    return std::string(b.constCharData() ? b.constCharData() : "", b.size());
}

using TvTest::takeText;

} // namespace

TEST(ByteBuffer, GrowthNumbers)
{
    // When a piece does not fit, the new capacity is the current size, not the old capacity, plus
    // the larger of piece and step. With step 100 and pieces of 60, the second needs 120, so
    // capacity becomes 60 + 100 = 160, and the third gives 120 + 100 = 220. A step smaller than
    // the piece has no effect.
    struct Row {
        const char *what;
        uint32_t step;
        std::vector<uint32_t> appends;  // sizes of successive appends
        std::vector<uint32_t> capacity; // capacity after each
    };
    const Row rows[] = {
        {"no step", 0, {10, 10, 10}, {10, 20, 30}},
        {"step 100", 100, {10, 10, 10}, {100, 100, 100}},
        {"step below the piece", 4, {10, 10}, {10, 20}},
        {"step past the end", 100, {60, 60, 60}, {100, 160, 220}},
        {"network pieces", 4096, {1460, 1460, 1460}, {4096, 4096, 7016}}, // 2920 + max(1460, 4096)
    };
    // One source serves all rows, so it must be at least as long as the largest piece, 1460 bytes.
    const std::string piece(2000, 'x');
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ByteBuffer b;
        b.setGrowthStep(row.step);
        for (std::size_t i = 0; i < row.appends.size(); ++i) {
            b.append(piece.data(), row.appends[i]);
            EXPECT_EQ(b.capacity(), row.capacity[i]);
        }
        EXPECT_EQ(b.readPosition(), 0u); // appending never moves the position
    }

    ByteBuffer bytes;
    for (int i = 0; i < 3; ++i)
        bytes.appendByte('a');
    EXPECT_EQ(bytes.capacity(), 3u);
    bytes.setGrowthStep(8);
    bytes.appendByte('b');
    // The step can change at any time and counts from the next growth on: size 3 plus max(1, 8) is
    // 11.
    EXPECT_EQ(bytes.capacity(), 11u);
    EXPECT_EQ(contents(bytes), "aaab");

    // Null or empty input adds nothing.
    ByteBuffer none;
    none.append(static_cast<const char *>(nullptr), 5);
    none.append("abc", 0);
    none.append(ByteBuffer());
    EXPECT_EQ(none.capacity(), 0u);
    EXPECT_EQ(none.data(), nullptr);
}

TEST(ByteBuffer, PositionedWrites)
{
    ByteBuffer b;
    b.write("abc", 3);
    EXPECT_EQ(b.capacity(), 4u); // 3 raised to even
    // The spare byte that came from rounding up lies past the size and reads as zero.
    EXPECT_EQ(b.byteAt(3), 0);
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(b.readPosition(), 3u);
    b.write("def", 3);
    EXPECT_EQ(b.capacity(), 6u);
    EXPECT_EQ(contents(b), "abcdef");

    // Overwriting inside the length keeps the length.
    b.setReadPosition(1);
    // Position 1 holds "b", which is replaced; the position moves on to 2 although the size stays
    // 6.
    b.writeByte('X');
    EXPECT_EQ(contents(b), "aXcdef");
    EXPECT_EQ(b.readPosition(), 2u);

    // clear keeps the position, so the next write continues where the last stopped.
    b.clear();
    EXPECT_EQ(b.size(), 0u);
    b.write("gh", 2);
    // The position was still 2, so the two bytes land at 2 and 3 and the size becomes 4. The first
    // two bytes were not written since the clear, which is why only the last two are compared.
    EXPECT_EQ(b.size(), 4u);
    EXPECT_EQ(b.readPosition(), 4u);
    EXPECT_EQ(std::string(b.constCharData() + 2, 2), "gh");

    ByteBuffer stepped;
    stepped.setGrowthStep(9);
    stepped.write("ab", 2);
    EXPECT_EQ(stepped.capacity(), 10u); // 0 + max(2, 9) = 9, raised to even
    // The end is position 2 and one step back is 1, so "Z" replaces the "b" and does not extend
    // the buffer.
    stepped.seekToEnd();
    stepped.skip(-1);
    stepped.write("Z", 1);
    EXPECT_EQ(contents(stepped), "aZ");
}

TEST(ByteBuffer, ReadRefusesPastLength)
{
    ByteBuffer b("hello", 5);
    char out[8] = {};
    b.setReadPosition(2);
    // A read is all or nothing: with 3 bytes left a request for 4 copies none of them and leaves
    // the position where it was, so the caller can retry with a smaller count.
    EXPECT_FALSE(b.read(out, 4));
    EXPECT_EQ(b.readPosition(), 2u);
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(b.read(out, 3));
    EXPECT_EQ(std::string(out, 3), "llo");
    EXPECT_EQ(b.readPosition(), 5u);
    EXPECT_FALSE(b.read(out, 1));
    // The position is 5 here, and 5 + UINT32_MAX wraps to 4 in 32 bits, which a check of the sum
    // against the length 5 would let through.
    EXPECT_FALSE(b.read(out, UINT32_MAX)); // no wrap-around in the bound
    b.rewind();
    EXPECT_TRUE(b.read(out, 5));
    // The position may be set beyond the end without an error; it is the read that fails, even one
    // of 0 bytes.
    b.setReadPosition(100);
    EXPECT_FALSE(b.read(out, 0));
}

TEST(ByteBuffer, OwnershipCopiesAndSelfUse)
{
    ByteBuffer empty(0u);
    EXPECT_EQ(empty.capacity(), 0u);
    ByteBuffer sized(16u);
    EXPECT_EQ(sized.capacity(), 16u);
    EXPECT_EQ(sized.size(), 0u);
    EXPECT_EQ(sized.initialSize(), 16u);

    // The block comes from malloc because the buffer takes it over as its own memory without
    // copying, and detach later gives the same block back to be passed to free.
    void *block = std::malloc(4);
    std::memcpy(block, "abcd", 4);
    ByteBuffer adopted(ByteBuffer::takeOver, block, 4);
    EXPECT_EQ(adopted.data(), block);
    EXPECT_EQ(adopted.size(), 4u);
    adopted.setGrowthStep(6);
    adopted.setReadPosition(1);

    ByteBuffer copy(adopted);
    // A copy has memory of its own but takes along the growth step and the position, so it
    // continues from the same place as its source.
    EXPECT_NE(copy.data(), adopted.data());
    EXPECT_EQ(copy.capacity(), 4u);
    EXPECT_EQ(copy.growthStep(), 6u);
    EXPECT_EQ(copy.readPosition(), 1u);
    EXPECT_EQ(contents(copy), "abcd");

    ByteBuffer assigned("zz", 2);
    assigned = adopted;
    EXPECT_EQ(contents(assigned), "abcd");
    const auto &same = assigned;
    assigned = same; // self-assignment leaves it as it was
    EXPECT_EQ(contents(assigned), "abcd");
    EXPECT_EQ(assigned.capacity(), 4u);

    // Appending a buffer (or bytes of its own block) to itself across a reallocation.
    assigned.append(assigned);
    EXPECT_EQ(contents(assigned), "abcdabcd");
    // The source lies inside the block that growing may move or free, so its bytes have to stay
    // readable until they are copied. Four bytes from offset 2 of "abcdabcd" are "cdab".
    assigned.appendBytes(assigned.data() + 2, 4);
    EXPECT_EQ(contents(assigned), "abcdabcdcdab");

    // After detach the buffer holds nothing and will not free the block; that is now up to the
    // caller, below.
    unsigned char *detached = adopted.detach();
    EXPECT_EQ(detached, block);
    EXPECT_EQ(adopted.data(), nullptr);
    EXPECT_EQ(adopted.capacity(), 0u);
    EXPECT_EQ(adopted.size(), 0u);
    std::free(detached);

    copy.release();
    EXPECT_EQ(copy.capacity(), 0u);
    EXPECT_EQ(copy.data(), nullptr);
    // Releasing the memory does not end the buffer's use: the next append allocates again.
    copy.append("x", 1);
    EXPECT_EQ(contents(copy), "x");
}

TEST(BytesTool, HexAndBitTexts)
{
    const unsigned char bytes[] = {0x00, 0xA1, 0x0F, 0xFF};
    EXPECT_EQ(takeText(BytesTool::toHex(bytes, 4)), "00A10FFF");
    EXPECT_EQ(takeText(BytesTool::toHex(nullptr, 4)), "(null)");
    EXPECT_EQ(takeText(BytesTool::toHex(bytes, 0)), "(null)");
    const String hex = BytesTool::toHexString(bytes, 2);
    EXPECT_EQ(hex, "00A1");
    EXPECT_EQ(hex.encoding(), 1);

    struct HexRow {
        const char *text;
        std::vector<unsigned char> bytes;
    };
    // Two digits make a byte and a last odd digit is dropped, so "a1F" gives only A1 and "7"
    // nothing. Characters that are not hex digits count as 0 and are not refused, so "zz" gives
    // one zero byte; a caller who needs strict input must check it beforehand.
    const HexRow hexRows[] = {{"a1F", {0xA1}}, {"zz", {0x00}}, {"", {}}, {"7", {}}, {"0aFf10", {0x0A, 0xFF, 0x10}}};
    for (const HexRow &row : hexRows) {
        SCOPED_TRACE(row.text);
        // A marker address that is never read through. It shows that the output pointer is left as
        // it was when no byte results, so a caller must go by the count before using or freeing
        // it.
        unsigned char *out = reinterpret_cast<unsigned char *>(1); // untouched when nothing is decoded
        const uint32_t n = BytesTool::fromHex(row.text, &out);
        ASSERT_EQ(n, row.bytes.size());
        if (n == 0) {
            EXPECT_EQ(out, reinterpret_cast<unsigned char *>(1));
            continue;
        }
        EXPECT_EQ(std::vector<unsigned char>(out, out + n), row.bytes);
        std::free(out);
    }
    unsigned char *out = nullptr;
    EXPECT_EQ(BytesTool::fromHex(nullptr, &out), 0u);
    EXPECT_EQ(BytesTool::fromHex("abcd", nullptr), 0u);
    // The length limits what is read: of "abc" only "ab" forms a byte.
    ASSERT_EQ(BytesTool::fromHex("abcdef", 3, &out), 1u);
    EXPECT_EQ(out[0], 0xAB);
    std::free(out);

    const unsigned char five = 0x05;
    EXPECT_EQ(takeText(BytesTool::toBinary(&five, 1)), "00000101");
    // As with hex, a character that is not a digit counts as 0: 10000001 is 0x81. Seven digits do
    // not fill a byte and give nothing.
    ASSERT_EQ(BytesTool::fromBinary("1x000001", &out), 1u);
    EXPECT_EQ(out[0], 0x81);
    std::free(out);
    EXPECT_EQ(BytesTool::fromBinary("1111111", &out), 0u);

    // Each 16-bit value is written with its high digits first, whatever the byte order in memory.
    // Back again, four digits make a value, so the ninth character is ignored.
    const uint16_t words[] = {0x1234, 0x00AB};
    EXPECT_EQ(takeText(BytesTool::toHex16(words, 2)), "123400AB");
    uint16_t *values = nullptr;
    ASSERT_EQ(BytesTool::fromHex16("fFfF0010x", &values), 2u);
    EXPECT_EQ(values[0], 0xFFFF);
    EXPECT_EQ(values[1], 0x0010);
    std::free(values);

    // Space (0x20) to tilde (0x7E) are kept; their neighbours 0x1F and 0x7F, the zero and the byte
    // above 0x7F turn into dots.
    const unsigned char mixed[] = {'a', 0x00, 0x1F, ' ', '~', 0x7F, 0xC3};
    EXPECT_EQ(takeText(BytesTool::toPrintable(mixed, sizeof mixed)), "a.. ~..");

    TvTest::LogCapture capture;
    BytesTool::dumpHex(bytes, 4);
    BytesTool::dumpPrintable(mixed, sizeof mixed);
    BytesTool::dumpHex(nullptr, 0);
    // Three dumps but two lines: the one without bytes logs nothing. This is an ASSERT because the
    // checks below index into the lines.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, 4);
    EXPECT_EQ(capture.lines()[0].text, "00A10FFF");
    EXPECT_EQ(capture.lines()[1].text, "a.. ~..");
}

TEST(BytesTool, PatternSearch)
{
    const auto *abcd = reinterpret_cast<const unsigned char *>("ABCD");
    // Patterns come as pairs of length and bytes, closed by -1. The earliest place in the data
    // wins, not the first pattern listed: "CD" is at 2 and "B" at 1, so the result is 1.
    EXPECT_EQ(BytesTool::findFirst(abcd, 4, 2, "CD", 1, "B", -1), abcd + 1);
    EXPECT_EQ(BytesTool::findFirst(abcd, 4, 2, "BC", 1, "B", -1), abcd + 1); // tie: first listed
    EXPECT_EQ(BytesTool::findFirst(abcd, 4, 2, "DE", -1), nullptr);          // must lie inside the range
    // With a range of 3 the "D" at index 3 lies outside, though it is there in memory.
    EXPECT_EQ(BytesTool::findFirst(abcd, 3, 1, "D", -1), nullptr);
    EXPECT_EQ(BytesTool::findFirst(abcd, 4, 0, "A", 1, "D", -1), abcd + 3); // length 0 never matches
    EXPECT_EQ(BytesTool::findFirst(nullptr, 4, 1, "A", -1), nullptr);

    const auto *body = reinterpret_cast<const unsigned char *>("xx\r\n--b\r\n--bound\r\n");
    // 18 characters and the literal's closing zero byte.
    const uint32_t len = 19;
    // Unlike findFirst, the parts must follow one another directly. The line break at 2 is
    // followed by "--b" and a new line, not by "--bound", so the search has to go on after this
    // partial match and finds the one at 7.
    EXPECT_EQ(BytesTool::findSequence(body, len, 2, "\r\n", 7, "--bound", -1), body + 7);
    // An empty part makes the whole sequence unfindable instead of matching anywhere.
    EXPECT_EQ(BytesTool::findSequence(body, len, 2, "--", 0, "", -1), nullptr);
    EXPECT_EQ(BytesTool::findSequence(body, len, 7, "--bound", 3, "\r\nx", -1), nullptr);
    EXPECT_EQ(BytesTool::findSequence(body, len, 2, "xx", -1), body);
}

TEST(BytesTool, UnitConversions)
{
    struct BestRow {
        uint64_t count;
        int unit, family, expected;
    };
    // The result is the largest unit of the family that the count fills at least once, by steps of
    // 1000 for 0x8000 and 1024 for 0x4000, so 999999 stays at 0x8002. The search stops at 0x8008
    // or 0x4008, even for 1 << 40, and does not go below the unit given: 2 of 0x8004 stays 0x8004.
    const BestRow best[] = {
        {999, 0xC001, 0x8000, 0xC001},     {1000, 0xC001, 0x8000, 0x8002},       {999999, 0xC001, 0x8000, 0x8002},
        {1000000, 0xC001, 0x8000, 0x8004}, {1ULL << 40, 0xC001, 0x8000, 0x8008}, {1023, 0xC001, 0x4000, 0xC001},
        {1024, 0xC001, 0x4000, 0x4002},    {1048576, 0xC001, 0x4000, 0x4004},    {1ULL << 30, 0xC001, 0x4000, 0x4008},
        {2, 0x8004, 0x8000, 0x8004},       {UINT64_MAX, 0x8008, 0x8000, 0x8008},
    };
    for (const BestRow &row : best)
        EXPECT_EQ(BytesTool::bestUnit(row.count, row.unit, row.family), row.expected) << row.count;

    struct ConvertRow {
        double value;
        int from, to;
        double expected;
    };
    // Units of the two families can be mixed: 3 of 0x8002 is 3000, and 3000 / 1024 is 2.9296875 of
    // 0x4002.
    const ConvertRow convert[] = {
        {1000, 0xC001, 0x8002, 1.0},    {2, 0x8004, 0x8002, 2000},   {1, 0x4002, 0x8002, 1.024},
        {1, 0x4004, 0xC001, 1048576},   {1536, 0xC001, 0x4002, 1.5}, {5, 0x8008, 0x8008, 5},
        {3, 0x8002, 0x4002, 2.9296875}, {1, 0x8080, 0xC001, 1e21},   {1e21, 0xC001, 0x8080, 1},
    };
    for (const ConvertRow &row : convert) {
        // The tolerance grows with the expected value because the results run from 1 to 1e21,
        // where a fixed one would be too strict at one end or meaningless at the other.
        EXPECT_NEAR(BytesTool::convertUnit(row.value, row.from, row.to), row.expected, row.expected * 1e-12)
            << row.value << " " << std::hex << row.from << " -> " << row.to;
    }
}

TEST(Boolean, NullSemantics)
{
    const Boolean null;
    const Boolean yes(true);
    const Boolean no(false);
    EXPECT_TRUE(null.isNull());
    // Null reads as false through value() but is neither isTrue nor isFalse, so code that must
    // tell the two apart has to ask isNull or isFalse.
    EXPECT_FALSE(null.value());
    EXPECT_FALSE(null.isTrue());
    EXPECT_FALSE(null.isFalse());
    EXPECT_TRUE(yes.isTrue());
    EXPECT_TRUE(no.isFalse());

    EXPECT_TRUE(null == Boolean());
    // Null equals only another null. Comparing it with true and with false both fail, so "not
    // equal to true" does not imply false.
    EXPECT_FALSE(null == true);
    EXPECT_FALSE(null == false);
    EXPECT_TRUE(null != true);
    EXPECT_TRUE(null != false);
    EXPECT_TRUE(yes == true);
    EXPECT_TRUE(no != yes);
    EXPECT_TRUE(no != null);

    EXPECT_TRUE(null.toString().isEmpty());
    // The text of null is empty but not itself null.
    EXPECT_FALSE(null.toString().isNull());
    EXPECT_EQ(yes.toString(), "true");
    EXPECT_EQ(no.toString(), "false");

    struct Row {
        String text;
        bool isNull, value;
    };
    // Only the exact lower-case words are accepted. Other text does not keep the former value but
    // sets null, which the start value true below makes visible.
    const Row rows[] = {{"true", false, true}, {"false", false, false}, {"True", true, false},
                        {"1", true, false},    {"", true, false},       {String(), true, false}};
    for (const Row &row : rows) {
        Boolean b(true);
        b.fromString(row.text);
        EXPECT_EQ(b.isNull(), row.isNull) << (row.text.c_str() ? row.text.c_str() : "<null>");
        EXPECT_EQ(b.value(), row.value);
    }
    Boolean b;
    b = false;
    EXPECT_TRUE(b.isFalse());
    b = null;
    EXPECT_TRUE(b.isNull());
    b.setValue(true);
    EXPECT_EQ(b, yes);
}
