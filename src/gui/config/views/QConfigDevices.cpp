// The frame of the devices page: construction, the switching between forms
// and modes, titles and the page's slots.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ConfigDevicesDetail;

// Builds the fixed frame: the device list on the left, the stack of forms with its command row on
// the right. The frame is built once; showForm later decides which buttons, sections and field
// layouts are visible.
QConfigDevices::QConfigDevices(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("<b>") + tr("Devices configuration") + QStringLiteral("</b>"), this);
    outer->addWidget(title);
    outer->addWidget(new QLineSeparator(this));

    auto *columns = new QHBoxLayout();
    outer->addLayout(columns);

    auto *left = new QVBoxLayout();
    auto *filterRow = new QFormLayout();
    m_filterEdit = named(new QIconLineEdit(this), "filterEdit");
    filterRow->addRow(tr("Filter:"), m_filterEdit);
    left->addLayout(filterRow);
    m_devicesView = named(new QTreeView(this), "devicesView");
    m_devicesView->setHeaderHidden(true);
    left->addWidget(m_devicesView);
    auto *listButtons = new QHBoxLayout();
    m_removeButton = named(new QPushButton(themeIcon("list-remove"), tr("Remove"), this), "removeButton");
    // Remove and Add start disabled because the page opens on the add form, where showForm
    // disables them too.
    m_removeButton->setEnabled(false);
    m_addButton = named(new QPushButton(themeIcon("list-add"), tr("Add"), this), "addButton");
    m_addButton->setEnabled(false);
    listButtons->addWidget(m_removeButton);
    listButtons->addWidget(m_addButton);
    left->addLayout(listButtons);
    // The list has stretch 1 and the forms 2, so of 900 pixels the list gets about 300, as far as
    // minimum sizes allow.
    columns->addLayout(left, 1);

    auto *right = new QVBoxLayout();
    // The order of these addWidget calls gives each form its index in the stack, and the Page
    // constants are used directly as those indexes. A form inserted or moved here needs the
    // constants changed to match, or showForm brings up the wrong form.
    m_formStack = named(new QStackedWidget(this), "formStack");
    m_formStack->addWidget(createAddDeviceForm());
    m_formStack->addWidget(createDeviceForm());
    m_formStack->addWidget(createStreamTypeForm());
    m_formStack->addWidget(createStreamForm());
    m_formStack->addWidget(createJoystickForm());
    m_formStack->addWidget(createServiceForm());
    m_formStack->addWidget(createImportedServerForm());
    m_formStack->addWidget(createProgramForm());
    right->addWidget(m_formStack);
    right->addStretch(1);

    auto *commands = new QGridLayout();
    m_saveProgressBar = named(new QProgressBar(this), "saveProgressBar");
    m_saveProgressBar->setRange(0, 100);
    m_saveProgressBar->setTextVisible(true);
    m_saveProgressBar->setFormat(tr("Configuration saving..."));
    m_saveProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_saveProgressBar->hide();
    m_previousButton = named(new QPushButton(themeIcon("go-previous"), tr("Previous"), this), "previousButton");
    m_nextButton = named(new QPushButton(themeIcon("go-next"), tr("Next"), this), "nextButton");
    m_cancelButton = named(new QPushButton(themeIcon("document-revert"), tr("Cancel"), this), "cancelButton");
    m_saveButton = named(new QPushButton(themeIcon("document-save"), tr("Save"), this), "saveButton");
    m_createButton = named(new QPushButton(themeIcon("document-new"), tr("Create"), this), "createButton");
    commands->addWidget(m_saveProgressBar, 0, 0);
    commands->addWidget(m_previousButton, 0, 1);
    commands->addWidget(m_nextButton, 0, 2);
    commands->addWidget(m_cancelButton, 0, 3);
    commands->addWidget(m_saveButton, 0, 4);
    commands->addWidget(m_createButton, 0, 5);
    // The progress bar's column takes all the spare width, which keeps the buttons together at the
    // right end.
    commands->setColumnStretch(0, 1);
    for (int column = 1; column <= 5; ++column)
        commands->setColumnStretch(column, 0);
    right->addLayout(commands);
    columns->addLayout(right, 2);

    connect(m_addButton, &QPushButton::clicked, this, &QConfigDevices::switchModeAddDevice);

    // This also touches the button that updates the device's information, which is not created in
    // this constructor itself, so it has to come after the forms are built.
    setFormModified(false);
    m_formStack->setCurrentIndex(PageAddDevice);
}

QConfigDevices::~QConfigDevices() = default;

