/*
 * Implements a byte string that owns one malloc'd, zero-terminated block together with its length,
 * capacity and an encoding tag. A null String (no block) is distinct from an empty one, and many
 * methods answer differently for the two. Appends go through appendBytes and reserveFor, which
 * grow the block in place; assignments build the new value first and then move it in, so the
 * source may be the String's own text. Derived Strings are separate copies. Number reading passes
 * through one parser that accepts the whole text or nothing, and is independent of the process
 * locale.
 */
#include "toolkit/core/String.h"

#include "toolkit/core/Hex.h"
#include "toolkit/core/TextFunctions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdlib.h>
#include <type_traits>
#include <vector>

namespace TkCore
{

namespace
{

// Compares exactly n bytes and does not stop at a terminator, so callers check first that both
// sides hold that many.
bool equalNoCase(const char *a, const char *b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// The limit is one below INT32_MAX so that length + 1, the capacity with the terminator, still
// fits in an int.
int clampLength(size_t n)
{
    return n > static_cast<size_t>(INT32_MAX - 1) ? INT32_MAX - 1 : static_cast<int>(n);
}

// A malloc'd copy of n bytes plus a terminator; the String takes it over.
char *copyBytes(const char *bytes, size_t n)
{
    char *block = static_cast<char *>(std::malloc(n + 1));
    if (!block)
        return nullptr;
    if (n)
        std::memcpy(block, bytes, n);
    block[n] = '\0';
    return block;
}

// Offset of the first occurrence of pattern (patternLen bytes) in text, or -1.
int findIn(const char *text, int textLen, const char *pattern, int patternLen, bool caseInsensitive)
{
    // An empty pattern is found at offset 0, even in an empty text.
    if (patternLen == 0)
        return 0;
    if (patternLen > textLen)
        return -1;
    // The case-sensitive search relies on the terminators of both texts; the loop further down
    // relies on the two lengths instead.
    if (!caseInsensitive) {
        const char *hit = std::strstr(text, pattern);
        return hit ? static_cast<int>(hit - text) : -1;
    }
    for (int i = 0; i + patternLen <= textLen; ++i)
        if (equalNoCase(text + i, pattern, static_cast<size_t>(patternLen)))
            return i;
    return -1;
}

// Integer reading with the runtime library's rules (leading white space, a
// sign, "0x" in base 16 or 0), in the C locale whatever the process locale.
// Gives the magnitude saturated to 64 bits.
struct ParsedInteger {
    bool ok = false;
    bool negative = false;
    bool overflow = false;
    uint64_t magnitude = 0;
};

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than any permitted base, so every other character, the terminator included, ends the
    // digit loop in parseInteger.
    return 99;
}

ParsedInteger parseInteger(const char *text, int base)
{
    ParsedInteger r;
    if (!text || base < 0 || base == 1 || base > 36)
        return r;
    const char *p = text;
    while (asciiSpace(*p))
        ++p;
    if (*p == '+' || *p == '-') {
        r.negative = *p == '-';
        ++p;
    }
    // The prefix counts only when a hex digit follows. "0x1F" in base 16 reads 1F; a bare "0x"
    // reads the digit 0, stops at the x and is rejected as trailing text. The && chain also keeps
    // the reads from passing the terminator.
    bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16;
    // Base 0 picks the base from the text: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    if (base == 0)
        base = hexPrefix ? 16 : (p[0] == '0' ? 8 : 10);
    if (base == 16 && hexPrefix)
        p += 2;
    const char *digits = p;
    for (; digitValue(*p) < base; ++p) {
        uint64_t d = static_cast<uint64_t>(digitValue(*p));
        // After an overflow the remaining digits are still consumed, so that ok depends only on
        // the form of the text and not on the size of the number.
        if (r.overflow)
            continue;
        // Tests before multiplying, since the product itself could wrap. In base 10 with magnitude
        // 1844674407370955161, a next digit 5 just reaches UINT64_MAX, while a 6 lowers the
        // quotient by one and counts as overflow.
        if (r.magnitude > (UINT64_MAX - d) / static_cast<uint64_t>(base)) {
            r.overflow = true;
            r.magnitude = UINT64_MAX;
        } else {
            r.magnitude = r.magnitude * static_cast<uint64_t>(base) + d;
        }
    }
    // Success needs at least one digit and nothing after the number.
    r.ok = p != digits && *p == '\0';
    return r;
}

// Clamps to the range of T instead of failing: as int32_t, "3000000000" gives 2147483647 and
// "-3000000000" gives -2147483648. The overflow flag is not needed here, because the saturated
// magnitude exceeds every signed limit.
template <typename T> T toSigned(const ParsedInteger &r)
{
    using U = std::make_unsigned_t<T>;
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!r.negative)
        return r.magnitude > max ? std::numeric_limits<T>::max() : static_cast<T>(r.magnitude);
    if (r.magnitude > max + 1)
        return std::numeric_limits<T>::min();
    // Negated in the unsigned type, because the magnitude of the minimum, 2147483648 for int32_t,
    // has no positive signed counterpart.
    return static_cast<T>(static_cast<U>(0) - static_cast<U>(r.magnitude));
}

template <typename T> T toUnsigned(const ParsedInteger &r)
{
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // The flag matters for 64 bits: a saturated magnitude equals the maximum and could not
    // otherwise be told from a number that is exactly that large. An overflowing number gives the
    // maximum even with a minus sign, whereas "-1" as uint32_t becomes 4294967295.
    if (r.overflow || r.magnitude > max)
        return std::numeric_limits<T>::max();
    // A minus sign negates in the unsigned type, as the runtime library does.
    return r.negative ? static_cast<T>(static_cast<T>(0) - static_cast<T>(r.magnitude)) : static_cast<T>(r.magnitude);
}

// The failure value is returned for malformed text only. An out-of-range number is clamped and
// still reports ok as true.
template <typename T> T parseSigned(const char *text, bool *ok, int base, T failure)
{
    ParsedInteger r = parseInteger(text, base);
    if (ok)
        *ok = r.ok;
    return r.ok ? toSigned<T>(r) : failure;
}

template <typename T> T parseUnsigned(const char *text, bool *ok, int base)
{
    ParsedInteger r = parseInteger(text, base);
    if (ok)
        *ok = r.ok;
    return r.ok ? toUnsigned<T>(r) : T(0);
}

double parseDouble(const char *text, bool *ok)
{
    char *end = nullptr;
    double value = text ? strtod_l(text, &end, cLocale()) : 0.0;
    // At least one character must be consumed and nothing may follow: "1.5" is accepted, while
    // "1.5 " with its trailing space yields 0.0 and false.
    bool good = text && end != text && *end == '\0';
    if (ok)
        *ok = good;
    return good ? value : 0.0;
}

template <typename T> String integerText(T value)
{
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters. to_chars writes
    // no terminator, so the length is passed on explicitly.
    char buffer[24];
    auto res = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return String(buffer, static_cast<int>(res.ptr - buffer), String::EncodingAscii);
}

} // namespace

