// A device property tree read from outside (a device, a stored tree) and the
// answer-cache index: the key lookups must stay bounded whatever the counts.

#include "devices/model/Device.h"
#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Parses the input as a property tree, queries the tree directly, then hands it to a small camera
// class whose description and stream variant readers run without a context and for channel 1. That
// second stage is skipped when a list count in the tree exceeds this limit. Finally the same bytes
// are written as the index file of a temporary cache folder, and a new camera tries to answer a
// request from it. The folder is made once per process and removed at exit.
constexpr int kMaxFuzzListCount = 64;

class FuzzCamera : public TkDevice::Camera
{
public:
    Device *clone() const override { return new FuzzCamera(*this); }
    const char *brandName() const override { return "Fuzz"; }
    // Replaces the camera's own tree through the reference that propertyTree() returns, so the
    // device readers work on parsed input without any loading.
    void setTree(const TkDevice::DeviceProperties &tree) { propertyTree() = tree; }
};

// Every description the device reads from its tree, for one context.
void readDescriptions(const TkDevice::Device &device, const TkDevice::DeviceContext *context)
{
    using namespace TkDevice;
    for (int kind = 0; kind <= 3; ++kind)
        delete device.channels(kind);
    // The lists come back as pointers that the caller must delete; a null result needs no check,
    // because deleting null does nothing.
    delete device.videoSources();
    delete device.profiles();
    delete device.programs();
    delete device.frameRates();
    delete device.resolutions();
    delete device.codecs();
    delete device.audioDecoderFormats(context);
    delete device.ptzPresets(context);
    delete device.guardTours(context);
    delete device.audioPresets(context);
    delete device.eventGroups(context, "");
    delete device.eventProviders(context);
    delete device.events(context, true);
    DeviceEventTypeList types;
    // The list filled here is the input of the next two calls, so the order matters.
    device.channelEventTypes(context, types, true);
    device.channelEventTypeFlags(context, types);
    device.supportedEventTypes(context, types, "g0");
    device.supportsStreamingProtocol(3);
    device.hasVideoCapability(context, Device::VideoCapabilityOpticalPtz);
    device.ptzCapabilities(context, Device::PtzContinuousTimer);
    device.hasAudioCapability(context, Device::AudioCapabilityOutput);
    device.doorModes(context, Device::DoorUnlock);
    device.canActivateIOOutput(context);
    device.isIOOutput(context);
    device.isIOPort();
    device.eventAccess(context, 1, "g0");
    device.isOverviewAvailable(context);
    device.viewpointMode(context);
    device.firmwareVersion();
    device.ipv4Address(0);
    device.objectTypes();
    device.recognitionColors();
    device.isSameDevice(&device);
}

// The variants of a stream, as configured and codec-less, with and without
// channel-less profiles serving every channel.
void readVariants(const TkDevice::Device &device, const TkDevice::DeviceProperties &tree,
                  const TkDevice::DeviceContext &context)
{
    // The codec is changed on this copy, so the caller's context stays as it was. Three codecs
    // times two rule sets give six variant lists.
    TkDevice::DeviceContext copy(context);
    for (const char *codec : {"", "main", "102"}) {
        copy.setCodec(codec);
        for (const bool everyChannel : {false, true}) {
            TkDevice::ProfileVariantRules rules;
            rules.unnamedOnEveryChannel = everyChannel;
            rules.defaultSelector = everyChannel ? "1" : "";
            TkDevice::profileStreamVariants(tree, &copy, rules);
        }
        // Variants are applied one after another to the same context, so each meets what the one
        // before left behind, while the context they were listed from stays unchanged.
        TkDevice::DeviceContext played(copy);
        for (const TkDevice::StreamVariant &variant : device.streamVariants(&copy))
            device.applyStreamVariant(&played, variant);
    }
}

// A plain buffer, so that the clean-up at exit does not depend on destruction order.
char g_folder[64];

void removeCacheFolder()
{
    // The index file goes first, because a folder can only be removed when it is empty.
    std::remove((std::string(g_folder) + "/cache_index.txt").c_str());
    std::remove(g_folder);
}

// The static initialiser runs once, so later inputs reuse the folder, or get null again if it
// could not be made. mkdtemp writes the final name into g_folder itself, and the exit handler is
// registered only after that succeeded.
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
    // The input has no terminating zero, so its length is passed along; the size limit above keeps
    // it within an int.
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

    // The readers walk a list as far as its count says (up to the library's
    // cap, which the unit tests cover); large counts only slow the search.
    bool smallCounts = true;
    for (const auto &entry : tree) {
        const TkCore::String &key = entry.first;
        // The key must be longer than the suffix: "a.count" is compared from offset 1, while a
        // bare ".count" is passed over. A value of 64 is still accepted, 65 turns the device
        // readers off for this input.
        if (key.length() > 6 && std::strcmp(key.c_str() + key.length() - 6, ".count") == 0 &&
            entry.second.toInt(nullptr, 10) > kMaxFuzzListCount)
            smallCounts = false;
    }
    if (smallCounts) {
        FuzzCamera described;
        described.setTree(tree);
        TkDevice::DeviceContext context;
        context.setChannelId("1");
        readDescriptions(described, nullptr);
        readDescriptions(described, &context);
        readVariants(described, tree, context);
    }

    tree.clearSections(0x1FFF);

    // The same bytes as an answer-cache index.
    if (!cacheFolder())
        return 0;
    const std::string index = std::string(cacheFolder()) + "/cache_index.txt";
    if (FILE *file = std::fopen(index.c_str(), "wb")) {
        // Mode "wb" empties the file left by the previous input, and closing it before the camera
        // is used makes sure the buffered bytes have been written out.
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
