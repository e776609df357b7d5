#pragma once
// What the search and servers view tests share: a generated icon theme
// installed as the fallback theme, one distinct colour per icon name, so that
// an icon is told by one pixel.

#include "support/gui/TestIconTheme.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QStringList>

namespace SearchViewsTest
{

using TvTest::iconColour;
using TvTest::isIcon;

// The theme of the icons of the search and servers views.
class TestIconTheme : public TvTest::TestIconTheme
{
public:
    TestIconTheme()
        : TvTest::TestIconTheme({"search~clear", "menu~clear", "menu-close~clear", "styled-media-playback-start",
                                 "styled-media-playback-stop", "view-refresh", "go-previous", "go-next"})
    {
    }
};

} // namespace SearchViewsTest