// --- construction and assignment ------------------------------------------------

String::String() = default;

String::String(int encoding) : m_encoding(encoding) {}

// A zero character gives an empty String, not a null one.
String::String(char c, int encoding) : m_encoding(encoding)
{
    char bytes[1] = {c};
    int n = c ? 1 : 0;
    take(copyBytes(bytes, static_cast<size_t>(n)), n, n + 1);
}

String::String(const char *text, int encoding) : m_encoding(encoding)
{
    if (text) {
        size_t n = std::strlen(text);
        take(copyBytes(text, n), clampLength(n), clampLength(n) + 1);
    }
}

String::String(const char *text, int length, int encoding) : m_encoding(encoding)
{
    if (text) {
        // A negative length means the whole text. Otherwise length is an upper limit and copying
        // stops at an earlier zero byte, so the text need not be terminated if it has at least
        // length bytes.
        size_t n = length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
        take(copyBytes(text, n), clampLength(n), clampLength(n) + 1);
    }
}

String::String(const String &other) : m_encoding(other.m_encoding)
{
    if (other.m_text)
        take(copyBytes(other.m_text, static_cast<size_t>(other.m_length)), other.m_length, other.m_length + 1);
}

// The source is left null but keeps its encoding.
String::String(String &&other) noexcept
    : m_text(other.m_text), m_encoding(other.m_encoding), m_length(other.m_length), m_capacity(other.m_capacity)
{
    other.m_text = nullptr;
    other.m_length = 0;
    other.m_capacity = 0;
}