QString QConfigDevices::formTypeTitleWord(int formType)
{
    switch (formType) {
    case FormServer:
        return tr("Server");
    case FormCamera:
        return tr("Camera");
    case FormGenericStream:
        return tr("Stream");
    case FormVideoEncoder:
        return tr("Video encoder");
    case FormStreamCapture:
        return tr("Miscellaneous");
    case FormSpeaker:
        return tr("Speaker");
    case FormJoystick:
        return tr("Joystick");
    case FormService:
        return tr("Service");
    case FormProgram:
        return tr("Program");
    default:
        return QString();
    }
}

// Empties a container so that it can be laid out anew for another form type. Widgets in cached are
// only taken out of the layout and live on as children of the container; any other widget found
// directly in it, such as a row label, is deleted. A widget still held by a member must therefore
// be in cached, or the member is left pointing to a deleted object. Null entries are skipped.
void QConfigDevices::dismantleLayout(QWidget *container, std::initializer_list<QWidget *> cached)
{
    QLayout *old = container->layout();
    if (!old)
        return;
    for (QWidget *widget : cached) {
        if (widget)
            old->removeWidget(widget);
    }
    // Taking item 0 each time avoids skipping items, as the rest move down. The layout item does
    // not own its widget, so both are deleted, the widget first because it is read from the item.
    while (old->count() > 0) {
        QLayoutItem *item = old->takeAt(0);
        delete item->widget();
        delete item;
    }
    // QWidget::setLayout refuses a layout while the widget still has one, so the old one must be
    // gone before the next is installed.
    delete old;
}

// Brings up a page and fits the buttons to one of three cases: an existing item, a new one outside
// the wizard, or a wizard step. wizard has no effect on the buttons when isNew is false.
// Afterwards the fields are laid out for formType, then sections and title follow. The page has to
// be set first, because updateFormTitle reads it back from the stack.
void QConfigDevices::showForm(int page, bool isNew, bool wizard, int formType, bool reset)
{
    m_formStack->setCurrentIndex(page);
    // Recomputed on every call: opening the stream page for a new stream with reset sets it, and
    // coming to the same page with reset false clears it.
    m_addingStream = (page == PageStreamType || page == PageStream) && isNew && reset;

    // Done before the handler hears of the form type and before the layouts are built, so both
    // start from blank fields.
    if (reset)
        resetForms();

    // Save and Cancel are only made visible here; whether they can be clicked is up to
    // setFormModified.
    if (!isNew) {
        m_previousButton->hide();
        m_nextButton->hide();
        m_createButton->hide();
        m_cancelButton->show();
        m_saveButton->show();
        m_deviceActionsWidget->show();
    } else if (!wizard) {
        m_previousButton->hide();
        // The stream type page is a step before the stream itself, so it offers Next where the
        // other pages offer Create at once.
        m_nextButton->setVisible(page == PageStreamType);
        m_createButton->setVisible(page != PageStreamType);
        m_cancelButton->hide();
        m_saveButton->hide();
        m_deviceActionsWidget->hide();
    } else {
        switch (page) {
        case PageAddDevice:
            m_previousButton->hide();
            m_nextButton->show();
            m_createButton->hide();
            m_saveButton->hide();
            // The view has no selection model until it is given a model. clearSelection leaves the
            // current index in place, so that is cleared as well; otherwise choosing the same
            // device again would not count as a change of the current item.
            if (QItemSelectionModel *selection = m_devicesView->selectionModel()) {
                selection->clearSelection();
                selection->clearCurrentIndex();
            }
            m_addButton->setEnabled(false);
            m_removeButton->setEnabled(false);
            break;
        case PageDevice:
        case PageStreamType:
        case PageService:
            m_previousButton->show();
            m_nextButton->show();
            m_createButton->hide();
            m_saveButton->hide();
            break;
        case PageStream:
        case PageJoystick:
            m_previousButton->show();
            m_nextButton->hide();
            m_createButton->show();
            m_saveButton->hide();
            break;
        case PageImportedServer: {
            // Updating devices already imported ends with Save, a first import with Create. The
            // radio is read before showSections runs, since that may check another radio of the
            // wizard.
            const bool update = m_updateImportedDevicesRadio->isChecked();
            m_previousButton->show();
            m_nextButton->hide();
            m_createButton->setVisible(!update);
            m_saveButton->setVisible(update);
            break;
        }
        case PageProgram:
            m_previousButton->hide();
            m_nextButton->hide();
            m_createButton->hide();
            m_saveButton->hide();
            break;
        default:
            break;
        }
        // No wizard step offers Cancel or the actions on an existing device, whatever the page.
        m_cancelButton->hide();
        m_deviceActionsWidget->hide();
    }

    m_deviceConfigurationBox->setVisible(isNew && (formType == FormServer || formType == FormCamera ||
                                                   formType == FormVideoEncoder || formType == FormSpeaker));

    // The handler is optional. It is told the type on each call, FormNone and existing devices
    // included, before the layouts for that type are built.
    if (m_handler)
        m_handler->addDeviceTypeChosen(formType);

    // All containers are laid out again, even those on pages not shown, so none keeps the rows of
    // an earlier form type. Each builder has to leave its container without a layout, because
    // setLayout ignores a second one.
    m_deviceGeneralBox->setLayout(buildDeviceGeneralLayout(formType, m_deviceGeneralBox));
    m_deviceConnectionWidget->setLayout(buildDeviceConnectionLayout(formType, m_deviceConnectionWidget));
    m_streamGeneralBox->setLayout(buildStreamGeneralLayout(formType, m_streamGeneralBox));
    m_streamParametersBox->setLayout(buildStreamParametersLayout(formType, m_streamParametersBox));
    m_streamOptionsBox->setLayout(buildStreamOptionsLayout(formType, m_streamOptionsBox));
    m_streamPtzBox->setLayout(buildStreamPtzLayout(formType, m_streamPtzBox));
    m_streamLocationBox->setLayout(buildStreamLocationLayout(formType, m_streamLocationBox));
    m_joystickGeneralBox->setLayout(buildJoystickGeneralLayout(formType, m_joystickGeneralBox));
    m_joystickSelectBox->setLayout(buildJoystickSelectLayout(formType, m_joystickSelectBox));
    m_serviceConnectionWidget->setLayout(buildServiceConnectionLayout(formType, m_serviceConnectionWidget));
    m_importSettingsWidget->setLayout(buildServiceImportSettingsLayout(formType, m_importSettingsWidget));

    showSections(formType, isNew, wizard);
    updateFormTitle(formType);
}

