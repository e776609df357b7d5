// The Service tab of the general page: the command service's port, the video
// backup over FTP and the user-session service.
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigGeneralFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
namespace GeneralServiceTab
{

// Widths in device-independent pixels, applied as upper limits only: a field may still shrink with
// the page but does not stretch across a wide window.
constexpr int kHostMaximumWidth = 250;
constexpr int kPortMaximumWidth = 100;
constexpr int kUserMaximumWidth = 150;
constexpr int kPasswordMaximumWidth = 150;
constexpr int kPathMaximumWidth = 250;
constexpr int kUserSessionFieldMaximumWidth = 150;

// User-session protocols (item data).
constexpr int kProtocolHttp = 1;
// The protocol accessors exchange these numbers and not row positions: http is 1 at row 0, https
// is 2 at row 1. Rows can therefore be reordered without changing what a caller reads, while
// changing a number changes it for every caller.
constexpr int kProtocolHttps = 2;

// The parent owns the returned field, so callers keep the pointer without deleting it.
QLineEdit *createField(QWidget *parent, int maximumWidth)
{
    auto *field = new QLineEdit(parent);
    field->setMaximumWidth(maximumWidth);
    return field;
}

} // namespace GeneralServiceTab
} // namespace

// Builds the three groups, then wires their change signals. m_tabWidget must exist before the
// call, and every accessor below dereferences widgets created here, so none of them may run
// earlier.
void QConfigGeneral::createServiceTab()
{
    namespace Tab = GeneralServiceTab;

    m_servicePage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_servicePage, tr("Service"));
    auto *pageLayout = new QHBoxLayout(m_servicePage);
    auto *columnLayout = new QVBoxLayout();
    pageLayout->addLayout(columnLayout);

    auto *serviceGroup = new QGroupBox(tr("Service:"), m_servicePage);
    // Kept as a member because setVideoBackupVisible later asks this layout for the label of the
    // video backup row.
    m_serviceFormLayout = new QFormLayout(serviceGroup);
    m_servicePortEdit = Tab::createField(serviceGroup, Tab::kPortMaximumWidth);
    m_serviceFormLayout->addRow(tr("Port:"), m_servicePortEdit);
    // The empty label fills the label column, so the hint lines up under the port field instead of
    // under its caption.
    m_serviceFormLayout->addRow(
        new QLabel(serviceGroup),
        new QLabel(tr("Service can be used by the monitor to check if the program is alive"), serviceGroup));
    m_videoBackupBox = new QCheckBox(serviceGroup);
    // Passing a string makes the layout create the label itself. No pointer to it is kept, which
    // is why it has to be looked up again when the row is hidden.
    m_serviceFormLayout->addRow(tr("Video backup:"), m_videoBackupBox);
    columnLayout->addWidget(serviceGroup);

    // A sibling of the service group, not a child, so it can be hidden as a whole while the
    // service port stays on screen.
    m_ftpGroup = new QGroupBox(tr("FTP backup:"), m_servicePage);
    auto *ftpForm = new QFormLayout(m_ftpGroup);
    m_ftpHostEdit = Tab::createField(m_ftpGroup, Tab::kHostMaximumWidth);
    ftpForm->addRow(tr("Hostname:"), m_ftpHostEdit);
    m_ftpPortEdit = Tab::createField(m_ftpGroup, Tab::kPortMaximumWidth);
    ftpForm->addRow(tr("Port:"), m_ftpPortEdit);
    m_ftpUserEdit = Tab::createField(m_ftpGroup, Tab::kUserMaximumWidth);
    ftpForm->addRow(tr("Username:"), m_ftpUserEdit);
    m_ftpPasswordEdit = Tab::createField(m_ftpGroup, Tab::kPasswordMaximumWidth);
    // Masks the display only; ftpPassword() still returns the typed text.
    m_ftpPasswordEdit->setEchoMode(QLineEdit::Password);
    ftpForm->addRow(tr("Password:"), m_ftpPasswordEdit);
    m_ftpPathEdit = Tab::createField(m_ftpGroup, Tab::kPathMaximumWidth);
    ftpForm->addRow(tr("Path:"), m_ftpPathEdit);
    m_ftpTestButton = new QPushButton(tr("Test"), m_ftpGroup);
    auto *ftpTestRow = new QHBoxLayout();
    ftpTestRow->addWidget(m_ftpTestButton);
    ftpTestRow->addStretch(1);
    // A layout added without a label spans both columns, so this button starts at the left edge of
    // the group. The user-session Test button below gets an empty label and starts in the field
    // column.
    ftpForm->addRow(ftpTestRow);
    columnLayout->addWidget(m_ftpGroup);

    m_userSessionGroup = new QGroupBox(tr("User session service:"), m_servicePage);
    auto *userSessionForm = new QFormLayout(m_userSessionGroup);
    m_userSessionActivationBox = new QCheckBox(m_userSessionGroup);
    userSessionForm->addRow(tr("Activate:"), m_userSessionActivationBox);
    m_userSessionProtocolCombo = new QComboBox(m_userSessionGroup);
    m_userSessionProtocolCombo->setMaximumWidth(Tab::kUserSessionFieldMaximumWidth);
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged. The
    // signal is not connected yet at this point, so filling the list is not reported as an edit.
    m_userSessionProtocolCombo->addItem(tr("http"), Tab::kProtocolHttp);
    m_userSessionProtocolCombo->addItem(tr("https"), Tab::kProtocolHttps);
    userSessionForm->addRow(tr("Protocol:"), m_userSessionProtocolCombo);
    m_userSessionHostEdit = Tab::createField(m_userSessionGroup, Tab::kUserSessionFieldMaximumWidth);
    userSessionForm->addRow(tr("Host:"), m_userSessionHostEdit);
    m_userSessionPortEdit = Tab::createField(m_userSessionGroup, Tab::kUserSessionFieldMaximumWidth);
    userSessionForm->addRow(tr("Port:"), m_userSessionPortEdit);
    userSessionForm->addRow(
        new QLabel(m_userSessionGroup),
        new QLabel(tr("If you change service informations, you have to reboot the viewer."), m_userSessionGroup));
    m_userSessionTestButton = new QPushButton(tr("Test"), m_userSessionGroup);
    auto *userSessionTestRow = new QHBoxLayout();
    userSessionTestRow->addWidget(m_userSessionTestButton);
    userSessionTestRow->addStretch(1);
    userSessionForm->addRow(new QLabel(m_userSessionGroup), userSessionTestRow);
    columnLayout->addWidget(m_userSessionGroup);
    columnLayout->addStretch(1);

    // Connected last, once the widgets hold their initial state. These signals also fire when a
    // setter below changes a value, so loading settings reaches notifyFormChanged just as typing
    // does; setting an identical value emits nothing.
    connect(m_servicePortEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_videoBackupBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    for (QLineEdit *field : {m_ftpHostEdit, m_ftpPortEdit, m_ftpUserEdit, m_ftpPasswordEdit, m_ftpPathEdit})
        connect(field, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_userSessionActivationBox, &QCheckBox::stateChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_userSessionProtocolCombo, &QComboBox::currentIndexChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_userSessionHostEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
    connect(m_userSessionPortEdit, &QLineEdit::textChanged, this, &QConfigGeneral::notifyFormChanged);
}

// Goes through setZeroBlankNumber, whereas the FTP and user-session ports use setPlainNumber.
// Changing how one kind of port is displayed leaves the other as it is.
void QConfigGeneral::setServicePort(int port)
{
    GeneralFields::setZeroBlankNumber(m_servicePortEdit, port);
}

int QConfigGeneral::servicePort() const
{
    return GeneralFields::fieldNumber(m_servicePortEdit);
}

void QConfigGeneral::setVideoBackupEnabled(bool enabled)
{
    m_videoBackupBox->setChecked(enabled);
}

bool QConfigGeneral::isVideoBackupEnabled() const
{
    return m_videoBackupBox->isChecked();
}

// Hides the check box, its label and the whole FTP group together. Only visibility changes: the
// tick and the FTP texts stay, and their getters go on returning them.
void QConfigGeneral::setVideoBackupVisible(bool visible)
{
    m_videoBackupBox->setVisible(visible);
    // Hiding a field by itself would leave its caption standing in the row. The lookup gives null
    // when the field has no label, hence the test.
    if (QWidget *label = m_serviceFormLayout->labelForField(m_videoBackupBox))
        label->setVisible(visible);
    m_ftpGroup->setVisible(visible);
}

void QConfigGeneral::setFtpHost(const QString &host)
{
    m_ftpHostEdit->setText(host);
}

QString QConfigGeneral::ftpHost() const
{
    return m_ftpHostEdit->text();
}

void QConfigGeneral::setFtpPort(int port)
{
    GeneralFields::setPlainNumber(m_ftpPortEdit, port);
}

int QConfigGeneral::ftpPort() const
{
    return GeneralFields::fieldNumber(m_ftpPortEdit);
}

void QConfigGeneral::setFtpUser(const QString &user)
{
    m_ftpUserEdit->setText(user);
}

QString QConfigGeneral::ftpUser() const
{
    return m_ftpUserEdit->text();
}

void QConfigGeneral::setFtpPassword(const QString &password)
{
    m_ftpPasswordEdit->setText(password);
}

QString QConfigGeneral::ftpPassword() const
{
    return m_ftpPasswordEdit->text();
}

void QConfigGeneral::setFtpPath(const QString &path)
{
    m_ftpPathEdit->setText(path);
}

QString QConfigGeneral::ftpPath() const
{
    return m_ftpPathEdit->text();
}

// Changes the tick alone; the protocol, host and port keep their values whether or not the service
// is activated.
void QConfigGeneral::setUserSessionActivated(bool activated)
{
    m_userSessionActivationBox->setChecked(activated);
}

bool QConfigGeneral::isUserSessionActivated() const
{
    return m_userSessionActivationBox->isChecked();
}

// Takes the number stored with an item, not a row: 2 asks for https, although that item sits at
// row 1.
void QConfigGeneral::setUserSessionProtocol(int protocol)
{
    GeneralFields::selectByData(m_userSessionProtocolCombo, protocol);
}

int QConfigGeneral::userSessionProtocol() const
{
    return GeneralFields::selectedData(m_userSessionProtocolCombo);
}

void QConfigGeneral::setUserSessionHost(const QString &host)
{
    m_userSessionHostEdit->setText(host);
}

QString QConfigGeneral::userSessionHost() const
{
    return m_userSessionHostEdit->text();
}

void QConfigGeneral::setUserSessionPort(int port)
{
    GeneralFields::setPlainNumber(m_userSessionPortEdit, port);
}

int QConfigGeneral::userSessionPort() const
{
    return GeneralFields::fieldNumber(m_userSessionPortEdit);
}
