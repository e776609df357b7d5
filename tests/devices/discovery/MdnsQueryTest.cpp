// The DNS message parser: the exact query, compressed names, pointer chains
// and their limits, bounds of every read, long TXT data and skipped types.

#include "devices/discovery/MdnsQuery.h"
#include "DnsMessage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using TvTest::DnsMessage;

// A new MdnsQuery for each message, so nothing carries over between parses. What was read before a
// failure comes back too, which the tests on broken records rely on.
TkDevice::MdnsResponse parse(const DnsMessage &message)
{
    MdnsQuery query;
    TkDevice::MdnsResponse response;
    TkCore::ByteBuffer datagram(message.bytes.data(), static_cast<uint32_t>(message.bytes.size()));
    query.parseResponse(datagram, &response);
    return response;
}

std::string dataText(const TkDevice::MdnsRecord &record)
{
    // Reads the data as text up to its first zero byte. That suits PTR names; the long TXT test
    // looks at single bytes instead, as its data fills the whole field.
    return reinterpret_cast<const char *>(record.data);
}

TEST(MdnsQueryBuild, FourQuestionsGiveTheExactCompressedQuery)
{
    MdnsQuery query;
    for (const char *name :
         {"_axis-nvr._tcp.local", "_axis-bwsc._tcp.local", "_axis-video._tcp.local", "_http._tcp.local"})
        query.addQuestion(name, TkDevice::MdnsTypePtr, TkDevice::MdnsClassIn);
    EXPECT_EQ(query.questionCount(), 4);
    const TkCore::ByteBuffer message = query.build();
    DnsMessage expected(0);
    // Byte 5 is the low byte of the header's question count.
    expected.bytes[5] = 4;
    // The first name is written in full from offset 12. "_axis-nvr" takes 1 + 9 bytes, so
    // "_tcp.local" starts at 22, which is 0x16, and the three names after it point there.
    expected.name("_axis-nvr._tcp.local").u16(12).u16(1);
    expected.name("_axis-bwsc", false).pointer(0x16).u16(12).u16(1);
    expected.name("_axis-video", false).pointer(0x16).u16(12).u16(1);
    expected.name("_http", false).pointer(0x16).u16(12).u16(1);
    // The sum is 12 for the header, 26 for the first question, then 17, 18 and 12 for the
    // shortened ones: 85 bytes.
    ASSERT_EQ(message.size(), 85u);
    ASSERT_EQ(expected.size(), 85u);
    EXPECT_EQ(0, memcmp(message.constData(), expected.bytes.data(), 85));
    // Built twice, the same bytes.
    const TkCore::ByteBuffer again = query.build();
    ASSERT_EQ(again.size(), 85u);
    EXPECT_EQ(0, memcmp(again.constData(), expected.bytes.data(), 85));
}

TEST(MdnsQueryParse, QueryMessageGivesNoRecord)
{
    // The flags word is 0, so the response bit is clear. The record itself is well formed, so the
    // flag alone is the reason it is ignored.
    DnsMessage message(0x0000);
    message.a("cam.local", 1, 2, 3, 4);
    EXPECT_TRUE(parse(message).records.isEmpty());
}

TEST(MdnsQueryParse, PtrTargetEndingInAPointerGivesTheFullName)
{
    DnsMessage message;
    // Taken while the message holds its header alone, so it is the offset at which the record's
    // owner name starts. The target's closing pointer leads back there and supplies
    // "_axis-video._tcp.local".
    const unsigned owner = static_cast<unsigned>(message.size());
    message.record("_axis-video._tcp.local", 12, 2 + 17 + 2);
    message.name("AXIS M1054 - 00408C1A2B3C", false).pointer(owner);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 1u);
    EXPECT_STREQ(response.records[0].name, "_axis-video._tcp.local");
    EXPECT_EQ(dataText(response.records[0]), "AXIS M1054 - 00408C1A2B3C._axis-video._tcp.local");
    EXPECT_EQ(response.records[0].klass, 0x8001) << "class kept with the cache-flush bit";
    EXPECT_EQ(response.records[0].ttl, 120u);
}

