#pragma once
// Sizes, ratios and codes shared by the search panel, the servers view and
// their tests, and the replaceable clock of the events-log date range.

#include <QDateTime>

namespace SearchViews
{
// Search modes of the panel.
constexpr int SearchModeNone = 0;
constexpr int SearchModeArea = 1;
constexpr int SearchModeDoubtRemoval = 2;
constexpr int SearchModeCashRegister = 3;
constexpr int SearchModeLicensePlate = 4;
constexpr int SearchModeExternalEvents = 5;
constexpr int SearchModeShape = 6;
constexpr int SearchModeHeatMap = 7;
constexpr int SearchModeBookmarks = 8;

// Display modes of the event list.
constexpr int DisplayModeTable = 0;
constexpr int DisplayModeDetails = 1;
constexpr int DisplayModeOverview = 2;

// Keys of the filter form's rows.
enum FilterRow : int {
    RowSelection = 0,
    RowArea = 1,
    RowMinimalDuration = 2,
    RowPlate = 3,
    RowTolerance = 4,
    RowShape = 5,
    RowColor = 6,
    RowNativeEvent = 7,
    RowNativeSource = 8,
    RowFace = 9,
    RowVirtualCategory = 10,
    RowVirtualQuery = 11,
    RowCashEvent = 12,
    RowCashQuery = 13,
    RowPersonMode = 14,
    RowPersonName = 15,
};

// Value of the event filter's all-item: every listed type but licence plate
// and bookmark, plus the object type that has no item of its own.
constexpr int AllNativeEventTypes = 0x7FF3FE7C;

// Picture size of the event list.
constexpr int ThumbnailWidth = 126;
constexpr int ThumbnailHeight = 80;
// Width over height of the event player's frame; kept a float on purpose
// (its heights truncate just below whole numbers).
constexpr float PlayerAspectRatio = 1.6f;
// Ratio deviation left alone, so that a fixed height does not resize forever.
constexpr float AspectRatioTolerance = 0.25f;
constexpr int PlayerMinimumWidth = 320;
constexpr int PlayerMinimumHeight = 180;
constexpr int ThumbnailStripHeight = 75;
// Point size of the count line and the progress bar.
constexpr int StatusFontPointSize = 7;
constexpr int HeaderButtonSize = 22;
constexpr int PlayToolBarIconSize = 24;
constexpr int BookmarkButtonMinimumHeight = 24;
// Rows of text the result list keeps in sight at least.
constexpr int MinimumListRows = 5;

// The events-log page's default date range ends now and starts this many days before.
constexpr int EventsLogRangeDays = 30;

constexpr int DialogMinimumWidth = 400;

// Source of the current time of the date ranges; replaceable so that a test
// knows the range a page starts with.
using NowFunction = QDateTime (*)();
void setNowSource(NowFunction now); // nullptr: the system clock
QDateTime now();
} // namespace SearchViews
