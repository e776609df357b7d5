#include "SecretsGuard.h"

#include "TestSecrets.h"
#include "toolkit/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace TvTest
{

namespace
{

constexpr const char Mask[] = "********";
// Shorter Base64 runs would match unrelated Base64 text.
constexpr size_t MinBase64Fragment = 6;

std::atomic<int> g_leaksOutsideTests{0};

std::string percentEncoded(const std::string &text, bool lowerHex)
{
    const char *digits = lowerHex ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("-._~", c)) {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The Latin-1 bytes of a UTF-8 text, or empty when it is plain ASCII or has
// a character outside Latin-1.
std::string latin1Of(const std::string &utf8)
{
    std::string out;
    bool wide = false;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
        } else if ((c == 0xc2 || c == 0xc3) && i + 1 < utf8.size()) {
            out += char(((c & 0x03) << 6) | (utf8[++i] & 0x3f));
            wide = true;
        } else {
            return {};
        }
    }
    return wide ? out : std::string();
}

std::string base64(const std::string &bytes)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            group |= uint32_t(uint8_t(bytes[i + 2]));
        out += table[(group >> 18) & 63];
        out += table[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[group & 63] : '=';
    }
    return out;
}

// The Base64 characters that depend on the text alone, for each of the three
// offsets the text may have inside a longer encoded run ("user:password").
std::vector<std::string> base64Fragments(const std::string &text)
{
    std::vector<std::string> fragments;
    for (size_t shift = 0; shift < 3; ++shift) {
        const std::string encoded = base64(std::string(shift, '\0') + text);
        const size_t firstBit = 8 * shift;
        const size_t endBit = 8 * (shift + text.size());
        const size_t first = (firstBit + 5) / 6;
        const size_t end = endBit / 6;
        if (end > first && end - first >= MinBase64Fragment)
            fragments.push_back(encoded.substr(first, end - first));
    }
    return fragments;
}

// A form a password may take in a line, and what the masked line shows instead.
struct Form {
    std::string text;
    std::string replacement;
};

void addForm(std::vector<Form> &forms, const std::string &text, const std::string &replacement = Mask)
{
    if (text.empty())
        return;
    for (const Form &form : forms)
        if (form.text == text)
            return;
    forms.push_back({text, replacement});
}

// Every form looked for, longest first so that masking takes whole forms.
const std::vector<Form> &forms()
{
    static const std::vector<Form> all = [] {
        std::vector<Form> out;
        for (const char *password : Secrets::Passwords) {
            const std::string clear(password);
            const std::string latin1 = latin1Of(clear);
            for (const std::string &bytes : {clear, latin1}) {
                addForm(out, bytes);
                addForm(out, percentEncoded(bytes, false));
                addForm(out, percentEncoded(bytes, true));
            }
            for (const std::string &fragment : base64Fragments(clear))
                addForm(out, fragment);
        }
        // The masked line keeps the separators so that it still reads as a URL.
        for (const char *word : Secrets::CommonWordPasswords) {
            addForm(out, std::string(":") + word + "@", std::string(":") + Mask + "@");
            addForm(out, std::string("%3A") + word + "%40", std::string("%3A") + Mask + "%40");
            addForm(out, std::string("%3a") + word + "%40", std::string("%3a") + Mask + "%40");
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Form &a, const Form &b) { return a.text.size() > b.text.size(); });
        return out;
    }();
    return all;
}

} // namespace

bool testLogShown()
{
    static const bool shown = std::getenv("TV_TEST_LOG") != nullptr;
    return shown;
}

std::string maskTestSecrets(const std::string &text)
{
    std::string out = text;
    for (const Form &form : forms()) {
        size_t at = 0;
        while ((at = out.find(form.text, at)) != std::string::npos) {
            out.replace(at, form.text.size(), form.replacement);
            at += form.replacement.size();
        }
    }
    return out;
}

bool carriesTestSecret(const std::string &text)
{
    for (const Form &form : forms())
        if (text.find(form.text) != std::string::npos)
            return true;
    return false;
}

void checkLogLine(const char *source, const std::string &text)
{
    if (!carriesTestSecret(text))
        return;
    const std::string masked = maskTestSecrets(text);
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << "a " << source << " log line carries a test password: " << masked;
    } else {
        ++g_leaksOutsideTests;
        std::fprintf(stderr, "a %s log line outside any test carries a test password: %s\n", source, masked.c_str());
        std::fflush(stderr);
    }
}

int leaksOutsideTests()
{
    return g_leaksOutsideTests.load();
}

void secretsGuardLogHandler(int level, const char *text)
{
    checkLogLine("toolkit", text ? text : "");
    if (testLogShown())
        TkCore::consoleLogHandler(level, text);
}

void installSecretsGuard()
{
    TkCore::setLogHandler(&secretsGuardLogHandler);
}

} // namespace TvTest
