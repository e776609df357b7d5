#pragma once
// The libswscale filter of one scaling, chosen by its scale factor: the "swscale"
// filter and the filter graph's scale filter take the same one.

#include "toolkit/core/Geometry.h"

struct ScaleFilterChoice {
    // SWS_* flags for sws_getContext.
    int flags;
    // The same filter as the filter graph's sws_flags option names it.
    const char *name;
};

// The larger of the two axes' factors from source to target; 0 when either has no area.
double scaleFactorOf(const TkCore::Size &source, const TkCore::Size &target);

// The filter for scaling a picture (or the cropped part of one) of size source to target.
// Equal sizes are converted without resampling.
ScaleFilterChoice scaleFilterFor(const TkCore::Size &source, const TkCore::Size &target);

// Makes the scalers made from now on use libswscale's horizontal filters that do not gather
// (AVX2 vpgatherdd): the same bytes in 35-45 % less time on the CPUs measured. Process-wide;
// called before each scaler is made, by the "swscale" filter and the filter graph.
void preferScalersWithoutGathers();
