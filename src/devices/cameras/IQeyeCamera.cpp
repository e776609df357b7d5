#include "devices/cameras/IQeyeCamera.h"

#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/system/HttpConnector.h"

#include <strings.h>

namespace TkDevice
{

namespace
{

struct IQeyeFamily {
    const char *name;
    uint32_t frameRateWord;
    uint32_t resolutionMask;
    bool streamChannels;
    bool multipleChannels;
};

// Indexed by family number.
constexpr IQeyeFamily kIQeyeFamilies[IQeyeCamera::MaxFamily + 1] = {
    {nullptr, 0, 0, false, false},    {"IQ04xx", 3, 0, false, false},  {"IQD4xx", 3, 0, false, false},
    {"IQ54xx", 3, 0, false, false},   {"IQ51x", 31, 27, false, false}, {"IQ70x", 31, 507, false, false},
    {"IQ75x", 31, 507, false, false}, {"IQ8xx", 31, 507, true, false}, {"IQA1xx", 31, 27, false, false},
    {"IQA2xx", 31, 27, false, false}, {"IQ73xx", 3, 0, false, false},  {"IQ83xx", 3, 0, false, false},
    {"IQD3xx", 3, 0, false, false},   {"IQM3xx", 3, 0, true, true},    {"IQA3xx", 3, 0, false, false},
    {"IQ03xx", 3, 0, false, true},    {"IQM5xx", 3, 0, true, true},
};

// Mask bit, name sent in URLs, label shown to operators. Bit 2 is "none".
struct IQeyeResolution {
    int bit;
    const char *name;
    const char *label;
};

constexpr IQeyeResolution kIQeyeResolutions[IQeyeCamera::MaxResolutions] = {
    {0, "1", "1:1"},
    {1, "2", "1:2"},
    {3, "4", "1:4"},
    {4, "8", "1:8"},
    {5, "VGA", "640x480 (VGA)"},
    {6, "QVGA", "320x240 (QVGA)"},
    {7, "QQVGA", "160x120 (QQVGA)"},
    {8, "QQQVGA", "80x60 (QQQVGA)"},
};

constexpr int kIQeyeFamilyWithTwoStreams = 15;

const IQeyeFamily *iqeyeFamily(int family)
{
    return family >= 0 && family <= IQeyeCamera::MaxFamily ? &kIQeyeFamilies[family] : nullptr;
}

const char kIQeyeDefaults[] = "#######################################\n"
                              "# IQeye camera default configuration\n"
                              "#######################################\n"
                              "\n"
                              "device.global.product.brand=IQeye\n"
                              "device.global.webinterface.available=true\n"
                              "device.global.webinterface.port=80\n"
                              "\n"
                              "device.streaming.networkprotocols.count=2\n"
                              "device.streaming.networkprotocols[0].name=rtsp\n"
                              "device.streaming.networkprotocols[0].enabled=true\n"
                              "device.streaming.networkprotocols[0].port=554\n"
                              "device.streaming.networkprotocols[1].name=http\n"
                              "device.streaming.networkprotocols[1].enabled=true\n"
                              "device.streaming.networkprotocols[1].port=80\n"
                              "\n"
                              "device.videoencoder.framerates.available=true\n"
                              "device.videoencoder.framerates.count=26\n"
                              "device.videoencoder.framerates[0].freq=1/s\n"
                              "device.videoencoder.framerates[1].freq=2/s\n"
                              "device.videoencoder.framerates[2].freq=3/s\n"
                              "device.videoencoder.framerates[3].freq=4/s\n"
                              "device.videoencoder.framerates[4].freq=5/s\n"
                              "device.videoencoder.framerates[5].freq=6/s\n"
                              "device.videoencoder.framerates[6].freq=7/s\n"
                              "device.videoencoder.framerates[7].freq=8/s\n"
                              "device.videoencoder.framerates[8].freq=9/s\n"
                              "device.videoencoder.framerates[9].freq=10/s\n"
                              "device.videoencoder.framerates[10].freq=12/s\n"
                              "device.videoencoder.framerates[11].freq=15/s\n"
                              "device.videoencoder.framerates[12].freq=18/s\n"
                              "device.videoencoder.framerates[13].freq=20/s\n"
                              "device.videoencoder.framerates[14].freq=24/s\n"
                              "device.videoencoder.framerates[15].freq=30/s\n"
                              "device.videoencoder.framerates[16].freq=1/m\n"
                              "device.videoencoder.framerates[17].freq=2/m\n"
                              "device.videoencoder.framerates[18].freq=3/m\n"
                              "device.videoencoder.framerates[19].freq=4/m\n"
                              "device.videoencoder.framerates[20].freq=5/m\n"
                              "device.videoencoder.framerates[21].freq=10/m\n"
                              "device.videoencoder.framerates[22].freq=20/m\n"
                              "device.videoencoder.framerates[23].freq=30/m\n"
                              "device.videoencoder.framerates[24].freq=1/h\n"
                              "device.videoencoder.framerates[25].freq=2/h\n"
                              "\n"
                              "device.videoencoder.resolutions.available=true\n"
                              "device.videoencoder.resolutions.count=8\n"
                              "device.videoencoder.resolutions[0].id=1\n"
                              "device.videoencoder.resolutions[0].name=1:1\n"
                              "device.videoencoder.resolutions[1].id=2\n"
                              "device.videoencoder.resolutions[1].name=1:2\n"
                              "device.videoencoder.resolutions[2].id=4\n"
                              "device.videoencoder.resolutions[2].name=1:4\n"
                              "device.videoencoder.resolutions[3].id=8\n"
                              "device.videoencoder.resolutions[3].name=1:8\n"
                              "device.videoencoder.resolutions[4].id=VGA\n"
                              "device.videoencoder.resolutions[4].name=640x480 (VGA)\n"
                              "device.videoencoder.resolutions[5].id=QVGA\n"
                              "device.videoencoder.resolutions[5].name=320x240 (QVGA)\n"
                              "device.videoencoder.resolutions[6].id=QQVGA\n"
                              "device.videoencoder.resolutions[6].name=160x120 (QQVGA)\n"
                              "device.videoencoder.resolutions[7].id=QQQVGA\n"
                              "device.videoencoder.resolutions[7].name=80x60 (QQQVGA)\n";

} // namespace

IQeyeCamera::IQeyeCamera(int model) : m_model(model)
{
    TkCore::String text("IQeye");
    if (const char *name = modelName(model)) {
        text.append(' ');
        text.append(name);
    }
    m_modelText = text;
    const uint32_t mask = resolutionMask(model);
    for (const IQeyeResolution &entry : kIQeyeResolutions)
        if (mask & (1u << entry.bit))
            m_resolutions[m_resolutionCount++] = IVideoResolution(entry.name, entry.label);
}

const char *IQeyeCamera::modelName(int family)
{
    const IQeyeFamily *f = iqeyeFamily(family);
    return f ? f->name : nullptr;
}

int IQeyeCamera::modelFromName(const char *name)
{
    if (!name)
        return 0;
    for (int family = 1; family <= MaxFamily; ++family)
        if (strcasecmp(kIQeyeFamilies[family].name, name) == 0)
            return family;
    return 0;
}

uint32_t IQeyeCamera::frameRateCapabilities(int family)
{
    const IQeyeFamily *f = iqeyeFamily(family);
    return f ? f->frameRateWord : 0;
}

uint32_t IQeyeCamera::resolutionMask(int family)
{
    const IQeyeFamily *f = iqeyeFamily(family);
    return f ? f->resolutionMask : 0;
}

bool IQeyeCamera::hasStreamChannels(int family)
{
    const IQeyeFamily *f = iqeyeFamily(family);
    return f && f->streamChannels;
}

bool IQeyeCamera::hasMultipleChannels(int family)
{
    const IQeyeFamily *f = iqeyeFamily(family);
    return f && f->multipleChannels;
}

bool IQeyeCamera::hasStreamSelector(const DeviceContext *context, int kind) const
{
    if (kind == StreamSelectorChannels && hasMultipleChannels(m_model))
        return true;
    return Camera::hasStreamSelector(context, kind);
}

DeviceChannelList *IQeyeCamera::channels(int) const
{
    auto *list = new DeviceChannelList();
    if (hasStreamChannels(m_model)) {
        list->append("1", "Stream 1", "video");
        list->append("2", "Stream 2", "video");
        list->append("3", "Stream 3", "video");
    } else if (m_model == kIQeyeFamilyWithTwoStreams) {
        list->append("1", "MJPEG", "video");
        list->append("2", "H.264", "video");
    }
    return list;
}

bool IQeyeCamera::hasVideoCapability(const DeviceContext *, int capability) const
{
    if (capability == VideoCapabilityFrameRate)
        return (frameRateCapabilities(m_model) & 1u) != 0;
    if (capability == VideoCapabilityResolution)
        return resolutionMask(m_model) != 0;
    return false;
}

TkCore::StreamUrl IQeyeCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return baseStreamUrl(nullptr);
    if (!context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (context->accessProtocol() == IAccessProtocol::Rtsp) {
        const TkCore::String channel = context->channelId();
        if (hasStreamChannels(m_model)) {
            bool ok = false;
            const int n = channel.toInt(&ok, 10);
            url.setPath(ok && n >= 2 ? TkCore::String::format("/rtsp/stream%s", channel.c_str())
                                     : TkCore::String("/rtsp/stream1"));
        } else if (m_model == kIQeyeFamilyWithTwoStreams) {
            url.setPath(channel == "2" ? "/rtsp/now.jpg" : "/rtsp/now.mp4");
        } else {
            url.setPath("/rtsp/stream1");
        }
        if (m_model == kIQeyeFamilyWithTwoStreams)
            url.setFlags(url.flags() | 1);
        return url;
    }
    url.setPath("/now.jpg");
    TkCore::String snap("spush");
    if (hasVideoCapability(context, VideoCapabilityFrameRate) && !context->frameRate().isNull())
        snap.append(TkCore::String::number(static_cast<double>(context->frameRate().intervalSecs()), -1));
    url.addQueryItem("snap", snap);
    if (hasVideoCapability(context, VideoCapabilityResolution) && !context->resolution().isNull())
        url.addQueryItem("ds", context->resolution().name());
    return url;
}

IVideoFrameRateList *IQeyeCamera::frameRates() const
{
    IVideoFrameRateList *list = Camera::frameRates();
    if (list && list->size() > 0)
        return list;
    delete list;
    return new IVideoFrameRateList(standardFrameRates());
}

IVideoResolutionList *IQeyeCamera::resolutions() const
{
    auto *list = new IVideoResolutionList();
    for (int i = 0; i < m_resolutionCount; ++i)
        static_cast<TkCore::Vector<IVideoResolution> *>(list)->append(m_resolutions[i]);
    return list;
}

bool IQeyeCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kIQeyeDefaults, sizeof(kIQeyeDefaults) - 1, properties);
}

} // namespace TkDevice
