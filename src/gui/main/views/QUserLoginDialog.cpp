/*
 * Builds the login window and carries one attempt from the typed text to an opened session. The
 * dialog creates and arranges the widgets; the controller listens to their clicks, copies the
 * fields into its own members, checks those copies and then contacts the service. A connection
 * click runs as a chain where a step is reached once the one before it succeeded, and the chain
 * accepts the dialog at its end. A failure leaves the dialog open with a message, so the user can
 * correct the fields and click again. The check and the session client get their URL from the same
 * builder, so what was tested is what is used.
 */
#include "gui/main/views/QUserLoginDialog.h"

#include "app/paths/AppPaths.h"
#include "app/services/UserSessionServiceController.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "support/QError.h"
#include "toolkit/system/HttpConnector.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The entry point registers the product icon under the program's name; the
// stream views' copy serves where the entry point is not linked (tests).
QIcon productIcon()
{
    const QString program = QStringLiteral(":/Talvenor-viewer.png");
    return QIcon(QFile::exists(program) ? program : QStringLiteral(":/talvenor-viewer.png"));
}

// A null name becomes an empty string, so a kind without a name gives a URL without a scheme. The
// length is passed along, so the conversion does not search for a terminating zero.
QString protocolScheme(int kind)
{
    const TkCore::String name = IAccessProtocol::name(kind);
    return name.isNull() ? QString() : QString::fromUtf8(name.c_str(), name.length());
}

} // namespace

