// The RTSP client's reading of a server: the byte stream of answers and "$"
// frames (fed in pieces whose sizes come from the input), and the header
// values it interprets (Transport, Session, WWW-Authenticate).
#include "media/access/rtsp/Authenticator.h"
#include "media/access/rtsp/RtspText.h"

#include <cstddef>
#include <cstdint>

// The first byte sets a piece size and the remaining bytes are fed to one stream reader in pieces
// of that size, so a message can be split at many places. After each piece the reader is drained,
// and the headers of every complete message go to their value parsers. The same bytes are then
// parsed once more as bare header values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace TvRtsp;
    if (size < 1)
        return 0;
    // The piece is 1 to 32 bytes, never 0, which would stall the loop below: a first byte of 33
    // gives 2.
    size_t piece = size_t(data[0] % 32) + 1;
    const char *text = reinterpret_cast<const char *>(data + 1);
    size_t length = size - 1;

    RtspStreamReader reader;
    RtspMessage message;
    InterleavedFrame frame;
    for (size_t i = 0; i < length; i += piece) {
        reader.feed(text + i, std::min(piece, length - i));
        // One piece may complete several messages or frames, so events are taken until the reader
        // has none left or fails.
        for (;;) {
            auto e = reader.next(message, frame);
            if (e == RtspStreamReader::Event::None || e == RtspStreamReader::Event::Error)
                break;
            if (e != RtspStreamReader::Event::Message)
                continue;
            (void)message.cseq();
            if (const std::string *t = message.header("Transport"))
                (void)parseTransport(*t);
            if (const std::string *s = message.header("Session"))
                (void)parseSessionHeader(*s);
            if (const std::string *w = message.header("WWW-Authenticate")) {
                Authenticator auth("user", "password");
                if (auth.takeChallenge(*w))
                    (void)auth.authorization("DESCRIBE", "rtsp://127.0.0.1/x");
            }
            if (const std::string *l = message.header("Location"))
                (void)parseRtspUrl(*l);
            (void)redactAuthorization(message.body);
        }
        // The break on an error event leaves only the inner loop; this one stops the feeding.
        if (!reader.error().empty())
            break;
    }
    std::string_view whole(text, length);
    (void)parseTransport(whole);
    (void)parseRtspUrl(whole);
    (void)parseSPropParameterSets(whole);
    return 0;
}
