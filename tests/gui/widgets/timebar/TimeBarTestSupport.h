#pragma once
// A time bar whose "now" is fixed, so that its initial window is exact.

#include "gui/widgets/timebar/QTimeBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTimeZone>

#include <ctime>

namespace TvTimeBarTest
{

inline QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC).toLocalTime();
}

class FixedNowTest : public ::testing::Test
{
protected:
    void SetUp() override { TvTimeBar::setNowSource(&fixedNow); }
    void TearDown() override { TvTimeBar::setNowSource(nullptr); }
};

// The process runs in UTC; a test that needs another zone switches for its scope.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

inline void enter(QWidget *widget)
{
    const QPointF position(1, 1);
    QEnterEvent event(position, position, widget->mapToGlobal(position));
    QCoreApplication::sendEvent(widget, &event);
}

inline QImage renderBar(QWidget *bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

inline QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace TvTimeBarTest
