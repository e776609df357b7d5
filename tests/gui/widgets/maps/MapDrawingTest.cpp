// Item drawing, checked at computed pixels of the rendered widget.
#include "MapTestSupport.h"

#include "support/QStringCipher.h"
#include "support/TempDir.h"

#include <QBuffer>

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace MapTest;
using namespace TvWidgetTest;

namespace
{

class MapDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(200, 200);
        widget.setMapStyle(&style);
        // A camera radius of 1 is thus 60 pixels long, which the points below are computed from.
        style.setRadiusScale(60);
        // Hover far away from every item.
        move(&widget, QPoint(199, 199), Qt::NoButton);
    }
    // Type 1 in the middle of the 200x200 widget, so fields of up to 60 pixels are not cut off by
    // a border.
    QMapImageItem camera(float direction, float angle, float radius)
    {
        QMapImageItem item = makeItem(1, 100, 100);
        item.setDirection(direction);
        item.setAngle(angle);
        item.setRadius(radius);
        return item;
    }
    // Field of view: the item colour at alpha 100 over the transparent background.
    static bool isField(const QImage &image, int x, int y)
    {
        // The tolerance of 8 allows for rounding in half-transparent colours. The upper alpha
        // limit keeps the opaque glyph from passing as field.
        const QColor c = image.pixelColor(x, y);
        return c.alpha() > 80 && c.alpha() < 120 && std::abs(c.blue() - 230) <= 8 && std::abs(c.red() - 68) <= 8;
    }

    QMapWidget widget;
    PixelStyle style{&widget};
};

TEST_F(MapDrawing, CameraFieldOfViewFollowsDirectionAndAngle)
{
    // Angles run clockwise from the right, as y points down, and the field is centred on the
    // direction: 0/90 spans -45 to +45 degrees. (140, 80) lies at about -27 degrees and 45 pixels
    // out, so it is covered. In the disc cases (145, 145) is 64 pixels out, which tells a circle
    // of 60 from a square. At 360 and above the direction no longer matters.
    const struct {
        float direction, angle, radius;
        QPoint covered[3];
        QPoint uncovered[3];
    } cases[] = {
        // A quarter pie opening right, then down.
        {0, 90, 1, {{150, 100}, {140, 80}, {140, 120}}, {{50, 100}, {100, 150}, {100, 50}}},
        {90, 90, 1, {{100, 150}, {80, 140}, {120, 140}}, {{150, 100}, {50, 100}, {100, 50}}},
        // A chord from -135 to +135 degrees: everything right of x = 100 - 42.
        {0, 270, 1, {{150, 100}, {100, 50}, {100, 150}}, {{45, 100}, {50, 100}, {155, 155}}},
        // 360 and more: the whole disc.
        {0, 360, 1, {{45, 100}, {155, 100}, {100, 45}}, {{100, 35}, {165, 100}, {145, 145}}},
        {30, 400, 1, {{45, 100}, {155, 100}, {100, 155}}, {{100, 35}, {165, 100}, {145, 145}}},
    };
    for (const auto &c : cases) {
        style.clearItems();
        style.addItem(camera(c.direction, c.angle, c.radius));
        const QImage image = render(&widget);
        for (const QPoint &p : c.covered)
            EXPECT_TRUE(isField(image, p.x(), p.y()))
                << c.direction << "/" << c.angle << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.uncovered)
            EXPECT_TRUE(isEmpty(image, p.x(), p.y()))
                << c.direction << "/" << c.angle << " at " << p.x() << "," << p.y();
        // The glyph is drawn over the field, in the opaque item colour.
        EXPECT_TRUE(isColour(image, 100, 100, ItemColour));
    }
}

TEST_F(MapDrawing, RadiusZeroDrawsNoFieldOfView)
{
    style.addItem(camera(0, 360, 0));
    const QImage image = render(&widget);
    EXPECT_TRUE(isColour(image, 100, 100, ItemColour));
    // Just beyond the glyph, where even a small field would show, although the angle is a full
    // 360.
    EXPECT_TRUE(isEmpty(image, 115, 100));
    EXPECT_TRUE(isEmpty(image, 130, 100));
}

TEST_F(MapDrawing, SelectedCameraInSelectionColourItsFieldInItemColour)
{
    style.addItem(camera(0, 90, 1));
    style.addItem(makeItem(8, 30, 30));
    // A click selects. The pointer then leaves again, so that what is seen comes from the
    // selection and not from hovering.
    press(&widget, QPoint(100, 100));
    release(&widget, QPoint(100, 100));
    move(&widget, QPoint(199, 199), Qt::NoButton);
    const QImage image = render(&widget);
    EXPECT_TRUE(isColour(image, 100, 100, SelectedColour));
    EXPECT_TRUE(isField(image, 150, 100));
    EXPECT_TRUE(isColour(image, 30, 30, ItemColour));
}

