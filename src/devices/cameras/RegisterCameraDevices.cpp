#include "devices/cameras/RegisterCameraDevices.h"

#include "devices/cameras/ACTiCamera.h"
#include "devices/cameras/AMTKCamera.h"
#include "devices/cameras/AVTechCamera.h"
#include "devices/cameras/ArecontCamera.h"
#include "devices/cameras/AvigilonCamera.h"
#include "devices/cameras/AvigilonVideoEncoder.h"
#include "devices/cameras/BoschCamera.h"
#include "devices/cameras/CastelCamera.h"
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/HanwhaCamera.h"
#include "devices/cameras/HuntCamera.h"
#include "devices/cameras/IPCCamera.h"
#include "devices/cameras/IQeyeCamera.h"
#include "devices/cameras/ImouCamera.h"
#include "devices/cameras/LGCamera.h"
#include "devices/cameras/MilesightCamera.h"
#include "devices/cameras/MobotixCamera.h"
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/PlanetCamera.h"
#include "devices/cameras/ReolinkCamera.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/cameras/SiemensCamera.h"
#include "devices/cameras/SonyCamera.h"
#include "devices/cameras/TRENDnetCamera.h"
#include "devices/cameras/TruVisionCamera.h"
#include "devices/cameras/UniviewCamera.h"
#include "devices/cameras/VideosecureCamera.h"
#include "devices/cameras/VivotekCamera.h"
#include "devices/cameras/ZavioCamera.h"
#include "devices/model/DeviceFactory.h"

namespace TkDevice
{

namespace
{

Device *createAvigilonCamera(uint32_t)
{
    return new AvigilonCamera();
}

Device *createArecontCamera(uint32_t)
{
    return new ArecontCamera();
}

Device *createDLinkCamera(uint32_t)
{
    return new DLinkCamera();
}

Device *createHanwhaCamera(uint32_t)
{
    return new HanwhaCamera();
}

Device *createLGCamera(uint32_t)
{
    return new LGCamera();
}

Device *createPanasonicCamera(uint32_t)
{
    return new PanasonicCamera();
}

Device *createSamsungCamera(uint32_t)
{
    return new SamsungCamera();
}

Device *createACTiCamera(uint32_t)
{
    return new ACTiCamera();
}

Device *createAMTKCamera(uint32_t)
{
    return new AMTKCamera();
}

Device *createAVTechCamera(uint32_t)
{
    return new AVTechCamera();
}

Device *createBoschCamera(uint32_t)
{
    return new BoschCamera();
}

Device *createCastelCamera(uint32_t)
{
    return new CastelCamera();
}

Device *createHuntCamera(uint32_t)
{
    return new HuntCamera();
}

Device *createImouCamera(uint32_t)
{
    return new ImouCamera();
}

Device *createIPCCamera(uint32_t)
{
    return new IPCCamera();
}

Device *createMilesightCamera(uint32_t)
{
    return new MilesightCamera();
}

Device *createMobotixCamera(uint32_t)
{
    return new MobotixCamera();
}

Device *createPlanetCamera(uint32_t)
{
    return new PlanetCamera();
}

Device *createReolinkCamera(uint32_t)
{
    return new ReolinkCamera();
}

Device *createSiemensCamera(uint32_t)
{
    return new SiemensCamera();
}

Device *createSonyCamera(uint32_t)
{
    return new SonyCamera();
}

Device *createTruVisionCamera(uint32_t)
{
    return new TruVisionCamera();
}

Device *createUniviewCamera(uint32_t)
{
    return new UniviewCamera();
}

Device *createVideosecureCamera(uint32_t)
{
    return new VideosecureCamera();
}

Device *createVivotekCamera(uint32_t)
{
    return new VivotekCamera();
}

Device *createZavioCamera(uint32_t)
{
    return new ZavioCamera();
}

Device *createAvigilonVideoEncoder(uint32_t)
{
    return new AvigilonVideoEncoder();
}

Device *createIQeyeCamera(uint32_t productId)
{
    return new IQeyeCamera(IQeyeCamera::modelFromProductId(productId));
}

Device *createTRENDnetCamera(uint32_t productId)
{
    return new TRENDnetCamera(TRENDnetCamera::modelFromProductId(productId));
}

} // namespace

void registerCameraDevices()
{
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 108, createAvigilonCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 116, createArecontCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 101, createDLinkCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 130, createHanwhaCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 128, createLGCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 124, createPanasonicCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 111, createSamsungCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 125, createACTiCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 114, createAMTKCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 106, createAVTechCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 110, createBoschCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 113, createCastelCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 121, createHuntCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 133, createImouCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 120, createIPCCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 126, createMilesightCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 103, createMobotixCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 117, createPlanetCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 119, createReolinkCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 107, createSiemensCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 104, createSonyCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 122, createTruVisionCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 134, createUniviewCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 127, createVideosecureCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 105, createVivotekCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 123, createZavioCamera);
    DeviceClassRegistry::registerClass(DeviceKind::VideoEncoder, 108, createAvigilonVideoEncoder);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 102, createIQeyeCamera);
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 112, createTRENDnetCamera);
}

} // namespace TkDevice