String::~String()
{
    release();
}

// Takes ownership of a malloc'd block and frees the old one first, so text must not point into the
// current block. A null text, as from a failed allocation, makes the String null whatever length
// is passed.
void String::take(char *text, int length, int capacity)
{
    release();
    m_text = text;
    m_length = text ? length : 0;
    m_capacity = text ? capacity : 0;
}

void String::release()
{
    std::free(m_text);
    m_text = nullptr;
    m_length = 0;
    m_capacity = 0;
}

// The buffer must come from malloc, because release() hands it to std::free; the caller must not
// free it afterwards. Null gives a null String.
String String::adopt(char *buffer, int encoding)
{
    String s(encoding);
    if (buffer) {
        int n = clampLength(std::strlen(buffer));
        s.take(buffer, n, n + 1);
    }
    return s;
}

String String::fromAscii(const char *text)
{
    return String(text, EncodingAscii);
}

String String::fromLatin1(const char *text)
{
    return String(text, EncodingLatin1);
}

String String::fromUtf8(const char *text)
{
    return String(text, EncodingUtf8);
}

char String::at(int position) const
{
    if (!m_text)
        return '\0';
    // Negative positions count from the end: with length 5, -1 is the last character, -5 the
    // first, and -6 falls outside and gives the zero character.
    if (position < 0)
        position += m_length;
    if (position < 0 || position >= m_length)
        return '\0';
    return m_text[position];
}

String &String::operator=(const char *text)
{
    // Copy before releasing: the text may be our own.
    String copy(text, EncodingAscii);
    *this = std::move(copy);
    return *this;
}

String &String::operator=(const String &other)
{
    if (this != &other) {
        String copy(other);
        *this = std::move(copy);
    }
    return *this;
}

String &String::operator=(String &&other) noexcept
{
    if (this != &other) {
        std::free(m_text);
        m_text = other.m_text;
        m_encoding = other.m_encoding;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_text = nullptr;
        other.m_length = 0;
        other.m_capacity = 0;
    }
    return *this;
}

void String::assign(const char *text, int length)
{
    // Keeps the present encoding, unlike assignment from a plain text, which sets EncodingAscii.
    // The copy is complete before the old block goes, so text may point into it.
    int encoding = m_encoding;
    String copy(text, length, encoding);
    *this = std::move(copy);
}

// --- in-place changes ------------------------------------------------------------

bool String::reserveFor(int length)
{
    // Strictly less, because the terminator needs a byte too: a capacity of 6 holds 5 characters.
    // Growing to length 6 then asks for the larger of 7 and 12. The sum is done in 64 bits so that
    // doubling cannot overflow.
    if (m_text && length < m_capacity)
        return true;
    // Geometric growth keeps a run of appends linear overall.
    int64_t want = std::max<int64_t>(static_cast<int64_t>(length) + 1, static_cast<int64_t>(m_capacity) * 2);
    want = std::min<int64_t>(want, INT32_MAX);
    char *grown = static_cast<char *>(std::realloc(m_text, static_cast<size_t>(want)));
    // A failed realloc leaves the old block valid, so the String keeps its text unchanged.
    if (!grown)
        return false;
    if (!m_text)
        grown[0] = '\0';
    m_text = grown;
    m_capacity = static_cast<int32_t>(want);
    return true;
}

