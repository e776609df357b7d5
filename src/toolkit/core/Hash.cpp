#include "toolkit/core/Hash.h"

namespace TkCore
{

uint32_t Hash::compute(const char *data, int len)
{
    uint32_t h = 0;
    if (!data)
        return h;
    for (int i = 0; i < len; ++i) {
        int32_t b = static_cast<signed char>(data[i]);
        h = (h << 1) ^ static_cast<uint32_t>(b);
    }
    return h;
}

} // namespace TkCore
