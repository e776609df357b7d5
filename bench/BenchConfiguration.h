// A generated configuration for the benchmarks of the configuration's
// storage: generic-stream devices with their credentials and numbered streams.
#pragma once

#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QSharedPointer>
#include <QString>

namespace TvBench
{

// Devices 1..deviceCount, each with streamsPerDevice streams numbered from 1 on.
inline QSharedPointer<NamedDeviceList> generatedDevices(int deviceCount, int streamsPerDevice)
{
    auto devices = NamedDeviceList::create();
    // The counter sits outside both loops, so stream ids are unique over the whole list: with 3
    // streams per device, the first device gets 1 to 3 and the second 4 to 6.
    uint32_t streamId = 1;
    for (int d = 0; d < deviceCount; ++d) {
        auto device = NamedDevice::create();
        // Ids count from 1 but names from 0, so the device with id 1 is called "device 0".
        device->setId(uint32_t(d + 1));
        device->setCategory(NamedDevice::CategoryGenericStream);
        device->setName(QStringLiteral("device %1").arg(d));
        // The credentials below are written through getDevice(), so the device object has to be in
        // place first.
        device->setDevice(ModelController::createDevice(NamedDevice::CategoryGenericStream, 0));
        device->getDevice()->setAccessHostname(TkCore::String("camera.local"));
        device->getDevice()->setAccessUsername(TkCore::String("admin"));
        device->getDevice()->setAccessPassword(TkCore::String("secret"));
        for (int s = 0; s < streamsPerDevice; ++s) {
            auto stream = NamedStreamDevice::create(device);
            stream->setId(streamId++);
            stream->setName(QStringLiteral("stream %1").arg(s));
            // Unlike the stream ids, channel ids start again at 1 on each device: in the example
            // above, stream 4 is channel 1 of the second device.
            stream->getDeviceContext()->setChannelId(TkCore::String::number(s + 1));
            stream->getDeviceContext()->setFrameRate(25, 2);
            stream->getDeviceContext()->setRequestUri(TkCore::String("/live"));
            device->addStream(stream);
        }
        devices->append(device);
    }
    return devices;
}

} // namespace TvBench
