// The Display tab of the general page: stream control, the information written
// over each stream, and the rendering settings.
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigGeneralFields.h"

#include "gui/widgets/QFlowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
namespace GeneralDisplayTab
{

constexpr int kTinyModeComboHeight = 27;
constexpr int kTinyModeCountMaximumWidth = 50;

// Tiny-mode grid modes (item data).
constexpr int kTinyModeStandard = 0;
// The grid modes double as combo box positions, because setMiniGridViewMode() passes the mode
// straight to setCurrentIndex(). Keep the values contiguous from 0 and add the items in the same
// order.
constexpr int kTinyModeFixedColumns = 1;
constexpr int kTinyModeFixedRows = 2;
constexpr int kTinyModeDynamic = 3;

// Bits of the stream information mask.
constexpr int kInfoStreamName = 1;
// Each value is a separate power of two, so the choices can be added up in one integer: stream
// name, date and resolution together give 1 + 2 + 4 = 7. A new bit needs an entry in both
// streamInformationFlags() and setStreamInformationFlags().
constexpr int kInfoDate = 2;
constexpr int kInfoResolution = 4;
constexpr int kInfoFrameRate = 8;
constexpr int kInfoVideoBitrate = 16;
constexpr int kInfoDeviceName = 32;
constexpr int kInfoVideoCodec = 64;
constexpr int kInfoMicroseconds = 128;
constexpr int kInfoAudioCodec = 256;
constexpr int kInfoAudioBitrate = 512;
constexpr int kInfoHardwareAcceleration = 1024;

// Hardware acceleration modes (item data); 2 is not offered.
constexpr int kHwAccelNone = 0;
// Also the value hardwareAccelerationMode() reports when the list has no selection.
constexpr int kHwAccelAuto = 1;
constexpr int kHwAccelDirectDraw = 3;
constexpr int kHwAccelDirect2D = 4;
constexpr int kHwAccelDirect3D11 = 5;

constexpr int kFisheyeQt = 0;
constexpr int kFisheyeQtOpenGL = 1;

// The group owns the box and the row only positions it. The caller keeps the returned pointer and
// makes the connection itself.
QCheckBox *addInformationBox(QGroupBox *group, QFlowLayout *row, const QString &text)
{
    auto *box = new QCheckBox(text, group);
    row->addWidget(box);
    return box;
}

} // namespace GeneralDisplayTab
} // namespace

