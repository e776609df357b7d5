// The update-device dialog: choices, progress range, the controller's way of
// driving it (its own connection to disableEvents), the picture and the end.

#include "gui/config/views/QUpdateDeviceDialog.h"

#include "ConfigGeneralTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ConfigGeneralTest;

namespace
{

// Drives the update-device dialog without showing it and compares what its own getters say with
// what its widgets hold. Each test builds a dialog, then this struct, which finds the widgets once
// by group title, row label and button text; a changed caption therefore fails here, before the
// behaviour is tested. The pointers are borrowed from the dialog, so the struct must not outlive
// it. Tests that need the lock after Update first connect the button as the controller does, and
// that connection must exist before the click.
struct UpdateDialogParts {
    explicit UpdateDialogParts(QUpdateDeviceDialog &dialog)
    {
        QGroupBox *options = groupBox(&dialog, QStringLiteral("Update options"));
        QGroupBox *progress = groupBox(&dialog, QStringLiteral("Progress"));
        QGroupBox *image = groupBox(&dialog, QStringLiteral("Image"));
        EXPECT_TRUE(options && progress && image);
        deviceInfos = rowField<QCheckBox>(options, QStringLiteral("Update device informations"));
        imagesReferences = rowField<QCheckBox>(options, QStringLiteral("Update images references"));
        progressBar = rowField<QProgressBar>(progress, QStringLiteral("Main : "));
        operation = rowField<QLabel>(progress, QStringLiteral("Operation : "));
        picture = image->findChild<QLabel *>();
        update = pushButton(&dialog, QStringLiteral("Update"));
        cancel = pushButton(&dialog, QStringLiteral("Cancel"));
        close = pushButton(&dialog, QStringLiteral("Close"));
        EXPECT_TRUE(deviceInfos && imagesReferences && progressBar && operation && picture && update && cancel &&
                    close);
    }

