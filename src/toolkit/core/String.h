#pragma once
// 8-bit text owned as one heap copy (malloc family) plus an encoding tag.
// The tag only records how the bytes are meant; no operation converts bytes.
// A null String (no text) and an empty one (text of length 0) are different
// states; isEmpty is true for both. Every operation accepts a null String.
// Numbers are always written and read in the C locale.

#include <cstdint>

namespace TkCore
{

class StringList;

class String
{
public:
    // Encoding tags. Any other value is carried unchanged.
    static constexpr int EncodingUnknown = 0;
    static constexpr int EncodingAscii = 1;
    static constexpr int EncodingLatin1 = 2;
    static constexpr int EncodingUtf8 = 3;

    String();
    explicit String(int encoding);
    explicit String(char c, int encoding = EncodingAscii);
    String(const char *text, int encoding = EncodingAscii);
    // At most length bytes, stopping at the terminator; a negative length
    // copies the whole text.
    String(const char *text, int length, int encoding);
    String(const String &other);
    String(String &&other) noexcept;
    virtual ~String();

    // Takes over a malloc'd buffer without copying it.
    static String adopt(char *buffer, int encoding = EncodingAscii);
    static String fromAscii(const char *text);
    static String fromLatin1(const char *text);
    static String fromUtf8(const char *text);

    int length() const { return m_text ? m_length : 0; }
    const char *c_str() const { return m_text; }
    bool isNull() const { return m_text == nullptr; }
    bool isEmpty() const { return m_text == nullptr || m_length == 0; }
    int encoding() const { return m_encoding; }
    void setEncoding(int encoding) { m_encoding = encoding; }
    // A negative position counts from the end; outside the text gives 0.
    char at(int position) const;

    String &operator=(const char *text);
    String &operator=(const String &other);
    String &operator=(String &&other) noexcept;
    void assign(const char *text, int length);

    // In place.
    void append(char c);
    void append(const char *text);
    void append(const String &other);
    String &operator+=(char c);
    String &operator+=(const char *text);
    String &operator+=(const String &other);
    void trim();
    void fill(int count, char c);
    String &sprintf(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // Copies and derived Strings.
    String left(int n) const;
    String chopped(int n) const;
    String right(int n) const;
    String midFrom(int position) const;
    String mid(int position, int n = -1) const;
    String between(const char *startMarker, const char *endMarker) const;
    String withoutPrefixSuffix(const char *prefix, const char *suffix) const;
    String withoutPrefixSuffix(const String &prefix, const String &suffix) const;
    String midBetween(const char *prefix, const char *suffix) const { return withoutPrefixSuffix(prefix, suffix); }
    String midBetween(const String &prefix, const String &suffix) const { return withoutPrefixSuffix(prefix, suffix); }
    String replace(char from, char to) const;
    String replace(const char *pattern, const char *replacement) const;
    String toUpper() const;
    String grouped(const char *separator, int groupSize) const;
    String grouped(char separator, int groupSize) const;
    String separated(char separator, int groupSize) const { return grouped(separator, groupSize); }
    String trimmed() const;
    String unquoted(char quote) const;
    String toHex() const;
    String percentEscaped() const;

    // Search and tests. startsWith and endsWith ignore ASCII case.
    bool contains(const char *pattern, bool caseInsensitive = false) const;
    bool contains(const String &pattern, bool caseInsensitive = false) const;
    bool contains(char c, bool caseInsensitive = false) const;
    int indexOf(const char *pattern, bool caseInsensitive = false) const;
    int indexOf(const String &pattern, bool caseInsensitive = false) const;
    bool startsWith(const char *prefix) const;
    bool startsWith(const String &prefix) const;
    bool endsWith(const char *suffix) const;
    bool endsWith(const String &suffix) const;

    // Comparison. The order is total: null first, then byte order
    // (unsigned), so the empty text follows null and precedes the rest.
    bool operator==(const String &other) const;
    bool operator!=(const String &other) const { return !(*this == other); }
    bool operator==(const char *text) const;
    bool operator!=(const char *text) const { return !(*this == text); }
    bool equalsIgnoreCase(const String &other) const;
    bool equalsIgnoreCase(const char *text) const;
    bool operator<(const String &other) const { return compare(other) < 0; }
    bool operator<=(const String &other) const { return compare(other) <= 0; }
    bool operator>(const String &other) const { return compare(other) > 0; }
    bool operator>=(const String &other) const { return compare(other) >= 0; }
    // Negative, 0 or positive as the order above.
    int compare(const String &other) const;
    // Levenshtein distance over bytes; a null text counts as empty.
    static unsigned editDistance(const char *first, const char *second);
    bool isSimilar(const String &other, unsigned maxDistance) const;

    // Numbers to text (encoding 1).
    static String number(int value);
    static String number(unsigned value);
    static String number(long value);
    static String number(unsigned long value);
    static String number(long long value);
    static String number(unsigned long long value);
    // "%g" for a negative precision, else "%.*f"; the point is always '.'.
    static String number(double value, int precision = -1);
    static String format(const char *format, ...) __attribute__((format(printf, 1, 2)));
    static String filled(int count, char c);

    // Text to numbers. ok (may be null) receives success: the whole text
    // consumed and at least one byte read. Out-of-range values clamp to the
    // type and still succeed. toLong/toULong keep 32-bit results.
    int32_t toInt(bool *ok = nullptr, int base = 10) const;
    uint32_t toUInt(bool *ok = nullptr, int base = 10) const;
    int32_t toLong(bool *ok = nullptr, int base = 10) const;
    uint32_t toULong(bool *ok = nullptr, int base = 10) const;
    int64_t toLongLong(bool *ok = nullptr, int base = 10) const;
    uint64_t toULongLong(bool *ok = nullptr, int base = 10) const;
    // Accepts '.' and ',' as the decimal point.
    double toDouble(bool *ok = nullptr) const;
    // Only '.' is the decimal point.
    double toDoublePlain(bool *ok = nullptr) const;

    static int encodingFromName(const String &name);
    static String encodingName(int encoding);

    // Fields between runs of delimiter bytes; never an empty field.
    StringList split(const char *delimiters) const;
    StringList split(const String &delimiters) const;
    StringList split(char delimiter) const;

private:
    // Takes ownership of a malloc'd block holding length bytes and a terminator.
    void take(char *text, int length, int capacity);
    void release();
    bool reserveFor(int length);
    void appendBytes(const char *bytes, int count);

    char *m_text = nullptr;
    int32_t m_encoding = EncodingAscii;
    // Cached length and allocation size (terminator included): appends grow
    // geometrically so that building a long text costs linear time.
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};

String operator+(const String &left, const String &right);
String operator+(const String &left, const char *right);
String operator+(const char *left, const String &right);

} // namespace TkCore

// split returns a StringList: callers of String get the list type complete.
#include "toolkit/core/StringList.h"