// Has to run before the display setters and getters, which use the widget pointers unchecked.
// Signals are connected after the widgets they concern are filled, so building the page does not
// itself trigger the slots.
void QConfigGeneral::createDisplayTab()
{
    namespace Tab = GeneralDisplayTab;

    m_displayPage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_displayPage, tr("Display"));
    auto *pageLayout = new QVBoxLayout(m_displayPage);

    auto *controlGroup = new QGroupBox(tr("Stream control:"), m_displayPage);
    auto *controlForm = new QFormLayout(controlGroup);
    m_multiViewBox = new QCheckBox(controlGroup);
    controlForm->addRow(tr("Include main window in multi-view:"), m_multiViewBox);
    m_joystickInversionBox = new QCheckBox(controlGroup);
    controlForm->addRow(tr("Invert joystick Axis:"), m_joystickInversionBox);

    m_tinyModeCombo = new QComboBox(controlGroup);
    m_tinyModeCombo->setFixedHeight(Tab::kTinyModeComboHeight);
    m_tinyModeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_tinyModeCombo->addItem(tr("Standard"), Tab::kTinyModeStandard);
    m_tinyModeCombo->addItem(tr("Fixed columns"), Tab::kTinyModeFixedColumns);
    m_tinyModeCombo->addItem(tr("Fixed rows"), Tab::kTinyModeFixedRows);
    m_tinyModeCombo->addItem(tr("Dynamic"), Tab::kTinyModeDynamic);
    m_tinyModeCountEdit = new QLineEdit(controlGroup);
    m_tinyModeCountEdit->setMaximumWidth(Tab::kTinyModeCountMaximumWidth);
    // Hidden at first because adding the first item selects Standard, a mode without a count.
    // miniStreamGridViewModeChanged() shows the field when a fixed mode is selected.
    m_tinyModeCountEdit->setVisible(false);
    auto *tinyModeRow = new QHBoxLayout();
    tinyModeRow->addWidget(m_tinyModeCombo);
    tinyModeRow->addWidget(m_tinyModeCountEdit);
    tinyModeRow->addStretch(1);
    controlForm->addRow(tr("Tiny mode:"), tinyModeRow);

    m_overviewBox = new QCheckBox(controlGroup);
    controlForm->addRow(tr("Don't regenerate overview:"), m_overviewBox);
    m_adaptiveStreamsBox = new QCheckBox(controlGroup);
    m_adaptiveStreamsBox->setToolTip(
        tr("Small cells play the camera's lower-resolution stream; a maximised or zoomed cell plays the stream "
           "configured for the camera. A snapshot of a small cell has the size of the stream it plays."));
    controlForm->addRow(tr("Adapt camera streams to the cell size:"), m_adaptiveStreamsBox);
    pageLayout->addWidget(controlGroup);

    // stateChanged also fires when setChecked() changes the state, so the setters for these boxes
    // run notifyFormChanged() too, unlike those for the stream information boxes.
    connect(m_multiViewBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_joystickInversionBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    // This list has its own slot because the count field must follow the mode. Connecting it
    // before the items were added would run the slot on the first addItem(), when
    // m_tinyModeCountEdit had not been created yet.
    connect(m_tinyModeCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::miniStreamGridViewModeChanged);
    connect(m_tinyModeCountEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_overviewBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_adaptiveStreamsBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);

    // The call has to come after m_displayPage is created, since the group takes that page as its
    // parent; its place here puts the group between the other two.
    pageLayout->addWidget(createStreamInformationGroup());

    auto *advancedGroup = new QGroupBox(tr("Advanced"), m_displayPage);
    auto *advancedForm = new QFormLayout(advancedGroup);
    // The stored modes keep their values; each is labelled by the output it
    // gives here: "Direct Draw" is the native X11 output, and the two Windows
    // modes without an output of their own draw on the Qt canvas.
    m_hardwareAccelerationCombo = new QComboBox(advancedGroup);
    // Value and position differ in this list because 2 is left out: mode 3 is at index 2 and mode
    // 5 at index 4. Select by item data here, not by index.
    m_hardwareAccelerationCombo->addItem(tr("None (Qt canvas)"), Tab::kHwAccelNone);
    m_hardwareAccelerationCombo->addItem(tr("Auto (Qt canvas)"), Tab::kHwAccelAuto);
    m_hardwareAccelerationCombo->addItem(tr("Native X11 output (Direct Draw)"), Tab::kHwAccelDirectDraw);
    m_hardwareAccelerationCombo->addItem(tr("Qt canvas (Direct 2D, Windows only)"), Tab::kHwAccelDirect2D);
    m_hardwareAccelerationCombo->addItem(tr("Qt canvas (Direct 3D11, Windows only)"), Tab::kHwAccelDirect3D11);
#ifndef Q_OS_WIN
    // A stored Windows mode still shows; the operator cannot choose one here.
    if (auto *modes = qobject_cast<QStandardItemModel *>(m_hardwareAccelerationCombo->model())) {
        // If a mode were missing from the list, findData() would give -1 and item() a null
        // pointer, and the loop would pass over it.
        for (const int mode : {Tab::kHwAccelDirect2D, Tab::kHwAccelDirect3D11}) {
            if (QStandardItem *item = modes->item(m_hardwareAccelerationCombo->findData(mode))) {
                // A disabled item cannot be picked by the user but can still be selected from
                // code. A stored mode 4 is therefore shown by setHardwareAccelerationMode() and
                // read back as 4, not silently replaced.
                item->setEnabled(false);
                item->setToolTip(tr("Available on Windows only"));
            }
        }
    }
#endif
    auto *hwAccelRow = new QHBoxLayout();
    hwAccelRow->addWidget(m_hardwareAccelerationCombo);
    hwAccelRow->addStretch(1);
    advancedForm->addRow(tr("Hardware acceleration:"), hwAccelRow);

    m_fisheyeRenderingCombo = new QComboBox(advancedGroup);
    m_fisheyeRenderingCombo->addItem(QStringLiteral("Qt"), Tab::kFisheyeQt);
    m_fisheyeRenderingCombo->addItem(QStringLiteral("QtOpenGL"), Tab::kFisheyeQtOpenGL);
    auto *fisheyeRow = new QHBoxLayout();
    fisheyeRow->addWidget(m_fisheyeRenderingCombo);
    fisheyeRow->addStretch(1);
    advancedForm->addRow(tr("Fisheye rendering optimization:"), fisheyeRow);
    pageLayout->addWidget(advancedGroup);

    // Connected after both lists are filled, because the first addItem() changes the current index
    // and would otherwise report a change while the page is being built.
    connect(m_hardwareAccelerationCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_fisheyeRenderingCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);

    pageLayout->addStretch(1);
}

