#pragma once
// Timer intervals of the main-window controller and its managers, in one place
// so that tests can read and shorten them.

namespace MainControllersConstants
{
// Pictures of a view session's screencast.
inline constexpr int ScreencastIntervalMsecs = 166;
// A view session asks to be renewed after this long.
inline constexpr int ViewSessionAbortMsecs = 60000;
// The countdown of the view session's abort box, in seconds.
inline constexpr int ViewSessionAbortCountdownSecs = 5;
// One stream reload after a series of grid resizes.
inline constexpr int ReloadStreamsDelayMsecs = 1000;
// One stored width after a series of splitter moves.
inline constexpr int SplitterStoreDelayMsecs = 500;
// The user-session server's status check.
inline constexpr int SessionStatusIntervalMsecs = 60000;

// The screencast pictures' size.
inline constexpr int ScreencastWidth = 1024;
inline constexpr int ScreencastHeight = 800;

// The change mask of the search panel's width in a preferences event.
inline constexpr int SearchPanelWidthChangeMask = 1024;
} // namespace MainControllersConstants
