/*
 * Provides C-string helpers, small file helpers and a few number functions on top of the C
 * library. Text functions either edit the caller's buffer in place or return a malloc block that
 * the caller must free; the latter give null for null input and when allocation fails. Formatting
 * goes through strFormatV, which switches the thread to the locale object from cLocale. The file
 * helpers report failure through their return value.
 */
#include "toolkit/core/TextFunctions.h"

#include "toolkit/core/Log.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace TkCore
{

locale_t cLocale()
{
    // A function-local static is initialised once even when threads race here. The object is never
    // freed, so every CLocaleScope can keep using it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

char *strCopyN(const char *text, int n)
{
    if (!text)
        return nullptr;
    // strnlen reads no further than n bytes, so with a non-negative n the text needs no terminator
    // within that range.
    size_t len = n < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(n));
    char *copy = static_cast<char *>(std::malloc(len + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, len);
    copy[len] = '\0';
    return copy;
}

char *strFindNoCase(const char *text, const char *part)
{
    if (!text || !part)
        return nullptr;
    size_t partLen = std::strlen(part);
    size_t textLen = std::strlen(text);
    if (partLen > textLen)
        return nullptr;
    // Tries each start position in turn, folding only A to Z. An empty part matches at once and
    // returns the start of the text.
    for (size_t i = 0; i + partLen <= textLen; ++i) {
        size_t k = 0;
        while (k < partLen && asciiLower(text[i + k]) == asciiLower(part[k]))
            ++k;
        if (k == partLen)
            return const_cast<char *>(text + i);
    }
    return nullptr;
}

// Cuts text in place and keeps the resume point in next, so the buffer must be writable and
// outlive the fields. With "a,,b" and ",", the first call returns "a" and leaves next at ",b"; the
// second skips that comma and returns "b"; the third finds only the terminator and returns null.
char *strtokR(char *text, const char *delimiters, char **next)
{
    if (!next)
        return nullptr;
    if (!text)
        text = *next;
    if (!text)
        return nullptr;
    if (!delimiters)
        delimiters = "";
    text += std::strspn(text, delimiters);
    if (*text == '\0')
        return nullptr;
    char *end = text + std::strcspn(text, delimiters);
    // Step past the delimiter just overwritten, but stay on the real terminator: one byte further
    // would be outside the text.
    if (*end != '\0') {
        *end = '\0';
        *next = end + 1;
    } else {
        *next = end;
    }
    return text;
}

// The argument list must end with a null pointer, as that alone stops both loops. The first pass
// measures and the second copies, hence the two va_start calls.
char *strConcat(const char *first, ...)
{
    if (!first)
        return nullptr;
    va_list args;
    va_start(args, first);
    size_t total = std::strlen(first);
    for (const char *p = va_arg(args, const char *); p; p = va_arg(args, const char *))
        total += std::strlen(p);
    va_end(args);

    char *result = static_cast<char *>(std::malloc(total + 1));
    if (!result)
        return nullptr;
    size_t pos = std::strlen(first);
    std::memcpy(result, first, pos);
    va_start(args, first);
    for (const char *p = va_arg(args, const char *); p; p = va_arg(args, const char *)) {
        size_t len = std::strlen(p);
        std::memcpy(result + pos, p, len);
        pos += len;
    }
    va_end(args);
    result[pos] = '\0';
    return result;
}

char *strEscape(const char *text, const char *specials, char escape)
{
    if (!text)
        return nullptr;
    if (!specials)
        specials = "";
    size_t len = std::strlen(text);
    // Count the escapes first so that one allocation fits exactly: a 3-byte text with one special
    // character needs 3 + 1 + 1 bytes. The escape character itself is doubled only if specials
    // lists it.
    size_t extra = 0;
    for (size_t i = 0; i < len; ++i)
        if (std::strchr(specials, text[i]))
            ++extra;
    char *result = static_cast<char *>(std::malloc(len + extra + 1));
    if (!result)
        return nullptr;
    char *out = result;
    for (size_t i = 0; i < len; ++i) {
        if (std::strchr(specials, text[i]))
            *out++ = escape;
        *out++ = text[i];
    }
    *out = '\0';
    return result;
}

void strReplaceChar(char *text, int n, char from, char to)
{
    if (!text)
        return;
    // A negative n means up to the terminator; otherwise the loop ends at n or the terminator,
    // whichever comes first.
    for (int i = 0; (n < 0 || i < n) && text[i] != '\0'; ++i)
        if (text[i] == from)
            text[i] = to;
}

char *strFormatV(const char *format, va_list args)
{
    if (!format)
        return nullptr;
    // The scope covers both passes, so the measured length and the written text use the same
    // decimal point.
    CLocaleScope scope;
    va_list measure;
    // vsnprintf consumes its va_list, so measuring works on a copy and args stays usable for the
    // real write.
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An empty result gives null just as a formatting error does, so callers cannot tell the two
    // apart.
    if (n <= 0)
        return nullptr;
    char *text = static_cast<char *>(std::malloc(static_cast<size_t>(n) + 1));
    if (!text)
        return nullptr;
    std::vsnprintf(text, static_cast<size_t>(n) + 1, format, args);
    return text;
}

char *strFormat(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *text = strFormatV(format, args);
    va_end(args);
    return text;
}

int strCountChar(const char *text, char c)
{
    if (!text || c == '\0')
        return 0;
    int count = 0;
    for (; *text; ++text)
        if (*text == c)
            ++count;
    return count;
}

char *strTrimmedCopy(const char *text)
{
    if (!text)
        return nullptr;
    const char *begin = text;
    while (asciiSpace(*begin))
        ++begin;
    // For a text of white space only, begin already stands on the terminator; the copy is then
    // empty, not null.
    const char *end = begin + std::strlen(begin);
    while (end > begin && asciiSpace(end[-1]))
        --end;
    return strCopyN(begin, static_cast<int>(end - begin));
}

void strTrim(char *text)
{
    if (!text)
        return;
    char *begin = text;
    while (asciiSpace(*begin))
        ++begin;
    char *end = begin + std::strlen(begin);
    while (end > begin && asciiSpace(end[-1]))
        --end;
    size_t len = static_cast<size_t>(end - begin);
    // Source and target overlap when leading space is dropped, which memmove allows and memcpy
    // does not.
    std::memmove(text, begin, len);
    text[len] = '\0';
}

void strRemoveSpaces(char *text)
{
    if (!text)
        return;
    char *out = text;
    // Drops the space character only; tabs and line breaks stay. out never overtakes in, so the
    // text can be compacted in place.
    for (const char *in = text; *in; ++in)
        if (*in != ' ')
            *out++ = *in;
    *out = '\0';
}

wchar_t *strToWide(const char *text)
{
    if (!text)
        return nullptr;
    size_t len = std::strlen(text);
    // Each wide character uses up at least one byte, so len + 1 elements are enough, terminator
    // included.
    wchar_t *wide = static_cast<wchar_t *>(std::calloc(len + 1, sizeof(wchar_t)));
    if (!wide)
        return nullptr;
    std::mbstate_t state{};
    const char *src = text;
    // Decodes by the current locale's LC_CTYPE, not by cLocale. An invalid sequence clears the
    // whole block, so the caller gets an empty wide text rather than a partial one.
    size_t n = std::mbsrtowcs(wide, &src, len + 1, &state);
    if (n == static_cast<size_t>(-1))
        std::memset(wide, 0, (len + 1) * sizeof(wchar_t));
    return wide;
}

void memFree(void *block)
{
    std::free(block);
}

int fopenWide(FILE **file, const char *path, const char *mode)
{
    if (!file)
        return -1;
    *file = nullptr;
    if (!path || !mode)
        return -1;
    *file = std::fopen(path, mode);
    return *file ? 0 : -1;
}

int fsopenWide(FILE **file, const char *path, const char *mode, int /*share*/)
{
    return fopenWide(file, path, mode);
}

bool fileExists(const char *path)
{
    struct stat st;
    // stat succeeds for folders too, so they count as existing.
    return path && ::stat(path, &st) == 0;
}

int32_t fileSize(const char *path)
{
    struct stat st;
    // A failed stat gives 0, the same answer as for an empty file.
    if (!path || ::stat(path, &st) != 0)
        return 0;
    // Larger files report the largest 32-bit size rather than a wrapped one.
    if (st.st_size > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(st.st_size);
}

// Returns the byte count, or -1 on failure, in which case out is left unwritten. The block gets an
// extra terminator, but the content may hold zero bytes, so binary readers must use the returned
// count. The caller frees the block.
int readFile(const char *path, char **out)
{
    if (!out)
        return -1;
    FILE *f = nullptr;
    if (fopenWide(&f, path, "rb") != 0)
        return -1;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    // The upper limit keeps the size within the int return value and leaves room for the
    // terminator.
    if (size < 0 || size >= INT32_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return -1;
    }
    char *block = static_cast<char *>(std::malloc(static_cast<size_t>(size) + 1));
    if (!block) {
        std::fclose(f);
        return -1;
    }
    size_t got = size > 0 ? std::fread(block, 1, static_cast<size_t>(size), f) : 0;
    std::fclose(f);
    // A folder opens but cannot be read, a file may shrink meanwhile.
    if (got != static_cast<size_t>(size)) {
        std::free(block);
        return -1;
    }
    block[size] = '\0';
    *out = block;
    return static_cast<int>(size);
}

double nearestHalfUp(double x)
{
    // Ties go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x + 0.5);
}

float nearestHalfAway(float x)
{
    // Ties go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return x >= 0.0f ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
}

bool fuzzyEqual(float a, float b)
{
    // The tolerance is absolute and not scaled to the operands. Neighbouring floats from 1 upwards
    // lie at least this far apart, so there only equal values pass.
    return std::fabs(a - b) < 1.1920929e-07f;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) < 2.220446e-16;
}

double distance(int x1, int y1, int x2, int y2)
{
    // Squares in double: far-apart points give the true distance instead of
    // an overflowed 32-bit sum.
    double dx = static_cast<double>(static_cast<int64_t>(x1) - x2);
    double dy = static_cast<double>(static_cast<int64_t>(y1) - y2);
    return std::sqrt(dx * dx + dy * dy);
}

void beep(int /*ignored*/, int frequency, int duration)
{
    logDebug("[Beep] %d Hz for %d ms (no tone device)", frequency, duration);
}

} // namespace TkCore
