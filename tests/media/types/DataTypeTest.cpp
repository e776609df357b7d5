/*
 * Tests the data type value, a kind (video, audio, data or none) with a 32-bit code, and its
 * translation to and from MIME texts. One table drives the check in both directions: code to text,
 * then text back to code. Further tests cover loose spelling of MIME texts, the special rules of
 * kind zero in assignment and comparison, and the properties that depend on kind and code
 * together.
 */
#include "media/types/DataType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Makes null texts comparable: std::string cannot be built from a null pointer, and "(null)" keeps
// a missing text apart from an empty one in the checks.
std::string text(const char *s)
{
    return s ? s : "(null)";
}

// mimeGiven is what mimeType() returns and mimeAccepted what fromMimeType() must turn back into
// the same code. They differ where two codes share a text. Null means the code has no such text.
struct CodeRow {
    int32_t kind;
    uint32_t code;
    const char *mimeGiven;
    const char *mimeAccepted;
    const char *displayName;
};

DataType make(int32_t kind, uint32_t code)
{
    switch (kind) {
    case DataType::Video:
        return DataType::video(code);
    case DataType::Audio:
        return DataType::audio(code);
    case DataType::Data:
        return DataType::data(code);
    default:
        return DataType();
    }
}

// XML has two codes. Both give "application/xml", but reading that text yields 0x00030000;
// 0x10010000 is reached through "text/xml". Rows of nulls check that a code without a text gives
// null rather than a made-up one.
const CodeRow codeRows[] = {
    {DataType::Video, fourcc("VP80"), "video/VP8", "video/VP8", "VP8"},
    {DataType::Video, fourcc("VP90"), "video/VP9", "video/VP9", "VP9"},
    {DataType::Video, fourcc("H264"), "video/H264", "video/H264", "H.264"},
    {DataType::Video, fourcc("HEVC"), "video/H265", "video/H265", "H.265"},
    {DataType::Video, fourcc("JPEG"), "image/jpeg", "image/jpeg", "JPEG"},
    {DataType::Video, fourcc("MJPG"), "video/x-motion-jpeg", "video/x-motion-jpeg", "MJPEG"},
    {DataType::Video, fourcc("MXPG"), "video/MxPEG", "video/MxPEG", "MxPEG"},
    {DataType::Video, fourcc("H263"), nullptr, nullptr, nullptr},
    {DataType::Video, fourcc("MPG4"), nullptr, nullptr, nullptr},
    {DataType::Video, fourcc("ILVR"), nullptr, nullptr, nullptr},
    {DataType::Video, fourcc("W4VC"), nullptr, nullptr, nullptr},
    {DataType::Audio, 0x00060000, "audio/pcma", "audio/pcma", "G.711 a-law"},
    {DataType::Audio, 0x00070000, "audio/pcmu", "audio/pcmu", "G.711 mu-law"},
    {DataType::Audio, 0x00450010, nullptr, nullptr, nullptr},
    {DataType::Audio, 0x00450018, "audio/g726-24", "audio/g726-24", "G.726-24"},
    {DataType::Audio, 0x00450020, "audio/g726-32", "audio/g726-32", "G.726-32"},
    {DataType::Audio, 0x00450028, nullptr, nullptr, nullptr},
    {DataType::Audio, 0xA1060000, "audio/mpeg4-generic", "audio/mpeg4-generic", "MPEG4 AAC"},
    {DataType::Audio, fourcc("W4AC"), nullptr, nullptr, nullptr},
    {DataType::Data, 0x00010000, "application/pdf", "application/pdf", "PDF"},
    {DataType::Data, 0x00020000, "application/json", "application/json", "JSON"},
    {DataType::Data, 0x00030000, "application/xml", "application/xml", "XML"},
    {DataType::Data, 0x00040000, "application/VND.ONVIF.METADATA", "application/VND.ONVIF.METADATA", "ONVIF"},
    {DataType::Data, 0x10000000, "text/plain", "text/plain", "Text"},
    {DataType::Data, 0x10010000, "application/xml", "text/xml", "XML"},
    {DataType::Data, fourcc("W4DC"), nullptr, nullptr, nullptr},
    // Not in the table at all.
    {DataType::Video, fourcc("XXXX"), nullptr, nullptr, nullptr},
    {DataType::Audio, 0x12345678, nullptr, nullptr, nullptr},
};

TEST(DataTypeTest, EveryCodeGivesItsTextsAndIsReadBack)
{
    for (const CodeRow &row : codeRows) {
        SCOPED_TRACE(text(row.mimeAccepted) + " code " + std::to_string(row.code));
        const DataType type = make(row.kind, row.code);
        EXPECT_EQ(text(type.mimeType()), text(row.mimeGiven));
        EXPECT_EQ(text(type.displayName()), text(row.displayName));
        if (row.mimeAccepted) {
            EXPECT_EQ(DataType::fromMimeType(row.mimeAccepted), type);
        }
        if (row.kind == DataType::Audio) {
            EXPECT_EQ(text(DataType::audioMimeType(row.code)), text(row.mimeGiven));
            if (row.mimeAccepted) {
                EXPECT_EQ(DataType::audioCodeFromMimeType(row.mimeAccepted), row.code);
            }
        }
    }
}

