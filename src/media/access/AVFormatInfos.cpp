/*
 * Turns the texts of an AVI recording into records: the container's dictionary into content
 * information, and one data packet into the metadata of one frame. For the content,
 * readContentInfos looks up each custom chunk and hands the properties chunk to readProperties,
 * which splits it into key and value pairs. For a frame, AVFormatFrameMeta::read first clears the
 * object, then fills it from the items behind a fixed prefix. The two paths share just the small
 * text helpers. Missing content chunks leave their fields alone, while a frame never keeps values
 * of the one before.
 */
#include "media/access/AVFormatInfos.h"

#include "toolkit/core/StringList.h"

#include <cstring>
#include <strings.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/parseutils.h>
}

namespace
{

bool hasPrefixNoCase(const TkCore::String &text, const char *prefix)
{
    // The length is tested before the comparison, and a null text counts as no match.
    const size_t n = std::strlen(prefix);
    return text.c_str() && size_t(text.length()) >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

const char *tagValue(const AVDictionary *metadata, const char *key)
{
    // Without flags, av_dict_get matches the whole key regardless of case. The text returned
    // belongs to the dictionary, so callers copy it into their own strings.
    const AVDictionaryEntry *entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? entry->value : nullptr;
}

// -1 unless the whole text is a decimal number.
int32_t propertyNumber(const TkCore::String &value)
{
    bool ok = false;
    const int32_t n = value.toInt(&ok);
    return ok ? n : -1;
}

// An unknown word gives -1, which is also the record's default, so it reads the same as a missing
// property.
int32_t viewpointMode(const TkCore::String &value)
{
    if (value.equalsIgnoreCase("standard"))
        return 0;
    if (value.equalsIgnoreCase("fisheye"))
        return 1;
    return -1;
}

int32_t viewpointLocation(const TkCore::String &value)
{
    if (value.equalsIgnoreCase("bottom"))
        return 0;
    if (value.equalsIgnoreCase("side"))
        return 1;
    if (value.equalsIgnoreCase("top"))
        return 2;
    return -1;
}

} // namespace

AVFormatFrameMeta::~AVFormatFrameMeta() = default;

void AVFormatFrameMeta::reset()
{
    valid = false;
    time = TkCore::Timeval();
    blocks = TkCore::Block8();
    text = TkCore::String();
}

void AVFormatFrameMeta::read(const uint8_t *data, int64_t size)
{
    using namespace AVFormatInfos;
    // Clearing comes before the checks, so an empty or foreign packet leaves the object not valid
    // instead of holding the previous frame's data.
    reset();
    if (!data || size <= 0)
        return;
    // The text may be zero-padded or may lack a terminator, so the search for its end stays within
    // size.
    const void *zero = std::memchr(data, 0, size_t(size));
    const int64_t length = zero ? static_cast<const uint8_t *>(zero) - data : size;
    // The string takes an int length; a longer text would be cut to a wrong value by the cast
    // below.
    if (length > INT32_MAX)
        return;
    const TkCore::String whole(reinterpret_cast<const char *>(data), int(length), TkCore::String::EncodingAscii);
    if (!hasPrefixNoCase(whole, FrameMetaPrefix))
        return;
    // The prefix alone makes the metadata valid: time, blocks and text can still be empty when
    // their items are absent.
    valid = true;
    const TkCore::StringList items = whole.split(';');
    for (const TkCore::String &item : items) {
        if (hasPrefixNoCase(item, FrameTimestampItem)) {
            time.fromString(item.c_str() + std::strlen(FrameTimestampItem));
        } else if (hasPrefixNoCase(item, FrameBlocksItem)) {
            const char *rest = item.c_str() + std::strlen(FrameBlocksItem);
            // An item without a value keeps the empty blocks set by reset().
            if (*rest)
                blocks = TkCore::Block8(rest);
        } else if (hasPrefixNoCase(item, FrameTransformationItem)) {
            text = TkCore::String(item.c_str() + std::strlen(FrameTransformationItem));
        }
    }
}

namespace AVFormatInfos
{

void readProperties(const char *text, IAccessContentInfos *infos)
{
    if (!text || !*text || !infos)
        return;
    const TkCore::StringList items = TkCore::String(text).split(';');
    for (const TkCore::String &item : items) {
        // Used only when it splits into exactly two parts (empty parts vanish, as between items).
        const TkCore::StringList parts = item.split('=');
        // "a=b" is used, while "a=" gives one part and "a=b=c" three, so both are passed over.
        if (parts.size() != 2)
            continue;
        const TkCore::String &key = parts[0];
        const TkCore::String &value = parts[1];
        // When a key comes twice, the later item wins. A known key with an unreadable mode or
        // number stores -1 over the earlier value.
        if (key == ViewpointModeProperty)
            infos->viewpointMode = viewpointMode(value);
        else if (key == ViewpointLocationProperty)
            infos->viewpointLocation = viewpointLocation(value);
        else if (key == EncryptionMethodProperty)
            infos->encryptionMethod = propertyNumber(value);
        else if (key == EncryptionKeyModeProperty)
            infos->encryptionKeyMode = propertyNumber(value);
        else if (key == EncryptionKeyVersionProperty)
            infos->encryptionKeyVersion = propertyNumber(value);
        else if (key == EncryptionSignatureProperty)
            infos->encryptionSignature = value;
    }
}

bool readContentInfos(int64_t duration, const AVDictionary *metadata, IAccessContentInfos *infos)
{
    if (!infos)
        return true;
    // Microseconds are split into seconds and a rest: 12345678 becomes 12 s and 345678 us.
    if (duration != AV_NOPTS_VALUE && duration >= 0)
        infos->duration = TkCore::Timeval(duration / 1000000, duration % 1000000);

    if (const char *signature = tagValue(metadata, SignatureKey))
        infos->signature = TkCore::String(signature);
    // The charset has to be read before title and location, which are decoded with it; without
    // one, the encoding already in infos applies.
    if (const char *charset = tagValue(metadata, CharsetKey))
        infos->textEncoding = TkCore::String::encodingFromName(TkCore::String(charset));
    const char *title = tagValue(metadata, TitleKey);
    if (!title)
        title = tagValue(metadata, TitleChunkKey);
    if (title)
        infos->title = TkCore::String(title, infos->textEncoding);
    if (const char *location = tagValue(metadata, LocationKey))
        infos->location = TkCore::String(location, infos->textEncoding);

    readProperties(tagValue(metadata, PropertiesKey), infos);

    if (const char *begin = tagValue(metadata, BeginDateKey))
        infos->startTime.fromString(begin);
    if (const char *end = tagValue(metadata, EndDateKey))
        infos->endTime.fromString(end);
    // A file not written by this system: the container's creation time, so
    // that its frames are not dated from 1970.
    if (infos->startTime.isNull()) {
        int64_t created = 0;
        const char *text = tagValue(metadata, CreationTimeKey);
        // av_parse_time gives microseconds since 1970 and a negative result on failure. A creation
        // time of zero counts as not set.
        if (text && av_parse_time(&created, text, 0) == 0 && created > 0)
            infos->startTime = TkCore::Timeval(created / 1000000, created % 1000000);
    }
    return true;
}

} // namespace AVFormatInfos
