/*
 * Connects filter contexts to their module and supplies refusing defaults for the three ways of
 * filtering. A call on the context reaches the module with that context added, and the module's
 * answer comes back unchanged. A module therefore overrides just the forms it offers.
 */
#include "media/modules/IVideoFilterModule.h"

IVideoFilterModule::~IVideoFilterModule() = default;

bool IVideoFilterModule::draw(IVideoFilterModuleContext *, TkImage::PicturePixmap *, const IVideoFilterParams &)
{
    return false;
}

bool IVideoFilterModule::filter(IVideoFilterModuleContext *, TkImage::PicturePixmap *, const IVideoFilterParams &,
                                TkImage::PicturePixmap *)
{
    return false;
}

// This default leaves the output pointer unwritten, so a caller must not rely on it after false.
bool IVideoFilterModule::filterToNew(IVideoFilterModuleContext *, TkImage::PicturePixmap *, const IVideoFilterParams &,
                                     TkImage::PicturePixmap **)
{
    return false;
}

IVideoFilterModuleContext::~IVideoFilterModuleContext() = default;

bool IVideoFilterModuleContext::draw(TkImage::PicturePixmap *picture, const IVideoFilterParams &params)
{
    return videoFilterModule()->draw(this, picture, params);
}

bool IVideoFilterModuleContext::filter(TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                                       TkImage::PicturePixmap *output)
{
    // Input and output pass through unchecked; null handling is up to the module.
    return videoFilterModule()->filter(this, input, params, output);
}

bool IVideoFilterModuleContext::filterToNew(TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                                            TkImage::PicturePixmap **output)
{
    return videoFilterModule()->filterToNew(this, input, params, output);
}
