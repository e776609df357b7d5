// Filling a device's property tree from the device or from its class's
// default configuration text.

#include "devices/model/Device.h"

#include "devices/model/DeviceProtocol.h"

#include <ctime>

namespace TkDevice
{

namespace
{

const char *const kLoadedKey = "device.properties.loaded";
const char *const kLoadedDateKey = "device.properties.loaded.date";

} // namespace

bool Device::loadProperties(const DevicePropertiesLoadOptions &options, bool offline)
{
    // Held through the whole reading of the device: readers wait for the result.
    PropertiesWriteLocker locker(this);
    if ((options.flags() & DevicePropertiesLoadOptions::FlagReload) == 0 && m_properties.contains(kLoadedKey))
        return true;
    if (options.sections() == 0)
        return true;
    if (!offline) {
        m_lastQueryStatus.store(-1);
        DeviceProperties loaded;
        if (loadPropertiesFromDevice(&loaded, options)) {
            m_properties = loaded;
            m_properties.setString(kLoadedKey, "true");
            m_properties.setInt64(kLoadedDateKey, static_cast<int64_t>(std::time(nullptr)));
            return true;
        }
    }
    if (m_properties.contains(kLoadedKey))
        return false;
    m_properties.clearSections(options.sections());
    const bool defaults = loadDefaultConfiguration(options.sections(), &m_properties);
    return defaults && offline;
}

bool Device::loadPropertySections(int sections)
{
    const DevicePropertiesLoadOptions options(sections, 0);
    PropertiesWriteLocker locker(this);
    if (m_properties.contains(kLoadedKey))
        return true;
    if (options.sections() == 0)
        return true;
    m_properties.clearSections(sections);
    return loadDefaultConfiguration(sections, &m_properties);
}

bool Device::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    DeviceProtocol *protocol = deviceProtocol();
    if (protocol)
        return protocol->loadProperties(properties, options);
    return loadDefaultConfiguration(options.sections(), properties);
}

bool Device::loadDefaultConfiguration(int, DeviceProperties *)
{
    return true;
}

bool Device::loadDefaultConfigurationText(int sections, const char *text, uint32_t length, DeviceProperties *properties)
{
    if (!properties || !text)
        return true;
    return properties->parseText(text, static_cast<int>(length), TkCore::String::EncodingAscii, sections,
                                 TkCore::PropertiesLoadParams());
}

} // namespace TkDevice
