/*
 * Creates a device or a stream and sets just its id; the stream is built on a device made for it,
 * which is given no id here.
 */
#pragma once
// Configuration objects the record tests hang records on.

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QSharedPointer>

#include <cstdint>

namespace RecordsTest
{

inline QSharedPointer<NamedDevice> deviceWithId(uint32_t id)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setId(id);
    return device;
}

inline QSharedPointer<NamedStreamDevice> streamWithId(uint32_t id)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(id);
    return stream;
}

} // namespace RecordsTest
