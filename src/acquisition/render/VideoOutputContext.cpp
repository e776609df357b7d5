#include "acquisition/render/VideoOutputContext.h"

VideoOutputContextLicensePlateList::VideoOutputContextLicensePlateList(const TkCore::LicensePlate &plate,
                                                                       const TkCore::Timeval &lastSeen)
    : plate(plate.analyzedFrameSize(), plate.analyzedArea(), plate.plateArea(), plate.plateNumber()), lastSeen(lastSeen)
{
}

VideoOutputContext::VideoOutputContext() : zoomCenter(0.5f, 0.5f) {}
