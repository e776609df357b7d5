#pragma once
// Reading the header lines of an HTTP answer as libcurl hands them over:
// one line at a time, with its line end, not terminated, possibly holding
// any byte. Nothing here reads outside [line, line + length).

#include "media/types/DataType.h"
#include "toolkit/core/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace HttpHeaderLine
{

enum class Kind {
    Other,
    // Begins with "HTTP/" or "RTSP/" (ASCII case ignored).
    HttpStatus,
    RtspStatus,
    // Only a line end: the end of a header block.
    Closing,
};

Kind kindOf(const char *line, size_t length);

// The three status digits of a status line (after the first space for HTTP,
// at offset 9 for RTSP); -1 when they are missing or not digits.
int statusOf(const char *line, size_t length, Kind kind);

// "Name: value" up to the line end (CR or LF), both trimmed of white space.
// False for a line without ':' before its end or with an empty name.
bool splitHeader(const char *line, size_t length, TkCore::String *name, TkCore::String *value);

// When the line contains "content-type:" (case ignored), the text examined
// for the content type: the line from its 14th byte on. False otherwise.
bool contentTypeValue(const char *line, size_t length, const char **value, size_t *valueLength);

struct ContentTypeChoice {
    // Container type announced to the handler.
    int32_t contentType = 2;
    // Whether the answer's data type is now known (dataType then holds it).
    bool dataTypeKnown = false;
    DataType dataType;
};

// The content type of a Content-Type value; repeating is true for the
// polling modes ("jpeg+http" and a set loop interval).
ContentTypeChoice classifyContentType(const char *value, size_t length, bool repeating);

// Case-insensitive search of a NUL-terminated needle in a bounded text; the
// offset or -1.
long findNoCase(const char *text, size_t length, const char *needle);

// The line as it may be logged, without its line end: the values of the
// headers that carry session or authentication secrets (Set-Cookie, Cookie,
// WWW-Authenticate, Authorization, Authentication-Info and their proxy
// forms) written as "********", keeping only an authentication scheme or a
// cookie name. Other lines as they are.
std::string maskedForLog(const char *line, size_t length);

// The host reduced to a safe file base name: bytes other than ASCII letters,
// digits, '-', '_' and '.' become '_', and so does a leading '.'; an empty
// host gives "_".
TkCore::String safeHostFileName(const TkCore::String &host);

} // namespace HttpHeaderLine
