#pragma once
// MD5 (RFC 1321); the digest is written as 32 lower-case hex digits.

#include "toolkit/core/String.h"

#include <cstdint>
#include <iosfwd>

namespace TkCore
{

class MD5
{
public:
    MD5();
    // Digest of the text's bytes (a null text feeds nothing), finished.
    explicit MD5(const String &text);

    void reset();
    void update(const unsigned char *data, unsigned len);
    void update(const char *data, unsigned len);
    // Does nothing once finished.
    void finish();
    bool isFinished() const { return m_finished; }
    const unsigned char *digest() const { return m_digest; }
    // Empty (not null) while not finished.
    String toHex() const;

private:
    void transform(const unsigned char block[64]);

    bool m_finished = false;
    unsigned char m_block[64] = {};
    uint32_t m_count[2] = {0, 0}; // message bits, low word first
    uint32_t m_state[4] = {};
    unsigned char m_digest[16] = {};
};

std::ostream &operator<<(std::ostream &stream, const MD5 &md5);

String md5Hex(const String &text);

} // namespace TkCore
