/*
 * Pairs codec names with factories that read a subsession's format attributes and build its
 * framer. Nothing runs until a factory is called, and the framer then works from plain values, not
 * from the subsession. The MPEG4-GENERIC factory checks its field lengths first and falls back to
 * a framer that emits no frames, so its caller gets an object in either case.
 */
#include "media/access/rtsp/PayloadFormats.h"

#include "media/access/rtsp/MediaSession.h"
#include "toolkit/core/Log.h"

namespace TvRtsp
{

namespace
{
// A field length of the fmtp line: 0 to 32 bits.
unsigned fieldLength(const MediaSubsession &s, const char *name, bool &valid)
{
    int v = s.attrVal_int(name);
    // The flag is only ever cleared here, so one variable gathers the verdict of several calls: 33
    // or -1 clears it and yields 0.
    if (v < 0 || v > 32) {
        valid = false;
        return 0;
    }
    return unsigned(v);
}

// Frames nothing: for a stream whose description cannot be used.
class NullFramer : public PayloadFramer
{
public:
    void processPacket(const RtpHeader &, const uint8_t *, size_t, bool, std::vector<PendingFrame> &) override {}
};
} // namespace

std::vector<std::pair<std::string, FramerFactory>> builtInPayloadFormats()
{
    std::vector<std::pair<std::string, FramerFactory>> formats;
    formats.emplace_back("H264", [](const MediaSubsession &) { return std::make_unique<H264Framer>(); });
    formats.emplace_back("H265", [](const MediaSubsession &s) {
        // Either attribute above 0 makes the framer skip decoding order numbers in the payload.
        bool donl = s.attrVal_int("sprop-max-don-diff") > 0 || s.attrVal_int("sprop-depack-buf-nalus") > 0;
        return std::make_unique<H265Framer>(donl);
    });
    formats.emplace_back(
        "JPEG", [](const MediaSubsession &s) { return std::make_unique<JpegFramer>(s.videoWidth(), s.videoHeight()); });
    FramerFactory h263 = [](const MediaSubsession &) { return std::make_unique<H263Framer>(); };
    formats.emplace_back("H263-1998", h263);
    formats.emplace_back("H263-2000", h263);
    formats.emplace_back("MPEG4-GENERIC", [](const MediaSubsession &s) -> std::unique_ptr<PayloadFramer> {
        Mpeg4GenericConfig c;
        bool valid = true;
        c.sizeLength = fieldLength(s, "sizelength", valid);
        c.indexLength = fieldLength(s, "indexlength", valid);
        c.indexDeltaLength = fieldLength(s, "indexdeltalength", valid);
        c.ctsDeltaLength = fieldLength(s, "ctsdeltalength", valid);
        c.dtsDeltaLength = fieldLength(s, "dtsdeltalength", valid);
        c.randomAccessIndication = s.attrVal_int("randomaccessindication") > 0;
        c.streamStateIndication = fieldLength(s, "streamstateindication", valid);
        c.auxiliaryDataSizeLength = fieldLength(s, "auxiliarydatasizelength", valid);
        // A negative value becomes 0 first; converted directly it would turn into a huge unsigned
        // size.
        c.constantSize = unsigned(std::max(0, s.attrVal_int("constantsize")));
        // 0 or less leaves the config's default of 1024 ticks in place.
        if (s.attrVal_int("constantduration") > 0)
            c.constantDuration = unsigned(s.attrVal_int("constantduration"));
        if (!valid) {
            TkCore::logWarning("[RTSP] MPEG4-GENERIC stream with field lengths above 32 bits: not framed");
            return std::make_unique<NullFramer>();
        }
        return std::make_unique<Mpeg4GenericFramer>(c);
    });
    return formats;
}

} // namespace TvRtsp
