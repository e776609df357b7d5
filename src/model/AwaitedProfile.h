#pragma once
// A stream's stored profile that its device does not list: not yet (its
// information not read since an import), or not at all once it was read. The
// stream then plays the device's default profile, which the stream form, the
// cell and the import say.

#include "devices/model/Device.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"

#include <QSharedPointer>
#include <QString>

namespace AwaitedProfileDetail
{
inline QString profileWhere(const QSharedPointer<NamedStreamDevice> &stream,
                            bool (TkDevice::Device::*test)(const TkDevice::DeviceContext *) const)
{
    const QSharedPointer<NamedDevice> owner = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QSharedPointer<TkDevice::Device> driver = owner ? owner->getDevice() : QSharedPointer<TkDevice::Device>();
    const QSharedPointer<TkDevice::DeviceContext> context =
        stream ? stream->getDeviceContext() : QSharedPointer<TkDevice::DeviceContext>();
    if (!driver || !context || !((*driver).*test)(context.data()))
        return QString();
    return qStringFromTkString(context->codec());
}
} // namespace AwaitedProfileDetail

// The profile's name while the device's list is not read yet; empty when the
// stream plays the profile it is set to, or when the list was read.
inline QString awaitedProfileOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    return AwaitedProfileDetail::profileWhere(stream, &TkDevice::Device::isProfileAwaited);
}

// The profile's name once the device's list was read without it: the device
// does not offer it and the stream plays the default profile.
inline QString missingProfileOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    return AwaitedProfileDetail::profileWhere(stream, &TkDevice::Device::isProfileMissing);
}