// The common path of all appends. Input beyond the maximum length is cut off, and if no memory is
// available nothing is appended. Appending zero bytes to a null String still allocates, which
// turns it into an empty one.
void String::appendBytes(const char *bytes, int count)
{
    if (count > INT32_MAX - 1 - length())
        count = INT32_MAX - 1 - length();
    int newLength = length() + count;
    // The source may lie inside our own text: keep its offset across realloc.
    const char *base = m_text;
    bool inside = base && bytes >= base && bytes <= base + m_length;
    std::ptrdiff_t offset = inside ? bytes - base : 0;
    if (!reserveFor(newLength))
        return;
    // realloc may have moved the block, leaving the old pointer dangling. This is what lets a
    // String be appended to itself.
    if (inside)
        bytes = m_text + offset;
    if (count)
        std::memmove(m_text + m_length, bytes, static_cast<size_t>(count));
    m_length = newLength;
    m_text[m_length] = '\0';
}

void String::append(char c)
{
    // A zero character adds nothing to the text, but makes a null String empty.
    if (c == '\0') {
        if (!m_text)
            reserveFor(0);
        return;
    }
    appendBytes(&c, 1);
}

void String::append(const char *text)
{
    if (!text)
        return;
    appendBytes(text, clampLength(std::strlen(text)));
}

void String::append(const String &other)
{
    // Appending a null String changes nothing, not even a null target; appending an empty one
    // makes a null target empty.
    if (!other.m_text)
        return;
    appendBytes(other.m_text, other.m_length);
}

String &String::operator+=(char c)
{
    append(c);
    return *this;
}

String &String::operator+=(const char *text)
{
    append(text);
    return *this;
}

String &String::operator+=(const String &other)
{
    append(other);
    return *this;
}

void String::trim()
{
    if (!m_text)
        return;
    int begin = 0;
    while (begin < m_length && asciiSpace(m_text[begin]))
        ++begin;
    int end = m_length;
    while (end > begin && asciiSpace(m_text[end - 1]))
        --end;
    // For " a b " begin is 1 and end is 4, leaving 3 characters. Text of nothing but white space
    // ends with begin equal to end and becomes empty. The ranges may overlap, hence memmove, and
    // the capacity stays as it was.
    m_length = end - begin;
    std::memmove(m_text, m_text + begin, static_cast<size_t>(m_length));
    m_text[m_length] = '\0';
}

void String::fill(int count, char c)
{
    // filled() returns an ASCII String, so the encoding is saved and put back.
    int encoding = m_encoding;
    *this = filled(count, c);
    m_encoding = encoding;
}

String &String::sprintf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted before the old text goes: an argument may be our own text.
    char *text = strFormatV(format, args);
    va_end(args);
    *this = adopt(text, EncodingAscii);
    return *this;
}

// --- copies and derived Strings --------------------------------------------------

String String::left(int n) const
{
    // An n outside the text returns all of it, so left(7) of a 5-character String is the full
    // text; right() follows the same rule.
    if (!m_text || n < 0 || n >= m_length)
        return *this;
    return String(m_text, n, m_encoding);
}

String String::chopped(int n) const
{
    // Removing exactly the whole length gives an empty String, while removing more than that
    // leaves the text complete.
    if (!m_text || n <= 0 || n > m_length)
        return *this;
    return String(m_text, m_length - n, m_encoding);
}

String String::right(int n) const
{
    if (!m_text || n < 0 || n >= m_length)
        return *this;
    return String(m_text + (m_length - n), n, m_encoding);
}

String String::midFrom(int position) const
{
    if (!m_text || position <= 0 || position > m_length)
        return *this;
    return String(m_text + position, m_length - position, m_encoding);
}

// Stricter than left() and right(): a range that does not fit gives a null String and is not
// shortened. For "abcde", mid(3, 2) is "de" but mid(3, 3) is null. An n of -1 means up to the end,
// and at position 5 that is empty, not null.
String String::mid(int position, int n) const
{
    if (isEmpty() || position < 0 || position > m_length || n < -1)
        return String(m_encoding);
    if (n == -1)
        n = m_length - position;
    if (static_cast<int64_t>(position) + n > m_length)
        return String(m_encoding);
    return String(m_text + position, n, m_encoding);
}