// Builds the group and returns it without placing it in a layout; createDisplayTab() does that.
// The boxes are only views of the bit mask that setStreamInformationFlags() spreads over them and
// streamInformationFlags() collects.
QGroupBox *QConfigGeneral::createStreamInformationGroup()
{
    namespace Tab = GeneralDisplayTab;

    auto *group = new QGroupBox(tr("Stream information"), m_displayPage);
    auto *form = new QFormLayout(group);

    auto *streamRow = new QFlowLayout(-1, -1, -1);
    m_streamNameBox = Tab::addInformationBox(group, streamRow, tr("Stream name"));
    m_deviceNameBox = Tab::addInformationBox(group, streamRow, tr("Device name"));
    m_dateBox = Tab::addInformationBox(group, streamRow, tr("Date"));
    m_microsecondsBox = Tab::addInformationBox(group, streamRow, tr("Microseconds"));
    form->addRow(tr("Stream:"), streamRow);

    auto *videoRow = new QFlowLayout(-1, -1, -1);
    m_resolutionBox = Tab::addInformationBox(group, videoRow, tr("Resolution"));
    m_frameRateBox = Tab::addInformationBox(group, videoRow, tr("FPS"));
    m_videoBitrateBox = Tab::addInformationBox(group, videoRow, tr("Bitrate"));
    m_videoCodecBox = Tab::addInformationBox(group, videoRow, tr("Codec"));
    m_hardwareAccelerationBox = Tab::addInformationBox(group, videoRow, tr("Hardware acceleration"));
    form->addRow(tr("Video:"), videoRow);

    auto *audioRow = new QFlowLayout(-1, -1, -1);
    m_audioCodecBox = Tab::addInformationBox(group, audioRow, tr("Codec"));
    m_audioBitrateBox = Tab::addInformationBox(group, audioRow, tr("Bitrate"));
    form->addRow(tr("Audio:"), audioRow);

    // clicked fires for the user's action but not for setChecked(), so loading a mask through
    // setStreamInformationFlags() does not run notifyFormChanged(). A box added to the group must
    // join this list to be noticed.
    for (QCheckBox *box :
         {m_streamNameBox, m_deviceNameBox, m_dateBox, m_microsecondsBox, m_resolutionBox, m_frameRateBox,
          m_videoBitrateBox, m_videoCodecBox, m_audioBitrateBox, m_audioCodecBox, m_hardwareAccelerationBox})
        connect(box, &QCheckBox::clicked, this, &QConfigGeneral::notifyFormChanged);
    return group;
}