    QCheckBox *deviceInfos = nullptr;
    QCheckBox *imagesReferences = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *operation = nullptr;
    QLabel *picture = nullptr;
    QPushButton *update = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *close = nullptr;
};

// As the device configuration controller wires the dialog.
void connectAsTheController(QUpdateDeviceDialog &dialog)
{
    // Slots run in the order they were connected, so a routine connected to the same button after
    // this call runs once disableEvents has returned.
    QObject::connect(dialog.updateButton(), &QPushButton::clicked, &dialog, &QUpdateDeviceDialog::disableEvents);
}

TEST(UpdateDeviceDialog, OpensWithDeviceInformationsChosenAndNothingShown)
{
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update devices"));
    EXPECT_TRUE(dialog.isUpdateDeviceInfosChecked());
    EXPECT_FALSE(dialog.isUpdateImagesReferencesChecked());
    // The wording stands in the row labels, through which the boxes were found, so the boxes
    // themselves carry no text.
    EXPECT_TRUE(parts.deviceInfos->text().isEmpty());
    EXPECT_TRUE(parts.imagesReferences->text().isEmpty());
    EXPECT_EQ(dialog.updateButton(), parts.update);
    EXPECT_TRUE(parts.update->isEnabled());
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for both
    // buttons here, because the dialog is never shown.
    EXPECT_FALSE(parts.cancel->isHidden());
    EXPECT_TRUE(parts.close->isHidden());
    EXPECT_EQ(dialog.progressValue(), 0);
    EXPECT_TRUE(parts.operation->text().isEmpty());
    EXPECT_TRUE(parts.operation->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(parts.picture->pixmap().isNull());
    // Equal minimum and maximum pin the label to 320 by 200, the size setImage() scales pictures
    // to, so the layout can't resize it.
    EXPECT_EQ(parts.picture->minimumSize(), QSize(320, 200));
    EXPECT_EQ(parts.picture->maximumSize(), QSize(320, 200));
}

TEST(UpdateDeviceDialog, UpdateIsEnabledWhileAtLeastOneStepIsChosen)
{
    struct Case {
        bool deviceInfos;
        bool images;
        bool updateEnabled;
    };
    // The rows run on one dialog, each starting from the state the last one left. The dialog opens
    // as {true, false}, so the first row clicks only the first box. Going from {true, false} to
    // {false, true} clicks both and passes through a moment with nothing chosen, after which
    // Update must come back on. The repeated rows reach the same state from another one.
    const Case cases[] = {{false, false, false}, {true, false, true},   {false, true, true},
                          {true, true, true},    {false, false, false}, {false, true, true}};
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    for (const Case &c : cases) {
        // The user's clicks, one box at a time.
        if (parts.deviceInfos->isChecked() != c.deviceInfos)
            parts.deviceInfos->click();
        if (parts.imagesReferences->isChecked() != c.images)
            parts.imagesReferences->click();
        EXPECT_EQ(dialog.isUpdateDeviceInfosChecked(), c.deviceInfos);
        EXPECT_EQ(dialog.isUpdateImagesReferencesChecked(), c.images);
        EXPECT_EQ(parts.update->isEnabled(), c.updateEnabled) << c.deviceInfos << " " << c.images;
    }
}

TEST(UpdateDeviceDialog, UpdateSetsTheRangeOfTheChosenStepsThenLocksTheChoices)
{
    struct Case {
        bool deviceInfos;
        bool images;
        int maximum;
    };
    // The maximum is the sum of the chosen steps: 25 for the device informations and 75 for the
    // images, so both give 100.
    for (const Case &c : {Case{true, true, 100}, Case{true, false, 25}, Case{false, true, 75}}) {
        QUpdateDeviceDialog dialog;
        connectAsTheController(dialog);
        UpdateDialogParts parts(dialog);
        // The choices must be in place before the click: they decide the maximum, and click() does
        // nothing on a disabled button, as Update would be with no step chosen.
        parts.deviceInfos->setChecked(c.deviceInfos);
        parts.imagesReferences->setChecked(c.images);
        // The controller's routine runs after the range is set.
        int maximumSeenByRoutine = -1;
        // Connected last, so it runs last on the click. It starts at -1, which no range gives, so
        // a routine that never ran can't pass for one that saw the right maximum.
        QObject::connect(dialog.updateButton(), &QPushButton::clicked, &dialog,
                         [&] { maximumSeenByRoutine = parts.progressBar->maximum(); });
        parts.update->click();
        EXPECT_EQ(parts.progressBar->minimum(), 0);
        EXPECT_EQ(parts.progressBar->maximum(), c.maximum);
        EXPECT_EQ(maximumSeenByRoutine, c.maximum);
        EXPECT_FALSE(parts.update->isEnabled());
        EXPECT_FALSE(parts.deviceInfos->isEnabled());
        EXPECT_FALSE(parts.imagesReferences->isEnabled());

        // Clicks on the locked boxes change nothing, and Update stays off.
        parts.deviceInfos->click();
        parts.imagesReferences->click();
        EXPECT_EQ(dialog.isUpdateDeviceInfosChecked(), c.deviceInfos);
        EXPECT_EQ(dialog.isUpdateImagesReferencesChecked(), c.images);
        EXPECT_FALSE(parts.update->isEnabled());
        EXPECT_FALSE(parts.deviceInfos->isEnabled());
        EXPECT_FALSE(parts.imagesReferences->isEnabled());
    }
}

// With nothing chosen Update is disabled and a click would do nothing, so setRange() is called
// directly. Qt draws a bar with the range 0 to 0 as a busy indicator, without a percentage.
TEST(UpdateDeviceDialog, NoChosenStepGivesAnEmptyRange)
{
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    parts.deviceInfos->setChecked(false);
    dialog.setRange();
    EXPECT_EQ(parts.progressBar->minimum(), 0);
    EXPECT_EQ(parts.progressBar->maximum(), 0);
}

TEST(UpdateDeviceDialog, ProgressAndOperationTextFollowTheController)
{
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    parts.update->click();
    // QProgressBar ignores a value outside its range, so the number has to fit: 20 lies within the
    // 0 to 25 of the default choice.
    dialog.setProgressValue(20);
    EXPECT_EQ(dialog.progressValue(), 20);
    EXPECT_EQ(parts.progressBar->value(), 20);
    dialog.setOperationText(QStringLiteral("Reading camera 3"));
    EXPECT_EQ(parts.operation->text(), QStringLiteral("Reading camera 3"));
    dialog.setOperationText(QString());
    EXPECT_TRUE(parts.operation->text().isEmpty());
}

TEST(UpdateDeviceDialog, FinishedSwapsCancelForCloseWhichAccepts)
{
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    // The spy is set up before the first setFinished(), so the zero count further down also proves
    // that swapping the buttons doesn't end the dialog.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.setFinished(true);
    EXPECT_TRUE(parts.cancel->isHidden());
    EXPECT_FALSE(parts.close->isHidden());
    dialog.setFinished(false);
    EXPECT_FALSE(parts.cancel->isHidden());
    EXPECT_TRUE(parts.close->isHidden());
    dialog.setFinished(true);
    EXPECT_EQ(finished.count(), 0);
    parts.close->click();
    ASSERT_EQ(finished.count(), 1);
    // A new dialog's result is already Rejected, so Accepted can only come from the click on
    // Close.
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST(UpdateDeviceDialog, CancelRejectsBeforeAndDuringTheUpdate)
{
    // The second round cancels after disableEvents has locked Update and both boxes; Cancel must
    // stay usable then, as it is the way out of a running update.
    for (const bool started : {false, true}) {
        QUpdateDeviceDialog dialog;
        connectAsTheController(dialog);
        UpdateDialogParts parts(dialog);
        QSignalSpy finished(&dialog, &QDialog::finished);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        if (started)
            parts.update->click();
        parts.cancel->click();
        ASSERT_EQ(finished.count(), 1) << started;
        EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        EXPECT_EQ(rejected.count(), 1);
    }
}

TEST(UpdateDeviceDialog, AnyPictureIsShownStretchedSmoothlyAndTheCallerKeepsTheCopy)
{
    TvTest::TempDir dir;
    // The sizes shrink, enlarge, distort a tall picture, leave one as it is, and stretch a single
    // row: 333 by 1 loses 13 columns while its height grows to 200.
    const QSize sizes[] = {{1280, 720}, {64, 48}, {100, 400}, {320, 200}, {333, 1}};
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    for (const QSize &size : sizes) {
        QPixmap picture(makePicture(dir, size));
        ASSERT_EQ(picture.size(), size);
        // The expected image is computed first, because setImage() takes the caller's pixmap by
        // reference and replaces its content with the scaled one.
        const QImage smooth = picture.scaled(320, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
        dialog.setImage(picture);
        EXPECT_EQ(picture.size(), QSize(320, 200)) << size.width() << "x" << size.height();
        EXPECT_EQ(picture.toImage(), smooth) << size.width() << "x" << size.height();
        EXPECT_EQ(parts.picture->pixmap().size(), QSize(320, 200));
        EXPECT_EQ(parts.picture->pixmap().toImage(), smooth);
    }

    // Smooth, not nearest-pixel: the two differ on a large test pattern.
    QPixmap large(makePicture(dir, {1280, 720}));
    const QImage fast = large.scaled(320, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
    dialog.setImage(large);
    // Images of different formats can compare unequal whatever they show; converting to the format
    // of the fast one first makes the difference one of pixels.
    EXPECT_NE(large.toImage().convertToFormat(fast.format()), fast);
}

TEST(UpdateDeviceDialog, AMissingPictureClearsTheImage)
{
    TvTest::TempDir dir;
    QUpdateDeviceDialog dialog;
    UpdateDialogParts parts(dialog);
    QPixmap picture(makePicture(dir, {640, 480}));
    // A real picture goes in first, so that the null pixmap has something to clear; a new dialog's
    // label is empty anyway.
    dialog.setImage(picture);
    ASSERT_FALSE(parts.picture->pixmap().isNull());
    QPixmap none;
    dialog.setImage(none);
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(parts.picture->pixmap().isNull());
}

} // namespace
