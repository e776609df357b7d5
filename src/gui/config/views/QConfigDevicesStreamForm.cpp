// The stream type chooser (stack page 2) and the stream form (stack page 3)
// of the devices page; the stream form's rows depend on the owning device's
// form type and on whether the Video choice is checked when they are built.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"
#include "gui/widgets/QDialogFitting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ConfigDevicesDetail;

namespace
{

// The picture label of the overview tab.
constexpr int OverviewWidth = 480;
// Both dimensions are used in one place, createStreamOverviewTab, as the fixed size of the picture
// label.
constexpr int OverviewHeight = 300;

// A label of a form of read-only values, made on first use and kept across rebuilds.
struct LabelRow {
    // A reference to the member pointer itself, not a copy of it: when labelRows makes a label,
    // the assignment lands in the QConfigDevices field, and the next build finds it there. The
    // field therefore has to outlive the call, which holds for the members that the two callers
    // pass.
    QLabel *&label;
    const char *name;
    QString caption;
};

// The rows of the labels when shown; hidden otherwise, since outside a row they would be drawn over the box's corner.
QFormLayout *labelRows(std::initializer_list<LabelRow> rows, bool shown, QWidget *parent)
{
    // Made without a parent widget, like the layout of each build method below; it takes effect
    // once it is installed on a box with setLayout.
    auto *layout = new QFormLayout();
    for (const LabelRow &row : rows) {
        // Tested per row, so a label that already exists keeps its text and its parent, and the
        // name and parent given here count for the first build alone.
        if (!row.label)
            row.label = named(new QLabel(parent), row.name);
        // Visibility is set in both cases, not just on hiding: a label hidden by the previous
        // build must come back when its row does.
        row.label->setVisible(shown);
        if (shown)
            layout->addRow(row.caption, row.label);
    }
    return layout;
}

} // namespace

// Has to run before createStreamForm, because buildStreamParametersLayout and
// createStreamParametersTab read m_videoStreamRadio without testing it for null.
QWidget *QConfigDevices::createStreamTypeForm()
{
    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_streamTypeFormBox = named(new QGroupBox(form), "streamTypeFormBox");
    formLayout->addWidget(m_streamTypeFormBox);
    auto *boxLayout = new QVBoxLayout(m_streamTypeFormBox);
    m_streamTypeBox = named(new QGroupBox(tr("Stream type"), m_streamTypeFormBox), "streamTypeBox");
    boxLayout->addWidget(m_streamTypeBox);
    boxLayout->addStretch(1);

    auto *typeLayout = new QVBoxLayout(m_streamTypeBox);
    auto *question = new QLabel(tr("Please select the type of stream you want to add:"), m_streamTypeBox);
    question->setWordWrap(true);
    typeLayout->addWidget(question);
    m_videoStreamRadio = named(new QRadioButton(tr("Video"), m_streamTypeBox), "videoStreamRadio");
    // Video is the starting choice, so a stream form built before the user picks anything gets the
    // video rows, and its combos are made as children of their boxes rather than of the page.
    m_videoStreamRadio->setChecked(true);
    m_audioStreamRadio = named(new QRadioButton(tr("Audio"), m_streamTypeBox), "audioStreamRadio");
    m_ioPortStreamRadio = named(new QRadioButton(tr("I/O Port"), m_streamTypeBox), "ioPortStreamRadio");
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QRadioButton *radio : {m_videoStreamRadio, m_audioStreamRadio, m_ioPortStreamRadio}) {
        typeLayout->addWidget(radio);
        group->addButton(radio);
    }
    return form;
}

