#pragma once
// What the recording-server answer targets share: one answer parsed into a
// fresh description by one handler, and a check that every key written is a
// "device." key of the handler's own area.
#include "devices/server/ServerAnswerHandlers.h"
#include "fuzz_support.h"
#include "toolkit/core/Log.h"

#include <cstdint>
#include <cstring>

namespace FuzzSupport
{

// Cap of one fuzzed answer: the device requests cap theirs far higher, but a
// bigger input only repeats what a smaller one covers.
constexpr size_t MaxServerAnswerBytes = 1 << 20;

template <typename Handler, typename... Args>
int fuzzServerAnswer(const uint8_t *data, size_t size, const char *keyPrefix, Args... args)
{
    TkCore::setLogHandler(&silentLog);
    if (size > MaxServerAnswerBytes)
        return -1;
    TkDevice::DeviceProperties properties;
    Handler handler(args..., &properties);
    const bool parsed = TkDevice::parseServerAnswer(reinterpret_cast<const char *>(data), uint32_t(size), &handler);
    if (parsed == handler.failed())
        __builtin_trap();
    for (const auto &[key, value] : properties)
        if (std::strncmp(key.c_str(), keyPrefix, std::strlen(keyPrefix)) != 0 || value.isNull())
            __builtin_trap();
    return 0;
}

} // namespace FuzzSupport
