// The device form of the devices page (stack page 1): general data and the
// connection of one configured device, its rows rebuilt per form type.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"
#include "gui/widgets/QGradientLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ConfigDevicesDetail;

namespace
{

// A protocol widget: the combo with "http" and "https", the port edit, a stretch.
QWidget *makeProtocolWidget(QWidget *parent, const char *name, QComboBox *&combo, const char *comboName,
                            QLineEdit *&port, const char *portName)
{
    // The combo and the port edit are children of the returned widget and reach the caller through
    // the two reference parameters, which are overwritten without a look at their old values. Call
    // it only while the wrapper pointer is null, or the members lose track of widgets that still
    // exist.
    auto *widget = named(new QWidget(parent), name);
    auto *layout = new QHBoxLayout(widget);
    // The wrapper adds no margin of its own, so the combo starts at the same left edge as the
    // plain edits in the other rows.
    layout->setContentsMargins(0, 0, 0, 0);
    combo = named(new QComboBox(widget), comboName);
    // The first item added to an empty combo becomes the current one, so a new form starts with
    // "http". Changing the order changes that default.
    for (const char *protocol : {"http", "https"})
        combo->addItem(QString::fromLatin1(protocol), QString::fromLatin1(protocol));
    port = named(new QLineEdit(widget), portName);
    layout->addWidget(combo);
    layout->addWidget(port);
    layout->addStretch();
    return widget;
}

} // namespace

