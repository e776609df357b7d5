#pragma once
// The login dialog of user sessions and its controller. The controller owns
// the dialog; a user connection checks the service, authenticates, points the
// per-user folders at the user's identifier and installs the user's
// configuration while the dialog is open. A failure shows its text in the
// dialog, which stays open.

#include <QDialog>
#include <QSharedPointer>
#include <QUrl>

#include <functional>

class QError;
class QLabel;
class QLineEdit;
class QPushButton;
class UserSessionServiceController;

class QUserLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QUserLoginDialog(QWidget *parent = nullptr);
    ~QUserLoginDialog() override;

    QLineEdit *loginEdit() const { return m_login; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *connectionButton() const { return m_connection; }
    QPushButton *guestButton() const { return m_guest; }
    QPushButton *exitButton() const { return m_exit; }

    void setMessage(const QString &text);

Q_SIGNALS:
    void userConnectionRequested();
    void guestConnectionRequested();

private:
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_connection = nullptr;
    QPushButton *m_guest = nullptr;
    QPushButton *m_exit = nullptr;
};

class QUserLoginDialogController : public QObject
{
    Q_OBJECT

public:
    // Opens the session of one user: false with the error's text on failure.
    using ConnectFunction =
        std::function<QSharedPointer<UserSessionServiceController>(const QUrl &server, QError *error)>;

    explicit QUserLoginDialogController(QUserLoginDialog *dialog);
    ~QUserLoginDialogController() override;

    void setProtocol(int protocol) { m_protocol = protocol; }
    void setHost(const QString &host) { m_host = host; }
    void setPort(int port) { m_port = port; }

    // Runs the dialog modally.
    int exec();
    bool isAborted() const { return m_aborted; }
    bool isUserConnection() const { return m_userConnection; }
    QSharedPointer<UserSessionServiceController> getSessionController() const { return m_session; }
    QUserLoginDialog *dialog() const { return m_dialog; }

    // The server's URL with the typed login and password.
    QUrl serverUrl() const;

    // The user connection's steps; tests replace them (an empty function restores them).
    static void setConnectFunction(const ConnectFunction &function);
    static QSharedPointer<UserSessionServiceController> connectUser(const QUrl &server, QError *error);

private:
    void onUserConnection();
    void onGuestConnection();

    QUserLoginDialog *m_dialog;
    int m_protocol = 1;
    QString m_host;
    int m_port = -1;
    bool m_aborted = false;
    bool m_userConnection = false;
    QSharedPointer<UserSessionServiceController> m_session;
};