String String::between(const char *startMarker, const char *endMarker) const
{
    if (!m_text)
        return String("", EncodingAscii);
    if (!startMarker || !endMarker)
        return String(EncodingAscii);
    int start = findIn(m_text, m_length, startMarker, clampLength(std::strlen(startMarker)), false);
    if (start < 0)
        return String(EncodingAscii);
    // Continues behind the start marker, so end is relative to that point and doubles as the
    // length of the result. In "a[bc]d" with "[" and "]", start is 1, from is 2 and end is 2,
    // giving "bc". A missing marker gives a null String.
    int from = start + static_cast<int>(std::strlen(startMarker));
    int end = findIn(m_text + from, m_length - from, endMarker, clampLength(std::strlen(endMarker)), false);
    if (end < 0)
        return String(EncodingAscii);
    return String(m_text + from, end, EncodingAscii);
}

// Cuts by the lengths of prefix and suffix alone; the text is not compared with them. When they
// use up the whole text or more, the result is empty. A null argument counts as length 0.
String String::withoutPrefixSuffix(const char *prefix, const char *suffix) const
{
    int64_t p = prefix ? static_cast<int64_t>(std::strlen(prefix)) : 0;
    int64_t s = suffix ? static_cast<int64_t>(std::strlen(suffix)) : 0;
    if (!m_text || m_length <= p + s)
        return String("", EncodingAscii);
    return String(m_text + p, static_cast<int>(m_length - p - s), m_encoding);
}

String String::withoutPrefixSuffix(const String &prefix, const String &suffix) const
{
    return withoutPrefixSuffix(prefix.c_str(), suffix.c_str());
}

String String::replace(char from, char to) const
{
    String copy(*this);
    if (!copy.m_text || from == '\0')
        return copy;
    for (int i = 0; i < copy.m_length; ++i)
        if (copy.m_text[i] == from)
            copy.m_text[i] = to;
    // Writing a zero byte ends the text at the first replaced character, so the length has to
    // follow.
    if (to == '\0')
        copy.m_length = clampLength(std::strlen(copy.m_text));
    return copy;
}

// Replaces matches from left to right without overlap: "aaa" with "aa" replaced by "b" gives "ba".
// Where nothing is replaced the copy keeps its encoding; a text that was changed is marked
// EncodingAscii.
String String::replace(const char *pattern, const char *replacement) const
{
    if (!m_text)
        return String(EncodingAscii);
    if (!pattern || !*pattern)
        return *this;
    if (!replacement)
        replacement = "";
    const size_t patLen = std::strlen(pattern);
    const size_t repLen = std::strlen(replacement);
    // First pass: count, so the result is allocated once.
    size_t count = 0;
    for (const char *p = std::strstr(m_text, pattern); p; p = std::strstr(p + patLen, pattern))
        ++count;
    if (count == 0)
        return *this;
    // Matches do not overlap, so the subtraction cannot go below zero. The second pass must find
    // the same matches as the first, since the size of the block rests on that count.
    size_t total = static_cast<size_t>(m_length) - count * patLen + count * repLen;
    if (total > static_cast<size_t>(INT32_MAX - 1))
        return *this;
    char *out = static_cast<char *>(std::malloc(total + 1));
    if (!out)
        return *this;
    char *w = out;
    const char *r = m_text;
    for (const char *p = std::strstr(r, pattern); p; p = std::strstr(r, pattern)) {
        std::memcpy(w, r, static_cast<size_t>(p - r));
        w += p - r;
        std::memcpy(w, replacement, repLen);
        w += repLen;
        r = p + patLen;
    }
    size_t rest = std::strlen(r);
    std::memcpy(w, r, rest);
    w[rest] = '\0';
    String result(EncodingAscii);
    result.take(out, static_cast<int>(total), static_cast<int>(total) + 1);
    return result;
}