// Builds the containers, fills them through the two row builders and connects the change signals
// last. It needs m_formStack as the parent and returns the form for the caller to put in the
// stack.
QWidget *QConfigDevices::createDeviceForm()
{
    // The row builders create a widget only if its pointer is null. Without this reset, a second
    // call would find the pointers of the former form and put those widgets in the new rows, or
    // use them after they were deleted.
    m_deviceTypeCombo = nullptr;
    m_deviceProductCombo = nullptr;
    m_deviceIdCaptionLabel = nullptr;
    m_deviceIdLabel = nullptr;
    m_deviceNameEdit = nullptr;
    m_deviceIconCombo = nullptr;
    m_deviceCategoryCombo = nullptr;
    m_deviceAddressEdit = nullptr;
    m_deviceProtocolWidget = nullptr;
    m_deviceProtocolCombo = nullptr;
    m_devicePortEdit = nullptr;
    m_loopbackAddressEdit = nullptr;
    m_loopbackProtocolWidget = nullptr;
    m_loopbackProtocolCombo = nullptr;
    m_loopbackPortEdit = nullptr;
    m_deviceUserEdit = nullptr;
    m_devicePasswordEdit = nullptr;
    m_deviceUrlEdit = nullptr;

    auto *form = new QWidget(m_formStack);
    auto *formLayout = new QVBoxLayout(form);

    m_deviceFormBox = named(new QGroupBox(form), "deviceFormBox");
    auto *boxLayout = new QVBoxLayout(m_deviceFormBox);
    formLayout->addWidget(m_deviceFormBox);

    const int formType = chosenFormType();
    m_deviceGeneralBox = named(new QGroupBox(tr("General"), m_deviceFormBox), "deviceGeneralBox");
    // The member has to be assigned before this call, because the builder takes apart the layout
    // of m_deviceGeneralBox itself and uses its argument only as the parent of new widgets.
    m_deviceGeneralBox->setLayout(buildDeviceGeneralLayout(formType, m_deviceGeneralBox));
    boxLayout->addWidget(m_deviceGeneralBox);

    auto *connectionBox = named(new QGroupBox(tr("Connection"), m_deviceFormBox), "deviceConnectionBox");
    auto *connectionLayout = new QVBoxLayout(connectionBox);
    // The rows get a container of their own inside the box, so a rebuild can take its whole layout
    // apart without touching the connection test button below.
    m_deviceConnectionWidget = named(new QWidget(connectionBox), "deviceConnectionWidget");
    m_deviceConnectionWidget->setLayout(buildDeviceConnectionLayout(formType, m_deviceConnectionWidget));
    connectionLayout->addWidget(m_deviceConnectionWidget);
    auto *testRow = new QHBoxLayout();
    testRow->addStretch();
    m_deviceConnectionTestButton =
        named(new QPushButton(tr("Connection test"), connectionBox), "deviceConnectionTestButton");
    testRow->addWidget(m_deviceConnectionTestButton);
    connectionLayout->addLayout(testRow);
    boxLayout->addWidget(connectionBox);

    m_deviceConfigurationBox = named(new QGroupBox(tr("Configuration"), m_deviceFormBox), "deviceConfigurationBox");
    auto *configurationLayout = new QVBoxLayout(m_deviceConfigurationBox);
    m_downloadDeviceInfosCheck =
        named(new QCheckBox(tr("Downloads device informations"), m_deviceConfigurationBox), "downloadDeviceInfosCheck");
    m_downloadDeviceInfosCheck->setChecked(false);
    configurationLayout->addWidget(m_downloadDeviceInfosCheck);
    boxLayout->addWidget(m_deviceConfigurationBox);

    m_deviceActionsWidget = named(new QWidget(form), "deviceActionsWidget");
    auto *actionsLayout = new QVBoxLayout(m_deviceActionsWidget);
    actionsLayout->addWidget(new QLineSeparator(m_deviceActionsWidget));
    auto *actionsBox = named(new QGroupBox(tr("Actions"), m_deviceActionsWidget), "deviceActionsBox");
    auto *buttons = new QHBoxLayout(actionsBox);
    buttons->addStretch();
    m_viewMosaicsButton = named(new QPushButton(tr("View mosaics"), actionsBox), "viewMosaicsButton");
    m_updateDeviceInfosButton =
        named(new QPushButton(tr("Update device informations"), actionsBox), "updateDeviceInfosButton");
    m_addStreamButton = named(new QPushButton(tr("Add a new stream"), actionsBox), "addStreamButton");
    m_devicePropertiesButton = named(new QPushButton(tr("Device properties"), actionsBox), "devicePropertiesButton");
    buttons->addWidget(m_viewMosaicsButton);
    buttons->addWidget(m_updateDeviceInfosButton);
    buttons->addWidget(m_addStreamButton);
    buttons->addWidget(m_devicePropertiesButton);
    actionsLayout->addWidget(actionsBox);
    formLayout->addWidget(m_deviceActionsWidget);
    formLayout->addStretch(1);

    // The connections come after the initial values, so setting up the form does not report a
    // change. They are made once per form and not in the row builders: the widgets survive a
    // rebuild, and connecting there would add a duplicate each time.
    connect(m_deviceNameEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    for (QComboBox *combo : {m_deviceCategoryCombo, m_deviceIconCombo, m_deviceProductCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_deviceAddressEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_deviceProtocolCombo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_devicePortEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_loopbackAddressEdit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_loopbackProtocolCombo, &QComboBox::currentIndexChanged, this, &QConfigDevices::notifyFormChanged);
    for (QLineEdit *edit : {m_loopbackPortEdit, m_deviceUserEdit, m_devicePasswordEdit, m_deviceUrlEdit})
        connect(edit, &QLineEdit::textChanged, this, &QConfigDevices::notifyFormChanged);
    connect(m_downloadDeviceInfosCheck, &QCheckBox::stateChanged, this, &QConfigDevices::notifyFormChanged);
    return form;
}

// Lays out the rows in a fixed order for one form type: a server gets id, name and icon, a camera
// type, product, id and name, a generic stream just id and name. Widgets without a row stay alive
// but hidden, so their values are still there when the type changes back.
QLayout *QConfigDevices::buildDeviceGeneralLayout(int formType, QWidget *parent)
{
    // On the first build the box has no layout and the listed pointers are null; later they name
    // the widgets to keep. A cached widget left out of this list would be deleted with the old
    // rows while its member still pointed to it.
    dismantleLayout(m_deviceGeneralBox, {m_deviceCategoryCombo, m_deviceTypeCombo, m_deviceProductCombo,
                                         m_deviceIdCaptionLabel, m_deviceIdLabel, m_deviceNameEdit, m_deviceIconCombo});
    auto *layout = new QFormLayout();

    if (!m_deviceCategoryCombo)
        m_deviceCategoryCombo = named(new QComboBox(parent), "deviceCategoryCombo");
    m_deviceCategoryCombo->hide();

    const bool typed = isOneOf(formType, {FormCamera, FormVideoEncoder, FormStreamCapture, FormSpeaker});
    if (!m_deviceTypeCombo)
        m_deviceTypeCombo = named(new QComboBox(parent), "deviceTypeCombo");
    // Visibility is set for both outcomes. Without a row the combo is still a child of the box,
    // and if left visible it would be drawn over the other rows, as no layout places it.
    m_deviceTypeCombo->setVisible(typed);
    if (typed)
        layout->addRow(tr("Type:"), m_deviceTypeCombo);

    if (!m_deviceProductCombo)
        m_deviceProductCombo = named(new QComboBox(parent), "deviceProductCombo");
    m_deviceProductCombo->setVisible(typed);
    if (typed)
        layout->addRow(tr("Product:"), m_deviceProductCombo);

    if (!m_deviceIdCaptionLabel)
        m_deviceIdCaptionLabel = named(new QLabel(tr("Id:"), parent), "deviceIdCaptionLabel");
    if (!m_deviceIdLabel) {
        m_deviceIdLabel = named(new QLabel(parent), "deviceIdLabel");
        m_deviceIdLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Shown for every form type while identifiers are shown: once the
    // controller has hidden them, a rebuild must not bring back the value
    // without its caption.
    m_deviceIdLabel->setVisible(!m_deviceIdCaptionLabel->isHidden());
    // Passing the label itself, not a string, keeps the cached caption in use; a string would make
    // QFormLayout create a new label.
    layout->addRow(m_deviceIdCaptionLabel, m_deviceIdLabel);

    if (!m_deviceNameEdit)
        m_deviceNameEdit = named(new QLineEdit(parent), "deviceNameEdit");
    m_deviceNameEdit->show();
    layout->addRow(tr("Name:"), m_deviceNameEdit);

    if (!m_deviceIconCombo)
        m_deviceIconCombo = named(new QComboBox(parent), "deviceIconCombo");
    m_deviceIconCombo->setVisible(formType == FormServer);
    if (formType == FormServer)
        layout->addRow(tr("Icon:"), m_deviceIconCombo);
    return layout;
}

QLayout *QConfigDevices::buildDeviceConnectionLayout(int formType, QWidget *parent)
{
    dismantleLayout(m_deviceConnectionWidget,
                    {m_deviceAddressEdit, m_deviceProtocolWidget, m_loopbackAddressEdit, m_loopbackProtocolWidget,
                     m_deviceUserEdit, m_devicePasswordEdit, m_deviceUrlEdit});
    auto *layout = new QFormLayout();
    layout->setContentsMargins(0, 0, 0, 0);

    // FormGenericStream is the one type without an address, so FormNone counts as addressed too. A
    // camera gets four rows (address, protocol, user, password), a server six with the two
    // loopback rows, and a generic stream one, the URL.
    const bool addressed = formType != FormGenericStream;
    const bool server = formType == FormServer;
    // The caption label is created by addRow(), so a hidden widget leaves no stray caption behind.
    // Each widget has to exist before it is passed in, which is why the null tests come before the
    // calls.
    const auto row = [layout](const QString &caption, QWidget *widget, bool shown) {
        widget->setVisible(shown);
        if (shown)
            layout->addRow(caption, widget);
    };

    if (!m_deviceAddressEdit)
        m_deviceAddressEdit = named(new QLineEdit(parent), "deviceAddressEdit");
    row(tr("IP Address:"), m_deviceAddressEdit, addressed);

    if (!m_deviceProtocolWidget) {
        m_deviceProtocolWidget = makeProtocolWidget(parent, "deviceProtocolWidget", m_deviceProtocolCombo,
                                                    "deviceProtocolCombo", m_devicePortEdit, "devicePortEdit");
    }
    row(tr("Protocol:"), m_deviceProtocolWidget, addressed);

    if (!m_loopbackAddressEdit)
        m_loopbackAddressEdit = named(new QLineEdit(parent), "loopbackAddressEdit");
    row(tr("Loopback Address:"), m_loopbackAddressEdit, server);

    if (!m_loopbackProtocolWidget) {
        m_loopbackProtocolWidget = makeProtocolWidget(parent, "loopbackProtocolWidget", m_loopbackProtocolCombo,
                                                      "loopbackProtocolCombo", m_loopbackPortEdit, "loopbackPortEdit");
    }
    row(tr("Loopback protocol:"), m_loopbackProtocolWidget, server);

    if (!m_deviceUserEdit)
        m_deviceUserEdit = named(new QLineEdit(parent), "deviceUserEdit");
    row(tr("Username:"), m_deviceUserEdit, addressed);

    if (!m_devicePasswordEdit) {
        m_devicePasswordEdit = named(new QLineEdit(parent), "devicePasswordEdit");
        // The echo mode changes what is drawn, not what is stored: text() still returns the
        // password as typed. It is set once, since the edit is kept through rebuilds.
        m_devicePasswordEdit->setEchoMode(QLineEdit::Password);
    }
    row(tr("Password:"), m_devicePasswordEdit, addressed);

    if (!m_deviceUrlEdit)
        m_deviceUrlEdit = named(new QLineEdit(parent), "deviceUrlEdit");
    row(tr("URL:"), m_deviceUrlEdit, formType == FormGenericStream);
    return layout;
}
