#pragma once
// Event types of devices: 32-bit codes, a family number times 10000 plus an
// index within the family; 0 means no type.

#include "toolkit/core/List.h"

#include <cstdint>

namespace TkDevice
{

class DeviceEventType
{
public:
    using Type = int32_t;
    static constexpr Type None = 0;
};

// Ordered list of event-type codes; keeps insertion order and duplicates.
class DeviceEventTypeList : public TkCore::List<DeviceEventType::Type>
{
public:
    DeviceEventTypeList() = default;
    DeviceEventTypeList(const DeviceEventTypeList &) = default;
    DeviceEventTypeList &operator=(const DeviceEventTypeList &) = default;
    ~DeviceEventTypeList() override = default;
};

} // namespace TkDevice
