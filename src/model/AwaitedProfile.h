#pragma once
// A stream's stored profile that its device does not list yet (its
// information not read since an import): the stream then plays the device's
// default profile, which the stream form, the cell and the import say.

#include "devices/model/Device.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"

#include <QSharedPointer>
#include <QString>

// The profile's name; empty when the stream plays the profile it is set to.
inline QString awaitedProfileOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<NamedDevice> owner = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> driver = owner ? owner->getDevice() : QSharedPointer<TkDevice::Device>();
    const QSharedPointer<TkDevice::DeviceContext> context =
        stream ? stream->getDeviceContext() : QSharedPointer<TkDevice::DeviceContext>();
    if (!driver || !context || !driver->isProfileAwaited(context.data()))
        return QString();
    return qStringFromTkString(context->codec());
}
