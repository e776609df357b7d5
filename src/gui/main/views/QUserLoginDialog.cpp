#include "gui/main/QUserLoginDialog.h"

#include "app/paths/AppPaths.h"
#include "app/services/UserSessionServiceController.h"
#include "support/QError.h"
#include "toolkit/system/HttpConnector.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QUserLoginDialogController::ConnectFunction g_connect;
}

QUserLoginDialog::QUserLoginDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("userLoginDialog"));
    setWindowTitle(tr("User session"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("loginEdit"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Login:"), m_login);
    form->addRow(tr("Password:"), m_password);
    layout->addLayout(form);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    auto *buttons = new QDialogButtonBox(this);
    m_connection = buttons->addButton(tr("Connection"), QDialogButtonBox::ActionRole);
    m_connection->setObjectName(QStringLiteral("connectionButton"));
    m_connection->setDefault(true);
    m_guest = buttons->addButton(tr("Guest session"), QDialogButtonBox::ActionRole);
    m_guest->setObjectName(QStringLiteral("guestButton"));
    m_exit = buttons->addButton(tr("Exit"), QDialogButtonBox::RejectRole);
    m_exit->setObjectName(QStringLiteral("exitButton"));
    layout->addWidget(buttons);
    connect(m_connection, &QPushButton::clicked, this, &QUserLoginDialog::userConnectionRequested);
    connect(m_guest, &QPushButton::clicked, this, &QUserLoginDialog::guestConnectionRequested);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

QUserLoginDialog::~QUserLoginDialog() = default;

void QUserLoginDialog::setMessage(const QString &text)
{
    m_message->setText(text);
}

QUserLoginDialogController::QUserLoginDialogController(QUserLoginDialog *dialog) : m_dialog(dialog)
{
    connect(dialog, &QUserLoginDialog::userConnectionRequested, this, &QUserLoginDialogController::onUserConnection);
    connect(dialog, &QUserLoginDialog::guestConnectionRequested, this, &QUserLoginDialogController::onGuestConnection);
}

QUserLoginDialogController::~QUserLoginDialogController()
{
    delete m_dialog;
}

int QUserLoginDialogController::exec()
{
    m_aborted = false;
    m_userConnection = false;
    m_session.reset();
    const int result = m_dialog->exec();
    if (result != QDialog::Accepted) {
        m_aborted = true;
        m_session.reset();
    }
    return result;
}

QUrl QUserLoginDialogController::serverUrl() const
{
    QUrl url;
    url.setScheme(m_protocol == IAccessProtocol::Https ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_host);
    if (m_port > 0)
        url.setPort(m_port);
    url.setPath(QStringLiteral("/"));
    url.setUserName(m_dialog->loginEdit()->text());
    url.setPassword(m_dialog->passwordEdit()->text());
    return url;
}

void QUserLoginDialogController::setConnectFunction(const ConnectFunction &function)
{
    g_connect = function;
}

QSharedPointer<UserSessionServiceController> QUserLoginDialogController::connectUser(const QUrl &server, QError *error)
{
    QSharedPointer<UserSessionServiceController> session(new UserSessionServiceController(server));
    if (!session->checkService(error) || !session->authenticate(error))
        return {};
    initUserSessionDirectories(session->getUuid());
    if (!session->loadConfig(error))
        return {};
    return session;
}

void QUserLoginDialogController::onUserConnection()
{
    if (m_dialog->loginEdit()->text().isEmpty()) {
        m_dialog->setMessage(tr("Enter your login."));
        return;
    }
    m_dialog->setMessage(QString());
    QError error;
    const QUrl server = serverUrl();
    QSharedPointer<UserSessionServiceController> session =
        g_connect ? g_connect(server, &error) : connectUser(server, &error);
    if (!session) {
        const QString text = error.message();
        m_dialog->setMessage(text.isEmpty() ? tr("Cannot open the user session.") : text);
        return;
    }
    m_session = session;
    m_userConnection = true;
    m_dialog->accept();
}

void QUserLoginDialogController::onGuestConnection()
{
    m_userConnection = false;
    m_session.reset();
    m_dialog->accept();
}