// Blanks the fields of all the forms, not just those of the page shown. Radio buttons are left
// alone, so the choice made in the wizard survives the reset.
void QConfigDevices::resetForms()
{
    m_importServerStreamsCheck->setChecked(true);
    m_createImportMosaicCheck->setEnabled(false);
    m_createImportMosaicCheck->setChecked(false);

    const std::initializer_list<QComboBox *> general = {m_deviceCategoryCombo, m_deviceIconCombo, m_deviceTypeCombo,
                                                        m_deviceProductCombo};
    // Enabled again first, so a combo locked for one device does not stay locked for the next.
    for (QComboBox *combo : general)
        combo->setEnabled(true);
    m_deviceIdLabel->clear();
    m_deviceNameEdit->clear();
    // These combos keep their entries and go back to the first one. An empty combo simply ends up
    // with no current entry.
    for (QComboBox *combo : general)
        combo->setCurrentIndex(0);
    for (QLineEdit *edit : {m_deviceAddressEdit, m_devicePortEdit, m_loopbackAddressEdit, m_loopbackPortEdit,
                            m_deviceUserEdit, m_devicePasswordEdit, m_deviceUrlEdit})
        edit->clear();
    m_downloadDeviceInfosCheck->setChecked(true);

    m_streamIdLabel->clear();
    m_streamNameEdit->clear();
    // clear() removes the entries too, so these lists must be filled again before a choice can be
    // made; the rotation combo below keeps its fixed list and only returns to the first entry.
    m_channelCombo->clear();
    m_frameRateCombo->clear();
    m_rotationCombo->setCurrentIndex(0);
    m_resolutionCombo->clear();
    m_profileCombo->clear();
    m_cropModeCombo->clear();
    m_streamProtocolCombo->clear();
    m_streamPortEdit->clear();
    m_imageModeCombo->clear();
    m_mountLocationCombo->clear();
    m_overviewImageLabel->setPixmap(QPixmap());

    for (QLineEdit *edit : {m_joystickNameEdit, m_serviceHostEdit, m_servicePasswordEdit, m_serviceUserEdit,
                            m_servicePortEdit, m_importedDevicePasswordEdit, m_importedDeviceUserEdit})
        edit->clear();
    m_replaceCredentialsCheck->setChecked(false);
    for (QLineEdit *edit :
         {m_serverNameEdit, m_serverAddressEdit, m_serverPortEdit, m_serverUserEdit, m_serverPasswordEdit})
        edit->clear();

    // Kept last, so the handler's cache is reset after any change signals that clearing the fields
    // has sent.
    if (m_handler)
        m_handler->resetFormCache();
}

