#include "toolkit/core/Properties.h"

#include "toolkit/core/Hex.h"
#include "toolkit/core/Log.h"

#include <cstring>
#include <string>

namespace TkCore
{

namespace
{

// Device trees and preferences hold credentials under such keys.
const char *const SecretKeyParts[] = {"password", "passwd", "secret", "key"};
const char *const MaskedValue = "********";

const char *textOf(const String &s)
{
    return s.c_str() ? s.c_str() : "";
}

} // namespace

bool Properties::acceptKey(int filter, const String &key) const
{
    (void)filter;
    (void)key;
    return true;
}

void Properties::merge(const Properties &other)
{
    if (&other == this)
        return;
    for (const auto &pair : other)
        (*this)[pair.first] = pair.second;
}

Properties Properties::subset(const String &prefix) const
{
    Properties result;
    for (const auto &pair : *this) {
        if (pair.first.startsWith(prefix))
            result[pair.first] = pair.second;
    }
    return result;
}

void Properties::removeKeysStartingWith(const String &prefix)
{
    for (auto it = begin(); it != end();) {
        if (it->first.startsWith(prefix))
            it = remove(it);
        else
            ++it;
    }
}

void Properties::removeKeysEndingWith(const String &suffix)
{
    for (auto it = begin(); it != end();) {
        if (it->first.endsWith(suffix))
            it = remove(it);
        else
            ++it;
    }
}

// One pass over the bytes. Carriage returns are skipped and not counted: a key
// or value is the run of bytes from its first byte, as long as the number of
// other bytes seen for it, so CR LF line ends give the same pairs as LF.
bool Properties::parseText(const char *text, int length, int encoding, int filter, const PropertiesLoadParams &params)
{
    if (!text || length <= 0)
        return true;

    enum class State { Start, Comment, Key, Value };
    State state = State::Start;
    const char *keyStart = nullptr;
    int keyLength = 0;
    const char *valueStart = nullptr;
    int valueLength = 0;

    // The pair that key-less lines continue in multi-line mode.
    const char *lastKeyStart = nullptr;
    int lastKeyLength = 0;
    const char *lastValueStart = nullptr;

    auto store = [&](const String &key, const String &value) {
        if (key.isEmpty() || !acceptKey(filter, key))
            return;
        (*this)[key] = params.percentDecoding ? percentDecoded(value) : value;
    };

    auto endLine = [&](const char *lineEnd) {
        if (params.multiLineValues && state == State::Key) {
            if (lastKeyStart) {
                const String key(lastKeyStart, lastKeyLength, encoding);
                const int runLength = static_cast<int>(lineEnd - lastValueStart);
                const String value = runLength > 0 ? String(lastValueStart, runLength, encoding) : String("", encoding);
                store(key, value);
            }
        } else if (state == State::Key || state == State::Value) {
            const String key = keyLength > 0 ? String(keyStart, keyLength, encoding) : String("", encoding);
            const String value = (state == State::Value && valueLength > 0) ? String(valueStart, valueLength, encoding)
                                                                            : String("", encoding);
            store(key, value);
            if (params.multiLineValues && state == State::Value) {
                lastKeyStart = keyStart;
                lastKeyLength = keyLength;
                lastValueStart = valueStart;
            }
        }
        state = State::Start;
        keyStart = valueStart = nullptr;
        keyLength = valueLength = 0;
    };

    const char *end = text + length;
    for (const char *p = text; p < end; ++p) {
        const char c = *p;
        if (c == '\n') {
            endLine(p);
            continue;
        }
        if (c == '\r')
            continue;
        switch (state) {
        case State::Start:
            if (c == '#') {
                state = State::Comment;
            } else {
                keyStart = p;
                keyLength = 1;
                state = State::Key;
            }
            break;
        case State::Comment:
            break;
        case State::Key:
            if (c == params.separator) {
                valueStart = p + 1;
                valueLength = 0;
                state = State::Value;
            } else {
                ++keyLength;
            }
            break;
        case State::Value:
            ++valueLength;
            break;
        }
    }
    endLine(end);
    return true;
}

bool Properties::loadFromText(const char *text, int encoding, const PropertiesLoadParams &params)
{
    if (!text)
        return true;
    const std::size_t length = std::strlen(text);
    return parseText(text, length > INT32_MAX ? INT32_MAX : static_cast<int>(length), encoding, 0, params);
}

bool Properties::load(const char *text, int length, int encoding, const PropertiesLoadParams &params)
{
    return parseText(text, length, encoding, 0, params);
}

bool Properties::load(const char *text, int length, int filter, int encoding, const PropertiesLoadParams &params)
{
    return parseText(text, length, encoding, filter, params);
}

bool Properties::loadFromString(const String &text, const PropertiesLoadParams &params, int filter)
{
    return parseText(text.c_str(), text.length(), text.encoding(), filter, params);
}

String Properties::getString(const String &key, const String &defaultValue) const
{
    const auto it = find(key);
    if (it == end() || it->second.isEmpty())
        return defaultValue;
    return it->second;
}

bool Properties::getBool(const String &key, bool defaultValue) const
{
    const auto it = find(key);
    if (it == end() || it->second.isEmpty())
        return defaultValue;
    return it->second == "true";
}

int32_t Properties::getInt(const String &key, int32_t defaultValue) const
{
    const auto it = find(key);
    if (it == end() || it->second.isEmpty())
        return defaultValue;
    return it->second.toInt(nullptr, 10);
}

double Properties::getDouble(const String &key, double defaultValue) const
{
    const auto it = find(key);
    if (it == end() || it->second.isEmpty())
        return defaultValue;
    bool ok = false;
    const double value = it->second.toDouble(&ok);
    return ok ? value : 0.0;
}

bool Properties::isPositiveInt(const String &key) const
{
    const auto it = find(key);
    if (it == end() || it->second.isEmpty())
        return false;
    return it->second.toInt(nullptr, 10) > 0;
}

void Properties::setString(const String &key, const char *value)
{
    (*this)[key] = String(value, String::EncodingAscii);
}

void Properties::setString(const String &key, const String &value)
{
    setString(key, value.c_str());
}

void Properties::setInt(const String &key, int32_t value)
{
    (*this)[key] = String::number(static_cast<int>(value));
}

void Properties::setUInt(const String &key, uint32_t value)
{
    (*this)[key] = String::number(static_cast<unsigned>(value));
}

void Properties::setLong(const String &key, int32_t value)
{
    (*this)[key] = String::number(static_cast<int>(value));
}

void Properties::setULong(const String &key, uint32_t value)
{
    (*this)[key] = String::number(static_cast<unsigned>(value));
}

void Properties::setInt64(const String &key, int64_t value)
{
    (*this)[key] = String::number(static_cast<long long>(value));
}

void Properties::setUInt64(const String &key, uint64_t value)
{
    (*this)[key] = String::number(static_cast<unsigned long long>(value));
}

void Properties::setBool(const String &key, bool value)
{
    (*this)[key] = String(value ? "true" : "false", String::EncodingAscii);
}

void Properties::setChar(const String &key, char value)
{
    (*this)[key] = String(value, String::EncodingAscii);
}

void Properties::setDouble(const String &key, double value)
{
    (*this)[key] = String::number(value, -1);
}

String Properties::toText(bool encodeValues) const
{
    if (isEmpty())
        return String();
    std::string text;
    for (const auto &pair : *this) {
        text += textOf(pair.first);
        text += '=';
        if (encodeValues)
            text += textOf(percentEncoded(pair.second));
        else
            text += textOf(pair.second);
        text += '\n';
    }
    return String(text.c_str(), static_cast<int>(text.size()), String::EncodingAscii);
}

bool Properties::isSecretKey(const String &key)
{
    for (const char *part : SecretKeyParts) {
        if (key.contains(part, true))
            return true;
    }
    return false;
}

void Properties::dump() const
{
    for (const auto &pair : *this) {
        const bool masked = isSecretKey(pair.first) && !pair.second.isEmpty();
        logDebug("%s=%s", textOf(pair.first), masked ? MaskedValue : textOf(pair.second));
    }
}

bool Properties::needsPercentEncoding(char c)
{
    return c == '\n' || c == '\r' || c == '%' || c == '=';
}

String Properties::percentEncoded(const String &text)
{
    if (text.isNull())
        return String(text.encoding());
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    const char *s = text.c_str();
    const int length = text.length();
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (needsPercentEncoding(static_cast<char>(c))) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return String(out.c_str(), static_cast<int>(out.size()), text.encoding());
}

String Properties::percentDecoded(const String &text)
{
    if (text.isNull())
        return String(text.encoding());
    std::string out;
    const char *s = text.c_str();
    const int length = text.length();
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        if (s[i] == '%' && i + 2 < length) {
            out += static_cast<char>(hexPairToByte(s[i + 1], s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    // A decoded zero byte ends the text (the String constructor stops there).
    return String(out.c_str(), static_cast<int>(out.size()), text.encoding());
}

} // namespace TkCore
