#pragma once
// What the system's own AVI recordings and exports carry besides the media:
// custom information chunks (read into the content information of the
// access) and one metadata text per frame in one or two data streams (read
// into the metadata of the coming video or audio buffer).

#include "media/access/AccessInfos.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

struct AVDictionary;

namespace AVFormatInfos
{

// Metadata dictionary keys of the custom chunks (the title is "title", or "INAM").
constexpr const char *SignatureKey = "JSIG";
constexpr const char *CharsetKey = "CSET";
constexpr const char *TitleKey = "title";
constexpr const char *TitleChunkKey = "INAM";
constexpr const char *LocationKey = "LOCA";
constexpr const char *PropertiesKey = "JPRO";
constexpr const char *BeginDateKey = "JDTB";
constexpr const char *EndDateKey = "JDTE";
// The container's own creation time (ISO 8601), the begin date when "JDTB" is missing.
constexpr const char *CreationTimeKey = "creation_time";

// Keys of the "JPRO" items (exact).
constexpr const char *ViewpointModeProperty = "image-viewpoint-mode";
constexpr const char *ViewpointLocationProperty = "image-viewpoint-location";
constexpr const char *EncryptionMethodProperty = "security-encryption-method";
constexpr const char *EncryptionKeyModeProperty = "security-encryption-key-mode";
constexpr const char *EncryptionKeyVersionProperty = "security-encryption-key-version";
constexpr const char *EncryptionSignatureProperty = "security-encryption-signature";

// Frame-metadata text: the prefix, then items separated by ";" (case-insensitive names).
constexpr const char *FrameMetaPrefix = "w4k-frame-meta";
constexpr const char *FrameTimestampItem = "frame-timestamp:";
constexpr const char *FrameBlocksItem = "frame-motion-detection-blocks:";
constexpr const char *FrameTransformationItem = "frame-video-transformation-mode:";

} // namespace AVFormatInfos

// Metadata read for the coming packet of one stream.
class AVFormatFrameMeta
{
public:
    AVFormatFrameMeta() = default;
    AVFormatFrameMeta(const AVFormatFrameMeta &) = default;
    AVFormatFrameMeta &operator=(const AVFormatFrameMeta &) = default;
    virtual ~AVFormatFrameMeta();

    // Not valid, null time, empty blocks, empty text.
    void reset();
    // Resets, then fills the metadata from a frame-metadata packet (an ASCII
    // text up to size or to its first zero byte).
    void read(const uint8_t *data, int64_t size);

    bool valid = false;
    TkCore::Timeval time;
    TkCore::Block8 blocks;
    TkCore::String text;
};

namespace AVFormatInfos
{

// Fills infos from the container's duration (microseconds; AV_NOPTS_VALUE
// or below 0: unknown, left null) and its metadata dictionary. Every field
// not found keeps its value; without a begin date chunk the start time is the
// container's creation time when it has one. Always true.
bool readContentInfos(int64_t duration, const AVDictionary *metadata, IAccessContentInfos *infos);
// The items of a "JPRO" value.
void readProperties(const char *text, IAccessContentInfos *infos);

} // namespace AVFormatInfos
