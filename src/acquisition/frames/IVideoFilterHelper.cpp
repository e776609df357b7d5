/*
 * Turns the names of picture transformations and camera mountings into the integers that a video
 * filter request carries. Both functions are stateless lookups built on the toolkit's shared name
 * tables, and an unknown name yields a defined "none" value instead of an error. The renderer puts
 * the results into its fisheye request.
 */
#include "acquisition/frames/IVideoFilterHelper.h"

#include "toolkit/core/VideoTransformation.h"

int32_t IVideoFilterHelper::fisheyeMode(const QString &transformation)
{
    const QByteArray name = transformation.toUtf8();
    switch (TkCore::VideoTransformation::modeFromName(name.constData())) {
    case TkCore::VideoTransformation::ModeFisheyeSideToPano:
        return 3;
    case TkCore::VideoTransformation::ModeFisheyeTopToPano:
        return 1;
    case TkCore::VideoTransformation::ModeFisheyeBottomToPano:
        return 2;
    case TkCore::VideoTransformation::ModeFisheyeToQuadview:
        return 4;
    case TkCore::VideoTransformation::ModeFisheyeToPersp1:
        return 5;
    case TkCore::VideoTransformation::ModeFisheyeToPersp2:
        return 6;
    case TkCore::VideoTransformation::ModeFisheyeToPersp3:
        return 7;
    case TkCore::VideoTransformation::ModeFisheyeToPersp4:
        return 8;
    case TkCore::VideoTransformation::ModeFisheyeToPerspPtz:
        return 9;
    default:
        return 0;
    }
}

int32_t IVideoFilterHelper::viewPoint(const QString &mounting)
{
    // The shared lookup ignores case; mounting names are matched exactly here.
    const QByteArray name = mounting.toUtf8();
    const int position = TkCore::ImageViewPoint::positionFromName(name.constData());
    // A mounting spelled in another case is found by the lookup yet differs from the table's own
    // spelling, so it ends as unknown.
    if (position < 0 || mounting != QLatin1String(TkCore::ImageViewPoint::positionName(position)))
        return TkCore::ImageViewPoint::PositionUnknown;
    return position;
}
