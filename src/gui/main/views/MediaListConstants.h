#pragma once
// Sizes of the media list panel, shared by the panel and its tests.

#include <QSize>

namespace MediaListConstants
{
constexpr int IconModeWidth = 90;
constexpr int IconModeHeight = 64;
constexpr int ListRowHeight = 24;
constexpr QSize CategoryIconSize(48, 48);
constexpr QSize ListIconSize(16, 16);
constexpr QSize HeaderButtonIconSize(16, 16);
constexpr QSize SmallThumbnailSize(112, 70);
constexpr QSize MediumThumbnailSize(144, 90);
constexpr QSize BigThumbnailSize(192, 120);
constexpr int DataSpacing = 5;
constexpr int ActionsBarHeight = 50;
constexpr int WidgetSizeLimit = 16777215;
} // namespace MediaListConstants
