/*
 * Drives a framer with payloads written by the test and hands back what it framed. hex and toHex
 * convert between text and bytes, and runFramer gives each Payload an RTP header and passes it to
 * the one framer in order, so framer state carries over between payloads.
 */
#pragma once
// Feeds payloads straight into a framer, as an RTP source does after reordering.
#include "media/access/rtsp/PayloadFormats.h"

#include <string>
#include <vector>

namespace TvRtspTest
{

struct Payload {
    std::vector<uint8_t> bytes;
    bool marker = false;
    uint32_t timestamp = 0;
    bool lossBefore = false;
};

// "7c 85 01" -> bytes
inline std::vector<uint8_t> hex(const std::string &text)
{
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : text) {
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        // Characters outside 0-9 and a-f are skipped even between two digits, so "7 c" still gives
        // 0x7c.
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(uint8_t(high << 4 | v));
            high = -1;
        }
    }
    return out;
}

inline std::string toHex(const std::vector<uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

inline std::vector<TvRtsp::PendingFrame> runFramer(TvRtsp::PayloadFramer &framer, const std::vector<Payload> &payloads)
{
    std::vector<TvRtsp::PendingFrame> frames;
    uint16_t sequence = 1000;
    for (const Payload &p : payloads) {
        TvRtsp::RtpHeader h;
        h.marker = p.marker;
        h.timestamp = p.timestamp;
        // Numbers run on without gaps even across a loss, which is told only by lossBefore.
        h.sequence = sequence++;
        h.payloadType = 96;
        h.payloadSize = p.bytes.size();
        framer.processPacket(h, p.bytes.data(), p.bytes.size(), p.lossBefore, frames);
    }
    return frames;
}

} // namespace TvRtspTest