String String::toUpper() const
{
    String copy(*this);
    copy.m_encoding = EncodingAscii;
    // Changes a to z only; bytes of other characters stay as they are.
    for (int i = 0; i < copy.m_length; ++i)
        if (copy.m_text[i] >= 'a' && copy.m_text[i] <= 'z')
            copy.m_text[i] = static_cast<char>(copy.m_text[i] - 'a' + 'A');
    return copy;
}

String String::grouped(const char *separator, int groupSize) const
{
    if (isEmpty())
        return String(EncodingAscii);
    String result("", EncodingAscii);
    if (groupSize <= 0 || !separator) {
        // Nothing to group by: the text as it is.
        result.append(*this);
        return result;
    }
    // Groups are counted from the left and the last may be shorter: "1234567" in threes with ","
    // becomes "123,456,7".
    for (int i = 0; i < m_length; i += groupSize) {
        if (i > 0)
            result.append(separator);
        result.appendBytes(m_text + i, std::min(groupSize, m_length - i));
    }
    return result;
}

String String::grouped(char separator, int groupSize) const
{
    char sep[2] = {separator, '\0'};
    return grouped(sep, groupSize);
}

String String::trimmed() const
{
    String copy(*this);
    copy.trim();
    return copy;
}

String String::unquoted(char quote) const
{
    // At least two characters are required so that a lone quote does not count as both opening and
    // closing. One pair is removed, and inner quotes stay.
    if (m_text && m_length >= 2 && m_text[0] == quote && m_text[m_length - 1] == quote)
        return String(m_text + 1, m_length - 2, m_encoding);
    return *this;
}

String String::toHex() const
{
    if (isEmpty())
        return String(EncodingAscii);
    return adopt(hexEncode(reinterpret_cast<const unsigned char *>(m_text), static_cast<unsigned>(m_length)),
                 EncodingAscii);
}

String String::percentEscaped() const
{
    if (isEmpty())
        return String(EncodingAscii);
    String result("", EncodingAscii);
    for (int i = 0; i < m_length; ++i) {
        unsigned char b = static_cast<unsigned char>(m_text[i]);
        // Escapes control bytes below 0x20 and everything from 0x80 up, so a tab becomes "%09".
        // Other bytes, including the space and '%', pass through unchanged.
        if (b < 0x20 || b >= 0x80) {
            char esc[3] = {'%', hexDigitHigh(b), hexDigitLow(b)};
            result.appendBytes(esc, 3);
        } else {
            result.appendBytes(m_text + i, 1);
        }
    }
    return result;
}

// --- search and tests ------------------------------------------------------------

int String::indexOf(const char *pattern, bool caseInsensitive) const
{
    if (!m_text || !pattern)
        return -1;
    return findIn(m_text, m_length, pattern, clampLength(std::strlen(pattern)), caseInsensitive);
}

int String::indexOf(const String &pattern, bool caseInsensitive) const
{
    return indexOf(pattern.c_str(), caseInsensitive);
}

bool String::contains(const char *pattern, bool caseInsensitive) const
{
    return indexOf(pattern, caseInsensitive) >= 0;
}

bool String::contains(const String &pattern, bool caseInsensitive) const
{
    return indexOf(pattern.c_str(), caseInsensitive) >= 0;
}

bool String::contains(char c, bool caseInsensitive) const
{
    // A zero character makes an empty pattern, which every non-null String contains.
    char pattern[2] = {c, '\0'};
    return indexOf(pattern, caseInsensitive) >= 0;
}

bool String::startsWith(const char *prefix) const
{
    if (!m_text || !prefix)
        return false;
    size_t n = std::strlen(prefix);
    // Ignores ASCII case, as endsWith() does. An empty prefix matches every non-null String.
    return n <= static_cast<size_t>(m_length) && equalNoCase(m_text, prefix, n);
}

bool String::startsWith(const String &prefix) const
{
    return startsWith(prefix.c_str());
}

