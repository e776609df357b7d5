// SDP descriptions from a server into a media session.
#include "media/access/rtsp/MediaSession.h"
#include "media/access/rtsp/RtspText.h"

#include <cstddef>
#include <cstdint>

// The whole input is read as a session description and also as a single range value. If a session
// results, its play times are read and each subsession is asked for its attributes and video
// width.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace TvRtsp;
    TaskScheduler scheduler;
    UsageEnvironment env(scheduler);
    std::string_view text(reinterpret_cast<const char *>(data), size);
    auto session = MediaSession::createNew(env, text);
    // The range is parsed before the session is tested, so text that yields no session still
    // reaches that parser.
    PlayRange range;
    (void)parseRangeValue(text, range);
    if (!session)
        return 0;
    (void)session->playStartTime();
    (void)session->playEndTime();
    (void)session->absStartTime();
    MediaSubsessionIterator it(*session);
    while (MediaSubsession *s = it.next()) {
        (void)s->attrVal_str("sprop-parameter-sets");
        (void)s->attrVal_int("packetization-mode");
        (void)parseSPropParameterSets(s->attrVal_str("sprop-parameter-sets"));
        (void)s->videoWidth();
    }
    return 0;
}