// Names at increasing offsets, each one label and a pointer to the one
// before, the first a plain name; reading starts at a pointer to the last, so
// a read follows exactly `hops` pointers.
TEST(MdnsQueryReadName, PointerChainsUpToNineHopsAndNoMore)
{
    // For 9 hops the loop writes 8 names that each end in a pointer, and the pointer at start is
    // the ninth; the expected text is "h." eight times and then "end". At 10 the limit is passed
    // and the read must fail.
    for (int hops : {1, 9, 10}) {
        DnsMessage message;
        unsigned previous = static_cast<unsigned>(message.size());
        message.name("end");
        for (int i = 0; i < hops - 1; ++i) {
            const unsigned here = static_cast<unsigned>(message.size());
            message.name("h", false).pointer(previous);
            previous = here;
        }
        const unsigned start = static_cast<unsigned>(message.size());
        message.pointer(previous);
        TkCore::ByteBuffer buffer(message.bytes.data(), static_cast<uint32_t>(message.size()));
        // An arbitrary mark. readName is told where to begin by start, and the check after it
        // shows that following a pointer put the position back.
        buffer.setReadPosition(5);
        MdnsQuery query;
        TkCore::String name;
        TvTest::LogCapture log;
        const bool ok = query.readName(&buffer, &name, start, 0);
        EXPECT_EQ(buffer.readPosition(), 5u) << "a jump leaves the position";
        std::string expected;
        for (int i = 0; i < hops - 1; ++i)
            expected += "h.";
        expected += "end";
        if (hops <= 9) {
            EXPECT_TRUE(ok) << hops;
            EXPECT_STREQ(name.c_str(), expected.c_str());
        } else {
            EXPECT_FALSE(ok) << hops;
            EXPECT_TRUE(log.contains("Warning : Prevent infinite loop. The frame can not be parsed"));
        }
    }
}

TEST(MdnsQueryParse, SelfPointerFailsWithoutLooping)
{
    DnsMessage message;
    // The header takes 12 bytes, so this owner name stands at offset 12 and points to itself.
    message.pointer(12).u16(1).u16(1).u32(0).u16(4).u32(0);
    TvTest::LogCapture log;
    EXPECT_TRUE(parse(message).records.isEmpty());
    EXPECT_TRUE(log.contains("Prevent infinite loop"));
}

TEST(MdnsQueryParse, PointerPastTheDatagramFailsTheRecord)
{
    DnsMessage message;
    message.a("cam.local", 1, 2, 3, 4);
    // Offset 0x3FF is 1023, far behind the end of a message of a few dozen bytes. The first record
    // was complete and must be kept.
    message.pointer(0x3FF).u16(1).u16(1).u32(0).u16(4).u32(0);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 1u) << "records before stay";
    EXPECT_STREQ(response.records[0].name, "cam.local");
}

TEST(MdnsQueryParse, PointerAboveOffset255IsFollowed)
{
    DnsMessage message;
    // Data of an unknown type fills the datagram up to offset 300.
    message.record("pad.local", 99, 300 - 12 - 11 - 10);
    // The padding record has 12 bytes of header, 11 of name and 10 of fixed fields before its
    // data, so 267 data bytes bring the message to exactly 300, where far.local then begins.
    while (message.size() < 300)
        message.u8(0);
    message.a("far.local", 9, 9, 9, 9);
    message.pointer(300).u16(1).u16(1).u32(0).u16(4).u8(8).u8(8).u8(8).u8(8);
    // 300 is 0x12C. The pointer's first byte holds the two marker bits and the high part of the
    // offset, 0xC0 + 0x01, and the second holds 0x2C. A parser that used the second byte alone
    // would jump to 44. The last record is 16 bytes long, hence the index.
    ASSERT_EQ(message.bytes[message.size() - 16], 0xC1);
    ASSERT_EQ(message.bytes[message.size() - 15], 0x2C);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 2u);
    EXPECT_STREQ(response.records[1].name, "far.local");
    EXPECT_EQ(response.records[1].addressValue(), 0x08080808u);
}

TEST(MdnsQueryParse, LabelPastTheEndIsOverflowAndTheRecordForgotten)
{
    DnsMessage message;
    message.a("ok.local", 1, 1, 1, 1);
    // The length byte promises 40 characters and five follow, so the label runs over the end of
    // the datagram.
    message.u8(40).raw("short");
    TvTest::LogCapture log;
    const auto response = parse(message);
    EXPECT_EQ(response.records.size(), 1u);
    EXPECT_TRUE(log.contains("[MdnsQuery] Frame offset overflow"));
    EXPECT_TRUE(log.contains("[MdnsQuery] Unable to read the record name - forget this record"));
}

TEST(MdnsQueryParse, SkippedTypesAreStepedOverByTheirLength)
{
    DnsMessage message;
    // The SRV record's three numbers and two name bytes make up its 8 bytes of data; it and the
    // AAAA record after it leave no entry, yet their lengths must be honoured for the last record
    // to be found.
    message.record("cam._http._tcp.local", 33, 8).u16(0).u16(0).u16(80).u8(0).u8(0);
    message.record("cam.local", 28, 16);
    for (int i = 0; i < 16; ++i)
        message.u8(0xFE);
    message.a("cam.local", 192, 168, 1, 10);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 1u);
    EXPECT_EQ(response.records[0].type, 1);
    EXPECT_EQ(response.records[0].addressValue(), 0xC0A8010Au);
}

