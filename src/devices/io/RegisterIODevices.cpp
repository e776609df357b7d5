/*
 * Ties pairs of device kind and number to small creator functions, so that device objects can be
 * built from those two values. Nothing here is registered until registerIODevices() runs.
 */
#include "devices/io/RegisterIODevices.h"

#include "devices/io/AdvantechIONetworkModule.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/GCEElectronicsIONetworkModule.h"
#include "devices/io/GenericJoystick.h"
#include "devices/io/OurOrganizationStreamCapture.h"
#include "devices/io/SafeZoneAnalysisServer.h"
#include "devices/model/DeviceFactory.h"

namespace TkDevice
{

namespace
{

// The unnamed argument is required by the signature registerClass() takes; the creators ignore it,
// and each call returns a new object as a raw pointer.
Device *createAdvantech(uint32_t)
{
    return new AdvantechIONetworkModule();
}

Device *createGCEElectronics(uint32_t)
{
    return new GCEElectronicsIONetworkModule();
}

Device *createFoxstream(uint32_t)
{
    return new FoxstreamAnalysisServer();
}

Device *createSafeZone(uint32_t)
{
    return new SafeZoneAnalysisServer();
}

Device *createStreamCapture(uint32_t)
{
    return new OurOrganizationStreamCapture();
}

// Built without a joystick index: the joystick module builds indexed ones itself.
Device *createJoystick(uint32_t)
{
    return new GenericJoystick();
}

} // namespace

void registerIODevices()
{
    // Two classes share this kind, so only the number, 131 or 132, tells them apart; the two
    // analysis servers below differ the same way.
    DeviceClassRegistry::registerClass(DeviceKind::IONetworkModule, 131, createAdvantech);
    DeviceClassRegistry::registerClass(DeviceKind::IONetworkModule, 132, createGCEElectronics);
    DeviceClassRegistry::registerClass(DeviceKind::AnalysisServer, 118, createFoxstream);
    DeviceClassRegistry::registerClass(DeviceKind::AnalysisServer, 129, createSafeZone);
    DeviceClassRegistry::registerClass(DeviceKind::StreamCapture, 2, createStreamCapture);
    DeviceClassRegistry::registerClass(DeviceKind::Joystick, 3001, createJoystick);
}

} // namespace TkDevice
