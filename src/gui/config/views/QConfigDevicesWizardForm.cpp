// The add-device wizard of the devices page (stack page 0): the kind of
// device to create, or an import from the online service.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ConfigDevicesDetail;

namespace
{
// Between the two halves of each explanatory text.
const char *const ParagraphBreak = "\r\n\r\n";

// The layout of a box of the form, its explanatory text on top: what the box is for, then the choice asked.
QVBoxLayout *explainedBoxLayout(QGroupBox *box, const QString &purpose, const QString &choice)
{
    // Giving the box to the constructor installs the layout at once, so widgets that callers add
    // later become children of the box. The returned layout already holds the text, and the
    // choices are added under it.
    auto *layout = new QVBoxLayout(box);
    auto *text = new QLabel(purpose + QLatin1String(ParagraphBreak) + choice, box);
    text->setWordWrap(true);
    layout->addWidget(text);
    return layout;
}
} // namespace

// Builds two boxes, one to add a device and one to import some, whose radio buttons form a single
// choice. The form itself only reports a click, by its number, to radioButtonClicked.
QWidget *QConfigDevices::createAddDeviceForm()
{
    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);

    auto *addBox = named(new QGroupBox(tr("Add a device"), form), "addDeviceBox");
    auto *addLayout = explainedBoxLayout(addBox,
                                         tr("This form allows you to create a device and configure its streams. If "
                                            "you want to edit a device, please select it in the list on the left."),
                                         tr("Now, select the type of device you want to add:"));
    // The placeholder is replaced after translation, so a translator can move it within the
    // sentence. With "Example" as the organization name the choice reads "Server Example". The
    // name is read once, here, so it must have been set on the application before the form is
    // built.
    QString serverText = tr("Server %0");
    serverText.replace(QLatin1String("%0"), QCoreApplication::organizationName());
    m_serverRadio = named(new QRadioButton(serverText, addBox), "serverRadio");
    m_cameraRadio = named(
        new QRadioButton(tr("Camera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)"), addBox),
        "cameraRadio");
    m_videoEncoderRadio =
        named(new QRadioButton(tr("Video encoder (Axis, Hikvision, Dahua...)"), addBox), "videoEncoderRadio");
    m_streamCaptureRadio = named(new QRadioButton(tr("Miscellaneous (Stream Capture)"), addBox), "streamCaptureRadio");
    m_genericStreamRadio = named(new QRadioButton(tr("Generic stream (HTTP, RTSP)"), addBox), "genericStreamRadio");
    m_speakerRadio = named(new QRadioButton(tr("Speaker (Axis)"), addBox), "speakerRadio");
    m_joystickRadio = named(new QRadioButton(tr("Joystick"), addBox), "joystickRadio");
    // Sets the order on screen only; the numbers of the choices come from the second list, at the
    // end of the method.
    for (QRadioButton *radio : {m_serverRadio, m_cameraRadio, m_videoEncoderRadio, m_streamCaptureRadio,
                                m_genericStreamRadio, m_speakerRadio, m_joystickRadio})
        addLayout->addWidget(radio);
    formLayout->addWidget(addBox);

    auto *importBox = named(new QGroupBox(tr("Import devices"), form), "importDevicesBox");
    auto *importLayout = explainedBoxLayout(importBox,
                                            tr("This form allows you to import a servers list directly from your "
                                               "online service. You can edit a previous servers list too."),
                                            tr("Now, select place from which you want to import devices:"));
    m_importDevicesRadio =
        named(new QRadioButton(tr("Import devices from customer center"), importBox), "importDevicesRadio");
    m_updateImportedDevicesRadio =
        named(new QRadioButton(tr("Update imported devices"), importBox), "updateImportedDevicesRadio");
    importLayout->addWidget(m_importDevicesRadio);
    importLayout->addWidget(m_updateImportedDevicesRadio);
    auto *servicesRow = new QHBoxLayout();
    // Made as a child of the page, then moved into the import box when its layout takes it.
    m_importedServicesView = named(new QTreeView(this), "importedServicesView");
    // Without indentation the services read as a plain list rather than a tree.
    m_importedServicesView->setIndentation(0);
    m_importedServicesView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_importedServicesView->setToolTip(tr(""));
    servicesRow->addWidget(m_importedServicesView);
    auto *serviceButtons = new QVBoxLayout();
    m_removeServiceButton =
        named(new QPushButton(themeIcon("list-remove"), tr("Remove"), importBox), "removeServiceButton");
    serviceButtons->addWidget(m_removeServiceButton);
    serviceButtons->addStretch(1);
    servicesRow->addLayout(serviceButtons);
    importLayout->addLayout(servicesRow);
    formLayout->addWidget(importBox);
    formLayout->addStretch(1);

    // The update choice, the list of services and its button start hidden, which leaves the import
    // as the one visible choice of this box. They already have their place in the layout, so
    // showing them later takes no rebuild.
    m_updateImportedDevicesRadio->hide();
    m_importedServicesView->hide();
    m_removeServiceButton->hide();

    // Radio buttons exclude each other by themselves only among siblings, and these sit in two
    // boxes. The group spans both, so checking an import unchecks the device type. It belongs to
    // the form and goes with it.
    m_wizardGroup = new QButtonGroup(form);
    m_wizardGroup->setExclusive(true);
    // Numbers the choices from 0 in list order: 0 for the server, 6 for the joystick, 7 for the
    // import and 8 for the update, which has its number even while hidden. These numbers are what
    // radioButtonClicked receives, so inserting a choice anywhere but at the end shifts the
    // meaning of those after it.
    int id = 0;
    for (QRadioButton *radio :
         {m_serverRadio, m_cameraRadio, m_videoEncoderRadio, m_streamCaptureRadio, m_genericStreamRadio, m_speakerRadio,
          m_joystickRadio, m_importDevicesRadio, m_updateImportedDevicesRadio})
        m_wizardGroup->addButton(radio, id++);
    // Checked by code, which sends no idClicked: radioButtonClicked does not run for this initial
    // choice, whether the connection is made before or after.
    m_serverRadio->setChecked(true);
    connect(m_wizardGroup, &QButtonGroup::idClicked, this, &QConfigDevices::radioButtonClicked);
    return form;
}
