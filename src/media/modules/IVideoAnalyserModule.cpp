#include "media/modules/IVideoAnalyserModule.h"

IVideoAnalyserModule::~IVideoAnalyserModule() = default;

IVideoAnalyserModuleContext::~IVideoAnalyserModuleContext() = default;

bool IVideoAnalyserModuleContext::compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params)
{
    return static_cast<IVideoAnalyserModule *>(module())->compute(this, picture, params);
}
