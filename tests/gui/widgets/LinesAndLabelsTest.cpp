/*
 * Checks text eliding, header layout, gradient painting and separator geometry by reading widget
 * state and by rendering widgets into images. Tests that depend on a layout show the widget first
 * and let its events run. The others render it off screen, which also delivers a resize still
 * pending on a hidden widget. The gradient tests set a black and a white palette colour, so that
 * the red channel of a pixel tells its position along the gradient.
 */
#include "gui/widgets/QGradientLines.h"

#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace
{

using namespace TvWidgetTest;

const QString kLongTitle = QStringLiteral("A title far too long for a narrow header");

// Brings a widget to its final geometry: the events left after it is exposed include layout and
// resize work. A failed ASSERT returns from this helper only, so the calling test goes on and
// reports its own failures too.
void showAndSettle(QWidget *widget)
{
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QCoreApplication::processEvents();
}

TEST(ElidedLabel, HeaderTitleIsElidedAtTheEndAndShownWholeWhenWide)
{
    QTextWithGradientLine header(kLongTitle);
    header.resize(80, 40);
    showAndSettle(&header);
    const QString shown = header.titleLabel()->elidedText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The ellipsis is a single character, so cutting one character off must leave a true beginning
    // of the title.
    EXPECT_TRUE(kLongTitle.startsWith(shown.chopped(1)));

    header.resize(1000, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(header.titleLabel()->elidedText(), kLongTitle);

    // setText elides at once, without a resize.
    header.setText(QStringLiteral("Short"));
    EXPECT_EQ(header.titleLabel()->elidedText(), QStringLiteral("Short"));
}

TEST(ElidedLabel, TextIsDrawnOnlyOnceElidedToAWidth)
{
    QElidedLabel label(QStringLiteral("Hello"));
    EXPECT_TRUE(label.elidedText().isEmpty());
    label.resize(200, 30);
    QCoreApplication::processEvents();
    // A hidden widget gets its resize event only when it is shown or rendered, so this call is
    // what makes the label elide to 200 px.
    render(&label);
    EXPECT_EQ(label.elidedText(), QStringLiteral("Hello"));
    // The base setter bypasses the eliding until the next resize.
    label.QLabel::setText(QStringLiteral("Other"));
    EXPECT_EQ(label.elidedText(), QStringLiteral("Hello"));
    // The width has to differ from the 200 px before, as resizing to the same size sends no resize
    // event and the old elided text would stay.
    label.resize(210, 30);
    render(&label);
    EXPECT_EQ(label.elidedText(), QStringLiteral("Other"));
    EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

TEST(ElidedLabel, ElideNoneLabelPaintsAsAPlainLabel)
{
    QElidedLabel elided(kLongTitle, Qt::ElideNone);
    QLabel plain(kLongTitle);
    elided.resize(90, 30);
    plain.resize(90, 30);
    EXPECT_EQ(render(&elided), render(&plain));
}

TEST(ElidedLabel, HeaderWidgetsSitAtTheRightVerticallyCentred)
{
    QTextWithoutGradientLine header(QStringLiteral("Views"));
    auto *button = new QPushButton;
    button->setFixedSize(16, 16);
    header.addWidget(button);
    header.resize(300, 60);
    showAndSettle(&header);
    const QRect row = header.titleLabel()->geometry();
    // QRect::right() is x + width - 1 on both sides of the comparison, so no correction by one is
    // needed.
    EXPECT_EQ(button->geometry().right(), header.contentsRect().right() - header.layout()->contentsMargins().right());
    // Centres are whole pixels, so rows of odd and even height may differ by one.
    EXPECT_NEAR(button->geometry().center().y(), row.center().y(), 1);
    EXPECT_LT(row.right(), button->geometry().left());
}

TEST(GradientLine, SplitterHandleLeavesEightPixelsAndStartsEightPercentIn)
{
    // The gradient spans the whole handle although its first 8 pixels stay transparent. On 100 px,
    // pixel 8 therefore already has a red value of 0.08 * 255 = 20.4, where a gradient starting at
    // the first drawn pixel would give about 0.
    QSplitterGradientLine splitter(Qt::Vertical);
    QPalette palette = splitter.palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    splitter.setPalette(palette);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(100, 100);
    // Handle 1 lies between the two widgets; a splitter keeps handle 0 hidden, so two widgets are
    // needed to get a usable one.
    auto *handle = qobject_cast<QSplitterGradientLineHandle *>(splitter.handle(1));
    ASSERT_NE(handle, nullptr);
    handle->resize(100, 2);
    const QImage image = render(handle);
    EXPECT_EQ(qAlpha(image.pixel(7, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(8, 0)), 255);
    EXPECT_NEAR(qRed(image.pixel(8, 0)), 0.08 * 255, 3);
    EXPECT_NEAR(qRed(image.pixel(99, 1)), 0.99 * 255, 3);
    EXPECT_EQ(handle->height(), 2);
}

TEST(GradientLine, LineIsShadedAcrossItsWidth)
{
    QGradientLine line;
    QPalette palette = line.palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    line.setPalette(palette);
    line.resize(200, 2);
    const QImage image = render(&line);
    EXPECT_NEAR(qRed(image.pixel(0, 0)), 0, 2);
    // Pixel 100 of 200 is halfway between black and white: 0.5 * 255 = 127.5.
    EXPECT_NEAR(qRed(image.pixel(100, 1)), 128, 3);
    EXPECT_EQ(line.minimumHeight(), 2);
    EXPECT_EQ(line.maximumHeight(), 2);
}

TEST(Separators, LineSeparatorAndVerticalLabelGeometry)
{
    QLineSeparator separator;
    EXPECT_EQ(separator.frameShape(), QFrame::HLine);
    EXPECT_EQ(separator.frameShadow(), QFrame::Sunken);

    const int fontHeight = QFontMetrics(QApplication::font()).height();
    QVerticalLabel label(QStringLiteral("PTZ"));
    // Equal minimum and maximum fix the width at two font heights, whatever font the platform
    // uses.
    EXPECT_EQ(label.minimumWidth(), 2 * fontHeight);
    EXPECT_EQ(label.maximumWidth(), 2 * fontHeight);
    EXPECT_EQ(label.rotation(), QRotatedLabel::CounterClockwise);
    EXPECT_EQ(label.elideMode(), Qt::ElideNone);
    EXPECT_EQ(label.styleSheet(), QLatin1String(TvGradientLines::kVerticalLabelStyle));
    EXPECT_EQ(label.text(), QStringLiteral("PTZ"));
}

} // namespace
