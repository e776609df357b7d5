/*
 * Sends analysis requests to the module and manages the ownership of output pictures and the
 * joining of object tracks.
 */
#include "media/modules/IVideoAnalyserModule.h"

#include "media/types/PicturePixmap.h"

IVideoAnalyserModule::~IVideoAnalyserModule() = default;

IVideoAnalyserModuleContext::~IVideoAnalyserModuleContext() = default;

bool IVideoAnalyserModuleContext::compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
{
    return static_cast<IVideoAnalyserModule *>(module())->compute(this, picture, params);
}

IVideoAnalyserPixmapList::~IVideoAnalyserPixmapList()
{
    clear();
}

void IVideoAnalyserPixmapList::set(int index, TkImage::PicturePixmap *pixmap)
{
    // The list owns the picture from the call on, so a refused one is deleted: index 2 is stored,
    // index 3 is not.
    if (index < 0 || index >= Count) {
        delete pixmap;
        return;
    }
    // Setting the picture a slot already holds must not free it.
    if (m_pixmaps[index] != pixmap)
        delete m_pixmaps[index];
    m_pixmaps[index] = pixmap;
}

void IVideoAnalyserPixmapList::clear()
{
    // Iterating by reference nulls the slots themselves, so a second clear deletes nothing.
    for (TkImage::PicturePixmap *&pixmap : m_pixmaps) {
        delete pixmap;
        pixmap = nullptr;
    }
}

void IVideoAnalyserMovingObject::append(const IVideoAnalyserMovingObject &other)
{
    for (const TkCore::Point &point : other.trajectory)
        trajectory.append(point);
    previousPoint = other.previousPoint;
    currentPoint = other.currentPoint;
}