// The widgets are created first and arranged last: createFormWidget(), called while the row is
// filled, expects the line edits, the protocol list and the advanced panel to exist already.
QUserLoginDialog::QUserLoginDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("userLoginDialog"));
    setWindowTitle(tr("Login window"));
    // Replaces the flags QDialog chose for itself. Closing the window by its close button ends in
    // reject(), just as the Exit button does.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(UserLoginConstants::MinimumWidth);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    // The client's messages are text, never markup.
    m_message->setTextFormat(Qt::PlainText);
    // The palette is a copy and takes effect only once it is set back. All covers the active,
    // inactive and disabled groups, so the message stays red when the window loses the focus.
    QPalette palette = m_message->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::red, Qt::SolidPattern));
    m_message->setPalette(palette);

    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("loginEdit"));
    m_login->setPlaceholderText(tr("Login"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(tr("Password"));
    m_connection = new QPushButton(tr("Connection"), this);
    m_connection->setObjectName(QStringLiteral("connectionButton"));
    m_guest = new QPushButton(tr("Guest session"), this);
    m_guest->setObjectName(QStringLiteral("guestButton"));
    m_advancedButton = new QPushButton(this);
    m_advancedButton->setObjectName(QStringLiteral("advancedOptionsButton"));
    m_advancedButton->setIcon(QIconFallbackLoader::icon(QStringLiteral("emblem-options"), QIcon()));
    m_exit = new QPushButton(tr("Exit"), this);
    m_exit->setObjectName(QStringLiteral("exitButton"));
    m_exit->setFixedWidth(UserLoginConstants::ExitButtonWidth);
    m_advanced = new QWidget(this);
    m_advanced->setObjectName(QStringLiteral("advancedOptions"));
    // Hidden explicitly, so that showing the dialog does not bring the panel up with the other
    // children. toggleAdvancedOptions() reads this same explicit state.
    m_advanced->hide();
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(QStringLiteral("protocolList"));
    // The protocol kind travels as the entry's user data: setProtocol() finds an entry by it and
    // userConnectionClicked() reads it back, so neither depends on the text or the order of the
    // entries.
    m_protocol->addItem(protocolScheme(IAccessProtocol::Http), IAccessProtocol::Http);
    m_protocol->addItem(protocolScheme(IAccessProtocol::Https), IAccessProtocol::Https);
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("hostEdit"));
    m_port = new QLineEdit(this);
    m_port->setObjectName(QStringLiteral("portEdit"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->hide();
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->setFormat(tr("Session loading..."));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>") + tr("Connection") + QStringLiteral("</b>"), this));
    layout->addWidget(new QLineSeparator(this));
    auto *hello = new QLabel(tr("Hello, please enter your credentials for accessing to viewer client."), this);
    hello->setWordWrap(true);
    layout->addWidget(hello);
    layout->addWidget(m_message);
    auto *row = new QHBoxLayout();
    auto *icon = new QStaticIcon(productIcon(), this);
    icon->setIconSize(QSize(UserLoginConstants::StaticIconSize, UserLoginConstants::StaticIconSize));
    row->addWidget(icon);
    row->addWidget(createFormWidget());
    layout->addLayout(row);
    layout->addWidget(new QLineSeparator(this));
    auto *buttons = new QHBoxLayout();
    // Right to left: in a left-to-right interface Exit, added first, sits at the right edge, with
    // the guest button and then the progress bar to its left.
    buttons->setDirection(QBoxLayout::RightToLeft);
    buttons->setAlignment(Qt::AlignRight);
    buttons->addWidget(m_exit);
    buttons->addWidget(m_guest);
    buttons->addWidget(m_progress);
    layout->addLayout(buttons);
}

QUserLoginDialog::~QUserLoginDialog() = default;

// Places widgets the constructor has made; the layouts give them their new parents. Protocol, host
// and port become children of m_advanced, so hiding that one panel hides all three.
QWidget *QUserLoginDialog::createFormWidget()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    auto *fields = new QFormLayout();
    fields->addRow(m_login);
    fields->addRow(m_password);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(m_connection);
    buttons->addStretch(1);
    buttons->addWidget(m_advancedButton);
    fields->addRow(buttons);
    layout->addLayout(fields);

    auto *advanced = new QFormLayout(m_advanced);
    advanced->addRow(new QLabel(QStringLiteral("<b>") + tr("Advanced Options") + QStringLiteral("</b>"), m_advanced));
    advanced->addRow(new QLineSeparator(m_advanced));
    advanced->addRow(tr("Server protocol:"), m_protocol);
    advanced->addRow(tr("Server host:"), m_host);
    advanced->addRow(tr("Server port:"), m_port);
    layout->addWidget(m_advanced);
    return form;
}

void QUserLoginDialog::clearMessage()
{
    m_message->clear();
}

void QUserLoginDialog::setMessage(const QString &text)
{
    m_message->setText(text);
}

// A kind that is not in the list gives index -1, which clears the selection;
// userConnectionClicked() then reads the missing data as 0.
void QUserLoginDialog::setProtocol(int kind)
{
    m_protocol->setCurrentIndex(m_protocol->findData(kind, Qt::UserRole, Qt::MatchExactly));
}

void QUserLoginDialog::setHost(const QString &host)
{
    m_host->setText(host);
}

void QUserLoginDialog::setPort(int port)
{
    m_port->setText(QString::number(port));
}

void QUserLoginDialog::toggleAdvancedOptions()
{
    // isHidden, not isVisible: the panel counts as shown before the dialog is.
    if (!m_advanced->isHidden()) {
        m_advanced->hide();
        setMaximumHeight(UserLoginConstants::HeightAdvancedHidden);
    } else {
        m_advanced->show();
        setMaximumHeight(UserLoginConstants::HeightAdvancedShown);
    }
    // Runs after the new maximum height is set: called earlier, it would still be held to the
    // limit of the other state, for example 280 with the options just shown.
    adjustSize();
}

// The dialog is used at once, so it must not be null, and its buttons must exist by now.
QUserLoginDialogController::QUserLoginDialogController(QUserLoginDialog *dialog) : m_dialog(dialog)
{
    connect(dialog->getConnectionButton(), &QPushButton::clicked, this,
            &QUserLoginDialogController::userConnectionClicked);
    connect(dialog->getGuestButton(), &QPushButton::clicked, this, &QUserLoginDialogController::guestConnectionClicked);
    connect(dialog->getExitButton(), &QPushButton::clicked, this, &QUserLoginDialogController::abortConnectionClicked);
    connect(dialog->getAdvancedOptionsButton(), &QPushButton::clicked, this,
            &QUserLoginDialogController::advancedOptionsClicked);
}

QUserLoginDialogController::~QUserLoginDialogController()
{
    delete m_dialog;
}

void QUserLoginDialogController::setProtocol(int kind)
{
    m_dialog->setProtocol(kind);
}

void QUserLoginDialogController::setHost(const QString &host)
{
    m_dialog->setHost(host);
}

void QUserLoginDialogController::setPort(int port)
{
    m_dialog->setPort(port);
}

// Blocks in the dialog's own event loop, in which the click slots below run. Exit, Escape and the
// close button all end as rejected and so count as an abort.
int QUserLoginDialogController::exec()
{
    const int result = m_dialog->exec();
    if (result == QDialog::Rejected)
        m_aborted = true;
    return result;
}

QUrl QUserLoginDialogController::getUrl() const
{
    return makeUrl(nullptr);
}

// Works from the members, not from the fields, so the result reflects the last connection click
// and whatever was typed since is left out.
QUrl QUserLoginDialogController::makeUrl(bool *valid) const
{
    // Every QUrl setter clears the error of the one before: a host or port it
    // refuses is caught right after its own setter.
    QUrl url;
    url.setScheme(protocolScheme(m_protocol));
    url.setUserName(m_userName);
    url.setPassword(m_password);
    url.setPort(m_port);
    // Taken before the host is set. Port 70000 is refused here; a single test after setHost()
    // would find that error already cleared and report a valid URL.
    bool ok = url.isValid();
    url.setHost(m_host);
    ok = ok && url.isValid();
    if (valid)
        *valid = ok;
    return url;
}

// Reads the fields once into the members that validateInputs() and makeUrl() work on. The bar
// moves through 10, 20, 50 and 90 and is hidden again whatever the outcome.
void QUserLoginDialogController::userConnectionClicked()
{
    QProgressBar *progress = m_dialog->getProgressBar();
    progress->show();
    progress->setValue(UserLoginConstants::ProgressStarted);
    m_userName = m_dialog->getLoginLineEdit()->text();
    m_password = m_dialog->getPasswordLineEdit()->text();
    m_protocol = m_dialog->getProtocolComboBox()->currentData(Qt::UserRole).toInt();
    m_host = m_dialog->getHostLineEdit()->text();
    bool number = false;
    // Base 10 is fixed, so "080" is 80 and a "0x" prefix is refused. Text that is no number ends
    // as port 0, which validateInputs() turns down.
    m_port = m_dialog->getPortLineEdit()->text().toInt(&number, 10);
    if (!number)
        m_port = 0;
    progress->setValue(UserLoginConstants::ProgressInputsRead);
    if (validateInputs()) {
        progress->setValue(UserLoginConstants::ProgressConnecting);
        if (connectToService()) {
            progress->setValue(UserLoginConstants::ProgressConnected);
            m_dialog->accept();
        }
    }
    progress->hide();
}

void QUserLoginDialogController::guestConnectionClicked()
{
    // This flag is what tells a guest from a user afterwards, since both ways accept the dialog.
    // Nothing typed is read or checked here.
    m_guest = true;
    m_dialog->accept();
}

void QUserLoginDialogController::abortConnectionClicked()
{
    m_dialog->reject();
}

void QUserLoginDialogController::advancedOptionsClicked()
{
    m_dialog->toggleAdvancedOptions();
}

// Tests run from credentials to server to the whole URL. The first one that fails sets its message
// and stops, so one problem is told at a time.
bool QUserLoginDialogController::validateInputs()
{
    m_dialog->clearMessage();
    if (m_userName.isEmpty() || m_password.isEmpty()) {
        m_dialog->setMessage(tr("You have to enter valid username and password."));
        return false;
    }
    // Covers only the lower bound of the port: 70000 passes here and is caught by makeUrl() below.
    if (m_host.isEmpty() || m_port <= 0) {
        m_dialog->setMessage(tr("You have to enter valid server address and port."));
        return false;
    }
    // Only the two web protocols reach the service: an unknown stored protocol
    // would otherwise send the credentials to a local file address.
    const bool webProtocol = m_protocol == IAccessProtocol::Http || m_protocol == IAccessProtocol::Https;
    bool validUrl = false;
    makeUrl(&validUrl);
    if (!webProtocol || !validUrl) {
        m_dialog->setMessage(tr("You have to enter valid connection informations."));
        return false;
    }
    return true;
}

bool QUserLoginDialogController::connectToService()
{
    m_dialog->clearMessage();
    // The client of an earlier attempt goes with its last reference.
    m_service.reset(new UserSessionServiceController(getUrl(), m_access));
    QError error;
    // authenticate() is not tried when the service check fails, so the error shown belongs to the
    // first step that failed.
    bool connected = m_service->checkService(&error) && m_service->authenticate(&error);
    if (connected) {
        // The identifier is asked for after authentication, and the directories are set up with it
        // before the configuration is loaded.
        initUserSessionDirectories(m_service->getUuid());
        connected = m_service->loadConfig(&error);
    }
    // A step that fails without a message of the client's still says why the dialog stays.
    if (!connected)
        m_dialog->setMessage(error.message().isEmpty() ? tr("Cannot open the user session.") : error.message());
    return connected;
}
