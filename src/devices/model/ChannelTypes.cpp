/*
 * Builds channel lists and id lists, and turns a stream profile into display text or checks its
 * id. The append overloads all end in the base vector, while the id list adds a comma-joined text
 * form and a comparison that ignores order. No state is shared between objects here and nothing
 * locks, so a list used by several threads needs a lock around it.
 */
#include "devices/model/ChannelTypes.h"

namespace TkDevice
{

void DeviceChannelList::append(int id, const TkCore::String &name)
{
    TkCore::Vector<DeviceChannel>::append(DeviceChannel(TkCore::String::number(id), name));
}

void DeviceChannelList::append(const TkCore::String &id, const TkCore::String &name)
{
    TkCore::Vector<DeviceChannel>::append(DeviceChannel(id, name));
}

void DeviceChannelList::append(const TkCore::String &id, const TkCore::String &name, const TkCore::String &type)
{
    TkCore::Vector<DeviceChannel>::append(DeviceChannel(id, name, type));
}

DeviceChannelIdList &DeviceChannelIdList::operator=(const DeviceChannelIdList &other)
{
    // Without this test, assigning a list to itself would clear it before the loop reads it.
    if (this == &other)
        return *this;
    clear();
    for (unsigned i = 0; i < other.size(); ++i)
        TkCore::StringList::append(other.at(static_cast<int>(i)));
    return *this;
}

TkCore::String DeviceChannelIdList::toString() const
{
    if (isEmpty())
        return TkCore::String();
    return join(",");
}

void DeviceChannelIdList::appendFromText(const TkCore::String &text)
{
    const TkCore::StringList pieces = text.split(',');
    for (unsigned i = 0; i < pieces.size(); ++i)
        TkCore::StringList::append(pieces.at(static_cast<int>(i)));
}

bool DeviceChannelIdList::operator==(const DeviceChannelIdList &other) const
{
    if (size() != other.size())
        return false;
    for (unsigned i = 0; i < size(); ++i) {
        const TkCore::String &id = at(static_cast<int>(i));
        bool found = false;
        for (unsigned j = 0; j < other.size() && !found; ++j)
            found = other.at(static_cast<int>(j)) == id;
        if (!found)
            return false;
    }
    return true;
}

bool DeviceProfile::isStorableId(const TkCore::String &id)
{
    const char *text = id.c_str();
    const int length = text ? id.length() : 0;
    if (length == 0 || length > MaxStoredIdLength)
        return false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        // Explicit ASCII ranges keep the answer independent of the locale and refuse the bytes of
        // a multi-byte character: "cam_1" passes, "a/b" fails at the slash.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

TkCore::String DeviceProfile::displayText() const
{
    // Name "Main" with encoding "H264" and no resolution gives "Main - H264".
    TkCore::String text = m_name.isEmpty() ? m_id : m_name;
    // Keeps the result from being null when name and id both are.
    if (text.isNull())
        text = "";
    if (!m_videoEncoding.isEmpty()) {
        text.append(" - ");
        text.append(m_videoEncoding);
    }
    if (!m_resolution.isEmpty()) {
        text.append(" - ");
        text.append(m_resolution);
    }
    return text;
}

} // namespace TkDevice
