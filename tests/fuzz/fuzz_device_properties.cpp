// A device property tree read from outside (a device, a stored tree) and the
// answer-cache index: the key lookups must stay bounded whatever the counts.

#include "devices/model/Device.h"
#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

class FuzzCamera : public TkDevice::Camera
{
public:
    Device *clone() const override { return new FuzzCamera(*this); }
    const char *brandName() const override { return "Fuzz"; }
};

// A plain buffer, so that the clean-up at exit does not depend on destruction order.
char g_folder[64];

void removeCacheFolder()
{
    std::remove((std::string(g_folder) + "/cache_index.txt").c_str());
    std::remove(g_folder);
}

const char *cacheFolder()
{
    static const bool made = [] {
        std::snprintf(g_folder, sizeof g_folder, "/tmp/fuzz_device_cache_XXXXXX");
        if (!mkdtemp(g_folder)) {
            g_folder[0] = '\0';
            return false;
        }
        std::atexit(removeCacheFolder);
        return true;
    }();
    return made ? g_folder : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const char *text = reinterpret_cast<const char *>(data);

    TkDevice::DeviceProperties tree;
    tree.parseText(text, static_cast<int>(size), TkCore::String::EncodingAscii,
                   TkDevice::DeviceProperties::AllSections);
    tree.channelIndex("1", "video");
    tree.profileIndex("main");
    const int group = tree.eventGroupIndex("g0");
    tree.ptzIsTrue("presets", -1, true);
    tree.ptzInt("pan.max", 2, true, 100);
    tree.audioIsTrue("output", -1, true);
    tree.isDoorPort(-1);
    tree.hasEventType("intrusion", group);
    TkDevice::DeviceEventTypeList types;
    tree.eventGroupTypes(0, types);
    TkCore::Vector<TkDevice::DeviceEventProvider::Type> providers;
    tree.eventProviders(providers);
    TkCore::StringList ids;
    tree.eventGroupChannelIds(0, ids);
    tree.clearSections(0x1FFF);

    // The same bytes as an answer-cache index.
    if (!cacheFolder())
        return 0;
    const std::string index = std::string(cacheFolder()) + "/cache_index.txt";
    if (FILE *file = std::fopen(index.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        FuzzCamera device;
        device.setCacheDirectory(cacheFolder());
        TkCore::HttpRequest request(TkCore::Url::fromString("http://127.0.0.1/a?b=1"));
        TkCore::HttpResponse response;
        device.answerFromCache(&request, &response);
    }
    return 0;
}
