// The stream type chooser and the stream form: rows per form type and stream
// kind, the protocol row, the import check boxes, the copy button and the
// overview tab.

#include "ConfigDevicesTestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace ConfigDevicesTest;

namespace
{

// The tables below use each of these lists whole or not at all. "Location:" is a caption both here
// and among the option rows, but in different boxes.
const QStringList PtzRows = {"PTZ:", "Pan:", "Tilt:", "Zoom:", "Capacities:"};
const QStringList LocationRows = {"Location:", "Latitude:", "Longitude:"};
const QStringList OptionRows = {"Mode:", "Location:"};

// The captions expected in the four boxes of the stream form for one form type, from top to
// bottom. An empty list means that the box's layout has no rows at all, not that its rows are
// hidden.
struct StreamRowsCase {
    int formType;
    QStringList parameters;
    QStringList options;
    QStringList ptz;
    QStringList location;
};

// Video streams.
const StreamRowsCase VideoCases[] = {
    {0, {"Crop mode:"}, {}, {}, {}},
    {1,
     {"Channel:", "Frame rate:", "Rotation:", "Resolution:", "Profile:", "Crop mode:"},
     OptionRows,
     PtzRows,
     LocationRows},
    {2,
     {"Channel:", "Frame rate:", "Rotation:", "Resolution:", "Profile:", "Crop mode:", "Protocol:"},
     OptionRows,
     PtzRows,
     LocationRows},
    {3, {"Crop mode:", "Protocol:"}, OptionRows, {}, LocationRows},
    {4, {"Channel:", "Profile:", "Crop mode:", "Protocol:"}, OptionRows, PtzRows, {}},
    {5, {"Channel:", "Frame rate:", "Crop mode:", "Protocol:"}, OptionRows, {}, {}},
    {6, {"Channel:", "Crop mode:"}, {}, {}, LocationRows},
    {7, {"Crop mode:"}, {}, {}, {}},
    {8, {"Crop mode:"}, {}, {}, {}},
    {9, {"Crop mode:"}, {}, {}, {}},
};

// Audio and IO-port streams.
const StreamRowsCase OtherCases[] = {
    {0, {}, {}, {}, {}},
    {1, {"Channel:"}, {}, {}, LocationRows},
    {2, {"Channel:"}, {}, {}, LocationRows},
    {3, {}, {}, {}, LocationRows},
    {4, {"Channel:"}, {}, {}, {}},
    {5, {"Channel:"}, {}, {}, {}},
    {6, {"Channel:"}, {}, {}, LocationRows},
    {7, {}, {}, {}, {}},
    {8, {}, {}, {}, {}},
    {9, {}, {}, {}, {}},
};

// Adds to PageTest one check of the whole stream form, used for the fresh page and after each
// rebuild.
class ConfigDevicesStreamForm : public PageTest
{
protected:
    // Checks the form from two sides: every expected row is there and visible, and every known row
    // widget without a row is hidden. The caller must have built the form for c.formType and set
    // the stream kind that the table of c belongs to.
    void expectRows(const StreamRowsCase &c)
    {
        for (const auto &[container, expected] :
             {std::pair{"streamParametersBox", c.parameters}, std::pair{"streamOptionsBox", c.options},
              std::pair{"streamPtzBox", c.ptz}, std::pair{"streamLocationBox", c.location}}) {
            SCOPED_TRACE(container);
            // Read from the layout on each call, because a rebuild changes which rows exist.
            const auto rows = rowsOf(container);
            // An empty expectation passes only when the layout reports no rows, since formRows()
            // adds an entry even for a row without caption or field.
            EXPECT_EQ(captionsOf(rows), expected);
            EXPECT_TRUE(allVisible(rows));
            // Prints the texts of the labels left behind, which tells which row was taken out
            // without its caption.
            EXPECT_TRUE(strayLabels(child(container)).isEmpty())
                << strayLabels(child(container)).join(',').toStdString();
        }
        // The general box keeps its two rows for every form type and stream kind.
        EXPECT_EQ(captions("streamGeneralBox"), (QStringList{"Id:", "Name:"}));
        // What has no row is hidden.
        const QStringList present = fieldsOf(rowsOf("streamParametersBox")) + fieldsOf(rowsOf("streamOptionsBox")) +
                                    fieldsOf(rowsOf("streamPtzBox")) + fieldsOf(rowsOf("streamLocationBox"));
        // The row widgets that may come and go. They must still exist when they have no row, since
        // child() fails on a missing name; a new optional row needs its field's name added here.
        for (const char *name :
             {"channelCombo", "frameRateCombo", "rotationCombo", "resolutionCombo", "profileCombo", "cropModeCombo",
              "streamProtocolWidget", "imageModeCombo", "mountLocationCombo", "ptzLabel", "panLabel", "tiltLabel",
              "zoomLabel", "ptzCapacitiesLabel", "locationLabel", "latitudeLabel", "longitudeLabel"}) {
            // A widget taken out of its layout but left visible would stay drawn at its old place.
            // For an audio stream of form type 0 no box has a row, so all seventeen names must be
            // hidden.
            if (!present.contains(QLatin1String(name)))
                EXPECT_TRUE(child(name)->isHidden()) << name;
        }
    }
};

TEST_F(ConfigDevicesStreamForm, AfterConstructionOnlyCropModeIsShown)
{
    EXPECT_TRUE(page->isVideoStreamChecked());
    // No showForm() has run yet: the constructor alone must give the same form as form type 0.
    expectRows(VideoCases[0]);
    EXPECT_EQ(fieldsOf(rowsOf("streamGeneralBox")), (QStringList{"streamIdWidget", "streamNameEdit"}));
}

TEST_F(ConfigDevicesStreamForm, RowsOfVideoStreamsFollowTheFormType)
{
    // The second round starts with form type 0 straight after 9 and builds each type again from
    // widgets that have already been in and out of rows. It catches rows that are doubled, lost or
    // left hidden after their first use.
    for (int round = 0; round < 2; ++round) {
        for (const StreamRowsCase &c : VideoCases) {
            SCOPED_TRACE(c.formType);
            rebuild(c.formType, QConfigDevices::PageStream);
            expectRows(c);
        }
    }
}

TEST_F(ConfigDevicesStreamForm, RowsOfAudioAndIoPortStreamsFollowTheFormType)
{
    // Both kinds share one table, so a difference between audio and I/O port streams fails here.
    for (const char *kind : {"audio", "io"}) {
        SCOPED_TRACE(kind);
        for (const StreamRowsCase &c : OtherCases) {
            SCOPED_TRACE(c.formType);
            // Built as a camera's video stream first, so that every row has to go.
            page->setVideoStreamChecked(true);
            // Form type 2 has the most rows as a video stream: seven parameters, two options, five
            // for PTZ and three for the location.
            rebuild(2, QConfigDevices::PageStream);
            // kind is a char pointer, so comparing it with a literal directly would compare
            // addresses; std::string compares the text.
            if (kind == std::string("audio"))
                page->setAudioStreamChecked(true);
            else
                page->setIoPortStreamChecked(true);
            // Stops the test if the page stayed on video, since OtherCases would then be the wrong
            // table for every check that follows.
            ASSERT_FALSE(page->isVideoStreamChecked());
            // Builds the form again with the new stream kind in force; expectRows() looks at the
            // result of this call.
            rebuild(c.formType, QConfigDevices::PageStream);
            expectRows(c);
        }
    }
}

TEST_F(ConfigDevicesStreamForm, ProtocolRowPartsByFormType)
{
    // full means that protocol, port caption and port are shown beside the transport. The order
    // matters: going from 2 to 3 must hide the three parts, and going from 3 to 4 must bring them
    // back.
    const struct {
        int formType;
        bool full;
    } cases[] = {{2, true}, {3, false}, {4, true}, {5, true}, {2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formType);
        rebuild(c.formType, QConfigDevices::PageStream);
        EXPECT_EQ(!child("streamProtocolCombo")->isHidden(), c.full);
        EXPECT_EQ(!child("streamPortCaptionLabel")->isHidden(), c.full);
        EXPECT_EQ(!child("streamPortEdit")->isHidden(), c.full);
        // The transport choice stays in both variants. For form type 3 it is all that the row
        // shows.
        EXPECT_FALSE(child("streamTransportCombo")->isHidden());
    }
    QWidget *row = child("streamProtocolWidget");
    auto *layout = row->layout();
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    const QStringList order = {"streamProtocolCombo", "streamPortCaptionLabel", "streamPortEdit",
                               "streamTransportCombo"};
    // Hidden widgets keep their place in a layout, so the indexes hold whichever parts are shown.
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(layout->itemAt(i)->widget()->objectName(), order[i]);
    EXPECT_EQ(child<QLabel>("streamPortCaptionLabel")->text(), QStringLiteral("Port:"));
    auto *transport = page->streamTransportCombo();
    ASSERT_EQ(transport->count(), 3);
    const QStringList texts = {"Default", "TCP", "UDP"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(transport->itemText(i), texts[i]);
        // The data of each entry equals its index, 0 for Default, 1 for TCP and 2 for UDP.
        // Inserting or reordering an entry therefore needs its data looked at too.
        EXPECT_EQ(transport->itemData(i), QVariant(i));
    }
}

TEST_F(ConfigDevicesStreamForm, ChannelTypingAndTransportChoiceMarkTheFormModified)
{
    rebuild(2, QConfigDevices::PageStream);
    // Clears the mark before each edit. Without this, a check could pass on the mark left by the
    // step before it.
    page->setFormModified(false);
    // The channel combo is editable, so the keys go to its line edit; the typed text needs no
    // matching entry.
    QTest::keyClicks(page->channelCombo()->lineEdit(), QStringLiteral("3"));
    EXPECT_TRUE(modified());
    page->setFormModified(false);
    // Must differ from the current entry, because setting the index a combo already has emits no
    // change.
    page->streamTransportCombo()->setCurrentIndex(2);
    EXPECT_TRUE(modified());

    const std::vector<std::pair<const char *, QComboBox *>> combos = {
        {"frame rate", page->frameRateCombo()},  {"rotation", page->rotationCombo()},
        {"resolution", page->resolutionCombo()}, {"profile", page->profileCombo()},
        {"crop mode", page->cropModeCombo()},    {"protocol", page->streamProtocolCombo()},
        {"image mode", page->imageModeCombo()},  {"mounting", page->mountLocationCombo()}};
    for (const auto &[what, combo] : combos) {
        SCOPED_TRACE(what);
        // Two entries are needed so that there is an index to change to. Filling an empty combo
        // moves its index from -1 to 0, which can itself mark the form, so the mark is cleared
        // only afterwards.
        fillCombo(combo, {{"a", 1}, {"b", 2}});
        page->setFormModified(false);
        // The step from 0 to 1 is the single change measured here.
        combo->setCurrentIndex(1);
        EXPECT_TRUE(modified());
    }
    for (const char *edit : {"streamNameEdit", "streamPortEdit"}) {
        page->setFormModified(false);
        // A digit suits both edits, the free text of the name and the number of the port.
        QTest::keyClicks(child<QLineEdit>(edit), QStringLiteral("5"));
        EXPECT_TRUE(modified()) << edit;
    }
}

TEST_F(ConfigDevicesStreamForm, ImportCheckDrivesTheMosaicCheck)
{
    auto *import = child<QCheckBox>("importServerStreamsCheck");
    auto *mosaic = child<QCheckBox>("createImportMosaicCheck");
    EXPECT_EQ(import->text(), QStringLiteral("Import server streams now"));
    EXPECT_EQ(mosaic->text(), QStringLiteral("Create a mosaic with all imported streams"));
    EXPECT_FALSE(import->isChecked());
    // The mosaic check is enabled only while the import check is on, and it starts disabled
    // because that one starts unchecked.
    EXPECT_FALSE(mosaic->isEnabled());
    // Being enabled and being shown are separate here: the clicks below change the first and leave
    // the second alone.
    EXPECT_TRUE(mosaic->isHidden());
    import->click();
    EXPECT_TRUE(import->isChecked());
    EXPECT_TRUE(mosaic->isEnabled());
    import->click();
    EXPECT_FALSE(mosaic->isEnabled());
    // Nothing the page does shows it.
    for (int formType = 0; formType <= 9; ++formType) {
        // All four combinations of the first two flags occur: 1 passes false and false, 2 true and
        // false, 3 false and true, 6 true and true.
        page->showForm(QConfigDevices::PageStream, formType % 2 == 0, formType % 3 == 0, formType, true);
        EXPECT_TRUE(mosaic->isHidden());
    }
}

TEST_F(ConfigDevicesStreamForm, CopyButtonPutsTheStreamIdOnTheClipboard)
{
    page->setStreamId(QStringLiteral("stream-42"));
    auto *copy = child<QToolButton>("streamIdCopyButton");
    EXPECT_EQ(copy->parentWidget(), child("streamIdWidget"));
    EXPECT_EQ(copy->iconSize(), QSize(16, 16));
    // Puts a known other text there first, so the check after the click cannot pass on something
    // already on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("stream-42"));
    // The row widget survives rebuilds with its connection.
    rebuild(3, QConfigDevices::PageStream);
    // Two rebuilds, to form type 3 and back to 0, before the button is used again with a new
    // identifier.
    rebuild(0, QConfigDevices::PageStream);
    page->setStreamId(QStringLiteral("stream-43"));
    // Looked up again by name instead of through copy, which would dangle if a rebuild had
    // replaced the button.
    child<QToolButton>("streamIdCopyButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("stream-43"));
}

TEST_F(ConfigDevicesStreamForm, ChooserAndTabsAsLaidOut)
{
    EXPECT_EQ(child<QGroupBox>("streamTypeBox")->title(), QStringLiteral("Stream type"));
    const std::pair<const char *, const char *> radios[] = {
        {"videoStreamRadio", "Video"}, {"audioStreamRadio", "Audio"}, {"ioPortStreamRadio", "I/O Port"}};
    for (const auto &[name, text] : radios)
        EXPECT_EQ(child<QRadioButton>(name)->text(), QString::fromLatin1(text));
    page->setAudioStreamChecked(true);
    // Video is checked on a fresh page, so checking audio must have unchecked it.
    EXPECT_FALSE(page->isVideoStreamChecked()) << "the three choices exclude each other";

    auto *tabs = page->streamTabs();
    // Stops here on a wrong count, before the tabs are read by index.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Parameters"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Informations"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Overview"));
    EXPECT_EQ(child<QGroupBox>("streamParametersBox")->title(), QStringLiteral("Stream parameters"));
    EXPECT_EQ(child<QGroupBox>("streamOptionsBox")->title(), QStringLiteral("Stream options"));
    EXPECT_EQ(child<QGroupBox>("streamsImportBox")->title(), QStringLiteral("Streams import"));
    EXPECT_EQ(child<QGroupBox>("streamPtzBox")->title(), QStringLiteral("PTZ"));
    EXPECT_EQ(child<QGroupBox>("streamLocationBox")->title(), QStringLiteral("Location"));
    EXPECT_TRUE(page->channelCombo()->isEditable());
    // An exact comparison: selecting with the mouse is allowed, and no other interaction such as
    // keyboard selection or links.
    EXPECT_EQ(child<QLabel>("streamIdLabel")->textInteractionFlags(), Qt::TextSelectableByMouse);

    auto *error = child<QLabel>("streamErrorLabel");
    // The label carries its style from the start but stays hidden on a fresh page.
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(error->alignment(), Qt::AlignCenter);
    EXPECT_EQ(error->styleSheet(), QStringLiteral("QLabel { color : red; }"));
}

TEST_F(ConfigDevicesStreamForm, OverviewTabAsLaidOut)
{
    EXPECT_EQ(child<QGroupBox>("overviewBox")->title(), QStringLiteral("Overview"));
    auto *frame = child<QFrame>("overviewFrame");
    EXPECT_EQ(frame->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(frame->frameShadow(), QFrame::Plain);
    // Read from the frame, since the width can depend on the style. Margins of the same width keep
    // the content off the frame's border.
    const int line = frame->lineWidth();
    EXPECT_EQ(frame->layout()->contentsMargins(), QMargins(line, line, line, line));
    auto *picture = child<QLabel>("overviewImageLabel");
    EXPECT_EQ(picture->size(), QSize(480, 300));
    // Equal minimum and maximum sizes pin the label to 480 x 300, so neither the layout nor a
    // picture of another size can stretch or shrink it.
    EXPECT_EQ(picture->minimumSize(), QSize(480, 300));
    EXPECT_EQ(picture->maximumSize(), QSize(480, 300));
    EXPECT_EQ(picture->styleSheet(), QStringLiteral("background:black;"));
    EXPECT_EQ(picture->alignment(), Qt::AlignCenter);
    EXPECT_EQ(page->deleteOverviewButton()->text(), QStringLiteral("Delete"));
    EXPECT_EQ(page->updateReferenceImageButton()->text(), QStringLiteral("Update reference image"));
    EXPECT_EQ(page->deleteOverviewButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    auto *error = page->overviewErrorLabel();
    EXPECT_EQ(error->text(), QStringLiteral("*Unable to get an overview for this device"));
    EXPECT_TRUE(error->font().italic());
    // The text is already in place while the label is hidden, so showing it is all that is needed
    // to report the error.
    EXPECT_TRUE(error->isHidden());
}

} // namespace
