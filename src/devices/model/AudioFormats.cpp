/*
 * Maps an audio MIME type to its format code by comparing prefixes.
 */
#include "devices/model/AudioFormats.h"

#include <cstring>
#include <strings.h>

namespace TkDevice
{

namespace
{

struct AudioMimeRow {
    const char *subtype;
    uint32_t code;
};

// Tried in this order; the first subtype the text starts with wins.
constexpr AudioMimeRow kAudioMimeRows[] = {
    {"pcma", AudioFormat::PCMA},       {"pcmu", AudioFormat::PCMU},         {"g726-24", AudioFormat::G726_24},
    {"g726-32", AudioFormat::G726_32}, {"mpeg4-generic", AudioFormat::AAC},
};

// Only the literal's length is compared, so trailing text is accepted; a shorter text simply fails
// to match.
bool audioMimeStartsWith(const char *text, const char *literal)
{
    return strncasecmp(text, literal, std::strlen(literal)) == 0;
}

} // namespace

uint32_t AudioFormat::fromMimeType(const TkCore::String &mime)
{
    const char *text = mime.c_str();
    if (!text || !audioMimeStartsWith(text, "audio/"))
        return 0;
    // The offset 6 skips "audio/": for "audio/PCMU;rate=8000" the rows are compared with
    // "PCMU;rate=8000" and the second one matches.
    for (const AudioMimeRow &row : kAudioMimeRows)
        if (audioMimeStartsWith(text + 6, row.subtype))
            return row.code;
    return 0;
}

} // namespace TkDevice
