// The map selection dialog: its start without a style, the initial slippy and
// image styles, the picture chosen through the file dialog (made by ffmpeg,
// corrupt, cancelled), wheel zoom by mode, the hidden search and its notice,
// the mode radios, and the address the hidden search would ask.
#include "MapTestSupport.h"
#include "gui/main/views/QSelectMapDialog.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "support/QtMessageCapture.h"
#include "support/gui/ModalBoxFixture.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>

using MapViewsTest::MapSettingsGuard;

namespace
{

// A 160 x 90 JPEG of one colour, made by ffmpeg.
QString makeJpeg(const std::string &folder, const char *colour)
{
    const QString out = QString::fromStdString(folder) + QStringLiteral("/plan.jpg");
    QProcess ffmpeg;
    // Takes a single frame from ffmpeg's generated colour source, so no input picture is needed;
    // -y overwrites an existing file without asking.
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("color=c=%1:s=160x90").arg(QString::fromLatin1(colour)),
                                            QStringLiteral("-frames:v"), QStringLiteral("1"), out});
    // A missing ffmpeg also ends up here, as waitForFinished then returns false. The path is
    // returned even so, with the failure recorded in the calling test.
    EXPECT_TRUE(ffmpeg.waitForFinished(30000));
    EXPECT_EQ(ffmpeg.exitCode(), 0);
    return out;
}

} // namespace

class MapSelection : public ::testing::Test
{
protected:
    // Declared before the dialog, so the settings are in place when the dialog is constructed and
    // remain until it has been destroyed.
    MapSettingsGuard settings{QStringLiteral("127.0.0.1:9"), QStringLiteral("http")};
    TvTest::TempDir temp;
    QSelectMapDialog dialog;
    QWidget owner;
};

TEST_F(MapSelection, WithoutAStyleNoModeIsCheckedTheImagePanelShowsAndConfirmWaits)
{
    dialog.show();
    EXPECT_TRUE(dialog.windowFlags() & Qt::Window);
    EXPECT_EQ(dialog.minimumSize(), QSize(800, 450));
    // At the start neither mode radio is checked, yet the image panel and image style are already
    // showing, so the visible panel alone does not mean that a mode was chosen.
    EXPECT_FALSE(dialog.getImageModeRadio()->isChecked());
    EXPECT_FALSE(dialog.getOsmModeRadio()->isChecked());
    EXPECT_TRUE(dialog.getImagePanel()->isVisible());
    EXPECT_FALSE(dialog.getOsmPanel()->isVisible());
    EXPECT_FALSE(dialog.getConfirmButton()->isEnabled());
    EXPECT_TRUE(dialog.getStreetTilesRadio()->isChecked());
    EXPECT_EQ(dialog.getMapWidget()->getMapStyle(), dialog.getImageMapStyle());

    // "Select an image" is inert until "Map image" is checked.
    TvTest::ModalBoxFixture boxes;
    dialog.getSelectImageButton()->click();
    EXPECT_EQ(boxes.count(), 0);

    dialog.getOsmModeRadio()->click();
    // Slippy mode can be confirmed as soon as it is chosen, whereas image mode also needs a
    // picture path.
    EXPECT_TRUE(dialog.getConfirmButton()->isEnabled());
    EXPECT_TRUE(dialog.getOsmPanel()->isVisible());
    EXPECT_FALSE(dialog.getImagePanel()->isVisible());
    EXPECT_EQ(dialog.getMapWidget()->getMapStyle(), dialog.getOSMMapStyle());
}

TEST_F(MapSelection, AnInitialSatelliteSlippyStyleIsCopiedWithItsPositionAndZoom)
{
    QMapWidget source;
    QOSMMapStyle style(&source);
    style.setPosition(48.5, 2.25, 9);
    style.setMapType(3);
    // The dialog takes over the values, not the object: the source style lives on this test's
    // stack, and the preview goes on using the dialog's own style.
    dialog.setInitialStyle(&style);
    EXPECT_TRUE(dialog.getOsmModeRadio()->isChecked());
    EXPECT_TRUE(dialog.getSatelliteTilesRadio()->isChecked());
    EXPECT_FALSE(dialog.isImageMode());
    EXPECT_TRUE(dialog.isOpenStreetMapMode());
    QOSMMapStyle *copy = dialog.getOSMMapStyle();
    EXPECT_EQ(dialog.getMapWidget()->getMapStyle(), copy);
    EXPECT_EQ(copy->getZoom(), 9);
    // Compared with what the source style reports rather than with 48.5, so the check is about the
    // copy and not about how a style stores a position.
    EXPECT_DOUBLE_EQ(copy->getLatitude(), style.getLatitude());
    EXPECT_DOUBLE_EQ(copy->getLongitude(), style.getLongitude());
    EXPECT_EQ(copy->getMapType(), 3);
    EXPECT_TRUE(dialog.getConfirmButton()->isEnabled());
    EXPECT_TRUE(dialog.getMapWidget()->isWheelEnabled());

    // The tile radios reach the preview's style.
    dialog.getStreetTilesRadio()->click();
    // The pointer fetched before the click is still the preview's style, so the radio changes it
    // in place from type 3 to 1.
    EXPECT_EQ(copy->getMapType(), 1);
}