// Runs for a choice by the user and for an index change made by setMiniGridViewMode(). It keeps
// the count field in step with the mode.
void QConfigGeneral::miniStreamGridViewModeChanged(int index)
{
    namespace Tab = GeneralDisplayTab;

    const QVariant data = m_tinyModeCombo->itemData(index);
    // An index of -1, meaning no selection, gives invalid data; the count field then stays as it
    // is.
    if (data.isValid()) {
        const int mode = data.toInt();
        if (mode == Tab::kTinyModeFixedColumns || mode == Tab::kTinyModeFixedRows) {
            // The count restarts at 1 on each change to a fixed mode, even from fixed columns to
            // fixed rows. When loading, call setMiniGridViewMode() before setMiniGridViewCount():
            // mode 2 and then count 4 leaves "4", while the reverse order can leave "1".
            m_tinyModeCountEdit->setText(QStringLiteral("1"));
            m_tinyModeCountEdit->setVisible(true);
        } else if (mode == Tab::kTinyModeStandard || mode == Tab::kTinyModeDynamic) {
            // Cleared as well as hidden, so miniGridViewCount() returns 0 for the modes that have
            // no count.
            m_tinyModeCountEdit->clear();
            m_tinyModeCountEdit->setVisible(false);
        }
    }
    // Reached for every index change, including one that leaves the count field alone.
    setFormModified(true);
}

void QConfigGeneral::setMainWindowInMultiView(bool included)
{
    m_multiViewBox->setChecked(included);
}

bool QConfigGeneral::mainWindowInMultiView() const
{
    return m_multiViewBox->isChecked();
}

void QConfigGeneral::setInvertJoystickAxis(bool inverted)
{
    m_joystickInversionBox->setChecked(inverted);
}

bool QConfigGeneral::isInvertJoystickAxis() const
{
    return m_joystickInversionBox->isChecked();
}

// Uses the mode as the index, which works because the items stand in the order of their values, 0
// to 3. A mode outside that range leaves the selection alone. Setting the mode already selected
// emits no signal, so the count is not reset.
void QConfigGeneral::setMiniGridViewMode(int mode)
{
    namespace Tab = GeneralDisplayTab;

    if (mode >= Tab::kTinyModeStandard && mode <= Tab::kTinyModeDynamic)
        m_tinyModeCombo->setCurrentIndex(mode);
}

int QConfigGeneral::miniGridViewMode() const
{
    return GeneralFields::selectedData(m_tinyModeCombo);
}

// A count of 0 shows as a blank field. Call this after setMiniGridViewMode(), whose slot may
// overwrite the count.
void QConfigGeneral::setMiniGridViewCount(int count)
{
    m_tinyModeCountEdit->setText(count == 0 ? QString() : QString::number(count));
}

// Blank or non-numeric text reads as 0, so the blank written for 0 survives a round trip.
int QConfigGeneral::miniGridViewCount() const
{
    return GeneralFields::fieldNumber(m_tinyModeCountEdit);
}

void QConfigGeneral::setDontRegenerateOverview(bool dontRegenerate)
{
    m_overviewBox->setChecked(dontRegenerate);
}

bool QConfigGeneral::isDontRegenerateOverview() const
{
    return m_overviewBox->isChecked();
}

void QConfigGeneral::setAdaptStreamsToCellSize(bool adapt)
{
    m_adaptiveStreamsBox->setChecked(adapt);
}

bool QConfigGeneral::isAdaptStreamsToCellSize() const
{
    return m_adaptiveStreamsBox->isChecked();
}