TEST_F(MapDrawing, ItemLeftOfWidgetIsPinnedToTheLeftBorderWithoutLabel)
{
    style.addItem(makeItem(8, -50, 100, "outside"));
    // Hovers over the place where the item is pinned, which would bring up the label of an item
    // inside the widget.
    move(&widget, QPoint(1, 100), Qt::NoButton);
    const QImage image = render(&widget);
    // The mosaic's middle square sits at (x - 3 .. x + 2): around (1, 100).
    EXPECT_TRUE(isColour(image, 1, 100, ItemColour));
    EXPECT_TRUE(isColour(image, 2, 99, ItemColour));
    EXPECT_TRUE(isEmpty(image, 100, 100));
    EXPECT_FALSE(hasWhite(image));
}

TEST_F(MapDrawing, LabelOnHoverOnlyWithAName)
{
    style.addItem(makeItem(8, 100, 100, QString()));
    move(&widget, QPoint(100, 100), Qt::NoButton);
    EXPECT_FALSE(hasWhite(render(&widget)));

    // Changes the item held by the style in place; the pointer still rests on it, so the next
    // render shows the label.
    style.getItems()[0].setName("Hall");
    const QImage image = render(&widget);
    EXPECT_TRUE(isColour(image, 100, 114, Qt::white, 250));
    move(&widget, QPoint(199, 199), Qt::NoButton);
    EXPECT_FALSE(hasWhite(render(&widget)));
    // Shown for every item when labels are visible.
    style.setLabelsVisible(true);
    EXPECT_TRUE(hasWhite(render(&widget)));
}

TEST_F(MapDrawing, ThumbnailOnlyFromAPictureThatLoads)
{
    TvTest::TempDir dir;
    const QString picturePath = QString::fromStdString(dir.path() + "/overview.png");
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    ASSERT_TRUE(picture.save(picturePath));

    // Radius 0 keeps the field of view out of the area where the thumbnail is looked for.
    QMapImageItem item = camera(0, 0, 0);
    item.setName("Cam");
    item.setImagePath(picturePath + ".missing");
    style.addItem(item);
    move(&widget, QPoint(100, 100), Qt::NoButton);
    QImage image = render(&widget);
    // A picture that fails to load costs just the thumbnail; the label is still shown.
    EXPECT_TRUE(isColour(image, 100, 114, Qt::white, 250));
    EXPECT_TRUE(isEmpty(image, 130, 70));

    style.getItems()[0].setImagePath(picturePath);
    image = render(&widget);
    // Drawn into (x + 10, y - h - 10, w, h) with a frame in the item colour.
    EXPECT_TRUE(isColour(image, 140, 70, QColor(0, 200, 0)));
    // With the item at (100, 100) the 60x40 picture fills x 110 to 169 and y 50 to 89, so this is
    // the first pixel inside the frame.
    EXPECT_TRUE(isColour(image, 111, 51, QColor(0, 200, 0)));
    // The lower frame line may fall on either row, depending on how the pen is rounded.
    EXPECT_TRUE(isColour(image, 140, 89, ItemColour, 120) || isColour(image, 140, 90, ItemColour, 120));
    EXPECT_TRUE(isEmpty(image, 140, 45));
}

TEST_F(MapDrawing, ThumbnailsGoThroughTheReplaceablePictureLoader)
{
    QStringList asked;
    // The loader is shared by all styles. The path given below names no real file, so the picture
    // can only come from this function.
    QAbstractMapStyle::setPictureLoader([&asked](const QString &path) {
        asked << path;
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(QColor(200, 0, 200));
        return image;
    });
    QMapImageItem item = camera(0, 0, 0);
    item.setImagePath("enciphered.bin");
    style.addItem(item);
    move(&widget, QPoint(100, 100), Qt::NoButton);
    const QImage image = render(&widget);
    // Taken back before anything can fail out of the test: the lambda refers to the local list,
    // which is gone afterwards.
    QAbstractMapStyle::setPictureLoader(nullptr);
    // One render asks once, with the path exactly as the item holds it.
    EXPECT_EQ(asked, QStringList{"enciphered.bin"});
    EXPECT_TRUE(isColour(image, 120, 80, QColor(200, 0, 200)));
}

TEST_F(MapDrawing, TypeZeroAndUnknownTypesDrawNothingButShowTheirLabel)
{
    // Values around and beyond the known types 1 to 9. Finding the item under the pointer does not
    // depend on its having a glyph.
    for (int type : {0, 10, -1, 42}) {
        style.clearItems();
        style.addItem(makeItem(type, 100, 100, "x"));
        move(&widget, QPoint(199, 199), Qt::NoButton);
        const QImage quiet = render(&widget);
        // A null image is accepted as nothing drawn; otherwise the whole image must equal a
        // transparent one of the same size and format.
        EXPECT_TRUE(quiet.isNull() || quiet == [&] {
            QImage empty(quiet.size(), quiet.format());
            empty.fill(Qt::transparent);
            return empty;
        }()) << type;
        move(&widget, QPoint(100, 100), Qt::NoButton);
        EXPECT_TRUE(hasWhite(render(&widget))) << type;
    }
}

