#pragma once
// Values of the actions controller and the application event filter that
// tests read or shorten.

#include "acquisition/render/VideoOutputParams.h"
#include "gui/search/views/SearchViewsConstants.h"

#include <cstdint>

namespace ActionsControllerConstants
{
inline constexpr uint32_t FlagFitWindow = VideoOutputFlag::FitWindow;
inline constexpr uint32_t FlagKeepAspectRatio = VideoOutputFlag::KeepAspectRatio;
inline constexpr uint32_t FlagMotionBlocks = VideoOutputFlag::MotionBlocks;
inline constexpr uint32_t FlagMotionHighlight = VideoOutputFlag::DoubtRemoval;
inline constexpr uint32_t FlagLineCrossing = VideoOutputFlag::LineCrossing;
inline constexpr uint32_t FlagAnalysisReport = VideoOutputFlag::AnalysisReports;
// The whole flag word while the window is in tiny mode: centred and fitted.
inline constexpr uint32_t TinyModeFlags = 3;

inline constexpr int SearchModeNone = SearchViews::SearchModeNone;
inline constexpr int SearchModeArea = SearchViews::SearchModeArea;
inline constexpr int SearchModeDoubtRemoval = SearchViews::SearchModeDoubtRemoval;
inline constexpr int SearchModeCashRegister = SearchViews::SearchModeCashRegister;
inline constexpr int SearchModeLicensePlate = SearchViews::SearchModeLicensePlate;
inline constexpr int SearchModeExternalEvents = SearchViews::SearchModeExternalEvents;
inline constexpr int SearchModeShape = SearchViews::SearchModeShape;
inline constexpr int SearchModeHeatMap = SearchViews::SearchModeHeatMap;
inline constexpr int SearchModeBookMarks = SearchViews::SearchModeBookmarks;
inline constexpr int SearchModeLast = SearchModeBookMarks;

// A new search mode starts its search this long after the switch.
inline constexpr int SearchStartDelayMs = 500;
} // namespace ActionsControllerConstants

namespace EventFilterConstants
{
// The start-up full screen follows its event by this long.
inline constexpr int StartupFullscreenDelayMs = 1000;

// Device action types.
inline constexpr int ActionMosaic = 1;
inline constexpr int ActionWindowGroup = 2;
inline constexpr int ActionDevice = 3;
inline constexpr int ActionStream = 4;
inline constexpr int ActionMapImage = 5;
inline constexpr int ActionCycle = 6;
inline constexpr int ActionCategory = 7;
inline constexpr int ActionStop = 8;
inline constexpr int ActionIdentifierCall = 9;
inline constexpr int ActionBookMark = 10;
inline constexpr int ActionPlayPause = 11;
inline constexpr int ActionSearchMode = 12;
inline constexpr int ActionSnapshot = 13;

} // namespace EventFilterConstants