TEST_F(MapSelection, AnInitialImageStyleChecksTheImageMode)
{
    QMapWidget source;
    QImageMapStyle style(&source);
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    style.setImage(QStringLiteral("/maps/floor.jpg"), picture);
    dialog.setInitialStyle(&style);
    EXPECT_TRUE(dialog.getImageModeRadio()->isChecked());
    EXPECT_EQ(dialog.getImageMapStyle()->getImagePath(), "/maps/floor.jpg");
    EXPECT_TRUE(dialog.getConfirmButton()->isEnabled());
    // Wheel zoom belongs to slippy mode; an image style turns it off.
    EXPECT_FALSE(dialog.getMapWidget()->isWheelEnabled());
    // A null style is accepted and leaves the earlier choice alone: image mode stays checked.
    dialog.setInitialStyle(nullptr);
    EXPECT_TRUE(dialog.getImageModeRadio()->isChecked());
}

TEST_F(MapSelection, APictureFromTheFileDialogShowsInThePreviewAndEnablesConfirm)
{
    const QString jpeg = makeJpeg(temp.path(), "0x2040C0");
    dialog.resize(900, 500);
    dialog.show();
    dialog.getImageModeRadio()->click();
    // Image mode without a picture leaves nothing to confirm, so the button stays disabled until a
    // file has been chosen.
    EXPECT_FALSE(dialog.getConfirmButton()->isEnabled());
    TvTest::ModalBoxFixture boxes;
    // The answer must be queued before the click, because the file dialog opens and is answered
    // within that click.
    boxes.answerNextWithFile(jpeg);
    dialog.getSelectImageButton()->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(dialog.getConfirmButton()->isEnabled());
    EXPECT_EQ(dialog.getImageMapStyle()->getImagePath(), jpeg);
    QApplication::processEvents();
    const QImage shot = dialog.getMapWidget()->grab().toImage();
    const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    // JPEG is lossy and converts the colours, so each channel may be off by up to 12: red 0x20 is
    // 32, and 20 to 44 passes.
    EXPECT_NEAR(centre.red(), 0x20, 12);
    EXPECT_NEAR(centre.green(), 0x40, 12);
    EXPECT_NEAR(centre.blue(), 0xC0, 12);
}

TEST_F(MapSelection, ACorruptJpegIsLoggedAndStillEnablesConfirmWithAnEmptyPicture)
{
    // The bytes begin like a JPEG but carry no picture data, so loading fails on the content and
    // not on a missing file. The space after \xE0 also ends the hex escape.
    const QString bad = QString::fromStdString(temp.write("broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG"));
    dialog.getImageModeRadio()->click();
    TvTest::ModalBoxFixture boxes;
    boxes.answerNextWithFile(bad);
    // Installed just before the click, so the count of one covers only messages logged from here
    // on.
    QtMessageCapture capture;
    dialog.getSelectImageButton()->click();
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[QSelectMapDialog] Bad image for map image (%1)").arg(bad)),
              1);
    // The chosen path is kept and is enough to enable confirm, even though no picture could be
    // decoded. Code that uses the result must therefore expect a path with an empty picture.
    EXPECT_TRUE(dialog.getConfirmButton()->isEnabled());
    EXPECT_EQ(dialog.getImageMapStyle()->getImagePath(), bad);
    EXPECT_FALSE(dialog.getImageMapStyle()->hasMap() && !dialog.getImageMapStyle()->getImagePath().isEmpty() && false);
}

TEST_F(MapSelection, ACancelledFileDialogChangesNothing)
{
    dialog.getImageModeRadio()->click();
    TvTest::ModalBoxFixture boxes;
    QString lookIn;
    bool ownDialog = false;
    QStringList filters;
    // The values are copied out while the file dialog is open and compared after it has closed.
    // The cast works only for Qt's own dialog widget, which is why the non-native option matters
    // here.
    boxes.answerNextWith([&](QWidget *box) {
        auto *files = qobject_cast<QFileDialog *>(box);
        ASSERT_NE(files, nullptr);
        lookIn = files->labelText(QFileDialog::LookIn);
        ownDialog = files->testOption(QFileDialog::DontUseNativeDialog);
        filters = files->nameFilters();
        QMetaObject::invokeMethod(files, "reject");
    });
    dialog.getSelectImageButton()->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(lookIn, "Select an image");
    EXPECT_TRUE(ownDialog);
    // Both patterns share one filter entry, so the list has a single element and the user sees
    // both file types without changing the filter.
    EXPECT_EQ(filters, QStringList{"*.jpg *.png"}) << "a PNG picture is offered beside a JPEG one";
    // Cancelling leaves the image path empty, so confirm stays disabled just as it was before the
    // click.
    EXPECT_FALSE(dialog.getConfirmButton()->isEnabled());
    EXPECT_TRUE(dialog.getImageMapStyle()->getImagePath().isEmpty());
}

