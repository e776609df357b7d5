#include "devices/io/EventGroupAccess.h"

namespace TkDevice
{

int applyEventGroupAccess(const DeviceProperties &properties, const TkCore::String &groupId, TkCore::Url *url)
{
    const int group = properties.eventGroupIndex(groupId);
    bool ok = false;
    if (url) {
        url->setScheme(properties.eventGroupValue("access.protocol", group, ""));
        const int port = properties.eventGroupValue("access.port", group, "").toInt(&ok);
        url->setPort(ok ? port : -1);
    }
    const int interval = properties.eventGroupValue("access.loop_interval_ms", group, "").toInt(&ok);
    return ok ? interval : -1;
}

} // namespace TkDevice