TEST(DataTypeTest, MimeTextsAreReadByPrefixWithoutRegardToCase)
{
    struct Row {
        const char *mime;
        int32_t kind;
        uint32_t code;
    };
    // The part before the slash sets the kind even when the rest is unknown, so "image/png" is
    // video with code 0. Matching stops at the end of the known text: "image/jpegxyz" is still
    // JPEG, and parameters such as ";rate=8000" are ignored. A text of no known kind, a cut-off
    // one, an empty one and null give kind none.
    const Row rows[] = {
        {"IMAGE/JPEG", DataType::Video, fourcc("JPEG")},
        {"image/jpeg; q=1", DataType::Video, fourcc("JPEG")},
        {"image/jpegxyz", DataType::Video, fourcc("JPEG")},
        {"image/png", DataType::Video, 0},
        {"video/h264", DataType::Video, fourcc("H264")},
        {"video/mxpeg", DataType::Video, fourcc("MXPG")},
        {"video/unknown", DataType::Video, 0},
        {"audio/PCMU;rate=8000", DataType::Audio, 0x00070000},
        {"audio/g726-16", DataType::Audio, 0},
        {"application/vnd.onvif.metadata", DataType::Data, 0x00040000},
        {"application/octet-stream", DataType::Data, 0},
        {"TEXT/XML", DataType::Data, 0x10010000},
        {"text/html", DataType::Data, 0},
        {"multipart/x-mixed-replace", DataType::None, 0},
        {"", DataType::None, 0},
        {"vid", DataType::None, 0},
        {nullptr, DataType::None, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(text(row.mime));
        const DataType type = DataType::fromMimeType(row.mime);
        EXPECT_EQ(type.kind(), row.kind);
        EXPECT_EQ(type.code(), row.code);
    }
    // The text itself is not kept: it becomes a code, whose own text comes out again.
    EXPECT_EQ(text(DataType::fromMimeType("TEXT/XML").mimeType()), "application/xml");
    EXPECT_EQ(text(DataType::fromMimeType("TEXT/XML").displayName()), "XML");
    // A reader for one kind gives 0 for a text of another kind.
    EXPECT_EQ(DataType::videoCodeFromMimeType("audio/pcma"), 0u);
    EXPECT_EQ(DataType::dataCodeFromMimeType("video/H264"), 0u);
}

TEST(DataTypeTest, KindZeroComparesEqualAndIsNotCopiedIntoTheCode)
{
    DataType a, b;
    a.setVideo(fourcc("H264"));
    b.setAudio(fourcc("H264"));
    // The same code under different kinds is not the same type.
    EXPECT_NE(a, b);

    DataType none1 = DataType::video(1), none2 = DataType::video(2);
    DataType zero;
    none1 = zero; // kind 0: the code stays 1
    EXPECT_TRUE(none1.isNull());
    EXPECT_EQ(none1.code(), 1u);
    // none1 and none2 started with codes 1 and 2; with kind 0 the code takes no part in the
    // comparison.
    none2 = zero;
    EXPECT_EQ(none1, none2);

    DataType target = DataType::audio(5);
    target = DataType::data(7);
    EXPECT_TRUE(target.isData());
    EXPECT_EQ(target.code(), 7u);
}

TEST(DataTypeTest, CustomAndIntraOnlyFollowTheKind)
{
    struct Row {
        DataType type;
        bool custom;
        bool intraOnly;
    };
    // A custom code counts only under its own kind: W4AC is custom as audio but not as video. The
    // audio rows are intra-only, even the one with code 0; of the video rows only JPEG and MJPG
    // are.
    const Row rows[] = {
        {DataType::video(fourcc("W4VC")), true, false},
        {DataType::audio(fourcc("W4AC")), true, true},
        {DataType::data(fourcc("W4DC")), true, false},
        {DataType::video(fourcc("W4AC")), false, false},
        {DataType(), false, false},
        {DataType::audio(0), false, true},
        {DataType::video(fourcc("JPEG")), false, true},
        {DataType::video(fourcc("MJPG")), false, true},
        {DataType::video(fourcc("MXPG")), false, false},
        {DataType::video(fourcc("H264")), false, false},
        {DataType::data(0x00020000), false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.type.kind()) + "/" + std::to_string(row.type.code()));
        EXPECT_EQ(row.type.isCustom(), row.custom);
        EXPECT_EQ(row.type.isIntraOnly(), row.intraOnly);
    }
}

} // namespace
