#include "devices/io/GenericKeyboard.h"

#include <cstring>

namespace TkDevice
{

void GenericKeyboard::setName(const char *name)
{
    // Never reads past the source's terminator, nor past what fits.
    const size_t length = name ? strnlen(name, KeyboardNameSize - 1) : 0;
    if (length > 0)
        std::memcpy(m_name.data(), name, length);
    m_name[length] = '\0';
}

} // namespace TkDevice
