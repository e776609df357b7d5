// What the Foxstream access reads in the server's answers (the error mark,
// the replay session number) and the messages it builds from them and from
// URL items; what the device class reads in the same answers (when an answer
// is complete, the camera list, the alarms). Input: one answer.
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/FoxstreamEventParsers.h"
#include "devices/model/DeviceContext.h"
#include "fuzz_support.h"
#include "media/access/FoxstreamAccessModule.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/XmlReader.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    const TkCore::String answer(reinterpret_cast<const char *>(data), int(size), TkCore::String::EncodingAscii);
    volatile bool error = Foxstream::isErrorAnswer(answer);
    (void)error;
    TkCore::String session;
    if (Foxstream::sessionOf(answer, &session)) {
        const TkCore::String get = Foxstream::replayGetMessage(session);
        const TkCore::String close = Foxstream::replayCloseMessage(session);
        // An escaped value never ends its attribute early.
        const std::string text(get.c_str() ? get.c_str() : "", size_t(get.length()));
        if (text.find('"', std::strlen("<fox type=\"replay\" id=\"2\" sessionmode=\"get\" session=\"")) !=
            text.size() - 4)
            __builtin_trap();
        (void)close;
    }
    TkCore::Url url;
    url.setUserName(answer);
    url.setPassword(answer);
    url.addQueryItem("camid", answer);
    url.addQueryItem("framecount", answer);
    volatile int64_t count = int64_t(Foxstream::frameCountOf(url)) + Foxstream::authenticationMessage(url).length() +
                             Foxstream::replayCreateMessage(url).length() + Foxstream::liveMessage(url).length();
    (void)count;

    // Complete or not, the verdict does not depend on how the bytes came.
    TkDevice::FoxstreamAnswers::CompletionScanner whole;
    const bool complete = whole.feed(reinterpret_cast<const char *>(data), size);
    TkDevice::FoxstreamAnswers::CompletionScanner split;
    bool splitComplete = split.feed(reinterpret_cast<const char *>(data), size / 2);
    if (!splitComplete)
        splitComplete = split.feed(reinterpret_cast<const char *>(data), size);
    if (splitComplete != complete)
        __builtin_trap();

    TkDevice::FoxstreamConfigParserHandler cameras;
    {
        TkCore::XmlInputSource source(answer);
        TkCore::XmlReader reader;
        reader.setContentHandler(&cameras);
        reader.setErrorHandler(&cameras);
        reader.parse(&source);
    }
    volatile unsigned channels = cameras.channels().size();
    (void)channels;

    TkDevice::DeviceContext context;
    context.setType("event");
    context.channelIds().append(TkCore::String("1"));
    TkDevice::FoxstreamDeviceEventStreamHandler alarms(&context);
    alarms.processEventStream(answer, "XML");
    return 0;
}
