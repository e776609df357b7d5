#pragma once
// Checks every analyser makes before it works: the context must be one of its
// own class (a context of another analyser would be read as the wrong type),
// the picture must have pixels of the kind the analyser reads, and nothing
// thrown inside an analysis may leave compute (the frame handler then simply
// replaces the context).

#include "media/modules/IVideoAnalyserModule.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <exception>
#include <utility>

namespace AnalyserContext
{

// Logs "<tag> Invalid context" at error level for a null or foreign context.
void logInvalidContext(const char *tag);

template <class Context> Context *contextOf(IVideoAnalyserModuleContext *context, const char *tag)
{
    auto *own = dynamic_cast<Context *>(context);
    if (!own)
        logInvalidContext(tag);
    return own;
}

// An 8-bit luminance first plane: a picture with plane data, at least 1 x 1,
// whose first-plane stride holds the width. Otherwise "<tag> Invalid
// parameters" (no picture or no plane data) or "<tag> Invalid pixpmap size:
// WxH" (size or stride) at error level and false.
bool checkLumaPicture(TkImage::PicturePixmap *picture, const char *tag);

// Four bytes per pixel with pixel data, stride holding the width; otherwise
// "<tag> Invalid picture" at error level and false.
bool checkBgraPicture(TkImage::PicturePixmap *picture, const char *tag);

// Runs an analysis; an exception (OpenCV's among them) is logged at error
// level as "<tag> Analysis failed: <what>" and gives false.
void logAnalysisException(const char *tag, const char *what);

template <class Analysis> bool guarded(const char *tag, Analysis &&analysis)
{
    try {
        return std::forward<Analysis>(analysis)();
    } catch (const std::exception &e) {
        logAnalysisException(tag, e.what());
    } catch (...) {
        logAnalysisException(tag, "unknown exception");
    }
    return false;
}

} // namespace AnalyserContext