bool String::endsWith(const char *suffix) const
{
    if (!m_text || !suffix)
        return false;
    size_t n = std::strlen(suffix);
    return n <= static_cast<size_t>(m_length) && equalNoCase(m_text + (m_length - n), suffix, n);
}

bool String::endsWith(const String &suffix) const
{
    return endsWith(suffix.c_str());
}

// --- comparison ------------------------------------------------------------------

bool String::operator==(const String &other) const
{
    // Null equals only null, so a null String differs from an empty one. The encoding takes no
    // part in the comparison.
    if (!m_text || !other.m_text)
        return !m_text && !other.m_text;
    return m_length == other.m_length && std::memcmp(m_text, other.m_text, static_cast<size_t>(m_length)) == 0;
}

bool String::operator==(const char *text) const
{
    if (!m_text || !text)
        return !m_text && !text;
    return std::strcmp(m_text, text) == 0;
}

bool String::equalsIgnoreCase(const char *text) const
{
    if (!m_text || !text)
        return !m_text && !text;
    size_t n = std::strlen(text);
    return n == static_cast<size_t>(m_length) && equalNoCase(m_text, text, n);
}

bool String::equalsIgnoreCase(const String &other) const
{
    if (!m_text || !other.m_text)
        return !m_text && !other.m_text;
    return m_length == other.m_length && equalNoCase(m_text, other.m_text, static_cast<size_t>(m_length));
}

int String::compare(const String &other) const
{
    // A null String sorts before every other, including the empty one; two nulls are equal.
    if (!m_text || !other.m_text)
        return (m_text ? 1 : 0) - (other.m_text ? 1 : 0);
    // strcmp compares as unsigned bytes.
    int c = std::strcmp(m_text, other.m_text);
    return (c > 0) - (c < 0);
}

// Counts the single-byte insertions, deletions and substitutions needed to turn one text into the
// other, with null treated as empty. A character of several bytes can therefore count more than
// once.
unsigned String::editDistance(const char *first, const char *second)
{
    if (!first)
        first = "";
    if (!second)
        second = "";
    const size_t rows = std::strlen(first);
    const size_t cols = std::strlen(second);
    // Two rows of the usual table are enough for its last cell.
    std::vector<unsigned> previous(cols + 1), current(cols + 1);
    for (size_t j = 0; j <= cols; ++j)
        previous[j] = static_cast<unsigned>(j);
    for (size_t i = 1; i <= rows; ++i) {
        current[0] = static_cast<unsigned>(i);
        for (size_t j = 1; j <= cols; ++j) {
            // From "ab" to "b" the first row is 0 1, the next 1 1 and the last 2 1, where the
            // matching b takes the diagonal 1 at no cost. The distance is 1.
            unsigned substitution = previous[j - 1] + (first[i - 1] == second[j - 1] ? 0u : 1u);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row becomes the previous one, which is why the result is read from previous
        // after the loop.
        previous.swap(current);
    }
    return previous[cols];
}

bool String::isSimilar(const String &other, unsigned maxDistance) const
{
    if (!m_text || !other.m_text)
        return false;
    return editDistance(m_text, other.m_text) <= maxDistance;
}

// --- numbers -----------------------------------------------------------------------

String String::number(int value)
{
    return integerText(value);
}
String String::number(unsigned value)
{
    return integerText(value);
}
String String::number(long value)
{
    return integerText(value);
}
String String::number(unsigned long value)
{
    return integerText(value);
}
String String::number(long long value)
{
    return integerText(value);
}
String String::number(unsigned long long value)
{
    return integerText(value);
}

String String::number(double value, int precision)
{
    // to_chars with a precision writes exactly what printf writes in the C
    // locale, into a buffer sized for the value, so no text is ever cut.
    // Fixed notation of huge precisions adds only zeros: capped.
    constexpr int kMaxPrecision = 4096;
    // The largest double has 309 digits before the point, so 330 also covers the sign and the
    // point, with the decimals added on top. A negative precision selects the short form with 6
    // significant digits, which fits in 32.
    std::vector<char> buffer(precision < 0 ? 32 : 330 + static_cast<size_t>(std::min(precision, kMaxPrecision)));
    std::to_chars_result res;
    if (precision < 0)
        res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    else
        res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                            std::min(precision, kMaxPrecision));
    if (res.ec != std::errc())
        return String(EncodingAscii);
    String text(buffer.data(), static_cast<int>(res.ptr - buffer.data()), EncodingAscii);
    return text.replace(',', '.');
}

