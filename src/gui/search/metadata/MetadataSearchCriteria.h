#pragma once
// What one recorded-event search asks of every local file it analyses. The
// search worker fills it; the analysis only reads it.

#include "toolkit/core/Block8.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

struct MetadataSearchCriteria {
    // Null or all zero: no bound. The worker ends the range at 999999 microseconds.
    TkCore::Timeval begin;
    TkCore::Timeval end;
    // Longest pause between matching frames that still continues one event, in
    // whole seconds (what servers receive as "merge_sec"); 0 for none.
    int32_t mergeGap = 0;
    // The searched blocks of the picture grid.
    TkCore::Block8 area;
    int32_t typeMask = 0;
    TkCore::String text;
};
