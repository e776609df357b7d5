#pragma once
// The login of user sessions, shown by the start-up before the configuration
// is loaded. QUserLoginDialog only builds and hands out its widgets;
// QUserLoginDialogController owns it, checks what was typed, opens the user's
// session through the user-session client and keeps the outcome: a user
// session, a guest session, or an abort. The user name and the password live
// only in the controller and in its client's URL: nothing writes them anywhere.

#include "app/services/UserSessionServiceController.h"

#include <QDialog>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace UserLoginConstants
{
constexpr int MinimumWidth = 480;
constexpr int StaticIconSize = 96;
constexpr int ExitButtonWidth = 100;
// Maximum heights with the advanced options hidden and shown.
constexpr int HeightAdvancedHidden = 280;
constexpr int HeightAdvancedShown = 320;
// Progress of one connection attempt.
constexpr int ProgressStarted = 10;
constexpr int ProgressInputsRead = 20;
constexpr int ProgressConnecting = 50;
constexpr int ProgressConnected = 90;
} // namespace UserLoginConstants

class QUserLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QUserLoginDialog(QWidget *parent = nullptr);
    ~QUserLoginDialog() override;

    QLabel *getMessageLabel() const { return m_message; }
    QLineEdit *getLoginLineEdit() const { return m_login; }
    QLineEdit *getPasswordLineEdit() const { return m_password; }
    QComboBox *getProtocolComboBox() const { return m_protocol; }
    QLineEdit *getHostLineEdit() const { return m_host; }
    QLineEdit *getPortLineEdit() const { return m_port; }
    QPushButton *getConnectionButton() const { return m_connection; }
    QPushButton *getGuestButton() const { return m_guest; }
    QPushButton *getAdvancedOptionsButton() const { return m_advancedButton; }
    QPushButton *getExitButton() const { return m_exit; }
    QProgressBar *getProgressBar() const { return m_progress; }
    QWidget *getAdvancedOptionsWidget() const { return m_advanced; }

    void clearMessage();
    void setMessage(const QString &text);
    // The entry whose data is that protocol kind; none current when no entry has it.
    void setProtocol(int kind);
    void setHost(const QString &host);
    void setPort(int port);
    // Shows or hides the advanced options and bounds the height to match.
    void toggleAdvancedOptions();

private:
    QWidget *createFormWidget();

    QLabel *m_message = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_connection = nullptr;
    QPushButton *m_guest = nullptr;
    QPushButton *m_advancedButton = nullptr;
    QPushButton *m_exit = nullptr;
    QWidget *m_advanced = nullptr;
    QComboBox *m_protocol = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QProgressBar *m_progress = nullptr;
};

class QUserLoginDialogController : public QObject
{
    Q_OBJECT

public:
    // Takes the dialog: the controller deletes it.
    explicit QUserLoginDialogController(QUserLoginDialog *dialog);
    ~QUserLoginDialogController() override;

    void setProtocol(int kind);
    void setHost(const QString &host);
    void setPort(int port);
    // How the session client it connects installs and uploads the configuration.
    void setConfigurationAccess(const UserSessionConfigurationAccess &access) { m_access = access; }

    // Runs the dialog modally; rejected means aborted.
    int exec();
    bool isAborted() const { return m_aborted; }
    bool isGuestSession() const { return m_guest; }
    // Meaningful only when not aborted.
    bool isUserSession() const { return !m_guest; }
    const QString &getUserName() const { return m_userName; }
    const QString &getPassword() const { return m_password; }
    // The service address with the typed credentials.
    QUrl getUrl() const;
    // The client of the last connection attempt; null before any.
    QSharedPointer<UserSessionServiceController> getServiceController() const { return m_service; }
    QUserLoginDialog *getDialog() const { return m_dialog; }

public Q_SLOTS:
    void userConnectionClicked();
    void guestConnectionClicked();
    void abortConnectionClicked();
    void advancedOptionsClicked();

private:
    QUrl makeUrl(bool *valid) const;
    bool validateInputs();
    bool connectToService();

    QUserLoginDialog *m_dialog;
    QSharedPointer<UserSessionServiceController> m_service;
    UserSessionConfigurationAccess m_access;
    bool m_guest = false;
    bool m_aborted = false;
    QString m_userName;
    QString m_password;
    int m_protocol = 1;
    QString m_host;
    int m_port = -1;
};
