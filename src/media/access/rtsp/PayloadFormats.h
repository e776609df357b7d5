#pragma once
// Depayloaders of the video and audio payload formats the layer frames itself:
// H.264 (RFC 6184) and H.265 (RFC 7798) as one NAL unit per frame without start
// codes, RFC 2435 JPEG as whole JPEG files, H.263-1998 (RFC 4629) pictures and
// MPEG4-GENERIC (RFC 3640) access units. Each is built from plain parameters so
// that fixtures, fuzz targets and benchmarks drive them without a session.
#include "media/access/rtsp/Sources.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TvRtsp
{

// The formats above by codec name, with factories reading the subsession's format attributes.
std::vector<std::pair<std::string, FramerFactory>> builtInPayloadFormats();

class H264Framer : public PayloadFramer
{
public:
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    void aggregate(const RtpHeader &header, const uint8_t *p, size_t size, bool withDon,
                   std::vector<PendingFrame> &out);
    FrameAssembly m_nal;
    bool m_warned = false;
};

class H265Framer : public PayloadFramer
{
public:
    // withDonl: the stream carries decoding order numbers ("sprop-max-don-diff" above 0).
    explicit H265Framer(bool withDonl = false) : m_donl(withDonl) {}
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    bool m_donl;
    FrameAssembly m_nal;
    bool m_warned = false;
};

// Rebuilds a JPEG file per frame: headers made from the RTP JPEG header,
// quantisation tables computed from Q or carried in band, standard Huffman
// tables, DRI for restart intervals, and the end-of-image marker.
class JpegFramer : public PayloadFramer
{
public:
    // The size announced out of band ("a=x-dimensions"), used when the packets give 0 (above 2040 pixels).
    JpegFramer(unsigned sdpWidth = 0, unsigned sdpHeight = 0) : m_sdpWidth(sdpWidth), m_sdpHeight(sdpHeight) {}
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    bool startFrame(const RtpHeader &header, const uint8_t *main, const uint8_t *&p, const uint8_t *end,
                    std::vector<PendingFrame> &out);
    unsigned m_sdpWidth, m_sdpHeight;
    FrameAssembly m_frame;
    size_t m_nextOffset = 0; // fragment offset expected next
    // Tables of Q 128 to 254 may be sent once and then left out.
    std::map<uint8_t, std::vector<uint8_t>> m_tables; // Q -> precision byte followed by the table bytes
    bool m_warned = false;
};

// Computes the two 8-bit quantisation tables (luminance then chrominance, 64 bytes each in zig-zag order)
// of a Q from 1 to 99; false for other values.
bool jpegTablesForQuality(int q, uint8_t tables[128]);

// RFC 4629: pictures of H.263 (1998/2000 forms), start codes restored.
class H263Framer : public PayloadFramer
{
public:
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    FrameAssembly m_picture;
};

// What the "a=fmtp" line of an MPEG4-GENERIC stream says about its AU headers.
struct Mpeg4GenericConfig {
    unsigned sizeLength = 0, indexLength = 0, indexDeltaLength = 0;
    unsigned ctsDeltaLength = 0, dtsDeltaLength = 0;
    bool randomAccessIndication = false;
    unsigned streamStateIndication = 0;
    unsigned auxiliaryDataSizeLength = 0;
    unsigned constantSize = 0;        // bytes of every AU when there is no size field
    unsigned constantDuration = 1024; // time stamp ticks per AU (1024 samples of AAC)
};

// RFC 3640: every access unit is a frame; several per packet or one across packets.
class Mpeg4GenericFramer : public PayloadFramer
{
public:
    explicit Mpeg4GenericFramer(const Mpeg4GenericConfig &config) : m_config(config) {}
    void processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                       std::vector<PendingFrame> &out) override;

private:
    Mpeg4GenericConfig m_config;
    FrameAssembly m_au;
    size_t m_auSize = 0; // size of the fragmented AU in progress
};

} // namespace TvRtsp