TEST(MdnsQueryParse, LongTxtIsTruncatedAndTheNextRecordReadCorrectly)
{
    DnsMessage message;
    message.record("cam._axis-video._tcp.local", 16, 1100);
    for (int i = 0; i < 1100; ++i)
        message.u8('a' + i % 26);
    message.a("cam.local", 10, 0, 0, 7);
    TvTest::LogCapture log;
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 2u);
    // The field holds 1024 of the 1100 bytes. The other 76 still have to be stepped over, or the
    // address record would be looked for inside the text.
    EXPECT_EQ(response.records[0].dataLength, 1024);
    // The last byte kept is number 1023, and 1023 % 26 is 9, so it is 'j'.
    EXPECT_EQ(response.records[0].data[1023], 'a' + 1023 % 26);
    EXPECT_TRUE(log.contains("the TXT frame is truncated"));
    EXPECT_EQ(response.records[1].addressValue(), 0x0A000007u);
}

TEST(MdnsQueryParse, ReadingResumesAfterTheDataLengthWhateverThePtrRead)
{
    // A PTR whose data length claims more than its name: the next record
    // starts after the claimed data, not after the name.
    DnsMessage message;
    // "cam.local" takes 11 bytes in the message and the filler is the twelfth. If reading went on
    // right after the name, 0xFF would be taken for the start of a pointer.
    message.record("_http._tcp.local", 12, 12).name("cam.local").u8(0xFF);
    message.a("cam.local", 1, 2, 3, 4);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 2u);
    EXPECT_EQ(dataText(response.records[0]), "cam.local");
    EXPECT_EQ(response.records[1].addressValue(), 0x01020304u);
}

TEST(MdnsQueryParse, DataLengthPastTheDatagramEndsIt)
{
    DnsMessage message;
    message.a("one.local", 1, 1, 1, 1);
    // The record claims 500 bytes and four follow. It is dropped and not shortened, unlike a long
    // TXT whose data is really there.
    message.record("two.local", 16, 500).raw("tiny");
    TvTest::LogCapture log;
    const auto response = parse(message);
    EXPECT_EQ(response.records.size(), 1u);
    EXPECT_TRUE(log.contains("Record data past the end of the frame"));
}

TEST(MdnsQueryParse, RecordCutShortInItsFixedFieldsIsDropped)
{
    DnsMessage message;
    message.a("one.local", 1, 1, 1, 1);
    // Type and class are present, but the time to live and the data length are not.
    message.name("two.local").u16(1).u16(1);
    const auto response = parse(message);
    EXPECT_EQ(response.records.size(), 1u);
}

TEST(MdnsQueryParse, NameLongerThan255CharactersFailsTheRecord)
{
    std::string longName;
    // Each label is 60 characters long, within the DNS limit of 63, so the total of 5 * 61 + 5 =
    // 310 is what breaks the rule.
    for (int i = 0; i < 5; ++i)
        longName += std::string(60, 'n') + ".";
    longName += "local";
    ASSERT_GT(longName.size(), 255u);
    DnsMessage message;
    message.a("ok.local", 1, 1, 1, 1);
    // Here the target is too long but the data length is known, so reading can go on to the next
    // record. There the owner itself is too long, and parsing ends.
    message.ptr("_http._tcp.local", longName);
    message.a(longName, 2, 2, 2, 2);
    TvTest::LogCapture log;
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 1u) << "the long PTR target fails its record, the long owner the rest";
    EXPECT_TRUE(log.contains("Name longer than 255 characters"));
}

TEST(MdnsQueryParse, ShortADataIsNotKept)
{
    DnsMessage message;
    // An IPv4 address needs four bytes and this record has two. It is left out, and the following
    // record is still read from its proper place.
    message.record("cam.local", 1, 2).u8(1).u8(2);
    message.a("cam.local", 5, 6, 7, 8);
    const auto response = parse(message);
    ASSERT_EQ(response.records.size(), 1u);
    EXPECT_EQ(response.records[0].addressValue(), 0x05060708u);
}

TEST(MdnsQueryParse, TooShortForAHeaderGivesNothing)
{
    MdnsQuery query;
    TkDevice::MdnsResponse response;
    // A DNS header is 12 bytes long. The third byte has the response bit set, so it is the length
    // and not the query check that must stop the parser.
    const uint8_t bytes[] = {0, 0, 0x84};
    query.parseResponse(TkCore::ByteBuffer(bytes, 3), &response);
    EXPECT_TRUE(response.records.isEmpty());
}

} // namespace
