#pragma once
// Stream variant tests: a device given a property tree as its loader stores it,
// and a list of variants written as one text a table row can name.

#include "devices/model/Device.h"
#include "devices/model/DeviceProperties.h"
#include "devices/model/StreamVariants.h"

#include <cstring>
#include <memory>
#include <string>

namespace TvTest
{

// "key=value" lines, as the loaders and default texts store them.
template <typename DeviceClass> std::unique_ptr<DeviceClass> deviceWithTree(const char *lines)
{
    auto device = std::make_unique<DeviceClass>();
    TkDevice::DeviceProperties tree;
    tree.load(lines, static_cast<int>(std::strlen(lines)), TkDevice::DeviceProperties::AllSections,
              TkCore::String::EncodingAscii);
    device->setProperties(tree);
    return device;
}

// "selector WxH encoding" per variant, ", " between them; "-" for a null
// selector, "?" for an unknown size or encoding, and "resolution=..." when the
// variant names a requested size.
inline std::string variantText(const TkDevice::StreamVariantList &list)
{
    auto text = [](const TkCore::String &s) { return std::string(s.isNull() ? "" : s.c_str()); };
    std::string out;
    for (const TkDevice::StreamVariant &v : list) {
        if (!out.empty())
            out += ", ";
        out += v.selector.isNull() ? "-" : text(v.selector);
        out += " ";
        out += v.sizeKnown() ? std::to_string(v.width) + "x" + std::to_string(v.height) : "?";
        out += " ";
        out += v.encoding.isEmpty() ? "?" : text(v.encoding);
        if (!v.resolution.isEmpty())
            out += " resolution=" + text(v.resolution);
    }
    return out;
}

// A video context on a channel (none when null) with a codec (null when null).
inline TkDevice::DeviceContext videoContext(const char *channel, const char *codec, int accessProtocol = -1)
{
    TkDevice::DeviceContext context;
    if (channel)
        context.setChannelId(channel);
    if (codec)
        context.setCodec(codec);
    context.setAccessProtocol(accessProtocol);
    return context;
}

} // namespace TvTest
