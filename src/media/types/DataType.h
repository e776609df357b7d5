/*
 * Describes a media format as a kind plus a 32-bit code that is read together with that kind. The
 * setters and static makers store both, the queries compare them, and the text conversions go
 * through lookup tables. A default-constructed object has kind None and counts as null, while code
 * 0 under another kind is what a MIME text with an unknown subtype produces.
 */
#pragma once
// Kind and format of the data a stream, packet or frame carries.

#include <cstdint>

// Four-character code with the first character in the lowest byte.
constexpr uint32_t fourcc(const char (&s)[5])
{
    // Each character goes through uint8_t first, because a negative char would otherwise set all
    // the higher bits. "JPEG" gives 0x4745504A. The array reference of size 5 admits exactly four
    // characters and the terminator.
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

class DataType
{
public:
    enum Kind : int32_t { None = 0, Video = 1, Audio = 2, Data = 3 };

    // Video codes.
    static constexpr uint32_t VideoJPEG = fourcc("JPEG");
    static constexpr uint32_t VideoMJPG = fourcc("MJPG");
    static constexpr uint32_t VideoMXPG = fourcc("MXPG");
    static constexpr uint32_t VideoH264 = fourcc("H264");
    static constexpr uint32_t VideoHEVC = fourcc("HEVC");
    static constexpr uint32_t VideoVP80 = fourcc("VP80");
    static constexpr uint32_t VideoVP90 = fourcc("VP90");
    // This code and the next two have no row in the text tables, so mimeType and displayName
    // return null for them.
    static constexpr uint32_t VideoH263 = fourcc("H263");
    static constexpr uint32_t VideoMPG4 = fourcc("MPG4");
    static constexpr uint32_t VideoILVR = fourcc("ILVR");
    static constexpr uint32_t VideoCustom = fourcc("W4VC");

    // Audio codes; G.726 is 0x00450000 plus its rate in kbit/s.
    static constexpr uint32_t AudioPCMA = 0x00060000;
    static constexpr uint32_t AudioPCMU = 0x00070000;
    static constexpr uint32_t AudioG726 = 0x00450000;
    // Among the G.726 rates, 24 and 32 have texts; 16 and 40 are plain codes for which the text
    // lookups return null.
    static constexpr uint32_t AudioG726_16 = AudioG726 + 16;
    static constexpr uint32_t AudioG726_24 = AudioG726 + 24;
    static constexpr uint32_t AudioG726_32 = AudioG726 + 32;
    static constexpr uint32_t AudioG726_40 = AudioG726 + 40;
    static constexpr uint32_t AudioAAC = 0xA1060000;
    static constexpr uint32_t AudioCustom = fourcc("W4AC");

    // Data codes.
    static constexpr uint32_t DataPDF = 0x00010000;
    static constexpr uint32_t DataJSON = 0x00020000;
    static constexpr uint32_t DataXML = 0x00030000;
    static constexpr uint32_t DataONVIF = 0x00040000;
    static constexpr uint32_t DataText = 0x10000000;
    static constexpr uint32_t DataTextXML = 0x10010000;
    static constexpr uint32_t DataCustom = fourcc("W4DC");

    // Kind 0; the code means nothing while the kind is 0.
    DataType() {}
    // The member initializers run before this assignment, so copying a null type, whose code the
    // assignment skips, still leaves code 0 and not an undefined value.
    DataType(const DataType &other) { *this = other; }
    DataType &operator=(const DataType &other);

    void setVideo(uint32_t code);
    void setAudio(uint32_t code);
    static DataType video(uint32_t code);
    static DataType audio(uint32_t code);
    static DataType data(uint32_t code);

    int32_t kind() const { return m_kind; }
    uint32_t code() const { return m_code; }

    bool isNull() const { return m_kind == None; }
    bool isVideo() const { return m_kind == Video; }
    bool isAudio() const { return m_kind == Audio; }
    bool isData() const { return m_kind == Data; }
    bool isCustom() const;
    bool isIntraOnly() const;

    bool operator==(const DataType &other) const;
    bool operator!=(const DataType &other) const { return !(*this == other); }

    // Constant texts owned by the program, or null.
    const char *mimeType() const;
    const char *displayName() const;

    static DataType fromMimeType(const char *mime);
    // This lookup and the next two return 0 when the prefix belongs to another kind or the subtype
    // is unknown.
    static uint32_t videoCodeFromMimeType(const char *mime);
    static uint32_t audioCodeFromMimeType(const char *mime);
    static uint32_t dataCodeFromMimeType(const char *mime);
    static const char *audioMimeType(uint32_t code);

private:
    int32_t m_kind = None;
    uint32_t m_code = 0;
};
