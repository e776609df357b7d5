/*
 * Renders a QRotatedLabel into an image and finds the box of its dark pixels, then checks where
 * turned text lands, how size hints follow the rotation and how long text is elided. The placement
 * test goes through prepare, renderLabel and inked in that order, so that black, unsmoothed glyphs
 * stand out on white. The other two tests ask the label directly and draw nothing.
 */
#include "gui/widgets/rotated/QRotatedLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTransform>

namespace
{

QImage renderLabel(QRotatedLabel &label)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Empty render flags leave out the window background, so the white fill stays behind the text.
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Bounding box of the dark pixels.
QRect inked(const QImage &image)
{
    // A null rectangle united with a pixel's gives that pixel, so the box starts at the first dark
    // one; an image without dark pixels returns it invalid.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void prepare(QRotatedLabel &label)
{
    QFont font = label.font();
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

TEST(RotatedLabel, GlyphsFallWhereTheRotationPutsThem)
{
    // Top-left aligned text on a wide, short strip: it starts at the corner the
    // rotation turns the top-left corner into.
    struct Case {
        int rotation;
        QSize size;
        const char *corner;
    };
    const Case cases[] = {
        {0, {120, 60}, "top-left"},
        {90, {60, 120}, "top-right"},
        {180, {120, 60}, "bottom-right"},
        {270, {60, 120}, "bottom-left"},
    };
    // Filled by the 0 degree case, which must stay first in the table because the turned cases
    // compare with it. Turning the 60 by 120 image of the 90 degree case back gives 120 by 60
    // again.
    QRect upright;
    for (const Case &c : cases) {
        QRotatedLabel label(QStringLiteral("Lj"));
        prepare(label);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setRotation(c.rotation);
        label.resize(c.size);
        const QImage image = renderLabel(label);
        const QRect box = inked(image);
        ASSERT_TRUE(box.isValid()) << c.rotation;
        const QPoint centre(c.size.width() / 2, c.size.height() / 2);
        const std::string corner = c.corner;
        EXPECT_EQ(box.center().x() < centre.x(), corner.find("left") != std::string::npos) << c.rotation;
        EXPECT_EQ(box.center().y() < centre.y(), corner.find("top") != std::string::npos) << c.rotation;
        // Turned back, the ink lies where the upright text's does (glyphs may be
        // rasterised a pixel apart when turned).
        const QRect back = inked(image.transformed(QTransform().rotate(-c.rotation)));
        if (c.rotation == 0) {
            upright = box;
        } else {
            EXPECT_NEAR(back.left(), upright.left(), 1) << c.rotation;
            EXPECT_NEAR(back.top(), upright.top(), 1) << c.rotation;
            EXPECT_NEAR(back.width(), upright.width(), 1) << c.rotation;
            EXPECT_NEAR(back.height(), upright.height(), 1) << c.rotation;
        }
    }
}

TEST(RotatedLabel, SizeHintsSwapForQuarterTurns)
{
    QRotatedLabel label(QStringLiteral("Some text"));
    const QSize upright = label.sizeHint();
    EXPECT_EQ(upright, QFontMetrics(label.font()).size(0, label.text()));
    for (int rotation : {90, 270}) {
        label.setRotation(rotation);
        EXPECT_EQ(label.sizeHint(), upright.transposed()) << rotation;
    }
    label.setRotation(180);
    EXPECT_EQ(label.sizeHint(), upright);
    label.setRotation(45);
    EXPECT_EQ(label.rotation(), QRotatedLabel::UpsideDown);
}

TEST(RotatedLabel, ElidesAlongTheReadingDirection)
{
    QRotatedLabel label(QStringLiteral("A long text that will not fit"));
    label.setElideMode(Qt::ElideRight);
    label.setRotation(QRotatedLabel::CounterClockwise);
    label.resize(200, 60);
    // Counter-clockwise text runs along the height, so 60 pixels limit it here although the label
    // is 200 wide; at 60 by 2000 it has 2000 pixels and fits.
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    label.resize(60, 2000);
    EXPECT_EQ(label.shownText(), label.text());
    label.setElideMode(Qt::ElideNone);
    label.resize(10, 10);
    EXPECT_EQ(label.shownText(), label.text());
    EXPECT_EQ(label.alignment(), Qt::AlignCenter);
}

} // namespace
