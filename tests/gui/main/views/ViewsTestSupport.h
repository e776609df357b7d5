#pragma once
// What the main-window view tests share: a generated icon theme installed as
// the fallback theme, one distinct colour per icon name, so that an icon is
// told by one pixel; running a list view's delayed layout; and a cell painted
// in one colour.

#include "gui/stream/QAbstractMediaView.h"
#include "support/gui/TestIconTheme.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QStringList>

namespace ViewsTest
{

using TvTest::iconColour;
using TvTest::isIcon;
using TvTest::TestIconTheme;
// The colour at the centre of an icon, or an invalid colour for a null icon.
inline QColor colourOf(const QIcon &icon)
{
    return TvTest::iconColourOf(icon);
}

inline const QStringList &allIconNames()
{
    static const QStringList names{"door-open",
                                   "door-lock",
                                   "door-unlock",
                                   "ioport-activate",
                                   "ioport-deactivate",
                                   "media-playback-start",
                                   "styled-audio-microphone",
                                   "show-thumbnails",
                                   "show-thumbnails-with-lines",
                                   "show-small-thumbnails",
                                   "show-big-thumbnails",
                                   "edit-clear",
                                   "map-satellite",
                                   "edit-find",
                                   "folder-open"};
    return names;
}

// A cell painted in one colour.
class ColourCell : public QAbstractMediaView
{
public:
    ColourCell(const QColor &colour, QWidget *parent) : QAbstractMediaView(2, parent), colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colour);
    }

private:
    QColor colour;
};

} // namespace ViewsTest
