#pragma once
// Ordered map of text keys to text values with the line-oriented key/value
// text format: "key=value" lines, "#" comment lines, nothing trimmed.

#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

class PropertiesLoadParams
{
public:
    PropertiesLoadParams() = default;
    explicit PropertiesLoadParams(char separatorChar) : separator(separatorChar) {}
    virtual ~PropertiesLoadParams() = default;

    // The byte that ends a key.
    char separator = '=';
    // Key-less lines continue the previous value.
    bool multiLineValues = false;
    // Values are percent-decoded when stored.
    bool percentDecoding = false;
};

class Properties : public Map<String, String>
{
public:
    Properties() = default;
    Properties(const Properties &other) = default;
    Properties &operator=(const Properties &other) = default;
    ~Properties() override = default;

    // Whether a parsed key may be stored; filter is the value given to the load call.
    virtual bool acceptKey(int filter, const String &key) const;

    // Copies every pair of other in, replacing existing values.
    void merge(const Properties &other);
    // Pairs whose key starts with prefix, ASCII case ignored.
    Properties subset(const String &prefix) const;
    void removeKeysStartingWith(const String &prefix);
    void removeKeysEndingWith(const String &suffix);

    // Loading adds to the existing pairs and always succeeds.
    bool parseText(const char *text, int length, int encoding, int filter,
                   const PropertiesLoadParams &params = PropertiesLoadParams());
    bool loadFromText(const char *text, int encoding = String::EncodingAscii,
                      const PropertiesLoadParams &params = PropertiesLoadParams());
    bool load(const char *text, int length, int encoding, const PropertiesLoadParams &params = PropertiesLoadParams());
    bool load(const char *text, int length, int filter, int encoding,
              const PropertiesLoadParams &params = PropertiesLoadParams());
    bool loadFromString(const String &text, const PropertiesLoadParams &params = PropertiesLoadParams(),
                        int filter = 0);

    // Absent keys and empty values give the default.
    String getString(const String &key, const String &defaultValue = String()) const;
    bool getBool(const String &key, bool defaultValue) const;
    // A value that is not a whole decimal number gives -1.
    int32_t getInt(const String &key, int32_t defaultValue) const;
    // A value that is not a number gives 0.0.
    double getDouble(const String &key, double defaultValue) const;
    bool isPositiveInt(const String &key) const;

    void setString(const String &key, const char *value);
    void setString(const String &key, const String &value);
    void setInt(const String &key, int32_t value);
    void setUInt(const String &key, uint32_t value);
    // Longs are 32-bit in the stored texts.
    void setLong(const String &key, int32_t value);
    void setULong(const String &key, uint32_t value);
    void setInt64(const String &key, int64_t value);
    void setUInt64(const String &key, uint64_t value);
    void setBool(const String &key, bool value);
    void setChar(const String &key, char value);
    void setDouble(const String &key, double value);

    // One "key=value\n" line per pair in key order (encoding 1); null when empty.
    String toText(bool encodeValues = false) const;
    // Logs every pair at debug level; values of keys that look like credentials are masked.
    void dump() const;

    static String percentEncoded(const String &text);
    static String percentDecoded(const String &text);
    static bool needsPercentEncoding(char c);
    // Whether dump hides the value of this key.
    static bool isSecretKey(const String &key);
};

} // namespace TkCore