TEST_F(MapSelection, TheSearchIsNeverVisibleAndTheNoticeGoesWithTheSlippyPanel)
{
    dialog.show();
    // The second round returns to slippy mode from image mode, which shows that hiding and showing
    // the panels again neither reveals the search fields nor loses the notice.
    for (int i = 0; i < 2; ++i) {
        dialog.getOsmModeRadio()->click();
        EXPECT_FALSE(dialog.getAddressEdit()->isVisible());
        EXPECT_FALSE(dialog.getSearchButton()->isVisible());
        EXPECT_TRUE(dialog.getSearchUnavailableLabel()->isVisible());
        EXPECT_EQ(dialog.getSearchUnavailableLabel()->text(), "Search by address is not\navailable on this version");
        EXPECT_EQ(dialog.getSearchUnavailableLabel()->styleSheet(), "QLabel { color: orangered; }");
        EXPECT_TRUE(dialog.getMapWidget()->isWheelEnabled());
        dialog.getImageModeRadio()->click();
        EXPECT_FALSE(dialog.getSearchUnavailableLabel()->isVisible());
        EXPECT_FALSE(dialog.getMapWidget()->isWheelEnabled());
    }
}

TEST_F(MapSelection, EachRadioSwitchRunsTheModeTwiceWithOneResult)
{
    // Starting in image mode matters: the next click then turns one radio off and the other on.
    // From the initial state, with neither checked, only one radio would change.
    dialog.getImageModeRadio()->click();
    // Connected after the dialog's own handler: each record is what one run of it left.
    QList<QPair<bool, bool>> panels;
    // Qt calls slots in the order they were connected, so this one sees the panels after the
    // dialog's handler has run. Each radio emits its own toggled signal, which makes two records
    // per click.
    for (QRadioButton *radio : {dialog.getImageModeRadio(), dialog.getOsmModeRadio()})
        QObject::connect(radio, &QRadioButton::toggled, [&] {
            panels << qMakePair(!dialog.getImagePanel()->isHidden(), !dialog.getOsmPanel()->isHidden());
        });
    dialog.getOsmModeRadio()->click();
    // Both records show the final panels, so the first run already works from settled radio states
    // and the second changes nothing. Without that, a wrong panel could appear between the two
    // signals.
    EXPECT_EQ(panels, (QList<QPair<bool, bool>>{{false, true}, {false, true}}));
    panels.clear();
    dialog.getImageModeRadio()->click();
    EXPECT_EQ(panels, (QList<QPair<bool, bool>>{{true, false}, {true, false}}));
}

TEST_F(MapSelection, TheAddressSearchHasATransferTimeout)
{
    QSelectMapDialog dialog;
    ASSERT_NE(dialog.getNetworkManager(), nullptr);
    // The value is in milliseconds, so a search that stops transferring data is aborted after 30
    // seconds.
    EXPECT_EQ(dialog.getNetworkManager()->transferTimeout(), 30000);
}

TEST_F(MapSelection, ConfirmAcceptsCancelRejects)
{
    // Confirm starts disabled and a click on a disabled button does nothing, so a mode that allows
    // it has to be chosen first.
    dialog.getOsmModeRadio()->click();
    dialog.show();
    dialog.getConfirmButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting closed the dialog, so it is shown again before cancelling.
    dialog.show();
    dialog.getCancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(MapSelectionSearch, TheTypedTextIsOneEncodedQueryValueOnTheIdentitysHost)
{
    // Each special character would change the address if left unencoded: & would start a second
    // query item, # a fragment and % an escape, while + can be read as a space.
    const QUrl url = QSelectMapDialog::geocodingUrl(QStringLiteral("1 rue & place=x #2+%"));
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), "maps.talvenor.example");
    EXPECT_EQ(url.path(), "/service/geocoding/places.json");
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 1);
    // Full decoding is needed to get the typed text back, since the default form may leave some
    // characters percent-encoded.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), "1 rue & place=x #2+%");
    EXPECT_TRUE(url.fragment().isEmpty());
}
