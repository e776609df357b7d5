/*
 * Translates between kind-and-code pairs and MIME or display texts. One group of tables serves
 * code to text, the other subtype to code; both are searched from the top and the first match
 * wins. fromMimeType picks the kind by the part before the slash, then hands the whole text to
 * that kind's code lookup, which tests the prefix again because it can also be called directly. A
 * failed lookup gives 0 for a code and null for a text.
 */
#include "media/types/DataType.h"

#include <cstring>
#include <strings.h>

namespace
{

// One row of the code-to-text tables. The strings are literals, so the pointers handed out by
// mimeType and displayName stay valid for the whole run.
struct CodeText {
    uint32_t code;
    const char *mime;
    const char *name;
};

// A code without a row, such as VideoH263 or VideoCustom, has neither a MIME type nor a display
// name.
const CodeText videoTexts[] = {
    {DataType::VideoVP80, "video/VP8", "VP8"},     {DataType::VideoVP90, "video/VP9", "VP9"},
    {DataType::VideoH264, "video/H264", "H.264"},  {DataType::VideoHEVC, "video/H265", "H.265"},
    {DataType::VideoJPEG, "image/jpeg", "JPEG"},   {DataType::VideoMJPG, "video/x-motion-jpeg", "MJPEG"},
    {DataType::VideoMXPG, "video/MxPEG", "MxPEG"},
};

const CodeText audioTexts[] = {
    {DataType::AudioPCMA, "audio/pcma", "G.711 a-law"},       {DataType::AudioPCMU, "audio/pcmu", "G.711 mu-law"},
    {DataType::AudioG726_24, "audio/g726-24", "G.726-24"},    {DataType::AudioG726_32, "audio/g726-32", "G.726-32"},
    {DataType::AudioAAC, "audio/mpeg4-generic", "MPEG4 AAC"},
};

const CodeText dataTexts[] = {
    {DataType::DataPDF, "application/pdf", "PDF"}, {DataType::DataJSON, "application/json", "JSON"},
    {DataType::DataXML, "application/xml", "XML"}, {DataType::DataONVIF, "application/VND.ONVIF.METADATA", "ONVIF"},
    {DataType::DataText, "text/plain", "Text"},    {DataType::DataTextXML, "application/xml", "XML"},
};

// One row of the reverse tables. The subtype is matched as a prefix, so a row whose text begins
// another row's text would have to stand behind the longer one.
struct TextCode {
    const char *subtype;
    uint32_t code;
};

// Subtypes in the order they are tried.
const TextCode videoSubtypes[] = {
    {"H264", DataType::VideoH264},          {"H265", DataType::VideoHEVC}, {"MxPEG", DataType::VideoMXPG},
    {"x-motion-jpeg", DataType::VideoMJPG}, {"VP8", DataType::VideoVP80},  {"VP9", DataType::VideoVP90},
};
const TextCode audioSubtypes[] = {
    {"pcma", DataType::AudioPCMA},       {"pcmu", DataType::AudioPCMU},         {"g726-24", DataType::AudioG726_24},
    {"g726-32", DataType::AudioG726_32}, {"mpeg4-generic", DataType::AudioAAC},
};
const TextCode applicationSubtypes[] = {
    {"pdf", DataType::DataPDF},
    {"json", DataType::DataJSON},
    {"xml", DataType::DataXML},
    {"VND.ONVIF.METADATA", DataType::DataONVIF},
};
const TextCode textSubtypes[] = {
    {"plain", DataType::DataText},
    {"xml", DataType::DataTextXML},
};

// Case-insensitive test of the text's first characters against a literal;
// anything after the literal does not matter.
bool startsWith(const char *text, const char *literal)
{
    // A null text fails here, which lets the callers add an offset to the pointer once a prefix
    // has matched.
    return text && strncasecmp(text, literal, std::strlen(literal)) == 0;
}

template <size_t N> uint32_t codeOfSubtype(const char *subtype, const TextCode (&table)[N])
{
    for (const TextCode &row : table)
        if (startsWith(subtype, row.subtype))
            return row.code;
    return 0;
}

template <size_t N> const CodeText *findCode(uint32_t code, const CodeText (&table)[N])
{
    for (const CodeText &row : table)
        if (row.code == code)
            return &row;
    return nullptr;
}

// Codes are looked up within their kind, so a video code stored under Audio finds no row.
const CodeText *textsOf(const DataType &type)
{
    switch (type.kind()) {
    case DataType::Video:
        return findCode(type.code(), videoTexts);
    case DataType::Audio:
        return findCode(type.code(), audioTexts);
    case DataType::Data:
        return findCode(type.code(), dataTexts);
    default:
        return nullptr;
    }
}

} // namespace

