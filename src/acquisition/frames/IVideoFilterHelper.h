#pragma once
// Name tables shared by the frame handler and the frame renderer: the fisheye
// mode of a transformation name and the view point of a camera mounting.

#include <QString>

#include <cstdint>

class IVideoFilterHelper
{
public:
    virtual ~IVideoFilterHelper() = default;

    // Fisheye mode of the filter request for a transformation name (case ignored); 0 for none.
    static int32_t fisheyeMode(const QString &transformation);
    // View point of the filter request for a camera mounting name (case kept); -1 for none.
    static int32_t viewPoint(const QString &mounting);
};
