#include "devices/model/StreamVariants.h"

#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceProperties.h"
#include "devices/model/VideoTypes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace TkDevice
{

namespace
{

struct Profile {
    TkCore::String id;
    TkCore::String name;
    TkCore::String channel;
    TkCore::String encoding;
    int width = 0;
    int height = 0;
    bool sizeKnown() const { return width > 0 && height > 0; }
    long long pixels() const { return static_cast<long long>(width) * height; }
};

// "H.264", "h264" and "H264" are one encoding.
std::string encodingKey(const TkCore::String &encoding)
{
    std::string key;
    for (const char *p = encoding.isNull() ? "" : encoding.c_str(); *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
    if (key == "MJPEG" || key == "MJPG")
        key = "JPEG";
    return key;
}

TkCore::String key(const char *pattern, int index)
{
    return TkCore::String::format(pattern, index);
}

// Ids of the channels the device lists as video (a channel without a type is video).
std::vector<TkCore::String> videoChannelIds(const DeviceProperties &p)
{
    std::vector<TkCore::String> ids;
    const int count = p.listCount("device.channels.count");
    for (int i = 0; i < count; ++i) {
        const TkCore::String type = p.value(key("device.channels[%d].type", i));
        if (type.isEmpty() || type == "video")
            ids.push_back(p.value(key("device.channels[%d].id", i)));
    }
    return ids;
}

} // namespace

bool streamVariantSize(const TkCore::String &text, int *width, int *height)
{
    *width = 0;
    *height = 0;
    if (text.isEmpty())
        return false;
    // Named sizes are written with a multiplication sign (two bytes in UTF-8).
    const TkCore::String plain = text.replace("\xC3\x97", "x");
    bool ok = false;
    const IVideoResolution size = IVideoResolution::fromName(plain.c_str(), &ok);
    if (!ok || size.width() <= 0 || size.height() <= 0)
        return false;
    *width = size.width();
    *height = size.height();
    return true;
}

StreamVariantList profileStreamVariants(const DeviceProperties &p, const DeviceContext *context,
                                        const ProfileVariantRules &rules)
{
    if (!context || !context->isVideo())
        return {};

    std::vector<Profile> all;
    bool anyNamesChannel = false;
    const int count = p.listCount("device.profiles.count");
    for (int i = 0; i < count; ++i) {
        Profile profile;
        profile.id = p.value(key("device.profiles[%d].id", i));
        // A profile without an id cannot be asked for, and the first of two equal ids is the one a driver finds.
        if (profile.id.isEmpty() ||
            std::any_of(all.begin(), all.end(), [&](const Profile &other) { return other.id == profile.id; }))
            continue;
        profile.name = p.value(key("device.profiles[%d].name", i));
        profile.channel = p.value(key("device.profiles[%d].channel", i));
        profile.encoding = p.value(key("device.profiles[%d].videoencoder.encoding", i));
        streamVariantSize(p.value(key("device.profiles[%d].videoencoder.resolution", i)), &profile.width,
                          &profile.height);
        anyNamesChannel = anyNamesChannel || !profile.channel.isEmpty();
        all.push_back(profile);
    }

    const std::vector<TkCore::String> channels = videoChannelIds(p);
    std::vector<Profile> candidates;
    if (anyNamesChannel) {
        // Those that name no channel stand beside them for a device that was
        // not read (the defaults); the loaded ones say what each channel sends.
        TkCore::String channel = context->channelId();
        if (channel.isEmpty() && channels.size() == 1)
            channel = channels.front();
        if (channel.isEmpty())
            return {};
        for (const Profile &profile : all)
            if (profile.channel == channel)
                candidates.push_back(profile);
    } else if (rules.unnamedOnEveryChannel || channels.size() <= 1) {
        candidates = all;
    } else {
        // Which channel a profile belongs to is not known.
        return {};
    }
    if (candidates.empty())
        return {};

    // Known sizes ranked among the places they hold; unknown ones stay put.
    std::vector<size_t> knownPlaces;
    std::vector<Profile> known;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].sizeKnown()) {
            knownPlaces.push_back(i);
            known.push_back(candidates[i]);
        }
    std::stable_sort(known.begin(), known.end(),
                     [](const Profile &a, const Profile &b) { return a.pixels() > b.pixels(); });
    for (size_t k = 0; k < known.size(); ++k)
        candidates[knownPlaces[k]] = known[k];

    const TkCore::String codec = context->codec();
    const TkCore::String selector = codec.isEmpty() ? rules.defaultSelector : codec;
    size_t configured = 0;
    if (!selector.isEmpty()) {
        auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const Profile &profile) { return profile.id == selector; });
        if (found != candidates.end())
            configured = static_cast<size_t>(found - candidates.begin());
        else if (!codec.isEmpty())
            return {};
        // A default selector the channel does not list: the largest, as when there is none.
    }

    auto variantOf = [](const Profile &profile) {
        StreamVariant variant;
        variant.selector = profile.id;
        variant.name = profile.name.isEmpty() ? profile.id : profile.name;
        variant.width = profile.width;
        variant.height = profile.height;
        variant.encoding = profile.encoding;
        return variant;
    };
    const Profile &ceiling = candidates[configured];
    StreamVariantList list;
    list.push_back(variantOf(ceiling));
    // The context's codec becomes the selector again: null for a codec-less stream.
    list.front().selector = codec.isEmpty() ? TkCore::String() : codec;
    const std::string ceilingEncoding = encodingKey(ceiling.encoding);
    for (size_t i = configured + 1; i < candidates.size(); ++i) {
        const Profile &profile = candidates[i];
        const std::string encoding = encodingKey(profile.encoding);
        if (!ceilingEncoding.empty() && !encoding.empty() && encoding != ceilingEncoding)
            continue;
        if (ceiling.sizeKnown() && profile.sizeKnown() && profile.pixels() >= ceiling.pixels())
            continue;
        list.push_back(variantOf(profile));
    }
    return list;
}

} // namespace TkDevice
