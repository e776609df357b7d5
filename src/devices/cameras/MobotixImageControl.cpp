#include "devices/cameras/MobotixImageControl.h"

#include "toolkit/core/String.h"

#include <cstring>
#include <string>
#include <vector>

namespace TkDevice
{

namespace
{

// The list of a line starts after the first "#" from this offset on.
constexpr size_t kMobotixListSearchStart = 7;

// Trimmed, non-empty items of the list after the "#"; false when the line has no list.
bool mobotixListItems(const std::string &line, std::vector<TkCore::String> *items)
{
    if (line.size() <= kMobotixListSearchStart)
        return false;
    const size_t hash = line.find('#', kMobotixListSearchStart);
    if (hash == std::string::npos)
        return false;
    const TkCore::String list(line.c_str() + hash + 1);
    const TkCore::StringList parts = list.split(',');
    for (size_t i = 0; i < parts.size(); ++i) {
        const TkCore::String item = parts[i].trimmed();
        if (!item.isEmpty())
            items->push_back(item);
    }
    return true;
}

int mobotixItemInt(const TkCore::String &item)
{
    bool ok = false;
    const int value = item.toInt(&ok, 10);
    return ok ? value : -1;
}

void writeCameras(const std::vector<TkCore::String> &items, DeviceProperties *properties)
{
    properties->setChannelCount(static_cast<int>(items.size()));
    for (size_t n = 0; n < items.size(); ++n) {
        const int i = static_cast<int>(n);
        properties->setString(TkCore::String::format("device.channels[%d].id", i), items[n]);
        properties->setString(TkCore::String::format("device.channels[%d].type", i), "video");
        properties->setString(TkCore::String::format("device.overview.channels[%d].available", i), "true");
        properties->setString(TkCore::String::format("device.overview.channels[%d].url", i), "/record/current.jpg");
    }
}

void writeSizes(const std::vector<TkCore::String> &items, DeviceProperties *properties)
{
    int count = 0;
    for (size_t n = 0; n < items.size(); ++n) {
        const int i = static_cast<int>(n);
        properties->setString(TkCore::String::format("device.videoencoder.resolutions[%d].id", i), items[n]);
        if (items[n] == "customize")
            continue;
        properties->setString(TkCore::String::format("device.videoencoder.resolutions[%d].resolution", i), items[n]);
        ++count;
    }
    properties->setResolutionCount(count);
}

void writeFrameRates(const std::vector<TkCore::String> &items, DeviceProperties *properties)
{
    int count = 0;
    for (const TkCore::String &item : items) {
        const int value = mobotixItemInt(item);
        if (value == 0)
            continue;
        properties->setString(TkCore::String::format("device.videoencoder.framerates[%d].id", count), item);
        properties->setString(TkCore::String::format("device.videoencoder.framerates[%d].freq", count),
                              TkCore::String::format("%d/s", value / 100));
        ++count;
    }
    properties->setFrameRateCount(count);
}

void writeRotations(const std::vector<TkCore::String> &items, DeviceProperties *properties)
{
    int count = 0;
    for (const TkCore::String &item : items) {
        if (mobotixItemInt(item) == 0)
            continue;
        properties->setString(TkCore::String::format("device.videoencoder.rotations[%d].id", count), item);
        ++count;
    }
    properties->setRotationCount(count);
}

} // namespace

void readMobotixImageControl(const char *body, DeviceProperties *properties)
{
    if (!body || !properties)
        return;
    struct ListKind {
        const char *key;
        void (*write)(const std::vector<TkCore::String> &, DeviceProperties *);
    };
    const ListKind kinds[] = {
        {"camera=", writeCameras},
        {"size=", writeSizes},
        {"framerate100=", writeFrameRates},
        {"rotate=", writeRotations},
    };
    const char *start = body;
    for (const char *p = body;; ++p) {
        if (*p != '\n' && *p != '\0')
            continue;
        const std::string line(start, static_cast<size_t>(p - start));
        start = p + 1;
        for (const ListKind &kind : kinds) {
            if (line.compare(0, std::strlen(kind.key), kind.key) != 0)
                continue;
            std::vector<TkCore::String> items;
            if (mobotixListItems(line, &items))
                kind.write(items, properties);
            break;
        }
        if (*p == '\0')
            break;
    }
}

} // namespace TkDevice