TEST_F(MapDrawing, GlyphsOfEveryTypeAtTheirGeometry)
{
    // Points are offsets from the item's position. The outside ones include gaps within a glyph,
    // such as (-4, 0) between the squares of type 8, so a filled block would fail.
    const struct {
        int type;
        std::vector<QPoint> inside;
        std::vector<QPoint> outside;
    } cases[] = {
        {1, {{0, 0}, {-9, 0}, {8, 0}, {0, -9}}, {{12, 0}, {0, -12}, {-11, 0}}},
        {2, {{-6, 0}, {-2, 0}, {-1, 6}, {-1, -6}}, {{-8, 7}, {0, -12}, {-9, -6}}},
        {3, {{-8, 0}, {-5, -9}, {-2, 8}, {5, 5}, {2, -6}, {8, 8}}, {{-7, -8}, {-4, 1}, {3, -5}, {0, 0}, {5, -9}}},
        {4, {{-5, -4}, {0, 9}, {4, -6}}, {{5, 10}, {0, 13}, {-8, 5}}},
        {5, {{-8, 0}, {-6, -2}, {0, 0}, {2, -6}}, {{8, 0}, {-12, 0}, {8, 8}}},
        {6, {{-8, 0}, {0, 0}}, {{8, 0}}},
        {7, {{-8, 0}, {0, 0}}, {{8, 0}}},
        {8, {{-8, -8}, {0, 0}, {6, 6}, {-8, 6}}, {{-4, 0}, {3, 0}, {0, -4}, {0, 11}}},
        {9, {{0, -6}, {-6, 5}, {5, 5}}, {{0, 5}, {0, -10}, {-8, -6}}},
    };
    for (const auto &c : cases) {
        style.clearItems();
        style.addItem(makeItem(c.type, 100, 100));
        const QImage image = render(&widget);
        for (const QPoint &p : c.inside)
            EXPECT_TRUE(isColour(image, 100 + p.x(), 100 + p.y(), ItemColour))
                << "type " << c.type << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.outside)
            EXPECT_TRUE(isEmpty(image, 100 + p.x(), 100 + p.y()))
                << "type " << c.type << " at " << p.x() << "," << p.y();
    }
    // The pin's light eye.
    style.clearItems();
    // The eye lies at offset (-1, -4) and has its own colour, which is why it is checked apart
    // from the points above.
    style.addItem(makeItem(4, 100, 100));
    EXPECT_TRUE(isColour(render(&widget), 99, 96, QColor(230, 230, 230)));
}

TEST_F(MapDrawing, IconItemDiscAndIcon)
{
    QPixmap green(20, 20);
    green.fill(QColor(0, 180, 0));
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // The disc takes the current colour: that of the last item drawn (none yet: an invalid colour, black).
        style.drawIconItem(&painter, 30, 30, QIcon(green));
    }
    EXPECT_TRUE(isColour(image, 30, 30, QColor(0, 180, 0)));
    EXPECT_TRUE(isColour(image, 22, 22, QColor(0, 180, 0)));
    // 11 pixels left of the centre the icon has ended and the half-transparent disc shows alone.
    // At 14 pixels above the centre the disc has ended too.
    const QColor disc = image.pixelColor(19, 30);
    EXPECT_GT(disc.alpha(), 130);
    EXPECT_LT(disc.alpha(), 170);
    EXPECT_TRUE(isEmpty(image, 30, 16));
    EXPECT_GT(image.pixelColor(40, 30).alpha(), 130);
    EXPECT_TRUE(isEmpty(image, 41, 41));
}

} // namespace

namespace
{

TEST(MapPictureLoader, DecipheringLoaderReadsOnlyFilesOfItsKey)
{
    TvTest::TempDir dir;
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    QByteArray png;
    {
        // Closed at the end of this block, so the PNG bytes are complete before they are
        // enciphered.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    const quint64 key = 0x1122334455667788ULL;
    QStringCipher cipher(key);
    const QByteArray enciphered = cipher.encryptToByteArray(png);
    const QString path = QString::fromStdString(dir.write("overview.bin", enciphered.toStdString()));
    const QString plainPath = QString::fromStdString(dir.write("plain.png", png.toStdString()));

    const QImage loaded = QAbstractMapStyle::decipheringPictureLoader(key)(path);
    // A null image has no pixels to read, so the test stops here if deciphering failed.
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.pixelColor(3, 3), QColor(10, 20, 30));
    // The wrong key, a file that was never enciphered and an absent file all give a null image. A
    // plain picture is not read as it stands by this loader, even with the right key.
    EXPECT_TRUE(QAbstractMapStyle::decipheringPictureLoader(key + 1)(path).isNull());
    EXPECT_TRUE(QAbstractMapStyle::decipheringPictureLoader(key)(plainPath).isNull());
    EXPECT_TRUE(QAbstractMapStyle::decipheringPictureLoader(key)(path + ".missing").isNull());
    // The default loader reads plain files.
    EXPECT_FALSE(QAbstractMapStyle::loadPicture(plainPath).isNull());
}

} // namespace