String String::format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *text = strFormatV(format, args);
    va_end(args);
    return adopt(text, EncodingAscii);
}

String String::filled(int count, char c)
{
    // Zero bytes would end the text at once, so a zero character gives an empty String, as a
    // negative count does.
    if (count < 0 || c == '\0')
        count = 0;
    char *block = static_cast<char *>(std::malloc(static_cast<size_t>(count) + 1));
    String s(EncodingAscii);
    if (!block)
        return s;
    std::memset(block, c, static_cast<size_t>(count));
    block[count] = '\0';
    s.take(block, count, count + 1);
    return s;
}

int32_t String::toInt(bool *ok, int base) const
{
    // Malformed text gives -1 here but 0 in toLong(). Since "-1" is also a valid input, ok is
    // needed to tell the two apart.
    return parseSigned<int32_t>(m_text, ok, base, -1);
}

uint32_t String::toUInt(bool *ok, int base) const
{
    return parseUnsigned<uint32_t>(m_text, ok, base);
}

int32_t String::toLong(bool *ok, int base) const
{
    return parseSigned<int32_t>(m_text, ok, base, 0);
}

uint32_t String::toULong(bool *ok, int base) const
{
    return parseUnsigned<uint32_t>(m_text, ok, base);
}

int64_t String::toLongLong(bool *ok, int base) const
{
    return parseSigned<int64_t>(m_text, ok, base, 0);
}

uint64_t String::toULongLong(bool *ok, int base) const
{
    return parseUnsigned<uint64_t>(m_text, ok, base);
}

double String::toDouble(bool *ok) const
{
    if (!m_text)
        return parseDouble(nullptr, ok);
    // Both separators become the point of the locale we read in (the C one).
    String copy = replace(',', '.');
    // "1,5" reads as 1.5. With a thousands separator "1,234.5" turns into "1.234.5", which is
    // rejected and gives 0.0.
    return parseDouble(copy.m_text, ok);
}

double String::toDoublePlain(bool *ok) const
{
    // No comma is converted here, so "1,5" fails.
    return parseDouble(m_text, ok);
}

int String::encodingFromName(const String &name)
{
    // Names must match exactly, including case; a null name falls through to EncodingUnknown.
    if (name == "ascii")
        return EncodingAscii;
    if (name == "latin1")
        return EncodingLatin1;
    if (name == "utf8")
        return EncodingUtf8;
    return EncodingUnknown;
}

String String::encodingName(int encoding)
{
    switch (encoding) {
    case EncodingAscii:
        return String("ascii");
    case EncodingLatin1:
        return String("latin1");
    case EncodingUtf8:
        return String("utf8");
    default:
        return String("unknown");
    }
}

// --- concatenation -----------------------------------------------------------------

String operator+(const String &left, const String &right)
{
    // A null left side yields right with its own encoding; otherwise the result keeps the encoding
    // of left.
    if (left.isNull())
        return right;
    String result(left);
    result.append(right);
    return result;
}

String operator+(const String &left, const char *right)
{
    if (left.isNull())
        return String(right, String::EncodingAscii);
    String result(left);
    result.append(right);
    return result;
}

String operator+(const char *left, const String &right)
{
    if (right.isNull())
        return String(left, String::EncodingAscii);
    // The plain text carries no encoding of its own, so the result takes that of the String on the
    // right.
    String result(left, right.encoding());
    if (result.isNull())
        return result;
    result.append(right);
    return result;
}

} // namespace TkCore
