// Text forms of analysis values as servers and devices send them: recognised
// objects, licence plates, point lists, motion masks, temperatures, rates.
#include "toolkit/core/Block8.h"
#include "toolkit/core/Frequency.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/Period.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/VideoTransformation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace TkCore;

// Reads one input as several kinds of value text and writes most of them back, each block on its
// own objects. A failed check traps, which makes the fuzzer keep the input; only the licence plate
// block compares results, while the others look for crashes and bad memory access.
static void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // Built from c_str(), so the text ends at the first zero byte, while size below still counts
    // the whole input.
    const String text(bytes.c_str());

    RecognizedObject object;
    object.fromString(text);
    const String objectText = object.toString();
    RecognizedObject objectBack;
    objectBack.fromString(objectText);
    objectBack.toString();
    object.boundingRect();
    object.boundingRectF();
    object.toPointList();
    object.toPointFList();
    // The conversions run again because the object now has an origin frame size.
    object.setOriginFrameSize(Size(1920, 1080));
    object.boundingRect();
    object.toPointList();

    // What the plate writer produces reads back to the same text.
    LicensePlate plate;
    plate.fromString(text);
    const String plateText = plate.toString();
    LicensePlate plateBack;
    plateBack.fromString(plateText);
    const String plateTextBack = plateBack.toString();
    // Null states are compared first, so strcmp is reached only when both texts are non-null.
    check(plateText.isNull() == plateTextBack.isNull());
    check(plateText.isNull() || std::strcmp(plateText.c_str(), plateTextBack.c_str()) == 0);

    StaticPointList points;
    points.fromString(bytes.c_str());
    std::free(points.toString());
    points.scale(Size(1000, 1000), Size(1920, 1080));
    StaticPointFList pointsF;
    pointsF.fromString(text, ';', ',');
    pointsF.toString(';', ',');
    pointsF.fromString(text, ' ', ',');
    // A zero source size is the edge case for a scale ratio, which would divide by it.
    pointsF.scale(Size(0, 0), Size(1, 1));

    Block8 mask(bytes.c_str());
    std::free(mask.toHex());
    mask.countSetBits();
    // A 10-byte input passes 10, -10, 5000, 5000 against a 1920x1080 frame, so the area runs over
    // its edges.
    mask.setArea(Size(1920, 1080), int(size), -int(size), 5000, 5000, true);
    Block8 grid(1024);
    grid.intersects(mask);
    mask.intersects(grid);
    grid.unite(mask);

    Temperature temperature;
    temperature.fromString(text);
    temperature.toString();
    Period::parse(bytes.c_str()).toString();
    Frequency::parse(bytes.c_str()).toString();
    VideoTransformation::modeFromName(bytes.c_str());
    return 0;
}