// Makes the wizard's radio buttons agree with the form type, for a form that was reached without a
// click on its radio. FormCamera checks the camera radio, while FormNone and FormProgram have no
// radio and leave the whole group unchecked. setChecked sends toggled but not clicked, so slots on
// clicked do not run.
void QConfigDevices::checkWizardChoice(int formType)
{
    QRadioButton *choice = nullptr;
    switch (formType) {
    case FormServer:
        choice = m_serverRadio;
        break;
    case FormCamera:
        choice = m_cameraRadio;
        break;
    case FormGenericStream:
        choice = m_genericStreamRadio;
        break;
    case FormVideoEncoder:
        choice = m_videoEncoderRadio;
        break;
    case FormStreamCapture:
        choice = m_streamCaptureRadio;
        break;
    case FormSpeaker:
        choice = m_speakerRadio;
        break;
    case FormJoystick:
        choice = m_joystickRadio;
        break;
    case FormService:
        // Both import choices lead to the service pages: the one taken stays checked.
        choice = m_updateImportedDevicesRadio->isChecked() ? m_updateImportedDevicesRadio : m_importDevicesRadio;
        break;
    default:
        break;
    }
    if (choice) {
        choice->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    m_wizardGroup->setExclusive(false);
    for (QAbstractButton *button : m_wizardGroup->buttons())
        button->setChecked(false);
    m_wizardGroup->setExclusive(true);
}

// Shows or hides the sections from one row of settings per form type. H hides, S shows, V shows
// only while the video radio is checked, and Keep leaves the widgets as they are. For FormCamera
// without video, the stream's general and parameter boxes show while options, PTZ and overview are
// hidden; with video all five show.
void QConfigDevices::showSections(int formType, bool isNew, bool wizard)
{
    // Relies on FormNone being the lowest type and FormProgram the highest. A type outside that
    // range changes neither sections nor radios.
    if (formType < FormNone || formType > FormProgram)
        return;
    checkWizardChoice(formType);

    enum Sight { H, S, V, Keep };
    struct Sections {
        Sight updateInfos, streamGeneral, parameters, options, ptz, overview, streamsImport, joystick, service;
    };
    // Zero is H, so a type within the range but without a case below would hide every section.
    Sections s{};
    switch (formType) {
    case FormNone:
        s = {H, S, S, S, S, S, H, H, H};
        break;
    case FormServer:
        // In the wizard a new server shows only the box for importing its streams. Otherwise it
        // shows stream sections like a camera, and the button updating its information appears
        // only once the server exists. Both rows use Keep, so the service sections stay in their
        // last state.
        if (isNew && wizard)
            s = {H, H, H, H, H, H, S, H, Keep};
        else
            s = {isNew ? H : S, S, S, V, V, V, H, H, Keep};
        break;
    case FormCamera:
        s = {S, S, S, V, V, V, H, H, H};
        break;
    case FormGenericStream:
        s = {H, S, S, S, H, S, H, H, H};
        break;
    case FormVideoEncoder:
        s = {S, S, S, H, S, S, H, H, H};
        break;
    case FormStreamCapture:
        s = {H, S, S, S, H, S, H, H, H};
        break;
    case FormSpeaker:
        s = {S, S, S, H, H, H, H, H, H};
        break;
    case FormJoystick:
        s = {H, H, H, H, H, H, H, S, H};
        break;
    case FormService:
        s = {H, H, H, H, H, H, H, H, S};
        break;
    case FormProgram:
        s = {H, S, S, S, S, S, H, H, H};
        break;
    }
    // Read once per call: when the radio changes, the V sections follow only at the next call.
    const bool video = m_videoStreamRadio->isChecked();
    const auto apply = [video](Sight sight, std::initializer_list<QWidget *> widgets) {
        if (sight == Keep)
            return;
        const bool shown = sight == S || (sight == V && video);
        for (QWidget *widget : widgets)
            widget->setVisible(shown);
    };
    apply(s.updateInfos, {m_updateDeviceInfosButton});
    apply(s.streamGeneral, {m_streamGeneralBox});
    apply(s.parameters, {m_streamParametersBox});
    apply(s.options, {m_streamOptionsBox});
    apply(s.ptz, {m_streamPtzBox});
    apply(s.overview, {m_overviewBox});
    apply(s.streamsImport, {m_streamsImportBox});
    apply(s.joystick, {m_joystickGeneralBox, m_joystickSelectBox, m_joystickHotKeysBox});
    apply(s.service, {m_serviceConnectionBox, m_serviceConnectionWidget, m_importSettingsWidget});
}

void QConfigDevices::updateFormTitle(int formType)
{
    switch (m_formStack->currentIndex()) {
    case PageDevice:
    case PageStreamType:
    case PageStream:
    case PageJoystick: {
        // FormCamera gives "Configuration of a device (Type Camera)"; a type without a title word
        // leaves the part after "Type" empty.
        QString title = tr("Configuration of a device (Type %0)");
        title.replace(QLatin1String("%0"), formTypeTitleWord(formType));
        QGroupBox *boxes[] = {m_deviceFormBox, m_streamTypeFormBox, m_streamFormBox, m_joystickFormBox};
        // The array follows the order of the Page constants, which must run without a gap from
        // PageDevice to PageJoystick: the joystick page has to give index 3. A page put between
        // them needs a box here at the same place.
        boxes[m_formStack->currentIndex() - PageDevice]->setTitle(title);
        break;
    }
    case PageService:
        m_serviceFormBox->setTitle(tr("Configuration of a service (Type Harnel)"));
        break;
    case PageImportedServer:
        m_serverFormBox->setTitle(tr("Importation of devices (Type Server)"));
        break;
    case PageProgram:
        m_programFormBox->setTitle(tr("Importation of programs"));
        break;
    default:
        break;
    }
}

// Saving and updating exclude each other: with unsaved changes Cancel and Save are enabled and the
// update button is disabled, and the reverse once the form is clean.
void QConfigDevices::setFormModified(bool modified)
{
    setEnabledIfChanged(m_cancelButton, modified);
    setEnabledIfChanged(m_saveButton, modified);
    setEnabledIfChanged(m_updateDeviceInfosButton, !modified);
}

int QConfigDevices::currentPage() const
{
    return m_formStack->currentIndex();
}

// The reverse of checkWizardChoice, except that both import radios give FormService. A caller that
// must tell a first import from an update has to read the update radio itself, as showForm does.
int QConfigDevices::chosenFormType() const
{
    const std::pair<QRadioButton *, int> choices[] = {{m_serverRadio, FormServer},
                                                      {m_cameraRadio, FormCamera},
                                                      {m_videoEncoderRadio, FormVideoEncoder},
                                                      {m_streamCaptureRadio, FormStreamCapture},
                                                      {m_genericStreamRadio, FormGenericStream},
                                                      {m_speakerRadio, FormSpeaker},
                                                      {m_joystickRadio, FormJoystick},
                                                      {m_importDevicesRadio, FormService},
                                                      {m_updateImportedDevicesRadio, FormService}};
    for (const auto &[radio, formType] : choices) {
        if (radio->isChecked())
            return formType;
    }
    return FormNone;
}

// On the imported server page an edit is only announced by the signal; the enabled state of Cancel
// and Save is not touched there.
void QConfigDevices::notifyFormChanged()
{
    if (m_formStack->currentIndex() == PageImportedServer)
        emit importDevicesFormChanged();
    else
        setFormModified(true);
}

void QConfigDevices::switchModeAddDevice()
{
    m_streamErrorLabel->hide();
    // Emptied as well as hidden, so an old error does not reappear when the label is next shown.
    m_streamErrorLabel->clear();
    showForm(PageAddDevice, true, true, FormNone, true);
}

void QConfigDevices::copyStreamDeviceID()
{
    // Writes to the normal clipboard, not to the mouse selection that X11 keeps apart. An empty
    // label puts an empty text there.
    QGuiApplication::clipboard()->setText(m_streamIdLabel->text(), QClipboard::Clipboard);
}

void QConfigDevices::radioButtonClicked(int id)
{
    // Null while the view has no model, hence the checks before each use.
    QItemSelectionModel *selection = m_importedServicesView->selectionModel();
    if (id == 8) {
        m_removeServiceButton->show();
        m_importedServicesView->show();
        QAbstractItemModel *model = m_importedServicesView->model();
        if (selection && model) {
            // Selects the whole first row, so the list never opens on a leftover choice. With an
            // empty model the index is invalid and the call only clears the selection.
            selection->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    } else {
        m_removeServiceButton->hide();
        m_importedServicesView->hide();
        // Dropped along with the hidden list, so no service stays selected out of the operator's
        // sight.
        if (selection)
            selection->clearSelection();
    }
}