// Makes new widgets for the whole form, then fills it from top to bottom: the general box, then
// the three tabs. The build methods are run here with FormNone, a first pass that creates the
// widgets so that they can be connected; the rows for a real device type come from calling those
// methods again with its type.
QWidget *QConfigDevices::createStreamForm()
{
    // The build methods create a widget when its member is null and reuse it otherwise. Clearing
    // the members first makes them build new widgets for this form; one left out of this list
    // would still point to a widget of an earlier form. A widget member added to a build method
    // needs its line here too.
    m_streamIdCaptionLabel = nullptr;
    m_streamIdWidget = nullptr;
    m_streamIdLabel = nullptr;
    m_streamNameEdit = nullptr;
    m_channelCombo = nullptr;
    m_frameRateCombo = nullptr;
    m_rotationCombo = nullptr;
    m_resolutionCombo = nullptr;
    m_profileCombo = nullptr;
    m_cropModeCombo = nullptr;
    m_streamProtocolWidget = nullptr;
    m_streamProtocolCombo = nullptr;
    m_streamPortCaptionLabel = nullptr;
    m_streamPortEdit = nullptr;
    m_streamTransportCombo = nullptr;
    m_imageModeCombo = nullptr;
    m_mountLocationCombo = nullptr;
    m_ptzLabel = m_panLabel = m_tiltLabel = m_zoomLabel = m_ptzCapacitiesLabel = nullptr;
    m_locationLabel = m_latitudeLabel = m_longitudeLabel = nullptr;

    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);
    m_streamFormBox = named(new QGroupBox(form), "streamFormBox");
    formLayout->addWidget(m_streamFormBox);
    auto *boxLayout = new QVBoxLayout(m_streamFormBox);

    m_streamGeneralBox = named(new QGroupBox(tr("General"), m_streamFormBox), "streamGeneralBox");
    // During this first call the widgets handed to dismantleLayout are still null, as they were
    // reset above and are made later in the same call.
    m_streamGeneralBox->setLayout(buildStreamGeneralLayout(FormNone, m_streamGeneralBox));
    boxLayout->addWidget(m_streamGeneralBox);
    // Connected here and not in the build method, since the edit outlives each rebuild: connecting
    // there would add one more notification per rebuild for the same keystroke. It must follow the
    // build, which creates the edit.
    connect(m_streamNameEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);

    m_streamTabs = named(new QTabWidget(m_streamFormBox), "streamTabs");
    boxLayout->addWidget(m_streamTabs);

    // The tabs are made without a parent and belong to the tab widget from addTab on. Their order
    // here is their index: 0 for the parameters, 1 for the information, 2 for the overview.
    m_streamTabs->addTab(createStreamParametersTab(), tr("Parameters"));
    m_streamTabs->addTab(createStreamInformationTab(), tr("Informations"));
    m_streamTabs->addTab(createStreamOverviewTab(), tr("Overview"));

    formLayout->addStretch(1);
    return form;
}