DataType &DataType::operator=(const DataType &other)
{
    m_kind = other.m_kind;
    // Assigning a null type keeps the old code on the left side; comparison ignores it while the
    // kind is None.
    if (other.m_kind == Video || other.m_kind == Audio || other.m_kind == Data)
        m_code = other.m_code;
    return *this;
}

void DataType::setVideo(uint32_t code)
{
    m_kind = Video;
    m_code = code;
}

void DataType::setAudio(uint32_t code)
{
    m_kind = Audio;
    m_code = code;
}

DataType DataType::video(uint32_t code)
{
    DataType t;
    t.setVideo(code);
    return t;
}

DataType DataType::audio(uint32_t code)
{
    DataType t;
    t.setAudio(code);
    return t;
}

DataType DataType::data(uint32_t code)
{
    DataType t;
    // Data has no setter like the other two kinds, so both fields are stored directly.
    t.m_kind = Data;
    t.m_code = code;
    return t;
}

bool DataType::isCustom() const
{
    switch (m_kind) {
    case Video:
        return m_code == VideoCustom;
    case Audio:
        return m_code == AudioCustom;
    case Data:
        return m_code == DataCustom;
    default:
        return false;
    }
}

bool DataType::isIntraOnly() const
{
    // Audio counts as decodable packet by packet, which makes FrameBuffer::isKeyFrame true for it
    // whatever its flags say.
    if (m_kind == Audio)
        return true;
    return m_kind == Video && (m_code == VideoJPEG || m_code == VideoMJPG);
}

bool DataType::operator==(const DataType &other) const
{
    // Two null types are equal even when their leftover codes differ.
    return m_kind == other.m_kind && (m_kind == None || m_code == other.m_code);
}

const char *DataType::mimeType() const
{
    const CodeText *row = textsOf(*this);
    return row ? row->mime : nullptr;
}

const char *DataType::displayName() const
{
    const CodeText *row = textsOf(*this);
    return row ? row->name : nullptr;
}

DataType DataType::fromMimeType(const char *mime)
{
    // A known prefix with an unknown subtype still sets the kind: "video/foo" gives kind Video
    // with code 0, which isNull does not report. Null, or a text with another prefix, gives kind
    // None.
    if (startsWith(mime, "image/") || startsWith(mime, "video/"))
        return video(videoCodeFromMimeType(mime));
    if (startsWith(mime, "audio/"))
        return audio(audioCodeFromMimeType(mime));
    if (startsWith(mime, "application/") || startsWith(mime, "text/"))
        return data(dataCodeFromMimeType(mime));
    DataType none;
    none.m_code = 0;
    return none;
}

uint32_t DataType::videoCodeFromMimeType(const char *mime)
{
    // Still images share the video codes, and jpeg is the one image subtype known here.
    if (startsWith(mime, "image/"))
        return startsWith(mime + 6, "jpeg") ? VideoJPEG : 0;
    if (!startsWith(mime, "video/"))
        return 0;
    return codeOfSubtype(mime + 6, videoSubtypes);
}

uint32_t DataType::audioCodeFromMimeType(const char *mime)
{
    if (!startsWith(mime, "audio/"))
        return 0;
    return codeOfSubtype(mime + 6, audioSubtypes);
}

uint32_t DataType::dataCodeFromMimeType(const char *mime)
{
    // The offsets are the prefix lengths, 12 for "application/" and 5 for "text/", and must change
    // together with the prefixes.
    if (startsWith(mime, "application/"))
        return codeOfSubtype(mime + 12, applicationSubtypes);
    if (startsWith(mime, "text/"))
        return codeOfSubtype(mime + 5, textSubtypes);
    return 0;
}

const char *DataType::audioMimeType(uint32_t code)
{
    const CodeText *row = findCode(code, audioTexts);
    return row ? row->mime : nullptr;
}