// Sets every box in the table, clearing those whose bit is absent. A mask of 13 is 1 + 4 + 8, so
// it checks stream name, resolution and FPS and unchecks the rest. Bits without a box are dropped:
// 2049 reads back as 1.
void QConfigGeneral::setStreamInformationFlags(int mask)
{
    namespace Tab = GeneralDisplayTab;

    const std::pair<QCheckBox *, int> boxes[] = {
        {m_streamNameBox, Tab::kInfoStreamName},
        {m_deviceNameBox, Tab::kInfoDeviceName},
        {m_dateBox, Tab::kInfoDate},
        {m_microsecondsBox, Tab::kInfoMicroseconds},
        {m_resolutionBox, Tab::kInfoResolution},
        {m_videoBitrateBox, Tab::kInfoVideoBitrate},
        {m_frameRateBox, Tab::kInfoFrameRate},
        {m_videoCodecBox, Tab::kInfoVideoCodec},
        {m_audioCodecBox, Tab::kInfoAudioCodec},
        {m_audioBitrateBox, Tab::kInfoAudioBitrate},
        {m_hardwareAccelerationBox, Tab::kInfoHardwareAcceleration},
    };
    for (const auto &[box, bit] : boxes)
        box->setChecked((mask & bit) != 0);
}

// Builds the mask from the boxes alone, starting at 0. Stream name, FPS and audio codec give 1 + 8
// + 256 = 265. The order of the table does not matter, but its pairs must match those in
// setStreamInformationFlags().
int QConfigGeneral::streamInformationFlags() const
{
    namespace Tab = GeneralDisplayTab;

    const std::pair<const QCheckBox *, int> boxes[] = {
        {m_streamNameBox, Tab::kInfoStreamName},
        {m_dateBox, Tab::kInfoDate},
        {m_resolutionBox, Tab::kInfoResolution},
        {m_frameRateBox, Tab::kInfoFrameRate},
        {m_videoBitrateBox, Tab::kInfoVideoBitrate},
        {m_deviceNameBox, Tab::kInfoDeviceName},
        {m_videoCodecBox, Tab::kInfoVideoCodec},
        {m_microsecondsBox, Tab::kInfoMicroseconds},
        {m_audioCodecBox, Tab::kInfoAudioCodec},
        {m_audioBitrateBox, Tab::kInfoAudioBitrate},
        {m_hardwareAccelerationBox, Tab::kInfoHardwareAcceleration},
    };
    int mask = 0;
    for (const auto &[box, bit] : boxes) {
        if (box->isChecked())
            mask |= bit;
    }
    return mask;
}

// A value that is not offered, such as 2, keeps the current selection.
void QConfigGeneral::setHardwareAccelerationMode(int mode)
{
    GeneralFields::selectByDataIfPresent(m_hardwareAccelerationCombo, mode);
}

// Returns the item data, not the index. The fallback applies only when nothing is selected; a
// freshly built list has its first item, None, selected.
int QConfigGeneral::hardwareAccelerationMode() const
{
    return GeneralFields::selectedData(m_hardwareAccelerationCombo, GeneralDisplayTab::kHwAccelAuto);
}

// Forcing replaces the selection with None, so hardwareAccelerationMode() then returns 0. Lifting
// it only enables the list again: the earlier mode is not remembered, and the caller has to set it
// again. A later setHardwareAccelerationMode() can still change the selection while the list is
// disabled, so apply the stored mode before forcing.
void QConfigGeneral::setHardwareAccelerationForcedOff(bool forced)
{
    if (forced)
        GeneralFields::selectByDataIfPresent(m_hardwareAccelerationCombo, GeneralDisplayTab::kHwAccelNone);
    m_hardwareAccelerationCombo->setEnabled(!forced);
}

// An unknown mode leaves the selection unchanged, so the list does not go blank.
void QConfigGeneral::setFisheyeRenderingMode(int mode)
{
    GeneralFields::selectByDataIfPresent(m_fisheyeRenderingCombo, mode);
}

int QConfigGeneral::fisheyeRenderingMode() const
{
    return GeneralFields::selectedData(m_fisheyeRenderingCombo, GeneralDisplayTab::kFisheyeQt);
}