// The stream's parameters, its options, the import of a server's streams and the form's red notice.
QWidget *QConfigDevices::createStreamParametersTab()
{
    auto *parametersTab = new QWidget();
    auto *parametersLayout = new QVBoxLayout(parametersTab);
    m_streamParametersBox = named(new QGroupBox(tr("Stream parameters"), parametersTab), "streamParametersBox");
    // Creates the combos and the port edit that the connections below use, so it has to come
    // first. With FormNone and Video checked, the crop mode is the one row shown, as it asks for
    // video but for no particular device type.
    m_streamParametersBox->setLayout(buildStreamParametersLayout(FormNone, m_streamParametersBox));
    parametersLayout->addWidget(m_streamParametersBox);
    // This combo is editable, so it is followed by its text: typing a channel changes no index,
    // while picking an entry changes the text as well. The other combos can only be picked from,
    // and their index is enough.
    connect(m_channelCombo, &QComboBox::editTextChanged, this, &QConfigDevices::notifyFormChanged);
    for (QComboBox *combo :
         {m_frameRateCombo, m_rotationCombo, m_resolutionCombo, m_profileCombo, m_cropModeCombo, m_streamProtocolCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    // The port edit and the transport combo live inside the protocol widget and are kept with it
    // across rebuilds, so one connection each is enough.
    connect(m_streamPortEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_streamTransportCombo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);

    m_streamOptionsBox = named(new QGroupBox(tr("Stream options"), parametersTab), "streamOptionsBox");
    // An empty layout to start with: the two combos below stay out of it, hidden, until
    // buildStreamOptionsLayout gives them rows. They are made here all the same so that they can
    // be connected once.
    m_streamOptionsBox->setLayout(new QFormLayout());
    // Never a window of its own, whatever the choice.
    QWidget *optionsParent = m_videoStreamRadio->isChecked() ? static_cast<QWidget *>(m_streamOptionsBox) : this;
    m_imageModeCombo = named(new QComboBox(optionsParent), "imageModeCombo");
    m_mountLocationCombo = named(new QComboBox(optionsParent), "mountLocationCombo");
    m_imageModeCombo->hide();
    m_mountLocationCombo->hide();
    connect(m_imageModeCombo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_mountLocationCombo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    parametersLayout->addWidget(m_streamOptionsBox);

    m_streamsImportBox = named(new QGroupBox(tr("Streams import"), parametersTab), "streamsImportBox");
    auto *importLayout = new QVBoxLayout(m_streamsImportBox);
    m_importServerStreamsCheck =
        named(new QCheckBox(tr("Import server streams now"), m_streamsImportBox), "importServerStreamsCheck");
    m_createImportMosaicCheck = named(
        new QCheckBox(tr("Create a mosaic with all imported streams"), m_streamsImportBox), "createImportMosaicCheck");
    // Disabled to match the import check above it, which starts unchecked: a mosaic of imported
    // streams makes sense only with an import.
    m_createImportMosaicCheck->setEnabled(false);
    m_createImportMosaicCheck->hide();
    importLayout->addWidget(m_importServerStreamsCheck);
    importLayout->addWidget(m_createImportMosaicCheck);
    // The signal carries the new checked state, which becomes the enabled state of the mosaic
    // choice. It is sent for clicks, not for setChecked, so code that sets the import check itself
    // must also set the enabled state of the mosaic check.
    connect(m_importServerStreamsCheck, &QCheckBox::clicked, m_createImportMosaicCheck, &QCheckBox::setEnabled);
    parametersLayout->addWidget(m_streamsImportBox);

    // Made as a child of the page, then moved under the tab by addWidget, since the layout is
    // already installed there.
    m_streamErrorLabel = named(new QLabel(this), "streamErrorLabel");
    m_streamErrorLabel->setAlignment(Qt::AlignCenter);
    // A long notice takes more lines, never a wider dialog.
    m_streamErrorLabel->setWordWrap(true);
    m_streamErrorLabel->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    m_streamErrorLabel->hide();
    parametersLayout->addWidget(m_streamErrorLabel);
    return parametersTab;
}

// What the stream's device reports of its PTZ and its location.
QWidget *QConfigDevices::createStreamInformationTab()
{
    auto *informationTab = new QWidget();
    auto *informationLayout = new QVBoxLayout(informationTab);
    m_streamPtzBox = named(new QGroupBox(tr("PTZ"), informationTab), "streamPtzBox");
    // Starts empty, as does the location box below. The labels are made now, with the same names
    // that labelRows would give them, so a later build finds them and just places or hides them.
    m_streamPtzBox->setLayout(new QFormLayout());
    m_ptzLabel = named(new QLabel(m_streamPtzBox), "ptzLabel");
    m_panLabel = named(new QLabel(m_streamPtzBox), "panLabel");
    m_tiltLabel = named(new QLabel(m_streamPtzBox), "tiltLabel");
    m_zoomLabel = named(new QLabel(m_streamPtzBox), "zoomLabel");
    m_ptzCapacitiesLabel = named(new QLabel(m_streamPtzBox), "ptzCapacitiesLabel");
    for (QLabel *label : {m_ptzLabel, m_panLabel, m_tiltLabel, m_zoomLabel, m_ptzCapacitiesLabel})
        label->hide();
    informationLayout->addWidget(m_streamPtzBox);
    m_streamLocationBox = named(new QGroupBox(tr("Location"), informationTab), "streamLocationBox");
    m_streamLocationBox->setLayout(new QFormLayout());
    m_locationLabel = named(new QLabel(m_streamLocationBox), "locationLabel");
    m_latitudeLabel = named(new QLabel(m_streamLocationBox), "latitudeLabel");
    m_longitudeLabel = named(new QLabel(m_streamLocationBox), "longitudeLabel");
    // Outside a row they would be drawn over the box's corner.
    for (QLabel *label : {m_locationLabel, m_latitudeLabel, m_longitudeLabel})
        label->hide();
    informationLayout->addWidget(m_streamLocationBox);
    return informationTab;
}

// The stream's overview picture and its buttons.
QWidget *QConfigDevices::createStreamOverviewTab()
{
    auto *overviewTab = new QWidget();
    auto *overviewTabLayout = new QVBoxLayout(overviewTab);
    m_overviewBox = named(new QGroupBox(tr("Overview"), overviewTab), "overviewBox");
    overviewTabLayout->addWidget(m_overviewBox);
    auto *overviewLayout = new QVBoxLayout(m_overviewBox);
    auto *frame = named(new QFrame(m_overviewBox), "overviewFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    overviewLayout->addWidget(frame);
    auto *frameLayout = new QHBoxLayout(frame);
    // The margins equal the frame's line width, so the picture and the buttons do not cover its
    // border: a line width of 1 leaves one pixel on each side.
    const int line = frame->lineWidth();
    frameLayout->setContentsMargins(line, line, line, line);
    frameLayout->setAlignment(Qt::AlignCenter);
    m_overviewImageLabel = named(new QLabel(frame), "overviewImageLabel");
    m_overviewImageLabel->setStyleSheet(QStringLiteral("background:black;"));
    m_overviewImageLabel->setAlignment(Qt::AlignCenter);
    // Holds the size whatever picture is set: a smaller one is centred on the black background,
    // and with none the label is a black area of 480 by 300.
    m_overviewImageLabel->setFixedSize(OverviewWidth, OverviewHeight);
    m_overviewImageLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    frameLayout->addWidget(m_overviewImageLabel);
    // The buttons form a column to the right of the picture, held at the top instead of being
    // spread over its height.
    auto *overviewButtons = new QVBoxLayout();
    overviewButtons->setAlignment(Qt::AlignTop);
    m_deleteOverviewButton = named(new QPushButton(tr("Delete"), frame), "deleteOverviewButton");
    m_deleteOverviewButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_updateReferenceImageButton =
        named(new QPushButton(tr("Update reference image"), frame), "updateReferenceImageButton");
    m_updateReferenceImageButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_overviewErrorLabel =
        named(new QLabel(tr("*Unable to get an overview for this device"), frame), "overviewErrorLabel");
    // The font is copied, changed and set back, because a widget hands out its font read-only.
    // Starting from the label's own font keeps the family and size.
    QFont italic = m_overviewErrorLabel->font();
    italic.setItalic(true);
    m_overviewErrorLabel->setFont(italic);
    // A hidden widget takes no room in a layout, so the column holds just the two buttons until
    // the message is shown.
    m_overviewErrorLabel->hide();
    overviewButtons->addWidget(m_deleteOverviewButton);
    overviewButtons->addWidget(m_updateReferenceImageButton);
    overviewButtons->addWidget(m_overviewErrorLabel);
    frameLayout->addLayout(overviewButtons);
    return overviewTab;
}

// Gives the same two rows, Id and Name, whatever the form type, which is why that parameter has no
// name. The parent matters only to the build that creates the widgets.
QLayout *QConfigDevices::buildStreamGeneralLayout(int /*formType*/, QWidget *parent)
{
    // The widgets named here are the ones reused below. The Id caption is among them because it is
    // a member, while the Name caption is plain text from which addRow makes a new label at each
    // build. The Id label and its copy button need no mention, as they go with m_streamIdWidget.
    dismantleLayout(m_streamGeneralBox, {m_streamIdCaptionLabel, m_streamIdWidget, m_streamNameEdit});
    auto *layout = new QFormLayout();

    if (!m_streamIdCaptionLabel)
        m_streamIdCaptionLabel = named(new QLabel(tr("Id:"), parent), "streamIdCaptionLabel");
    // The Id and its copy button share one widget, so the row can be shown or hidden as a whole.
    // It has no margins of its own, which lines the Id up with the fields of the other rows.
    if (!m_streamIdWidget) {
        m_streamIdWidget = named(new QWidget(parent), "streamIdWidget");
        auto *idLayout = new QHBoxLayout(m_streamIdWidget);
        idLayout->setContentsMargins(0, 0, 0, 0);
        m_streamIdLabel = named(new QLabel(m_streamIdWidget), "streamIdLabel");
        // Lets part of the Id be selected with the mouse, besides the button that copies it.
        m_streamIdLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *copy = named(new QToolButton(m_streamIdWidget), "streamIdCopyButton");
        copy->setIcon(themeIcon("edit-copy"));
        copy->setIconSize(QSize(16, 16));
        idLayout->addWidget(m_streamIdLabel);
        idLayout->addWidget(copy);
        idLayout->addStretch();
        // Made inside the null test, hence once per button: a click calls copyStreamDeviceID once
        // however often the row is rebuilt.
        connect(copy, &QToolButton::clicked, this, &QConfigDevices::copyStreamDeviceID);
    }
    // The Id row keeps the visibility that setIdentifiersVisible gave it.
    layout->addRow(m_streamIdCaptionLabel, m_streamIdWidget);

    if (!m_streamNameEdit)
        m_streamNameEdit = named(new QLineEdit(parent), "streamNameEdit");
    // Shown explicitly at each build, unlike the Id row, whose visibility is left alone.
    m_streamNameEdit->show();
    layout->addRow(tr("Name:"), m_streamNameEdit);
    return layout;
}

// Decides row by row from the form type and the Video choice. With Video, a FormCamera gets all
// seven rows, a FormServer the same without Protocol, and a FormGenericStream just Crop mode and
// Protocol. Without Video, Channel is the one row that can remain, so an audio stream of a
// FormSpeaker shows it alone. Widgets without a row are hidden but kept, with their entries, for
// the next build.
QLayout *QConfigDevices::buildStreamParametersLayout(int formType, QWidget *parent)
{
    dismantleLayout(m_streamParametersBox, {m_channelCombo, m_frameRateCombo, m_rotationCombo, m_resolutionCombo,
                                            m_profileCombo, m_cropModeCombo, m_streamProtocolWidget});
    auto *layout = new QFormLayout();
    const bool video = m_videoStreamRadio->isChecked();
    // Widgets first made for a stream other than video belong to the page,
    // never to no one: a parentless widget shown would be a window.
    QWidget *owner = video ? parent : this;
    // Visibility follows the condition both ways, so that a widget hidden for one device type
    // returns for the next. A hidden widget gets no row, and so leaves no caption behind.
    const auto row = [layout](const QString &caption, QWidget *widget, bool shown) {
        widget->setVisible(shown);
        if (shown)
            layout->addRow(caption, widget);
    };
    // Takes the member by reference, so that a new combo is stored in the field and found again by
    // the next build. The caller makes the combo even when its row is not shown, which lets
    // createStreamParametersTab connect each one without a null test.
    const auto combo = [owner](QComboBox *&member, const char *name) {
        if (!member)
            member = named(new QComboBox(owner), name);
        return member;
    };

    // Created under the box and not under the owner chosen above, because its row does not depend
    // on Video: an audio stream of a camera has it too.
    if (!m_channelCombo) {
        m_channelCombo = named(new QComboBox(parent), "channelCombo");
        m_channelCombo->setEditable(true);
    }
    row(tr("Channel:"), m_channelCombo,
        isOneOf(formType, {FormServer, FormCamera, FormVideoEncoder, FormStreamCapture, FormSpeaker}));
    row(tr("Frame rate:"), combo(m_frameRateCombo, "frameRateCombo"),
        video && isOneOf(formType, {FormServer, FormCamera, FormStreamCapture}));
    row(tr("Rotation:"), combo(m_rotationCombo, "rotationCombo"), video && isOneOf(formType, {FormServer, FormCamera}));
    row(tr("Resolution:"), combo(m_resolutionCombo, "resolutionCombo"),
        video && isOneOf(formType, {FormServer, FormCamera}));
    row(tr("Profile:"), combo(m_profileCombo, "profileCombo"),
        video && isOneOf(formType, {FormServer, FormCamera, FormVideoEncoder}));
    row(tr("Crop mode:"), combo(m_cropModeCombo, "cropModeCombo"), video);

    // One null test stands for the container and the four widgets inside it, which are made
    // together. They must therefore be reset together, as createStreamForm does.
    if (!m_streamProtocolWidget) {
        m_streamProtocolWidget = named(new QWidget(owner), "streamProtocolWidget");
        m_streamProtocolWidget->setContentsMargins(0, 0, 0, 0);
        auto *protocolLayout = new QHBoxLayout(m_streamProtocolWidget);
        protocolLayout->setContentsMargins(0, 0, 0, 0);
        m_streamProtocolCombo = named(new QComboBox(m_streamProtocolWidget), "streamProtocolCombo");
        // Its entries change with the stream shown, the stored one's marker among them.
        m_streamProtocolCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        TvDialogs::fitEntries(*m_streamProtocolCombo);
        m_streamPortCaptionLabel = named(new QLabel(tr("Port:"), m_streamProtocolWidget), "streamPortCaptionLabel");
        m_streamPortEdit = named(new QLineEdit(m_streamProtocolWidget), "streamPortEdit");
        m_streamTransportCombo = named(new QComboBox(m_streamProtocolWidget), "streamTransportCombo");
        // Each entry carries its own number as item data, so that the choice can be read without
        // relying on the text, which is translated for the first entry.
        m_streamTransportCombo->addItem(tr("Default"), 0);
        m_streamTransportCombo->addItem(QStringLiteral("TCP"), 1);
        m_streamTransportCombo->addItem(QStringLiteral("UDP"), 2);
        protocolLayout->addWidget(m_streamProtocolCombo);
        protocolLayout->addWidget(m_streamPortCaptionLabel);
        protocolLayout->addWidget(m_streamPortEdit);
        protocolLayout->addWidget(m_streamTransportCombo);
        protocolLayout->addStretch();
    }
    const bool protocol =
        video && isOneOf(formType, {FormCamera, FormGenericStream, FormVideoEncoder, FormStreamCapture});
    row(tr("Protocol:"), m_streamProtocolWidget, protocol);
    // The inner widgets are touched only when the row is shown, as a hidden container hides them
    // anyway. Each is set both ways: going from a FormGenericStream to a FormCamera has to bring
    // back the protocol, the port and its caption, which the former had hidden.
    if (protocol) {
        // A generic stream is reached by its URL: only its transport is chosen here.
        const bool full = formType != FormGenericStream;
        m_streamProtocolCombo->setVisible(full);
        m_streamPortCaptionLabel->setVisible(full);
        m_streamPortEdit->setVisible(full);
        m_streamTransportCombo->show();
    }
    return layout;
}

// Shows both rows or neither. Since createStreamParametersTab has already made the combos, the
// null tests below normally find them and the parent goes unused.
QLayout *QConfigDevices::buildStreamOptionsLayout(int formType, QWidget *parent)
{
    dismantleLayout(m_streamOptionsBox, {m_imageModeCombo, m_mountLocationCombo});
    auto *layout = new QFormLayout();
    if (!m_imageModeCombo)
        m_imageModeCombo = named(new QComboBox(parent), "imageModeCombo");
    if (!m_mountLocationCombo)
        m_mountLocationCombo = named(new QComboBox(parent), "mountLocationCombo");
    // A range, where the other build methods name their types one by one, so it rests on the
    // numeric order of the form type constants: a constant added between these two bounds would
    // get the rows without any change here.
    const bool shown = m_videoStreamRadio->isChecked() && formType >= FormServer && formType <= FormStreamCapture;
    m_imageModeCombo->setVisible(shown);
    m_mountLocationCombo->setVisible(shown);
    if (shown) {
        layout->addRow(tr("Mode:"), m_imageModeCombo);
        // The second argument tells translators which location is meant. It also gives this text
        // its own translation, apart from the identical caption in buildStreamLocationLayout.
        layout->addRow(tr("Location:", "where a fisheye camera is mounted"), m_mountLocationCombo);
    }
    return layout;
}

// All five rows or none: a FormCamera shows them for a video stream, while the same camera with
// Audio checked gets an empty layout and hidden labels.
QLayout *QConfigDevices::buildStreamPtzLayout(int formType, QWidget *parent)
{
    dismantleLayout(m_streamPtzBox, {m_ptzLabel, m_panLabel, m_tiltLabel, m_zoomLabel, m_ptzCapacitiesLabel});
    const bool shown = m_videoStreamRadio->isChecked() && isOneOf(formType, {FormServer, FormCamera, FormVideoEncoder});
    // The braces bind to the members themselves, and the list lives until the call ends, long
    // enough for labelRows to write new labels back.
    return labelRows({{m_ptzLabel, "ptzLabel", tr("PTZ:")},
                      {m_panLabel, "panLabel", tr("Pan:")},
                      {m_tiltLabel, "tiltLabel", tr("Tilt:")},
                      {m_zoomLabel, "zoomLabel", tr("Zoom:")},
                      {m_ptzCapacitiesLabel, "ptzCapacitiesLabel", tr("Capacities:")}},
                     shown, parent);
}

// Unlike the PTZ rows, these do not look at the Video choice: the location is shown for an audio
// stream too, and for a FormSpeaker. A FormVideoEncoder or a FormStreamCapture gets none.
QLayout *QConfigDevices::buildStreamLocationLayout(int formType, QWidget *parent)
{
    dismantleLayout(m_streamLocationBox, {m_locationLabel, m_latitudeLabel, m_longitudeLabel});
    const bool shown = isOneOf(formType, {FormServer, FormCamera, FormGenericStream, FormSpeaker});
    return labelRows({{m_locationLabel, "locationLabel", tr("Location:")},
                      {m_latitudeLabel, "latitudeLabel", tr("Latitude:")},
                      {m_longitudeLabel, "longitudeLabel", tr("Longitude:")}},
                     shown, parent);
}
