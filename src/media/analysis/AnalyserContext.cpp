/*
 * Holds the picture checks and log texts the analysers share; a failed check logs its reason under
 * the caller's tag and returns false.
 */
#include "media/analysis/AnalyserContext.h"

namespace AnalyserContext
{

void logInvalidContext(const char *tag)
{
    TkCore::logError("%s Invalid context", tag);
}

bool checkLumaPicture(TkImage::PicturePixmap *picture, const char *tag)
{
    if (!picture || !picture->data()) {
        TkCore::logError("%s Invalid parameters", tag);
        return false;
    }
    const int w = picture->width();
    const int h = picture->height();
    if (w < 1 || h < 1 || picture->stride(0) < w) {
        TkCore::logError("%s Invalid pixpmap size: %dx%d", tag, w, h);
        return false;
    }
    return true;
}

bool checkBgraPicture(TkImage::PicturePixmap *picture, const char *tag)
{
    // The null test must come first because the others dereference the picture. At four bytes per
    // pixel, a width of 100 needs a stride of at least 400.
    if (!picture || !picture->data() || picture->bytesPerPixel() != 4 || picture->width() < 1 ||
        picture->height() < 1 || picture->stride(0) < picture->width() * 4) {
        TkCore::logError("%s Invalid picture", tag);
        return false;
    }
    return true;
}

void logAnalysisException(const char *tag, const char *what)
{
    TkCore::logError("%s Analysis failed: %s", tag, what);
}

} // namespace AnalyserContext
