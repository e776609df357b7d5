// Feeds arbitrary answers to the Axis PTZ commands that read the camera's
// lines: the picture size of a point and an area move, and the position of a
// relative zoom (answers as in fuzz_device_answers.h; the first byte picks the
// model family and the move's values).
#include "devices/axis/AxisCamera.h"
#include "devices/model/DeviceContext.h"
#include "fuzz_device_answers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 262144)
        return 0;
    const int families[] = {TkDevice::AxisCamera::FamilyNone, TkDevice::AxisCamera::FamilyQ6x,
                            TkDevice::AxisCamera::FamilyP5x, TkDevice::AxisCamera::FamilyM5x};
    const uint8_t pick = data[0];
    FuzzSupport::AnswerConnector connector(data + 1, size - 1);
    TkDevice::AxisCamera camera(families[pick & 3]);
    const int step = static_cast<int8_t>(pick);
    double pan = 0;
    double tilt = 0;
    int zoom = 0;
    int width = 0;
    int height = 0;
    camera.queryPtzPosition(camera.url(nullptr), &pan, &tilt, &zoom);
    camera.imageSize(camera.url(nullptr), &width, &height);
    camera.ptzMove(nullptr, step / 256.0f, -step / 256.0f);
    camera.ptzAreaZoom(nullptr, -0.25f, -0.25f, step / 512.0f, 0.25f);
    camera.ptzMoveRelative(nullptr, step, -step, step == 0 ? 1 : step);
    return 0;
}
